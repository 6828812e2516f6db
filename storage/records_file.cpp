#include "storage/records_file.h"

#include <QCoreApplication>
#include <QDir>
#include <algorithm>

#include "storage/cp1251.h"
#include "storage/file_io.h"
#include "storage/path_bytes.h"

namespace tambly {

namespace {

bool CheckCodec(const QString& path, QString* error) {
    if (Cp1251Available()) return true;
    if (error != nullptr) {
        *error = QCoreApplication::translate(
                     "tambly::RecordsFile",
                     "Не удается работать с файлом «%1»: в этой сборке программы нет "
                     "кодировки Windows-1251.")
                     .arg(QDir::toNativeSeparators(PathForPlayer(path)));
    }
    return false;
}

// Line breaks become spaces, a NUL '?'; most entries have neither and are
// not copied, as a long list passes through here at every write.
QString OneLine(const QString& text) {
    const bool oneLineAlready = std::none_of(
        text.cbegin(), text.cend(), [](QChar c) { return c == u'\r' || c == u'\n' || c == u'\0'; });
    if (oneLineAlready) return text;
    QString oneLine = text;
    for (QChar& c : oneLine) {
        if (c == u'\r' || c == u'\n') {
            c = u' ';
        } else if (c == u'\0') {
            c = u'?';
        }
    }
    return oneLine;
}

}  // namespace

QStringList ParseRecords(const QByteArray& text) {
    // Decoded once as a whole, not line by line: a converter per line made a
    // long list take seconds. The code page gives one character per byte, and
    // only the bytes of CR and LF give those characters, so the lines split
    // the same way before decoding or after.
    const qsizetype nul = text.indexOf('\0');
    const QString decoded = DecodeCp1251(nul < 0 ? text : text.first(nul));
    QStringList entries;
    const qsizetype size = decoded.size();
    // The next CR and the next LF, each found by Qt's vectorised search and
    // looked for again only once passed.
    qsizetype cr = decoded.indexOf(u'\r');
    qsizetype lf = decoded.indexOf(u'\n');
    qsizetype start = 0;
    while (start < size) {
        if (cr >= 0 && cr < start) cr = decoded.indexOf(u'\r', start);
        if (lf >= 0 && lf < start) lf = decoded.indexOf(u'\n', start);
        const qsizetype end = cr < 0 ? lf : lf < 0 ? cr : qMin(cr, lf);
        if (end < 0) {
            entries.append(QString(decoded.constData() + start, size - start));
            break;
        }
        entries.append(QString(decoded.constData() + start, end - start));
        start = end + 1;
        if (end == cr && start == lf) ++start;  // CR LF
    }
    return entries;
}

QByteArray FormatRecords(const QStringList& entries) {
    // One text encoded once: a converter per entry made a long list slow.
    // Encoding turns what the code page cannot hold into '?' as MakeStorable
    // does, so only the line breaks and NULs are its part here.
    QString text;
    qsizetype size = 0;
    for (const QString& entry : entries) size += entry.size() + 2;
    text.reserve(size);
    for (const QString& entry : entries) {
        text += OneLine(entry);
        text += u"\r\n";
    }
    return EncodeCp1251(text);
}

QString MakeStorable(const QString& text) {
    return KeepCp1251(OneLine(text));
}

bool RecordsFileOpens(const QString& path, QString* error) {
    switch (ReadFile(path, kMostRecordsBytes, nullptr, error)) {
        case ReadOutcome::Missing:
            return true;
        case ReadOutcome::Failed:
            return false;
        case ReadOutcome::Read:
            break;
    }
    return CheckCodec(path, error);
}

bool ReadRecordsFile(const QString& path, QStringList* out, QString* error) {
    QByteArray bytes;
    switch (ReadFile(path, kMostRecordsBytes, &bytes, error)) {
        case ReadOutcome::Missing:
            out->clear();
            return true;
        case ReadOutcome::Failed:
            return false;
        case ReadOutcome::Read:
            break;
    }
    if (!CheckCodec(path, error)) return false;
    *out = ParseRecords(bytes);
    return true;
}

bool WriteRecordsFile(const QString& path, const QStringList& entries, QString* error) {
    if (!CheckCodec(path, error)) return false;
    return WriteFileAtomically(path, FormatRecords(entries), error);
}

}  // namespace tambly
