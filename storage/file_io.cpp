#include "storage/file_io.h"

#include <signal.h>

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "storage/stale_temp_files.h"
#include "storage/system_error_text.h"

namespace tambly {

namespace {

void Report(QString* error, const QString& text) {
    if (error != nullptr) *error = text;
}

}  // namespace

bool ReadWholeFile(const QString& path, QByteArray* out, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Report(error, QStringLiteral("Не удалось открыть файл «%1»: %2.")
                          .arg(QDir::toNativeSeparators(path), RussianReason(file.errorString())));
        return false;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        Report(error, QStringLiteral("Не удалось прочитать файл «%1»: %2.")
                          .arg(QDir::toNativeSeparators(path), RussianReason(file.errorString())));
        return false;
    }
    *out = std::move(bytes);
    return true;
}

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
    // Unbuffered, so that every byte reaches the temporary file inside write(), where
    // QSaveFile notices a failure. Buffered, the last bytes would only go out inside
    // commit(), and Qt 6.4's commit() does not notice when that goes wrong: it would
    // rename a cut-short file over the good one (a disk filling up does exactly that).
    // The direct-write fallback stays off: writing straight into the old file is what
    // would lose it halfway.
    WritingInDirectory writing(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        Report(error, QStringLiteral("Не удалось создать файл «%1»: %2.")
                          .arg(QDir::toNativeSeparators(path), RussianReason(file.errorString())));
        return false;
    }
    // The system may take fewer bytes than offered; asking again for the rest is what
    // brings out its reason (no space, file too large) when it cannot take them.
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) break;
        done += n;
    }
    if (done != bytes.size() || !file.commit()) {
        const QString reason = file.error() != QFileDevice::NoError
                                   ? RussianReason(file.errorString())
                                   : QStringLiteral("записаны не все данные");
        file.cancelWriting();
        Report(error, QStringLiteral("Не удалось записать файл «%1»: %2.")
                          .arg(QDir::toNativeSeparators(path), reason));
        return false;
    }
    writing.release();
    // Only now: had this write failed, the leftovers of earlier ones would be the
    // least of the player's worries, and tidying must never stand in its way.
    RemoveStaleTempFiles(path);
    return true;
}

void LetOversizeWritesFail() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);
}

}  // namespace tambly
