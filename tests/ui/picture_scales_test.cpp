// The pictures drawn at 2x and 3x for scaled screens against their 1x forms:
// the same design (shrunk back to 1x they are the 1x picture, give or take
// the edges' smoothing), with edges as sharp as the 1x picture's, which a 1x
// picture blown up to the size cannot have.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QString>
#include <array>
#include <cmath>
#include <cstdlib>

namespace tambly {
namespace {

// The built-in picture `name` at `scale` as a light menu shows it: the menu
// icons' red key made transparent, as the game makes it, and the picture laid
// over a light grey.
QImage Picture(const char* name, int scale) {
    const QString suffix =
        scale == 1 ? QStringLiteral(".png") : QStringLiteral("@%1x.png").arg(scale);
    QImage image(QStringLiteral(":/images/") + QLatin1String(name) + suffix);
    if (image.isNull()) return image;
    image.setDevicePixelRatio(1);  // pixel for pixel: the reader takes 2 from "@2x"
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (row[x] == qRgb(255, 0, 0)) row[x] = qRgba(0, 0, 0, 0);
    }
    QImage shown(image.size(), QImage::Format_RGB32);
    shown.fill(QColor(240, 240, 240));
    QPainter(&shown).drawImage(0, 0, image);
    return shown;
}

// Each scale x scale block of `image` averaged into one pixel.
QImage Shrunk(const QImage& image, int scale) {
    QImage out(image.width() / scale, image.height() / scale, QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            std::array<int, 3> sum{};
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx) {
                    const QRgb p = image.pixel(x * scale + dx, y * scale + dy);
                    sum[0] += qRed(p);
                    sum[1] += qGreen(p);
                    sum[2] += qBlue(p);
                }
            const int n = scale * scale;
            out.setPixel(x, y,
                         qRgb((sum[0] + n / 2) / n, (sum[1] + n / 2) / n, (sum[2] + n / 2) / n));
        }
    return out;
}

// How far apart two pictures of one size are: the mean difference of a
// channel, in levels of 255.
double MeanDifference(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

// The sum of the squared steps between neighbouring pixels. An edge drawn at
// N times the pixels is N times as long and as steep, so the sum grows N
// times; blown up from 1x, the same edge spreads over N pixels and the sum
// stays where it was.
double EdgeEnergy(const QImage& image) {
    double sum = 0;
    auto step = [](QRgb p, QRgb q) {
        const double r = qRed(p) - qRed(q), g = qGreen(p) - qGreen(q), b = qBlue(p) - qBlue(q);
        return (r * r + g * g + b * b) / (255.0 * 255.0);
    };
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (x + 1 < image.width()) sum += step(image.pixel(x, y), image.pixel(x + 1, y));
            if (y + 1 < image.height()) sum += step(image.pixel(x, y), image.pixel(x, y + 1));
        }
    return sum;
}

// An edge energy of the picture at `scale` against the 1x one's, per scale:
// about 1 for a picture drawn at that scale, about 1 / scale for a 1x one
// blown up.
double Sharpness(const QImage& scaled, const QImage& one, int scale) {
    return EdgeEnergy(scaled) / (scale * EdgeEnergy(one));
}

const char* const kPictures[] = {
    "logo",       "logo_en",   "about",     "menu_new",   "menu_save",  "menu_open",
    "menu_score", "menu_exit", "menu_help", "undo_arrow", "pen_cursor", "rewrite_arrow",
};

// Shrunk back to 1x, a picture is within this of its 1x form (the edges'
// smoothing and the shadows' blur differ a little with the pixels), and
// further than this from every other picture of its size.
constexpr double kSameDesign = 8.0;
// At least this sharp (1 for as sharp as at 1x); blown up, the pictures come
// out at 0.4 and under.
constexpr double kSharp = 0.75;

TEST(PictureScalesTest, EachScaleIsItsOneXDesignDrawnAsSharp) {
    for (const char* name : kPictures) {
        const QImage one = Picture(name, 1);
        ASSERT_FALSE(one.isNull()) << name;
        for (const int scale : {2, 3}) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(scale) + "x");
            const QImage scaled = Picture(name, scale);
            ASSERT_EQ(scaled.size(), one.size() * scale);
            const QImage shrunk = Shrunk(scaled, scale);
            EXPECT_LE(MeanDifference(shrunk, one), kSameDesign);
            for (const char* other : kPictures) {
                const QImage otherOne = Picture(other, 1);
                if (other != name && otherOne.size() == one.size()) {
                    EXPECT_GT(MeanDifference(shrunk, otherOne), kSameDesign) << "like " << other;
                }
            }
            EXPECT_GE(Sharpness(scaled, one, scale), kSharp);
            // The measure tells a picture blown up from 1x.
            const QImage blownUp =
                one.scaled(scaled.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            EXPECT_LT(Sharpness(blownUp, one, scale), kSharp);
        }
    }
}

}  // namespace
}  // namespace tambly
