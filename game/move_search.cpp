// The rewrite button's search for moves still possible, the estimate of how
// many remain, and the hint for the last one.

#include <algorithm>
#include <array>

#include "game/game.h"

namespace tambly {

namespace {

// The five classes of digits that pair with each other: {1,9} {2,8} {3,7} {4,6} {5}.
int DigitClass(int digit) {
    return digit == 5 ? 4 : std::min(digit, 10 - digit) - 1;
}

}  // namespace

void Game::SpeedButton1Click() {
    // A won game has nothing to rewrite, and the line being slid away must not
    // change before it is shifted.
    if (SlideRunning || BlinkRunning || FindLastCell() == kNoCell) return;
    host_.SetMessageColour(MessageColour::Red);
    host_.SetMessage(Notice::Checking, 0);
    CheckMoves();
}

void Game::CheckMoves() {
    host_.SetRewriteEnabled(false);
    const MoveSearchResult move = FindMoves();
    if (!move.found) {
        host_.SetMessageColour(MessageColour::WindowText);
        host_.SetMessage(Notice::None, 0);
        host_.SetStatusText(Notice::None, 0);
        Rewrite();
        return;
    }
    const std::int32_t n = CountMoves();
    if (n == 1) {
        FirstPick = move.a;
        SecondPick = move.b;
        AnimKind = HintColumn;
        AnimFrame = 0;
        host_.PlayCue(Cue::Hint);
        BlinkRunning = true;
        host_.StartBlinkTimer();
        // Like the blink of a judged pair, the hint takes no clicks; the
        // refresh at its end gives the board back.
        host_.SetBoardEnabled(false);
    } else {
        host_.PlayCue(Cue::NonDown);
    }
    host_.SetMessageColour(MessageColour::Green);
    host_.SetMessage(Notice::MovesLeft, n);
    host_.SetStatusText(Notice::MovesLeft, n);
}

std::int32_t Game::CountMoves() {
    std::array<std::int32_t, 5> perClass{};
    for (std::int32_t i = 1; i <= CandidateList.Count; ++i) {
        const int digit = DigitAt(CandidateList.Points[i]);
        if (digit > 0) ++perClass[DigitClass(digit)];
    }
    std::int32_t total = 0;
    for (const std::int32_t c : perClass) total += c / 2;
    CandidateList.Clear();
    return total;
}

// Two digit cells are neighbours exactly when one is the other's nearest digit
// up or down its column, left or right along its line, or before or after it in
// reading order. So each cell has at most six partners, found by one pass per
// direction. In reading order they always come as: up, left, before, after,
// right, down (equal ones next to each other), so walking the cells in reading
// order and each cell's partners in that order meets the moves in the same
// order as testing every ordered pair would.
MoveSearchResult Game::FindMoves() {
    // Digits by reading-order index 1..900; index 0 stands for "none".
    std::array<std::int8_t, kCellCount + 1> digit{};
    for (int line = 1; line <= kLines; ++line)
        for (int column = 1; column <= kColumns; ++column)
            digit[(line - 1) * kColumns + column] = Cells[column][line].Digit;

    std::array<std::int16_t, kCellCount + 1> up{}, down{}, left{}, right{}, before{}, after{};
    std::array<std::int16_t, kColumns + 1> lastInColumn{};
    std::int16_t lastSeen = 0;
    for (int line = 1; line <= kLines; ++line) {
        std::int16_t lastInLine = 0;
        for (int column = 1; column <= kColumns; ++column) {
            const auto i = static_cast<std::int16_t>((line - 1) * kColumns + column);
            if (digit[i] == 0) continue;
            up[i] = lastInColumn[column];
            down[lastInColumn[column]] = i;
            lastInColumn[column] = i;
            left[i] = lastInLine;
            right[lastInLine] = i;
            lastInLine = i;
            before[i] = lastSeen;
            after[lastSeen] = i;
            lastSeen = i;
        }
    }

    MoveSearchResult result;
    std::array<bool, kCellCount + 1> listed{};
    auto list = [&](int index) {
        if (listed[index]) return;
        listed[index] = true;
        CandidateList.Add(IndexToCell(index), 0);
    };
    for (int a = 1; a <= kCellCount; ++a) {
        if (digit[a] == 0) continue;
        const int partners[] = {up[a], left[a], before[a], after[a], right[a], down[a]};
        int previous = 0;
        for (const int b : partners) {
            if (b == 0 || b == previous) continue;
            previous = b;
            if (digit[a] != digit[b] && digit[a] + digit[b] != 10) continue;
            list(a);
            list(b);
            result = {true, IndexToCell(a), IndexToCell(b)};
        }
    }
    return result;
}

}  // namespace tambly
