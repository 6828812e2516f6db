// The board painted from its scene, side by side with the full-height
// reference image, pixel for pixel: the rules draw on both at once, through
// the blink of a pair and of a hint, the slide of removed lines, the
// rewrite's marks and copy, and random play, at scales 1, 1.25, 1.5, 2 and 3,
// with the built-in art and with art whose every frame has a border of its
// own colour (so whichever neighbour owns a shared grid line shows).

#include "ui/board_painter.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>
#include <functional>
#include <random>
#include <string>

#include "game/game.h"
#include "tests/game/board_text.h"
#include "tests/game/fake_host.h"
#include "tests/game/random_boards.h"
#include "tests/ui/board_picture.h"
#include "ui/board_scene.h"

namespace tambly {
namespace {

using testing::BoardPicture;

// Every call of the rules goes to both pictures.
class BothCanvases : public BoardCanvas {
  public:
    BothCanvases(BoardCanvas& first, BoardCanvas& second) : first_(first), second_(second) {}
    void DrawSprite(int column, int line, Frame frame) override {
        first_.DrawSprite(column, line, frame);
        second_.DrawSprite(column, line, frame);
    }
    void DrawDigit(int column, int line, int digit) override {
        first_.DrawDigit(column, line, digit);
        second_.DrawDigit(column, line, digit);
    }
    void DrawBlinkFrame(int column, int line, int kind, int row) override {
        first_.DrawBlinkFrame(column, line, kind, row);
        second_.DrawBlinkFrame(column, line, kind, row);
    }
    void SlideCapture(int removedLineTop) override {
        first_.SlideCapture(removedLineTop);
        second_.SlideCapture(removedLineTop);
    }
    void SlideDraw(int y) override {
        first_.SlideDraw(y);
        second_.SlideDraw(y);
    }

  private:
    BoardCanvas& first_;
    BoardCanvas& second_;
};

// The rewrite shows the board at every step in the middle of one call.
class RepaintWatchingHost : public testing::FakeHost {
  public:
    std::function<void()> onRepaint;
    void RepaintNow() override {
        FakeHost::RepaintNow();
        if (onRepaint) onRepaint();
    }
};

// Every frame a different fill and border colour (the built-in strip and
// sheet share their borders), so a wrong drawing order shows.
QImage ColouredStrip() {
    QImage strip(182, 26, QImage::Format_RGB32);
    for (int k = 0; k < 7; ++k) {
        QPainter painter(&strip);
        painter.fillRect(26 * k, 0, 26, 26, QColor(10 + 30 * k, 40, 90));
        painter.fillRect(26 * k + 1, 1, 24, 24, QColor(60 + 25 * k, 200, 140));
    }
    return strip;
}

QImage ColouredSheet() {
    QImage sheet(78, 104, QImage::Format_RGB32);
    QPainter painter(&sheet);
    for (int kind = 0; kind < 3; ++kind) {
        for (int row = 0; row < 4; ++row) {
            painter.fillRect(26 * kind, 26 * row, 26, 26, QColor(200, 30 * kind, 50 * row));
            painter.fillRect(26 * kind + 1, 26 * row + 1, 24, 24,
                             QColor(240, 60 + 40 * kind, 40 * row));
        }
    }
    return sheet;
}

enum class ArtKind { BuiltIn, Coloured };

struct Case {
    qreal dpr;
    ArtKind art;
};

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    const int hundredths = static_cast<int>(info.param.dpr * 100);
    return "Scale" + std::to_string(hundredths) +
           (info.param.art == ArtKind::BuiltIn ? "BuiltInArt" : "ColouredArt");
}

// Where two pictures first differ, or nothing when they are the same.
std::string FirstDifference(const QImage& expected, const QImage& actual) {
    if (expected.size() != actual.size()) return "sizes differ";
    for (int y = 0; y < expected.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(actual.constScanLine(y));
        for (int x = 0; x < expected.width(); ++x) {
            if ((a[x] | 0xFF000000u) != (b[x] | 0xFF000000u)) {
                return "first at device pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                       "): " + QString::number(a[x], 16).toStdString() + " drawn, " +
                       QString::number(b[x], 16).toStdString() + " painted";
            }
        }
    }
    return {};
}

class BoardPainterTest : public ::testing::TestWithParam<Case> {
  protected:
    BoardArt MakeArt() const {
        if (GetParam().art == ArtKind::BuiltIn) return BoardArt::FromResources(GetParam().dpr);
        return BoardArt(ColouredStrip(), ColouredSheet(), GetParam().dpr);
    }

    // The whole board painted from the scene against the reference image.
    void ExpectSameBoard(const std::string& when) {
        QImage drawn = reference_.Image();
        drawn.setDevicePixelRatio(1.0);
        const QImage painted =
            BoardImage(scene_, reference_.Art(), QRect(0, 0, kBoardImageWidth, kBoardImageHeight));
        const std::string difference = FirstDifference(drawn, painted);
        EXPECT_TRUE(difference.empty()) << when << ": " << difference;
    }

    // The board on screen: painted rectangle by rectangle through the
    // painter, at a scroll offset, against the reference image drawn there
    // as a whole-board picture is drawn on a widget.
    void ExpectSameOnScreen(const std::string& when) {
        const qreal dpr = GetParam().dpr;
        const QRect areas[] = {QRect(0, 0, 225, 550), QRect(50, 75, 26, 26),
                               QRect(0, 1237, 225, 80), QRect(17, 2421, 131, 79),
                               QRect(3, 999, 7, 3)};
        for (const int scroll : {0, 7, 26, 333, 1950}) {
            for (const QRect& area : areas) {
                const QSize size(static_cast<int>(std::ceil(243 * dpr)),
                                 static_cast<int>(std::ceil(2600 * dpr)));
                QImage expected(size, QImage::Format_RGB32);
                QImage actual(size, QImage::Format_RGB32);
                expected.fill(Qt::gray);
                actual.fill(Qt::gray);
                expected.setDevicePixelRatio(dpr);
                actual.setDevicePixelRatio(dpr);
                {
                    QPainter old(&expected);
                    old.translate(8, 50 - scroll / 10);
                    old.setClipRect(area);
                    const QImage& image = reference_.Image();
                    old.drawImage(area, image,
                                  QRectF(area.x() * dpr, area.y() * dpr, area.width() * dpr,
                                         area.height() * dpr));
                    QPainter now(&actual);
                    now.translate(8, 50 - scroll / 10);
                    now.setClipRect(area);
                    PaintBoardArea(now, scene_, reference_.Art(), QRegion(area), scratch_);
                }
                const std::string difference = FirstDifference(expected, actual);
                EXPECT_TRUE(difference.empty())
                    << when << ", area " << area.x() << "," << area.y() << " " << area.width()
                    << "x" << area.height() << " at offset " << scroll << ": " << difference;
            }
        }
    }

    void RunBlink(const std::string& what) {
        for (int tick = 1; game_.BlinkRunning; ++tick) {
            game_.Timer1Timer();
            ExpectSameBoard(what + ", blink tick " + std::to_string(tick));
        }
    }

    void RunSlides(const std::string& what) {
        for (int tick = 1; game_.SlideRunning; ++tick) {
            game_.Timer2Timer();
            ExpectSameBoard(what + ", slide tick " + std::to_string(tick));
        }
    }

    void ClickAndShow(TPoint cell, const std::string& what) {
        game_.BoardMouseDown(testing::CellCentre(cell.X), testing::CellCentre(cell.Y));
        ExpectSameBoard(what + ", pressed");
        game_.BoardMouseUp(testing::CellCentre(cell.X), testing::CellCentre(cell.Y));
        ExpectSameBoard(what + ", released");
    }

    void StartWith(std::string_view board) {
        testing::SetBoard(game_, board);
        game_.RefreshBoard();
        ExpectSameBoard("the board drawn");
    }

    BoardPicture reference_{MakeArt()};
    BoardScene scene_;
    BothCanvases canvas_{reference_, scene_};
    RepaintWatchingHost host_;
    Game game_{host_, canvas_};
    QImage scratch_;
};

TEST_P(BoardPainterTest, PairsAndTheirBlinkLookTheSame) {
    game_.NewBoard();
    game_.RefreshBoard();
    ExpectSameBoard("the starting board");
    ClickAndShow({8, 3}, "first of a pair");
    ClickAndShow({9, 3}, "second of a pair");
    RunBlink("a pair crossed out");
    // Two cells that make no pair blink the other way.
    ClickAndShow({1, 1}, "first of a wrong pair");
    ClickAndShow({5, 1}, "second of a wrong pair");
    RunBlink("a wrong pair");
    ExpectSameOnScreen("after two blinks");
}

TEST_P(BoardPainterTest, TheHintLooksTheSame) {
    // The three over the seven is the one move left, so it is shown.
    StartWith("123......\n..7......\n");
    game_.SpeedButton1Click();
    ASSERT_TRUE(game_.BlinkRunning) << "a hint blinks on this board";
    ExpectSameBoard("the hint shown");
    game_.Timer1Timer();
    ExpectSameOnScreen("in the middle of the hint");
    RunBlink("the hint");
}

TEST_P(BoardPainterTest, RemovedLinesSlideAlikeOneAfterTheOther) {
    // Crossing out the two fives empties lines 2 and 3: two slides in a row,
    // the second captured while the first one's last frame still shows.
    StartWith("123456789\n5........\n........5\n987654321\n.1.2.3.4.\n");
    ClickAndShow({1, 2}, "first five");
    ClickAndShow({9, 3}, "second five");
    while (game_.BlinkRunning) game_.Timer1Timer();
    ASSERT_TRUE(game_.SlideRunning);
    ExpectSameBoard("the first slide starts");
    for (int tick = 1; tick <= 6; ++tick) game_.Timer2Timer();
    ExpectSameBoard("half way through the first slide");
    ExpectSameOnScreen("half way through the first slide");
    RunSlides("the lines slide up");
    EXPECT_EQ(testing::BoardText(game_), "123456789\n987654321\n.1.2.3.4.\n");
}

TEST_P(BoardPainterTest, TheRewriteMarksAndCopyLookTheSame) {
    StartWith("123456789\n1.......7\n");
    int repaints = 0;
    host_.onRepaint = [&] { ExpectSameBoard("rewrite repaint " + std::to_string(++repaints)); };
    game_.Rewrite();
    EXPECT_EQ(repaints, 12) << "the marks, then each of the eleven digits copied";
    ExpectSameBoard("after the rewrite");
    ExpectSameOnScreen("after the rewrite");
}

TEST_P(BoardPainterTest, RandomPlayLooksTheSameAfterEveryStep) {
    std::mt19937 random(17 + static_cast<unsigned>(GetParam().dpr * 100));
    testing::FillRandomBoard(game_, random, testing::BoardShape::Dense);
    game_.LastCell = game_.FindLastCell();
    game_.RefreshBoard();
    std::uniform_int_distribution<int> action(0, 9);
    for (int step = 0; step < 40; ++step) {
        const std::string what = "random step " + std::to_string(step);
        const int kind = action(random);
        if (kind == 0) {
            game_.Undo();
        } else if (kind == 1) {
            game_.SpeedButton1Click();
        } else {
            const TPoint last = game_.FindLastCell();
            const int lines = std::max(1, last.Y);
            const TPoint cell{std::uniform_int_distribution<int>(1, kColumns)(random),
                              std::uniform_int_distribution<int>(1, lines)(random)};
            testing::Click(game_, cell);
        }
        ExpectSameBoard(what);
        while (game_.BlinkRunning || game_.SlideRunning) {
            if (game_.BlinkRunning) game_.Timer1Timer();
            if (game_.SlideRunning) game_.Timer2Timer();
        }
        ExpectSameBoard(what + " settled");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scales, BoardPainterTest,
    ::testing::Values(Case{1.0, ArtKind::BuiltIn}, Case{1.25, ArtKind::BuiltIn},
                      Case{1.5, ArtKind::BuiltIn}, Case{2.0, ArtKind::BuiltIn},
                      Case{3.0, ArtKind::BuiltIn}, Case{1.0, ArtKind::Coloured},
                      Case{1.25, ArtKind::Coloured}, Case{1.5, ArtKind::Coloured},
                      Case{2.0, ArtKind::Coloured}, Case{3.0, ArtKind::Coloured}),
    CaseName);

}  // namespace
}  // namespace tambly
