#pragma once
// The two arguments the program answers itself, before it needs a display.

#include <optional>

namespace tambly {

// "--help" prints a short Russian usage text and "--version" the title and
// version, both to standard output. Returns the exit status when one of them
// was given (the first one counts), or nothing when the game should start;
// every other argument is left alone, as it always was.
std::optional<int> AnswerCommandLine(int argc, char* argv[]);

}  // namespace tambly
