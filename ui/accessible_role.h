#pragma once
// A widget class that a screen reader should meet in another role than a
// plain panel (a notification, a status bar): once told, every widget of that
// class is offered to the reader in that role. Telling it again changes
// nothing.

#include <QAccessible>

namespace tambly {

// `className` as Qt names it, namespace included ("tambly::StatusLine").
void GiveWidgetsRole(const char* className, QAccessible::Role role);

}  // namespace tambly
