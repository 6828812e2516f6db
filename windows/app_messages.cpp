#include "windows/app_messages.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

namespace tambly {

QString ApplicationTitle() {
    // Qt already falls back to applicationName() when no display name is set.
    return QGuiApplication::applicationDisplayName();
}

void ShowErrorBox(QWidget* parent, const QString& text) {
    // Built by hand so that its one button reads "ОК", like the game's other boxes.
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), text, QMessageBox::NoButton, parent);
    QPushButton* ok = box.addButton(QStringLiteral("ОК"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

}  // namespace tambly
