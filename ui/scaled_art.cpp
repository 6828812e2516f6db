#include "ui/scaled_art.h"

#include <QImageReader>
#include <algorithm>
#include <cmath>

namespace tambly {

QImage ReadArt(const QString& path) {
    QImageReader reader(path, QByteArrayLiteral("png"));
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QImage ArtForRatio(const QString& path, qreal devicePixelRatio) {
    // A hair under the whole number, so 2.0 computed as 2.0000001 stays 2x.
    const int scale = std::clamp(static_cast<int>(std::ceil(devicePixelRatio - 0.01)), 1, 3);
    if (scale > 1) {
        QString scaledPath = path;
        scaledPath.insert(path.lastIndexOf(QLatin1Char('.')), QStringLiteral("@%1x").arg(scale));
        QImage image = ReadArt(scaledPath);
        if (!image.isNull()) {
            image.setDevicePixelRatio(scale);
            return image;
        }
    }
    return ReadArt(path);
}

}  // namespace tambly
