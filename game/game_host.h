#pragma once
// Everything the rules need from the outside world besides the board canvas:
// which commands the player has, the message and the counters, the blink and
// slide timers, sound, records and dialogs. The game session implements it;
// tests use a recording fake, so they can see exactly what the player would
// see and hear.

#include <cstdint>
#include <string>

#include "game/cue.h"

namespace tambly {

enum class MessageColour { WindowText, Red, Green };

// What the message line or the status bar's first panel has to say. The rules
// give the fact and its number; the host words it in the player's language.
enum class Notice {
    None,       // nothing: the line is blank
    Checking,   // the search for moves is running
    MovesLeft,  // moves are left, as many as the count says
};

class GameHost {
  public:
    virtual ~GameHost() = default;

    // Show what has been drawn on the board canvas before returning.
    virtual void RepaintNow() = 0;

    // Whether the player may click the board, rewrite, undo.
    virtual void SetBoardEnabled(bool on) = 0;
    virtual void SetRewriteEnabled(bool on) = 0;
    virtual void SetUndoEnabled(bool on) = 0;

    // The one-line message beside the board and its colour; `movesLeft`
    // counts the moves of a MovesLeft notice and is 0 for the others.
    virtual void SetMessage(Notice notice, std::int32_t movesLeft) = 0;
    virtual void SetMessageColour(MessageColour c) = 0;
    // The first panel of the status bar, the same way.
    virtual void SetStatusText(Notice notice, std::int32_t movesLeft) = 0;
    // The counters as the player sees them. They change only here, so while a
    // crossed-out pair blinks they still show the moves before it.
    virtual void ShowCounters(std::int32_t movesMade, std::int32_t linesWritten) = 0;

    // Timer1: the blink, a tick every 100 ms. Starting it while it runs keeps its period.
    virtual void StartBlinkTimer() = 0;
    virtual void StopBlinkTimer() = 0;
    // Timer2: the slide of a removed line, a tick every 20 ms.
    virtual void StartSlideTimer() = 0;
    virtual void StopSlideTimer() = 0;

    virtual void PlayCue(Cue cue) = 0;
    virtual void AddRecordsEntry(const std::string& entry) = 0;

    // The rewrite would not fit into the board: the game is lost (a modal box).
    virtual void ShowLoss() = 0;
    // The board is clear: the modal dialog that asks the winner's name for the
    // records, with the score of `linesWritten` lines. Returns the typed text,
    // or the name the dialog offers when the player cancels it.
    virtual std::string AskWinnerName(std::int32_t linesWritten) = 0;
    // Blocks for `ms` milliseconds (the rewrite's animation pauses).
    virtual void Pause(int ms) = 0;
};

}  // namespace tambly
