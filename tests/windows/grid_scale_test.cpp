// The whole main window rendered at the scale factor of the environment
// (QT_SCALE_FACTOR, see CMakeLists.txt): every grid line on screen, the two
// border lines outside the board image included, is as many device pixels
// wide as every other, also with the board scrolled by fractional device
// pixels.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <algorithm>
#include <vector>

#include "tests/support/find_control.h"
#include "tests/support/main_window_fixture.h"
#include "ui/board_view.h"
#include "windows/main_window.h"

namespace tambly {
namespace {

// Widths of the runs of exactly `colour` between two device pixels.
std::vector<int> ColourRuns(const QImage& image, QPoint from, QPoint to, QRgb colour) {
    std::vector<int> runs;
    const bool alongRow = from.y() == to.y();
    int run = 0;
    for (int i = alongRow ? from.x() : from.y(); i <= (alongRow ? to.x() : to.y()) + 1; ++i) {
        const QPoint p = alongRow ? QPoint(i, from.y()) : QPoint(from.x(), i);
        if (image.valid(p) && image.pixel(p) == colour) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    return runs;
}

std::vector<int> GridRuns(const QImage& image, QPoint from, QPoint to) {
    return ColourRuns(image, from, to, TForm1::kGridColour);
}

class GridScaleTest : public testing::MainWindowFixture {
  protected:
    void SetUp() override {
        MakeShownWindow();
        if (HasFatalFailure()) return;
        if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
            ASSERT_EQ(form->devicePixelRatioF(),
                      qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
        }
    }

    // Logical window coordinates of a point of the client area, in device pixels.
    QPoint Device(QPointF client) const {
        const QPointF window = client + QPointF(form->Client()->mapTo(form, QPoint(0, 0)));
        return (window * form->devicePixelRatioF()).toPoint();
    }

    // One row through line `line`'s cells and one column down column 1, both
    // through the middle of the cells; all runs must have the same width.
    void ExpectEvenLines(const char* state) {
        SCOPED_TRACE(state);
        const QImage shot = form->grab().toImage();
        const int width = Art().LineWidth();
        const int top = testing::Find<BoardView>(*form, "Image2")->y();
        const int firstLine = -top / kCellPitch + 1;
        const qreal rowY = top + CellToPixel(firstLine) + 12.5;
        const std::vector<int> across = GridRuns(shot, Device({kBoardLeftEdge - 3.0, rowY}),
                                                 Device({kBoardLeftEdge + 230.0, rowY}));
        // Nine left borders of the cells and the right border line.
        EXPECT_EQ(across, std::vector<int>(10, width));

        const qreal columnX = kBoardLeftEdge + 12.5;
        const std::vector<int> down =
            GridRuns(shot, Device({columnX, 0}),
                     Device({columnX, testing::Find<QWidget>(*form, "StatusBar1")->y() - 1.0}));
        ASSERT_GE(down.size(), 5u);
        EXPECT_EQ(down, std::vector<int>(down.size(), width));
    }

    static constexpr int kBoardLeftEdge = TForm1::kBoardLeft;
};

TEST_F(GridScaleTest, GridLinesAreOneWidthOnScreen) {
    ExpectEvenLines("top of the board");
    form->Scrolling(-kCellPitch);
    ExpectEvenLines("one line down");
    form->Scrolling(-kCellPitch);
    ExpectEvenLines("two lines down");
    // Down to the end, where the bottom border line shows under line 100
    // unless the lowest scroll leaves it under the status bar (the scroll
    // limit allows that for some window heights).
    for (int step = 0; step < 100; ++step) form->Scrolling(-kCellPitch);
    ExpectEvenLines("bottom of the board");
    if (testing::Find<QWidget>(*form, "BottomBorder")->y() <
        testing::Find<QWidget>(*form, "StatusBar1")->y()) {
        const qreal x = kBoardLeftEdge + 12.5;
        const QImage shot = form->grab().toImage();
        const QPoint border =
            Device({x, static_cast<qreal>(testing::Find<QWidget>(*form, "BottomBorder")->y())});
        EXPECT_EQ(shot.pixel(border), TForm1::kGridColour) << "bottom border line missing";
    }
}

// The keyboard's frame lies on the device pixels of the cell, each side as
// thick as two grid lines, also with the board scrolled by fractional device
// pixels.
TEST_F(GridScaleTest, KeyboardCursorFrameIsEvenOnScreen) {
    auto* board = testing::Find<BoardView>(*form, "Image2");
    board->setFocus(Qt::TabFocusReason);
    QTest::keyClick(board, Qt::Key_Right);
    QTest::keyClick(board, Qt::Key_Down);
    const std::vector<int> sides(2, 2 * Art().LineWidth());
    for (int scroll = 0; scroll < 2; ++scroll) {
        SCOPED_TRACE(scroll);
        const QImage shot = form->grab().toImage();
        // Through the cell's top-left part, clear of its digit.
        const qreal left = kBoardLeftEdge + CellToPixel(2);
        const qreal top = board->y() + CellToPixel(2);
        const qreal nearTop = top + 3.5;
        const qreal nearLeft = left + 3.5;
        EXPECT_EQ(ColourRuns(shot, Device({left - 2, nearTop}), Device({left + 27, nearTop}),
                             BoardView::kCursorColour),
                  sides);
        EXPECT_EQ(ColourRuns(shot, Device({nearLeft, top - 2}), Device({nearLeft, top + 27}),
                             BoardView::kCursorColour),
                  sides);
        form->Scrolling(-kCellPitch);
        QTest::keyClick(board, Qt::Key_Down);
        QTest::keyClick(board, Qt::Key_Up);
    }
}

// The arrow under "Переписать" comes from art drawn with at least the screen's
// pixels, not from the 1x picture blown up.
TEST_F(GridScaleTest, RewriteArrowHasTheScreensPixels) {
    QPixmap arrow;
    for (const QLabel* part :
         testing::Find<QAbstractButton>(*form, "SpeedButton1")->findChildren<QLabel*>()) {
        if (!part->pixmap().isNull()) arrow = part->pixmap();
    }
    ASSERT_FALSE(arrow.isNull());
    EXPECT_GE(arrow.devicePixelRatio(), std::min(3.0, form->devicePixelRatioF()));
    EXPECT_EQ(arrow.deviceIndependentSize(), QSizeF(30, 41));
}

}  // namespace
}  // namespace tambly
