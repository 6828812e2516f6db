#pragma once
// The words for what the rules report: the message line's notices, the loss,
// and the win's name dialog, in the player's language. The rules give the
// facts and their numbers only; the session shows these texts.

#include <QCoreApplication>
#include <QString>

#include "game/game_host.h"

namespace tambly {

class GameTexts {
    Q_DECLARE_TR_FUNCTIONS(tambly::GameTexts)

  public:
    // The game's name as the player reads it ("Тамбли" in Russian), and the
    // title of its windows and boxes: the name and the version label.
    static QString GameName();
    static QString Title();
    // The message line (and the status bar's first panel) for a notice;
    // `movesLeft` counts the moves of a MovesLeft notice.
    static QString NoticeText(Notice notice, int movesLeft);
    // "Еще есть 5 ходов", with the game's own choice of the Russian word form.
    static QString MovesLeftText(int count);
    // The box of a lost game. Its two lines, like the win prompt's, break with a
    // carriage return, as the game has always written them; the boxes show it
    // as a line break.
    static QString LossText();
    // The win's name dialog: caption, prompt with the score, and the name it offers.
    static QString WinCaption();
    static QString WinPrompt(int linesWritten);
    static QString DefaultWinnerName();
};

}  // namespace tambly
