#include "ui/game_texts.h"

#include "app_identity.h"

namespace tambly {

// The Russian name is the identity's own (kGameName); a test holds the two
// together.
QString GameTexts::GameName() {
    return tr("Тамбли");
}

QString GameTexts::Title() {
    return GameName() + QLatin1Char(' ') + QLatin1String(kVersionLabel);
}

QString GameTexts::NoticeText(Notice notice, int movesLeft) {
    switch (notice) {
        case Notice::None:
            return QString();
        case Notice::Checking:
            return tr("Подождите, идет проверка");
        case Notice::MovesLeft:
            return MovesLeftText(movesLeft);
    }
    return QString();
}

// The Russian word follows the count's last digit, except from 10 to 20:
// 1, 21 and 111 "ход"; 2 to 4, 22 to 24 and 112 "хода"; the rest "ходов".
// Each form is a text of its own, so a translation chooses its own plural for
// the count (English: 21 "moves", not "move").
QString GameTexts::MovesLeftText(int count) {
    if (count < 10 || count > 20) {
        switch (count % 10) {
            case 1:
                return tr("Еще есть %n ход", nullptr, count);
            case 2:
            case 3:
            case 4:
                return tr("Еще есть %n хода", nullptr, count);
            default:
                break;
        }
    }
    return tr("Еще есть %n ходов", nullptr, count);
}

QString GameTexts::LossText() {
    return tr("Увы, но вы проиграли:(\rНевозможно переписать т.к. вы переполнили поле.");
}

QString GameTexts::WinCaption() {
    return tr("Поздравляем вы выиграли!!!");
}

// A saved game may carry a negative count of lines, and the game has always
// accepted it; Qt writes a count into %n only when it is 0 or more, so a
// negative one goes into a text of its own, as the number it is.
QString GameTexts::WinPrompt(int linesWritten) {
    if (linesWritten < 0) return tr("Ваш рекорд %1 строк.\rВведите Ваше имя:").arg(linesWritten);
    return tr("Ваш рекорд %n строк.\rВведите Ваше имя:", nullptr, linesWritten);
}

QString GameTexts::DefaultWinnerName() {
    return tr("Игрок");
}

}  // namespace tambly
