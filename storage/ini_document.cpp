#include "storage/ini_document.h"

#include "storage/cp1251.h"

namespace tambly {

namespace {

// What one line of the file means; everything else about the line stays untouched.
struct Parsed {
    enum Kind { Other, Section, Key } kind = Other;
    QString name;   // section or key name, trimmed
    QString value;  // for a key line, trimmed
};

QByteArray WithoutBom(const QByteArray& text) {
    static const QByteArray kBom("\xEF\xBB\xBF");
    return text.startsWith(kBom) ? text.mid(kBom.size()) : text;
}

Parsed ParseLine(const QByteArray& raw) {
    const QString text = DecodeCp1251(raw).trimmed();
    Parsed parsed;
    if (text.isEmpty() || text.front() == u';' || text.front() == u'#') return parsed;
    if (text.front() == u'[') {
        qsizetype close = text.indexOf(u']');
        if (close < 0) close = text.size();
        parsed.kind = Parsed::Section;
        parsed.name = text.mid(1, close - 1).trimmed();
        return parsed;
    }
    const qsizetype eq = text.indexOf(u'=');
    if (eq < 0) return parsed;
    parsed.kind = Parsed::Key;
    parsed.name = text.left(eq).trimmed();
    parsed.value = text.mid(eq + 1).trimmed();
    return parsed;
}

bool SameName(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

}  // namespace

IniDocument IniDocument::FromBytes(const QByteArray& bytes) {
    IniDocument doc;
    bool styleKnown = false;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < bytes.size()) {
        const char c = bytes.at(i);
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        const qsizetype endLength =
            (c == '\r' && i + 1 < bytes.size() && bytes.at(i + 1) == '\n') ? 2 : 1;
        Line line{bytes.mid(start, i - start), bytes.mid(i, endLength)};
        if (!styleKnown) {
            doc.lineEnd_ = line.end;
            styleKnown = true;
        }
        doc.lines_.append(std::move(line));
        i += endLength;
        start = i;
    }
    if (start < bytes.size()) doc.lines_.append(Line{bytes.mid(start), QByteArray()});
    return doc;
}

QByteArray IniDocument::ToBytes() const {
    QByteArray out;
    for (const Line& line : lines_) {
        out += line.text;
        out += line.end;
    }
    return out;
}

qsizetype IniDocument::FindSection(const QString& section) const {
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        const QByteArray text = i == 0 ? WithoutBom(lines_[i].text) : lines_[i].text;
        const Parsed parsed = ParseLine(text);
        if (parsed.kind == Parsed::Section && SameName(parsed.name, section)) return i;
    }
    return -1;
}

qsizetype IniDocument::SectionEnd(qsizetype header) const {
    qsizetype i = header + 1;
    while (i < lines_.size() && ParseLine(lines_[i].text).kind != Parsed::Section) ++i;
    return i;
}

qsizetype IniDocument::FindKey(qsizetype header, const QString& key) const {
    const qsizetype end = SectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const Parsed parsed = ParseLine(lines_[i].text);
        if (parsed.kind == Parsed::Key && SameName(parsed.name, key)) return i;
    }
    return -1;
}

bool IniDocument::Has(const QString& section, const QString& key) const {
    const qsizetype header = FindSection(section);
    return header >= 0 && FindKey(header, key) >= 0;
}

QString IniDocument::Value(const QString& section, const QString& key) const {
    const qsizetype header = FindSection(section);
    if (header < 0) return QString();
    const qsizetype at = FindKey(header, key);
    if (at < 0) return QString();
    return ParseLine(lines_[at].text).value;
}

void IniDocument::InsertLine(qsizetype at, const QByteArray& text) {
    // A last line without its line end gets one before anything follows it.
    if (at > 0 && lines_[at - 1].end.isEmpty()) lines_[at - 1].end = lineEnd_;
    // A lone CR in front of a blank line that ends in LF would read back as one
    // CR LF and swallow that blank line; CR LF cannot merge with what follows.
    QByteArray end = lineEnd_;
    if (end == "\r" && at < lines_.size() && lines_[at].text.isEmpty() &&
        lines_[at].end.startsWith('\n')) {
        end = "\r\n";
    }
    lines_.insert(at, Line{text, std::move(end)});
}

void IniDocument::SetValue(const QString& section, const QString& key, const QString& value) {
    const QByteArray keyLine = EncodeCp1251(key + u'=' + value);
    const qsizetype header = FindSection(section);
    if (header < 0) {
        InsertLine(lines_.size(), EncodeCp1251(u'[' + section + u']'));
        InsertLine(lines_.size(), keyLine);
        return;
    }

    const qsizetype at = FindKey(header, key);
    if (at >= 0) {
        Line& line = lines_[at];
        if (ParseLine(line.text).value == value) return;
        // Keep the key as it was spelt and the spacing around '=', change only the value.
        const qsizetype eq = line.text.indexOf('=');
        qsizetype valueStart = eq + 1;
        while (valueStart < line.text.size() &&
               (line.text.at(valueStart) == ' ' || line.text.at(valueStart) == '\t')) {
            ++valueStart;
        }
        line.text = line.text.left(valueStart) + EncodeCp1251(value);
        return;
    }

    // After the section's last key, so that blank lines and comments that lead into
    // the next section stay in front of it.
    const qsizetype end = SectionEnd(header);
    qsizetype insertAt = header + 1;
    for (qsizetype i = header + 1; i < end; ++i) {
        if (ParseLine(lines_[i].text).kind == Parsed::Key) insertAt = i + 1;
    }
    InsertLine(insertAt, keyLine);
}

}  // namespace tambly
