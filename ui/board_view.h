#pragma once
// The board on screen (Image2): paints the part of the board scene that is
// exposed, at the screen's resolution, and hands left button presses and
// releases, in pixels of the board, to the rules. It also
// takes the keyboard: the navigation keys move the keyboard's cell, Space and
// Enter press it, and the cell is framed while the board has the focus.

#include <QImage>
#include <QRegion>
#include <QWidget>

#include "game/types.h"
#include "ui/board_art.h"
#include "ui/board_cursor.h"

namespace tambly {

class BoardScene;
class Game;
class GameSession;

class BoardView : public QWidget {
    Q_OBJECT
  public:
    // The frame around the keyboard's cell; no art of the board uses black.
    static constexpr QRgb kCursorColour = 0xFF000000;

    // Shows the board scene of `session` with the built-in art at the
    // application's device pixel ratio; a screen reader reads the cells from
    // its rules. The keys go straight to the session, which keeps the cursor.
    BoardView(GameSession& session, QWidget* parent);

    const Game* Rules() const { return rules_; }
    const BoardArt& Art() const { return art_; }

    // The keyboard's cell, as the session keeps it.
    TPoint CursorCell() const;
    // How many lines a page key moves: those the window shows whole.
    void SetPageLines(int lines) { pageLines_ = lines; }
    // Whether the keyboard's cell is framed: the board has the focus and the
    // keyboard has been used on it since the last mouse press, so a player
    // who only uses the mouse sees the board as it always was.
    bool CursorShown() const;

  public slots:
    // The board changed in `region`: repaints it, and tells a screen reader
    // what became of the cursor's cell, the pick and the number of lines.
    void ShowChanges(const QRegion& region);

  signals:
    // The left button, with the pointer's position relative to the image's
    // top-left corner. Qt keeps the mouse with this widget while the button is
    // held, so a release can lie outside the image, even at negative positions.
    void LeftPressed(int x, int y);
    void LeftReleased(int x, int y);

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

  private:
    // The cell with the frame's reach, in logical pixels of the image.
    static QRect CellArea(TPoint cell);
    void PaintCursor(QPainter& painter) const;
    void SetKeyboardInUse(bool on);
    // The session moved the cursor: the frame follows it.
    void ShowCursorMoved();
    // Tells a screen reader that the cursor's cell has the focus.
    void AnnounceCursor();
    void AnnounceCellState(TPoint cell, bool selectedChanged);

    GameSession& session_;
    const BoardScene& scene_;
    const BoardArt art_;
    QImage scratch_;  // a band of the board on its way to the screen
    const Game* rules_;
    int pageLines_ = 1;
    // Where the frame was last painted, to take it away when the cursor moves.
    TPoint framedCell_{1, 1};
    // What a screen reader was last told.
    QString toldCursorName_;
    TPoint toldPick_ = kNoPick;
    int toldLines_ = 0;
    bool keyboardInUse_ = false;
};

// RightBorder and BottomBorder: the grid lines just right of and under the
// board image, painted as many device pixels thick as the lines inside it
// (which a plain filled one-pixel widget is not at a ratio like 1.25), in
// the palette's window colour.
class BoardEdge : public QWidget {
    Q_OBJECT
  public:
    BoardEdge(Qt::Orientation orientation, int lineWidth, QColor colour, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Qt::Orientation orientation_;
    int lineWidth_;  // device pixels
};

}  // namespace tambly
