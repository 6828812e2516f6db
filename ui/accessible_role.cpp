#include "ui/accessible_role.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QWidget>

namespace tambly {

namespace {

// Qt takes factories as plain functions, so the classes and their roles are
// kept where the one factory finds them.
QHash<QString, QAccessible::Role>& Roles() {
    static QHash<QString, QAccessible::Role> roles;
    return roles;
}

QAccessibleInterface* MakeWithRole(const QString& className, QObject* object) {
    const auto role = Roles().constFind(className);
    if (role == Roles().constEnd() || object == nullptr || !object->isWidgetType()) return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), *role);
}

}  // namespace

void GiveWidgetsRole(const char* className, QAccessible::Role role) {
    if (Roles().isEmpty()) QAccessible::installFactory(MakeWithRole);
    Roles().insert(QString::fromLatin1(className), role);
}

}  // namespace tambly
