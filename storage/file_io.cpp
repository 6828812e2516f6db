#include "storage/file_io.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <optional>

#include "storage/stale_temp_files.h"
#include "storage/system_error_text.h"
#include "storage/write_target.h"

namespace tambly {

namespace {

void Report(QString* error, const QString& text) {
    if (error != nullptr) *error = text;
}

// A new file of ours beside the target, open from its creation until it has
// been renamed over the target; removed again when it never was. Its name is
// made new for every write, and the tidying after later writes knows it.
class TempFile {
  public:
    // With the target's permissions when it exists; new, as any new file of
    // the player's (0666 less the umask).
    TempFile(const QString& target, std::optional<mode_t> targetMode) {
        const QFileInfo file(target);
        constexpr int kNames = 100;  // a clash with an earlier leftover is rare
        for (int tried = 0; tried < kNames && fd_ < 0; ++tried) {
            name_ = QFile::encodeName(file.absolutePath() + u'/' + NewTempName(file.fileName()));
            fd_ = ::open(name_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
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
        if (fd_ >= 0 && !renamed_) unlink(name_.constData());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    bool open() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    int error() const { return error_; }

    bool RenameOver(const QString& target) {
        renamed_ = ::rename(name_.constData(), QFile::encodeName(target).constData()) == 0;
        if (!renamed_) error_ = errno;
        return renamed_;
    }

  private:
    QByteArray name_;
    int fd_ = -1;
    int error_ = 0;
    bool renamed_ = false;
};

}  // namespace

bool ReadWholeFile(const QString& path, QByteArray* out, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Report(error,
               QCoreApplication::translate("tambly::FileIo", "Не удалось открыть файл «%1»: %2.")
                   .arg(QDir::toNativeSeparators(path), RussianReason(file.errorString())));
        return false;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        Report(error,
               QCoreApplication::translate("tambly::FileIo", "Не удалось прочитать файл «%1»: %2.")
                   .arg(QDir::toNativeSeparators(path), RussianReason(file.errorString())));
        return false;
    }
    *out = std::move(bytes);
    return true;
}

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
    QString refusal;
    const QString target = WriteTarget(path, &refusal);
    if (target.isEmpty()) {
        Report(error, refusal);
        return false;
    }
    const auto fail = [&](const char* sentence, const QString& reason) {
        Report(error, QCoreApplication::translate("tambly::FileIo", sentence)
                          .arg(QDir::toNativeSeparators(path), reason));
        return false;
    };
    const char* const cannotCreate =
        QT_TRANSLATE_NOOP("tambly::FileIo", "Не удалось создать файл «%1»: %2.");
    const char* const cannotWrite =
        QT_TRANSLATE_NOOP("tambly::FileIo", "Не удалось записать файл «%1»: %2.");

    struct stat existing {};
    const bool exists = stat(QFile::encodeName(target).constData(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) return fail(cannotCreate, SystemErrorText(EISDIR));
    // A file the player made read-only stays as it is, although the rename
    // could replace it.
    if (exists && access(QFile::encodeName(target).constData(), W_OK) != 0) {
        return fail(cannotCreate, SystemErrorText(errno));
    }

    WritingInDirectory writing(target);
    TempFile temp(target, exists ? existing.st_mode : std::optional<mode_t>());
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
    if (!temp.RenameOver(target)) return fail(cannotWrite, SystemErrorText(temp.error()));

    // Only now: had this write failed, the leftovers of earlier ones would be the
    // least of the player's worries, and tidying must never stand in its way.
    // Nor is it done without the lock: someone else's write may be at work.
    if (!writing.Locked()) return true;
    writing.Release();
    RemoveStaleTempFiles(target);
    return true;
}

void LetOversizeWritesFail() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);
}

}  // namespace tambly
