// Pixel checks of the board as the full-height reference image draws it (the
// painter on screen is checked against that image pixel for pixel in
// board_painter_test.cpp). The pictures are synthetic: every strip
// frame and every blink frame is one solid colour inside a border of another
// colour, so each pixel tells which frame (and which part of it) put it there.

#include "tests/ui/board_picture.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <vector>

#include "game/types.h"

namespace tambly {
namespace {

using testing::BoardPicture;

QRgb StripFill(int k) {
    return qRgb(40 + 25 * k, 90, 140);
}
QRgb StripBorder(int k) {
    return qRgb(10 + 25 * k, 30, 70);
}
QRgb BlinkFill(int kind, int row) {
    return qRgb(230, 20 + 40 * kind, 20 + 40 * row);
}
QRgb BlinkBorder(int kind, int row) {
    return qRgb(120, 20 + 40 * kind, 20 + 40 * row);
}

// A w x h block with a one-pixel border at its edges.
void PaintFrame(QImage& image, int left, int top, int size, QRgb fill, QRgb border) {
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const bool edge = x == 0 || y == 0 || x == size - 1 || y == size - 1;
            image.setPixel(left + x, top + y, edge ? border : fill);
        }
    }
}

QImage SyntheticStrip() {
    QImage strip(182, 26, QImage::Format_RGB32);
    for (int k = 0; k < 7; ++k) PaintFrame(strip, 26 * k, 0, 26, StripFill(k), StripBorder(k));
    return strip;
}

QImage SyntheticSheet() {
    QImage sheet(78, 104, QImage::Format_RGB32);
    for (int kind = 0; kind < 3; ++kind) {
        for (int row = 0; row < 4; ++row) {
            PaintFrame(sheet, 26 * kind, 26 * row, 26, BlinkFill(kind, row),
                       BlinkBorder(kind, row));
        }
    }
    return sheet;
}

BoardPicture MakePicture(qreal dpr = 1.0) {
    return BoardPicture(SyntheticStrip(), SyntheticSheet(), dpr);
}

QRgb Pixel(const BoardPicture& picture, int x, int y) {
    return picture.Image().pixel(x, y);
}

// The bounding box of all pixels that differ between two pictures.
QRect ChangedBox(const QImage& before, const QImage& after) {
    QRect box;
    for (int y = 0; y < after.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(after.constScanLine(y));
        for (int x = 0; x < after.width(); ++x) {
            if (a[x] != b[x]) box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

void DrawGrid(BoardPicture& picture, int fromColumn, int toColumn, int fromLine, int toLine,
              Frame frame) {
    for (int line = fromLine; line <= toLine; ++line) {
        for (int column = fromColumn; column <= toColumn; ++column)
            picture.DrawSprite(column, line, frame);
    }
}

TEST(BoardPictureTest, StartsWhiteAtTheBoardAndSlideSizes) {
    const BoardPicture picture = MakePicture();
    EXPECT_EQ(picture.Image().size(), QSize(225, 2500));
    EXPECT_TRUE(picture.SlideBitmap().isNull()) << "made at the first slide only";
    QImage white(picture.Image().size(), picture.Image().format());
    white.fill(Qt::white);
    EXPECT_EQ(picture.Image(), white);
}

struct SpriteCase {
    int column, line;
    Frame frame;
    QRect box;  // what the frame covers after clipping
};

TEST(BoardPictureTest, SpriteCoversItsCellAndTheNeighboursBorderLines) {
    const std::vector<SpriteCase> cases = {
        {1, 1, EmptyFrame, {0, 0, 26, 26}},
        {2, 3, NormalFrame, {25, 50, 26, 26}},
        {5, 99, RangeEndFrame, {100, 2450, 26, 26}},
        // The last column and line lose their right and bottom border lines:
        // x = 225 and y = 2500 belong to the border images beside the board.
        {9, 4, PickedFrame, {200, 75, 25, 26}},
        {3, 100, RangeStartFrame, {50, 2475, 26, 25}},
        {9, 100, SourceFrame, {200, 2475, 25, 25}},
    };
    for (const SpriteCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "cell " << c.column << "," << c.line << " frame " << c.frame);
        BoardPicture picture = MakePicture();
        const QImage before = picture.Image();
        picture.DrawSprite(c.column, c.line, c.frame);

        EXPECT_EQ(ChangedBox(before, picture.Image()), c.box);
        const int k = c.frame;  // the strip holds the frames in the order of Frame
        const int x = CellToPixel(c.column);
        const int y = CellToPixel(c.line);
        EXPECT_EQ(Pixel(picture, x, y), StripBorder(k));
        EXPECT_EQ(Pixel(picture, x + 12, y + 12), StripFill(k));
        // The frame's 25th column and row are fill; its 26th are border, when on the board.
        EXPECT_EQ(Pixel(picture, x + 24, y + 24), StripFill(k));
        if (c.box.width() == 26) {
            EXPECT_EQ(Pixel(picture, x + 25, y + 12), StripBorder(k));
        }
        if (c.box.height() == 26) {
            EXPECT_EQ(Pixel(picture, x + 12, y + 25), StripBorder(k));
        }
    }
}

TEST(BoardPictureTest, LaterCellDrawsOwnTheSharedBorderLine) {
    BoardPicture picture = MakePicture();
    picture.DrawSprite(1, 1, NormalFrame);
    picture.DrawSprite(2, 1, PressedFrame);
    EXPECT_EQ(Pixel(picture, 25, 10), StripBorder(2));
    picture.DrawSprite(1, 1, NormalFrame);
    EXPECT_EQ(Pixel(picture, 25, 10), StripBorder(1));
    EXPECT_EQ(Pixel(picture, 26, 10), StripFill(2));
}

TEST(BoardPictureTest, PositionsOffTheBoardDrawNothing) {
    const std::vector<std::pair<int, int>> positions = {{0, 0},  {-1, -1}, {0, 5},
                                                        {10, 1}, {1, 0},   {1, 101}};
    for (const auto& [column, line] : positions) {
        SCOPED_TRACE(::testing::Message() << "cell " << column << "," << line);
        BoardPicture picture = MakePicture();
        const QImage before = picture.Image();
        picture.DrawSprite(column, line, NormalFrame);
        picture.DrawBlinkFrame(column, line, ClearedColumn, 0);
        picture.DrawDigit(column, line, 8);
        EXPECT_EQ(picture.Image(), before);
    }
}

TEST(BoardPictureTest, BlinkFrameFillsTheCellsOwn25PixelsOnly) {
    struct BlinkCase {
        int kind, row, shownRow;
    };
    const std::vector<BlinkCase> cases = {
        {ClearedColumn, 0, 0},
        {ClearedColumn, 3, 3},
        {RejectedColumn, 1, 1},
        {HintColumn, 2, 2},
        {HintColumn, 3, 3},
        // The fifth frame lies below the sheet: it keeps the settled last row.
        {ClearedColumn, 4, 3},
        {RejectedColumn, 4, 3},
    };
    for (const BlinkCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " row " << c.row);
        BoardPicture picture = MakePicture();
        DrawGrid(picture, 2, 4, 2, 4, NormalFrame);
        const QImage before = picture.Image();
        picture.DrawBlinkFrame(3, 3, c.kind, c.row);

        // Cell (3, 3) starts at (50, 50); x = 75 and y = 75 are the border
        // lines drawn by its right and lower neighbours, and stay theirs.
        EXPECT_EQ(ChangedBox(before, picture.Image()), QRect(50, 50, 25, 25));
        EXPECT_EQ(Pixel(picture, 50, 50), BlinkBorder(c.kind, c.shownRow));
        EXPECT_EQ(Pixel(picture, 62, 62), BlinkFill(c.kind, c.shownRow));
        // The whole frame is shown, shrunk: its own right and bottom border
        // lines end up just inside the cell.
        EXPECT_EQ(Pixel(picture, 74, 62), BlinkBorder(c.kind, c.shownRow));
        EXPECT_EQ(Pixel(picture, 62, 74), BlinkBorder(c.kind, c.shownRow));
    }
}

TEST(BoardPictureTest, DigitZeroChangesNoPixel) {
    BoardPicture picture = MakePicture();
    DrawGrid(picture, 1, 9, 1, 3, NormalFrame);
    const QImage before = picture.Image();
    for (int column = 1; column <= 9; ++column) picture.DrawDigit(column, 2, 0);
    EXPECT_EQ(picture.Image(), before);
}

TEST(BoardPictureTest, DigitInkSitsAtTheTextPlaceOfItsCellWithoutABackground) {
    const int x = CellToPixel(4);
    const int y = CellToPixel(6);
    std::vector<QImage> drawn;
    for (int digit = 1; digit <= 9; ++digit) {
        SCOPED_TRACE(::testing::Message() << "digit " << digit);
        BoardPicture picture = MakePicture();
        picture.DrawSprite(4, 6, NormalFrame);
        const QImage before = picture.Image();
        picture.DrawDigit(4, 6, digit);

        const QRect ink = ChangedBox(before, picture.Image()).translated(-x, -y);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_TRUE(QRect(10, 6, 11, 13).contains(ink))
            << "ink at " << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
        EXPECT_GE(ink.height(), 7);  // a real glyph, not a speck

        // Ink only darkens the frame towards black: no white box behind the text.
        int darkest = 255;
        const QRgb fill = StripFill(1);
        for (int py = ink.top(); py <= ink.bottom(); ++py) {
            for (int px = ink.left(); px <= ink.right(); ++px) {
                const QRgb p = Pixel(picture, x + px, y + py);
                EXPECT_LE(qRed(p), qRed(fill));
                EXPECT_LE(qGreen(p), qGreen(fill));
                EXPECT_LE(qBlue(p), qBlue(fill));
                darkest = std::min(darkest, qGray(p));
            }
        }
        EXPECT_LT(darkest, 40);
        drawn.push_back(picture.Image().copy(x, y, 25, 25));
    }
    for (std::size_t a = 0; a < drawn.size(); ++a) {
        for (std::size_t b = a + 1; b < drawn.size(); ++b)
            EXPECT_NE(drawn[a], drawn[b]) << a + 1 << " vs " << b + 1;
    }
}

TEST(BoardPictureTest, DigitLooksLikeTextWrittenAtTenSixOverTheFrame) {
    for (const qreal dpr : {1.0, 2.0}) {
        SCOPED_TRACE(::testing::Message() << "dpr " << dpr);
        BoardPicture picture = MakePicture(dpr);
        picture.DrawSprite(7, 2, PickedFrame);
        QImage expected = picture.Image();
        picture.DrawDigit(7, 2, 5);
        {
            // The reference: the digit written straight onto the frame.
            QPainter painter(&expected);
            painter.setFont(picture.DigitFont());
            painter.setPen(Qt::black);
            const int ascent = QFontMetrics(picture.DigitFont()).ascent();
            painter.drawText(QPoint(CellToPixel(7) + 10, CellToPixel(2) + 6 + ascent),
                             QStringLiteral("5"));
        }
        const QImage& actual = picture.Image();
        int worst = 0;
        for (int py = 0; py < actual.height() / 40; ++py) {  // the first two lines hold it all
            for (int px = 0; px < actual.width(); ++px) {
                const QRgb a = actual.pixel(px, py);
                const QRgb e = expected.pixel(px, py);
                worst = std::max({worst, std::abs(qRed(a) - qRed(e)),
                                  std::abs(qGreen(a) - qGreen(e)), std::abs(qBlue(a) - qBlue(e))});
            }
        }
        EXPECT_LE(worst, 2);
    }
}

// What the board shows after SlideCapture(top) and SlideDraw(y), from the board before.
QRgb SlideModel(const QImage& before, int top, int y, int px, int py) {
    if (py < y) return before.pixel(px, py);
    const int r = py - y;
    if (r < 2500 - top) return before.pixel(px, top + r);
    // The row of empty cells: the left 25 columns of the empty frame, repeated.
    const int inRow = r - (2500 - top);
    const int local = px % 25;
    const bool edge = local == 0 || inRow == 0 || inRow == 25;
    return edge ? StripBorder(0) : StripFill(0);
}

TEST(BoardPictureTest, SlideCarriesTheLinesBelowUpOneLineInTwelveSteps) {
    for (const int removedLine : {1, 40, 99}) {
        SCOPED_TRACE(::testing::Message() << "removed line " << removedLine);
        BoardPicture picture = MakePicture();
        // Every line in a frame of its own, so each band shows where it came from.
        for (int line = 1; line <= 100; ++line)
            DrawGrid(picture, 1, 9, line, line, static_cast<Frame>(1 + line % 6));
        const QImage before = picture.Image();
        const int top = CellToPixel(removedLine + 1);

        picture.SlideCapture(top);
        for (int frame = 1; frame <= 12; ++frame) {
            const int y = top - 1 - 2 * frame;
            picture.SlideDraw(y);
            const QImage& now = picture.Image();
            int wrong = 0;
            for (int py = std::max(0, y - 3); py < 2500; ++py) {
                for (int px = 0; px < 225; ++px) {
                    if (now.pixel(px, py) != SlideModel(before, top, y, px, py)) ++wrong;
                }
            }
            EXPECT_EQ(wrong, 0) << "frame " << frame;
            EXPECT_EQ(ChangedBox(before, now).top(), y) << "frame " << frame;
        }
        // After the twelfth step the lines below sit exactly one line higher,
        // and line 100 is a row of empty cells.
        const QImage& after = picture.Image();
        EXPECT_EQ(after.copy(0, top - 25, 225, 2500 - top), before.copy(0, top, 225, 2500 - top));
        EXPECT_EQ(after.copy(0, 0, 225, top - 25), before.copy(0, 0, 225, top - 25));
        EXPECT_EQ(after.pixel(0, 2475), StripBorder(0));
        EXPECT_EQ(after.pixel(25, 2480), StripBorder(0));
        EXPECT_EQ(after.pixel(24, 2480), StripFill(0));
        EXPECT_EQ(after.pixel(224, 2499), StripFill(0));
    }
}

TEST(BoardPictureTest, DoubleRatioKeepsTheLogicalGeometryAtTwiceThePixels) {
    BoardPicture picture = MakePicture(2.0);
    EXPECT_EQ(picture.Image().size(), QSize(450, 5000));
    EXPECT_EQ(picture.Image().devicePixelRatio(), 2.0);
    EXPECT_EQ(picture.Image().deviceIndependentSize(), QSizeF(225, 2500));
    picture.SlideCapture(0);
    EXPECT_EQ(picture.SlideBitmap().size(), QSize(450, 5050));

    QImage before = picture.Image();
    picture.DrawSprite(2, 3, NormalFrame);
    EXPECT_EQ(ChangedBox(before, picture.Image()), QRect(50, 100, 52, 52));
    EXPECT_EQ(Pixel(picture, 75, 125), StripFill(1));

    before = picture.Image();
    picture.DrawSprite(9, 100, NormalFrame);
    EXPECT_EQ(ChangedBox(before, picture.Image()), QRect(400, 4950, 50, 50));

    DrawGrid(picture, 2, 4, 5, 7, NormalFrame);
    before = picture.Image();
    picture.DrawBlinkFrame(3, 6, HintColumn, 1);
    EXPECT_EQ(ChangedBox(before, picture.Image()), QRect(100, 250, 50, 50));
    EXPECT_EQ(Pixel(picture, 125, 275), BlinkFill(HintColumn, 1));

    before = picture.Image();
    picture.DrawDigit(3, 6, 9);
    const QRect ink = ChangedBox(before, picture.Image()).translated(-100, -250);
    EXPECT_TRUE(QRect(20, 12, 22, 26).contains(ink));
    EXPECT_GE(ink.height(), 14);  // rendered at the ratio, not a blown-up 1x glyph

    for (int line = 1; line <= 100; ++line)
        DrawGrid(picture, 1, 9, line, line, static_cast<Frame>(1 + line % 6));
    before = picture.Image();
    const int top = CellToPixel(31);
    picture.SlideCapture(top);
    picture.SlideDraw(top - 1 - 2 * 12);
    const QImage& after = picture.Image();
    EXPECT_EQ(after.copy(0, 2 * (top - 25), 450, 2 * (2500 - top)),
              before.copy(0, 2 * top, 450, 2 * (2500 - top)));
    EXPECT_EQ(after.copy(0, 0, 450, 2 * (top - 25)), before.copy(0, 0, 450, 2 * (top - 25)));
    EXPECT_EQ(after.pixel(25, 4975), StripFill(0));
}

// Runs of exactly the grid colour along a row or a column of an image: their
// widths, in order.
std::vector<int> GridRuns(const QImage& image, bool alongRow, int at) {
    std::vector<int> runs;
    const int length = alongRow ? image.width() : image.height();
    int run = 0;
    for (int i = 0; i <= length; ++i) {
        const bool grid = i < length && (alongRow ? image.pixel(i, at) : image.pixel(at, i)) ==
                                            qRgb(112, 167, 234);
        if (grid) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    return runs;
}

// Every grid line of a fully drawn board is one width, whatever the ratio: at
// 1.25 the cells are 31 or 32 device pixels, but no line is 1 here and 2 there.
TEST(BoardPictureTest, GridLinesAreOneWidthAtEveryRatioFromOneToThree) {
    for (const qreal dpr : {1.0, 1.25, 1.5, 1.75, 2.0, 2.25, 2.5, 3.0}) {
        SCOPED_TRACE(::testing::Message() << "dpr " << dpr);
        BoardPicture picture = BoardPicture::FromResources(dpr);
        for (int line = 1; line <= 100; ++line)
            DrawGrid(picture, 1, 9, line, line, line % 2 == 0 ? EmptyFrame : NormalFrame);
        const QImage& image = picture.Image();
        const int width = picture.LineWidth();
        EXPECT_EQ(width, std::max(1, static_cast<int>(dpr)));
        // Through the middle of a cell of every line: the nine left borders.
        for (int line = 1; line <= 100; line += 33) {
            const int middle = static_cast<int>((CellToPixel(line) + 12.5) * dpr);
            EXPECT_EQ(GridRuns(image, true, middle), std::vector<int>(9, width)) << "line " << line;
        }
        // Down the middle of every column: the hundred top borders.
        for (int column = 1; column <= 9; ++column) {
            const int middle = static_cast<int>((CellToPixel(column) + 12.5) * dpr);
            EXPECT_EQ(GridRuns(image, false, middle), std::vector<int>(100, width))
                << "column " << column;
        }
    }
}

// At 2x and 3x the frames are the art drawn at that scale, copied pixel for
// pixel, not the 1x art blown up.
TEST(BoardPictureTest, WholeRatiosShowTheArtDrawnAtThatScale) {
    for (const int scale : {2, 3}) {
        SCOPED_TRACE(::testing::Message() << "scale " << scale);
        const QImage strip(QStringLiteral(":/images/cell_strip@%1x.png").arg(scale));
        const QImage sheet(QStringLiteral(":/images/blink_sheet@%1x.png").arg(scale));
        ASSERT_EQ(strip.size(), QSize(182 * scale, 26 * scale));
        ASSERT_EQ(sheet.size(), QSize(78 * scale, 104 * scale));
        BoardPicture picture = BoardPicture::FromResources(scale);
        const int frame = 26 * scale;
        picture.DrawSprite(2, 3, PickedFrame);
        EXPECT_EQ(
            picture.Image().copy(25 * scale, 50 * scale, frame, frame),
            strip.copy(PickedFrame * frame, 0, frame, frame).convertToFormat(QImage::Format_RGB32));
        picture.DrawBlinkFrame(5, 7, HintColumn, 1);
        const int cell = 25 * scale;
        EXPECT_EQ(picture.Image().copy(100 * scale, 150 * scale, cell, cell),
                  sheet.copy(2 * frame, frame, cell, cell).convertToFormat(QImage::Format_RGB32));
    }
}

// At the whole ratios the digits come built in instead of from the font; they
// must be what the game renders there. When this fails after a change to the
// rendering or to the font, tools/make_digits.cpp writes them again.
TEST(BoardPictureTest, BuiltInDigitsAreTheRenderedOnes) {
    for (const int scale : {1, 2, 3}) {
        SCOPED_TRACE(::testing::Message() << "scale " << scale);
        const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
        const QImage builtIn(QStringLiteral(":/images/digits%1.png").arg(suffix));
        EXPECT_EQ(builtIn.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  BoardArt::RenderDigits(scale));

        // Laid on the board, they give the pixels of digits rendered on the spot.
        const QImage strip(QStringLiteral(":/images/cell_strip%1.png").arg(suffix));
        BoardPicture fromResources = BoardPicture::FromResources(scale);
        BoardPicture rendered(strip, QImage(), scale);
        for (BoardPicture* picture : {&fromResources, &rendered}) {
            for (int digit = 1; digit <= 9; ++digit) {
                picture->DrawSprite(digit, 1, NormalFrame);
                picture->DrawDigit(digit, 1, digit);
            }
        }
        EXPECT_EQ(fromResources.Image(), rendered.Image());
    }
}

TEST(BoardPictureTest, BuiltInPicturesGiveTheGridAndTheGreyEmptyCell) {
    BoardPicture picture = BoardPicture::FromResources();
    picture.DrawSprite(1, 1, EmptyFrame);
    picture.DrawSprite(2, 1, NormalFrame);
    EXPECT_EQ(Pixel(picture, 0, 0), qRgb(112, 167, 234));
    EXPECT_EQ(Pixel(picture, 12, 12), qRgb(234, 234, 234));
    EXPECT_EQ(Pixel(picture, 37, 12), qRgb(255, 255, 255));
}

}  // namespace
}  // namespace tambly
