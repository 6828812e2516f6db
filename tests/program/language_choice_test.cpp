// The language the game speaks for the player's settings, and the catalogues
// that carry it.

#include <gtest/gtest.h>

#include <QStringList>
#include <QTranslator>

#include "program/language.h"

namespace tambly {
namespace {

struct Setting {
    const char* what;         // the player's settings, for the failure message
    QStringList uiLanguages;  // what QLocale::uiLanguages() gives for them
    const char* chosen;
};

// The lists are those Qt 6 gives for the settings named.
const Setting kSettings[] = {
    {"LANG=ru_RU.UTF-8", {"ru-RU", "ru-Cyrl-RU", "ru"}, "ru"},
    {"LANG=en_US.UTF-8", {"en-US", "en-Latn-US", "en"}, "en"},
    {"LANG=en_GB.UTF-8", {"en-GB", "en-Latn-GB", "en"}, "en"},
    {"LANG=de_DE.UTF-8: no catalogue, English", {"de-DE", "de-Latn-DE", "de"}, "en"},
    {"LANG=zh_CN.UTF-8", {"zh-CN", "zh-Hans-CN", "zh"}, "en"},
    {"LANG=uk_UA.UTF-8: a neighbour of Russian is still not Russian",
     {"uk-UA", "uk-Cyrl-UA", "uk"},
     "en"},
    {"LANG=C: no language named, the game's own", {"C"}, "ru"},
    {"LANG=POSIX", {"POSIX"}, "ru"},
    {"nothing set at all", {}, "ru"},
    {"LANGUAGE=de:ru: the first one with a catalogue",
     {"de", "de-Latn-DE", "de-DE", "ru", "ru-Cyrl-RU", "ru-RU"},
     "ru"},
    {"LANGUAGE=de:en:ru", {"de", "de-DE", "en", "en-US", "ru", "ru-RU"}, "en"},
    {"LANG=C LANGUAGE=en: the named language wins", {"en", "en-Latn-US", "en-US"}, "en"},
    {"LC_MESSAGES=ru_RU.UTF-8 LANG=en_US.UTF-8", {"ru-RU", "ru-Cyrl-RU", "ru"}, "ru"},
    {"a POSIX-style name", {"ru_RU.UTF-8"}, "ru"},
    {"upper-case language", {"EN-us"}, "en"},
};

TEST(LanguageChoice, FirstSpokenLanguageElseEnglishElseRussianForTheCLocale) {
    for (const Setting& s : kSettings)
        EXPECT_EQ(ChooseLanguage(s.uiLanguages, {"ru", "en"}), QString::fromLatin1(s.chosen))
            << s.what;
}

TEST(LanguageChoice, OnlyLanguagesWithACatalogueCount) {
    // A language without a catalogue is passed over for the next one.
    EXPECT_EQ(ChooseLanguage({"de-DE", "fr-FR"}, {"ru", "en", "fr"}), QStringLiteral("fr"));
    EXPECT_EQ(ChooseLanguage({"fr-FR", "ru-RU"}, {"ru", "en"}), QStringLiteral("ru"));
}

TEST(LanguageChoice, TheBuiltInCataloguesAreRussianAndEnglish) {
    EXPECT_EQ(GameLanguages(), (QStringList{"ru", "en"}));
    // Russian is the sources' own language: no catalogue is loaded for it.
    EXPECT_EQ(GameCatalogue(QStringLiteral("ru")), nullptr);
    EXPECT_EQ(GameCatalogue(QStringLiteral("de")), nullptr);
    const std::unique_ptr<QTranslator> english = GameCatalogue(QStringLiteral("en"));
    ASSERT_NE(english, nullptr);
    EXPECT_EQ(english->translate("tambly::GameTexts", "Игрок"), QStringLiteral("Player"));
}

}  // namespace
}  // namespace tambly
