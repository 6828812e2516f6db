// The texts of the main window measured against the places the layout gives
// them, at the default window size: the moves message whole inside the window,
// the counters' captions clear of their numbers. In Russian, the game's own
// texts, and in English, through its catalogue made before the window.

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include "tests/support/find_control.h"
#include "tests/support/game_window.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/test_language.h"
#include "ui/board_view.h"
#include "ui/game_texts.h"
#include "ui/interface_font.h"
#include "windows/main_window.h"

namespace tambly {
namespace {

using testing::Language;

class TextFitTest : public testing::MainWindowFixture,
                    public ::testing::WithParamInterface<std::string> {
  protected:
    void SetUp() override {
        language_ = std::make_unique<Language>(GetParam());
        MakeShownWindow();
        if (HasFatalFailure()) return;
        ASSERT_EQ(form->size(), QSize(352, 617));
    }

    // The measurements mean nothing in a stand-in face.
    static void ExpectTheInterfaceFace(const QLabel* label) {
        EXPECT_EQ(QFontInfo(label->font()).family().toStdString(), std::string(kInterfaceFamily))
            << label->objectName().toStdString() << ": is fonts-liberation2 installed?";
    }

    QLabel* Label(const char* name) const { return testing::Find<QLabel>(*form, name); }

  private:
    std::unique_ptr<Language> language_;
};

std::string LanguageName(const ::testing::TestParamInfo<std::string>& info) {
    return info.param;
}

TEST_P(TextFitTest, EveryMovesMessageShowsWhole) {
    const QLabel* message = Label("Label1");
    ExpectTheInterfaceFace(message);
    const int edge = form->Client()->width();
    int widest = 0;
    for (int moves = 1; moves <= 999; ++moves) {
        const std::string text = GameTexts::MovesLeftText(moves).toStdString();
        // As the session tells the window a new message.
        emit Session().MessageChanged(QString::fromStdString(text));
        const int width = QFontMetrics(message->font()).horizontalAdvance(message->text());
        widest = std::max(widest, width);
        ASSERT_LE(message->x() + width, edge) << text << " is " << width << " px wide";
        ASSERT_LE(message->geometry().right(), edge - 1) << text;
    }
    // The longest phrase is among them.
    EXPECT_EQ(widest,
              QFontMetrics(message->font()).horizontalAdvance(GameTexts::MovesLeftText(999)));
}

TEST_P(TextFitTest, CountersKeepTheGapOfTheLayout) {
    // The captions stand 40 px left of their numbers; the small face of the
    // layout leaves some 6 px between a caption's last letter and the number.
    constexpr int kGap = 6;
    for (auto [caption, counter] : {std::pair{Label("Label2"), Label("Label4")},
                                    std::pair{Label("Label3"), Label("Label5")}}) {
        ExpectTheInterfaceFace(caption);
        ExpectTheInterfaceFace(counter);
        const int width = QFontMetrics(caption->font()).horizontalAdvance(caption->text());
        EXPECT_GE(counter->x() - (caption->x() + width), kGap)
            << caption->text().toStdString() << " is " << width << " px wide";
    }
}

TEST_P(TextFitTest, EveryCountUpToTheTopStaysWholeInsideTheCountersPanel) {
    const QWidget* panel = testing::Find<QWidget>(*form, "SpeedButton3");
    const QRect inside = panel->geometry().adjusted(2, 2, -2, -2);
    for (int count : {0, 3, 99999, 999999, 2147483647}) {
        for (bool moves : {true, false}) {
            // As the session tells the window the counts.
            emit Session().CountersChanged(moves ? count : 0, moves ? 3 : count);
            for (auto [caption, counter] : {std::pair{Label("Label2"), Label("Label4")},
                                            std::pair{Label("Label3"), Label("Label5")}}) {
                const std::string what = counter->text().toStdString();
                const QFontMetrics metrics(counter->font());
                EXPECT_GE(counter->width(), metrics.horizontalAdvance(counter->text())) << what;
                EXPECT_TRUE(inside.contains(counter->geometry())) << what;
                EXPECT_TRUE(inside.contains(caption->geometry())) << what;
                const QRect captionInk(
                    caption->pos(),
                    QSize(metrics.horizontalAdvance(caption->text()), caption->height()));
                EXPECT_FALSE(captionInk.intersects(counter->geometry())) << what;
            }
            EXPECT_FALSE(Label("Label4")->geometry().intersects(Label("Label3")->geometry()));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFitTest, ::testing::Values("ru", "en"), LanguageName);

class InterfaceFaceTest : public ::testing::TestWithParam<std::string> {};

// As the program sets it up, the face first and the windows after: one face
// for the labels, the menus and the boxes, and every menu item still whole.
TEST_P(InterfaceFaceTest, MenusAndMessageBoxesShareTheLabelsFace) {
    const Language language(GetParam());
    const QFont before = QApplication::font();
    UseInterfaceFace();
    QTemporaryDir dir;
    testing::DialogLog log;
    testing::GameWindow game(dir.path(), log);
    TForm1& form = game.form;
    QMessageBox box(QMessageBox::Information, QStringLiteral("Тамбли 2.0 beta"),
                    QStringLiteral("Игра сохранена!"));
    EXPECT_EQ(QFontInfo(box.font()).family().toStdString(), std::string(kInterfaceFamily));
    EXPECT_EQ(QFontInfo(form.menuBar()->font()).family().toStdString(),
              std::string(kInterfaceFamily));
    for (QAction* title : form.menuBar()->actions()) {
        QMenu* menu = title->menu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(QFontInfo(menu->font()).family().toStdString(), std::string(kInterfaceFamily))
            << title->text().toStdString();
        const QFontMetrics metrics(menu->font());
        for (QAction* item : menu->actions()) {
            if (item->isSeparator()) continue;
            EXPECT_GE(menu->actionGeometry(item).width(), metrics.horizontalAdvance(item->text()))
                << item->text().toStdString();
        }
    }
    QApplication::setFont(before);
}

INSTANTIATE_TEST_SUITE_P(Languages, InterfaceFaceTest, ::testing::Values("ru", "en"), LanguageName);

}  // namespace
}  // namespace tambly
