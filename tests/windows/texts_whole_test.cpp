// Every text of every window whole in the room the hand-placed layout gives
// it, in Russian and in English, at the scale factor the run is given
// (QT_SCALE_FACTOR): each label's text, wrapped where the label wraps, inside
// the label, each label inside its window and clear of the labels beside it,
// and each button's caption inside the button.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <memory>

#include "tests/support/game_window.h"
#include "windows/about_form.h"
#include "windows/help_form.h"
#include "windows/records_form.h"

namespace tambly {
namespace {

class TextsWholeTest : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        if (GetParam() != "ru") {
            ASSERT_TRUE(
                catalogue_.load(QString::fromStdString(":/i18n/tambly_" + GetParam() + ".qm")));
            QCoreApplication::installTranslator(&catalogue_);
        }
        ASSERT_TRUE(dir_.isValid());
        game_ = std::make_unique<testing::GameWindow>(dir_.path(), log_);
    }
    void TearDown() override {
        game_.reset();
        QCoreApplication::removeTranslator(&catalogue_);
    }

    // The room the text of `label` needs, from the label's top left corner.
    static QRect TextRect(const QLabel* label) {
        const QFontMetrics metrics(label->font());
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        return metrics.boundingRect(QRect(QPoint(0, 0), label->contentsRect().size()), flags,
                                    label->text());
    }

    // Shown first, so every layout has placed what it holds.
    static void ExpectTextsWhole(QWidget& window) {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const QRect inside = window.rect();
        const QList<QLabel*> labels = window.findChildren<QLabel*>();
        for (const QLabel* label : labels) {
            if (label->text().isEmpty() || !label->pixmap().isNull()) continue;
            const std::string what =
                label->objectName().toStdString() + " «" + label->text().toStdString() + "»";
            const QRect text = TextRect(label);
            EXPECT_LE(text.width(), label->contentsRect().width()) << what;
            EXPECT_LE(text.height(), label->contentsRect().height()) << what;
            const QRect placed(label->mapTo(&window, QPoint(0, 0)), label->size());
            EXPECT_TRUE(inside.contains(placed))
                << what << " at " << placed.x() << "," << placed.y() << " " << placed.width() << "x"
                << placed.height();
            for (const QLabel* other : labels) {
                if (other == label || other->parentWidget() != label->parentWidget() ||
                    other->text().isEmpty() || !other->pixmap().isNull())
                    continue;
                const QRect ink(label->pos(), text.size());
                const QRect otherInk(other->pos(), TextRect(other).size());
                EXPECT_FALSE(ink.intersects(otherInk))
                    << what << " runs into " << other->objectName().toStdString();
            }
        }
        for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
            if (button->text().isEmpty()) continue;
            const int width = QFontMetrics(button->font()).horizontalAdvance(button->text());
            // The style's margins stand on both sides.
            EXPECT_LE(width + 8, button->width()) << button->text().toStdString();
        }
    }

    QTemporaryDir dir_;
    testing::DialogLog log_;
    QTranslator catalogue_;
    std::unique_ptr<testing::GameWindow> game_;
};

TEST_P(TextsWholeTest, MainWindow) {
    ExpectTextsWhole(game_->form);
}

TEST_P(TextsWholeTest, RecordsWindow) {
    TForm3 records(game_->paths, game_->boxes, &game_->form);
    ExpectTextsWhole(records);
}

TEST_P(TextsWholeTest, AboutWindow) {
    TForm4 about(&game_->form);
    ExpectTextsWhole(about);
}

TEST_P(TextsWholeTest, HelpWindowAndItsTabs) {
    TForm5 help(&game_->form);
    ExpectTextsWhole(help);
    const QTabBar* tabs = help.findChild<QTabWidget*>()->tabBar();
    for (int i = 0; i < tabs->count(); ++i) {
        const int width = QFontMetrics(tabs->font()).horizontalAdvance(tabs->tabText(i));
        EXPECT_LE(width, tabs->tabRect(i).width()) << tabs->tabText(i).toStdString();
        EXPECT_LE(tabs->tabRect(i).right(), help.width()) << tabs->tabText(i).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, TextsWholeTest, ::testing::Values("ru", "en"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

}  // namespace
}  // namespace tambly
