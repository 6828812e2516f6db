// The pictures as the game reads them: the ones read at every start come from
// their raw pixels, which must be the PNGs' own.

#include "ui/scaled_art.h"

#include <gtest/gtest.h>

#include <QImageReader>
#include <QResource>

namespace tambly {
namespace {

// The reference decoder bypasses ReadArt. With detection off, only the PNG handler is tried, and a
// path that cannot be read gives a null image.
QImage DecodedPng(const QString& path) {
    QImageReader reader(path, QByteArrayLiteral("png"));
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

TEST(ScaledArtTest, PicturesReadAtStartAreTheirPngsPixelForPixel) {
    for (const char* name :
         {"images/cell_strip.png", "images/cell_strip@2x.png", "images/cell_strip@3x.png",
          "images/digits.png", "images/digits@2x.png", "images/digits@3x.png",
          "images/rewrite_arrow.png", "images/rewrite_arrow@2x.png", "images/rewrite_arrow@3x.png",
          "images/undo_arrow.png", "images/undo_arrow@2x.png", "images/undo_arrow@3x.png",
          "icons/16.png", "icons/32.png", "icons/48.png", "icons/64.png"}) {
        SCOPED_TRACE(name);
        const QString path = QStringLiteral(":/") + QLatin1String(name);
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        // Equal pixels alone would not show that a raw copy exists, since decoding the PNG gives
        // the same picture.
        EXPECT_TRUE(QResource(QStringLiteral(":/raw/") + QLatin1String(name)).isValid());
#endif
        const QImage png = DecodedPng(path);
        // Two null images compare equal, so a missing picture would otherwise pass.
        ASSERT_FALSE(png.isNull());
        const QImage read = ReadArt(path);
        EXPECT_EQ(read.format(), png.format());
        EXPECT_EQ(read, png);
    }
}

TEST(ScaledArtTest, OtherPicturesAndMissingOnesAreReadAsPng) {
    EXPECT_EQ(ReadArt(QStringLiteral(":/images/logo.png")),
              DecodedPng(QStringLiteral(":/images/logo.png")));
    EXPECT_TRUE(ReadArt(QStringLiteral(":/images/no_such_picture.png")).isNull());
}

// The ratio is rounded up to the next drawn scale, not to the nearest: 1.25 takes 2x. Above the
// largest scale it stays at 3x, as 4.0 shows.
TEST(ScaledArtTest, RatioPicksTheScaleDrawnWithAtLeastTheScreensPixels) {
    const struct {
        qreal ratio;
        qreal drawnAt;
    } cases[] = {{1.0, 1.0}, {1.25, 2.0}, {2.0, 2.0}, {2.5, 3.0}, {3.0, 3.0}, {4.0, 3.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ratio);
        const QImage strip = ArtForRatio(QStringLiteral(":/images/cell_strip.png"), c.ratio);
        EXPECT_EQ(strip.devicePixelRatio(), c.drawnAt);
        // width() counts the image's own pixels, not divided by its ratio: 182 at 1x, 364 at 2x
        // and 546 at 3x.
        EXPECT_EQ(strip.width(), qRound(182 * c.drawnAt));
    }
}

}  // namespace
}  // namespace tambly
