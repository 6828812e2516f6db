#pragma once
// Splitting a whole text file into its lines, the way all our files are read.

#include <QByteArray>
#include <QList>

namespace tambly {

// A line ends at CR LF, at a lone CR or at a lone LF, and a NUL ends the text.
// A line end at the very end of the text does not start one more (empty) line,
// but an empty line between two line ends is a line of its own.
QList<QByteArray> SplitTextLines(const QByteArray& text);

}  // namespace tambly
