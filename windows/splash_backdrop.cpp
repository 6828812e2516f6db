#include "windows/splash_backdrop.h"

#include <QPainter>

namespace tambly {

bool IsUsableCapture(const QPixmap& capture) {
    if (capture.isNull()) {
        return false;
    }
    const QImage pixels = capture.toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            if ((line[x] & 0x00FFFFFFu) != 0) {
                return true;
            }
        }
    }
    return false;
}

QPixmap ComposeOverBackdrop(const QPixmap& backdrop, const QImage& logo, QSize size, QColor fill) {
    // As many pixels as the logo was drawn with, so a logo drawn for a scaled
    // screen is laid one to one onto the screen's pixels, never blown up.
    const qreal ratio = logo.isNull() ? 1.0 : logo.devicePixelRatio();
    QImage canvas((QSizeF(size) * ratio).toSize(), QImage::Format_RGB32);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(fill);
    QPainter painter(&canvas);
    // Logical sizes: a capture of the screen's own scale lies one to one on
    // the canvas, one of another scale is scaled to fit.
    painter.drawPixmap(QRect(QPoint(0, 0), backdrop.deviceIndependentSize().toSize()), backdrop);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), size), logo);
    painter.end();
    return QPixmap::fromImage(canvas);
}

}  // namespace tambly
