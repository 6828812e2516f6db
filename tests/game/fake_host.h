#pragma once
// A GameHost and BoardCanvas that records what the player would see and hear,
// in order, and keeps the last frame drawn on every cell so tests can read the
// screen.

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "game/board_canvas.h"
#include "game/game_host.h"
#include "game/types.h"

namespace tambly::testing {

struct CellPicture {
    int frame = -1;  // strip frame, or -1 when a blink frame was drawn last
    int blinkKind = -1;
    int blinkRow = -1;
    int digit = 0;  // digit laid over it, 0 for none
};

// The enumerator's name, for the event log and failure messages.
inline const char* CueLabel(Cue cue) {
    switch (cue) {
        case Cue::Write:
            return "Write";
        case Cue::Destroy:
            return "Destroy";
        case Cue::NonDestroy:
            return "NonDestroy";
        case Cue::Hint:
            return "Hint";
        case Cue::NonDown:
            return "NonDown";
        case Cue::Down:
            return "Down";
        case Cue::GameOver:
            return "GameOver";
        case Cue::DelLine:
            return "DelLine";
        case Cue::Back:
            return "Back";
        case Cue::Win:
            return "Win";
    }
    return "?";
}

class FakeHost : public GameHost, public BoardCanvas {
  public:
    // What the fake's name dialog offers, returned when it is cancelled.
    static constexpr const char* kDefaultName = "Игрок";
    // A notice as the tests read it: the fact and its number, in no one's words.
    static std::string Said(Notice n, std::int32_t movesLeft) {
        switch (n) {
            case Notice::None:
                return "";
            case Notice::Checking:
                return "checking";
            case Notice::MovesLeft:
                return "moves left: " + std::to_string(movesLeft);
        }
        return "?";
    }

    std::vector<std::string> events;
    std::array<std::array<CellPicture, kLines + 1>, kColumns + 1> screen{};

    bool boardEnabled = true, rewriteEnabled = true, undoEnabled = false;
    bool timer1 = false, timer2 = false;
    std::string message, status, moves = "0", lines = "3";
    MessageColour colour = MessageColour::WindowText;
    std::vector<Cue> cues;
    std::vector<std::string> records, infos;
    std::deque<std::string> names;    // answers to AskWinnerName; empty means Cancel
    std::int32_t lastNameScore = -1;  // the lines the name dialog was shown with
    int pausedMs = 0;
    bool recordDrawing = false;  // drawing events are many; keep them out unless asked

    void DrawSprite(int c, int l, Frame frame) override {
        if (!OnBoard(c, l)) return;
        screen[c][l] = CellPicture{frame, -1, -1, 0};
        if (recordDrawing) Log("sprite " + Pos(c, l) + " " + std::to_string(frame));
    }
    void DrawDigit(int c, int l, int digit) override {
        if (!OnBoard(c, l)) return;
        EXPECT_TRUE(digit >= 1 && digit <= 9) << "digit " << digit;
        screen[c][l].digit = digit;
        if (recordDrawing) Log("digit " + Pos(c, l) + " " + std::to_string(digit));
    }
    void DrawBlinkFrame(int c, int l, int kind, int row) override {
        if (!OnBoard(c, l)) return;
        screen[c][l] = CellPicture{-1, kind, row, 0};
        Log("blink " + Pos(c, l) + " " + std::to_string(kind) + " " + std::to_string(row));
    }
    void SlideCapture(int top) override { Log("slide-capture " + std::to_string(top)); }
    void SlideDraw(int y) override { Log("slide-draw " + std::to_string(y)); }
    void RepaintNow() override { Log("repaint"); }
    void SetBoardEnabled(bool on) override { boardEnabled = on; }
    void SetRewriteEnabled(bool on) override { rewriteEnabled = on; }
    void SetUndoEnabled(bool on) override { undoEnabled = on; }
    void SetMessage(Notice n, std::int32_t movesLeft) override { message = Said(n, movesLeft); }
    void SetMessageColour(MessageColour c) override { colour = c; }
    void SetStatusText(Notice n, std::int32_t movesLeft) override { status = Said(n, movesLeft); }
    void ShowCounters(std::int32_t m, std::int32_t l) override {
        moves = std::to_string(m);
        lines = std::to_string(l);
    }
    void StartBlinkTimer() override {
        timer1 = true;
        Log("timer1 start");
    }
    void StopBlinkTimer() override {
        timer1 = false;
        Log("timer1 stop");
    }
    void StartSlideTimer() override {
        timer2 = true;
        Log("timer2 start");
    }
    void StopSlideTimer() override {
        timer2 = false;
        Log("timer2 stop");
    }
    void PlayCue(Cue cue) override {
        cues.push_back(cue);
        Log(std::string("cue ") + CueLabel(cue));
    }
    void AddRecordsEntry(const std::string& e) override {
        records.push_back(e);
        Log("record " + e);
    }
    void ShowLoss() override {
        infos.push_back("loss");
        Log("info loss");
    }
    std::string AskWinnerName(std::int32_t linesWritten) override {
        Log("ask name");
        lastNameScore = linesWritten;
        if (names.empty()) return kDefaultName;
        std::string n = names.front();
        names.pop_front();
        return n;
    }
    void Pause(int ms) override {
        pausedMs += ms;
        Log("pause " + std::to_string(ms));
    }

    void Clear() {
        events.clear();
        cues.clear();
    }

    static std::string Pos(int c, int l) { return std::to_string(c) + "," + std::to_string(l); }

  private:
    // Nothing may ever be drawn outside the board image.
    static bool OnBoard(int c, int l) {
        const bool on = c >= 1 && c <= kColumns && l >= 1 && l <= kLines;
        EXPECT_TRUE(on) << "drawing at " << c << "," << l;
        return on;
    }
    void Log(std::string e) { events.push_back(std::move(e)); }
};

}  // namespace tambly::testing
