#pragma once
// The two arguments the program answers itself, before it needs a display, and
// the start of the application object, which needs one.

#include <QApplication>
#include <memory>
#include <optional>

namespace tambly {

// "--help" (or "-h") prints a short usage text in the player's language and
// "--version" the title and version, both to standard output. Returns the exit
// status when one of them was given (the first one counts), or nothing when
// the game should start; every other argument is left alone, as it always was.
std::optional<int> AnswerCommandLine(int argc, char* argv[]);

// Makes the application object. When it cannot reach a display (none named, or
// one that does not answer) the program ends here with status 1 and a short
// message in the player's language on standard error, instead of Qt's English
// abort and its core dump. Qt's own messages from this step are passed on once
// it has succeeded.
std::unique_ptr<QApplication> StartApplication(int& argc, char* argv[]);

}  // namespace tambly
