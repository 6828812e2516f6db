/*
 * Copies out each line in one pass without its line end; empty text gives an empty list.
 */
#include "storage/text_lines.h"

namespace tambly {

QList<QByteArray> SplitTextLines(const QByteArray& text) {
    qsizetype end = text.indexOf('\0');
    if (end < 0) end = text.size();

    QList<QByteArray> lines;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < end) {
        const char c = text.at(i);
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        lines.append(text.mid(start, i - start));
        ++i;
        // Otherwise the LF of a CR LF would count as a second end and add an empty line.
        if (c == '\r' && i < end && text.at(i) == '\n') ++i;
        start = i;
    }
    if (start < end) lines.append(text.mid(start, end - start));
    return lines;
}

}  // namespace tambly
