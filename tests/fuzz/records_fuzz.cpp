// Any bytes as the records file, and any text as a winner's name. What is read
// comes back the same through the writer, and an entry reads back exactly as
// the records window showed it.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>

#include "game/records_entry.h"
#include "storage/records_file.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tambly;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    // Read, write, read: what was read is what the file then holds, as storable text.
    const QStringList entries = ParseRecords(bytes);
    const QByteArray written = FormatRecords(entries);
    QStringList storable;
    for (const QString& entry : entries) storable.append(MakeStorable(entry));
    FUZZ_CHECK(ParseRecords(written) == storable);
    FUZZ_CHECK(FormatRecords(ParseRecords(written)) == written);
    // A file already in the writer's form (every line ends in CR LF and holds
    // only storable text) is written back byte for byte.
    if (storable == entries && !bytes.contains('\0')) {
        bool writerForm = true;
        qsizetype lines = 0;
        for (qsizetype at = 0; writerForm && at < bytes.size(); ++lines) {
            const qsizetype end = bytes.indexOf("\r\n", at);
            writerForm = end >= 0 && !bytes.mid(at, end - at).contains('\r') &&
                         !bytes.mid(at, end - at).contains('\n');
            at = end + 2;
        }
        if (writerForm) FUZZ_CHECK(written == bytes && lines == entries.size());
    }

    // The same bytes as a name typed into the win dialog.
    const QString name = QString::fromUtf8(bytes);
    const QString entry =
        MakeStorable(QString::fromStdString(RecordsEntry(name.toStdString(), "12", "40")));
    FUZZ_CHECK(ParseRecords(FormatRecords({entry})) == QStringList{entry});
    return 0;
}
