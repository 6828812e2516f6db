#pragma once
// Whole-file reading and all-or-nothing writing, shared by the game's files.

#include <QByteArray>
#include <QString>

namespace tambly {

// The most a read takes from a file unless its kind allows more: far above any
// saved game or settings file the game writes.
inline constexpr qint64 kMostBytesRead = 1 << 20;

enum class ReadOutcome { Read, Missing, Failed };

// Reads the whole file, at most `mostBytes`. Only a regular file is read, and
// never by waiting: a FIFO, a device or a folder at the name is an error, and so
// is a link that another user could have made or pointed elsewhere (the rule
// of storage/write_target.h), or a file larger than `mostBytes`. Missing: no
// file, or no folder, at the name. On failure `*error`, if given, names the
// file and says why in the player's language. With `out` null the file is
// opened and checked but not read: what a start learns of a file it reads
// only later.
ReadOutcome ReadFile(const QString& path, qint64 mostBytes, QByteArray* out, QString* error);

// ReadFile with a missing file an error as well.
bool ReadWholeFile(const QString& path, QByteArray* out, QString* error,
                   qint64 mostBytes = kMostBytesRead);

// Replaces the file's content with bytes through a temporary file beside it that is
// renamed over the old one only after every byte is on disk: a failure at any point
// leaves the previous file as it was, and no temporary file behind. The directory
// must exist; it is never created. A link is followed and the file it leads to
// replaced, but only into a folder that nobody but root and the player can change
// (storage/write_target.h); otherwise nothing is written and the error says why.
// Every step after the check is taken relative to the folder checked, held open,
// so a folder swapped on the way meanwhile changes nothing. An existing file
// keeps its permissions, and one the player cannot write to is not replaced.
// After a successful write, the temporary files that earlier writes of the same
// file left behind when they were killed halfway are removed
// (storage/stale_temp_files.h).
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error);

// Past the file-size limit (RLIMIT_FSIZE) the system ends the writing process with
// SIGXFSZ unless the signal is ignored; ignored, the write fails with EFBIG and the
// writer above reports it like any other failure. Called once at program start.
void LetOversizeWritesFail();

}  // namespace tambly
