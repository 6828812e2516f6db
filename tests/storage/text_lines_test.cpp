/*
 * Checks how SplitTextLines cuts bytes into lines: CR LF, a lone CR and a lone LF each end one
 * line, an end at the very end adds no empty line, and the first NUL ends the text. One
 * parameterised test compares each input with its expected lines.
 */
#include "storage/text_lines.h"

#include <gtest/gtest.h>

#include "test_files.h"

namespace tambly {
namespace {

struct SplitCase {
    const char* name;
    friend void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }
    QByteArray text;
    QList<QByteArray> lines;
};

class SplitTextLinesTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTextLinesTest, SplitsAtEveryKindOfLineEnd) {
    EXPECT_EQ(SplitTextLines(GetParam().text), GetParam().lines);
}

// In "\r\r\n" the first CR ends one empty line and the CR LF pair a second, hence two.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitTextLinesTest,
    ::testing::Values(SplitCase{"Empty", "", {}}, SplitCase{"NoLineEnd", "a", {"a"}},
                      SplitCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
                      SplitCase{"LoneCrAndLf", "a\rb\nc", {"a", "b", "c"}},
                      SplitCase{"EmptyMiddleLine", "a\r\n\r\nb\r\n", {"a", "", "b"}},
                      SplitCase{"OnlyLineEnd", "\r\n", {""}},
                      SplitCase{"LfThenCrAreTwoEnds", "\n\r", {"", ""}},
                      SplitCase{"CrThenCrLf", "\r\r\n", {"", ""}},
                      SplitCase{"NulEndsText", test::Raw("a\0b\r\nc"), {"a"}},
                      SplitCase{"NulAfterLineEnd", test::Raw("a\r\n\0\r\nb"), {"a"}},
                      SplitCase{"NulFirst", test::Raw("\0abc"), {}}),
    test::CaseName());

}  // namespace
}  // namespace tambly
