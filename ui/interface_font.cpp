#include "ui/interface_font.h"

namespace tambly {

QFont InterfaceFont() {
    QFont font(QString::fromLatin1(kInterfaceFamily));
    // Where the face is missing, fontconfig picks the nearest sans-serif.
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(kInterfacePixelSize);
    return font;
}

}  // namespace tambly
