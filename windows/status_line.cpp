/*
 * Asks for the status bar role by the widget's qualified class name.
 */
#include "windows/status_line.h"

#include "ui/accessible_role.h"

namespace tambly {

StatusLine::StatusLine(QWidget* parent) : QWidget(parent) {
    GiveWidgetsRole("tambly::StatusLine", QAccessible::StatusBar);
}

}  // namespace tambly
