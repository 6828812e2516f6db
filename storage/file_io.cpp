#include "storage/file_io.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <cerrno>
#include <optional>

#include "storage/folder_walk.h"
#include "storage/path_bytes.h"
#include "storage/stale_temp_files.h"
#include "storage/system_error_text.h"
#include "storage/write_target.h"

namespace tambly {

namespace {

void Report(QString* error, const QString& text) {
    if (error != nullptr) *error = text;
}

QString Shown(const QString& path) {
    return QDir::toNativeSeparators(PathForPlayer(path));
}

// A new file of ours beside the target, in the folder held by `folder`, open
// from its creation until it has been renamed over the target; removed again
// when it never was. Its name is made new for every write, and the tidying
// after later writes knows it.
class TempFile {
  public:
    // With the target's permissions when it exists; new, as any new file of
    // the player's (0666 less the umask).
    TempFile(int folder, const QByteArray& target, std::optional<mode_t> targetMode)
        : folder_(folder) {
        constexpr int kNames = 100;  // a clash with an earlier leftover is rare
        for (int tried = 0; tried < kNames && fd_ < 0; ++tried) {
            name_ = NewTempName(target);
            fd_ = ::openat(folder_, name_.constData(),
                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                           targetMode ? 0600 : 0666);
            if (fd_ < 0 && errno != EEXIST) break;
        }
        if (fd_ < 0) {
            error_ = errno;
            return;
        }
        if (targetMode) fchmod(fd_, *targetMode & 0777);
    }
    ~TempFile() {
        if (fd_ >= 0) close(fd_);
        if (fd_ >= 0 && !renamed_) unlinkat(folder_, name_.constData(), 0);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    bool open() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    int error() const { return error_; }

    bool RenameOver(const QByteArray& target) {
        renamed_ = ::renameat(folder_, name_.constData(), folder_, target.constData()) == 0;
        if (!renamed_) error_ = errno;
        return renamed_;
    }

  private:
    int folder_;
    QByteArray name_;
    int fd_ = -1;
    int error_ = 0;
    bool renamed_ = false;
};

QString NotRegular() {
    return QCoreApplication::translate("tambly::FileIo", "это не обычный файл");
}

QString TooLarge(qint64 mostBytes) {
    return QCoreApplication::translate("tambly::FileIo",
                                       "в нём больше %1 МБ, а такой файл игры так велик не бывает")
        .arg(qMax<qint64>(1, mostBytes >> 20));
}

}  // namespace

ReadOutcome ReadFile(const QString& path, qint64 mostBytes, QByteArray* out, QString* error) {
    const auto fail = [&](const char* sentence, const QString& reason) {
        Report(error,
               QCoreApplication::translate("tambly::FileIo", sentence).arg(Shown(path), reason));
        return ReadOutcome::Failed;
    };
    const char* const cannotOpen =
        QT_TRANSLATE_NOOP("tambly::FileIo", "Не удалось открыть файл «%1»: %2.");
    const char* const cannotRead =
        QT_TRANSLATE_NOOP("tambly::FileIo", "Не удалось прочитать файл «%1»: %2.");

    const WalkedPath place = WalkToFile(PathBytes(path));
    if (place.refusal.refused()) {
        Report(error, QCoreApplication::translate(
                          "tambly::FileIo",
                          "Не удалось открыть файл «%1»: игра не идёт по ссылке в папке «%2», "
                          "потому что %3.")
                          .arg(Shown(path), place.refusal.folder, place.refusal.why.reason));
        return ReadOutcome::Failed;
    }
    // No file where a folder on the way is missing or is a file, as before.
    if (place.error == ENOENT || place.error == ENOTDIR) return ReadOutcome::Missing;
    if (place.error != 0) return fail(cannotOpen, SystemErrorText(place.error));

    // Looked at before it is opened: opening a device may already do something.
    struct stat info {};
    if (::fstatat(place.folder.get(), place.name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) return ReadOutcome::Missing;
        return fail(cannotOpen, SystemErrorText(errno));
    }
    if (S_ISDIR(info.st_mode)) return fail(cannotOpen, SystemErrorText(EISDIR));
    if (!S_ISREG(info.st_mode)) return fail(cannotOpen, NotRegular());
    // Not blocking: a FIFO put at the name since would wait for a writer.
    const OwnedFd file(::openat(place.folder.get(), place.name.constData(),
                                O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    if (!file.valid()) return fail(cannotOpen, SystemErrorText(errno));
    if (::fstat(file.get(), &info) != 0) return fail(cannotOpen, SystemErrorText(errno));
    if (!S_ISREG(info.st_mode)) return fail(cannotOpen, NotRegular());
    if (info.st_size > mostBytes) return fail(cannotRead, TooLarge(mostBytes));
    if (out == nullptr) return ReadOutcome::Read;

    // The size is only a first guess: the file may grow while it is read.
    QByteArray bytes;
    bytes.resize(static_cast<qsizetype>(info.st_size) + 1);
    qsizetype done = 0;
    for (;;) {
        if (done == bytes.size()) {
            if (done > mostBytes) return fail(cannotRead, TooLarge(mostBytes));
            bytes.resize(qMin<qint64>(bytes.size() * 2, mostBytes + 1));
        }
        const ssize_t n = ::read(file.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(cannotRead, SystemErrorText(errno));
        if (n == 0) break;
        done += n;
    }
    if (done > mostBytes) return fail(cannotRead, TooLarge(mostBytes));
    bytes.truncate(done);
    *out = std::move(bytes);
    return ReadOutcome::Read;
}

bool ReadWholeFile(const QString& path, QByteArray* out, QString* error, qint64 mostBytes) {
    switch (ReadFile(path, mostBytes, out, error)) {
        case ReadOutcome::Read:
            return true;
        case ReadOutcome::Missing:
            Report(error, QCoreApplication::translate("tambly::FileIo",
                                                      "Не удалось открыть файл «%1»: %2.")
                              .arg(Shown(path), SystemErrorText(ENOENT)));
            return false;
        case ReadOutcome::Failed:
            return false;
    }
    return false;
}

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
    const WritePlace target = FindWritePlace(path);
    if (!target.refusal.isEmpty()) {
        Report(error, target.refusal);
        return false;
    }
    const auto fail = [&](const char* sentence, const QString& reason) {
        Report(error,
               QCoreApplication::translate("tambly::FileIo", sentence).arg(Shown(path), reason));
        return false;
    };
    const char* const cannotCreate =
        QT_TRANSLATE_NOOP("tambly::FileIo", "Не удалось создать файл «%1»: %2.");
    const char* const cannotWrite =
        QT_TRANSLATE_NOOP("tambly::FileIo", "Не удалось записать файл «%1»: %2.");
    if (target.place.error != 0) return fail(cannotCreate, SystemErrorText(target.place.error));
    const int folder = target.place.folder.get();
    const QByteArray& name = target.place.name;

    struct stat existing {};
    const bool exists = ::fstatat(folder, name.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists && S_ISDIR(existing.st_mode)) return fail(cannotCreate, SystemErrorText(EISDIR));
    // A file the player made read-only stays as it is, although the rename
    // could replace it.
    if (exists && ::faccessat(folder, name.constData(), W_OK, 0) != 0) {
        return fail(cannotCreate, SystemErrorText(errno));
    }

    WritingInDirectory writing(folder);
    TempFile temp(folder, name, exists ? existing.st_mode : std::optional<mode_t>());
    if (!temp.open()) return fail(cannotCreate, SystemErrorText(temp.error()));
    // The system may take fewer bytes than offered; asking again for the rest is what
    // brings out its reason (no space, file too large) when it cannot take them.
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(temp.fd(), bytes.constData() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(cannotWrite, SystemErrorText(errno));
        if (n == 0)
            return fail(cannotWrite,
                        QCoreApplication::translate("tambly::FileIo", "записаны не все данные"));
        done += n;
    }
    // Every byte on disk before the name changes hands, or a power cut could
    // leave the name on an empty file.
    if (fdatasync(temp.fd()) != 0 && errno != EINVAL) {
        return fail(cannotWrite, SystemErrorText(errno));
    }
    if (!temp.RenameOver(name)) return fail(cannotWrite, SystemErrorText(temp.error()));

    // Only now: had this write failed, the leftovers of earlier ones would be the
    // least of the player's worries, and tidying must never stand in its way.
    // Nor is it done without the lock: someone else's write may be at work.
    if (!writing.Locked()) return true;
    writing.Release();
    RemoveStaleTempFiles(folder, name);
    return true;
}

void LetOversizeWritesFail() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);
}

}  // namespace tambly
