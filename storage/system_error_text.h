#pragma once
// The system's reason for a failed file operation in the game's words: the
// error boxes name it after a sentence in the player's language, and the
// system's own text is English whatever the game speaks. The Russian reasons
// are the sources of the game's catalogue.

#include <QString>

namespace tambly {

// The reason for an errno value. A value without a text of the game's own
// keeps the system's text.
QString SystemErrorText(int errnoValue);

// A reason as Qt reports it (QFile::errorString() and the like) in the game's
// words (Russian, or its translation). Qt
// gives the system's text for an errno, or a few texts of its own; anything
// not recognised comes back unchanged.
QString RussianReason(const QString& reason);

}  // namespace tambly
