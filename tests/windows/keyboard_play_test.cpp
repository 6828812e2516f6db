// The game played from the keyboard alone, with real key events on the
// offscreen platform: the cursor's moves and bounds, Space and Enter as a
// click, the buttons by Tab, the menu by F10 and Alt, and the keys refused
// while a pair blinks, a line slides away or a rewrite runs.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <vector>

#include "game/board_snapshot.h"
#include "tests/support/fake_audio.h"
#include "tests/support/main_window_fixture.h"
#include "ui/board_view.h"

namespace tambly {
namespace {

struct Key {
    int key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

class KeyboardPlayTest : public testing::MainWindowFixture {
  protected:
    QStringList played;

    void SetUp() override {
        MakeWindow(std::make_unique<testing::RecordingOutput>(&played),
                   {"write", "Destroy", "NonDestroy", "Hint", "non_down", "down", "back",
                    "Del_line", "Win"});
        form->show();
        QApplication::setActiveWindow(form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        form->resize(352, form->height() + 568 - form->Client()->height());
        QCoreApplication::processEvents();
        ASSERT_EQ(form->Client()->height(), 568);
    }

    void TearDown() override {
        EXPECT_EQ(dialogs.errors, QStringList());
        MainWindowFixture::TearDown();
    }

    BoardView* Board() const { return Control<BoardView>("Image2"); }

    // The key goes where the keyboard's focus is, as a real key does.
    void Press(Key k) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, static_cast<Qt::Key>(k.key), k.modifiers);
    }
    void Press(std::initializer_list<Key> keys) {
        for (const Key& k : keys) Press(k);
    }

    // A Board of the given lines ("1", "0" for a crossed-out cell; short
    // lines end in crossed-out cells), as a loaded game would put it.
    void SetBoard(std::initializer_list<const char*> lines) {
        BoardSnapshot snapshot;
        for (const char* text : lines) {
            BoardSnapshot::Line& line = snapshot.lines.emplace_back();
            line.fill(0);
            for (int i = 0; text[i] != '\0' && i < kColumns; ++i)
                line[static_cast<std::size_t>(i)] = static_cast<std::int8_t>(text[i] - '0');
        }
        snapshot.LinesWritten = static_cast<std::int32_t>(snapshot.lines.size());
        Rules().RestoreSnapshot(snapshot);
        QCoreApplication::processEvents();
    }

    void WaitForQuietBoard() {
        EXPECT_TRUE(
            QTest::qWaitFor([this] { return !Rules().BlinkRunning && !Rules().SlideRunning; }));
        QCoreApplication::processEvents();
    }

    TPoint Cursor() { return Session().Cursor(); }
};

TEST_F(KeyboardPlayTest, TheBoardHasTheKeysFirstAndTabGoesToTheButtons) {
    EXPECT_EQ(QApplication::focusWidget(), Board());
    // The undo button is off at the start, so Tab skips it.
    Press({Qt::Key_Tab});
    EXPECT_EQ(QApplication::focusWidget(), Control<QWidget>("SpeedButton1"));
    Press({Qt::Key_Tab});
    EXPECT_EQ(QApplication::focusWidget(), Board());
    EXPECT_TRUE(Board()->CursorShown()) << "the focus came by Tab";
}

// Each row starts from (1, 1) on the starting Board: lines 1 to 3 hold digits.
TEST_F(KeyboardPlayTest, KeysMoveTheCursorWithinTheLinesThatHoldDigits) {
    struct Case {
        const char* name;
        std::vector<Key> keys;
        TPoint expected;
    };
    const std::vector<Case> cases = {
        {"left and up at the first cell stay", {{Qt::Key_Left}, {Qt::Key_Up}}, {1, 1}},
        {"right wraps to the next line", std::vector<Key>(9, Key{Qt::Key_Right}), {1, 2}},
        {"left wraps to the line above", {{Qt::Key_Down}, {Qt::Key_Left}}, {9, 1}},
        {"end and home", {{Qt::Key_Down}, {Qt::Key_End}}, {9, 2}},
        {"home after end", {{Qt::Key_End}, {Qt::Key_Home}}, {1, 1}},
        {"down stops at the last line with digits", std::vector<Key>(5, Key{Qt::Key_Down}), {1, 3}},
        {"right stops at the last line's end",
         {{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Right}},
         {9, 3}},
        {"ctrl+home",
         {{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Home, Qt::ControlModifier}},
         {1, 1}},
        {"page down stops at the last line", {{Qt::Key_PageDown}}, {1, 3}},
        {"page up stops at the first line", {{Qt::Key_Down}, {Qt::Key_PageUp}}, {1, 1}},
        {"keypad arrows", {{Qt::Key_Right, Qt::KeypadModifier}}, {2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Press({{Qt::Key_Home, Qt::ControlModifier}});
        ASSERT_EQ(Cursor(), (TPoint{1, 1}));
        for (const Key& k : c.keys) Press(k);
        EXPECT_EQ(Cursor(), c.expected);
        EXPECT_EQ(Board()->CursorCell(), c.expected);
    }
    // The last digit of the Board, not the last cell of its line.
    SetBoard({"123456789", "12"});
    Press({{Qt::Key_End, Qt::ControlModifier}});
    EXPECT_EQ(Cursor(), (TPoint{2, 2}));
}

TEST_F(KeyboardPlayTest, PagesMoveByTheShownLinesAndTheViewFollowsTheCursor) {
    BoardSnapshot snapshot;
    snapshot.lines.assign(60, BoardSnapshot::Line{5, 5, 5, 5, 5, 5, 5, 5, 5});
    snapshot.LinesWritten = 60;
    Rules().RestoreSnapshot(snapshot);
    const int shown = (568 - 19) / kCellPitch;  // 21 whole lines
    Press({Qt::Key_PageDown});
    EXPECT_EQ(Cursor(), (TPoint{1, 1 + shown}));
    // Line 22 ends at 550, one pixel under the 549 shown: one line of scroll.
    EXPECT_EQ(Board()->y(), -25);
    Press({Qt::Key_Up});
    EXPECT_EQ(Board()->y(), -25) << "the cursor is in view: nothing scrolls";
    Press({{Qt::Key_End, Qt::ControlModifier}});
    EXPECT_EQ(Cursor(), (TPoint{9, 60}));
    EXPECT_EQ(Board()->y(), -(60 * 25 - 549 + 24) / 25 * 25);
    // The wheel moves the view and leaves the cursor where it is.
    QWheelEvent wheel(QPointF(20, 20), form->Client()->mapToGlobal(QPointF(20, 20)), QPoint(),
                      QPoint(0, 120 * 3), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    const int before = Board()->y();
    QApplication::sendEvent(form->Client(), &wheel);
    EXPECT_EQ(Board()->y(), before + 75);
    EXPECT_EQ(Cursor(), (TPoint{9, 60}));
    Press({Qt::Key_PageUp});
    EXPECT_EQ(Cursor(), (TPoint{9, 60 - shown}));
    Press({{Qt::Key_Home, Qt::ControlModifier}});
    EXPECT_EQ(Board()->y(), 0);
}

// Space and Enter are a click on the cursor's cell: the cue at the press, the
// pick, the judgement and its blink; while the pair blinks the board takes no
// press, yet the keys stay with it and still move the cursor.
TEST_F(KeyboardPlayTest, APairOnOneLineThenKeysRefusedWhileItBlinks) {
    Press({{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Left}, {Qt::Key_Space}});
    EXPECT_EQ(played, QStringList{QStringLiteral("write")});
    EXPECT_EQ(Rules().FirstPick, (TPoint{8, 3}));
    Press({{Qt::Key_Right}, {Qt::Key_Return}});
    EXPECT_EQ(played, (QStringList{QStringLiteral("write"), QStringLiteral("write"),
                                   QStringLiteral("Destroy")}));
    EXPECT_EQ(Rules().Cells[8][3].Digit, 0);
    EXPECT_EQ(Rules().Cells[9][3].Digit, 0);
    ASSERT_TRUE(Rules().BlinkRunning);

    EXPECT_EQ(QApplication::focusWidget(), Board()) << "not the undo button";
    played.clear();
    Press({{Qt::Key_Home}, {Qt::Key_Space}, {Qt::Key_Enter}});
    EXPECT_TRUE(played.isEmpty());
    EXPECT_EQ(Cursor(), (TPoint{1, 3}));
    EXPECT_EQ(Rules().PressedCell.X, -1) << "no cell pressed";

    WaitForQuietBoard();
    EXPECT_EQ(Rules().MovesMade, 1);
    EXPECT_EQ(Control<QLabel>("Label4")->text(), QStringLiteral("1"));
    EXPECT_EQ(QApplication::focusWidget(), Board());
}

TEST_F(KeyboardPlayTest, APairAcrossLinesFarDownTheBoard) {
    // 4 ends line 40 and 6 starts line 41: neighbours in reading order.
    BoardSnapshot snapshot;
    snapshot.lines.assign(41, BoardSnapshot::Line{1, 2, 1, 2, 1, 2, 1, 2, 1});
    snapshot.lines[39][8] = 4;
    snapshot.lines[40] = BoardSnapshot::Line{6, 0, 0, 0, 0, 0, 0, 0, 0};
    snapshot.LinesWritten = 41;
    Rules().RestoreSnapshot(snapshot);

    Press({{Qt::Key_End, Qt::ControlModifier}});
    EXPECT_EQ(Cursor(), (TPoint{1, 41}));
    EXPECT_EQ(Board()->y(), -500) << "line 41 just shown at the bottom";
    Press({{Qt::Key_Space}, {Qt::Key_Left}});
    EXPECT_EQ(Cursor(), (TPoint{9, 40}));
    Press({Qt::Key_Space});
    EXPECT_EQ(Rules().Cells[9][40].Digit, 0);
    EXPECT_EQ(Rules().Cells[1][41].Digit, 0);
    EXPECT_EQ(Rules().MovesMade, 1);
}

// A cleared line slides away, taking no press meanwhile, and the cursor, on
// the line under it, stays on a line that still exists.
TEST_F(KeyboardPlayTest, ALineRemovalKeepsTheCursorOnTheBoard) {
    SetBoard({"37", "28"});
    Press({{Qt::Key_Space}, {Qt::Key_Right}, {Qt::Key_Space}, {Qt::Key_Down}});
    EXPECT_EQ(Cursor(), (TPoint{2, 2}));
    // The slide follows the blink; a press on a digit then is refused.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Rules().SlideRunning; }));
    EXPECT_TRUE(played.contains(QStringLiteral("Del_line")));
    played.clear();
    Press({Qt::Key_Space});
    EXPECT_FALSE(played.contains(QStringLiteral("write")));
    EXPECT_EQ(Rules().FirstPick, kNoPick);
    WaitForQuietBoard();
    EXPECT_EQ(Rules().Cells[1][1].Digit, 2);
    EXPECT_EQ(Cursor(), (TPoint{2, 1}));
    EXPECT_EQ(Board()->CursorCell(), (TPoint{2, 1}));
}

TEST_F(KeyboardPlayTest, UndoAndTheHintByTab) {
    Press({{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Space}, {Qt::Key_Left}, {Qt::Key_Space}});
    WaitForQuietBoard();
    ASSERT_EQ(Rules().Cells[9][3].Digit, 0);
    // Tab past the rewrite button to undo.
    Press({{Qt::Key_Tab}, {Qt::Key_Tab}});
    ASSERT_EQ(QApplication::focusWidget(), Control<QWidget>("SpeedButton2"));
    Press({Qt::Key_Space});
    EXPECT_EQ(Rules().Cells[9][3].Digit, 9);
    EXPECT_EQ(Rules().Cells[8][3].Digit, 1);
    EXPECT_TRUE(played.contains(QStringLiteral("back")));

    // One move left: the rewrite button shows it. The board takes no press
    // while the hint blinks, and the button, off meanwhile, keeps the keys:
    // a second Space there does nothing.
    SetBoard({"19"});
    Press({{Qt::Key_Backtab}});
    if (QApplication::focusWidget() != Control<QWidget>("SpeedButton1")) Press({{Qt::Key_Backtab}});
    ASSERT_EQ(QApplication::focusWidget(), Control<QWidget>("SpeedButton1"));
    Press({Qt::Key_Space});
    EXPECT_TRUE(Rules().BlinkRunning);
    EXPECT_EQ(Rules().AnimKind, HintColumn);
    EXPECT_FALSE(Board()->isEnabled());
    ASSERT_EQ(QApplication::focusWidget(), Control<QWidget>("SpeedButton1"));
    played.clear();
    Press({Qt::Key_Space});
    EXPECT_TRUE(played.isEmpty());
    EXPECT_EQ(Rules().PressedCell.X, -1) << "no cell pressed";
    WaitForQuietBoard();
    Press({{Qt::Key_Tab, Qt::ShiftModifier}});
    EXPECT_EQ(QApplication::focusWidget(), Board()) << "the board takes the keys again";
}

// The rewrite repaints between its steps; a key that reaches the board then
// must not start a pick in the middle of it.
TEST_F(KeyboardPlayTest, TheRewriteByKeysAndKeysRefusedWhileItRuns) {
    SetBoard({"12"});
    int pressesDuringRewrite = 0;
    QObject::connect(&Session(), &GameSession::BoardRepaintNeeded, form, [&] {
        // Once: a pick repaints too, and would come back here.
        if (pressesDuringRewrite++ == 0) QTest::keyClick(Board(), Qt::Key_Space);
    });
    Press({Qt::Key_Tab});
    ASSERT_EQ(QApplication::focusWidget(), Control<QWidget>("SpeedButton1"));
    played.clear();
    Press({Qt::Key_Space});
    EXPECT_GT(pressesDuringRewrite, 0);
    EXPECT_EQ(Rules().Cells[3][1].Digit, 1);
    EXPECT_EQ(Rules().Cells[4][1].Digit, 2);
    EXPECT_FALSE(played.contains(QStringLiteral("write")));
    EXPECT_EQ(Rules().FirstPick, kNoPick);
    EXPECT_EQ(Rules().PressedCell.X, -1) << "no cell pressed";
}

TEST_F(KeyboardPlayTest, AWinWithATypedName) {
    QStringList entries;
    QObject::connect(&Session(), &GameSession::RecordsEntryAdded, form,
                     [&](const QString& entry) { entries.append(entry); });
    dialogs.typedName = QStringLiteral("Клава");
    SetBoard({"000000019"});
    Press({{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Space}, {Qt::Key_Left}, {Qt::Key_Enter}});
    WaitForQuietBoard();
    EXPECT_TRUE(played.contains(QStringLiteral("Win")));
    ASSERT_EQ(entries.size(), 1);
    EXPECT_TRUE(entries[0].startsWith(QStringLiteral("Клава"))) << entries[0].toStdString();
    EXPECT_EQ(Cursor().Y, 1) << "the empty Board still has its first line";
}

// The frame of the keyboard's cell comes with the keyboard: a player who
// only clicks never sees it.
TEST_F(KeyboardPlayTest, TheCursorFrameShowsOnlyAfterTheKeyboardIsUsed) {
    const auto boardShot = [this] { return Board()->grab().toImage(); };
    const QImage untouched = boardShot();
    EXPECT_FALSE(Board()->CursorShown());
    Press({Qt::Key_Right});
    EXPECT_TRUE(Board()->CursorShown());
    EXPECT_NE(boardShot(), untouched);
    QTest::mouseClick(Board(), Qt::LeftButton, {}, QPoint(112, 112));
    EXPECT_FALSE(Board()->CursorShown());
    EXPECT_EQ(boardShot(), untouched);
    Press({Qt::Key_Left});
    EXPECT_TRUE(Board()->CursorShown());
    Control<QWidget>("SpeedButton1")->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(Board()->CursorShown()) << "the board lost the focus";
}

TEST_F(KeyboardPlayTest, F10OpensTheMenuAndArrowsAndEnterRunSave) {
    Press({Qt::Key_F10});
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), QStringLiteral("Game1"));
    // Новая, then Сохранить (the separator is skipped).
    QTest::keyClick(menu, Qt::Key_Down);
    if (menu->activeAction() != Control<QAction>("New1")) QTest::keyClick(menu, Qt::Key_Up);
    ASSERT_EQ(menu->activeAction(), Control<QAction>("New1"));
    QTest::keyClick(menu, Qt::Key_Down);
    ASSERT_EQ(menu->activeAction(), Control<QAction>("Save1"));
    QTest::keyClick(menu, Qt::Key_Return);
    EXPECT_TRUE(QFile::exists(Path("Data/digigts.sav")));
    EXPECT_EQ(dialogs.infos.value(0), QStringLiteral("Игра сохранена!"));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(KeyboardPlayTest, ALoneAltPutsTheMenuBarInKeyboardModeAndEscapeLeavesIt) {
    QTest::keyClick(form, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_EQ(form->menuBar()->activeAction(), Control<QMenu>("Game1")->menuAction());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    QTest::keyClick(form->menuBar(), Qt::Key_Right);
    EXPECT_EQ(form->menuBar()->activeAction(), Control<QMenu>("Options1")->menuAction());
    QTest::keyClick(form->menuBar(), Qt::Key_Escape);
    EXPECT_EQ(form->menuBar()->activeAction(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), Board());
}

}  // namespace
}  // namespace tambly
