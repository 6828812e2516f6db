#pragma once
// The board image on screen (Image2): shows the board picture and hands left
// button presses and releases, in pixels of the image, to the rules.

#include <QWidget>

namespace tambly {

class BoardPicture;

class BoardView : public QWidget {
    Q_OBJECT
  public:
    BoardView(const BoardPicture& picture, QWidget* parent);

  signals:
    // The left button, with the pointer's position relative to the image's
    // top-left corner. Qt keeps the mouse with this widget while the button is
    // held, so a release can lie outside the image, even at negative positions.
    void LeftPressed(int x, int y);
    void LeftReleased(int x, int y);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    const BoardPicture& picture_;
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
