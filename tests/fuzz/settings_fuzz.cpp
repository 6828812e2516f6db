// Any bytes as the settings file, the last 17 of them (when there are that many)
// giving the values to write. Reading keeps every byte; the written values read
// back; a second write changes nothing; and every line that is not one of our
// six keys comes through the write exactly as it was.

#include <QByteArray>
#include <QList>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "storage/ini_document.h"
#include "storage/settings_file.h"
#include "tests/fuzz/fuzz_check.h"

namespace tambly {
namespace {

struct Line {
    QByteArray text;
    QByteArray end;
};

// The file's lines with their ends, split independently of the editor: an end is
// CR LF, a lone LF or a lone CR.
QList<Line> Lines(const QByteArray& bytes) {
    QList<Line> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size();) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        const qsizetype length = c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n' ? 2 : 1;
        lines.append({bytes.mid(start, i - start), bytes.mid(i, length)});
        i += length;
        start = i;
    }
    if (start < bytes.size()) lines.append({bytes.mid(start), {}});
    return lines;
}

bool operator==(const Settings& a, const Settings& b) {
    return a.Width == b.Width && a.Height == b.Height && a.X == b.X && a.Y == b.Y &&
           a.Sound == b.Sound && a.Showlogo == b.Showlogo;
}

// The lines a write may add: our sections and our keys with the written values.
QList<QByteArray> AddableLines(const Settings& s) {
    return {"[Size]",
            "[Position]",
            "[Options]",
            "Width=" + QByteArray::number(s.Width),
            "Height=" + QByteArray::number(s.Height),
            "X=" + QByteArray::number(s.X),
            "Y=" + QByteArray::number(s.Y),
            QByteArray("Sound=") + (s.Sound ? "1" : "0"),
            QByteArray("Showlogo=") + (s.Showlogo ? "1" : "0")};
}

// A key line whose value was replaced: everything up to the '=' (and the spacing
// after it) as it was, then one of the written values.
bool IsRewrittenKey(const QByteArray& before, const QByteArray& after, const Settings& s) {
    const qsizetype eq = before.indexOf('=');
    if (eq < 0) return false;
    qsizetype valueStart = eq + 1;
    while (valueStart < before.size() && (before[valueStart] == ' ' || before[valueStart] == '\t'))
        ++valueStart;
    if (!after.startsWith(before.left(valueStart))) return false;
    const QByteArray value = after.mid(valueStart);
    for (const std::int32_t v : {s.Width, s.Height, s.X, s.Y, 0, 1})
        if (value == QByteArray::number(v)) return true;
    return false;
}

void CheckOtherLinesSurvive(const QByteArray& before, const QByteArray& after, const Settings& s) {
    const QList<Line> old = Lines(before);
    const QList<Line> now = Lines(after);
    const QList<QByteArray> addable = AddableLines(s);
    qsizetype j = 0;
    int added = 0;
    int rewritten = 0;
    for (qsizetype i = 0; i < old.size(); ++i) {
        // A last line without an end gets one when something follows it.
        const bool endMayChange = i == old.size() - 1 && old[i].end.isEmpty();
        for (;;) {
            FUZZ_CHECK(j < now.size());
            const bool sameEnd = now[j].end == old[i].end || endMayChange;
            if (now[j].text == old[i].text && sameEnd) break;
            if (IsRewrittenKey(old[i].text, now[j].text, s) && sameEnd) {
                ++rewritten;
                break;
            }
            FUZZ_CHECK(addable.contains(now[j].text));
            ++added;
            ++j;
        }
        ++j;
    }
    for (; j < now.size(); ++j) {
        FUZZ_CHECK(addable.contains(now[j].text));
        ++added;
    }
    FUZZ_CHECK(added <= 9 && rewritten <= 6);
}

std::int32_t Int32At(const std::uint8_t* p) {
    std::int32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

}  // namespace
}  // namespace tambly

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tambly;
    constexpr std::size_t kValueBytes = 17;
    Settings wanted;
    std::size_t fileSize = size;
    if (size >= kValueBytes) {
        fileSize = size - kValueBytes;
        const std::uint8_t* v = data + fileSize;
        wanted = {Int32At(v),      Int32At(v + 4),   Int32At(v + 8),
                  Int32At(v + 12), (v[16] & 1) != 0, (v[16] & 2) != 0};
    }
    const QByteArray file(reinterpret_cast<const char*>(data), static_cast<qsizetype>(fileSize));

    FUZZ_CHECK(IniDocument::FromBytes(file).ToBytes() == file);
    (void)ParseSettings(file);

    const QByteArray written = FormatSettings(file, wanted);
    FUZZ_CHECK(ParseSettings(written) == wanted);
    FUZZ_CHECK(FormatSettings(written, wanted) == written);
    CheckOtherLinesSurvive(file, written, wanted);
    return 0;
}
