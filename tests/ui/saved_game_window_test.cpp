// Saving, loading and closing through the main window, with files in a
// temporary "Data" directory: what the player is told, and that a bad file or a
// failed write never costs the game on screen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>

#include "tests/game/board_text.h"
#include "ui/main_window.h"

namespace tambly {
namespace {

// Reports no device yet success from every play, and leaves the error string untouched, so sound
// cannot add to the errors that the tests count.
class SilentOutput : public AudioOutput {
public:
    bool available() const override { return false; }
    bool play(const QString&, QString*) override { return true; }
};

// Each test drives a real form whose dialogs are replaced by hooks. What the form would show lands
// in the three lists, which keep growing until a test clears them, so checks use last() or clear
// first.
class SavedGameWindowTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Taken while the fixture is constructed, before SetUp changes the directory, so TearDown has
    // the real one to return to.
    QString oldCwd = QDir::currentPath();
    std::unique_ptr<TForm1> form;
    QStringList infos, errors, questions;
    bool answer = true;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("Data"));
        // WriteSave and ReadSave use paths relative to the current directory, so it has to be the
        // temporary one before the form exists.
        QDir::setCurrent(dir.path());
        form = std::make_unique<TForm1>(dir.filePath(QStringLiteral("kelvor.ini")),
                                        std::make_unique<SilentOutput>());
        form->confirmHook = [this](const QString& q) {
            questions.append(q);
            return answer;
        };
        form->infoHook = [this](const QString& t) { infos.append(t); };
        form->errorHook = [this](const QString& t) { errors.append(t); };
        form->askNameHook = [](const QString&, const QString&, const QString& d) { return d; };
    }

    // The form goes first, while its directory is still current. Leaving the directory comes next,
    // because the dir member deletes it after TearDown.
    void TearDown() override {
        form.reset();
        QDir::setCurrent(oldCwd);
    }

    // Replaces the whole file; f closes on return, so the bytes are on disk before the form reads
    // them.
    void WriteSave(const QByteArray& bytes) {
        QFile f(QStringLiteral("Data/digigts.sav"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // A missing file and an empty one both come back as empty bytes.
    QByteArray ReadSave() {
        QFile f(QStringLiteral("Data/digigts.sav"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    std::string Board() { return testing::BoardText(form->game()); }
};

TEST_F(SavedGameWindowTest, SaveOfANewGameIsSixLines) {
    EXPECT_TRUE(form->Save1Click());
    // The row count comes first, then that many rows of nine digits, the moves made and the lines
    // counter, each ended by CR LF.
    EXPECT_EQ(ReadSave(), QByteArray("3\r\n123456789\r\n111213141\r\n516171819\r\n0\r\n3\r\n"));
    EXPECT_EQ(infos, QStringList{QStringLiteral("Игра сохранена!")});
}

TEST_F(SavedGameWindowTest, SaveDuringTheBlinkStoresTheMoveItself) {
    // Cells are given as column, then line: columns 8 and 9 of 516171819 hold 1 and 9, which make
    // 10. The saved row therefore ends in 00 and the moves are 1, although Label4 still shows 0.
    testing::Click(form->game(), {8, 3});
    testing::Click(form->game(), {9, 3});
    ASSERT_EQ(form->Label4->text(), QStringLiteral("0"));  // the label lags during the blink
    form->Save1Click();
    EXPECT_EQ(ReadSave(), QByteArray("3\r\n123456789\r\n111213141\r\n516171800\r\n1\r\n3\r\n"));
}

TEST_F(SavedGameWindowTest, LoadReplacesTheGameAndRemovesEmptyLines) {
    // Bare LF endings are accepted too. Of the four rows the second is all zeros, so three remain
    // after the slide, while the lines counter keeps the 7 from the file.
    WriteSave("4\n123456789\n000000000\n111213141\n500000000\n12\n7\n");
    form->Open1Click();
    EXPECT_EQ(questions.last(), QStringLiteral("Вы действительно хотите загрузить сохраненную игру?"));
    EXPECT_EQ(infos.last(), QStringLiteral("Загружена сохраненная игра"));
    EXPECT_TRUE(form->game().SlideRunning) << "the empty second line slides away";
    testing::FinishSlides(form->game());
    EXPECT_EQ(Board(), "123456789\n111213141\n5........\n");
    EXPECT_EQ(form->Label4->text(), QStringLiteral("12"));
    EXPECT_EQ(form->Label5->text(), QStringLiteral("7"));
    EXPECT_FALSE(form->SpeedButton2->isEnabled());
}

TEST_F(SavedGameWindowTest, MissingFileAndCancelChangeNothing) {
    form->Open1Click();
    EXPECT_EQ(infos, QStringList{QStringLiteral("Сохраненная игра не найдена.")});
    // The file is looked for before the question, so the player is not asked about a game that
    // isn't there.
    EXPECT_TRUE(questions.isEmpty());

    // A valid file that differs from the new game in both rows and moves, so a load despite the
    // refusal would show in either check.
    WriteSave("1\r\n900000001\r\n5\r\n4\r\n");
    answer = false;
    form->Open1Click();
    EXPECT_EQ(Board(), "123456789\n111213141\n516171819\n");
    EXPECT_EQ(form->Label4->text(), QStringLiteral("0"));
}

TEST_F(SavedGameWindowTest, BadFilesAreRefusedWholeBeforeAnythingChanges) {
    // One finished move sets the board, the counters and undo apart from a new game, so a refused
    // file that reset any of them would be noticed.
    testing::Click(form->game(), {8, 3});
    testing::Click(form->game(), {9, 3});
    testing::FinishBlink(form->game());
    const std::string board = Board();
    const char* const bad[] = {
        "x\r\n",                                              // count not an integer
        "2\r\n123456789\r\n12a456789\r\n0\r\n3\r\n",          // letter on a Board line
        "2\r\n123456789\r\n12345678\r\n0\r\n3\r\n",           // short Board line
        "2\r\n123456789\r\n123456789\r\n0\r\n",               // a line missing
        "2\r\n123456789\r\n123456789\r\nzero\r\n3\r\n",       // moves not an integer
        "101\r\n",                                            // more lines than the Board
        "-1\r\n0\r\n3\r\n",                                   // negative count
    };
    for (const char* text : bad) {
        errors.clear();
        infos.clear();
        WriteSave(text);
        form->Open1Click();
        EXPECT_EQ(errors.size(), 1) << text;
        EXPECT_TRUE(infos.isEmpty()) << text;
        EXPECT_EQ(Board(), board) << text;
        EXPECT_EQ(form->Label4->text(), QStringLiteral("1")) << text;
        EXPECT_EQ(form->game().MovesMade, 1) << text;
        EXPECT_TRUE(form->SpeedButton2->isEnabled()) << "undo is still there: " << text;
    }
}

TEST_F(SavedGameWindowTest, EmptyBoardLoadedIsAWinAgain) {
    // With a count of 0 no rows follow, so 40 is read as the moves and 12 as the lines.
    WriteSave("0\r\n40\r\n12\r\n");
    QStringList records;
    form->onRecordsEntry = [&](const QString& e) { records.append(e); };
    form->Open1Click();
    EXPECT_EQ(records, QStringList{QStringLiteral("Игрок - строк = 12, ходов = 40.")});
    EXPECT_EQ(infos.last(), QStringLiteral("Загружена сохраненная игра"));
}

TEST_F(SavedGameWindowTest, ClosingOffersToSaveAndStaysOpenWhenTheSaveFails) {
    // Without "Data" nothing can be written (the game never creates it).
    ASSERT_TRUE(QDir().rename(QStringLiteral("Data"), QStringLiteral("Data.away")));
    // A Qt event starts out accepted, so the false below can only come from the form ignoring it.
    QCloseEvent failed;
    QApplication::sendEvent(form.get(), &failed);
    EXPECT_EQ(questions.last(), QStringLiteral("Xотите сохранить игру?"));
    EXPECT_FALSE(failed.isAccepted()) << "the game stays open when it could not be saved";
    EXPECT_EQ(errors.size(), 1);
    EXPECT_FALSE(infos.contains(QStringLiteral("Игра сохранена!")));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("Data")));

    // The next close asks again; now the save works and the window closes.
    ASSERT_TRUE(QDir().rename(QStringLiteral("Data.away"), QStringLiteral("Data")));
    QCloseEvent saved;
    // Sending the event only runs the form's handler and does not destroy the form, so the same
    // one can be closed three times here.
    QApplication::sendEvent(form.get(), &saved);
    EXPECT_TRUE(saved.isAccepted());
    EXPECT_EQ(infos.last(), QStringLiteral("Игра сохранена!"));
    EXPECT_EQ(ReadSave().left(3), QByteArray("3\r\n"));

    // No at the question closes without writing.
    QFile::remove(QStringLiteral("Data/digigts.sav"));
    answer = false;
    QCloseEvent declined;
    QApplication::sendEvent(form.get(), &declined);
    EXPECT_TRUE(declined.isAccepted());
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("Data/digigts.sav")));
}

}  // namespace
}  // namespace tambly

