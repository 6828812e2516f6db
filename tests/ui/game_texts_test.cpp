// The words for what the rules report, in Russian (the sources, no catalogue)
// and in English (the built-in catalogue).

#include "ui/game_texts.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>

#include "app_identity.h"

namespace tambly {
namespace {

// Checks the wording GameTexts gives for counts, notices, loss, win and the game's name, once in
// each language. The plain tests run with no translator installed and so see the Russian source
// strings; the GameTextsEnglish fixture installs the built-in catalogue around each of its tests.
// Translators belong to the whole application, so the fixture must take its own away again or
// later Russian tests would read English. Tables of Count pair a number with its expected UTF-8
// text, and a failure prints the number.
struct Count {
    int count;
    const char* text;
};

// The last digit picks the form: 1 takes "ход", 2 to 4 "хода", the rest "ходов". The teens are the
// exception, so 24 gives "хода" but 14 gives "ходов", and 11 does not follow 21.
TEST(GameTextsRussian, MovesLeftKeepsTheGamesOwnWordForms) {
    // 111 to 114 follow the last digit, as the game has always written them.
    for (const Count& c :
         {Count{1, "Еще есть 1 ход"}, Count{2, "Еще есть 2 хода"}, Count{3, "Еще есть 3 хода"},
          Count{4, "Еще есть 4 хода"}, Count{5, "Еще есть 5 ходов"}, Count{10, "Еще есть 10 ходов"},
          Count{11, "Еще есть 11 ходов"}, Count{14, "Еще есть 14 ходов"},
          Count{20, "Еще есть 20 ходов"}, Count{21, "Еще есть 21 ход"},
          Count{24, "Еще есть 24 хода"}, Count{25, "Еще есть 25 ходов"},
          Count{111, "Еще есть 111 ход"}, Count{112, "Еще есть 112 хода"},
          Count{115, "Еще есть 115 ходов"}})
        EXPECT_EQ(GameTexts::MovesLeftText(c.count), QString::fromUtf8(c.text)) << c.count;
}

TEST(GameTextsRussian, NoticesLossAndWinAreTheGamesTexts) {
    EXPECT_EQ(GameTexts::NoticeText(Notice::None, 0), QString());
    EXPECT_EQ(GameTexts::NoticeText(Notice::Checking, 0),
              QStringLiteral("Подождите, идет проверка"));
    EXPECT_EQ(GameTexts::NoticeText(Notice::MovesLeft, 2), QStringLiteral("Еще есть 2 хода"));
    EXPECT_EQ(
        GameTexts::LossText(),
        QStringLiteral("Увы, но вы проиграли:(\rНевозможно переписать т.к. вы переполнили поле."));
    EXPECT_EQ(GameTexts::WinCaption(), QStringLiteral("Поздравляем вы выиграли!!!"));
    EXPECT_EQ(GameTexts::WinPrompt(12), QStringLiteral("Ваш рекорд 12 строк.\rВведите Ваше имя:"));
    // The prompt does not decline its noun: 21 keeps "строк" just as 12 does, unlike the move
    // count, where 21 changes the form.
    EXPECT_EQ(GameTexts::WinPrompt(21), QStringLiteral("Ваш рекорд 21 строк.\rВведите Ваше имя:"));
    EXPECT_EQ(GameTexts::DefaultWinnerName(), QStringLiteral("Игрок"));
}

// A saved game may hold a negative count of lines; the prompt shows it as the
// number it is, never a bare placeholder.
TEST(GameTextsRussian, WinPromptShowsANegativeCount) {
    EXPECT_EQ(GameTexts::WinPrompt(-5), QStringLiteral("Ваш рекорд -5 строк.\rВведите Ваше имя:"));
    EXPECT_EQ(GameTexts::WinPrompt(-1), QStringLiteral("Ваш рекорд -1 строк.\rВведите Ваше имя:"));
    EXPECT_EQ(GameTexts::WinPrompt(0), QStringLiteral("Ваш рекорд 0 строк.\rВведите Ваше имя:"));
}

TEST(GameTextsRussian, TheNameIsTheIdentitysOwn) {
    EXPECT_EQ(GameTexts::GameName(), QString::fromUtf8(kGameName));
    EXPECT_EQ(GameTexts::Title(), QString::fromUtf8(kTitle));
}

// The English catalogue installed for each test, and taken away after it.
class GameTextsEnglish : public ::testing::Test {
  protected:
    // If the catalogue fails to load, gtest skips the test body, so the texts are not compared
    // against Russian by mistake. TearDown still runs, and removing a translator that was not
    // installed does no harm.
    void SetUp() override {
        ASSERT_TRUE(english_.load(QStringLiteral(":/i18n/tambly_en.qm")));
        ASSERT_TRUE(QCoreApplication::installTranslator(&english_));
    }
    void TearDown() override { QCoreApplication::removeTranslator(&english_); }

    // Qt keeps only a pointer to an installed translator, so this is a member that outlives the
    // test body and TearDown.
    QTranslator english_;
};

// The catalogue chooses by the number itself, not by the Russian word it replaces: 1 alone is
// singular here, while 21 goes from "ход" to "moves".
TEST_F(GameTextsEnglish, MovesLeftTakesTheEnglishPluralWhateverTheRussianForm) {
    // 21 and 111 take the Russian form of 1, but are plural in English.
    for (const Count& c :
         {Count{1, "1 move left"}, Count{2, "2 moves left"}, Count{5, "5 moves left"},
          Count{11, "11 moves left"}, Count{21, "21 moves left"}, Count{22, "22 moves left"},
          Count{111, "111 moves left"}})
        EXPECT_EQ(GameTexts::MovesLeftText(c.count), QString::fromUtf8(c.text)) << c.count;
}

TEST_F(GameTextsEnglish, NoticesLossWinAndNameAreEnglish) {
    EXPECT_EQ(GameTexts::NoticeText(Notice::Checking, 0), QStringLiteral("Checking moves…"));
    // Only the opening words are compared, so the rest of the English loss text may change without
    // failing this test.
    EXPECT_TRUE(GameTexts::LossText().startsWith(QStringLiteral("Sorry, you lost")));
    EXPECT_EQ(GameTexts::WinCaption(), QStringLiteral("Congratulations, you won!!!"));
    EXPECT_EQ(GameTexts::WinPrompt(12),
              QStringLiteral("Your score: 12 lines.\rPlease enter your name:"));
    EXPECT_EQ(GameTexts::DefaultWinnerName(), QStringLiteral("Player"));
    EXPECT_EQ(GameTexts::GameName(), QString::fromUtf8(kGameNameEnglish));
    EXPECT_EQ(GameTexts::Title(), QStringLiteral("Tambly ") + QLatin1String(kVersionLabel));
}

// Just 1 takes "line"; 0 and the negatives, -1 included, take "lines" and keep their sign.
TEST_F(GameTextsEnglish, WinPromptShowsANegativeCount) {
    for (const Count& c : {Count{-5, "Your score: -5 lines.\rPlease enter your name:"},
                           Count{-1, "Your score: -1 lines.\rPlease enter your name:"},
                           Count{0, "Your score: 0 lines.\rPlease enter your name:"},
                           Count{1, "Your score: 1 line.\rPlease enter your name:"}})
        EXPECT_EQ(GameTexts::WinPrompt(c.count), QString::fromUtf8(c.text)) << c.count;
}

}  // namespace
}  // namespace tambly
