// The main window's menu bar at the scale factor of the environment
// (QT_SCALE_FACTOR, see CMakeLists.txt): its bottom line runs unbroken from
// the bar's left edge to its right one, under the menu titles and between
// them. At 1.25 and 1.5 each title used to draw its own piece of the line,
// a device pixel short of the next.

#include <gtest/gtest.h>

#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QtMath>

#include "tests/support/main_window_fixture.h"
#include "windows/main_window.h"

namespace tambly {
namespace {

class MenuBarScaleTest : public testing::MainWindowFixture {
  protected:
    void SetUp() override { MakeShownWindow(); }

    // The device rows of the bar's bottom line: the lowest rows whose middle
    // pixel is not the bar's face.
    static QList<int> LineRows(const QImage& bar, QRgb face) {
        QList<int> rows;
        for (int y = bar.height() - 1; y >= bar.height() - 4 && y >= 0; --y) {
            if (bar.pixel(bar.width() / 2, y) != face) {
                rows.prepend(y);
            } else if (!rows.isEmpty()) {
                break;
            }
        }
        return rows;
    }

    // The columns of `row` whose pixel is not the line's colour, as text.
    static std::string Breaks(const QImage& bar, int row) {
        const QRgb line = bar.pixel(bar.width() / 2, row);
        std::string breaks;
        for (int x = 0; x < bar.width(); ++x) {
            if (bar.pixel(x, row) == line) continue;
            breaks += ' ';
            breaks += std::to_string(x);
        }
        return breaks;
    }
};

TEST_F(MenuBarScaleTest, BottomLineHasNoSeams) {
    QMenuBar* bar = form->menuBar();
    const QImage shot = bar->grab().toImage();
    const QRgb face = shot.pixel(shot.width() - 2, 2);
    const QList<int> rows = LineRows(shot, face);
    ASSERT_FALSE(rows.isEmpty()) << "no bottom line at ratio " << shot.devicePixelRatio();
    for (int row : rows) {
        EXPECT_EQ(Breaks(shot, row), "")
            << "row " << row << " at ratio " << shot.devicePixelRatio();
    }
}

// With a menu open, the line still runs on either side of its title.
TEST_F(MenuBarScaleTest, BottomLineBesideAnOpenMenu) {
    QMenuBar* bar = form->menuBar();
    QAction* options = bar->actions().at(1);
    bar->setActiveAction(options);
    QCoreApplication::processEvents();
    const QImage shot = bar->grab().toImage();
    const QRgb face = shot.pixel(shot.width() - 2, 2);
    const QList<int> rows = LineRows(shot, face);
    ASSERT_FALSE(rows.isEmpty());
    const qreal ratio = shot.devicePixelRatio();
    const QRect open = bar->actionGeometry(options);
    const int openLeft = qFloor(open.left() * ratio);
    const int openRight = qCeil((open.right() + 1) * ratio);
    for (int row : rows) {
        const QRgb line = shot.pixel(shot.width() - 3, row);
        for (int x = 0; x < shot.width(); ++x) {
            if (x >= openLeft - 1 && x <= openRight) continue;
            EXPECT_EQ(shot.pixel(x, row), line) << "column " << x << " row " << row;
        }
    }
    options->menu()->hide();
}

}  // namespace
}  // namespace tambly
