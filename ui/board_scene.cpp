#include "ui/board_scene.h"

#include <QRect>
#include <algorithm>
#include <span>

#include "ui/board_art.h"

namespace tambly {

namespace {

constexpr int kBlinkRows = BoardArt::kBlinkRows;

// The lines whose cells reach down to y or below: the ones a slide drawn at y
// may cover (a line more than it strictly needs, as pixels round at a
// fractional scale).
int FirstLineReaching(int y) {
    return std::clamp((y - 1) / kCellPitch + 1, 1, kLines);
}

// A cell's frame with the grid lines it shares with the neighbours right and below.
QRect Footprint(int index) {
    const int column = index % kColumns + 1;
    const int line = index / kColumns + 1;
    return QRect(CellToPixel(column), CellToPixel(line), kCellPitch + 1, kCellPitch + 1);
}

QRect SlideReach(int y) {
    return QRect(0, y, kColumns * kCellPitch, kLines * kCellPitch - y);
}

// The union of many small rectangles, made in halves and joined: adding them
// one at a time to a growing region walks the whole region at every step, and
// the first drawing of a board, whose every grid line changes owner, comes to
// thousands of them.
QRegion UniteAll(std::span<const QRect> rects) {
    if (rects.empty()) return {};
    if (rects.size() == 1) return QRegion(rects.front());
    const std::size_t half = rects.size() / 2;
    return UniteAll(rects.first(half)).united(UniteAll(rects.subspan(half)));
}

}  // namespace

bool BoardScene::IsOnBoard(int column, int line) {
    return column >= 1 && column <= kColumns && line >= 1 && line <= kLines;
}

void BoardScene::DrawSprite(int column, int line, Frame frame) {
    if (!IsOnBoard(column, line) || frame < EmptyFrame || frame > RangeEndFrame) return;
    Cell& cell = now_.cells[static_cast<std::size_t>(Index(column, line))];
    cell = Cell{++clock_, static_cast<std::int8_t>(frame)};
}

void BoardScene::DrawDigit(int column, int line, int digit) {
    if (!IsOnBoard(column, line) || digit < 1 || digit > 9) return;
    auto& digits = now_.cells[static_cast<std::size_t>(Index(column, line))].digits;
    digits[digits[0] == 0 ? 0 : 1] = static_cast<std::int8_t>(digit);
}

void BoardScene::DrawBlinkFrame(int column, int line, int kind, int row) {
    if (!IsOnBoard(column, line) || kind < 0 || kind >= BoardArt::kBlinkKinds || row < 0) return;
    Cell& cell = now_.cells[static_cast<std::size_t>(Index(column, line))];
    // Row 4, the blink's fifth frame, lies below the sheet: it keeps row 3.
    cell.blinkAt = ++clock_;
    cell.blink = static_cast<std::int8_t>(kind * kBlinkRows + std::min(row, kBlinkRows - 1));
    cell.digits = {};
}

void BoardScene::SlideCapture(int removedLineTop) {
    DropCoveredSlides();
    slideTop_ = std::clamp(removedLineTop, 0, kLines * kCellPitch);
    captured_ = std::make_shared<const Layer>(now_);
}

void BoardScene::SlideDraw(int y) {
    if (!captured_) return;
    // A slide drawn higher up covers every earlier one that began no higher.
    std::erase_if(now_.slides, [y](const Slide& slide) { return slide.y >= y; });
    now_.slides.push_back(Slide{++clock_, slideTop_, y, captured_});
}

void BoardScene::DropCoveredSlides() {
    std::erase_if(now_.slides, [this](const Slide& slide) {
        const int first = Index(1, FirstLineReaching(slide.y));
        return std::all_of(now_.cells.begin() + first, now_.cells.end(),
                           [&](const Cell& cell) { return cell.OwnPixelsAt() > slide.drawnAt; });
    });
}

QRegion BoardScene::TakeChanged() {
    DropCoveredSlides();
    std::array<bool, kCellCount> changed{};
    const auto& before = shown_.cells;
    const auto& after = now_.cells;
    for (int i = 0; i < kCellCount; ++i) {
        const Cell& was = before[static_cast<std::size_t>(i)];
        const Cell& is = after[static_cast<std::size_t>(i)];
        if (was.sprite != is.sprite || was.digits != is.digits ||
            (was.blinkAt == 0) != (is.blinkAt == 0) || (is.blinkAt != 0 && was.blink != is.blink))
            changed[static_cast<std::size_t>(i)] = true;
    }
    std::vector<QRect> reach;  // every rectangle that changed, to be united at the end

    const auto stillThere = [](const std::vector<Slide>& slides, const Slide& slide) {
        return std::any_of(slides.begin(), slides.end(),
                           [&](const Slide& s) { return s.drawnAt == slide.drawnAt; });
    };
    for (const Slide& slide : now_.slides)
        if (!stillThere(shown_.slides, slide)) reach.push_back(SlideReach(slide.y));
    for (const Slide& slide : shown_.slides) {
        // Cells that went from under the slide to over it, or whose slide
        // went, show what lay beneath it.
        const bool kept = stillThere(now_.slides, slide);
        for (int i = Index(1, FirstLineReaching(slide.y)); i < kCellCount; ++i) {
            const bool wasUnder = before[static_cast<std::size_t>(i)].OwnPixelsAt() < slide.drawnAt;
            const bool isUnder =
                kept && after[static_cast<std::size_t>(i)].OwnPixelsAt() < slide.drawnAt;
            if (wasUnder != isUnder) changed[static_cast<std::size_t>(i)] = true;
        }
    }

    // Where two frames overlap, the one drawn later owns the shared pixels:
    // a cell's strip frame reaches into the grid line of its neighbours right
    // and below and the corner pixel of the one below right, which their own
    // frames cover too, and meets the strip frame of the one below left in a
    // corner pixel. A change of owner repaints only those pixels. All of them
    // lie inside the cell's own frame, which a changed cell repaints anyway.
    const auto reachFirst = [](const Cell& cell, const Cell& neighbour, bool ownPixels) {
        return cell.spriteAt < (ownPixels ? neighbour.OwnPixelsAt() : neighbour.spriteAt);
    };
    for (int i = 0; i < kCellCount; ++i) {
        const auto self = static_cast<std::size_t>(i);
        if (changed[self]) continue;
        const int column = i % kColumns + 1;
        const int line = i / kColumns + 1;
        const int x = CellToPixel(column);
        const int y = CellToPixel(line);
        struct Shared {
            int dc, dl;
            bool ownPixels;  // the neighbour's own pixels, or its strip frame's reach
            QRect pixels;
        };
        const Shared shared[] = {{1, 0, true, QRect(x + kCellPitch, y, 1, kCellPitch + 1)},
                                 {0, 1, true, QRect(x, y + kCellPitch, kCellPitch + 1, 1)},
                                 {1, 1, true, QRect(x + kCellPitch, y + kCellPitch, 1, 1)},
                                 {-1, 1, false, QRect(x, y + kCellPitch, 1, 1)}};
        for (const Shared& s : shared) {
            if (!IsOnBoard(column + s.dc, line + s.dl)) continue;
            const auto j = static_cast<std::size_t>(Index(column + s.dc, line + s.dl));
            if (reachFirst(before[self], before[j], s.ownPixels) !=
                reachFirst(after[self], after[j], s.ownPixels))
                reach.push_back(s.pixels);
        }
    }

    // Runs of changed cells along a line make one rectangle each.
    for (int line = 1; line <= kLines; ++line) {
        for (int column = 1; column <= kColumns;) {
            if (!changed[static_cast<std::size_t>(Index(column, line))]) {
                ++column;
                continue;
            }
            int end = column;
            while (end < kColumns && changed[static_cast<std::size_t>(Index(end + 1, line))]) ++end;
            reach.push_back(Footprint(Index(column, line)).united(Footprint(Index(end, line))));
            column = end + 1;
        }
    }
    // Top to bottom, so that the halves UniteAll joins lie close together.
    std::stable_sort(reach.begin(), reach.end(), [](const QRect& a, const QRect& b) {
        return a.top() != b.top() ? a.top() < b.top() : a.left() < b.left();
    });
    const QRegion region = UniteAll(reach);
    shown_ = now_;
    return region & QRect(0, 0, kColumns * kCellPitch, kLines * kCellPitch);
}

}  // namespace tambly
