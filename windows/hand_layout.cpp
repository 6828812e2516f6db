/*
 * Makes labels at fixed pixel positions and gives the secondary windows their common settings,
 * including Escape as a close key.
 */
#include "windows/hand_layout.h"

#include <QLabel>
#include <QShortcut>

#include "ui/fixed_size_hints.h"
#include "ui/interface_font.h"

namespace tambly {

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->move(x, y);
    // Measured once, with the text and font of this moment; a longer text set later needs another
    // adjustSize().
    label->adjustSize();
    return label;
}

void SetUpSecondaryWindow(QWidget* window, const QString& title, QSize size) {
    window->setWindowTitle(title);
    // Child widgets inherit this font, so call this function before MakeLabel measures any labels
    // for the window.
    window->setFont(InterfaceFont());
    window->setFixedSize(size);
    TellFixedSize(window);
    window->setAttribute(Qt::WA_QuitOnClose, false);
    // Escape closes the window the way its close box does, through its close
    // handler.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    escape->setObjectName(QStringLiteral("CloseKey"));
    QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);
}

}  // namespace tambly
