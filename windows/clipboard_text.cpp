/*
 * Puts a one-line copy of a text on the system clipboard, leaving the caller's string unchanged.
 */
#include "windows/clipboard_text.h"

#include <QClipboard>
#include <QGuiApplication>

namespace tambly {

void CopyTextToClipboard(const QString& text) {
    if (QGuiApplication::instance() == nullptr) {
        return;
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        return;
    }
    QString oneLine = text;
    // Breaks are removed without a space in their place: "a\r\nb" becomes "ab".
    oneLine.remove(QLatin1Char('\r'));
    oneLine.remove(QLatin1Char('\n'));
    oneLine.remove(QChar(QChar::LineSeparator));
    oneLine.remove(QChar(QChar::ParagraphSeparator));
    clipboard->setText(oneLine, QClipboard::Clipboard);
}

}  // namespace tambly
