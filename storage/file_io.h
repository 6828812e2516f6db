#pragma once
// Whole-file reading and all-or-nothing writing, shared by the game's files.

#include <QByteArray>
#include <QString>

namespace tambly {

// Reads the whole file. On failure returns false and, if error is given, a text
// naming the file and the system's reason.
bool ReadWholeFile(const QString& path, QByteArray* out, QString* error);

// Replaces the file's content with bytes through a temporary file beside it that is
// renamed over the old one only after every byte is on disk: a failure at any point
// leaves the previous file as it was. The directory must exist; it is never created.
// A link is followed and the file it leads to replaced, but only into a folder
// that nobody but root and the player can change (storage/write_target.h);
// otherwise nothing is written and the error says why. An existing file keeps its
// permissions, and one the player cannot write to is not replaced. After a
// successful write, the temporary files that earlier writes of the same file left
// behind when they were killed halfway are removed (storage/stale_temp_files.h).
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error);

// Past the file-size limit (RLIMIT_FSIZE) the system ends the writing process with
// SIGXFSZ unless the signal is ignored; ignored, the write fails with EFBIG and the
// writer above reports it like any other failure. Called once at program start.
void LetOversizeWritesFail();

}  // namespace tambly
