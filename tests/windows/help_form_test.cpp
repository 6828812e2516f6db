// The Help window: layout, the rules text to the letter, and the kept tab.

#include "windows/help_form.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTranslator>

#include "tests/support/find_control.h"
#include "tests/support/hand_layout_check.h"
#include "ui/interface_font.h"
#include "windows/about_form.h"

namespace tambly {
namespace {

using testing::Find;

TEST(HelpFormTest, WindowHasAFixedFrameWithACloseBoxOnly) {
    TForm5 form;
    testing::ExpectFixedHiddenWindow(form, QStringLiteral("Справка"), QSize(321, 257), Qt::Window,
                                     Qt::WindowCloseButtonHint,
                                     Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
}

TEST(HelpFormTest, ControlsStandWhereTheyBelong) {
    TForm5 form;
    for (const testing::ControlPlace& control : {
             // The tab control fills the whole 321 by 257 window, so a new window size has to be
             // changed here and in the window test above.
             testing::ControlPlace{"PageControl1", {0, 0}, {321, 257}},
             testing::ControlPlace{"Label1", {0, 0}, {}},  // sized to its text
             testing::ControlPlace{"Label13", {96, 0}, {206, 13}},
             testing::ControlPlace{"Memo1", {0, 24}, {305, 201}},
             testing::ControlPlace{"Label11", {104, 48}, {}},
             testing::ControlPlace{"Label10", {80, 72}, {161, 57}},
         }) {
        testing::ExpectControlPlace(form, control);
    }
}

TEST(HelpFormTest, TabsAreInOrderAndTheFirstIsOpen) {
    TForm5 form;
    const auto* pages = Find<QTabWidget>(form, "PageControl1");
    EXPECT_EQ(pages->count(), 2);
    EXPECT_EQ(pages->tabText(0), QStringLiteral("О программе"));
    EXPECT_EQ(pages->tabText(1), QStringLiteral("Благодарности"));
    // The numbers in the page names are not tab indexes: TabSheet3 is the second tab, index 1.
    EXPECT_EQ(pages->widget(0), Find<QWidget>(form, "TabSheet1"));
    EXPECT_EQ(pages->widget(1), Find<QWidget>(form, "TabSheet3"));
    EXPECT_EQ(pages->currentIndex(), 0);
    // A child widget's position counts from its parent and it is shown and hidden with it, so the
    // right page matters for both the layout and what a tab displays.
    EXPECT_EQ(Find<QLabel>(form, "Label1")->parentWidget(), Find<QWidget>(form, "TabSheet1"));
    EXPECT_EQ(Find<QPlainTextEdit>(form, "Memo1")->parentWidget(),
              Find<QWidget>(form, "TabSheet1"));
    EXPECT_EQ(Find<QLabel>(form, "Label10")->parentWidget(), Find<QWidget>(form, "TabSheet3"));
}

// The Russian tab keeps the game's own title; in English the tab is named for
// the rules it holds, so that it is not taken for the separate About window.
TEST(HelpFormTest, InEnglishTheFirstTabIsNamedForTheRules) {
    QTranslator english;
    // Without the translation the forms would come up in Russian and the text checks would fail
    // for a misleading reason, so the test stops here.
    ASSERT_TRUE(english.load(QStringLiteral(":/i18n/tambly_en.qm")));
    QCoreApplication::installTranslator(&english);
    const TForm5 help;
    const TForm4 about;
    // A translator acts on the whole application, so it is removed as soon as both forms are
    // built. The checks below still expect English, because the forms took their texts during
    // construction; building them before the installation would leave them Russian.
    QCoreApplication::removeTranslator(&english);
    const auto* pages = Find<QTabWidget>(help, "PageControl1");
    EXPECT_EQ(pages->tabText(0), QStringLiteral("Rules"));
    EXPECT_EQ(pages->tabText(1), QStringLiteral("Thanks"));
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About"));
}

TEST(HelpFormTest, LabelsCarryTheirTextsAndColours) {
    TForm5 form;
    EXPECT_EQ(Find<QLabel>(form, "Label1")->text(), QStringLiteral("Игра Тамбли 2.0"));
    EXPECT_EQ(Find<QLabel>(form, "Label13")->text(), QString());
    EXPECT_EQ(Find<QLabel>(form, "Label11")->text(), QStringLiteral("Большое спасибо!!!"));
    EXPECT_EQ(Find<QLabel>(form, "Label11")->palette().color(QPalette::WindowText),
              QColor(128, 0, 0));
    const auto* thanks = Find<QLabel>(form, "Label10");
    EXPECT_FALSE(thanks->text().isEmpty());
    EXPECT_TRUE(thanks->wordWrap());
    // Asks how tall the wrapped text gets at the label's own width of 161 pixels. More than the
    // box height of 57 would cut off the last lines.
    EXPECT_LE(thanks->heightForWidth(thanks->width()), thanks->height());
    EXPECT_EQ(thanks->palette().color(QPalette::WindowText), QColor(0, 0, 255));
}

TEST(HelpFormTest, MemoHoldsTheRulesLineForLine) {
    // Typed out again here, blanks at both ends included.
    const QStringList expected = {
        "    Цель зачеркнуть (кликнуть) все пары цифр, которые ",
        "равны или в сумме дают десять, и находятся рядом ",
        "справа, слева, сверху, снизу, конец одной строки ",
        "начало следующей строки, за минимальное ",
        "количество строк.",
        "",
        "<<< Когда ходов больше нет нажмите переписать. >>>",
        "",
        "    Подсчет количества оставшихся ходов ",
        "производится на данный момент.",
        "    Когда остается один ход кнопка одна из пар кнопок ",
        "для этого хода ",
        "мигает при нажатии кнопки \"Переписать\".",
        "    Количество ходов это сколько ходов Вы можете ",
        "сделать не включая ходы которые могут появиться.",
        "",
        "Пустые строки автоматически удаляются, а нижние",
        "подтягиваются вверх. После этого ходы можно ",
        "отменять до этого момента.",
        "",
        "Если все игровое поле заполнится вы проиграете.",
    };
    TForm5 form;
    const QStringList lines =
        Find<QPlainTextEdit>(form, "Memo1")->toPlainText().split(QLatin1Char('\n'));
    // The loop below runs over the expected lines and indexes this list, so a shorter list must
    // stop the test first. A line added to the rules changes this number, the list above and the
    // count in the memo width test.
    ASSERT_EQ(lines.size(), 21);
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(lines.at(i), expected.at(i)) << "line " << i + 1;
    }
}

TEST(HelpFormTest, MemoIsReadOnlyButSelectableWrappedAndScrollable) {
    TForm5 form;
    form.ShowHelp();
    auto* memo = Find<QPlainTextEdit>(form, "Memo1");
    const QString before = memo->toPlainText();
    memo->setFocus();
    // Tries both inserting and deleting. In an editable memo Backspace would take back just the z,
    // so xy would remain and the comparison would fail.
    QTest::keyClicks(memo, QStringLiteral("xyz"));
    QTest::keyClick(memo, Qt::Key_Backspace);
    EXPECT_EQ(memo->toPlainText(), before);
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_TRUE(memo->textInteractionFlags() & Qt::TextSelectableByMouse);
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    // With the bar permanently shown, the width left for text does not depend on how long the text
    // is.
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

// Each hard-wrapped line of the rules fits the memo's width, so word wrap
// never puts a lone word on a line of its own.
TEST(HelpFormTest, EveryLineOfTheRulesFitsTheMemo) {
    TForm5 form;
    const auto* memo = Find<QPlainTextEdit>(form, "Memo1");
    // QFontInfo tells which face is really in use, while QFont only holds the one asked for. The
    // widths measured below mean something for the expected face alone.
    const QFontInfo face(memo->font());
    ASSERT_EQ(face.family(), QString::fromLatin1(kInterfaceFamily))
        << "the memo is set in another face: is fonts-liberation2 installed?";
    form.ShowHelp();
    // Line counts depend on the real viewport width, so the window has to be on screen before they
    // are read.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QFontMetrics metrics(memo->font());
    // The document margin lies on both sides. It is rounded up before doubling, which keeps the
    // limit strict: a margin of 3.2 takes off 8 pixels, not 6.4.
    const int room = memo->viewport()->width() - 2 * qCeil(memo->document()->documentMargin());
    int line = 0;
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
        ++line;
        SCOPED_TRACE(QStringLiteral("line %1: %2").arg(line).arg(block.text()).toStdString());
        // A paragraph not laid out yet has 0 lines, so the test is for at most 1 and the width
        // check below measures the text by itself.
        EXPECT_LE(block.layout()->lineCount(), 1) << "it wraps";
        // trimmed() drops blanks at the end, which need no room, and the indent at the start as
        // well, so this measures the words alone.
        EXPECT_LE(metrics.horizontalAdvance(block.text().trimmed()), room);
    }
    // One block is one line of the rules. The count also proves that the loop ran over the full
    // text.
    EXPECT_EQ(line, 21);
}

TEST(HelpFormTest, TheTabLeftOpenIsOpenAgainNextTime) {
    QWidget main;
    main.setGeometry(50, 60, 352, 617);
    main.show();
    TForm5 form(&main);
    form.ShowHelp();
    const QPoint offset = form.frameGeometry().center() - main.frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 2);
    // Index 1 differs from the tab a new form opens with, so finding it again after the reopening
    // shows that the choice was kept.
    Find<QTabWidget>(form, "PageControl1")->setCurrentIndex(1);
    // close() goes through the close event, as the window's close box does, and returns true once
    // the window accepts it. The same form object is then shown again, so closing must hide it and
    // not destroy it.
    ASSERT_TRUE(form.close());
    EXPECT_FALSE(form.isVisible());
    form.ShowHelp();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(Find<QTabWidget>(form, "PageControl1")->currentIndex(), 1);
}

}  // namespace
}  // namespace tambly
