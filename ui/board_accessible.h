#pragma once
// The board as a screen reader sees it: a table of the lines that hold digits
// by nine columns. A cell is named by its digit, or "зачёркнута" for a digit
// crossed out and "пусто" for a cell the game has not written yet (the rules
// keep 0 for both; cells after LastCell are the unwritten ones). The first
// pick is the selected cell, named with "выбрана" after its digit, and the
// keyboard's cell the focused one.

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

#include "game/types.h"

namespace tambly {

class BoardView;
class Game;

// Lets Qt's accessibility build the table for every BoardView; once per
// program.
void InstallBoardAccessibility();

// What a screen reader calls the cell and says of its place.
QString CellName(const Game& rules, TPoint cell);
QString CellPlace(TPoint cell);

class BoardAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
  public:
    BoardAccessible(BoardView* view, const Game& rules);
    ~BoardAccessible() override;

    void* interface_cast(QAccessible::InterfaceType type) override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // QAccessibleTableInterface; rows and columns count from 0.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int columnCount() const override { return kColumns; }
    int rowCount() const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    BoardView* View() const;
    const Game& Rules() const { return rules_; }

  private:
    const Game& rules_;
    mutable QHash<int, QAccessible::Id> cells_;  // by child index
};

class BoardCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
  public:
    BoardCellAccessible(BoardView* view, const Game& rules, TPoint cell);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTableCellInterface
    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return cell_.X - 1; }
    int rowIndex() const override { return cell_.Y - 1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

  private:
    QPointer<BoardView> view_;
    const Game& rules_;
    TPoint cell_;
};

}  // namespace tambly
