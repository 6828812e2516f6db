#pragma once
// The two contents that the rewrite loop writes in turn into each of our three
// files, for the test that kills it mid-write.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <string>

#include "game/board_snapshot.h"
#include "game/records_entry.h"
#include "storage/records_file.h"
#include "storage/saved_game_file.h"
#include "storage/settings_file.h"

namespace tambly::test {

inline BoardSnapshot LoopGame(int which) {
    BoardSnapshot game;
    // A full board, so that the file takes more than one write() call's time.
    game.lines.assign(kLines, which == 0 ? BoardSnapshot::Line{1, 2, 3, 4, 5, 6, 7, 8, 9}
                                         : BoardSnapshot::Line{9, 8, 7, 6, 5, 4, 3, 2, 1});
    game.MovesMade = which == 0 ? 111 : 222;
    game.LinesWritten = which == 0 ? 100 : 99;
    return game;
}

inline Settings LoopSettings(int which) {
    return which == 0 ? Settings{400, 617, 10, 20, true, false}
                      : Settings{500, 700, -30, 40, false, true};
}

inline QStringList LoopRecords(int which) {
    QStringList entries;
    for (int i = 0; i < 1500; ++i) {
        entries.append(QString::fromStdString(RecordsEntry(
            which == 0 ? "Первый" : "Второй", std::to_string(i), std::to_string(which))));
    }
    return entries;
}

// What each file may hold once written: exactly one of these two, whole.
inline std::array<QByteArray, 2> LoopFileContents(const QString& fileName) {
    if (fileName == QLatin1String("digigts.sav"))
        return {FormatSavedGame(LoopGame(0)), FormatSavedGame(LoopGame(1))};
    if (fileName == QLatin1String("champions.sav"))
        return {FormatRecords(LoopRecords(0)), FormatRecords(LoopRecords(1))};
    // The settings writer keeps what the file held; after the first write the file
    // holds our six keys in this order.
    const QByteArray first = FormatSettings({}, LoopSettings(0));
    return {first, FormatSettings(first, LoopSettings(1))};
}

inline const QStringList& LoopFileNames() {
    static const QStringList names = {"digigts.sav", "kelvor.ini", "champions.sav"};
    return names;
}

}  // namespace tambly::test
