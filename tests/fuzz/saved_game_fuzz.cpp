// Any bytes as the saved-game file. A file the reader takes must come back the
// same through the writer, and the game it holds must survive being loaded,
// one move and a press of the rewrite button.

#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "bench/null_host.h"
#include "game/game.h"
#include "storage/saved_game_file.h"
#include "tests/fuzz/fuzz_check.h"

namespace tambly {
namespace {

bool SameGame(const BoardSnapshot& a, const BoardSnapshot& b) {
    return a == b;
}

void FinishAnimations(Game& g) {
    for (int i = 0; i < 10 && g.BlinkRunning; ++i) g.Timer1Timer();
    for (int i = 0; i < 10000 && g.SlideRunning; ++i) g.Timer2Timer();
    FUZZ_CHECK(!g.BlinkRunning && !g.SlideRunning);
}

void CheckBoard(const Game& g) {
    for (int c = 1; c <= kColumns; ++c)
        for (int l = 1; l <= kLines; ++l)
            FUZZ_CHECK(g.Cells[c][l].Digit >= 0 && g.Cells[c][l].Digit <= 9);
}

void Click(Game& g, TPoint p) {
    const int x = CellToPixel(p.X) + 12;
    const int y = CellToPixel(p.Y) + 12;
    g.BoardMouseDown(x, y);
    g.BoardMouseUp(x, y);
}

void Play(const BoardSnapshot& saved) {
    bench::NullHost host;
    Game g(host, host);
    g.NewBoard();
    g.ResetJournal();

    g.RestoreSnapshot(saved);
    FinishAnimations(g);
    CheckBoard(g);
    FUZZ_CHECK(g.MovesMade == saved.MovesMade && g.LinesWritten == saved.LinesWritten);

    const MoveSearchResult move = g.FindMoves();
    if (move.found) {
        Click(g, move.a);
        Click(g, move.b);
        FUZZ_CHECK(g.Cells[move.a.X][move.a.Y].Digit == 0);
        FUZZ_CHECK(g.MovesMade == CounterPlus(saved.MovesMade, 1));
        FinishAnimations(g);
        CheckBoard(g);
    }

    const std::int32_t linesBefore = g.LinesWritten;
    g.SpeedButton1Click();
    FinishAnimations(g);
    CheckBoard(g);
    // Lines written only grow, and never past the largest value.
    FUZZ_CHECK(linesBefore < 0 || g.LinesWritten >= linesBefore);
}

}  // namespace
}  // namespace tambly

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tambly;
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const SavedGameParseResult first = ParseSavedGame(text);
    if (!first.game) {
        FUZZ_CHECK(!first.error.isEmpty());
        return 0;
    }
    const QByteArray written = FormatSavedGame(*first.game);
    const SavedGameParseResult again = ParseSavedGame(written);
    FUZZ_CHECK(again.game && SameGame(*again.game, *first.game));
    FUZZ_CHECK(FormatSavedGame(*again.game) == written);
    Play(*first.game);
    return 0;
}
