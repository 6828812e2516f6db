#pragma once
// The game's sound cues, one for each event the player hears. Which file
// sounds for a cue is the sound's business (ui/cue_files.h).

namespace tambly {

enum class Cue {
    Write,       // a press on a digit
    Destroy,     // a pair crossed out
    NonDestroy,  // a pair rejected
    Hint,        // one move left, shown by a blink
    NonDown,     // moves are left: no rewrite
    Down,        // the rewrite starts copying
    GameOver,    // the rewrite does not fit: lost
    DelLine,     // an empty line slides away
    Back,        // undo
    Win,         // the Board is empty
};

}  // namespace tambly
