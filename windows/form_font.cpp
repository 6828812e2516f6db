/*
 * Takes the application's font and pins its size to 8 points.
 */
#include "windows/form_font.h"

#include <QApplication>

namespace tambly {

QFont FormFont() {
    QFont font = QApplication::font();
    font.setPointSize(8);
    return font;
}

}  // namespace tambly
