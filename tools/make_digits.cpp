// Writes the board's digits as the game itself renders them, for the whole
// device pixel ratios 1, 2 and 3: digits.png, digits@2x.png and digits@3x.png.
// Built in, they spare every start the digits' own bold face; a test checks
// that they still match what the game would render.
#include <QDir>
#include <QGuiApplication>
#include <QString>
#include <cstdio>

#include "png_without_filters.h"
#include "ui/board_art.h"

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tambly_make_digits <output folder>\n");
        return 2;
    }
    QGuiApplication app(argc, argv);  // the digits' font
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (const int scale : {1, 2, 3}) {
        const QString name =
            scale == 1 ? QStringLiteral("digits.png") : QStringLiteral("digits@%1x.png").arg(scale);
        if (!tambly_tools::SavePngWithoutFilters(tambly::BoardArt::RenderDigits(scale),
                                                 folder.filePath(name))) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(folder.filePath(name)));
            return 1;
        }
    }
    return 0;
}
