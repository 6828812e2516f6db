/*
 * Turns a change in the game into Russian words for a screen reader. DescribeChange compares a
 * SpokenState, which must be copied before the command runs, with the Game after it, and the cues
 * raised in between choose the phrase. The other Describe functions need no earlier copy: they
 * word a press, a cursor step that met an edge, or the game as it stands. Nothing is kept between
 * calls, and an empty text means there is nothing to say.
 */
#include "ui/spoken_changes.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <utility>

#include "game/game.h"
#include "ui/board_accessible.h"

namespace tambly {

namespace {

bool Played(const SpokenEvents& events, Cue cue) {
    return std::find(events.Cues.begin(), events.Cues.end(), cue) != events.Cues.end();
}

// Digits is indexed as CellToIndex counts, from 1; a cell off the board gives 0 and is never
// looked up.
int DigitBefore(const SpokenState& before, TPoint cell) {
    return Game::IsOnBoard(cell) ? before.Digits[Game::CellToIndex(cell)] : 0;
}

// An unset pick is a cell off the board, so this test stands in for a separate flag.
bool IsPick(TPoint cell) {
    return Game::IsOnBoard(cell);
}

// "1 и 9": the digits of a pair as they stood before it was judged.
QString PairDigits(int first, int second) {
    return QCoreApplication::translate("SpokenChanges", "%1 и %2").arg(first).arg(second);
}

// What an undo gave back: the digits of a pair, or a rewrite taken away.
QString UndoneText(const SpokenState& before, const Game& now) {
    QStringList back;
    int removed = 0;
    // Only cells that went from empty to a digit, or from a digit to empty, count; the digits that
    // came back are listed in index order.
    for (int index = 1; index <= kCellCount; ++index) {
        const TPoint cell = Game::IndexToCell(index);
        const int was = before.Digits[index];
        const int is = now.DigitAt(cell);
        if (was == 0 && is > 0) back << QString::number(is);
        if (was > 0 && is == 0) ++removed;
    }
    // Removed digits are asked about first: if an undo both removed and returned digits, only the
    // removed count is spoken.
    if (removed > 0)
        return QCoreApplication::translate("SpokenChanges",
                                           "Отменено: переписанные цифры убраны, %1")
            .arg(removed);
    if (!back.isEmpty())
        return QCoreApplication::translate("SpokenChanges", "Отменено: вернулись %1")
            .arg(back.join(QCoreApplication::translate("SpokenChanges", " и ")));
    return QCoreApplication::translate("SpokenChanges", "Отменено");
}

// How many digits a rewrite wrote and the lines they stand on.
QString RewriteText(const SpokenState& before, const Game& now) {
    // The new digits start one cell past the old last one: with the old last index 27 and the new
    // one 54, from is 28 and 27 digits were written. A last cell that moved back gives 0, not a
    // negative count.
    const std::int32_t from = Game::CellToIndex(before.LastCell) + 1;
    const std::int32_t to = Game::CellToIndex(now.LastCell);
    const int written = std::max(0, to - from + 1);
    const int firstLine = Game::IndexToCell(from).Y;
    const int lastLine = now.LastCell.Y;
    // The first line is that of the first new digit, not of the old last cell, which may have
    // filled its own line.
    const QString lines =
        firstLine == lastLine
            ? QCoreApplication::translate("SpokenChanges", "строка %1").arg(firstLine)
            : QCoreApplication::translate("SpokenChanges", "строки с %1 по %2")
                  .arg(firstLine)
                  .arg(lastLine);
    return QCoreApplication::translate("SpokenChanges", "Переписано цифр: %1, %2")
        .arg(written)
        .arg(lines);
}

// Why two picked digits are no pair: they stand apart, or neither are equal
// nor add up to ten, or both; a player who hears only "no pair" cannot tell a
// wrong place from wrong digits.
QString RefusalReason(const Game& rules, TPoint first, TPoint second) {
    // Both tests always run, so 3 and 8 standing apart give both reasons: they are not neighbours,
    // and they are neither equal nor add up to ten.
    QStringList reasons;
    if (!rules.AreNeighbours(first, second))
        reasons << QCoreApplication::translate("SpokenChanges", "не соседи");
    if (!rules.IsPairMatch(first, second))
        reasons << QCoreApplication::translate("SpokenChanges", "не равны и не дают 10");
    return reasons.join(QStringLiteral(", "));
}

// Lines count from 1, so the line of the last digit is also the number of lines down to it.
int LinesOnBoard(const Game& rules) {
    const TPoint last = rules.FindLastCell();
    return last == kNoCell ? 0 : last.Y;
}

}  // namespace

// Copies by value, since the game changes in place and the old digits would be lost. Slot 0 of
// Digits goes unused because indexes start at 1.
SpokenState SpokenState::Of(const Game& rules) {
    SpokenState s;
    for (int index = 1; index <= kCellCount; ++index)
        s.Digits[index] = static_cast<std::int8_t>(rules.DigitAt(Game::IndexToCell(index)));
    s.LastCell = rules.LastCell;
    s.FirstPick = rules.FirstPick;
    s.SecondPick = rules.SecondPick;
    s.MovesMade = rules.MovesMade;
    s.LinesWritten = rules.LinesWritten;
    return s;
}

// Gives at most one phrase for the event, from the first branch that fits, then the removed line
// and the changed counters. Crossing out 1 and 9 as move 12, with no line removed, gives
// "Зачёркнуты 1 и 9. Ходов: 12".
QString DescribeChange(const SpokenState& before, const Game& now, const SpokenEvents& events) {
    // The boxes of a win and a loss carry their own words.
    if (Played(events, Cue::Win) || Played(events, Cue::GameOver)) return {};
    QStringList said;
    if (Played(events, Cue::Destroy)) {
        // The picks come from the game now but their digits from the earlier copy, so the words
        // hold even when the cells are already empty.
        said << QCoreApplication::translate("SpokenChanges", "Зачёркнуты %1")
                    .arg(PairDigits(DigitBefore(before, now.FirstPick),
                                    DigitBefore(before, now.SecondPick)));
    } else if (Played(events, Cue::NonDestroy)) {
        said << QCoreApplication::translate("SpokenChanges", "Не пара: %1, %2")
                    .arg(PairDigits(now.DigitAt(now.FirstPick), now.DigitAt(now.SecondPick)),
                         RefusalReason(now, now.FirstPick, now.SecondPick));
    } else if (Played(events, Cue::Hint)) {
        // The two blinking cells in reading order.
        TPoint first = now.FirstPick, second = now.SecondPick;
        if (Game::CellToIndex(second) < Game::CellToIndex(first)) std::swap(first, second);
        // One arg call with all three texts fills the places in a single pass, so a percent sign
        // in the message cannot be taken for a place.
        said << QCoreApplication::translate("SpokenChanges", "%1: %2 и %3")
                    .arg(events.Message, CellPlace(first), CellPlace(second));
    } else if (Played(events, Cue::NonDown)) {
        said << events.Message;
    } else if (Played(events, Cue::Down)) {
        said << RewriteText(before, now);
    } else if (Played(events, Cue::Back)) {
        said << UndoneText(before, now);
    } else if (IsPick(now.FirstPick) && now.FirstPick != before.FirstPick &&
               !IsPick(now.SecondPick)) {
        // No cue tested above tells of a first pick, so it is found by comparison; moving the pick
        // straight to another cell counts too.
        said << DescribePick(now);
    } else if (IsPick(before.FirstPick) && !IsPick(before.SecondPick) && !IsPick(now.FirstPick)) {
        // Only a lone pick that went away is announced. If two cells were picked before, their
        // clearing passes in silence.
        said << QCoreApplication::translate("SpokenChanges", "Выбор снят");
    }
    // Stands outside the chain above, so a removed line is told after the pair that emptied it.
    // RemovedLineTop is in pixels and is turned into a cell number first.
    if (Played(events, Cue::DelLine))
        said << QCoreApplication::translate("SpokenChanges", "Убрана строка %1")
                    .arg(PixelToCell(now.RemovedLineTop) - 1);
    // Any difference is spoken, so a counter that an undo lowers is told as well.
    if (now.MovesMade != before.MovesMade)
        said << QCoreApplication::translate("SpokenChanges", "Ходов: %1").arg(now.MovesMade);
    if (now.LinesWritten != before.LinesWritten)
        said << QCoreApplication::translate("SpokenChanges", "Строк: %1").arg(now.LinesWritten);
    // An empty message would otherwise leave a stray ". " in the joined text.
    said.removeAll(QString());
    return said.join(QStringLiteral(". "));
}

QString DescribeIdlePress(const Game& rules, TPoint cell) {
    // While a pair or the hint blinks the board takes no press at all, and the
    // blink's own words come right after it.
    if (!rules.BoardTakesClicks()) return {};
    // An empty cell answers with its name; past this line the cell holds a digit, and only the one
    // already picked gets words.
    if (rules.DigitAt(cell) == 0) return CellName(rules, cell);
    if (cell == rules.FirstPick) return QCoreApplication::translate("SpokenChanges", "уже выбрана");
    return {};
}

QString DescribeEdge(CursorStep step) {
    switch (step) {
        case CursorStep::Up:
        case CursorStep::PageUp:
            return QCoreApplication::translate("SpokenChanges", "Первая строка");
        case CursorStep::Down:
        case CursorStep::PageDown:
            return QCoreApplication::translate("SpokenChanges", "Последняя строка");
        case CursorStep::LineStart:
            return QCoreApplication::translate("SpokenChanges", "Начало строки");
        case CursorStep::LineEnd:
            return QCoreApplication::translate("SpokenChanges", "Конец строки");
        // Left shares its words with First, not with LineStart: it runs out at the start of the
        // board, not of a line.
        case CursorStep::Left:
        case CursorStep::First:
            return QCoreApplication::translate("SpokenChanges", "Начало поля");
        case CursorStep::Right:
            return QCoreApplication::translate("SpokenChanges", "Конец поля");
        case CursorStep::LastDigit:
            return QCoreApplication::translate("SpokenChanges", "Последняя цифра");
    }
    // Reached only by a value outside the enumerators listed; without a default, compilers can
    // warn when a new step is left out.
    return {};
}

// Speaks of the first pick only, even when a second one is set.
QString DescribePick(const Game& rules) {
    if (!IsPick(rules.FirstPick))
        return QCoreApplication::translate("SpokenChanges", "Ничего не выбрано");
    return QCoreApplication::translate("SpokenChanges", "Выбрана %1, %2")
        .arg(rules.DigitAt(rules.FirstPick))
        .arg(CellPlace(rules.FirstPick));
}

QString DescribeCounters(int movesMade, int linesWritten) {
    return QCoreApplication::translate("SpokenChanges", "Сделано ходов: %1, написано строк: %2")
        .arg(movesMade)
        .arg(linesWritten);
}

QString DescribeState(const Game& rules) {
    // With 5 moves, 4 lines written and 3 on the board this reads "Сделано ходов: 5, написано
    // строк: 4, строк на поле: 3".
    QString state = QCoreApplication::translate("SpokenChanges", "%1, строк на поле: %2")
                        .arg(DescribeCounters(rules.MovesMade, rules.LinesWritten))
                        .arg(LinesOnBoard(rules));
    // Asked here first, so that the state leaves out the pick instead of saying that nothing is
    // picked.
    if (IsPick(rules.FirstPick)) state += QStringLiteral(". ") + DescribePick(rules);
    return state;
}

}  // namespace tambly
