// The game session without any window: the player's commands go in as slot
// calls, and what a window would show comes out as signals, watched with
// QSignalSpy; the files go where the injected paths say.

#include "ui/game_session.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include "storage/app_paths.h"
#include "tests/game/board_text.h"
#include "tests/support/fake_audio.h"
#include "tests/support/fake_dialogs.h"
#include "tests/support/find_control.h"

namespace tambly {
namespace {

// Drives a real GameSession against a temporary folder, a recording audio output and logged
// dialogs, and checks the signals, files, sounds and box texts that result. gtest builds a new
// fixture for each test, so folder, logs and session start afresh. Clicks go in as pixel
// positions; a matched pair starts a blink timer, and its outcome is checked once RunBlink has let
// that timer finish. Tests that need a special position write it straight into the rules, set
// LastCell and call RefreshBoard before acting through the session.
class GameSessionTest : public ::testing::Test {
  protected:
    // The session member is already built when this runs, but the cue files must be there before
    // SetUpBoard. They stay empty, since sounds are checked by name in played. A failed ASSERT
    // here makes gtest skip the test body.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("Data/Sound")));
        for (const char* cue : {"write", "Destroy", "Win"}) {
            QFile f(Path("Data/Sound/") + QLatin1String(cue) + QStringLiteral(".wav"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        session.SetUpBoard();
    }

    QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
    // A file that cannot be opened reads as "<missing>", which keeps it apart from one that exists
    // but is empty.
    QByteArray Read(const char* name) const {
        QFile f(Path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // A left click in the middle of a cell, as the board view reports it.
    void Click(int column, int line) {
        const int x = CellToPixel(column) + 12, y = CellToPixel(line) + 12;
        session.BoardMouseDown(x, y);
        session.BoardMouseUp(x, y);
    }
    // The blink's ticks through its own timer, without waiting 100 ms for each.
    void RunBlink() {
        auto* timer = testing::Find<QTimer>(session, "Timer1");
        timer->setInterval(0);
        // A blink that does not stop its timer within ten seconds fails the assertion below
        // instead of hanging the run. That ASSERT returns from this helper, not from the calling
        // test.
        const QDeadlineTimer deadline(10000);
        while (timer->isActive() && !deadline.hasExpired()) QCoreApplication::processEvents();
        ASSERT_FALSE(timer->isActive());
    }

  private:
    // Declared first because members are built in order: paths reads dir_, audio points at played,
    // dialogs refers to log, and session takes all three. Destruction runs in reverse, so the
    // session goes while the others still live.
    QTemporaryDir dir_;

  protected:
    const AppPaths paths{dir_.path(), dir_.path()};
    QStringList played;
    testing::RecordingOutput audio{&played};
    testing::DialogLog log;
    testing::FakeDialogs dialogs{log};
    GameSession session{paths, audio, dialogs};
};

TEST_F(GameSessionTest, APairFromTheBoardReachesTheRulesAndComesBackAsSignals) {
    QSignalSpy changed(&session, &GameSession::BoardChanged);
    QSignalSpy board(&session, &GameSession::BoardEnabledChanged);
    QSignalSpy rewrite(&session, &GameSession::RewriteEnabledChanged);
    QSignalSpy undo(&session, &GameSession::UndoEnabledChanged);
    QSignalSpy counters(&session, &GameSession::CountersChanged);

    session.BoardMouseDown(CellToPixel(8) + 3, CellToPixel(3) + 3);
    ASSERT_EQ(changed.size(), 1);
    // The pressed cell's frame, and nothing far from it.
    const QRect cell(CellToPixel(8), CellToPixel(3), kCellPitch, kCellPitch);
    // QRegion::contains is true for a rectangle as soon as the two overlap. The exact extent of
    // repaints is pinned by the next test.
    EXPECT_TRUE(changed.at(0).at(0).value<QRegion>().contains(cell));
    EXPECT_FALSE(
        changed.at(0).at(0).value<QRegion>().intersects(QRect(0, 0, kCellPitch, kCellPitch)));
    session.BoardMouseUp(CellToPixel(8) + 3, CellToPixel(3) + 3);
    Click(9, 3);  // 1 and 9 make ten

    // One "write" for each of the two presses, then "Destroy" for the matched pair.
    EXPECT_EQ(played, (QStringList{"write", "write", "Destroy"}));
    EXPECT_TRUE(testing::Find<QTimer>(session, "Timer1")->isActive());
    // takeLast removes the emission it reads, so the checks after the blink cannot read this same
    // one again.
    EXPECT_EQ(board.takeLast().at(0).toBool(), false);
    EXPECT_EQ(rewrite.takeLast().at(0).toBool(), false);
    EXPECT_EQ(undo.takeLast().at(0).toBool(), true);
    EXPECT_TRUE(counters.isEmpty()) << "the counters wait for the end of the blink";

    RunBlink();
    ASSERT_EQ(counters.size(), 1);
    EXPECT_EQ(counters.at(0), (QList<QVariant>{1, 3}));
    EXPECT_EQ(board.takeLast().at(0).toBool(), true);
    EXPECT_EQ(rewrite.takeLast().at(0).toBool(), true);
    EXPECT_EQ(testing::BoardText(session.Rules()), "123456789\n111213141\n5161718..\n");
}

TEST_F(GameSessionTest, ARepaintAfterAMoveCoversOnlyTheCellsThatChanged) {
    QSignalSpy changed(&session, &GameSession::BoardChanged);
    Click(8, 3);
    Click(9, 3);
    RunBlink();
    // The pair's two cells with the grid lines around them, through the
    // presses, the blink and the redraw of the whole board at its end.
    const QRect pair(CellToPixel(8), CellToPixel(3), 2 * kCellPitch, kCellPitch + 1);
    ASSERT_FALSE(changed.isEmpty());
    QRegion all;
    for (const QList<QVariant>& signal : changed) {
        const QRegion region = signal.at(0).value<QRegion>();
        // Subtracting the pair's rectangle leaves an empty region only if the repaint lies wholly
        // inside it.
        EXPECT_EQ(region - pair, QRegion())
            << "repainted beyond the pair: " << (region - pair).boundingRect().x() << ","
            << (region - pair).boundingRect().y();
        all += region;
    }
    // The union must equal the rectangle, so repainting too little fails as well as too much.
    EXPECT_EQ(all, QRegion(pair));
}

TEST_F(GameSessionTest, SaveAndLoadGoThroughThePathsGiven) {
    Click(8, 3);
    Click(9, 3);
    RunBlink();
    ASSERT_TRUE(session.SaveGame());
    // Cleared cells are saved as 0: the row shown as "5161718.." is written 516171800. The closing
    // 1 and 3 match the counters expected after loading.
    EXPECT_EQ(Read("Data/digigts.sav"),
              QByteArray("3\r\n123456789\r\n111213141\r\n516171800\r\n1\r\n3\r\n"));
    EXPECT_EQ(log.infos, QStringList{QStringLiteral("Игра сохранена!")});

    // Going back to the opening board first means the cleared pair seen after LoadGame can only
    // have come from the file.
    session.NewGame();
    ASSERT_EQ(testing::BoardText(session.Rules()), "123456789\n111213141\n516171819\n");
    QSignalSpy counters(&session, &GameSession::CountersChanged);
    session.LoadGame();
    EXPECT_EQ(log.questions,
              QStringList{QStringLiteral("Вы действительно хотите загрузить сохраненную игру?")});
    EXPECT_EQ(testing::BoardText(session.Rules()), "123456789\n111213141\n5161718..\n");
    ASSERT_FALSE(counters.isEmpty());
    EXPECT_EQ(counters.last(), (QList<QVariant>{1, 3}));
}

TEST_F(GameSessionTest, FailuresComeOutAsErrorsAndNothingIsSaidDone) {
    QSignalSpy errors(&session, &GameSession::ErrorOccurred);
    // The game never makes the portable "Data" itself.
    ASSERT_TRUE(QDir(Path("Data")).removeRecursively());
    EXPECT_FALSE(session.SaveGame());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.at(0).at(0).toString().contains(QStringLiteral("digigts.sav")));
    EXPECT_TRUE(log.infos.isEmpty());

    // A folder where the settings file goes.
    ASSERT_TRUE(QDir(Path(".")).mkdir(QStringLiteral("kelvor.ini")));
    Settings s;
    s.X = 77;
    // The folder of that name keeps the file from being written. The 77 must not linger in the
    // session either, so StoredSettings still gives the default X.
    EXPECT_FALSE(session.StoreSettings(s));
    EXPECT_EQ(errors.size(), 2);
    EXPECT_EQ(session.StoredSettings().X, Settings().X);
}

TEST_F(GameSessionTest, SettingsAreKeptWhereThePathsSay) {
    Settings s;
    s.Width = 400;
    s.Sound = false;
    ASSERT_TRUE(session.StoreSettings(s));
    EXPECT_TRUE(Read("kelvor.ini").contains("Width=400"));
    EXPECT_EQ(session.StoredSettings().Width, 400);
    EXPECT_FALSE(session.StoredSettings().Sound);
}

TEST_F(GameSessionTest, AWinAsksTheNameAndHandsOnTheRecordsEntry) {
    testing::SetBoard(session.Rules(), "11.......\n");
    // Cells are given as column, then line, as in Click: this is the second 1, the last digit on
    // the board.
    session.Rules().LastCell = {2, 1};
    session.Rules().RefreshBoard();
    QSignalSpy entries(&session, &GameSession::RecordsEntryAdded);
    Click(1, 1);
    Click(2, 1);
    RunBlink();
    ASSERT_EQ(entries.size(), 1);
    // The 3 lines are not counted from the single row set above; they are the figure the session
    // already held. The one move is the pair just cleared.
    EXPECT_EQ(entries.at(0).at(0).toString(), QStringLiteral("Игрок - строк = 3, ходов = 1."));
    EXPECT_EQ(played.last(), QStringLiteral("Win"));
    EXPECT_EQ(log.asked, QStringList{QStringLiteral("Ваш рекорд 3 строк.\rВведите Ваше имя:")});
}

// The rules report facts and numbers; the session words them as the game
// always has.
TEST_F(GameSessionTest, MovesLeftAreWordedForTheMessageAndTheStatusBar) {
    QSignalSpy messages(&session, &GameSession::MessageChanged);
    QSignalSpy status(&session, &GameSession::StatusTextChanged);
    // One pair of 2s, one pair of 5s.
    testing::SetBoard(session.Rules(), "22..5.55.\n");
    // The row holds three 5s, yet the expected total is 2: one move from the 2s and one from the
    // 5s, so the third 5 adds none.
    session.Rules().LastCell = {9, 1};
    session.Rules().RefreshBoard();
    session.RewriteRequested();
    ASSERT_FALSE(messages.isEmpty());
    ASSERT_FALSE(status.isEmpty());
    EXPECT_EQ(messages.last().at(0).toString(), QStringLiteral("Еще есть 2 хода"));
    EXPECT_EQ(status.last().at(0).toString(), QStringLiteral("Еще есть 2 хода"));
}

TEST_F(GameSessionTest, AFullBoardWithoutAMoveLosesWithTheGamesBox) {
    // 1 2 3 4 over and over in reading order: no two neighbours pair.
    std::string board;
    for (int i = 0; i < kCellCount; ++i) {
        // Cells side by side are one step apart in the pattern, and so are cells one above the
        // other, as 9 % 4 = 1. Such neighbours are never equal and add up to 3, 5 or 7, never ten.
        board += "1234"[i % 4];
        if (i % kColumns == kColumns - 1) board += '\n';
    }
    testing::SetBoard(session.Rules(), board);
    // The last cell is the bottom right one, which leaves a rewrite no room to add digits.
    session.Rules().LastCell = {9, kLines};
    session.Rules().RefreshBoard();
    session.RewriteRequested();
    EXPECT_EQ(log.infos,
              QStringList{QStringLiteral(
                  "Увы, но вы проиграли:(\rНевозможно переписать т.к. вы переполнили поле.")});
}

}  // namespace
}  // namespace tambly
