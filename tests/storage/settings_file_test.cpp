/*
 * Checks the settings code from a single number up to whole files. ParseIniInt turns the text of a
 * value into a number or the caller's default, and the file tests show the same fallback at work
 * key by key in ReadSettings, which returns usable settings even when there is no file to read.
 * WriteSettings is checked both on a missing file, where it lays out its six keys, and on an
 * existing one, where it changes its own keys and keeps the rest.
 */
#include "storage/settings_file.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <limits>

#include "test_files.h"

namespace tambly {
namespace {

// No valid case in the table yields this number, so a result of 352 can only mean that the default
// was used.
constexpr std::int32_t kDef = 352;

struct IntCase {
    const char* value;
    // The quotes make blanks and the empty value visible in a failure message.
    friend void PrintTo(const IntCase& c, std::ostream* os) { *os << '"' << c.value << '"'; }
    std::int32_t expected;
};

class ParseIniIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(ParseIniIntTest, ReadsDecimalAndHexOrGivesTheDefault) {
    EXPECT_EQ(ParseIniInt(QString::fromUtf8(GetParam().value), kDef), GetParam().expected)
        << "value \"" << GetParam().value << "\"";
}

// A sign goes with decimal only, and the whole text must be a number: "12abc" gives the default,
// not 12. Hexadecimal stops at 0x7FFFFFFF, so "$FFFFFFFF" is out of range and not -1. Leading
// zeros neither overflow nor mean octal, hence 12 for the last case. The cases keep GoogleTest's
// numbering, since values such as "-5" or "" can't serve as test names.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseIniIntTest,
    ::testing::Values(IntCase{"2", 2}, IntCase{"0", 0}, IntCase{"-5", -5}, IntCase{"+7", 7},
                      IntCase{" 42 ", 42}, IntCase{"0x200", 512}, IntCase{"0X200", 512},
                      IntCase{"$200", 512}, IntCase{"$ff", 255}, IntCase{"0x0", 0},
                      IntCase{"abc", kDef}, IntCase{"yes", kDef}, IntCase{"", kDef},
                      // "0x" alone is not hexadecimal, and as a decimal number it is nothing.
                      IntCase{"0x", kDef}, IntCase{"$", kDef}, IntCase{"0x1g", kDef},
                      IntCase{"12abc", kDef}, IntCase{"1.5", kDef}, IntCase{"-0x10", kDef},
                      IntCase{"$-10", kDef},
                      IntCase{"2147483647", std::numeric_limits<std::int32_t>::max()},
                      IntCase{"-2147483648", std::numeric_limits<std::int32_t>::min()},
                      IntCase{"0x7FFFFFFF", std::numeric_limits<std::int32_t>::max()},
                      // Out of the 32-bit range is not a number we can use: no wrapping around.
                      IntCase{"2147483648", kDef}, IntCase{"-2147483649", kDef},
                      IntCase{"99999999999", kDef}, IntCase{"0x80000000", kDef},
                      IntCase{"$FFFFFFFF", kDef}, IntCase{"000000000000000000012", 12}));

class SettingsFileTest : public ::testing::Test {
  protected:
    QString Path() const { return dir_.filePath("kelvor.ini"); }
    QTemporaryDir dir_;
};

// The numbers are spelled out instead of compared with Settings{}, so that a changed default makes
// these tests fail.
void ExpectDefaults(const Settings& s) {
    EXPECT_EQ(s.Width, 352);
    EXPECT_EQ(s.Height, 617);
    EXPECT_EQ(s.X, 10);
    EXPECT_EQ(s.Y, 10);
    EXPECT_TRUE(s.Sound);
    EXPECT_TRUE(s.Showlogo);
}

TEST_F(SettingsFileTest, MissingFileGivesDefaults) {
    ExpectDefaults(ReadSettings(Path()));
}

TEST_F(SettingsFileTest, DirectoryInsteadOfFileGivesDefaults) {
    ASSERT_TRUE(QDir(dir_.path()).mkdir("kelvor.ini"));
    ExpectDefaults(ReadSettings(Path()));
}

// Each key falls back on its own: the missing Height and the unreadable X take their defaults,
// while Y next to it is still read, $20 being 32.
TEST_F(SettingsFileTest, ReadsWhatIsThereAndDefaultsTheRest) {
    test::WriteBytes(Path(),
                     "[Size]\r\nWidth=0x200\r\n[Position]\r\nX=abc\r\nY=$20\r\n"
                     "[Options]\r\nSound=0\r\nShowlogo=2\r\n");
    const Settings s = ReadSettings(Path());
    EXPECT_EQ(s.Width, 512);
    EXPECT_EQ(s.Height, 617);
    EXPECT_EQ(s.X, 10);
    EXPECT_EQ(s.Y, 32);
    EXPECT_FALSE(s.Sound);
    EXPECT_TRUE(s.Showlogo);
}

struct OptionCase {
    const char* value;
    friend void PrintTo(const OptionCase& c, std::ostream* os) { *os << '"' << c.value << '"'; }
    bool on;
};

// TestWithParam brings its own Test base, which would clash with the one from SettingsFileTest.
// WithParamInterface adds only the parameter.
class SettingsOptionTest : public SettingsFileTest,
                           public ::testing::WithParamInterface<OptionCase> {};

TEST_P(SettingsOptionTest, OptionIsOnExactlyWhenItsNumberIsNotZero) {
    test::WriteBytes(Path(), QByteArray("[Options]\r\nSound=") + GetParam().value + "\r\n");
    EXPECT_EQ(ReadSettings(Path()).Sound, GetParam().on) << "Sound=" << GetParam().value;
}

// Text that is not a number gives the default, which is on, so "no" and the empty value switch the
// sound on just as "yes" does. Only a value that reads as zero, in decimal or hexadecimal, turns
// it off.
INSTANTIATE_TEST_SUITE_P(Table, SettingsOptionTest,
                         ::testing::Values(OptionCase{"0", false}, OptionCase{"1", true},
                                           OptionCase{"2", true}, OptionCase{"-1", true},
                                           OptionCase{"yes", true}, OptionCase{"", true},
                                           OptionCase{"$0", false}, OptionCase{"no", true}));

TEST_F(SettingsFileTest, FileWrittenFromDefaultsHoldsTheSixKeysInOrder) {
    QString error;
    ASSERT_TRUE(WriteSettings(Path(), Settings{}, &error)) << error.toStdString();
    EXPECT_EQ(test::ReadBytes(Path()), QByteArray("[Size]\r\nWidth=352\r\nHeight=617\r\n"
                                                  "[Position]\r\nX=10\r\nY=10\r\n"
                                                  "[Options]\r\nSound=1\r\nShowlogo=1\r\n"));
}

// All six values differ from the defaults, so a key lost on the way would show up as its default.
// Zero and negative numbers must come back as they are and not count as absent.
TEST_F(SettingsFileTest, WhatIsWrittenIsReadBack) {
    Settings s;
    s.Width = 800;
    s.Height = 0;
    s.X = -1920;
    s.Y = 2147483647;
    s.Sound = false;
    s.Showlogo = false;
    QString error;
    ASSERT_TRUE(WriteSettings(Path(), s, &error)) << error.toStdString();
    const Settings back = ReadSettings(Path());
    EXPECT_EQ(back.Width, 800);
    EXPECT_EQ(back.Height, 0);
    EXPECT_EQ(back.X, -1920);
    EXPECT_EQ(back.Y, 2147483647);
    EXPECT_FALSE(back.Sound);
    EXPECT_FALSE(back.Showlogo);
}

TEST_F(SettingsFileTest, WritingKeepsForeignSectionsAndComments) {
    const QByteArray before =
        "; written by hand\n"
        "[Editor]\n"
        "Font=Courier\n"
        "\n"
        "[Options]\n"
        "Sound=1\n"
        "Volume=80\n";
    test::WriteBytes(Path(), before);
    Settings s;
    s.Sound = false;
    QString error;
    ASSERT_TRUE(WriteSettings(Path(), s, &error)) << error.toStdString();
    // Sound is changed where it stands and Volume stays below it. Showlogo is missing, so it joins
    // the end of the existing [Options], and the two absent sections follow at the end of the
    // file. That is why the order differs from a new file's. The added lines end in LF like the
    // rest of this file, although a new file gets CR LF.
    EXPECT_EQ(test::ReadBytes(Path()), QByteArray("; written by hand\n"
                                                  "[Editor]\n"
                                                  "Font=Courier\n"
                                                  "\n"
                                                  "[Options]\n"
                                                  "Sound=0\n"
                                                  "Volume=80\n"
                                                  "Showlogo=1\n"
                                                  "[Size]\n"
                                                  "Width=352\n"
                                                  "Height=617\n"
                                                  "[Position]\n"
                                                  "X=10\n"
                                                  "Y=10\n"));
}

}  // namespace
}  // namespace tambly
