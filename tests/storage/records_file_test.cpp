/*
 * Checks how a records entry is worded, made fit for the file, turned into bytes and parsed back,
 * first in memory and then through a real file. FormatRecords and ParseRecords are tested as a
 * pair: entries go out in Windows-1251, each closed by CR LF, and come back in the same order,
 * blank ones included. MakeStorable must foretell what that trip does to a text. The file tests
 * each get a fresh temporary directory, so nothing exists there until a test makes it.
 */
#include "storage/records_file.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "game/records_entry.h"
#include "test_files.h"

namespace tambly {
namespace {

// "Игрок - строк = 12, ходов = 40." in Windows-1251.
const QByteArray kPlayerEntry =
    "\xC8\xE3\xF0\xEE\xEA - \xF1\xF2\xF0\xEE\xEA = 12, \xF5\xEE\xE4\xEE\xE2 = 40.";

TEST(RecordsEntryTest, IsNameLinesAndMovesInTheFixedWording) {
    const QString entry = QString::fromStdString(RecordsEntry("Игрок", "12", "40"));
    EXPECT_EQ(entry, QStringLiteral("Игрок - строк = 12, ходов = 40."));
    EXPECT_EQ(FormatRecords({entry}), kPlayerEntry + "\r\n");
}

TEST(RecordsEntryTest, EmptyNameIsKept) {
    EXPECT_EQ(QString::fromStdString(RecordsEntry("", "3", "0")),
              QStringLiteral(" - строк = 3, ходов = 0."));
}

struct StorableCase {
    const char* name;
    friend void PrintTo(const StorableCase& c, std::ostream* os) { *os << c.name; }
    QString text;
    QString stored;
};

class MakeStorableTest : public ::testing::TestWithParam<StorableCase> {};

TEST_P(MakeStorableTest, ShowsWhatTheFileWillHold) {
    const QString stored = MakeStorable(GetParam().text);
    EXPECT_EQ(stored, GetParam().stored);
    // What is shown is what comes back from the file, as one entry.
    EXPECT_EQ(ParseRecords(FormatRecords({GetParam().text})), QStringList{stored});
}

// Replacement goes character by character: CR LF becomes two spaces, a lone CR or LF one. A
// character the code page lacks becomes one question mark, and so does the emoji, although QString
// holds it as two code units. NUL must go too, because ParseRecords stops at it.
INSTANTIATE_TEST_SUITE_P(
    Cases, MakeStorableTest,
    ::testing::Values(
        StorableCase{"Russian", QStringLiteral("Ёжик №1 «Ю»"), QStringLiteral("Ёжик №1 «Ю»")},
        StorableCase{"LineBreaks", QStringLiteral("Вася\r\nи\rПетя\n"),
                     QStringLiteral("Вася  и Петя ")},
        StorableCase{"Nul", QString(QStringLiteral("a")) + QChar(u'\0') + u'b',
                     QStringLiteral("a?b")},
        StorableCase{"OutsideTheCodePage", QStringLiteral("李 Ωmega ünï"),
                     QStringLiteral("? ?mega ?n?")},
        StorableCase{"BeyondTheBasicPlane", QStringLiteral("x\U0001F600y"), QStringLiteral("x?y")},
        StorableCase{"Empty", QString(), QString()}),
    test::CaseName());

TEST(RecordsFormatTest, EmptyMiddleEntryIsKeptBothWays) {
    const QByteArray file =
        kPlayerEntry + "\r\n\r\nB - \xF1\xF2\xF0\xEE\xEA = 3, \xF5\xEE\xE4\xEE\xE2 = 1.\r\n";
    const QStringList entries = ParseRecords(file);
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0], QStringLiteral("Игрок - строк = 12, ходов = 40."));
    EXPECT_EQ(entries[1], QString());
    EXPECT_EQ(entries[2], QStringLiteral("B - строк = 3, ходов = 1."));
    EXPECT_EQ(FormatRecords(entries), file);
}

struct ParseCase {
    const char* name;
    friend void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }
    QByteArray text;
    QStringList entries;
};

class ParseRecordsTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseRecordsTest, EveryLineIsAnEntry) {
    EXPECT_EQ(ParseRecords(GetParam().text), GetParam().entries);
}

// A line end closes an entry rather than separating two, so "\r\n" is one empty entry while an
// empty file has none. Text after the last line end still counts. In the NUL case "b" is kept
// although the NUL cuts it off from its line end, and "c" and "d" are lost.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseRecordsTest,
    ::testing::Values(ParseCase{"EmptyFile", "", {}}, ParseCase{"OneEmptyLine", "\r\n", {""}},
                      ParseCase{"LoneCrAndLf", "a\rb\nc\r\n", {"a", "b", "c"}},
                      ParseCase{"NoFinalLineEnd", "a\r\nb", {"a", "b"}},
                      ParseCase{"NulEndsText", test::Raw("a\r\nb\0c\r\nd\r\n"), {"a", "b"}}),
    test::CaseName());

class RecordsFileTest : public ::testing::Test {
  protected:
    QString Path() const { return dir_.filePath("champions.sav"); }
    QTemporaryDir dir_;
};

TEST_F(RecordsFileTest, MissingFileIsAnEmptyList) {
    // Filled beforehand, so that a reader which returns early without clearing the list fails the
    // test.
    QStringList entries{"left over"};
    QString error;
    EXPECT_TRUE(ReadRecordsFile(Path(), &entries, &error));
    EXPECT_TRUE(entries.isEmpty());
    EXPECT_TRUE(error.isEmpty());
    // Reading must not create the file or leave anything else in the directory.
    EXPECT_TRUE(test::Entries(dir_.path()).isEmpty());
}

TEST_F(RecordsFileTest, FirstWinMakesAFileOfThatOneEntry) {
    QString error;
    ASSERT_TRUE(WriteRecordsFile(
        Path(), {QString::fromStdString(RecordsEntry("Игрок", "12", "40"))}, &error))
        << error.toStdString();
    EXPECT_EQ(test::ReadBytes(Path()), kPlayerEntry + "\r\n");
}

TEST_F(RecordsFileTest, ReadsBackWhatWasWrittenInOrder) {
    const QStringList entries{QStringLiteral("Яна - строк = 30, ходов = 99."), QString(),
                              QStringLiteral("Ян - строк = 5, ходов = 12.")};
    QString error;
    ASSERT_TRUE(WriteRecordsFile(Path(), entries, &error)) << error.toStdString();
    QStringList back;
    ASSERT_TRUE(ReadRecordsFile(Path(), &back, &error)) << error.toStdString();
    EXPECT_EQ(back, entries);
}

TEST_F(RecordsFileTest, UnreadableFileIsAnErrorNamingIt) {
    // A directory under the file's name exists but can't be read as a file, even by root, whom
    // permission bits would not stop. Only a missing file counts as an empty list.
    ASSERT_TRUE(QDir(dir_.path()).mkdir("champions.sav"));
    QStringList entries;
    QString error;
    EXPECT_FALSE(ReadRecordsFile(Path(), &entries, &error));
    EXPECT_TRUE(error.contains(Path())) << error.toStdString();
}

}  // namespace
}  // namespace tambly
