#pragma once
// The game's one way of telling the player that something went wrong: an error
// box carrying the application title, like every other message of the game.

#include <QString>

class QWidget;

namespace tambly {

// The title of the game's message boxes: the application's display name
// (the caption of its task bar entry), falling back to its plain name.
QString ApplicationTitle();

// Shows `text` (usually the system's own error text) in a modal error box.
void ShowErrorBox(QWidget* parent, const QString& text);

}  // namespace tambly
