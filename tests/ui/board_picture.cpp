/*
 * Turns board drawing calls into pixels of one board-sized image, at once and in call order, so a
 * later call paints over an earlier one. Cells become logical pixels first, then device pixels
 * through the art's ratio. A slide takes two stages: SlideCapture saves the lower part of the
 * board in a second image, which SlideDraw then lays back at each height asked for.
 */
#include "tests/ui/board_picture.h"

#include <utility>

namespace tambly::testing {

namespace {
// One cell more than the board, so that even a capture from y = 0 has room for the row of empty
// cells below it.
constexpr int kSlideHeight = kBoardImageHeight + kCellPitch;  // 2525
}  // namespace

BoardPicture::BoardPicture(BoardArt art) : art_(std::move(art)) {
    board_ = QImage(ToDevice(kBoardImageWidth), ToDevice(kBoardImageHeight), kBoardPixelFormat);
    board_.setDevicePixelRatio(art_.DevicePixelRatio());
    board_.fill(Qt::white);
}

BoardPicture BoardPicture::FromResources(qreal devicePixelRatio) {
    return BoardPicture(BoardArt::FromResources(devicePixelRatio));
}

bool BoardPicture::IsOnBoard(int column, int line) {
    return column >= 1 && column <= kColumns && line >= 1 && line <= kLines;
}

void BoardPicture::DrawSprite(int column, int line, Frame frame) {
    if (!IsOnBoard(column, line) || frame < EmptyFrame || frame > RangeEndFrame) return;
    const int x = CellToPixel(column);
    const int y = CellToPixel(line);
    CopyPixels(board_, ToDevice(x), ToDevice(y), art_.Sprite(frame, x, y), board_.rect());
}

void BoardPicture::DrawDigit(int column, int line, int digit) {
    if (!IsOnBoard(column, line)) return;
    art_.LayDigit(board_, ToDevice(CellToPixel(column)), ToDevice(CellToPixel(line)), digit,
                  board_.rect());
}

void BoardPicture::DrawBlinkFrame(int column, int line, int kind, int row) {
    if (!IsOnBoard(column, line) || kind < 0 || kind >= BoardArt::kBlinkKinds || row < 0) return;
    const int shown = row < BoardArt::kBlinkRows ? row : BoardArt::kBlinkRows - 1;
    const int x = CellToPixel(column);
    const int y = CellToPixel(line);
    CopyPixels(board_, ToDevice(x), ToDevice(y), art_.Blink(kind, shown, x, y), board_.rect());
}

void BoardPicture::SlideCapture(int removedLineTop) {
    // A top of 2500 is valid: no board rows are captured and the empty row starts at 0.
    const int top = qBound(0, removedLineTop, kBoardImageHeight);
    const int deviceTop = ToDevice(top);
    if (slide_.isNull()) {
        slide_ = QImage(ToDevice(kBoardImageWidth), ToDevice(kSlideHeight), kBoardPixelFormat);
        slide_.setDevicePixelRatio(art_.DevicePixelRatio());
        slide_.fill(Qt::white);
    }
    // The negative offset puts board row deviceTop at row 0: at ratio 1 with top 50, rows 50 to
    // 2499 land on 0 to 2449 and the empty row starts at 2450. Rows below that row may keep pixels
    // of an earlier capture; they stay off the board while y is at least top - 25.
    CopyPixels(slide_, 0, -deviceTop, board_, slide_.rect());
    // Nine empty frames right under the captured part, each one cell further
    // right and hiding the right border of the one before; the board clips
    // the last one's. They take the cell sizes of the board's last line, the
    // one they are to become.
    const int stripTop = board_.height() - deviceTop;
    for (int i = 1; i <= kColumns; ++i) {
        CopyPixels(slide_, ToDevice(CellToPixel(i)), stripTop,
                   art_.Sprite(EmptyFrame, CellToPixel(i), CellToPixel(kLines)), slide_.rect());
    }
}

// Needs an earlier SlideCapture, since slide_ is null until then. Board rows above y keep their
// pixels.
void BoardPicture::SlideDraw(int y) {
    CopyPixels(board_, 0, ToDevice(y), slide_, board_.rect());
}

}  // namespace tambly::testing
