#include "storage/records_file.h"

#include <QCoreApplication>
#include <QDir>

#include "storage/cp1251.h"
#include "storage/file_io.h"
#include "storage/path_bytes.h"
#include "storage/text_lines.h"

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

}  // namespace

QStringList ParseRecords(const QByteArray& text) {
    QStringList entries;
    for (const QByteArray& line : SplitTextLines(text)) entries.append(DecodeCp1251(line));
    return entries;
}

QByteArray FormatRecords(const QStringList& entries) {
    QByteArray out;
    for (const QString& entry : entries) {
        out += EncodeCp1251(MakeStorable(entry));
        out += "\r\n";
    }
    return out;
}

QString MakeStorable(const QString& text) {
    QString oneLine = text;
    for (QChar& c : oneLine) {
        if (c == u'\r' || c == u'\n') {
            c = u' ';
        } else if (c == u'\0') {
            c = u'?';
        }
    }
    return KeepCp1251(oneLine);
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
