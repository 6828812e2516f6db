#include "storage/write_target.h"

#include <QCoreApplication>
#include <QDir>

#include "storage/path_bytes.h"

namespace tambly {

namespace {

// The folder's name as the shell takes it, whatever characters it holds.
QString ShellQuoted(const QString& text) {
    QString quoted = text;
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

}  // namespace

QString RefusalSentence(const QString& folder, const FolderVerdict& why) {
    const QString shown = QDir::toNativeSeparators(folder);
    QString sentence =
        QCoreApplication::translate("WriteTarget", "Игра не записывает в папку «%1»: %2.")
            .arg(shown, why.reason);
    // A folder shared on purpose, by a family say, is still one where anybody
    // of them could steer the player's files; the game's files need one that is
    // the player's alone.
    if (why.openToOthers) {
        sentence += u' ' + QCoreApplication::translate(
                               "WriteTarget",
                               "Чтобы игра пользовалась ею, закройте её для записи другим "
                               "пользователям командой: chmod go-w %1")
                               .arg(ShellQuoted(shown));
    }
    return sentence;
}

WritePlace FindWritePlace(const QString& path) {
    WritePlace target{WalkToFile(PathBytes(path)), {}};
    WalkedPath& place = target.place;
    if (place.refusal.refused()) {
        target.refusal = RefusalSentence(place.refusal.folder, place.refusal.why);
    } else if (place.ok()) {
        // The new file is made in the target's folder, and renamed over it there.
        const FolderVerdict verdict = JudgeFolder(place.folder.get());
        if (!verdict.reason.isEmpty()) {
            target.refusal = RefusalSentence(FolderForPlayer(place.folder.get(), path), verdict);
        }
    }
    return target;
}

QString WriteTarget(const QString& path, QString* refusal) {
    const WritePlace target = FindWritePlace(path);
    if (refusal != nullptr) *refusal = target.refusal;
    if (!target.refusal.isEmpty() || !target.place.ok()) return {};
    const QString folder = FolderPath(target.place.folder.get());
    if (folder.isEmpty()) return {};
    return (folder == QStringLiteral("/") ? QString() : folder) + u'/' +
           PathFromBytes(target.place.name);
}

QString FolderRefusal(const QString& folder) {
    const WalkedPath place = WalkToFolder(PathBytes(folder));
    if (place.refusal.refused()) return RefusalSentence(place.refusal.folder, place.refusal.why);
    if (!place.ok()) return {};
    const FolderVerdict verdict = JudgeFolder(place.folder.get());
    if (verdict.reason.isEmpty()) return {};
    return RefusalSentence(FolderForPlayer(place.folder.get(), folder), verdict);
}

}  // namespace tambly
