#pragma once
// The way to one of the game's files, walked with folder descriptors as the
// system itself walks a path: each part is opened without following a link,
// a link is followed only where the rule of storage/write_target.h allows it,
// and `..` goes up from the folder really reached, after a link too. The
// folder reached stays held by its descriptor, so whatever happens to the
// names on the way afterwards, a read or write relative to it lands there.

#include <QByteArray>
#include <QString>

namespace tambly {

// A descriptor of our own, closed with the object.
class OwnedFd {
  public:
    OwnedFd() = default;
    explicit OwnedFd(int fd) : fd_(fd) {}
    ~OwnedFd();
    OwnedFd(OwnedFd&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    OwnedFd& operator=(OwnedFd&& other) noexcept;
    OwnedFd(const OwnedFd&) = delete;
    OwnedFd& operator=(const OwnedFd&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

// Why a folder fails the rule: it belongs to someone else, or others may write
// into it. Empty when it passes. `openToOthers` says which, for the advice.
struct FolderVerdict {
    QString reason;  // in Russian, for the sentence after the folder's name
    bool openToOthers = false;
};

// The verdict on a folder held by `folderFd`.
FolderVerdict JudgeFolder(int folderFd);

// Where the walk refused to go on: the folder that holds the link, and why.
struct WalkRefusal {
    QString folder;  // as the player may read it
    FolderVerdict why;
    bool refused() const { return !why.reason.isEmpty(); }
};

struct WalkedPath {
    OwnedFd folder;       // O_PATH descriptor of the real folder reached
    QByteArray name;      // the file's name in it; empty when the walk was to a folder
    int error = 0;        // errno: a folder on the way missing, no folder, unreadable
    WalkRefusal refusal;  // set when a link on the way may not be followed
    bool ok() const { return error == 0 && !refusal.refused(); }
};

// Walks to the folder that holds the file `path` names (links at the end
// followed as well, by the same rule). The file itself need not exist.
WalkedPath WalkToFile(const QByteArray& path);

// Walks to the folder `path` names; `name` stays empty.
WalkedPath WalkToFolder(const QByteArray& path);

// The folder's real path as the system names it now (storage/path_bytes.h);
// empty when it cannot say.
QString FolderPath(int folderFd);

// The same for messages; `fallback` when the system cannot say.
QString FolderForPlayer(int folderFd, const QString& fallback);

}  // namespace tambly
