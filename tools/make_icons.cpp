// Draws the game's application icon: a scalable SVG and PNGs at the sizes the
// hicolor theme lists, from one description, so every size shows the same
// picture. Not part of the game; see tools/README.md.
//
// The picture: a blue tile holding a sheet of four cells, the pair 1 and 9 on
// the top line crossed out with a red stroke, 7 and 4 below.
//
// Usage: tambly_make_icons <output folder>   (writes hicolor/<size>/apps/...)

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <QTextStream>
#include <cstdio>
#include <vector>

#include "png_without_filters.h"

namespace {

constexpr char kIconName[] = "io.github.tambly.tambly";
constexpr double kUnits = 256.0;  // the drawing's own square, scaled to each size

struct Shape {
    enum Kind { RoundRect, Line, Circle } kind;
    double a, b, c, d, r;  // rect x, y, w, h, radius | line x1, y1, x2, y2 | circle cx, cy, r
    QColor fill;           // invalid: none
    QColor stroke;         // invalid: none
    double width;
};

const QColor kTile(47, 93, 158);
const QColor kPaper(244, 244, 244);
const QColor kGrid(112, 167, 234);
const QColor kInk(31, 45, 74);
const QColor kPen(216, 58, 46);

std::vector<Shape> Picture() {
    std::vector<Shape> s;
    s.push_back({Shape::RoundRect, 8, 8, 240, 240, 40, kTile, {}, 0});
    s.push_back({Shape::RoundRect, 36, 36, 184, 184, 12, kPaper, {}, 0});
    // The grid of two lines of two cells.
    s.push_back({Shape::Line, 128, 40, 128, 216, 0, {}, kGrid, 5});
    s.push_back({Shape::Line, 40, 128, 216, 128, 0, {}, kGrid, 5});
    // 1
    s.push_back({Shape::Line, 88, 58, 88, 110, 0, {}, kInk, 12});
    s.push_back({Shape::Line, 88, 58, 72, 72, 0, {}, kInk, 12});
    // 9
    s.push_back({Shape::Circle, 170, 74, 0, 0, 15, {}, kInk, 12});
    s.push_back({Shape::Line, 185, 76, 178, 110, 0, {}, kInk, 12});
    // 7
    s.push_back({Shape::Line, 68, 148, 106, 148, 0, {}, kInk, 12});
    s.push_back({Shape::Line, 106, 148, 80, 198, 0, {}, kInk, 12});
    // 4
    s.push_back({Shape::Line, 162, 148, 150, 182, 0, {}, kInk, 12});
    s.push_back({Shape::Line, 150, 182, 194, 182, 0, {}, kInk, 12});
    s.push_back({Shape::Line, 182, 160, 182, 200, 0, {}, kInk, 12});
    // The pair crossed out.
    s.push_back({Shape::Line, 54, 86, 202, 86, 0, {}, kPen, 10});
    return s;
}

// At 16 pixels the drawing above blurs into grey: the same picture drawn
// pixel by pixel instead, with the digits in a 3 x 5 pixel hand. B tile,
// P paper, G grid, K ink, R the red stroke, '.' clear.
constexpr const char* kSixteen[16] = {
    ".BBBBBBBBBBBBBB.",  //
    "BPPPPPPPGPPPPPPB",  //
    "BPPPKPPPGPPKKKPB",  //
    "BPPKKPPPGPPKPKPB",  //
    "BRRRKRRRRRRKKKRB",  //
    "BPPPKPPPGPPPPKPB",  //
    "BPPKKKPPGPPKKKPB",  //
    "BPPPPPPPGPPPPPPB",  //
    "BGGGGGGGGGGGGGGB",  //
    "BPPPPPPPGPPPPPPB",  //
    "BPPKKKPPGPPKPKPB",  //
    "BPPPPKPPGPPKPKPB",  //
    "BPPPKPPPGPPKKKPB",  //
    "BPPPKPPPGPPPPKPB",  //
    "BPPPKPPPGPPPPKPB",  //
    ".BBBBBBBBBBBBBB.",  //
};

QImage SixteenPixels() {
    QImage image(16, 16, QImage::Format_ARGB32);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            QColor colour(Qt::transparent);
            switch (kSixteen[y][x]) {
                case 'B':
                    colour = kTile;
                    break;
                case 'P':
                    colour = kPaper;
                    break;
                case 'G':
                    colour = kGrid;
                    break;
                case 'K':
                    colour = kInk;
                    break;
                case 'R':
                    colour = kPen;
                    break;
                default:
                    break;
            }
            image.setPixelColor(x, y, colour);
        }
    }
    return image;
}

QString Hex(const QColor& c) {
    return c.name(QColor::HexRgb);
}

QString Svg(const std::vector<Shape>& shapes) {
    QString out;
    QTextStream svg(&out);
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
           "viewBox=\"0 0 256 256\">\n";
    for (const Shape& s : shapes) {
        QString paint;
        paint += s.fill.isValid() ? QStringLiteral(" fill=\"%1\"").arg(Hex(s.fill))
                                  : QStringLiteral(" fill=\"none\"");
        if (s.stroke.isValid())
            paint += QStringLiteral(" stroke=\"%1\" stroke-width=\"%2\" stroke-linecap=\"round\"")
                         .arg(Hex(s.stroke))
                         .arg(s.width);
        switch (s.kind) {
            case Shape::RoundRect:
                svg << QStringLiteral(
                           "  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\"")
                           .arg(s.a)
                           .arg(s.b)
                           .arg(s.c)
                           .arg(s.d)
                           .arg(s.r);
                break;
            case Shape::Line:
                svg << QStringLiteral("  <line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\"")
                           .arg(s.a)
                           .arg(s.b)
                           .arg(s.c)
                           .arg(s.d);
                break;
            case Shape::Circle:
                svg << QStringLiteral("  <circle cx=\"%1\" cy=\"%2\" r=\"%3\"")
                           .arg(s.a)
                           .arg(s.b)
                           .arg(s.r);
                break;
        }
        svg << paint << "/>\n";
    }
    svg << "</svg>\n";
    return out;
}

QImage Png(const std::vector<Shape>& shapes, int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / kUnits, size / kUnits);
    for (const Shape& s : shapes) {
        p.setBrush(s.fill.isValid() ? QBrush(s.fill) : QBrush(Qt::NoBrush));
        if (s.stroke.isValid()) {
            p.setPen(QPen(s.stroke, s.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        } else {
            p.setPen(Qt::NoPen);
        }
        switch (s.kind) {
            case Shape::RoundRect:
                p.drawRoundedRect(QRectF(s.a, s.b, s.c, s.d), s.r, s.r);
                break;
            case Shape::Line:
                p.drawLine(QPointF(s.a, s.b), QPointF(s.c, s.d));
                break;
            case Shape::Circle:
                p.drawEllipse(QPointF(s.a, s.b), s.r, s.r);
                break;
        }
    }
    return image;
}

bool WriteText(const QString& path, const QString& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(text.toUtf8()) == text.toUtf8().size();
}

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: tambly_make_icons <output folder>\n");
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    const std::vector<Shape> shapes = Picture();
    const QString name = QLatin1String(kIconName);

    const QString scalable = root.filePath(QStringLiteral("hicolor/scalable/apps"));
    if (!QDir().mkpath(scalable) || !WriteText(scalable + u'/' + name + ".svg", Svg(shapes))) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(scalable));
        return 1;
    }
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const QString folder = root.filePath(QStringLiteral("hicolor/%1x%1/apps").arg(size));
        const QImage png = size == 16 ? SixteenPixels() : Png(shapes, size);
        if (!QDir().mkpath(folder) ||
            !tambly_tools::SavePngWithoutFilters(png, folder + u'/' + name + ".png")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(folder));
            return 1;
        }
    }
    return 0;
}
