#include "windows/hand_layout.h"

#include <QLabel>

#include "ui/interface_font.h"

namespace tambly {

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->move(x, y);
    label->adjustSize();
    return label;
}

void SetUpSecondaryWindow(QWidget* window, const QString& title, QSize size) {
    window->setWindowTitle(title);
    window->setFont(InterfaceFont());
    window->setFixedSize(size);
    window->setAttribute(Qt::WA_QuitOnClose, false);
}

}  // namespace tambly
