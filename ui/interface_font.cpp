#include "ui/interface_font.h"

#include <QApplication>

namespace tambly {

QFont InterfaceFont() {
    QFont font(QString::fromLatin1(kInterfaceFamily));
    // Where the face is missing, fontconfig picks the nearest sans-serif.
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(kInterfacePixelSize);
    return font;
}

void UseInterfaceFace() {
    // The platform may give menus and boxes fonts of their own, which take
    // precedence over the application's: each keeps its size, takes the face.
    constexpr const char* kClasses[] = {"QMenu", "QMenuBar", "QMessageBox", nullptr};
    for (const char* className : kClasses) {
        QFont font = className != nullptr ? QApplication::font(className) : QApplication::font();
        font.setFamily(QString::fromLatin1(kInterfaceFamily));
        font.setStyleHint(QFont::SansSerif);
        QApplication::setFont(font, className);
    }
}

}  // namespace tambly
