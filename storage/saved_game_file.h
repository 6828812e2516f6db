#pragma once
// The one saved game: a text file of the Board's digits and the two counters.

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "storage/file_io.h"

namespace tambly {

// Relative to the current directory; the program never creates "Data". This is
// the portable place; storage/app_paths.h decides which place the game uses.
inline constexpr char SavedGameFile[] = "Data/digigts.sav";

inline constexpr int kSavedGameMaxLines = 100;

struct SavedGame {
    // Lines[k] is Board line k + 1, columns 1..9; each value 0..9.
    std::vector<std::array<std::int8_t, 9>> Lines;
    std::int32_t Moves = 0;
    std::int32_t LinesWritten = 0;
};

struct SavedGameParseResult {
    std::optional<SavedGame> game;  // set exactly when the whole file was good
    QString error;                  // a message for the player otherwise
};

// The count of lines, the lines of nine digits, the moves, the lines written; every
// line ends with CR LF. The caller passes the Board only up to its last line with a
// digit (no lines at all for an empty Board).
QByteArray FormatSavedGame(const SavedGame& game);

// Either the whole game or an error that says which line of the file is wrong and
// why: a damaged file never gives half a Board.
SavedGameParseResult ParseSavedGame(const QByteArray& text);

bool WriteSavedGameFile(const QString& path, const SavedGame& game, QString* error);

}  // namespace tambly
