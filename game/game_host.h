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

class GameHost {
  public:
    virtual ~GameHost() = default;

    // Show what has been drawn on the board canvas before returning.
    virtual void RepaintNow() = 0;

    // Whether the player may click the board, rewrite, undo.
    virtual void SetBoardEnabled(bool on) = 0;
    virtual void SetRewriteEnabled(bool on) = 0;
    virtual void SetUndoEnabled(bool on) = 0;

    // The one-line message beside the board and its colour.
    virtual void SetMessage(const std::string& text) = 0;
    virtual void SetMessageColour(MessageColour c) = 0;
    // The first panel of the status bar.
    virtual void SetStatusText(const std::string& text) = 0;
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

    virtual void ShowInfo(const std::string& text) = 0;
    // Modal name dialog; returns the typed text, or `initial` when cancelled.
    virtual std::string AskName(const std::string& caption, const std::string& prompt,
                                const std::string& initial) = 0;
    // Blocks for `ms` milliseconds (the rewrite's animation pauses).
    virtual void Pause(int ms) = 0;
};

}  // namespace tambly
