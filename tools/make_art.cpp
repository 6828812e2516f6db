// Draws every picture the game carries in its resources and writes them as
// PNG files into the folder named on the command line. From the project root:
//   QT_QPA_PLATFORM=offscreen build/tools/tambly_make_art resources/images
// The pictures are committed, so this only has to run when the art changes.

#include <QColor>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRadialGradient>
#include <QString>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "png_without_filters.h"

namespace {

constexpr int kCell = 26;

const QColor kGrid(112, 167, 234);
const QColor kEmptyGrey(234, 234, 234);
const QColor kWhite(255, 255, 255);
const QColor kInk(209, 85, 66);
const QColor kPaleInk(221, 128, 113);
const QColor kSourceOrange(255, 180, 131);
const QColor kSourceEdge(133, 157, 199);
const QColor kBracketRed(244, 120, 120);
const QColor kBracketEdge(133, 142, 199);
const QColor kMenuKey(255, 0, 0);

QString gSansFamily = QStringLiteral("DejaVu Sans");

double clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

int channel(double v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0)));
}

// t = 0 gives a, t = 1 gives b.
QColor mix(const QColor& a, const QColor& b, double t) {
    return QColor(channel(a.red() + (b.red() - a.red()) * t),
                  channel(a.green() + (b.green() - a.green()) * t),
                  channel(a.blue() + (b.blue() - a.blue()) * t));
}

bool save(const QImage& img, const QString& dir, const char* name) {
    const QString path = dir + QLatin1Char('/') + QLatin1String(name);
    if (!tambly_tools::SavePngWithoutFilters(img, path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Soft blur for shadows and glows: three box passes approximate a Gaussian.

void boxBlurLine(std::vector<double>& line, int radius) {
    const int n = static_cast<int>(line.size());
    std::vector<double> out(line.size());
    double sum = 0.0;
    const double width = 2.0 * radius + 1.0;
    for (int i = -radius; i <= radius; ++i)
        sum += line[static_cast<size_t>(std::clamp(i, 0, n - 1))];
    for (int i = 0; i < n; ++i) {
        out[static_cast<size_t>(i)] = sum / width;
        sum += line[static_cast<size_t>(std::clamp(i + radius + 1, 0, n - 1))];
        sum -= line[static_cast<size_t>(std::clamp(i - radius, 0, n - 1))];
    }
    line.swap(out);
}

// Blurs a premultiplied ARGB image in place, all four channels alike.
void blur(QImage& img, int radius) {
    const int w = img.width();
    const int h = img.height();
    std::array<std::vector<double>, 4> ch;
    for (auto& c : ch) c.assign(static_cast<size_t>(w * h), 0.0);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y * w + x);
            ch[0][i] = qAlpha(row[x]);
            ch[1][i] = qRed(row[x]);
            ch[2][i] = qGreen(row[x]);
            ch[3][i] = qBlue(row[x]);
        }
    }
    for (auto& c : ch) {
        std::vector<double> line;
        for (int pass = 0; pass < 3; ++pass) {
            line.resize(static_cast<size_t>(w));
            for (int y = 0; y < h; ++y) {
                std::copy_n(c.begin() + y * w, w, line.begin());
                boxBlurLine(line, radius);
                std::copy(line.begin(), line.end(), c.begin() + y * w);
            }
            line.resize(static_cast<size_t>(h));
            for (int x = 0; x < w; ++x) {
                for (int y = 0; y < h; ++y)
                    line[static_cast<size_t>(y)] = c[static_cast<size_t>(y * w + x)];
                boxBlurLine(line, radius);
                for (int y = 0; y < h; ++y)
                    c[static_cast<size_t>(y * w + x)] = line[static_cast<size_t>(y)];
            }
        }
    }
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y * w + x);
            const int a = channel(ch[0][i]);
            row[x] = qRgba(std::min(channel(ch[1][i]), a), std::min(channel(ch[2][i]), a),
                           std::min(channel(ch[3][i]), a), a);
        }
    }
}

QImage transparentLayer(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

QFont sansFont(double pixelSize, bool bold) {
    QFont f(gSansFamily);
    f.setPixelSize(static_cast<int>(std::lround(pixelSize)));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// A text outline whose baseline centre sits at (cx, baseline).
QPainterPath centredText(const QString& text, const QFont& font, double cx, double baseline) {
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF box = path.boundingRect();
    path.translate(cx - box.center().x(), baseline);
    return path;
}

// ---------------------------------------------------------------------------
// Cell frames

// Every cell picture is drawn at a scale s of 1, 2 or 3: s x s pixels for
// each pixel of the 26 x 26 frame, so a border line is s pixels thick and the
// pen strokes and rings are drawn, not blown up, at the larger sizes.

QImage plainCell(const QColor& fill, int s) {
    QImage img(kCell * s, kCell * s, QImage::Format_RGB32);
    img.fill(fill);
    return img;
}

// Where a left or top edge meets a right or bottom one, the right and the
// bottom edge win, and the left edge wins over the top.
void border(QImage& img, const QColor& top, const QColor& left, const QColor& right,
            const QColor& bottom, int s) {
    const int size = kCell * s;
    QPainter p(&img);
    p.fillRect(0, 0, size, s, top);
    p.fillRect(0, 0, s, size, left);
    p.fillRect(size - s, 0, s, size, right);
    p.fillRect(0, size - s, size, s, bottom);
}

void gridBorder(QImage& img, int s) {
    border(img, kGrid, kGrid, kGrid, kGrid, s);
}

// The frame position, in pixels of the 26 x 26 frame, of the centre of pixel
// i of a frame drawn at scale s; at scale 1 it is i itself.
double framePosition(int i, int s) {
    return (i + 0.5) / s - 0.5;
}

// A pen line that swells in the middle and thins at both ends, bowed a little
// sideways so it reads as drawn by hand rather than by a ruler. Added as
// plain subpaths, the round caps leave holes where they overlap the line, too
// small to see at 1x but plain at 2x and 3x; `solidCaps` joins them into one
// shape. The 1x pictures keep the original drawing, as they were committed.
QPainterPath penStroke(QPointF from, QPointF to, double bow, double endWidth, double midWidth,
                       bool solidCaps) {
    const QPointF d = to - from;
    const double len = std::hypot(d.x(), d.y());
    const QPointF n(-d.y() / len, d.x() / len);
    const QPointF ctrl = (from + to) / 2.0 + n * bow;
    constexpr int steps = 24;
    QPolygonF left;
    QPolygonF right;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const double u = 1.0 - t;
        const QPointF p = from * (u * u) + ctrl * (2 * u * t) + to * (t * t);
        const QPointF tangent = (ctrl - from) * (2 * u) + (to - ctrl) * (2 * t);
        const double tl = std::hypot(tangent.x(), tangent.y());
        const QPointF nn(-tangent.y() / tl, tangent.x() / tl);
        const double w = endWidth + (midWidth - endWidth) * std::sin(M_PI * t);
        left << p + nn * (w / 2);
        right.prepend(p - nn * (w / 2));
    }
    QPainterPath path;
    path.addPolygon(left + right);
    path.closeSubpath();
    if (solidCaps) {
        QPainterPath caps;
        caps.addEllipse(from, endWidth / 2, endWidth / 2);
        QPainterPath end;
        end.addEllipse(to, endWidth / 2, endWidth / 2);
        return path.united(caps).united(end);
    }
    path.addEllipse(from, endWidth / 2, endWidth / 2);
    path.addEllipse(to, endWidth / 2, endWidth / 2);
    return path.simplified();
}

// Pixel (x, y) has its centre at (x + 0.5, y + 0.5).
QPointF px(double x, double y) {
    return {x + 0.5, y + 0.5};
}

QPainterPath risingStroke(int s) {
    return penStroke(px(7, 20), px(21, 6), 0.9, 1.5, 2.7, s > 1);
}
QPainterPath fallingStroke(int s) {
    return penStroke(px(6, 6.5), px(20.5, 20), -0.8, 1.5, 2.6, s > 1);
}

void paintPath(QImage& img, const QPainterPath& path, const QColor& colour, int s) {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(s, s);
    p.fillPath(path, colour);
}

QImage emptyFrame(int s) {
    QImage img = plainCell(kEmptyGrey, s);
    gridBorder(img, s);
    return img;
}

QImage normalFrame(int s) {
    QImage img = plainCell(kWhite, s);
    gridBorder(img, s);
    return img;
}

QImage pressedFrame(int s) {
    QImage img = plainCell(kWhite, s);
    paintPath(img, risingStroke(s), kInk, s);
    gridBorder(img, s);
    return img;
}

QImage crossFrame(const QColor& ink, int s) {
    QImage img = plainCell(kWhite, s);
    paintPath(img, fallingStroke(s), ink, s);
    paintPath(img, risingStroke(s), ink, s);
    gridBorder(img, s);
    return img;
}

// Strength of a soft square ring by the distance of a point from the frame
// edge, in frame pixels: strongest two to three pixels in, gone by about
// eight; between whole pixels it runs straight from one value to the next.
double ringStrength(double x, double y) {
    static constexpr std::array<double, 10> profile{0.0, 0.78, 1.0,  0.93, 0.72,
                                                    0.5, 0.31, 0.16, 0.06, 0.0};
    const double d = std::max(0.0, std::min({x, y, kCell - 1 - x, kCell - 1 - y}));
    const auto i = static_cast<size_t>(d);
    if (i + 1 >= profile.size()) return 0.0;
    const double t = d - static_cast<double>(i);
    return profile[i] * (1.0 - t) + profile[i + 1] * t;
}

QImage ringFrame(const QColor& ring, const QColor& edge, int s) {
    QImage img = plainCell(kWhite, s);
    for (int y = s; y < (kCell - 1) * s; ++y)
        for (int x = s; x < (kCell - 1) * s; ++x)
            img.setPixelColor(
                x, y, mix(kWhite, ring, ringStrength(framePosition(x, s), framePosition(y, s))));
    border(img, edge, edge, edge, edge, s);
    return img;
}

// Coverage of the bracket band that runs along the top edge, at a point
// `along` it and `across` it in frame pixels: two full rows, a soft row under
// them, thinning and fading towards the far end.
double bracketBand(double along, double across) {
    // Full up to the second row, a third at the soft row, nothing from the fourth.
    static constexpr std::array<double, 5> widths{1.0, 1.0, 1.0, 0.32, 0.0};
    const double a = std::clamp(across, 0.0, 4.0);
    const auto i = std::min(static_cast<size_t>(a), size_t{3});
    const double t = a - static_cast<double>(i);
    const double width = widths[i] * (1.0 - t) + widths[i + 1] * t;
    const double fade = clamp01((23.0 - along) / 9.0);
    // The lower rows give out before the top one does, so the band tapers.
    const double lower = clamp01(across - 1.0);
    const double thin = 1.0 * (1.0 - lower) + clamp01((20.5 - along) / 6.0) * lower;
    return width * fade * thin;
}

QImage rangeStartFrame(int s) {
    QImage img = plainCell(kEmptyGrey, s);
    for (int y = s; y < (kCell - 1) * s; ++y)
        for (int x = s; x < (kCell - 1) * s; ++x) {
            const double fx = framePosition(x, s);
            const double fy = framePosition(y, s);
            const double a = std::max(bracketBand(fx, fy), bracketBand(fy, fx));
            img.setPixelColor(x, y, mix(kEmptyGrey, kBracketRed, a));
        }
    border(img, kBracketEdge, kBracketEdge, kGrid, kGrid, s);
    // The corners shared with the untinted edges stay in the grid colour.
    QPainter p(&img);
    p.fillRect((kCell - 1) * s, 0, s, s, kGrid);
    p.fillRect(0, (kCell - 1) * s, s, s, kGrid);
    return img;
}

QImage cellStrip(int s) {
    const std::array<QImage, 7> frames{emptyFrame(s),
                                       normalFrame(s),
                                       pressedFrame(s),
                                       crossFrame(kInk, s),
                                       ringFrame(kSourceOrange, kSourceEdge, s),
                                       rangeStartFrame(s),
                                       rangeStartFrame(s).mirrored(true, true)};
    QImage strip(kCell * 7 * s, kCell * s, QImage::Format_RGB32);
    QPainter p(&strip);
    for (size_t i = 0; i < frames.size(); ++i)
        p.drawImage(kCell * s * static_cast<int>(i), 0, frames[i]);
    return strip;
}

// ---------------------------------------------------------------------------
// Blink sheet

QImage clearedFrame(int from, int size, int s) {
    QImage img = plainCell(kWhite, s);
    {
        QPainter p(&img);
        p.fillRect(from * s, from * s, size * s, size * s, kGrid);
        p.fillRect((from + 1) * s, (from + 1) * s, (size - 2) * s, (size - 2) * s, kEmptyGrey);
    }
    gridBorder(img, s);
    return img;
}

QImage blinkSheet(int s) {
    QImage sheet(kCell * 3 * s, kCell * 4 * s, QImage::Format_RGB32);
    QPainter p(&sheet);
    auto put = [&](int column, int row, const QImage& frame) {
        p.drawImage(kCell * s * column, kCell * s * row, frame);
    };
    put(0, 0, clearedFrame(10, 6, s));
    put(0, 1, clearedFrame(7, 13, s));
    put(0, 2, clearedFrame(3, 20, s));
    put(0, 3, emptyFrame(s));

    put(1, 0, crossFrame(kPaleInk, s));
    put(1, 1, crossFrame(mix(kWhite, kPaleInk, 0.55), s));
    put(1, 2, crossFrame(mix(kWhite, kPaleInk, 0.24), s));
    put(1, 3, normalFrame(s));

    const std::array<QColor, 3> hints{QColor(255, 67, 67), QColor(67, 255, 67),
                                      QColor(67, 67, 255)};
    for (int row = 0; row < 3; ++row) {
        const QColor& c = hints[static_cast<size_t>(row)];
        put(2, row, ringFrame(c, mix(kGrid, c, 0.4), s));
    }
    put(2, 3, normalFrame(s));
    return sheet;
}

// ---------------------------------------------------------------------------
// Button glyphs

// scale: 1 for the 30 x 41 glyph, 2 and 3 for the same drawing at two and
// three times the pixels, for screens scaled that much.
QImage rewriteArrow(int scale = 1) {
    QImage img = transparentLayer(30 * scale, 41 * scale);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    QPainterPath arrow;
    arrow.moveTo(10, 2.5);
    arrow.quadTo(10, 1, 11.5, 1);
    arrow.lineTo(18.5, 1);
    arrow.quadTo(20, 1, 20, 2.5);
    arrow.lineTo(20, 20);
    arrow.lineTo(27.5, 20);
    arrow.quadTo(29, 20, 28, 21.3);
    arrow.lineTo(16, 38.8);
    arrow.quadTo(15, 40.2, 14, 38.8);
    arrow.lineTo(2, 21.3);
    arrow.quadTo(1, 20, 2.5, 20);
    arrow.lineTo(10, 20);
    arrow.closeSubpath();

    QLinearGradient body(0, 0, 30, 0);
    body.setColorAt(0.0, QColor(172, 196, 164));
    body.setColorAt(0.45, QColor(136, 164, 128));
    body.setColorAt(1.0, QColor(94, 120, 90));
    p.fillPath(arrow, body);
    // A light rim down the left side gives the arrow some thickness.
    QPainterPath rim;
    rim.moveTo(11.6, 3);
    rim.lineTo(11.6, 21.6);
    rim.lineTo(5, 21.6);
    p.setPen(QPen(QColor(220, 234, 214, 170), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(rim);
    p.setPen(QPen(QColor(62, 84, 60), 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arrow);
    return img;
}

QImage undoArrow(int scale = 1) {
    QImage img = transparentLayer(14 * scale, 14 * scale);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    QPainterPath curve;
    curve.moveTo(5.5, 12.6);
    curve.lineTo(7.5, 12.6);
    curve.cubicTo(14.2, 12.6, 14.2, 4.2, 7.5, 4.2);
    curve.lineTo(5.0, 4.2);
    p.setPen(QPen(QColor(24, 66, 170), 3.2, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPath(curve);
    p.setPen(QPen(QColor(64, 128, 232), 1.6, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPath(curve);
    QPolygonF head;
    head << QPointF(0.4, 4.2) << QPointF(6.0, -0.2) << QPointF(6.0, 8.6);
    p.setPen(QPen(QColor(24, 66, 170), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(64, 128, 232));
    p.drawPolygon(head);
    return img;
}

// ---------------------------------------------------------------------------
// Menu icons. The game keys out pure red, so an icon is drawn on transparency
// first and then flattened: well-covered pixels are blended over a light menu
// grey (keeping the smooth edges), faint ones become the red key. Each icon
// is drawn on a 16-unit square, at one, two and three pixels a unit.

QImage flattenOnKey(const QImage& layer) {
    const QColor menuGrey(240, 240, 240);
    QImage out(layer.size(), QImage::Format_RGB32);
    const QImage src = layer.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            const QColor c = src.pixelColor(x, y);
            if (c.alpha() < 90) {
                out.setPixelColor(x, y, kMenuKey);
                continue;
            }
            QColor m = mix(menuGrey, QColor(c.red(), c.green(), c.blue()), c.alphaF());
            if (m == kMenuKey) m = QColor(254, 0, 0);
            out.setPixelColor(x, y, m);
        }
    return out;
}

QPolygonF arrowHead(QPointF tip, double angleDeg, double length, double halfWidth) {
    const double a = angleDeg * M_PI / 180.0;
    const QPointF dir(std::cos(a), std::sin(a));
    const QPointF n(-dir.y(), dir.x());
    const QPointF base = tip - dir * length;
    QPolygonF poly;
    poly << tip << base + n * halfWidth << base - n * halfWidth;
    return poly;
}

QImage menuNew(int scale) {
    QImage layer = transparentLayer(16 * scale, 16 * scale);
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    const double r = 5.0;
    const QPointF centre(8.0, 8.0);
    const QRectF circle(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
    const QColor blue(34, 98, 212);
    const QColor dark(18, 52, 132);
    // Two arcs chasing each other clockwise, each ending in a head.
    for (int half = 0; half < 2; ++half) {
        const double start = 120.0 + 180.0 * half;  // Qt angles: counter-clockwise, y up
        const double sweep = -125.0;
        QPainterPath arc;
        arc.arcMoveTo(circle, start);
        arc.arcTo(circle, start, sweep);
        p.setPen(QPen(dark, 3.2, Qt::SolidLine, Qt::FlatCap));
        p.drawPath(arc);
        p.setPen(QPen(blue, 1.6, Qt::SolidLine, Qt::FlatCap));
        p.drawPath(arc);
        const double e = (start + sweep) * M_PI / 180.0;
        const QPointF end(centre.x() + r * std::cos(e), centre.y() - r * std::sin(e));
        // Clockwise on screen, turned a little inwards to follow the curve.
        const double headAngle = std::atan2(std::cos(e), std::sin(e)) * 180.0 / M_PI + 18.0;
        const double ha = headAngle * M_PI / 180.0;
        const QPointF dir(std::cos(ha), std::sin(ha));
        p.setPen(QPen(dark, 0.8, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
        p.setBrush(blue);
        p.drawPolygon(arrowHead(end + dir * 3.4, headAngle, 4.6, 3.1));
    }
    p.end();
    return flattenOnKey(layer);
}

QImage menuSave(int scale) {
    QImage layer = transparentLayer(16 * scale, 16 * scale);
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    QPainterPath body;
    body.moveTo(1.5, 2.5);
    body.quadTo(1.5, 1.5, 2.5, 1.5);
    body.lineTo(12.5, 1.5);
    body.lineTo(14.5, 3.5);
    body.lineTo(14.5, 13.5);
    body.quadTo(14.5, 14.5, 13.5, 14.5);
    body.lineTo(2.5, 14.5);
    body.quadTo(1.5, 14.5, 1.5, 13.5);
    body.closeSubpath();
    QLinearGradient g(0, 1, 0, 15);
    g.setColorAt(0, QColor(70, 104, 180));
    g.setColorAt(1, QColor(38, 60, 120));
    p.setPen(QPen(QColor(20, 32, 70), 1.0));
    p.setBrush(g);
    p.drawPath(body);
    // Metal shutter with its window.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 206, 214));
    p.drawRect(QRectF(4, 2, 7.5, 4.5));
    p.setBrush(QColor(50, 60, 80));
    p.drawRect(QRectF(8.5, 2.8, 1.8, 3.0));
    // Paper label.
    p.setPen(QPen(QColor(120, 130, 150), 0.8));
    p.setBrush(QColor(250, 250, 246));
    p.drawRect(QRectF(3.5, 8.5, 9, 6));
    p.setPen(QPen(QColor(150, 160, 190), 0.7));
    p.drawLine(QPointF(5, 10.6), QPointF(11, 10.6));
    p.drawLine(QPointF(5, 12.4), QPointF(11, 12.4));
    p.end();
    return flattenOnKey(layer);
}

QImage menuOpen(int scale) {
    QImage layer = transparentLayer(16 * scale, 16 * scale);
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    const QColor outline(132, 92, 24);
    // Back of the folder with its tab.
    QPainterPath back;
    back.moveTo(1.5, 13.5);
    back.lineTo(1.5, 3.5);
    back.lineTo(5.5, 3.5);
    back.lineTo(6.8, 5.0);
    back.lineTo(12.5, 5.0);
    back.lineTo(12.5, 13.5);
    back.closeSubpath();
    p.setPen(QPen(outline, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(222, 170, 62));
    p.drawPath(back);
    // A sheet of paper peeking out.
    p.setPen(QPen(QColor(150, 150, 150), 0.8));
    p.setBrush(QColor(252, 252, 252));
    p.drawRect(QRectF(3.5, 6.2, 8, 5));
    // The front flap, swung open.
    QPainterPath flap;
    flap.moveTo(1.5, 13.5);
    flap.lineTo(4.2, 7.8);
    flap.lineTo(15.0, 7.8);
    flap.lineTo(12.5, 13.5);
    flap.closeSubpath();
    QLinearGradient g(0, 8, 0, 14);
    g.setColorAt(0, QColor(255, 230, 140));
    g.setColorAt(1, QColor(240, 196, 84));
    p.setPen(QPen(outline, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(g);
    p.drawPath(flap);
    p.end();
    return flattenOnKey(layer);
}

QImage menuScore(int scale) {
    QImage layer = transparentLayer(16 * scale, 16 * scale);
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    const QColor outline(128, 86, 8);
    QLinearGradient gold(3, 0, 13, 0);
    gold.setColorAt(0, QColor(255, 236, 140));
    gold.setColorAt(0.5, QColor(244, 196, 48));
    gold.setColorAt(1, QColor(206, 146, 20));
    // Handles first, so the bowl covers their inner ends.
    p.setPen(QPen(outline, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(0.8, 2.6, 5, 5.4), 90 * 16, 180 * 16);
    p.drawArc(QRectF(10.2, 2.6, 5, 5.4), -90 * 16, 180 * 16);
    p.setPen(QPen(QColor(244, 196, 48), 1.0, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(0.8, 2.6, 5, 5.4), 90 * 16, 180 * 16);
    p.drawArc(QRectF(10.2, 2.6, 5, 5.4), -90 * 16, 180 * 16);
    // Bowl.
    QPainterPath bowl;
    bowl.moveTo(3.5, 1.5);
    bowl.lineTo(12.5, 1.5);
    bowl.lineTo(12.5, 4.5);
    bowl.cubicTo(12.5, 8.8, 9.8, 10.2, 8.0, 10.2);
    bowl.cubicTo(6.2, 10.2, 3.5, 8.8, 3.5, 4.5);
    bowl.closeSubpath();
    p.setPen(QPen(outline, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(gold);
    p.drawPath(bowl);
    // Stem and base.
    p.drawRect(QRectF(7.0, 10.0, 2.0, 2.2));
    p.drawRect(QRectF(4.5, 12.3, 7.0, 2.3));
    p.end();
    return flattenOnKey(layer);
}

QImage menuExit(int scale) {
    QImage layer = transparentLayer(16 * scale, 16 * scale);
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    QLinearGradient g(0, 1, 0, 15);
    g.setColorAt(0, QColor(226, 64, 56));
    g.setColorAt(1, QColor(176, 26, 26));
    p.setPen(QPen(QColor(110, 14, 14), 1.0));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2.2, 2.2);
    p.setPen(QPen(QColor(255, 255, 255), 2.1, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(5.0, 5.0), QPointF(11.0, 11.0));
    p.drawLine(QPointF(11.0, 5.0), QPointF(5.0, 11.0));
    p.end();
    return flattenOnKey(layer);
}

QImage menuHelp(int scale) {
    QImage layer = transparentLayer(16 * scale, 16 * scale);
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    // Drawn as strokes rather than a font glyph: at this size a pen gives a
    // fuller, rounder mark.
    QPainterPath hook;
    hook.moveTo(4.8, 5.8);
    hook.cubicTo(4.8, 1.6, 11.8, 1.6, 11.5, 5.6);
    hook.cubicTo(11.3, 7.8, 8.0, 7.8, 8.0, 9.6);
    p.setPen(QPen(QColor(78, 78, 82), 3.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(hook);
    p.setPen(QPen(QColor(150, 150, 156), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(hook);
    p.setPen(QPen(QColor(78, 78, 82), 1.0));
    p.setBrush(QColor(150, 150, 156));
    p.drawEllipse(QPointF(8.0, 13.7), 1.5, 1.5);
    p.end();
    return flattenOnKey(layer);
}

// ---------------------------------------------------------------------------
// Board cursor: a white pencil lying diagonally, its point on pixel (0, 0),
// on a 32-unit square drawn at one, two and three pixels a unit.

QImage penCursor(int scale) {
    QImage img = transparentLayer(32 * scale, 32 * scale);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    // Draw along the u axis with v across it, then turn the pencil by 45
    // degrees about the point so the point stays at the corner.
    p.translate(0.35, 0.35);
    p.rotate(45);
    const double len = 27.0;
    const double half = 3.6;
    const double cone = 8.0;
    const QColor outline(28, 28, 32);

    QPainterPath wood;
    wood.moveTo(0, 0);
    wood.lineTo(cone, -half);
    wood.lineTo(len - 1.5, -half);
    wood.quadTo(len, -half, len, -half + 1.5);
    wood.lineTo(len, half - 1.5);
    wood.quadTo(len, half, len - 1.5, half);
    wood.lineTo(cone, half);
    wood.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    p.drawPath(wood);

    // Shading along the lower flank and the bare wood of the cone.
    p.setBrush(QColor(214, 218, 226));
    p.drawRect(QRectF(cone, 1.1, len - cone - 1.2, half - 1.1));
    QPainterPath graphite;
    graphite.moveTo(0, 0);
    graphite.lineTo(3.4, -1.55);
    graphite.lineTo(3.4, 1.55);
    graphite.closeSubpath();
    p.setBrush(QColor(40, 40, 46));
    p.drawPath(graphite);

    p.setPen(QPen(outline, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(wood);
    p.drawLine(QPointF(cone, -half), QPointF(cone, half));
    // Ferrule and eraser end.
    p.drawLine(QPointF(len - 5.0, -half), QPointF(len - 5.0, half));
    p.drawLine(QPointF(len - 3.6, -half), QPointF(len - 3.6, half));
    p.end();

    // The hot spot must be visibly part of the pencil.
    for (int y = 0; y < scale; ++y)
        for (int x = 0; x < scale; ++x) img.setPixelColor(x, y, outline);
    return img.convertToFormat(QImage::Format_ARGB32);
}

// ---------------------------------------------------------------------------
// Splash logo: the game's name, its version and a motto, in each language
// the game speaks, on a 500 x 375 unit picture drawn at one, two and three
// pixels a unit. The lettering is laid out in units, so every scale shows
// the same letters; only the shadow's blur, done in pixels, is widened.

struct LogoWords {
    const char* file;  // the picture's name without ".png"
    const char* title;
    const char* motto;
};

const std::array<LogoWords, 2> kLogoWords{
    LogoWords{"logo", "Тамбли", "игра в цифры"},
    LogoWords{"logo_en", "Tambly", "a game of digits"},
};

QImage logo(const LogoWords& words, int s) {
    const int w = 500;
    const int h = 375;
    const QString title = QString::fromUtf8(words.title);
    const QString version = QStringLiteral("2.0 beta");
    const QString motto = QString::fromUtf8(words.motto);

    QFont titleFont = sansFont(112, true);
    {
        QPainterPath probe;
        probe.addText(0, 0, titleFont, title);
        const double fit = 440.0 / probe.boundingRect().width();
        if (fit < 1.0) titleFont.setPixelSize(static_cast<int>(112 * fit));
    }
    const QPainterPath titlePath = centredText(title, titleFont, w / 2.0, 156);
    QPainterPath versionPath;
    {
        QFont f = sansFont(58, true);
        f.setItalic(true);
        versionPath.addText(0, 0, f, version);
        const QRectF box = versionPath.boundingRect();
        // Right-aligned under the title, a little indented.
        versionPath.translate(titlePath.boundingRect().right() - 6 - box.right(), 230);
    }
    QFont mottoFont = sansFont(30, false);
    mottoFont.setLetterSpacing(QFont::AbsoluteSpacing, 3.0);
    const QPainterPath mottoPath = centredText(motto, mottoFont, w / 2.0, 296);

    QImage img = transparentLayer(w * s, h * s);

    // Soft dark shadow under every line of lettering.
    QImage shadow = transparentLayer(w * s, h * s);
    {
        QPainter p(&shadow);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(s, s);
        p.translate(6, 7);
        p.setPen(QPen(QColor(0, 0, 0), 5.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(0, 0, 0));
        p.drawPath(titlePath);
        p.drawPath(versionPath);
        p.drawPath(mottoPath);
    }
    blur(shadow, 5 * s);

    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(0.72);
    p.drawImage(0, 0, shadow);
    p.setOpacity(1.0);
    p.scale(s, s);

    const QRectF tb = titlePath.boundingRect();
    QLinearGradient titleFill(0, tb.top(), 0, tb.bottom());
    titleFill.setColorAt(0.0, QColor(196, 226, 255));
    titleFill.setColorAt(0.48, QColor(112, 167, 234));
    titleFill.setColorAt(0.52, QColor(78, 136, 214));
    titleFill.setColorAt(1.0, QColor(34, 78, 160));
    p.setPen(QPen(QColor(16, 34, 78), 4.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(titlePath);
    p.fillPath(titlePath, titleFill);
    p.setPen(QPen(QColor(255, 255, 255, 110), 1.2));
    p.drawPath(titlePath.translated(0, 0));

    const QRectF vb = versionPath.boundingRect();
    QLinearGradient versionFill(0, vb.top(), 0, vb.bottom());
    versionFill.setColorAt(0.0, QColor(255, 206, 150));
    versionFill.setColorAt(0.5, QColor(236, 120, 84));
    versionFill.setColorAt(1.0, QColor(176, 58, 40));
    p.setPen(QPen(QColor(74, 20, 12), 3.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(versionPath);
    p.fillPath(versionPath, versionFill);

    p.setPen(QPen(QColor(20, 28, 48), 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(mottoPath);
    p.fillPath(mottoPath, QColor(246, 246, 250));
    p.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}

// ---------------------------------------------------------------------------
// About picture: the maker's name glowing blue on black, on a 400 x 221
// unit picture drawn at one, two and three pixels a unit; the glows' blur,
// done in pixels, is widened with the scale.

QImage aboutPicture(int s) {
    const int w = 400;
    const int h = 221;
    QFont font = sansFont(40, true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 2.0);
    // Centred on the part of the picture that the window shows (396 wide).
    const QPainterPath name = centredText(QStringLiteral("Kelvor Games"), font, 198.0, 198.0);

    QImage glow = transparentLayer(w * s, h * s);
    {
        QPainter p(&glow);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(s, s);
        p.setPen(QPen(QColor(30, 90, 255), 6.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(30, 90, 255));
        p.drawPath(name);
    }
    QImage wide = glow;
    blur(wide, 9 * s);
    // The tight halo is dimmer and thinner than the wide one, so the letters
    // keep a crisp edge inside the light.
    glow.fill(Qt::transparent);
    {
        QPainter p(&glow);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(s, s);
        p.setPen(QPen(QColor(16, 56, 200), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(16, 56, 200));
        p.drawPath(name);
    }
    blur(glow, 2 * s);

    QImage img(w * s, h * s, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    p.drawImage(0, 0, wide);
    p.drawImage(0, 0, wide);
    p.drawImage(0, 0, glow);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.scale(s, s);

    // A faint line of light under the name, like a reflection on glass.
    QLinearGradient line(20, 0, 376, 0);
    line.setColorAt(0.0, QColor(40, 110, 255, 0));
    line.setColorAt(0.5, QColor(90, 160, 255, 200));
    line.setColorAt(1.0, QColor(40, 110, 255, 0));
    p.fillRect(QRectF(20, 210, 356, 1.5), line);

    const QRectF nb = name.boundingRect();
    QLinearGradient core(0, nb.top(), 0, nb.bottom());
    core.setColorAt(0.0, QColor(236, 246, 255));
    core.setColorAt(1.0, QColor(138, 192, 255));
    p.fillPath(name, core);
    p.end();
    return img;
}

void loadDejaVu() {
    const QString dir = QStringLiteral("/usr/share/fonts/truetype/dejavu/");
    for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                             "DejaVuSans-BoldOblique.ttf"}) {
        const int id = QFontDatabase::addApplicationFont(dir + QLatin1String(file));
        if (id >= 0) {
            const QStringList families = QFontDatabase::applicationFontFamilies(id);
            if (!families.isEmpty()) gSansFamily = families.first();
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output-folder>\n", argv[0]);
        return 2;
    }
    loadDejaVu();
    const QString out = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(out)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(out));
        return 1;
    }

    bool ok = true;
    ok &= save(cellStrip(1), out, "cell_strip.png");
    ok &= save(blinkSheet(1), out, "blink_sheet.png");
    for (const int scale : {2, 3}) {
        const QByteArray suffix = "@" + QByteArray::number(scale) + "x.png";
        ok &= save(cellStrip(scale), out, QByteArray("cell_strip" + suffix).constData());
        ok &= save(blinkSheet(scale), out, QByteArray("blink_sheet" + suffix).constData());
    }
    ok &= save(rewriteArrow().convertToFormat(QImage::Format_ARGB32), out, "rewrite_arrow.png");
    ok &= save(rewriteArrow(2).convertToFormat(QImage::Format_ARGB32), out, "rewrite_arrow@2x.png");
    ok &= save(rewriteArrow(3).convertToFormat(QImage::Format_ARGB32), out, "rewrite_arrow@3x.png");
    // The pictures below are drawn at 1x, 2x and 3x, named "name.png",
    // "name@2x.png" and "name@3x.png".
    for (const int scale : {1, 2, 3}) {
        const QByteArray suffix =
            scale == 1 ? QByteArray(".png") : "@" + QByteArray::number(scale) + "x.png";
        auto named = [&suffix](const char* name) { return QByteArray(name + suffix); };
        ok &= save(undoArrow(scale).convertToFormat(QImage::Format_ARGB32), out,
                   named("undo_arrow").constData());
        ok &= save(menuNew(scale), out, named("menu_new").constData());
        ok &= save(menuSave(scale), out, named("menu_save").constData());
        ok &= save(menuOpen(scale), out, named("menu_open").constData());
        ok &= save(menuScore(scale), out, named("menu_score").constData());
        ok &= save(menuExit(scale), out, named("menu_exit").constData());
        ok &= save(menuHelp(scale), out, named("menu_help").constData());
        ok &= save(penCursor(scale), out, named("pen_cursor").constData());
        for (const LogoWords& words : kLogoWords)
            ok &= save(logo(words, scale), out, named(words.file).constData());
        ok &= save(aboutPicture(scale), out, named("about").constData());
    }
    return ok ? 0 : 1;
}
