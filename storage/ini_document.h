#pragma once
// An INI file kept line by line, so that writing our keys leaves everything else
// in the file (other sections, comments, blank lines, odd lines) byte for byte.

#include <QByteArray>
#include <QList>
#include <QString>

namespace tambly {

class IniDocument {
  public:
    IniDocument() = default;

    // Line ends may be CR LF, LF or CR; the first one found becomes the style of any
    // line we add (CR LF for a new file), except where a lone CR would merge with the
    // next line's LF: there the added line ends in CR LF. Text is read as Windows-1251.
    static IniDocument FromBytes(const QByteArray& bytes);
    QByteArray ToBytes() const;

    // Section and key names compare without regard to case. The first section of a
    // name and the first key of a name within it count; later duplicates are kept
    // but not read. Values come without the whitespace around them.
    bool Has(const QString& section, const QString& key) const;
    QString Value(const QString& section, const QString& key) const;

    // Replaces the value where the key stands; adds a missing key after the last key
    // of its section and a missing section at the end of the file.
    void SetValue(const QString& section, const QString& key, const QString& value);

  private:
    struct Line {
        QByteArray text;  // without its line end
        QByteArray end;   // "\r\n", "\n", "\r", or empty for a last line without one
    };

    // Index of the section's header line, or -1.
    qsizetype FindSection(const QString& section) const;
    // Index of the key's line inside the section that starts at header, or -1.
    qsizetype FindKey(qsizetype header, const QString& key) const;
    // One past the last line of the section that starts at header.
    qsizetype SectionEnd(qsizetype header) const;
    void InsertLine(qsizetype at, const QByteArray& text);

    QList<Line> lines_;
    QByteArray lineEnd_ = "\r\n";
};

}  // namespace tambly
