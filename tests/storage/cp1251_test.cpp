#include "storage/cp1251.h"

#include <gtest/gtest.h>

#include <QStringDecoder>

#include "test_files.h"

namespace tambly {
namespace {

TEST(Cp1251Test, ConverterIsAvailableInThisBuild) {
    // Qt reaches Windows-1251 only through ICU; without it the records file cannot work.
    EXPECT_TRUE(Cp1251Available());
}

TEST(Cp1251Test, EveryByteSurvivesTheRoundTrip) {
    QByteArray all;
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    const QString text = DecodeCp1251(all);
    EXPECT_EQ(text.size(), all.size());
    EXPECT_EQ(EncodeCp1251(text), all);
}

// Text in the lower half is read without the converter; it must read the same
// as through it, and one byte above 0x7F anywhere sends the whole text through it.
TEST(Cp1251Test, AsciiTextReadsAsTheConverterReadsIt) {
    QByteArray ascii;
    for (int b = 0; b < 0x80; ++b) ascii += static_cast<char>(b);
    QStringDecoder converter("windows-1251");
    EXPECT_EQ(DecodeCp1251(ascii), converter.decode(ascii));
    EXPECT_EQ(DecodeCp1251(ascii + "\xC6"), converter.decode(ascii) + QStringLiteral("Ж"));
}

TEST(Cp1251Test, KnownLettersHaveTheirCodePageBytes) {
    EXPECT_EQ(EncodeCp1251(QStringLiteral("Игрок")), QByteArray("\xC8\xE3\xF0\xEE\xEA"));
    EXPECT_EQ(EncodeCp1251(QStringLiteral("ёЁ№€")), QByteArray("\xB8\xA8\xB9\x88"));
    EXPECT_EQ(DecodeCp1251("\xF1\xF2\xF0\xEE\xEA"), QStringLiteral("строк"));
}

TEST(Cp1251Test, WhatTheCodePageCannotHoldBecomesQuestionMark) {
    EXPECT_FALSE(Cp1251Holds(U'中'));
    EXPECT_FALSE(Cp1251Holds(U'\U0001F600'));
    EXPECT_TRUE(Cp1251Holds(U'Ж'));
    EXPECT_EQ(EncodeCp1251(QStringLiteral("a中b\U0001F600c")), QByteArray("a?b?c"));
}

}  // namespace
}  // namespace tambly
