#pragma once
// Everything the rules need from the outside world: drawing into the board image,
// the window's controls, timers, sound, records and dialogs. The main window
// implements it; tests use a recording fake, so they can see exactly what the
// player would see and hear.

#include <string>

#include "game/types.h"

namespace tambly {

enum class MessageColour { WindowText, Red, Green };

class GameHost {
  public:
    virtual ~GameHost() = default;

    // Board image. Positions passed here are always cells of the Board.
    virtual void DrawSprite(int column, int line, Frame frame) = 0;
    // Lays a digit 1..9 over whatever the cell shows (never called for 0).
    virtual void DrawDigit(int column, int line, int digit) = 0;
    // Blink sheet frame `row` of column `kind`, scaled into the cell's 25 x 25 pixels.
    virtual void DrawBlinkFrame(int column, int line, int kind, int row) = 0;
    // Line-removal slide: copy the board image from y = removedLineTop down into the
    // slide bitmap and put a row of empty cells under it ...
    virtual void SlideCapture(int removedLineTop) = 0;
    // ... and draw the slide bitmap onto the board image with its top at y.
    virtual void SlideDraw(int y) = 0;
    // Show what has been drawn before returning.
    virtual void RepaintNow() = 0;

    virtual void SetBoardEnabled(bool on) = 0;    // Image2
    virtual void SetRewriteEnabled(bool on) = 0;  // SpeedButton1
    virtual void SetUndoEnabled(bool on) = 0;     // SpeedButton2

    virtual void SetMessage(const std::string& text) = 0;     // Label1 text
    virtual void SetMessageColour(MessageColour c) = 0;       // Label1 font colour
    virtual void SetStatusText(const std::string& text) = 0;  // status panel 0

    // The counters Label4 (moves) and Label5 (lines).
    virtual void SetMovesLabel(const std::string& text) = 0;
    virtual void SetLinesLabel(const std::string& text) = 0;
    virtual std::string MovesLabel() const = 0;
    virtual std::string LinesLabel() const = 0;

    virtual void StartTimer1() = 0;  // blink, 100 ms
    virtual void StopTimer1() = 0;
    virtual void StartTimer2() = 0;  // slide, 20 ms
    virtual void StopTimer2() = 0;

    virtual void PlayCue(const std::string& name) = 0;
    virtual void AddRecordsEntry(const std::string& entry) = 0;

    virtual void ShowInfo(const std::string& text) = 0;
    // Modal name dialog; returns the typed text, or `initial` when cancelled.
    virtual std::string AskName(const std::string& caption, const std::string& prompt,
                                const std::string& initial) = 0;
    // Blocks for `ms` milliseconds (the rewrite's animation pauses).
    virtual void Pause(int ms) = 0;
};

}  // namespace tambly
