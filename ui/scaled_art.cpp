#include "ui/scaled_art.h"

#include <QImageReader>
#include <QResource>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "ui/raw_pixels_format.h"

namespace tambly {

namespace {

// The picture built in as raw pixels beside `path` (resources/raw_pixels.cpp
// writes them for the pictures read at every start), or a null image. The
// image reads the resource's memory in place.
QImage BuiltInPixels(const QString& path) {
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    namespace raw_pixels = tambly::raw_pixels;
    if (!path.startsWith(QLatin1String(":/"))) return QImage();
    const QResource raw(QLatin1String(":/raw/") + path.mid(2));
    if (!raw.isValid() || raw.compressionAlgorithm() != QResource::NoCompression ||
        raw.size() < raw_pixels::kHeaderBytes ||
        std::memcmp(raw.data(), raw_pixels::kMagic, sizeof raw_pixels::kMagic) != 0)
        return QImage();
    const uchar* data = raw.data();
    const auto width = static_cast<int>(qFromLittleEndian<quint32>(data + raw_pixels::kWidthAt));
    const auto height = static_cast<int>(qFromLittleEndian<quint32>(data + raw_pixels::kHeightAt));
    const auto format =
        static_cast<QImage::Format>(qFromLittleEndian<quint32>(data + raw_pixels::kFormatAt));
    const bool known = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32;
    if (!known || width <= 0 || height <= 0 ||
        raw.size() != raw_pixels::kHeaderBytes + static_cast<qint64>(width) * height * 4)
        return QImage();
    return QImage(data + raw_pixels::kHeaderBytes, width, height, width * 4, format);
#else
    Q_UNUSED(path);
    return QImage();  // the pixels are written in a little-endian machine's order
#endif
}

}  // namespace

QImage ReadArt(const QString& path) {
    if (QImage pixels = BuiltInPixels(path); !pixels.isNull()) return pixels;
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
