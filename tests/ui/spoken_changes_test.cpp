// What a screen reader is told after each command and tick of the session:
// the Spoken signal, watched while the session believes a reader listens, on
// small boards written as text.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "storage/app_paths.h"
#include "tests/game/board_text.h"
#include "tests/support/fake_audio.h"
#include "tests/support/fake_dialogs.h"
#include "tests/support/fake_reader.h"
#include "tests/support/find_control.h"
#include "ui/game_session.h"

namespace tambly {
namespace {

class SpokenChangesTest : public ::testing::Test {
  public:  // the steps below act on the fixture
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // The cues whose sounding shows how a game ended.
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("Data/Sound")));
        for (const char* cue : {"Win", "Game_over"}) {
            QFile f(dir_.filePath(QStringLiteral("Data/Sound/%1.wav").arg(QLatin1String(cue))));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        session.SetReaderPresence(reader);
        session.SetUpBoard();
    }

    // Puts `text` on the Board with its last cell at `lastCell`, as a loaded game.
    void Board(const char* text, TPoint lastCell = kNoCell) {
        testing::SetBoard(session.Rules(), text);
        if (lastCell != kNoCell) session.Rules().LastCell = lastCell;
        session.Rules().RefreshBoard();
    }
    void Click(int column, int line) {
        const int x = CellToPixel(column) + 12, y = CellToPixel(line) + 12;
        session.BoardMouseDown(x, y);
        session.BoardMouseUp(x, y);
    }
    // Both animations to their ends through their own timers, without the wait.
    void RunAnimations() {
        auto* blink = testing::Find<QTimer>(session, "Timer1");
        auto* slide = testing::Find<QTimer>(session, "Timer2");
        blink->setInterval(0);
        slide->setInterval(0);
        const QDeadlineTimer deadline(10000);
        while ((blink->isActive() || slide->isActive()) && !deadline.hasExpired())
            QCoreApplication::processEvents();
        ASSERT_FALSE(blink->isActive() || slide->isActive());
    }
    // What was said since the last call, one entry per Spoken signal.
    std::vector<std::string> Said() {
        std::vector<std::string> texts;
        for (const QList<QVariant>& signal : std::as_const(spoken))
            texts.push_back(signal.at(0).toString().toStdString());
        spoken.clear();
        return texts;
    }

  private:
    QTemporaryDir dir_;

  public:
    const AppPaths paths{dir_.path(), dir_.path()};
    QStringList played;
    testing::RecordingOutput audio{&played};
    testing::DialogLog log;
    testing::FakeDialogs dialogs{log};
    testing::FakeReader reader;  // a screen reader is there unless turned off
    GameSession session{paths, audio, dialogs};
    QSignalSpy spoken{&session, &GameSession::Spoken};
};

struct Step {
    const char* what;
    std::function<void(SpokenChangesTest&)> act;
    std::vector<std::string> said;
};

// One game through every kind of change, each step with exactly what is said.
TEST_F(SpokenChangesTest, EveryChangeIsSaidOnceRightAfterItsCommand) {
    // 1 9 on line 1 with the rest crossed out; line 2 holds 2 3 4 5.
    Board("19.......\n2345.....\n", {9, 2});
    const auto click = [](int column, int line) {
        return [=](SpokenChangesTest& t) { t.Click(column, line); };
    };
    const std::vector<Step> steps{
        {"a pick", click(1, 1), {"Выбрана 1, строка 1, столбец 1"}},
        {"a second click on the pick", click(1, 1), {}},
        {"a pair refused", click(1, 2), {"Не пара: 1 и 2, не равны и не дают 10"}},
        {"its blink ends", [](SpokenChangesTest& t) { t.RunAnimations(); }, {}},
        {"a pick again", click(1, 1), {"Выбрана 1, строка 1, столбец 1"}},
        {"a pair crossed out", click(2, 1), {"Зачёркнуты 1 и 9. Ходов: 1"}},
        {"undo",
         [](SpokenChangesTest& t) { t.session.UndoRequested(); },
         {"Отменено: вернулись 1 и 9"}},
        {"the button with moves left",
         [](SpokenChangesTest& t) { t.session.RewriteRequested(); },
         {"Еще есть 1 ход: строка 1, столбец 1 и строка 1, столбец 2"}},
        {"the hint's blink ends", [](SpokenChangesTest& t) { t.RunAnimations(); }, {}},
        {"the pair again",
         [](SpokenChangesTest& t) { t.Click(1, 1), t.Click(2, 1); },
         {"Выбрана 1, строка 1, столбец 1", "Зачёркнуты 1 и 9. Ходов: 2"}},
        {"the blink ends and the empty line goes",
         [](SpokenChangesTest& t) { t.RunAnimations(); },
         {"Убрана строка 1"}},
        {"a rewrite",
         [](SpokenChangesTest& t) { t.session.RewriteRequested(); },
         {"Переписано цифр: 4, строка 2. Строк: 4"}},
        {"undo of the rewrite",
         [](SpokenChangesTest& t) { t.session.UndoRequested(); },
         {"Отменено: переписанные цифры убраны, 4"}},
    };
    for (const Step& step : steps) {
        step.act(*this);
        EXPECT_EQ(Said(), step.said) << step.what;
    }
}

TEST_F(SpokenChangesTest, ARewriteOntoNewLinesNamesThemAndTheLinesCounter) {
    Board("12121212.\n");
    session.RewriteRequested();
    EXPECT_EQ(Said(), std::vector<std::string>{"Переписано цифр: 8, строки с 1 по 2. Строк: 4"});
}

TEST_F(SpokenChangesTest, TheWinAndTheLossLeaveTheWordsToTheirBoxes) {
    Board("19.......\n", {9, 1});
    Click(1, 1);
    Click(2, 1);
    RunAnimations();
    EXPECT_EQ(Said(), (std::vector<std::string>{"Выбрана 1, строка 1, столбец 1",
                                                "Зачёркнуты 1 и 9. Ходов: 1"}));
    EXPECT_EQ(played, QStringList{QStringLiteral("Win")});

    // A rewrite that does not fit: only the box speaks.
    Board("123456781\n", {9, 100});
    session.Rules().Cells[9][100].Digit = 2;
    session.RewriteRequested();
    EXPECT_EQ(Said(), std::vector<std::string>{});
    EXPECT_EQ(played, (QStringList{QStringLiteral("Win"), QStringLiteral("Game_over")}));
}

// A refused pair says what is wrong with it: the place, the digits, or both.
TEST_F(SpokenChangesTest, ARefusedPairSaysWhy) {
    struct Case {
        const char* board;
        int secondColumn;
        const char* said;
    };
    for (const Case& c : {
             Case{"12134....\n", 3, "Не пара: 1 и 1, не соседи"},
             Case{"12134....\n", 2, "Не пара: 1 и 2, не равны и не дают 10"},
             Case{"12134....\n", 5, "Не пара: 1 и 4, не соседи, не равны и не дают 10"},
         }) {
        SCOPED_TRACE(c.said);
        Board(c.board);
        Click(1, 1);
        Click(c.secondColumn, 1);
        const std::vector<std::string> said = Said();
        ASSERT_FALSE(said.empty());
        EXPECT_EQ(said.back(), c.said);
        RunAnimations();
    }
}

// The keys: a step the board's edge stops and a press that does nothing
// each say why; one key says the game's state, another goes to the pick.
TEST_F(SpokenChangesTest, EveryKeyThatChangesNothingSaysWhy) {
    // Line 1: 1 9, the rest crossed out; line 2: 2 3 4 5, two crossed out,
    // three not written yet.
    Board("19.......\n2345.....\n", {6, 2});
    const auto step = [](CursorStep s) {
        return [s](SpokenChangesTest& t) { t.session.MoveCursor(s, 1); };
    };
    const auto press = [](SpokenChangesTest& t) { t.session.PressAtCursor(); };
    const auto toPick = [](SpokenChangesTest& t) { t.session.MoveCursorToPick(); };
    const std::vector<Step> steps{
        {"F3 with nothing picked", toPick, {"Ничего не выбрано"}},
        {"Ctrl+Home on the first cell", step(CursorStep::First), {"Начало поля"}},
        {"← on the first cell", step(CursorStep::Left), {"Начало поля"}},
        {"↑ on line 1", step(CursorStep::Up), {"Первая строка"}},
        {"Page Up on line 1", step(CursorStep::PageUp), {"Первая строка"}},
        {"Home on the line's first cell", step(CursorStep::LineStart), {"Начало строки"}},
        {"a press picks", press, {"Выбрана 1, строка 1, столбец 1"}},
        {"a press on the pick", press, {"уже выбрана"}},
        {"F2",
         [](SpokenChangesTest& t) { t.session.SayState(); },
         {"Сделано ходов: 0, написано строк: 3, строк на поле: 2. Выбрана 1, строка 1, "
          "столбец 1"}},
        {"End", step(CursorStep::LineEnd), {}},
        {"End on the line's last cell", step(CursorStep::LineEnd), {"Конец строки"}},
        {"a press on a crossed-out cell", press, {"зачёркнута"}},
        {"↓", step(CursorStep::Down), {}},
        {"↓ on the last line", step(CursorStep::Down), {"Последняя строка"}},
        {"Page Down on the last line", step(CursorStep::PageDown), {"Последняя строка"}},
        {"a press on a cell not written yet", press, {"пусто"}},
        {"→ on the board's last cell", step(CursorStep::Right), {"Конец поля"}},
        {"F3 goes to the pick", toPick, {}},
        {"F3 on the pick", toPick, {"Выбрана 1, строка 1, столбец 1"}},
        {"Ctrl+End", step(CursorStep::LastDigit), {}},
        {"Ctrl+End on the last digit", step(CursorStep::LastDigit), {"Последняя цифра"}},
    };
    for (const Step& s : steps) {
        s.act(*this);
        EXPECT_EQ(Said(), s.said) << s.what;
    }
    EXPECT_EQ(session.Cursor(), (TPoint{4, 2}));
    EXPECT_EQ(session.Rules().FirstPick, (TPoint{1, 1})) << "no idle press changed the pick";
}

TEST_F(SpokenChangesTest, NothingIsSaidWhileNoScreenReaderListens) {
    reader.listening = false;
    Click(8, 3);
    Click(9, 3);
    RunAnimations();
    session.UndoRequested();
    session.RewriteRequested();
    session.SayState();
    session.MoveCursorToPick();
    session.MoveCursor(CursorStep::First, 1);
    session.MoveCursor(CursorStep::First, 1);
    session.PressAtCursor();
    session.PressAtCursor();
    EXPECT_EQ(spoken.size(), 0);
}

}  // namespace
}  // namespace tambly
