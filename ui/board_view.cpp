#include "ui/board_view.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <optional>

#include "game/game.h"
#include "game/types.h"
#include "ui/board_accessible.h"
#include "ui/board_painter.h"
#include "ui/board_scene.h"
#include "ui/game_session.h"

namespace tambly {

namespace {

// The navigation key's step, if it is one.
std::optional<CursorStep> StepForKey(const QKeyEvent& key) {
    const bool control = key.modifiers() & Qt::ControlModifier;
    switch (key.key()) {
        case Qt::Key_Left:
            return CursorStep::Left;
        case Qt::Key_Right:
            return CursorStep::Right;
        case Qt::Key_Up:
            return CursorStep::Up;
        case Qt::Key_Down:
            return CursorStep::Down;
        case Qt::Key_Home:
            return control ? CursorStep::First : CursorStep::LineStart;
        case Qt::Key_End:
            return control ? CursorStep::LastDigit : CursorStep::LineEnd;
        case Qt::Key_PageUp:
            return CursorStep::PageUp;
        case Qt::Key_PageDown:
            return CursorStep::PageDown;
        default:
            return std::nullopt;
    }
}

bool IsPressKey(const QKeyEvent& key) {
    return key.key() == Qt::Key_Space || key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

// A key of the numeric keypad. The X keysyms of the keypad lie in one block;
// the keysym is checked beside Qt's flag in case a copy of the key lost it.
bool IsKeypadKey(const QKeyEvent& key) {
    constexpr quint32 kFirstKeypadSym = 0xff80;  // XK_KP_Space
    constexpr quint32 kLastKeypadSym = 0xffbd;   // XK_KP_Equal
    return (key.modifiers() & Qt::KeypadModifier) ||
           (key.nativeVirtualKey() >= kFirstKeypadSym && key.nativeVirtualKey() <= kLastKeypadSym);
}

}  // namespace

BoardView::BoardView(GameSession& session, QWidget* parent)
    : QWidget(parent),
      session_(session),
      scene_(session.Scene()),
      art_(BoardArt::FromResources(qGuiApp->devicePixelRatio())),
      rules_(&session.Rules()),
      framedCell_(session.Cursor()) {
    InstallBoardAccessibility();
    setObjectName(QStringLiteral("Image2"));
    setFixedSize(kBoardImageWidth, kBoardImageHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    connect(&session, &GameSession::CursorMoved, this, &BoardView::ShowCursorMoved);
}

TPoint BoardView::CursorCell() const {
    return session_.Cursor();
}

void BoardView::ShowCursorMoved() {
    if (CursorShown()) update(CellArea(framedCell_));
    framedCell_ = CursorCell();
    if (CursorShown()) update(CellArea(framedCell_));
    if (hasFocus()) AnnounceCursor();
}

void BoardView::ShowChanges(const QRegion& region) {
    update(region);
    if (!QAccessible::isActive()) return;
    const int lines = CursorLines(*rules_);
    if (lines != toldLines_) {
        toldLines_ = lines;
        QAccessibleTableModelChangeEvent reset(this, QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&reset);
    }
    const TPoint pick = rules_->FirstPick;
    if (pick != toldPick_) {
        const TPoint before = toldPick_;
        toldPick_ = pick;
        // The pick's name says it is picked: both names change, quietly (a
        // screen reader speaks no renamed cell), so the cell is read as
        // picked when the cursor comes back to it.
        for (const bool selectedChanged : {true, false}) {
            AnnounceCellState(before, selectedChanged);
            AnnounceCellState(pick, selectedChanged);
        }
    }
    const TPoint cursor = CursorCell();
    if (CellName(*rules_, cursor) != toldCursorName_) {
        toldCursorName_ = CellName(*rules_, cursor);
        AnnounceCellState(cursor, false);
    }
}

void BoardView::AnnounceCellState(TPoint cell, bool selectedChanged) {
    if (!Game::IsOnBoard(cell) || cell.Y > CursorLines(*rules_)) return;
    const int index = (cell.Y - 1) * kColumns + (cell.X - 1);
    if (selectedChanged) {
        QAccessible::State changed;
        changed.selected = true;
        QAccessibleStateChangeEvent event(this, changed);
        event.setChild(index);
        QAccessible::updateAccessibility(&event);
    } else {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        event.setChild(index);
        QAccessible::updateAccessibility(&event);
    }
}

void BoardView::AnnounceCursor() {
    if (!QAccessible::isActive()) return;
    const TPoint cursor = CursorCell();
    toldCursorName_ = CellName(*rules_, cursor);
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild((cursor.Y - 1) * kColumns + (cursor.X - 1));
    QAccessible::updateAccessibility(&event);
}

bool BoardView::CursorShown() const {
    return keyboardInUse_ && hasFocus();
}

QRect BoardView::CellArea(TPoint cell) {
    return {CellToPixel(cell.X), CellToPixel(cell.Y), kCellPitch + 1, kCellPitch + 1};
}

void BoardView::SetKeyboardInUse(bool on) {
    if (on == keyboardInUse_) return;
    keyboardInUse_ = on;
    update(CellArea(framedCell_));
}

bool BoardView::event(QEvent* event) {
    // The board is disabled while a pair or the hint blinks; the keys still
    // move the cursor then (a press is refused below, as a click would be).
    if (event->type() == QEvent::KeyPress && !isEnabled()) {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return event->isAccepted();
    }
    return QWidget::event(event);
}

void BoardView::keyPressEvent(QKeyEvent* event) {
    // The keypad is the screen reader's own (where am I, its review keys).
    // Qt holds each key back until the reader has answered, and a key the
    // reader took but answered late still comes here: the board plays none of
    // them while a reader listens.
    if (IsKeypadKey(*event) && session_.ReaderListening()) return;
    if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
        session_.SayState();
        return;
    }
    if (event->key() == Qt::Key_F3 && event->modifiers() == Qt::NoModifier) {
        SetKeyboardInUse(true);
        session_.MoveCursorToPick();
        return;
    }
    if (const std::optional<CursorStep> step = StepForKey(*event)) {
        SetKeyboardInUse(true);
        session_.MoveCursor(*step, pageLines_);
        return;
    }
    if (IsPressKey(*event) && !event->isAutoRepeat()) {
        SetKeyboardInUse(true);
        // A disabled board takes no click, so no press either.
        if (isEnabled()) session_.PressAtCursor();
        return;
    }
    event->ignore();
}

void BoardView::focusInEvent(QFocusEvent* event) {
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        SetKeyboardInUse(true);
    // The frame shows only for the keyboard; a click that brings the focus
    // changes no pixel.
    if (keyboardInUse_) update(CellArea(framedCell_));
    // Qt tells a screen reader that the table has the focus only after this
    // handler; the cell follows it, or the reader would hear the table last
    // and never the cell.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (hasFocus()) AnnounceCursor();
        },
        Qt::QueuedConnection);
}

void BoardView::focusOutEvent(QFocusEvent*) {
    if (keyboardInUse_) update(CellArea(framedCell_));
}

bool BoardView::focusNextPrevChild(bool next) {
    // Qt moves the focus on when the focused widget is disabled; the board is
    // disabled only for a blink, and the keys must stay with it meanwhile
    // (not fall to the undo button).
    if (!isEnabled()) return true;
    return QWidget::focusNextPrevChild(next);
}

void BoardView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    PaintBoardArea(painter, scene_, art_, event->region(), scratch_);
    if (CursorShown()) PaintCursor(painter);
}

void BoardView::PaintCursor(QPainter& painter) const {
    // Drawn in the picture's own device pixels, on the cell edges the picture
    // uses, so the frame is as crisp and even as the grid at any scale: a ring
    // two grid lines thick just inside the cell's grid lines.
    const qreal dpr = art_.DevicePixelRatio();
    const auto device = [this](int logical) { return art_.ToDevice(logical); };
    const int line = art_.LineWidth();
    const int thick = 2 * line;
    const TPoint cell = framedCell_;
    const int left = device(CellToPixel(cell.X)) + line;
    const int top = device(CellToPixel(cell.Y)) + line;
    const int width = device(CellToPixel(cell.X + 1)) - left;
    const int height = device(CellToPixel(cell.Y + 1)) - top;
    const QColor colour = QColor::fromRgba(kCursorColour);
    painter.save();
    painter.scale(1 / dpr, 1 / dpr);
    painter.fillRect(QRect(left, top, width, thick), colour);
    painter.fillRect(QRect(left, top + height - thick, width, thick), colour);
    painter.fillRect(QRect(left, top, thick, height), colour);
    painter.fillRect(QRect(left + width - thick, top, thick, height), colour);
    painter.restore();
}

BoardEdge::BoardEdge(Qt::Orientation orientation, int lineWidth, QColor colour, QWidget* parent)
    : QWidget(parent), orientation_(orientation), lineWidth_(lineWidth) {
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colour);
    setPalette(colours);
}

void BoardEdge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const qreal across = lineWidth_ / devicePixelRatioF();
    painter.fillRect(orientation_ == Qt::Vertical ? QRectF(0, 0, across, height())
                                                  : QRectF(0, 0, width(), across),
                     palette().color(QPalette::Window));
}

void BoardView::mousePressEvent(QMouseEvent* event) {
    SetKeyboardInUse(false);
    if (event->button() == Qt::LeftButton) {
        // Whole pixels, truncated as the release's are: a press and its
        // release on the same spot always name the same cell.
        const QPointF p = event->position();
        emit LeftPressed(static_cast<int>(p.x()), static_cast<int>(p.y()));
    }
}

void BoardView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // Whole pixels, as the rules count them.
        const QPointF p = event->position();
        emit LeftReleased(static_cast<int>(p.x()), static_cast<int>(p.y()));
    }
}

}  // namespace tambly
