#pragma once
// The one saved game: a text file of the Board's digits and the two counters.

#include <QByteArray>
#include <QString>
#include <optional>

#include "game/board_snapshot.h"
#include "storage/file_io.h"

namespace tambly {

struct SavedGameParseResult {
    std::optional<BoardSnapshot> game;  // set exactly when the whole file was good
    QString error;                      // a message for the player otherwise
};

// The count of lines, the lines of nine digits, the moves, the lines written; every
// line ends with CR LF. The snapshot holds the Board only up to its last line with
// a digit (no lines at all for an empty Board), and its digits are 0..9.
QByteArray FormatSavedGame(const BoardSnapshot& game);

// Either the whole game or an error that says which line of the file is wrong and
// why: a damaged file never gives half a Board, nor more lines than the Board has.
SavedGameParseResult ParseSavedGame(const QByteArray& text);

bool WriteSavedGameFile(const QString& path, const BoardSnapshot& game, QString* error);

}  // namespace tambly
