#pragma once
// What a screen reader says after a command or a tick of the game: one short
// Russian sentence or two naming what a sighted player sees change (a pick,
// a pair crossed out or refused, the rewrite button's message, a rewrite, a
// removed line, an undo, the counters). All the words a listener hears of
// these changes are here, in one place for the translators.

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "game/cue.h"
#include "game/types.h"
#include "ui/board_cursor.h"

namespace tambly {

class Game;

// The part of a game the changes are told from, taken before a command.
struct SpokenState {
    std::array<std::int8_t, kCellCount + 1> Digits{};  // by reading-order index 1..900
    TPoint LastCell;
    TPoint FirstPick;
    TPoint SecondPick;
    std::int32_t MovesMade = 0;
    std::int32_t LinesWritten = 0;

    static SpokenState Of(const Game& rules);
};

// What the rules said on the way: the cues they played and the message they
// showed last.
struct SpokenEvents {
    std::vector<Cue> Cues;
    QString Message;
};

// The words for the change from `before` to the game as it stands now, or an
// empty text when nothing a listener needs to hear has changed. The win and
// the loss are not told here: their boxes speak for themselves.
QString DescribeChange(const SpokenState& before, const Game& now, const SpokenEvents& events);

// Why a press on `cell` does nothing (crossed out, empty, already picked), or
// an empty text when the press acts on it.
QString DescribeIdlePress(const Game& rules, TPoint cell);

// The edge of the board that kept the cursor from taking `step`.
QString DescribeEdge(CursorStep step);

// The pick and its place, or that nothing is picked.
QString DescribePick(const Game& rules);

// The counters as the status bar gives them to a screen reader.
QString DescribeCounters(int movesMade, int linesWritten);

// The game as it stands, in one sentence: the counters, the lines on the
// board, and the pick if there is one.
QString DescribeState(const Game& rules);

}  // namespace tambly
