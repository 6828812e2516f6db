/*
 * One object implements both interfaces a Game is built on, so a benchmark can pass it as host and
 * canvas alike, or as host beside a real scene. Its calls keep nothing and no timer starts here,
 * so a blink or slide begun by the rules advances only if the benchmark calls the tick methods
 * itself.
 */
#pragma once
// A host and canvas that do nothing, so benchmarks measure the rules alone.

#include "game/board_canvas.h"
#include "game/game_host.h"

namespace tambly::bench {

class NullHost : public GameHost, public BoardCanvas {
  public:
    void DrawSprite(int, int, Frame) override {}
    void DrawDigit(int, int, int) override {}
    void DrawBlinkFrame(int, int, int, int) override {}
    void SlideCapture(int) override {}
    void SlideDraw(int) override {}
    void RepaintNow() override {}
    void SetBoardEnabled(bool) override {}
    void SetRewriteEnabled(bool) override {}
    void SetUndoEnabled(bool) override {}
    void SetMessage(Notice, std::int32_t) override {}
    void SetMessageColour(MessageColour) override {}
    void SetStatusText(Notice, std::int32_t) override {}
    void ShowCounters(std::int32_t, std::int32_t) override {}
    void StartBlinkTimer() override {}
    void StopBlinkTimer() override {}
    void StartSlideTimer() override {}
    void StopSlideTimer() override {}
    void PlayCue(Cue) override {}
    void AddRecordsEntry(const std::string&) override {}
    void ShowLoss() override {}
    // The one override with a result: a fixed name, so no dialog waits for input.
    std::string AskWinnerName(std::int32_t) override { return "Игрок"; }
    void Pause(int) override {}
};

}  // namespace tambly::bench
