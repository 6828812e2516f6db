#pragma once
// The board image on screen (Image2): shows the board picture and hands left
// button presses and releases, in pixels of the image, to the rules.

#include <functional>

#include <QWidget>

namespace tambly {

class BoardPicture;

class BoardView : public QWidget {
    Q_OBJECT
public:
    BoardView(const BoardPicture& picture, QWidget* parent);

    // Called with the pointer's position relative to the image's top-left
    // corner. Qt keeps the mouse with this widget while the button is held, so
    // a release can lie outside the image, even at negative positions.
    std::function<void(int x, int y)> onLeftPress;
    std::function<void(int x, int y)> onLeftRelease;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const BoardPicture& picture_;
};

}  // namespace tambly
