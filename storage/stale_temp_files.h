#pragma once
// The temporary files of the game's own writes, and the tidying of those that a
// writer killed halfway (power cut, kill -9) left behind. They carry a name no
// person would choose, ".<name>.tambly-XXXXXX", so that the tidying can tell
// them from anything of the player's beside the file.

#include <QByteArray>
#include <QString>

namespace tambly {

// A fresh name for a temporary file of the file `fileName` (a name without a
// folder): ".<fileName>.tambly-" and six random ASCII letters or digits.
QByteArray NewTempName(const QByteArray& fileName);

// Held by each of our writes from the creation of its temporary file to the
// rename over the real file; while any copy of the game holds this for a
// directory, nothing in it is tidied away. Taken without waiting for long: the
// lock is tried a few times within some 100 ms, and a write that did not get
// it goes ahead all the same and leaves the tidying to a later one, so that a
// lock held from outside never holds up a save.
class WritingInDirectory {
  public:
    // For the folder of `path`, or for the folder held by `folderFd`.
    explicit WritingInDirectory(const QString& path);
    explicit WritingInDirectory(int folderFd);
    ~WritingInDirectory() { Release(); }
    WritingInDirectory(const WritingInDirectory&) = delete;
    WritingInDirectory& operator=(const WritingInDirectory&) = delete;

    bool Locked() const { return fd_ >= 0; }
    void Release();

  private:
    void Take();

    int fd_ = -1;
};

// Removes, from the folder held by `folderFd`, every name NewTempName could have
// given for the file's name that is a regular file of our own user, that no
// process we can look into holds open, while no write of ours is at work in
// that directory. Nothing else is touched, and failures are ignored: this is
// tidying, never part of the write, and when in doubt it leaves a file for a
// later write.
void RemoveStaleTempFiles(int folderFd, const QByteArray& fileName);

}  // namespace tambly
