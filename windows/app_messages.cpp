#include "windows/app_messages.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace tambly {

QString ApplicationTitle() {
    // Qt already falls back to applicationName() when no display name is set.
    return QGuiApplication::applicationDisplayName();
}

void ShowErrorBox(QWidget* parent, const QString& text) {
    QMessageBox::critical(parent, ApplicationTitle(), text);
}

}  // namespace tambly
