#include "storage/saved_game_file.h"

#include <QCoreApplication>
#include <QList>

#include "storage/cp1251.h"
#include "storage/int_text.h"
#include "storage/text_lines.h"

namespace tambly {

namespace {

// What the bad text was, short enough for a message box.
QString Quote(const QByteArray& bytes) {
    // Counted in bytes, which are also characters in Windows-1251, so the cut cannot split one. A
    // line of 25 bytes shows its first 20 and an ellipsis.
    constexpr qsizetype kShown = 20;
    QString shown = DecodeCp1251(bytes.left(kShown));
    if (bytes.size() > kShown) shown += u'…';
    return u'«' + shown + u'»';
}

// The line number is filled in first and `what` last: `what` may quote the file, and a "%1" or
// "%2" in it must not be taken for a placeholder.
QString LineError(qsizetype lineNumber, const QString& what) {
    return QCoreApplication::translate("tambly::SavedGameFile", "Строка %1 сохраненной игры: %2")
        .arg(lineNumber)
        .arg(what);
}

QString MissingLineError(qsizetype lineNumber) {
    return LineError(lineNumber,
                     QCoreApplication::translate("tambly::SavedGameFile",
                                                 "ее в файле нет — файл закончился раньше времени. "
                                                 "Возможно, он поврежден."));
}

// Reads line lineNumber (1-based) as an integer; what names its meaning for the message.
std::optional<std::int32_t> ReadIntLine(const QList<QByteArray>& lines, qsizetype lineNumber,
                                        const QString& what, QString* error) {
    // Must come before at(), which needs a valid index; a file cut short is an expected case and
    // gets its own message.
    if (lineNumber > lines.size()) {
        *error = MissingLineError(lineNumber);
        return std::nullopt;
    }
    const QByteArray& line = lines.at(lineNumber - 1);
    const std::optional<std::int32_t> value = ParseInt32(QString::fromLatin1(line));
    // Both texts go into the message in a single arg() call, so a "%2" inside `what` or the quoted
    // line stays as it is.
    if (!value) {
        *error = LineError(lineNumber,
                           QCoreApplication::translate("tambly::SavedGameFile",
                                                       "здесь должно стоять целое число (%1), "
                                                       "а записано %2.")
                               .arg(what, Quote(line)));
    }
    return value;
}

// Reads one Board row from the first kColumns characters of the line; anything after them is not
// looked at. The cells are returned only when all of them are digits.
std::optional<BoardSnapshot::Line> ReadBoardLine(const QList<QByteArray>& lines,
                                                 qsizetype lineNumber, QString* error) {
    if (lineNumber > lines.size()) {
        *error = MissingLineError(lineNumber);
        return std::nullopt;
    }
    const QByteArray& line = lines.at(lineNumber - 1);
    // Kept apart from the short line below, whose message would quote nothing but a pair of empty
    // quotation marks.
    if (line.isEmpty()) {
        *error = LineError(lineNumber,
                           QCoreApplication::translate("tambly::SavedGameFile",
                                                       "строка поля пуста, а в ней должно быть "
                                                       "девять цифр."));
        return std::nullopt;
    }
    if (line.size() < kColumns) {
        *error = LineError(lineNumber,
                           QCoreApplication::translate("tambly::SavedGameFile",
                                                       "в строке поля должно быть девять цифр, "
                                                       "а записано %1.")
                               .arg(Quote(line)));
        return std::nullopt;
    }
    BoardSnapshot::Line cells{};
    for (int c = 0; c < kColumns; ++c) {
        const char ch = line.at(c);
        // This check keeps the subtraction below within 0..9: '7' gives 7, while a space or a
        // letter ends the read. The message counts cells from 1, hence c + 1.
        if (ch < '0' || ch > '9') {
            *error = LineError(lineNumber,
                               QCoreApplication::translate("tambly::SavedGameFile",
                                                           "в клетке %1 записано %2, а не цифра "
                                                           "от 0 до 9.")
                                   .arg(c + 1)
                                   .arg(Quote(QByteArray(1, ch))));
            return std::nullopt;
        }
        cells[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(ch - '0');
    }
    return cells;
}

}  // namespace

// A Board of two lines gives five lines of text: "2", two rows, the moves and the lines written.
// An empty Board gives three, beginning with "0".
QByteArray FormatSavedGame(const BoardSnapshot& game) {
    QByteArray out;
    out += QByteArray::number(static_cast<qsizetype>(game.lines.size())) + "\r\n";
    for (const auto& line : game.lines) {
        for (const std::int8_t digit : line) {
            // Where assertions are compiled out, a digit of 10 would be written as ':', and
            // ReadBoardLine would then refuse the file.
            Q_ASSERT(digit >= 0 && digit <= 9);
            out += static_cast<char>('0' + digit);
        }
        out += "\r\n";
    }
    out += QByteArray::number(game.MovesMade) + "\r\n";
    out += QByteArray::number(game.LinesWritten) + "\r\n";
    return out;
}

SavedGameParseResult ParseSavedGame(const QByteArray& text) {
    const QList<QByteArray> lines = SplitTextLines(text);
    SavedGameParseResult result;

    const std::optional<std::int32_t> count = ReadIntLine(
        lines, 1, QCoreApplication::translate("tambly::SavedGameFile", "количество строк поля"),
        &result.error);
    if (!count) return result;
    // The range is checked before the count is used: a negative one would become a huge size in
    // reserve(), and a very large one could overflow the sum for movesLine.
    if (*count < 0 || *count > kLines) {
        result.error = LineError(
            1, QCoreApplication::translate("tambly::SavedGameFile",
                                           "количество строк поля должно быть от 0 до %1, "
                                           "а записано %2.")
                   .arg(kLines)
                   .arg(*count));
        return result;
    }

    BoardSnapshot game;
    game.lines.reserve(static_cast<std::size_t>(*count));
    for (qsizetype k = 1; k <= *count; ++k) {
        const auto cells = ReadBoardLine(lines, k + 1, &result.error);
        if (!cells) return result;
        game.lines.push_back(*cells);
    }

    const qsizetype movesLine = *count + 2;
    const auto moves = ReadIntLine(
        lines, movesLine, QCoreApplication::translate("tambly::SavedGameFile", "количество ходов"),
        &result.error);
    if (!moves) return result;
    const auto written = ReadIntLine(
        lines, movesLine + 1,
        QCoreApplication::translate("tambly::SavedGameFile", "количество написанных строк"),
        &result.error);
    if (!written) return result;

    game.MovesMade = *moves;
    game.LinesWritten = *written;
    // The only place that sets the game. The readers touch the error only when they fail, so here
    // it is still empty.
    result.game = std::move(game);
    return result;
}

bool WriteSavedGameFile(const QString& path, const BoardSnapshot& game, QString* error) {
    return WriteFileAtomically(path, FormatSavedGame(game), error);
}

}  // namespace tambly
