#include "windows/status_line.h"

#include <QAccessibleWidget>

namespace tambly {

namespace {

QAccessibleInterface* MakeStatusLineAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("tambly::StatusLine") && object != nullptr &&
        object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::StatusBar);
    return nullptr;
}

}  // namespace

StatusLine::StatusLine(QWidget* parent) : QWidget(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(MakeStatusLineAccessible);
        return true;
    }();
    (void)installed;
}

}  // namespace tambly
