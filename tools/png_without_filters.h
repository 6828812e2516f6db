#pragma once
// Writes a picture as a PNG whose rows carry no filter, at zlib's strongest
// compression.
//
// A filtered row is undone byte by byte with a prediction from its
// neighbours; an unfiltered one is a plain copy once inflated, which halves
// the cost of reading a picture (the splash logo at start, the blink sheet at
// the first blink). Most files also come out smaller than Qt's writer made
// them; the two large, shaded pictures (the logo and the About picture) grow
// by about a sixth. They decode to the same pixels as Qt's writer's: RGB
// where the picture has no alpha channel, straight RGBA where it has one, 8
// bits a channel, with the picture's resolution in a pHYs chunk.

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>
#include <QtEndian>
#include <cstdint>

namespace tambly_tools {

inline std::uint32_t PngCrc(const QByteArray& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= static_cast<std::uint8_t>(byte);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

inline QByteArray BigEndian(std::uint32_t value) {
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

inline QByteArray PngChunk(const char* type, const QByteArray& body) {
    const QByteArray typed = QByteArray(type, 4) + body;
    return BigEndian(static_cast<std::uint32_t>(body.size())) + typed + BigEndian(PngCrc(typed));
}

inline bool SavePngWithoutFilters(const QImage& image, const QString& path) {
    const bool alpha = image.hasAlphaChannel();
    const QImage pixels =
        image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    const int rowBytes = pixels.width() * (alpha ? 4 : 3);
    QByteArray rows;
    rows.reserve((rowBytes + 1) * pixels.height());
    for (int y = 0; y < pixels.height(); ++y) {
        rows.append('\0');  // filter type 0: none
        rows.append(reinterpret_cast<const char*>(pixels.constScanLine(y)), rowBytes);
    }
    // qCompress is zlib's compress2 with a 4-byte length of Qt's own in front.
    const QByteArray zlibStream = qCompress(rows, 9).mid(4);

    QByteArray header = BigEndian(static_cast<std::uint32_t>(pixels.width())) +
                        BigEndian(static_cast<std::uint32_t>(pixels.height()));
    header.append(char(8));              // bits per channel
    header.append(char(alpha ? 6 : 2));  // colour type: RGBA or RGB
    header.append(3, '\0');              // deflate, adaptive filtering method, no interlace
    QByteArray resolution = BigEndian(static_cast<std::uint32_t>(image.dotsPerMeterX())) +
                            BigEndian(static_cast<std::uint32_t>(image.dotsPerMeterY()));
    resolution.append(char(1));  // per metre

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", header) +
                           PngChunk("pHYs", resolution) + PngChunk("IDAT", zlibStream) +
                           PngChunk("IEND", QByteArray());
    return file.write(png) == png.size() && file.flush();
}

}  // namespace tambly_tools
