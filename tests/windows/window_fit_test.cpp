// Where the main window may stand and how small it may get: the stored size
// and place against the minimum and the screens' available areas, first as a
// table over the fitting rule, then through the real window.

#include "windows/window_fit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "tests/support/find_control.h"
#include "tests/support/game_window.h"
#include "ui/board_view.h"
#include "windows/main_window.h"

namespace tambly {
namespace {

// What a stored side falls back to when it is too small, each side on its own, and where a window
// goes that is off every screen.
const WindowPlace kDefault{QPoint(10, 10), QSize(352, 617)};
// Inclusive: 337 by 150 is kept, while 336 or 149 is replaced by the default side, not raised to
// the minimum.
const QSize kMinimum(337, 150);

// One row of the table. The name becomes part of the test's name, so it has to be unique and made
// of letters, digits and underscores.
struct FitCase {
    const char* name;
    WindowPlace wanted;
    // Left, top, right and bottom, the thickness of the window's frame. The sizes in a row leave
    // it out, while the positions are those of the frame's corner.
    QMargins frame;
    // The available area of each screen, in one shared coordinate system, so a second screen may
    // start at x 1280.
    QList<QRect> areas;
    WindowPlace expected;
};

class FitWindowTable : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitWindowTable, GivesThePlace) {
    const FitCase& c = GetParam();
    const WindowPlace place = FitWindow(c.wanted, kDefault, kMinimum, c.frame, c.areas);
    EXPECT_EQ(place.position, c.expected.position);
    EXPECT_EQ(place.size, c.expected.size);
}

const QRect kDesktop(0, 0, 1280, 1024);
// A 1366 x 768 laptop at 1.25 and a 1600 x 900 screen at 1.5, in logical pixels.
const QRect kLaptop125(0, 0, 1093, 614);
// Rounded to whole pixels: 1600 / 1.5 is 1067 and 900 / 1.5 is 600; for the laptop 1366 / 1.25 is
// 1093 and 768 / 1.25 is 614.
const QRect kScreen150(0, 0, 1067, 600);

// The size is settled first, then the place. On the 600 high screen a frame of 24 above and 1
// below leaves 600 - 25 = 575 for the window, and the frame, now as high as the screen, moves from
// y 10 to 0. A window hanging off the right and bottom goes back to 1280 - 352 = 928 and 1024 -
// 617 = 407. One that touches no screen takes the default place instead of the nearest edge, and
// on a screen below the minimum the minimum wins, so the window overhangs.
INSTANTIATE_TEST_SUITE_P(
    Cases, FitWindowTable,
    ::testing::Values(
        FitCase{"stored_size_kept", {{40, 50}, {500, 700}}, {}, {kDesktop}, {{40, 50}, {500, 700}}},
        FitCase{"width_0", {{10, 10}, {0, 617}}, {}, {kDesktop}, {{10, 10}, {352, 617}}},
        FitCase{"both_0", {{10, 10}, {0, 0}}, {}, {kDesktop}, {{10, 10}, {352, 617}}},
        FitCase{"both_negative", {{10, 10}, {-50, -5}}, {}, {kDesktop}, {{10, 10}, {352, 617}}},
        FitCase{"height_0", {{10, 10}, {352, 0}}, {}, {kDesktop}, {{10, 10}, {352, 617}}},
        FitCase{"width_1", {{10, 10}, {1, 617}}, {}, {kDesktop}, {{10, 10}, {352, 617}}},
        FitCase{
            "one_below_minimum", {{10, 10}, {336, 149}}, {}, {kDesktop}, {{10, 10}, {352, 617}}},
        FitCase{"at_minimum", {{10, 10}, {337, 150}}, {}, {kDesktop}, {{10, 10}, {337, 150}}},
        FitCase{"only_the_small_side_falls_back",
                {{10, 10}, {600, 3}},
                {},
                {kDesktop},
                {{10, 10}, {600, 617}}},
        FitCase{"default_on_a_768_laptop_at_1_25",
                {{10, 10}, {352, 617}},
                {},
                {kLaptop125},
                {{10, 0}, {352, 614}}},
        FitCase{"default_on_a_900_screen_at_1_5",
                {{10, 10}, {352, 617}},
                {},
                {kScreen150},
                {{10, 0}, {352, 600}}},
        FitCase{"frame_counted",
                {{10, 10}, {352, 617}},
                {1, 24, 1, 1},
                {kScreen150},
                {{10, 0}, {352, 575}}},
        FitCase{
            "too_wide_and_tall", {{0, 0}, {5000, 5000}}, {}, {kDesktop}, {{0, 0}, {1280, 1024}}},
        FitCase{"off_every_screen",
                {{-20000, 30000}, {352, 617}},
                {},
                {kDesktop},
                {{10, 10}, {352, 617}}},
        FitCase{"partly_off_the_right_and_bottom",
                {{1100, 900}, {352, 617}},
                {},
                {kDesktop},
                {{928, 407}, {352, 617}}},
        FitCase{"partly_off_the_top_left",
                {{-100, -40}, {352, 617}},
                {2, 2, 2, 2},
                {kDesktop},
                {{0, 0}, {352, 617}}},
        FitCase{"second_screen_kept",
                {{1400, 100}, {352, 900}},
                {},
                {kDesktop, QRect(1280, 0, 1920, 1080)},
                {{1400, 100}, {352, 900}}},
        FitCase{"area_below_the_panel",
                {{10, 10}, {352, 617}},
                {},
                {QRect(0, 30, 800, 570)},
                {{10, 30}, {352, 570}}},
        FitCase{"screen_smaller_than_the_minimum",
                {{50, 50}, {352, 617}},
                {},
                {QRect(0, 0, 300, 100)},
                {{0, 0}, {337, 150}}}),
    [](const ::testing::TestParamInfo<FitCase>& param) { return std::string(param.param.name); });

// Each axis moves by itself and the size never changes. The second frame would end at 900 and 724,
// so it goes back to 800 - 400 = 400 and 600 - 224 = 376. A frame larger than the area cannot fit,
// so its top left corner is put on the area's and the right and bottom stick out.
TEST(MovedInsideTest, MovesTheLeastAndKeepsTheCornerOfAFrameTooLarge) {
    const QRect area(0, 0, 800, 600);
    EXPECT_EQ(MovedInside(QRect(-12, 40, 400, 224), area), QRect(0, 40, 400, 224));
    EXPECT_EQ(MovedInside(QRect(500, 500, 400, 224), area), QRect(400, 376, 400, 224));
    EXPECT_EQ(MovedInside(QRect(100, 100, 400, 224), area), QRect(100, 100, 400, 224));
    EXPECT_EQ(MovedInside(QRect(-5, -5, 900, 700), area), QRect(0, 0, 900, 700));
}

// The real window with a stored size in kelvor.ini.
class StoredSizeTest : public ::testing::TestWithParam<std::tuple<int, int, int, int>> {
  protected:
    // A fresh folder for each case, so no settings file is carried over from one to the next.
    QTemporaryDir dir;
};

TEST_P(StoredSizeTest, TooSmallFallsBackToTheDefaultSide) {
    const auto [width, height, expectedWidth, expectedHeight] = GetParam();
    ASSERT_TRUE(dir.isValid());
    const QString ini = dir.filePath(QStringLiteral("kelvor.ini"));
    // The settings have to be on disk before the GameWindow is made, as the form already has its
    // size when the constructor returns.
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        QStringLiteral("[Size]\r\nWidth=%1\r\nHeight=%2\r\n").arg(width).arg(height).toLatin1());
    // Closing flushes the buffered text, which the window would otherwise not find in the file.
    file.close();
    testing::DialogLog log;
    testing::GameWindow game(dir.path(), log);
    TForm1& form = game.form;
    EXPECT_EQ(form.size(), QSize(expectedWidth, expectedHeight));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Checked again once exposed, because showing the window could still change its size.
    EXPECT_EQ(form.size(), QSize(expectedWidth, expectedHeight));
}

// Stored width and height, then the expected ones. In the last row 500 is kept while the height of
// 1 falls back to 617; 400 by 500 is above the minimum on both sides and stays.
INSTANTIATE_TEST_SUITE_P(
    Sizes, StoredSizeTest,
    ::testing::Values(std::make_tuple(0, 617, 352, 617), std::make_tuple(0, 0, 352, 617),
                      std::make_tuple(-50, -5, 352, 617), std::make_tuple(352, 0, 352, 617),
                      std::make_tuple(1, 617, 352, 617), std::make_tuple(400, 500, 400, 500),
                      std::make_tuple(500, 1, 500, 617)));

// Whatever the window is shrunk to, the board's first column, the whole
// rewrite button, the status bar and the three menus stay on it.
TEST(MinimumSizeTest, ShrinkingByHandStopsWhereTheControlsStillFit) {
    QTemporaryDir dir;
    testing::DialogLog log;
    testing::GameWindow game(dir.path(), log);
    TForm1& form = game.form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Qt holds a resize to the widget's minimum size, so asking for nothing gives the smallest
    // window a user could drag it to.
    form.resize(0, 0);
    // Lets the resize and the placing of the controls that follows run before anything is
    // measured.
    QCoreApplication::processEvents();
    EXPECT_GT(form.width(), 0);
    // The controls' geometries are relative to the client area, not to the form, so they are
    // compared with its rectangle.
    const QRect client = form.Client()->rect();
    const QRect rewrite = testing::Find<QAbstractButton>(form, "SpeedButton1")->geometry();
    const QRect statusBar = testing::Find<QWidget>(form, "StatusBar1")->geometry();
    EXPECT_TRUE(client.contains(rewrite)) << "rewrite button cut";
    EXPECT_TRUE(client.contains(statusBar)) << "status bar cut";
    EXPECT_FALSE(statusBar.intersects(rewrite));
    // The rest of the column beside the board, counters included, packs up
    // above the status bar without one control covering another.
    QRect above = rewrite;
    // Listed from top to bottom, so each button needs comparing only with the one before it. The
    // labels are left out of that comparison because they lie on top of SpeedButton3, the
    // counters' panel.
    for (const char* name : {"SpeedButton2", "SpeedButton3", "Label2", "Label4"}) {
        const QRect control = testing::Find<QWidget>(form, name)->geometry();
        EXPECT_TRUE(client.contains(control)) << name << " cut";
        EXPECT_FALSE(statusBar.intersects(control)) << name << " under the status bar";
        if (name[0] == 'S') {
            EXPECT_FALSE(above.intersects(control)) << name << " covers the one above";
            // After the loop this holds the geometry of SpeedButton3, which the next loop relies
            // on as the panel; a button added after it in the list would break that.
            above = control;
        }
    }
    // Being inside the panel is enough to be inside the client area too, as the panel was checked
    // against it above.
    for (const char* name : {"Label3", "Label5"}) {
        const QRect control = testing::Find<QWidget>(form, name)->geometry();
        EXPECT_FALSE(statusBar.intersects(control)) << name << " under the status bar";
        EXPECT_TRUE(above.contains(control)) << name << " outside the counters' panel";
    }
    // The board's left edge plus one cell and one more pixel has to fit in the width.
    EXPECT_GE(client.width(), testing::Find<BoardView>(form, "Image2")->x() + kCellPitch + 1)
        << "first column cut";
    EXPECT_GE(statusBar.y(), kCellPitch) << "not even one line of the board shows";
    // An item that finds no room in the menu bar would have a rectangle outside the bar's own.
    for (QAction* menu : form.menuBar()->actions()) {
        const QRect item = form.menuBar()->actionGeometry(menu);
        EXPECT_TRUE(form.menuBar()->rect().contains(item)) << menu->text().toStdString();
    }
    // An exact match, so the constant is the limit really in force and not merely a size at which
    // the controls happen to fit.
    EXPECT_EQ(form.Client()->size(), TForm1::kMinimumClient);
}

// Run with a small virtual screen (see CMakeLists.txt): the first window, with
// no settings file, lies wholly inside the available area.
TEST(FirstWindowTest, FitsTheAvailableScreenArea) {
    QTemporaryDir dir;
    testing::DialogLog log;
    testing::GameWindow game(dir.path(), log);
    TForm1& form = game.form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Read after the window is exposed, when its screen and the thickness of its frame are
    // settled.
    const QRect available = form.screen()->availableGeometry();
    // The variable marks the run with the small virtual screen. Without it the test still runs, on
    // whatever screen there is, and only this guard is skipped; 617 is the default window's
    // height.
    if (qEnvironmentVariableIsSet("TAMBLY_SMALL_SCREEN")) {
        // The check below proves nothing on a screen the default window fits.
        ASSERT_LT(available.height(), 617) << "the virtual screen is not small";
    }
    // The frame geometry takes in the title bar and borders, which have to be on the screen as
    // well.
    EXPECT_TRUE(available.contains(form.frameGeometry()))
        << "window " << form.frameGeometry().height() << " high on " << available.height();
    const QWidget* bar = testing::Find<QWidget>(form, "StatusBar1");
    // The bar's position is relative to the client area, which need not start at the form's
    // corner, so it is mapped before being compared with the form's rectangle.
    const QRect statusBar(form.Client()->mapTo(&form, bar->pos()), bar->size());
    EXPECT_TRUE(form.rect().contains(statusBar));
}

}  // namespace
}  // namespace tambly
