// The main window as a screen reader gets it through Qt's accessibility: the
// board as a table of named cells with the pick selected and the keyboard's
// cell focused, and the counters and the message by name. (The events that
// announce changes reach a reader only where the platform has accessibility
// switched on, which the offscreen platform has not: the end-to-end test
// e2e.screen_reader follows them over AT-SPI.)

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QTest>

#include "game/board_snapshot.h"
#include "tests/support/main_window_fixture.h"
#include "ui/board_view.h"

namespace tambly {
namespace {

class BoardReaderTest : public testing::MainWindowFixture {
  protected:
    void SetUp() override {
        MakeWindow(std::make_unique<testing::SilentOutput>());
        form->show();
        QApplication::setActiveWindow(form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }

    BoardView* Board() const { return Control<BoardView>("Image2"); }
    QAccessibleInterface* Table() const { return QAccessible::queryAccessibleInterface(Board()); }
    QAccessibleTableInterface* Cells() const { return Table()->tableInterface(); }
    QString Name(int line, int column) const {
        QAccessibleInterface* cell = Cells()->cellAt(line - 1, column - 1);
        return cell != nullptr ? cell->text(QAccessible::Name) : QStringLiteral("<none>");
    }
    void Key(int key) { QTest::keyClick(Board(), static_cast<Qt::Key>(key)); }
};

TEST_F(BoardReaderTest, TheBoardIsATableOfTheWrittenLinesByNineColumns) {
    ASSERT_NE(Table(), nullptr);
    EXPECT_EQ(Table()->role(), QAccessible::Table);
    EXPECT_EQ(Table()->text(QAccessible::Name), QStringLiteral("Игровое поле"));
    ASSERT_NE(Cells(), nullptr);
    EXPECT_EQ(Cells()->rowCount(), 3);
    EXPECT_EQ(Cells()->columnCount(), 9);
    EXPECT_EQ(Table()->childCount(), 27);
    QStringList line3;
    for (int column = 1; column <= 9; ++column) line3.append(Name(3, column));
    EXPECT_EQ(line3.join(QLatin1Char(' ')), QStringLiteral("5 1 6 1 7 1 8 1 9"));
    EXPECT_EQ(Cells()->rowDescription(2), QStringLiteral("Строка 3"));
    EXPECT_EQ(Cells()->columnDescription(8), QStringLiteral("Столбец 9"));
    QAccessibleInterface* cell = Cells()->cellAt(2, 8);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    EXPECT_EQ(cell->text(QAccessible::Description), QStringLiteral("строка 3, столбец 9"));
    EXPECT_EQ(cell->tableCellInterface()->rowIndex(), 2);
    EXPECT_EQ(cell->parent(), Table());
    EXPECT_EQ(Table()->indexOfChild(cell), 26);
    EXPECT_EQ(cell->rect().topLeft(), Board()->mapToGlobal(QPoint(200, 50)));

    // A crossed-out digit and a cell after the last one written differ.
    BoardSnapshot snapshot;
    snapshot.lines.push_back(BoardSnapshot::Line{1, 0, 2, 0, 0, 0, 0, 0, 0});
    snapshot.LinesWritten = 1;
    Rules().RestoreSnapshot(snapshot);
    EXPECT_EQ(Cells()->rowCount(), 1);
    EXPECT_EQ(Name(1, 2), QStringLiteral("зачёркнута"));
    EXPECT_EQ(Name(1, 4), QStringLiteral("пусто"));
    EXPECT_EQ(Cells()->cellAt(1, 0), nullptr) << "no line 2 on this Board";
}

TEST_F(BoardReaderTest, TheCursorIsTheFocusedCellAndThePickTheSelectedOne) {
    ASSERT_TRUE(Board()->hasFocus());
    Key(Qt::Key_Right);
    Key(Qt::Key_Down);
    QAccessibleInterface* cursorCell = Cells()->cellAt(1, 1);
    EXPECT_TRUE(cursorCell->state().focused);
    EXPECT_EQ(Table()->focusChild(), cursorCell);
    EXPECT_FALSE(Cells()->cellAt(0, 1)->state().focused);

    Key(Qt::Key_Space);
    EXPECT_TRUE(cursorCell->state().selected);
    EXPECT_TRUE(cursorCell->tableCellInterface()->isSelected());
    EXPECT_EQ(Cells()->selectedCells(), QList<QAccessibleInterface*>{cursorCell});
    Key(Qt::Key_Up);
    EXPECT_FALSE(cursorCell->state().focused);
    EXPECT_TRUE(cursorCell->state().selected);
}

TEST_F(BoardReaderTest, CountersAndTheMessageHaveNames) {
    auto* moves = Control<QLabel>("Label4");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(moves)->text(QAccessible::Name),
              QStringLiteral("Ходов: 0"));
    // A pair from the keyboard: 1 and 9 at the end of line 3.
    Key(Qt::Key_End);
    for (int i = 0; i < 2; ++i) Key(Qt::Key_Down);
    Key(Qt::Key_Space);
    Key(Qt::Key_Left);
    Key(Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Rules().BlinkRunning; }));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(moves)->text(QAccessible::Name),
              QStringLiteral("Ходов: 1"));
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(Control<QLabel>("Label5"))->text(QAccessible::Name),
        QStringLiteral("Строк: 3"));

    auto* message = Control<QLabel>("Label1");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(message)->text(QAccessible::Description),
              QStringLiteral("Сообщение"));
    QTest::keyClick(Control<QWidget>("SpeedButton1"), Qt::Key_Space);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(message)
                    ->text(QAccessible::Name)
                    .startsWith(QStringLiteral("Еще есть")));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Control<QWidget>("SpeedButton1"))
                  ->text(QAccessible::Name),
              QStringLiteral("Переписать"));
}

}  // namespace
}  // namespace tambly
