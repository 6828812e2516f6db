// The main window for a player who listens and uses the keys: what reaches a
// screen reader after a change, where the focus stays after the rewrite
// button, and a press and its release at the fractional positions a scaled
// screen reports. (What Orca itself says is tested end to end.)

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTest>
#include <cmath>
#include <vector>

#include "game/board_snapshot.h"
#include "tests/game/board_text.h"
#include "tests/support/fake_audio.h"
#include "tests/support/fake_reader.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/test_language.h"
#include "ui/board_view.h"
#include "ui/game_texts.h"
#include "ui/spoken_notice.h"

namespace tambly {
namespace {

class PlayByEarTest : public testing::MainWindowFixture {
  protected:
    QStringList played;
    testing::FakeReader reader;

    void SetUp() override {
        MakeWindow(std::make_unique<testing::RecordingOutput>(&played),
                   {"write", "Destroy", "NonDestroy", "Hint", "non_down", "down", "back"});
        form->show();
        QApplication::setActiveWindow(form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }

    BoardView* Board() const { return Control<BoardView>("Image2"); }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    void WaitForQuietBoard() {
        EXPECT_TRUE(
            QTest::qWaitFor([this] { return !Rules().BlinkRunning && !Rules().SlideRunning; }));
    }
    // The texts of the notices on show.
    QStringList Shown() const {
        QStringList texts;
        for (SpokenNotice* notice : form->findChildren<SpokenNotice*>())
            if (notice->isVisible()) texts << notice->Text();
        return texts;
    }
    void HideNotices() {
        for (SpokenNotice* notice : form->findChildren<SpokenNotice*>()) notice->hide();
    }
    // What a screen reader finds on the board's cell.
    QString CellName(TPoint cell) const {
        QAccessibleInterface* board = QAccessible::queryAccessibleInterface(Board());
        QAccessibleTableInterface* table = board->tableInterface();
        return table->cellAt(cell.Y - 1, cell.X - 1)->text(QAccessible::Name);
    }
};

TEST_F(PlayByEarTest, AChangeIsShownToAScreenReaderAsANotificationAndOnlyThen) {
    const QList<SpokenNotice*> notices = form->findChildren<SpokenNotice*>();
    ASSERT_GE(notices.size(), 2);
    // The notice that shows `text`, if one does.
    const auto showing = [&](const QString& text) -> SpokenNotice* {
        for (SpokenNotice* notice : notices)
            if (notice->isVisible() && notice->Text() == text) return notice;
        return nullptr;
    };
    // No screen reader: a pair leaves the notices untouched.
    Press(Qt::Key_End, Qt::ControlModifier);
    Press(Qt::Key_Space);
    Press(Qt::Key_Left);
    Press(Qt::Key_Space);
    for (SpokenNotice* notice : notices) {
        EXPECT_FALSE(notice->isVisible());
        EXPECT_TRUE(notice->Text().isEmpty());
    }
    WaitForQuietBoard();
    Session().UndoRequested();

    // A screen reader comes.
    Session().SetReaderPresence(reader);
    Press(Qt::Key_Space);
    SpokenNotice* pick = showing(QStringLiteral("Выбрана 1, строка 3, столбец 8"));
    EXPECT_NE(pick, nullptr);
    Press(Qt::Key_Right);
    Press(Qt::Key_Space);
    SpokenNotice* pair = showing(QStringLiteral("Зачёркнуты 1 и 9. Ходов: 2"));
    ASSERT_NE(pair, nullptr);
    EXPECT_NE(pair, pick) << "a newer text comes from another notice";
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(pair);
    ASSERT_NE(spoken, nullptr);
    EXPECT_EQ(spoken->role(), QAccessible::Notification);
    EXPECT_EQ(spoken->text(QAccessible::Name), pair->Text());
    EXPECT_NE(QApplication::focusWidget(), pair);

    // The notices are single pixels that paint nothing: the window looks the
    // same with them shown as with them hidden.
    WaitForQuietBoard();
    Session().UndoRequested();
    QCoreApplication::processEvents();
    EXPECT_NE(showing(QStringLiteral("Отменено: вернулись 1 и 9")), nullptr);
    const QImage withNotices = form->grab().toImage();
    for (SpokenNotice* notice : notices) notice->hide();
    EXPECT_EQ(form->grab().toImage(), withNotices);
}

// The rewrite button turns itself off while it searches; the focus must not
// fall to the undo button, where a second Space would take the pair back.
TEST_F(PlayByEarTest, ASecondSpaceOnTheRewriteButtonNeverUndoes) {
    Press(Qt::Key_End, Qt::ControlModifier);
    Press(Qt::Key_Space);
    Press(Qt::Key_Left);
    Press(Qt::Key_Space);
    WaitForQuietBoard();
    ASSERT_EQ(Rules().Cells[9][3].Digit, 0);
    ASSERT_TRUE(Control<QWidget>("SpeedButton2")->isEnabled());
    Press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), Control<QWidget>("SpeedButton1"));
    played.clear();
    Press(Qt::Key_Space);
    ASSERT_TRUE(played.contains(QStringLiteral("non_down")));
    EXPECT_FALSE(Control<QWidget>("SpeedButton1")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), Control<QWidget>("SpeedButton1"));
    Press(Qt::Key_Space);
    EXPECT_FALSE(played.contains(QStringLiteral("back")));
    EXPECT_EQ(Rules().Cells[9][3].Digit, 0) << "the pair stays crossed out";
    // Tab still moves on from the button while it is off.
    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Control<QWidget>("SpeedButton2"));
}

// What a screen reader finds in the window: every control it can stop on has
// a name, and each counter is read once with what it counts.
TEST_F(PlayByEarTest, EveryFocusableControlHasANameAndEachCounterIsReadOnce) {
    QStringList unnamed;
    QStringList shown;
    std::vector<QAccessibleInterface*> pending{QAccessible::queryAccessibleInterface(form)};
    while (!pending.empty()) {
        QAccessibleInterface* node = pending.back();
        pending.pop_back();
        const QAccessible::State state = node->state();
        const QString name = node->text(QAccessible::Name);
        if (state.focusable && !state.invisible && name.isEmpty())
            unnamed << (node->object() ? node->object()->objectName() : QStringLiteral("?"));
        if (!state.invisible && !name.isEmpty()) shown << name;
        for (int i = 0; i < node->childCount(); ++i) pending.push_back(node->child(i));
    }
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(u',').toStdString();
    for (const char* caption : {"Ходов:", "Строк:"}) {
        SCOPED_TRACE(caption);
        EXPECT_EQ(
            shown.filter(QRegularExpression(QStringLiteral("^%1").arg(QString::fromUtf8(caption))))
                .size(),
            1)
            << shown.join(u'|').toStdString();
    }
    EXPECT_TRUE(shown.contains(QStringLiteral("Ходов: 0")));
}

// A lone Alt takes the keys to the first menu title and shows it highlighted
// there; the mouse over the same title sees it as it always has.
TEST_F(PlayByEarTest, ALoneAltHighlightsTheFirstMenuTitleForTheKeysOnly) {
    QMenuBar* bar = form->menuBar();
    QAction* first = bar->actions().constFirst();
    const QRect title = bar->actionGeometry(first);
    const QImage resting = bar->grab(title).toImage();

    const auto moveTo = [](QWidget* widget, QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    };
    moveTo(bar, title.center());
    EXPECT_EQ(bar->activeAction(), first);
    EXPECT_EQ(bar->grab(title).toImage(), resting) << "the mouse sees the title unchanged";
    moveTo(bar, QPoint(bar->width() - 1, title.center().y()));
    EXPECT_EQ(bar->activeAction(), nullptr);

    QTest::keyClick(Board(), Qt::Key_Alt);
    EXPECT_EQ(bar->activeAction(), first);
    EXPECT_TRUE(bar->hasFocus());
    EXPECT_NE(bar->grab(title).toImage(), resting) << "the keys' title is highlighted";
    QTest::keyClick(bar, Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), Board()) << "Escape gives the keys back to the board";
}

// An arrow key from an open menu opens the next one with its first item
// highlighted. A screen reader hears the new title through a notice (and the
// item through the menu's focus, which Orca's own test hears); the first
// menu, opened by F10, is named by its title's focus and needs no notice.
TEST_F(PlayByEarTest, AnArrowToTheNextMenuSaysItsTitle) {
    QMenuBar* bar = form->menuBar();
    QMenu* game = bar->actions().at(0)->menu();
    QMenu* options = bar->actions().at(1)->menu();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(options, nullptr);
    const auto shown = [this] {
        QStringList texts;
        for (SpokenNotice* notice : form->findChildren<SpokenNotice*>())
            if (notice->isVisible()) texts << notice->Text();
        return texts;
    };
    for (const bool listening : {false, true}) {
        SCOPED_TRACE(listening ? "a screen reader listens" : "no screen reader");
        reader.listening = listening;
        Session().SetReaderPresence(reader);
        for (SpokenNotice* notice : form->findChildren<SpokenNotice*>()) notice->hide();

        Press(Qt::Key_F10);
        ASSERT_TRUE(QTest::qWaitFor([&] { return game->isVisible(); }));
        EXPECT_TRUE(shown().isEmpty()) << shown().join(u'|').toStdString();
        QTest::keyClick(game, Qt::Key_Right);
        ASSERT_TRUE(QTest::qWaitFor([&] { return options->isVisible(); }));
        EXPECT_EQ(bar->activeAction(), bar->actions().at(1));
        EXPECT_EQ(options->activeAction(), options->actions().constFirst());
        EXPECT_EQ(shown(), listening ? QStringList{QStringLiteral("Опции")} : QStringList{});
        QTest::keyClick(options, Qt::Key_Left);
        ASSERT_TRUE(QTest::qWaitFor([&] { return game->isVisible(); }));
        EXPECT_EQ(game->activeAction(), game->actions().constFirst());
        QStringList both = shown();
        both.sort();
        const QStringList titles{QStringLiteral("Игра"), QStringLiteral("Опции")};
        EXPECT_EQ(both, listening ? titles : QStringList{});
        QTest::keyClick(game, Qt::Key_Escape);
        QTest::keyClick(bar, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !game->isVisible() && !bar->hasFocus(); }));
    }
}

// The keypad is the screen reader's (where am I, its review keys): while one
// listens, a keypad key that reaches the board, late, neither picks nor moves.
// Without a reader the keypad plays as it always has.
TEST_F(PlayByEarTest, TheKeypadActsOnTheBoardOnlyWhileNoScreenReaderListens) {
    ASSERT_EQ(Session().Cursor(), (TPoint{1, 1}));
    Press(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(Rules().FirstPick, (TPoint{1, 1})) << "keypad Enter presses without a reader";
    Rules().FirstPick = kNoPick;
    Press(Qt::Key_Down, Qt::KeypadModifier);
    EXPECT_EQ(Session().Cursor(), (TPoint{1, 2}));

    Session().SetReaderPresence(reader);
    for (const Qt::Key key : {Qt::Key_Enter, Qt::Key_Up, Qt::Key_Home, Qt::Key_PageDown}) {
        SCOPED_TRACE(key);
        Press(key, Qt::KeypadModifier);
        EXPECT_EQ(Rules().FirstPick, kNoPick);
        EXPECT_EQ(Session().Cursor(), (TPoint{1, 2}));
    }
    // The board's own keys still play.
    Press(Qt::Key_Up);
    Press(Qt::Key_Return);
    EXPECT_EQ(Rules().FirstPick, (TPoint{1, 1}));
}

// F2 says the game's state and F3 brings the cursor to the pick, which a
// screen reader finds named as picked; in Russian and in English.
TEST_F(PlayByEarTest, TheStateAndThePickAreThereForTheAsking) {
    Session().SetReaderPresence(reader);
    struct Case {
        std::string language;
        QString state;
        QString picked;
    };
    for (const Case& c :
         {Case{"ru",
               QStringLiteral("Сделано ходов: 0, написано строк: 3, строк на поле: 3. "
                              "Выбрана 9, строка 1, столбец 9"),
               QStringLiteral("9, выбрана")},
          Case{"en",
               QStringLiteral("Moves made: 0, lines written: 3, lines on the board: 3. "
                              "Picked 9, line 1, column 9"),
               QStringLiteral("9, picked")}}) {
        SCOPED_TRACE(c.language);
        const testing::Language language(c.language);
        Press(Qt::Key_End);
        Press(Qt::Key_Space);
        Press(Qt::Key_Home, Qt::ControlModifier);
        HideNotices();
        Press(Qt::Key_F2);
        EXPECT_EQ(Shown(), QStringList{c.state});
        EXPECT_EQ(CellName({9, 1}), c.picked);
        EXPECT_EQ(CellName({8, 1}), QStringLiteral("8"));
        Press(Qt::Key_F3);
        EXPECT_EQ(Session().Cursor(), (TPoint{9, 1}));
        Rules().FirstPick = kNoPick;
        EXPECT_EQ(CellName({9, 1}), QStringLiteral("9"));
    }
}

// The status bar is one to a screen reader, and its name carries the
// counters, so the reader's command for the status bar speaks them.
TEST_F(PlayByEarTest, TheStatusBarGivesTheCounters) {
    QAccessibleInterface* bar =
        QAccessible::queryAccessibleInterface(Control<QWidget>("StatusBar1"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->role(), QAccessible::StatusBar);
    EXPECT_EQ(bar->text(QAccessible::Name), QStringLiteral("Сделано ходов: 0, написано строк: 3"));
    Press(Qt::Key_End, Qt::ControlModifier);
    Press(Qt::Key_Space);
    Press(Qt::Key_Left);
    Press(Qt::Key_Space);
    WaitForQuietBoard();
    EXPECT_EQ(bar->text(QAccessible::Name), QStringLiteral("Сделано ходов: 1, написано строк: 3"));
}

// A box closes and the keys are on the board, even when the control that had
// them before the box is off now: the loss turns off the rewrite button.
TEST_F(PlayByEarTest, TheKeysAreBackOnTheBoardAfterTheLossBox) {
    // A full board whose rewrite cannot fit.
    std::string full;
    for (int line = 0; line < kLines; ++line) {
        for (int column = 0; column < kColumns; ++column)
            full += static_cast<char>('1' + (line * kColumns + column) % 4);
        full += '\n';
    }
    testing::SetBoard(Rules(), full);
    Rules().RefreshBoard();
    QWidget* rewrite = Control<QWidget>("SpeedButton1");
    rewrite->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), rewrite);
    Press(Qt::Key_Space);
    ASSERT_EQ(dialogs.infos, QStringList{GameTexts::LossText()});
    EXPECT_EQ(QApplication::focusWidget(), Board());
}

// A menu item with a check mark says the mark after its name.
TEST_F(PlayByEarTest, ACheckMarkIsSaidWithItsItem) {
    QMenu* options = form->menuBar()->actions().at(1)->menu();
    ASSERT_NE(options, nullptr);
    QAction* sound = options->actions().constFirst();
    ASSERT_TRUE(sound->isChecked());
    Session().SetReaderPresence(reader);
    for (const bool checked : {true, false}) {
        SCOPED_TRACE(checked);
        sound->setChecked(checked);
        HideNotices();
        sound->hover();
        QCoreApplication::processEvents();
        EXPECT_EQ(Shown(), QStringList{checked ? QStringLiteral("отмечено")
                                               : QStringLiteral("не отмечено")});
    }
    sound->setChecked(true);
}

// Tab passes the undo button by while it is off, and says so to a listener.
TEST_F(PlayByEarTest, TabPastTheUndoButtonWhileItIsOffSaysSo) {
    ASSERT_FALSE(Control<QWidget>("SpeedButton2")->isEnabled());
    Session().SetReaderPresence(reader);
    for (const bool listening : {false, true}) {
        SCOPED_TRACE(listening);
        reader.listening = listening;
        const QStringList said =
            listening ? QStringList{QStringLiteral("«Отмена» недоступна")} : QStringList{};
        HideNotices();
        Press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), Control<QWidget>("SpeedButton1"));
        EXPECT_EQ(Shown(), QStringList{}) << "the board to the rewrite button passes nothing";
        Press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), Board());
        EXPECT_EQ(Shown(), said);
        HideNotices();
        Press(Qt::Key_Backtab);
        ASSERT_EQ(QApplication::focusWidget(), Control<QWidget>("SpeedButton1"));
        EXPECT_EQ(Shown(), said);
        Board()->setFocus(Qt::TabFocusReason);
    }
}

// On a scaled screen the pointer's position comes in fractions of a logical
// pixel; the rules count whole pixels, so the press and the release both
// truncate. A click on the last device pixel of a cell picks that cell.
TEST_F(PlayByEarTest, APressAndItsReleaseOnACellsLastDevicePixelPickThatCell) {
    struct Case {
        double scale;
        TPoint cell;
    };
    for (const Case& c : {Case{1.25, {1, 1}}, Case{2, {4, 2}}, Case{3, {8, 3}}}) {
        SCOPED_TRACE(c.scale);
        // The cell's last device column and row, in logical pixels.
        const auto last = [&](int index) {
            const int deviceEnd = static_cast<int>(std::ceil(CellToPixel(index + 1) * c.scale));
            return (deviceEnd - 1) / c.scale;
        };
        const QPointF at(last(c.cell.X), last(c.cell.Y));
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, Board()->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(Board(), &event);
        }
        EXPECT_EQ(Rules().FirstPick, c.cell);
        Rules().FirstPick = kNoPick;
    }
}

}  // namespace
}  // namespace tambly
