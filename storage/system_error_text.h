#pragma once
// The system's reason for a failed file operation, in Russian: the error boxes
// name it after a Russian sentence, and the system's own text is English.

#include <QString>

namespace tambly {

// The reason for an errno value. A value without a Russian text here keeps the
// system's own text.
QString SystemErrorText(int errnoValue);

// A reason as Qt reports it (QFile::errorString() and the like) in Russian. Qt
// gives the system's text for an errno, or a few texts of its own; anything
// not recognised comes back unchanged.
QString RussianReason(const QString& reason);

}  // namespace tambly
