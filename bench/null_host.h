#pragma once
// A host that does nothing, so benchmarks measure the rules alone.

#include "game/game_host.h"

namespace tambly::bench {

class NullHost : public GameHost {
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
    void SetMessage(const std::string&) override {}
    void SetMessageColour(MessageColour) override {}
    void SetStatusText(const std::string&) override {}
    void SetMovesLabel(const std::string&) override {}
    void SetLinesLabel(const std::string&) override {}
    std::string MovesLabel() const override { return "0"; }
    std::string LinesLabel() const override { return "3"; }
    void StartTimer1() override {}
    void StopTimer1() override {}
    void StartTimer2() override {}
    void StopTimer2() override {}
    void PlayCue(const std::string&) override {}
    void AddRecordsEntry(const std::string&) override {}
    void ShowInfo(const std::string&) override {}
    std::string AskName(const std::string&, const std::string&, const std::string& s) override {
        return s;
    }
    void Pause(int) override {}
};

}  // namespace tambly::bench
