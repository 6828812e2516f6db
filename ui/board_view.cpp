#include "ui/board_view.h"

#include <QMouseEvent>
#include <QPainter>

#include "game/types.h"
#include "ui/board_picture.h"

namespace tambly {

BoardView::BoardView(const BoardPicture& picture, QWidget* parent)
    : QWidget(parent), picture_(picture) {
    setObjectName(QStringLiteral("Image2"));
    setFixedSize(kBoardImageWidth, kBoardImageHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BoardView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QImage& image = picture_.Image();
    const qreal dpr = image.devicePixelRatio();
    const QRect r = event->rect();
    painter.drawImage(r, image,
                      QRectF(r.x() * dpr, r.y() * dpr, r.width() * dpr, r.height() * dpr));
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
    if (event->button() == Qt::LeftButton) {
        const QPoint p = event->position().toPoint();
        emit LeftPressed(p.x(), p.y());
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
