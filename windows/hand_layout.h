#pragma once
// The game's windows are laid out by hand, pixel by pixel; these are the
// pieces every one of them builds the same way.

#include <QSize>
#include <QString>

class QLabel;
class QWidget;

namespace tambly {

// A label called `name` with its top-left corner at (x, y), as large as its
// text.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int x, int y);

// A records, About or Help window: its title, the interface font, a size the
// player cannot change, and no say in when the program ends (closing the main
// window does that).
void SetUpSecondaryWindow(QWidget* window, const QString& title, QSize size);

}  // namespace tambly
