/*
 * Presents the board to screen readers as a table whose children are its cells. A factory
 * registered with Qt builds the table for a board view that has its rules, and the table builds a
 * cell the first time that cell is asked for, then keeps its id for later requests. Table and
 * cells read digits, pick and cursor from the game and the view at each query. Both number cells
 * line by line from 0, while the game's own cells count from 1.
 */
#include "ui/board_accessible.h"

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

#include "game/game.h"
#include "ui/board_cursor.h"
#include "ui/board_view.h"

namespace tambly {

namespace {

// Cell X 1, Y 2 gives index kColumns, the first of the second line; CellOf turns that back into X
// 1, Y 2.
int IndexOf(TPoint cell) {
    return (cell.Y - 1) * kColumns + (cell.X - 1);
}

TPoint CellOf(int index) {
    return {index % kColumns + 1, index / kColumns + 1};
}

QAccessibleInterface* MakeBoardAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("tambly::BoardView") && object != nullptr &&
        object->isWidgetType()) {
        auto* view = static_cast<BoardView*>(object);
        // The table needs a game to refer to, so a view without rules gets no interface from this
        // factory.
        if (view->Rules() != nullptr) return new BoardAccessible(view, *view->Rules());
    }
    return nullptr;
}

}  // namespace

void InstallBoardAccessibility() {
    // The initialiser of a static local runs once, so repeated calls register nothing more.
    static const bool installed = [] {
        QAccessible::installFactory(MakeBoardAccessible);
        return true;
    }();
    (void)installed;
}

QString CellName(const Game& rules, TPoint cell) {
    const int digit = rules.DigitAt(cell);
    if (digit > 0) return QString::number(digit);
    // Written once and crossed out, or never written at all.
    return Game::CellToIndex(cell) <= Game::CellToIndex(rules.LastCell)
               ? QCoreApplication::translate("tambly::BoardAccessible", "зачёркнута")
               : QCoreApplication::translate("tambly::BoardAccessible", "пусто");
}

QString CellPlace(TPoint cell) {
    return QCoreApplication::translate("tambly::BoardAccessible", "строка %1, столбец %2")
        .arg(cell.Y)
        .arg(cell.X);
}

// --- The table ---------------------------------------------------------------

BoardAccessible::BoardAccessible(BoardView* view, const Game& rules)
    : QAccessibleWidget(view, QAccessible::Table,
                        QCoreApplication::translate("tambly::BoardAccessible", "Игровое поле")),
      rules_(rules) {}

BoardAccessible::~BoardAccessible() {
    // Registering a cell in child() handed it to Qt's accessibility cache, so it has to be removed
    // there by id; otherwise it would outlive its table.
    for (const QAccessible::Id id : std::as_const(cells_))
        QAccessible::deleteAccessibleInterface(id);
}

BoardView* BoardAccessible::View() const {
    return static_cast<BoardView*>(widget());
}

void* BoardAccessible::interface_cast(QAccessible::InterfaceType type) {
    // The result travels as void*, so the cast must name the exact base: with several bases its
    // address can differ from this.
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

int BoardAccessible::rowCount() const {
    return CursorLines(rules_);
}

int BoardAccessible::childCount() const {
    return rowCount() * kColumns;
}

QAccessibleInterface* BoardAccessible::child(int index) const {
    // Checked before the cache, so a cell made while the table had more lines is not handed out
    // once its line is gone.
    if (index < 0 || index >= childCount()) return nullptr;
    const auto found = cells_.constFind(index);
    if (found != cells_.constEnd()) return QAccessible::accessibleInterface(*found);
    auto* cell = new BoardCellAccessible(View(), rules_, CellOf(index));
    cells_.insert(index, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

int BoardAccessible::indexOfChild(const QAccessibleInterface* child) const {
    // These checks establish that the child is a cell of this very board, which the static_cast
    // below relies on.
    if (child == nullptr || child->role() != QAccessible::Cell || child->parent() == nullptr ||
        child->parent()->object() != widget())
        return -1;
    const auto* cell = static_cast<const BoardCellAccessible*>(child);
    return cell->rowIndex() * kColumns + cell->columnIndex();
}

QAccessibleInterface* BoardAccessible::childAt(int x, int y) const {
    const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
    if (!widget()->rect().contains(local)) return nullptr;
    return child(IndexOf({PixelToCell(local.x()), PixelToCell(local.y())}));
}

QAccessibleInterface* BoardAccessible::focusChild() const {
    if (!widget()->hasFocus()) return nullptr;
    return child(IndexOf(View()->CursorCell()));
}

QAccessibleInterface* BoardAccessible::cellAt(int row, int column) const {
    // Column kColumns of row 0 would otherwise pass as the first cell of row 1. Bad rows are left
    // to child(): row -1 gives at most index -1, which it refuses.
    if (column < 0 || column >= kColumns) return nullptr;
    return child(row * kColumns + column);
}

int BoardAccessible::selectedCellCount() const {
    return static_cast<int>(selectedCells().size());
}

QList<QAccessibleInterface*> BoardAccessible::selectedCells() const {
    const TPoint pick = rules_.FirstPick;
    // Without a pick on a listed line the list stays empty; child() would return null there and
    // the list would hold a null entry.
    if (!Game::IsOnBoard(pick) || pick.Y > rowCount()) return {};
    return {child(IndexOf(pick))};
}

QString BoardAccessible::columnDescription(int column) const {
    return QCoreApplication::translate("tambly::BoardAccessible", "Столбец %1").arg(column + 1);
}

QString BoardAccessible::rowDescription(int row) const {
    return QCoreApplication::translate("tambly::BoardAccessible", "Строка %1").arg(row + 1);
}

// --- One cell -------------------------------------------------------------------

BoardCellAccessible::BoardCellAccessible(BoardView* view, const Game& rules, TPoint cell)
    : view_(view), rules_(rules), cell_(cell) {}

bool BoardCellAccessible::isValid() const {
    // Cached cells are not deleted when the number of lines drops, so a cell below the last line
    // reports itself invalid instead.
    return view_ != nullptr && cell_.Y <= CursorLines(rules_);
}

QWindow* BoardCellAccessible::window() const {
    // The native handle is taken from the top-level window, since a child widget usually has none
    // of its own.
    return view_ != nullptr ? view_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* BoardCellAccessible::parent() const {
    return view_ != nullptr ? QAccessible::queryAccessibleInterface(view_) : nullptr;
}

QString BoardCellAccessible::text(QAccessible::Text t) const {
    switch (t) {
        case QAccessible::Name:
            // The pick is spoken as part of the name: a picked 7 reads "7, выбрана".
            return isSelected()
                       ? QCoreApplication::translate("tambly::BoardAccessible", "%1, выбрана")
                             .arg(CellName(rules_, cell_))
                       : CellName(rules_, cell_);
        case QAccessible::Description:
            return CellPlace(cell_);
        default:
            return {};
    }
}

QRect BoardCellAccessible::rect() const {
    if (view_ == nullptr) return {};
    return {view_->mapToGlobal(QPoint(CellToPixel(cell_.X), CellToPixel(cell_.Y))),
            QSize(kCellPitch, kCellPitch)};
}

QAccessible::State BoardCellAccessible::state() const {
    QAccessible::State s;
    s.focusable = true;
    s.selectable = true;
    s.selected = isSelected();
    s.focused = view_ != nullptr && view_->hasFocus() && view_->CursorCell() == cell_;
    return s;
}

void* BoardCellAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
}

bool BoardCellAccessible::isSelected() const {
    return rules_.FirstPick == cell_;
}

}  // namespace tambly
