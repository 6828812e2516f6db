// Saving, loading and closing through the main window, with files in a
// temporary "Data" directory: what the player is told, and that a bad file or a
// failed write never costs the game on screen.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

#include "tests/game/board_text.h"
#include "tests/support/fake_audio.h"
#include "tests/support/main_window_fixture.h"
#include "windows/main_window.h"

namespace tambly {
namespace {

// Drives the main window's save, load and close handlers and compares three things: the bytes in
// Data/digigts.sav, the board held by the rules object, and the messages the fake dialogs
// recorded. Each test gets a fresh window on a new game of three lines. Tests either make a move
// by clicking two cells or plant a file with WriteSave, then call a handler or trigger its menu
// action. Blinks and slides are finished by hand, so a test can also look at the state while one
// is still running.
class SavedGameWindowTest : public testing::MainWindowFixture {
  protected:
    void SetUp() override { MakeWindow(std::make_unique<testing::SilentOutput>()); }

    // Truncates first, so a shorter text leaves no tail of an earlier save. The bytes reach the
    // disk when f is destroyed at the end of the helper. The Data directory must already exist, as
    // QFile does not create it.
    void WriteSave(const QByteArray& bytes) {
        QFile f(Path("Data/digigts.sav"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // A file that cannot be opened reads as empty bytes, the same as an empty file; a test that
    // cares about the difference checks QFileInfo::exists.
    QByteArray ReadSave() {
        QFile f(Path("Data/digigts.sav"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    std::string Board() { return testing::BoardText(Rules()); }
};

TEST_F(SavedGameWindowTest, SaveOfANewGameIsSixLines) {
    EXPECT_TRUE(form->Save1Click());
    // The layout is the line count, the board lines, the moves made and a last number, which
    // Label5 shows after a load; each line ends in CR LF.
    EXPECT_EQ(ReadSave(), QByteArray("3\r\n123456789\r\n111213141\r\n516171819\r\n0\r\n3\r\n"));
    EXPECT_EQ(dialogs.infos, QStringList{QStringLiteral("Игра сохранена!")});
}

// The menu items reach the session, which writes and reads the file.
TEST_F(SavedGameWindowTest, MenuItemsSaveAndLoad) {
    testing::Click(Rules(), {8, 3});
    testing::Click(Rules(), {9, 3});
    testing::FinishBlink(Rules());
    Control<QAction>("Save1")->trigger();
    EXPECT_EQ(ReadSave(), QByteArray("3\r\n123456789\r\n111213141\r\n516171800\r\n1\r\n3\r\n"));
    // Puts the start position back, so the dots seen after Open1 can only have come from the file.
    Control<QAction>("New1")->trigger();
    ASSERT_EQ(Board(), "123456789\n111213141\n516171819\n");
    Control<QAction>("Open1")->trigger();
    EXPECT_EQ(Board(), "123456789\n111213141\n5161718..\n");
    EXPECT_EQ(Control<QLabel>("Label4")->text(), QStringLiteral("1"));
    EXPECT_EQ(dialogs.infos, (QStringList{QStringLiteral("Игра сохранена!"),
                                          QStringLiteral("Загружена сохраненная игра")}));
}

TEST_F(SavedGameWindowTest, SaveDuringTheBlinkStoresTheMoveItself) {
    testing::Click(Rules(), {8, 3});
    testing::Click(Rules(), {9, 3});
    ASSERT_EQ(Control<QLabel>("Label4")->text(),
              QStringLiteral("0"));  // the label lags during the blink
    // Saves without FinishBlink: the file must already hold the two cleared cells and a count of 1
    // while Label4 still shows 0.
    form->Save1Click();
    EXPECT_EQ(ReadSave(), QByteArray("3\r\n123456789\r\n111213141\r\n516171800\r\n1\r\n3\r\n"));
}

TEST_F(SavedGameWindowTest, LoadReplacesTheGameAndRemovesEmptyLines) {
    // Plain LF line ends are accepted as well. The count of 4 includes the all-zero line, which
    // leaves three lines once the slide is done.
    WriteSave("4\n123456789\n000000000\n111213141\n500000000\n12\n7\n");
    form->Open1Click();
    EXPECT_EQ(dialogs.questions.last(),
              QStringLiteral("Вы действительно хотите загрузить сохраненную игру?"));
    EXPECT_EQ(dialogs.infos.last(), QStringLiteral("Загружена сохраненная игра"));
    // Must be checked before FinishSlides, which ends the slide.
    EXPECT_TRUE(Rules().SlideRunning) << "the empty second line slides away";
    testing::FinishSlides(Rules());
    EXPECT_EQ(Board(), "123456789\n111213141\n5........\n");
    EXPECT_EQ(Control<QLabel>("Label4")->text(), QStringLiteral("12"));
    EXPECT_EQ(Control<QLabel>("Label5")->text(), QStringLiteral("7"));
    EXPECT_FALSE(Control<QToolButton>("SpeedButton2")->isEnabled());
}

TEST_F(SavedGameWindowTest, MissingFileAndCancelChangeNothing) {
    form->Open1Click();
    EXPECT_EQ(dialogs.infos, QStringList{QStringLiteral("Сохраненная игра не найдена.")});
    // The file is looked for before the player is asked, so a missing one brings only the message.
    EXPECT_TRUE(dialogs.questions.isEmpty());

    // A well-formed save, so only the refusal at the question can keep the old board.
    WriteSave("1\r\n900000001\r\n5\r\n4\r\n");
    dialogs.answer = false;
    form->Open1Click();
    EXPECT_EQ(Board(), "123456789\n111213141\n516171819\n");
    EXPECT_EQ(Control<QLabel>("Label4")->text(), QStringLiteral("0"));
}

TEST_F(SavedGameWindowTest, BadFilesAreRefusedWholeBeforeAnythingChanges) {
    // One finished move gives the loop something to lose: a changed board, a move count of 1 and
    // an undo step.
    testing::Click(Rules(), {8, 3});
    testing::Click(Rules(), {9, 3});
    testing::FinishBlink(Rules());
    const std::string board = Board();
    const char* const bad[] = {
        "x\r\n",                                         // count not an integer
        "2\r\n123456789\r\n12a456789\r\n0\r\n3\r\n",     // letter on a Board line
        "2\r\n123456789\r\n12345678\r\n0\r\n3\r\n",      // short Board line
        "2\r\n123456789\r\n123456789\r\n0\r\n",          // a line missing
        "2\r\n123456789\r\n123456789\r\nzero\r\n3\r\n",  // moves not an integer
        "101\r\n",                                       // more lines than the Board
        "-1\r\n0\r\n3\r\n",                              // negative count
    };
    for (const char* text : bad) {
        // The fake dialogs keep adding to their lists, so they are emptied for each text to make
        // the count of one error belong to it alone.
        dialogs.errors.clear();
        dialogs.infos.clear();
        WriteSave(text);
        form->Open1Click();
        EXPECT_EQ(dialogs.errors.size(), 1) << text;
        EXPECT_TRUE(dialogs.infos.isEmpty()) << text;
        EXPECT_EQ(Board(), board) << text;
        EXPECT_EQ(Control<QLabel>("Label4")->text(), QStringLiteral("1")) << text;
        EXPECT_EQ(Rules().MovesMade, 1) << text;
        EXPECT_TRUE(Control<QToolButton>("SpeedButton2")->isEnabled())
            << "undo is still there: " << text;
    }
}

TEST_F(SavedGameWindowTest, EmptyBoardLoadedIsAWinAgain) {
    WriteSave("0\r\n40\r\n12\r\n");
    // The spy has to be connected before the load, since the entry is announced during it.
    QSignalSpy records(&Session(), &GameSession::RecordsEntryAdded);
    form->Open1Click();
    ASSERT_EQ(records.size(), 1);
    // With no lines left, 40 is read as the moves and 12 as the line number of the entry.
    EXPECT_EQ(records.at(0).at(0).toString(), QStringLiteral("Игрок - строк = 12, ходов = 40."));
    EXPECT_EQ(dialogs.infos.last(), QStringLiteral("Загружена сохраненная игра"));
}

TEST_F(SavedGameWindowTest, ClosingOffersToSaveAndStaysOpenWhenTheSaveFails) {
    // Without "Data" nothing can be written (the game never creates it).
    ASSERT_TRUE(QDir().rename(Path("Data"), Path("Data.away")));
    // A QCloseEvent starts out accepted, so a refusal shows only if the window ignores it. Sending
    // the event directly lets the same form be asked three times.
    QCloseEvent failed;
    QApplication::sendEvent(form, &failed);
    EXPECT_EQ(dialogs.questions.last(), QStringLiteral("Xотите сохранить игру?"));
    EXPECT_FALSE(failed.isAccepted()) << "the game stays open when it could not be saved";
    EXPECT_EQ(dialogs.errors.size(), 1);
    EXPECT_FALSE(dialogs.infos.contains(QStringLiteral("Игра сохранена!")));
    EXPECT_FALSE(QFileInfo::exists(Path("Data")));

    // The next close asks again; now the save works and the window closes.
    ASSERT_TRUE(QDir().rename(Path("Data.away"), Path("Data")));
    QCloseEvent saved;
    QApplication::sendEvent(form, &saved);
    EXPECT_TRUE(saved.isAccepted());
    EXPECT_EQ(dialogs.infos.last(), QStringLiteral("Игра сохранена!"));
    EXPECT_EQ(ReadSave().left(3), QByteArray("3\r\n"));

    // No at the question closes without writing.
    QFile::remove(Path("Data/digigts.sav"));
    dialogs.answer = false;
    QCloseEvent declined;
    QApplication::sendEvent(form, &declined);
    EXPECT_TRUE(declined.isAccepted());
    EXPECT_FALSE(QFileInfo::exists(Path("Data/digigts.sav")));
}

}  // namespace
}  // namespace tambly
