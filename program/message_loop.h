#pragma once
// The program's message loop and what the end of the program owes the player.

namespace tambly {

class EndDialogs;
class TForm1;
class TForm3;

// Runs the message loop until the main window has closed, whatever other
// window is still open, even one that refuses to close; then writes the
// settings and gives the records a last chance to reach their file. SIGTERM,
// SIGHUP, SIGINT and the end of the desktop session end the loop the same way
// but without the main window's question: the saved game stays as it is, as
// nobody is there to answer. Returns the loop's exit code, or 128 plus the
// number of the signal that ended the program.
//
// `dialogs`, when given, are the dialogs of both windows: from the moment a
// signal or the session's end asks the program to end, they stop waiting for a
// person (program/end_dialogs.h), and a write that fails then at the session's
// end makes the exit status 1.
int RunMessageLoop(TForm1& mainWindow, TForm3& records, EndDialogs* dialogs = nullptr);

}  // namespace tambly
