#include "storage/ini_document.h"

#include <gtest/gtest.h>

#include "test_files.h"

namespace tambly {
namespace {

void SetOurSixKeys(IniDocument& ini) {
    ini.SetValue("Size", "Width", "400");
    ini.SetValue("Size", "Height", "617");
    ini.SetValue("Position", "X", "-20");
    ini.SetValue("Position", "Y", "10");
    ini.SetValue("Options", "Sound", "0");
    ini.SetValue("Options", "Showlogo", "1");
}

TEST(IniDocumentTest, KeepsEveryOtherLineByteForByte) {
    const QByteArray before =
        "; settings of the game\r\n"
        "\r\n"
        "[Other]\r\n"
        "Width=999\r\n"
        "  odd line without equals  \r\n"
        "[size]\r\n"
        "  width = 352   \r\n"
        "height=617   \r\n"
        "\r\n"
        "# about the position\r\n"
        "[Position]\r\n"
        "X=10\r\n"
        "Extra=\xE4\xE0\r\n"
        "\r\n"
        "[Tail]\r\n"
        "a=b\r\n";
    IniDocument ini = IniDocument::FromBytes(before);
    SetOurSixKeys(ini);
    // Width keeps its spelling and spacing but takes the new value; Height had the
    // same value already and stays as it was, trailing spaces included; Y goes after
    // the last key of its section; Options is new and comes last.
    const QByteArray after =
        "; settings of the game\r\n"
        "\r\n"
        "[Other]\r\n"
        "Width=999\r\n"
        "  odd line without equals  \r\n"
        "[size]\r\n"
        "  width = 400\r\n"
        "height=617   \r\n"
        "\r\n"
        "# about the position\r\n"
        "[Position]\r\n"
        "X=-20\r\n"
        "Extra=\xE4\xE0\r\n"
        "Y=10\r\n"
        "\r\n"
        "[Tail]\r\n"
        "a=b\r\n"
        "[Options]\r\n"
        "Sound=0\r\n"
        "Showlogo=1\r\n";
    EXPECT_EQ(ini.ToBytes(), after);
}

TEST(IniDocumentTest, NewDocumentUsesCrLfAndOurOrder) {
    IniDocument ini;
    SetOurSixKeys(ini);
    EXPECT_EQ(ini.ToBytes(), QByteArray("[Size]\r\nWidth=400\r\nHeight=617\r\n"
                                        "[Position]\r\nX=-20\r\nY=10\r\n"
                                        "[Options]\r\nSound=0\r\nShowlogo=1\r\n"));
}

struct StyleCase {
    const char* name;
    friend void PrintTo(const StyleCase& c, std::ostream* os) { *os << c.name; }
    QByteArray before;
    QByteArray after;
};

class IniLineEndTest : public ::testing::TestWithParam<StyleCase> {};

TEST_P(IniLineEndTest, AddedLinesFollowTheFilesLineEnds) {
    IniDocument ini = IniDocument::FromBytes(GetParam().before);
    ini.SetValue("Size", "Height", "617");
    ini.SetValue("Options", "Sound", "1");
    EXPECT_EQ(ini.ToBytes(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IniLineEndTest,
    ::testing::Values(
        StyleCase{"Lf", "[Size]\nWidth=1\n", "[Size]\nWidth=1\nHeight=617\n[Options]\nSound=1\n"},
        StyleCase{"Cr", "[Size]\rWidth=1\r", "[Size]\rWidth=1\rHeight=617\r[Options]\rSound=1\r"},
        StyleCase{"LastLineWithoutEnd", "[Size]\r\nWidth=1",
                  "[Size]\r\nWidth=1\r\nHeight=617\r\n[Options]\r\nSound=1\r\n"},
        StyleCase{"MixedKeepsEachOwnEnd", "[Size]\nWidth=1\r\n; note\r",
                  "[Size]\nWidth=1\r\nHeight=617\n; note\r[Options]\nSound=1\n"},
        // A lone CR in front of a blank LF line would read back as one CR LF.
        StyleCase{"CrBeforeBlankLfLine", "[Size]\rWidth=400\n\n[Options]\rSound=0\r",
                  "[Size]\rWidth=400\nHeight=617\r\n\n[Options]\rSound=1\r"},
        StyleCase{"CrBeforeBlankCrLfLine", "[Size]\rWidth=400\n\r\n[Options]\rSound=0\r",
                  "[Size]\rWidth=400\nHeight=617\r\r\n[Options]\rSound=1\r"}),
    test::CaseName());

TEST(IniDocumentTest, ReadsLikeWindowsIniFiles) {
    const IniDocument ini = IniDocument::FromBytes(
        "Stray=1\r\n"
        "[OPTIONS]\r\n"
        "; Sound=7\r\n"
        "sound =  2 \r\n"
        "Sound=3\r\n"
        "Empty=\r\n"
        "[Options]\r\n"
        "Showlogo=0\r\n");
    EXPECT_EQ(ini.Value("Options", "Sound"), QStringLiteral("2"));
    EXPECT_TRUE(ini.Has("options", "EMPTY"));
    EXPECT_EQ(ini.Value("Options", "Empty"), QString());
    // Only the first section of a name counts, and a key before any section is in none.
    EXPECT_FALSE(ini.Has("Options", "Showlogo"));
    EXPECT_FALSE(ini.Has("", "Stray"));
    EXPECT_FALSE(ini.Has("Options", "Width"));
    EXPECT_FALSE(ini.Has("Size", "Width"));
}

TEST(IniDocumentTest, ByteOrderMarkDoesNotHideTheFirstSection) {
    const QByteArray bytes = "\xEF\xBB\xBF[Size]\r\nWidth=512\r\n";
    IniDocument ini = IniDocument::FromBytes(bytes);
    EXPECT_EQ(ini.Value("Size", "Width"), QStringLiteral("512"));
    ini.SetValue("Size", "Width", "512");
    EXPECT_EQ(ini.ToBytes(), bytes);
}

// Written and read back, the file from the report keeps its blank line, every
// other line stays as it was, and a second write changes nothing.
TEST(IniDocumentTest, MixedLineEndsKeepTheBlankLine) {
    const QByteArray before =
        "[Size]\rWidth=400\n\n[Position]\rX=10\rY=10\r[Options]\rSound=0\rShowlogo=0\r";
    IniDocument ini = IniDocument::FromBytes(before);
    ini.SetValue("Size", "Width", "400");
    ini.SetValue("Size", "Height", "617");
    const QByteArray written = ini.ToBytes();
    EXPECT_EQ(written,
              "[Size]\rWidth=400\nHeight=617\r\n\n[Position]\rX=10\rY=10\r[Options]\rSound=0\r"
              "Showlogo=0\r");

    IniDocument again = IniDocument::FromBytes(written);
    again.SetValue("Size", "Width", "400");
    again.SetValue("Size", "Height", "617");
    EXPECT_EQ(again.ToBytes(), written);
}

}  // namespace
}  // namespace tambly
