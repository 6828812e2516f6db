// Build-time converter: writes a PNG's pixels as the game holds them in
// memory, behind a small header (raw_pixels_format.h), so that the pictures
// read at every start are built in ready to use instead of decoded each time.
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QtEndian>
#include <cstdint>
#include <cstdio>

#include "ui/raw_pixels_format.h"

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tambly_raw_pixels <picture.png> <pixels.raw>\n");
        return 2;
    }
    QImageReader reader(QString::fromLocal8Bit(argv[1]), QByteArrayLiteral("png"));
    reader.setAutoDetectImageFormat(false);
    QImage picture = reader.read();
    if (picture.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    // The formats the PNG reader gives the game's pictures.
    if (picture.format() != QImage::Format_RGB32 && picture.format() != QImage::Format_ARGB32)
        picture = picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                    : QImage::Format_RGB32);
    QByteArray bytes(tambly::raw_pixels::kMagic, sizeof tambly::raw_pixels::kMagic);
    for (const int value :
         {picture.width(), picture.height(), static_cast<int>(picture.format())}) {
        char field[4];
        qToLittleEndian(static_cast<std::uint32_t>(value), field);
        bytes.append(field, 4);
    }
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            char pixel[4];
            qToLittleEndian(static_cast<std::uint32_t>(row[x]), pixel);
            bytes.append(pixel, 4);
        }
    }
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size() || !file.flush()) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
