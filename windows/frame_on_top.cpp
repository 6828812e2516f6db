#include "windows/frame_on_top.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPainter>
#include <QStyleOptionFrame>
#include <cmath>

namespace tambly {

namespace {

// A sibling of the box, stacked above it and one pixel larger all round: the
// frame lies inside it, so its own clip, rounded like the box's inside, cannot
// cut a line off either.
class FrameOnTop : public QWidget {
  public:
    explicit FrameOnTop(QAbstractScrollArea* box) : QWidget(box->parentWidget()), box_(box) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        box->installEventFilter(this);
        connect(box, &QObject::destroyed, this, &QObject::deleteLater);
        Follow();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == box_) {
            switch (event->type()) {
                case QEvent::Move:
                case QEvent::Resize:
                case QEvent::Show:
                case QEvent::Hide:
                case QEvent::ZOrderChange:
                    Follow();
                    break;
                default:
                    break;
            }
        }
        return QWidget::eventFilter(watched, event);
    }

    // What QFrame draws for the box's frame, drawn again.
    void paintEvent(QPaintEvent*) override {
        QStyleOptionFrame option;
        option.initFrom(box_);
        option.rect = rect().adjusted(1, 1, -1, -1);
        option.frameShape = box_->frameShape();
        option.lineWidth = box_->lineWidth();
        option.midLineWidth = box_->midLineWidth();
        if (box_->frameShadow() == QFrame::Sunken) option.state |= QStyle::State_Sunken;
        if (box_->frameShadow() == QFrame::Raised) option.state |= QStyle::State_Raised;
        QPainter painter(this);
        // Start the lines on whole device pixels: one that begins half-way
        // into a pixel is rounded onto the pixel the parent's clip cuts off.
        const qreal ratio = devicePixelRatioF();
        const QPointF origin = QPointF(mapTo(window(), QPoint(0, 0))) * ratio;
        painter.translate((std::ceil(origin.x()) - origin.x()) / ratio,
                          (std::ceil(origin.y()) - origin.y()) / ratio);
        style()->drawPrimitive(QStyle::PE_Frame, &option, &painter, box_);
    }

  private:
    void Follow() {
        setGeometry(box_->geometry().adjusted(-1, -1, 1, 1));
        setVisible(box_->isVisibleTo(parentWidget()));
        raise();
    }

  private:
    QAbstractScrollArea* box_;
};

}  // namespace

void KeepFrameOnTop(QAbstractScrollArea* box) {
    new FrameOnTop(box);
}

}  // namespace tambly
