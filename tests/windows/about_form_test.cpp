// The About window: its layout, and the double-click that copies the address.

#include "windows/about_form.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "tab_stops.h"
#include "tests/support/find_control.h"
#include "tests/support/hand_layout_check.h"
#include "windows/clipboard_text.h"

namespace tambly {
namespace {

using testing::Find;

// Counts the alert sounds instead of making them.
struct CountedBeep : AlertSound {
    // The counter stays with the test and is only referenced here: the form takes ownership of the
    // sound object, so the test keeps its own way to read the count. The int must outlive the
    // form, which is why it is declared first.
    explicit CountedBeep(int& count) : count_(count) {}
    void Beep() override { ++count_; }

  private:
    int& count_;
};

TEST(AboutFormTest, WindowIsAFixedToolWindow) {
    TForm4 form;
    testing::ExpectFixedHiddenWindow(form, QStringLiteral("О программе"), QSize(396, 220),
                                     Qt::Tool);
}

// Labels size themselves to their text (an empty size below); the rest have
// fixed boxes.
TEST(AboutFormTest, ControlsStandWhereTheyBelong) {
    TForm4 form;
    for (const testing::ControlPlace& control : {
             testing::ControlPlace{"Image1", {0, 0}, {401, 225}},
             testing::ControlPlace{"Label1", {8, 8}, {}},
             testing::ControlPlace{"Label2", {8, 32}, {}},
             testing::ControlPlace{"Label3", {8, 56}, {}},
             testing::ControlPlace{"Label4", {176, 56}, {}},
             testing::ControlPlace{"Label5", {8, 80}, {}},
             testing::ControlPlace{"Button1", {296, 136}, {75, 25}},
         }) {
        testing::ExpectControlPlace(form, control);
    }
}

TEST(AboutFormTest, ControlsCarryTheirTexts) {
    TForm4 form;
    EXPECT_EQ(Find<QLabel>(form, "Label1")->text(), QStringLiteral("Игра \"Тамбли\""));
    EXPECT_EQ(Find<QLabel>(form, "Label2")->text(), QStringLiteral("Версия: 2.0 beta"));
    EXPECT_TRUE(Find<QLabel>(form, "Label3")->text().startsWith(QStringLiteral("Разработка: ")));
    // startsWith() alone would accept the bare prefix; the greater size demands a name after it.
    EXPECT_GT(Find<QLabel>(form, "Label3")->text().size(), QStringLiteral("Разработка: ").size());
    EXPECT_TRUE(Find<QLabel>(form, "Label4")->text().contains(QLatin1Char('@')));
    // right() is the last pixel column inside the label, so a strict comparison rules out a shared
    // column. With Label3 at x 8 and Label4 at x 176, Label3 may be at most 168 pixels wide: 8 +
    // 168 - 1 = 175.
    EXPECT_LT(Find<QLabel>(form, "Label3")->geometry().right(),
              Find<QLabel>(form, "Label4")->x());  // same row, no overlap
    EXPECT_EQ(Find<QLabel>(form, "Label4")->toolTip(),
              QStringLiteral("Кликни дважды чтобы скопировать в буфер"));
    EXPECT_FALSE(Find<QLabel>(form, "Label5")->text().isEmpty());
    // Cyrillic О and К, not the Latin look-alikes.
    EXPECT_EQ(Find<QPushButton>(form, "Button1")->text(), QString::fromUtf16(u"\u041E\u041A"));
}

TEST(AboutFormTest, LabelsAreWhiteOnBlack) {
    TForm4 form;
    for (const char* name : {"Label1", "Label2", "Label3", "Label4", "Label5"}) {
        SCOPED_TRACE(name);
        const auto* label = Find<QLabel>(form, name);
        // A plain label fills its background with the Window colour only when this flag is set.
        // Without it the palette checks below would still pass while the picture showed through
        // behind the text.
        EXPECT_TRUE(label->autoFillBackground());
        EXPECT_EQ(label->palette().color(QPalette::Window), QColor(Qt::black));
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::white));
    }
}

TEST(AboutFormTest, PictureIsShownUnscaledAndClipped) {
    TForm4 form;
    EXPECT_TRUE(Find<QLabel>(form, "Image1")->pixmap().isNull()) << "decoded only when first shown";
    form.ShowAbout();
    // The picture keeps its own size at the top left of its 401 by 225 box, so the 396 by 220
    // window cuts off 4 columns on the right and 1 row at the bottom.
    EXPECT_EQ(Find<QLabel>(form, "Image1")->pixmap().size(), QSize(400, 221));
    EXPECT_FALSE(Find<QLabel>(form, "Image1")->hasScaledContents());
    EXPECT_TRUE(Find<QLabel>(form, "Image1")->alignment() & Qt::AlignLeft);
    EXPECT_TRUE(Find<QLabel>(form, "Image1")->alignment() & Qt::AlignTop);
}

// The button has the focus as the window opens, and the picture, named by
// all the texts, labels it: a screen reader reads them with it.
TEST(AboutFormTest, TheTextsLabelTheButton) {
    TForm4 form;
    QAccessibleInterface* button =
        QAccessible::queryAccessibleInterface(Find<QPushButton>(form, "Button1"));
    ASSERT_NE(button, nullptr);
    const auto labels = button->relations(QAccessible::Label);
    // Stops the test before constFirst(), which needs a non-empty list. An entry pairs an
    // interface with its relation, and `first` is the one that labels the button.
    ASSERT_EQ(labels.size(), 1);
    const QString read = labels.constFirst().first->text(QAccessible::Name);
    for (const char* name : {"Label1", "Label2", "Label3", "Label4", "Label5"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(read.contains(Find<QLabel>(form, name)->text())) << read.toStdString();
    }
}

TEST(AboutFormTest, ButtonIsFirstInTabOrder) {
    TForm4 form;
    // The list is compared whole, so a second tab stop fails here just as a wrong first one does.
    EXPECT_EQ(TabStops(&form), (QList<QWidget*>{Find<QPushButton>(form, "Button1")}));
}

TEST(AboutFormTest, DoubleClickCopiesTheAddressAndBeeps) {
    int beeps = 0;
    TForm4 form(nullptr, std::make_unique<CountedBeep>(beeps));
    form.ShowAbout();
    QClipboard* clipboard = QGuiApplication::clipboard();
    // The clipboard outlives a single test and may still hold the address from an earlier one.
    // Other text goes in first, or the comparison below could pass with nothing copied.
    clipboard->setText(QStringLiteral("something else"));

    QTest::mouseDClick(Find<QLabel>(form, "Label4"), Qt::LeftButton);

    EXPECT_EQ(clipboard->text(), Find<QLabel>(form, "Label4")->text());
    EXPECT_EQ(beeps, 1);
}

TEST(AboutFormTest, CopiedTextNeverCarriesALineBreak) {
    struct Case {
        const char* name;
        QString text;
        QString onClipboard;
    };
    for (const Case& c : {
             // CR and LF are dropped, not turned into blanks: with a break after the at sign, the
             // parts on both sides join into the plain address. The Cyrillic case shows that other
             // characters outside ASCII come through.
             Case{"plain address", "kelvor@example.org", "kelvor@example.org"},
             Case{"CR LF after it", "kelvor@example.org\r\n", "kelvor@example.org"},
             Case{"LF inside", "kelvor@\nexample.org", "kelvor@example.org"},
             Case{"lone CR inside", "kelvor@\rexample.org", "kelvor@example.org"},
             Case{"Cyrillic kept", "Тамбли\r\n", "Тамбли"},
         }) {
        SCOPED_TRACE(c.name);
        CopyTextToClipboard(c.text);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.onClipboard);
    }
}

TEST(AboutFormTest, ButtonHidesTheWindowForTheNextShowing) {
    QWidget main;
    main.setGeometry(200, 100, 352, 617);
    main.show();
    // The parent is declared before the form so that the form is destroyed first and leaves its
    // parent's child list. The other way round, the parent would try to delete an object that
    // lives on the stack.
    TForm4 form(&main);
    form.ShowAbout();
    ASSERT_TRUE(form.isVisible());
    const QPoint offset = form.frameGeometry().center() - main.frameGeometry().center();
    // manhattanLength() adds the horizontal and vertical distances. Centres are whole pixels, so
    // halves get rounded: an offset of (1, 1) passes, (2, 1) does not.
    EXPECT_LE(offset.manhattanLength(), 2);

    QTest::mouseClick(Find<QPushButton>(form, "Button1"), Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    form.ShowAbout();
    EXPECT_TRUE(form.isVisible());
}

}  // namespace
}  // namespace tambly
