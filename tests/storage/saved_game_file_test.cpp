/*
 * Checks the text form of a saved game and the functions that move it to and from disk. The text
 * is a count of board lines, that many lines of nine digits, then the moves made and the lines
 * written. Parsing is all or nothing: it gives either a whole game or an error that names the
 * first bad line. NewGame and kNewGameFile are the same game as a value and as bytes, and most
 * tests compare against one of them, so the two must change together.
 */
#include "storage/saved_game_file.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "storage/app_paths.h"
#include "test_files.h"

namespace tambly {
namespace {

using Line = BoardSnapshot::Line;

// The cells are the digits of 1 to 9 and 11 to 19 written one after another, 27 in all, which
// fills three lines exactly.
BoardSnapshot NewGame() {
    BoardSnapshot game;
    game.lines = {Line{1, 2, 3, 4, 5, 6, 7, 8, 9}, Line{1, 1, 1, 2, 1, 3, 1, 4, 1},
                  Line{5, 1, 6, 1, 7, 1, 8, 1, 9}};
    game.MovesMade = 0;
    game.LinesWritten = 3;
    return game;
}

// A full Board of 100 lines with every digit and crossed-out cells in many places.
BoardSnapshot FullGame() {
    BoardSnapshot game;
    for (int k = 0; k < kLines; ++k) {
        Line line{};
        for (int c = 0; c < 9; ++c) line[c] = static_cast<std::int8_t>((k * 7 + c * 3) % 10);
        game.lines.push_back(line);
    }
    game.MovesMade = 2147483647;
    // Written as a subtraction because 2147483648 doesn't fit in a 32-bit int, and the minus sign
    // would be applied only after the literal. Together the two counters cover both ends of the
    // range.
    game.LinesWritten = -2147483647 - 1;
    return game;
}

// A field added to BoardSnapshot has to be added here as well, or the round trip would not notice
// its loss.
void ExpectSameGame(const BoardSnapshot& actual, const BoardSnapshot& expected) {
    EXPECT_EQ(actual.lines, expected.lines);
    EXPECT_EQ(actual.MovesMade, expected.MovesMade);
    EXPECT_EQ(actual.LinesWritten, expected.LinesWritten);
}

// The first 3 counts the board lines that follow, while the last 3 is LinesWritten. They agree
// only in this game: with an empty board the count is 0 whatever LinesWritten says.
const QByteArray kNewGameFile = "3\r\n123456789\r\n111213141\r\n516171819\r\n0\r\n3\r\n";

TEST(SavedGameFormatTest, NewGameIsSixLinesEachEndingCrLf) {
    EXPECT_EQ(FormatSavedGame(NewGame()), kNewGameFile);
}

TEST(SavedGameFormatTest, EmptyBoardIsCountZeroAndTheTwoCounters) {
    BoardSnapshot won;
    won.MovesMade = 40;
    won.LinesWritten = 12;
    EXPECT_EQ(FormatSavedGame(won), QByteArray("0\r\n40\r\n12\r\n"));
}

TEST(SavedGameFormatTest, RoundTripsEveryShapeOfGame) {
    BoardSnapshot empty;
    empty.MovesMade = 5;
    for (const BoardSnapshot& game : {empty, NewGame(), FullGame()}) {
        const SavedGameParseResult parsed = ParseSavedGame(FormatSavedGame(game));
        ASSERT_TRUE(parsed.game.has_value()) << parsed.error.toStdString();
        EXPECT_TRUE(parsed.error.isEmpty());
        ExpectSameGame(*parsed.game, game);
    }
}

struct GoodCase {
    const char* name;
    friend void PrintTo(const GoodCase& c, std::ostream* os) { *os << c.name; }
    QByteArray text;
};

class SavedGameReadsTest : public ::testing::TestWithParam<GoodCase> {};

// Each of these texts holds the new game; they differ in what the reader must see
// through.
TEST_P(SavedGameReadsTest, ReadsTheNewGame) {
    const SavedGameParseResult parsed = ParseSavedGame(GetParam().text);
    ASSERT_TRUE(parsed.game.has_value()) << parsed.error.toStdString();
    ExpectSameGame(*parsed.game, NewGame());
}

// Only the first nine characters of a board line count, so "1112131410" reads as 111213141.
// Numbers may have a sign and blanks around them, and "-0" is 0. A QByteArray made from a plain
// char pointer would end at the first NUL, so that text goes through test::Raw.
INSTANTIATE_TEST_SUITE_P(
    Cases, SavedGameReadsTest,
    ::testing::Values(
        GoodCase{"CrLf", kNewGameFile},
        GoodCase{"LoneLf", "3\n123456789\n111213141\n516171819\n0\n3\n"},
        GoodCase{"LoneCr", "3\r123456789\r111213141\r516171819\r0\r3\r"},
        GoodCase{"MixedAndNoFinalEnd", "3\r\n123456789\r111213141\n516171819\r\n0\n3"},
        GoodCase{"NulEndsTheText",
                 test::Raw("3\r\n123456789\r\n111213141\r\n516171819\r\n0\r\n3\r\n\0x\r\n")},
        GoodCase{"CharactersAfterTheNinthIgnored",
                 "3\r\n123456789abc\r\n1112131410\r\n516171819 \r\n0\r\n3\r\n"},
        GoodCase{"LinesAfterTheCountersIgnored", kNewGameFile + "not a number\r\n7\r\n"},
        GoodCase{"SignsAndSpacesAroundNumbers",
                 " +3 \r\n123456789\r\n111213141\r\n516171819\r\n-0\r\n\t3\r\n"}),
    test::CaseName());

struct BadCase {
    const char* name;
    friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }
    QByteArray text;
    int badLine;          // the line the message must name
    const char* mention;  // and something of what it says is wrong there
};

class SavedGameRefusesTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(SavedGameRefusesTest, RefusesTheWholeFileAndSaysWhere) {
    const BadCase& c = GetParam();
    const SavedGameParseResult parsed = ParseSavedGame(c.text);
    EXPECT_FALSE(parsed.game.has_value());
    EXPECT_TRUE(
        parsed.error.startsWith(QStringLiteral("Строка %1 сохраненной игры: ").arg(c.badLine)))
        << parsed.error.toStdString();
    EXPECT_TRUE(parsed.error.contains(QString::fromUtf8(c.mention))) << parsed.error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SavedGameRefusesTest,
    ::testing::Values(
        BadCase{"EmptyFile", "", 1, "ее в файле нет"},
        BadCase{"CountNotAnInteger", "three\r\n0\r\n3\r\n", 1, "«three»"},
        BadCase{"CountAbove100", "101\r\n0\r\n3\r\n", 1, "от 0 до 100"},
        BadCase{"CountNegative", "-1\r\n0\r\n3\r\n", 1, "-1"},
        BadCase{"LetterOnBoardLine", "3\r\n123456789\r\n1112a3141\r\n516171819\r\n0\r\n3\r\n", 3,
                "клетке 5"},
        BadCase{"SignOnBoardLine", "1\r\n-23456789\r\n0\r\n1\r\n", 2, "«-»"},
        BadCase{"ShortBoardLine", "1\r\n12345678\r\n0\r\n1\r\n", 2, "«12345678»"},
        BadCase{"EmptyBoardLine", "2\r\n123456789\r\n\r\n0\r\n2\r\n", 3, "девять цифр"},
        BadCase{"MovesNotAnInteger", "1\r\n123456789\r\n1O\r\n1\r\n", 3, "количество ходов"},
        BadCase{"LinesWrittenTooBig", "1\r\n123456789\r\n0\r\n2147483648\r\n", 4, "2147483648"},
        BadCase{"LastLineMissing", "3\r\n123456789\r\n111213141\r\n516171819\r\n0\r\n", 6,
                "ее в файле нет"},
        BadCase{"BoardLinesMissing", "3\r\n123456789\r\n", 3, "ее в файле нет"},
        BadCase{"NulCutsTheCounters", test::Raw("1\r\n123456789\r\n5\0\r\n6\r\n"), 4,
                "ее в файле нет"}),
    test::CaseName());

class SavedGameFileTest : public ::testing::Test {
  protected:
    QTemporaryDir dir_;
};

TEST_F(SavedGameFileTest, WritesExactlyTheFormattedBytes) {
    ASSERT_TRUE(dir_.isValid());
    const QString path = dir_.filePath("digigts.sav");
    // This text is 57 bytes and the new game 42, so writing over it without cutting the file would
    // leave 15 old bytes at the end.
    test::WriteBytes(path, "an older, longer saved game that must be replaced whole\r\n");
    QString error;
    ASSERT_TRUE(WriteSavedGameFile(path, NewGame(), &error)) << error.toStdString();
    EXPECT_EQ(test::ReadBytes(path), kNewGameFile);
    // Nothing but the saved game may remain, so any helper file used during the write must be gone
    // by now.
    EXPECT_EQ(test::Entries(dir_.path()), QStringList{"digigts.sav"});
}

TEST_F(SavedGameFileTest, RelativePathLandsInDataUnderTheCurrentDirectory) {
    ASSERT_TRUE(QDir(dir_.path()).mkdir("Data"));
    {
        // The current directory belongs to the whole process, so the change is confined to this
        // block.
        test::CurrentDirGuard cwd(dir_.path());
        QString error;
        ASSERT_TRUE(WriteSavedGameFile(SavedGameFile, NewGame(), &error)) << error.toStdString();
        QByteArray bytes;
        ASSERT_TRUE(ReadWholeFile(SavedGameFile, &bytes, &error)) << error.toStdString();
        EXPECT_EQ(bytes, kNewGameFile);
    }
    // Uses the temporary directory's own path, so it finds the file only if the relative path was
    // resolved against that directory.
    EXPECT_EQ(test::ReadBytes(dir_.filePath("Data/digigts.sav")), kNewGameFile);
}

// Unlike the records reader, ReadWholeFile treats a missing file as a failure, and it must leave
// the caller's bytes as they were.
TEST_F(SavedGameFileTest, ReadingAMissingFileFailsNamingIt) {
    const QString path = dir_.filePath("digigts.sav");
    QByteArray bytes = "untouched";
    QString error;
    EXPECT_FALSE(ReadWholeFile(path, &bytes, &error));
    EXPECT_EQ(bytes, QByteArray("untouched"));
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
}

TEST_F(SavedGameFileTest, ReadingADirectoryFailsNamingIt) {
    const QString path = dir_.filePath("digigts.sav");
    ASSERT_TRUE(QDir(dir_.path()).mkdir("digigts.sav"));
    QByteArray bytes;
    QString error;
    EXPECT_FALSE(ReadWholeFile(path, &bytes, &error));
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
}

}  // namespace
}  // namespace tambly
