#pragma once
// Putting a short text (the e-mail address of the About window) on the system
// clipboard.

#include <QString>

namespace tambly {

// Puts `text` on the clipboard as plain text on one line: carriage returns,
// line feeds and Unicode line/paragraph separators are dropped, so whatever is
// pasted never carries a line break. Without a clipboard nothing happens and
// nothing is reported.
void CopyTextToClipboard(const QString& text);

}  // namespace tambly
