#pragma once
// Temporary files that a writer killed halfway (power cut, kill -9) left beside
// one of our files. QSaveFile names them after the file: "<name>.XXXXXX".

#include <QString>

namespace tambly {

// Held by each of our writes from the creation of its temporary file to the
// rename over the real file. QSaveFile closes the temporary file before renaming
// it, so "open by nobody" alone would not show a write at work; while any copy of
// the game holds this for a directory, nothing in it is tidied away.
class WritingInDirectory {
  public:
    explicit WritingInDirectory(const QString& path);
    ~WritingInDirectory() { release(); }
    WritingInDirectory(const WritingInDirectory&) = delete;
    WritingInDirectory& operator=(const WritingInDirectory&) = delete;
    void release();

  private:
    int fd_ = -1;
};

// Removes, from the directory of `path`, every "<name>.XXXXXX" (six ASCII letters
// or digits) that is a regular file of our own user, that no process we can look
// into holds open, while no write of ours is at work in that directory. Nothing
// else is touched, and failures are ignored: this is tidying, never part of the
// write, and when in doubt it leaves a file for a later write.
void RemoveStaleTempFiles(const QString& path);

}  // namespace tambly
