#include "storage/write_target.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>

#include "storage/system_error_text.h"

namespace tambly {

namespace {

constexpr int kMostLinks = 40;  // where the system itself gives up (ELOOP)

bool OwnedByUs(uid_t owner) {
    return owner == 0 || owner == ::geteuid();
}

QString Refusal(const QString& folder, const QString& reason) {
    return QCoreApplication::translate("WriteTarget", "Игра не записывает в папку «%1»: %2.")
        .arg(QDir::toNativeSeparators(folder), reason);
}

// Why the real folder `folder` (no link on its way) fails the rule; empty when
// it passes or is not there.
QString WhyNotOurs(const QString& folder) {
    struct stat info {};
    if (::lstat(QFile::encodeName(folder).constData(), &info) != 0) return {};
    if (!OwnedByUs(info.st_uid)) {
        return QCoreApplication::translate("WriteTarget", "она принадлежит другому пользователю");
    }
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        return QCoreApplication::translate("WriteTarget",
                                           "в неё могут записывать другие пользователи");
    }
    return {};
}

QString ParentOf(const QString& real) {
    const qsizetype slash = real.lastIndexOf(u'/');
    return slash <= 0 ? QStringLiteral("/") : real.left(slash);
}

struct Resolved {
    QString path;     // real, as far as it exists
    bool complete;    // every part of it exists
    QString refusal;  // set when a link on the way cannot be trusted
};

// Follows `path` part by part, as the system would, to the place it names.
// Each link on the way must lie in a folder that passes the rule and belong to
// root or the player: a link anywhere else may have been made, or may be
// pointed elsewhere at any moment, by someone else.
Resolved Resolve(const QString& path) {
    QStringList todo = QFileInfo(path).absoluteFilePath().split(u'/', Qt::SkipEmptyParts);
    QString done;  // the real folder reached so far; empty for "/"
    int links = 0;
    while (!todo.isEmpty()) {
        const QString name = todo.takeFirst();
        if (name == QStringLiteral(".")) continue;
        if (name == QStringLiteral("..")) {
            done = done.left(qMax<qsizetype>(0, done.lastIndexOf(u'/')));
            continue;
        }
        const QString next = done + u'/' + name;
        struct stat info {};
        if (::lstat(QFile::encodeName(next).constData(), &info) != 0) {
            if (todo.isEmpty()) return {next, false, {}};
            return {next + u'/' + todo.join(u'/'), false, {}};
        }
        if (!S_ISLNK(info.st_mode)) {
            done = next;
            continue;
        }
        const QString folder = done.isEmpty() ? QStringLiteral("/") : done;
        if (const QString why = WhyNotOurs(folder); !why.isEmpty()) {
            return {{}, false, Refusal(folder, why)};
        }
        if (!OwnedByUs(info.st_uid)) {
            return {
                {},
                false,
                Refusal(folder, QCoreApplication::translate(
                                    "WriteTarget", "ссылку «%1» в ней сделал другой пользователь")
                                    .arg(name))};
        }
        if (++links > kMostLinks) return {{}, false, Refusal(folder, SystemErrorText(ELOOP))};
        QByteArray pointsTo(4096, '\0');
        const ssize_t size = ::readlink(QFile::encodeName(next).constData(), pointsTo.data(),
                                        static_cast<size_t>(pointsTo.size()));
        if (size <= 0 || size >= pointsTo.size()) {
            return {{}, false, Refusal(folder, SystemErrorText(size < 0 ? errno : ENAMETOOLONG))};
        }
        pointsTo.truncate(size);
        if (pointsTo.startsWith('/')) done.clear();
        todo = QFile::decodeName(pointsTo).split(u'/', Qt::SkipEmptyParts) + todo;
    }
    return {done.isEmpty() ? QStringLiteral("/") : done, true, {}};
}

}  // namespace

QString WriteTarget(const QString& path, QString* refusal) {
    const Resolved resolved = Resolve(path);
    QString why;
    if (resolved.refusal.isEmpty() && !resolved.path.isEmpty()) {
        // The new file is made in the target's folder, and renamed over it there.
        const QString folder = ParentOf(resolved.path);
        if (why = WhyNotOurs(folder); !why.isEmpty()) why = Refusal(folder, why);
    } else {
        why = resolved.refusal;
    }
    if (refusal != nullptr) *refusal = why;
    return why.isEmpty() ? resolved.path : QString();
}

QString FolderRefusal(const QString& folder) {
    const Resolved resolved = Resolve(folder);
    if (!resolved.refusal.isEmpty()) return resolved.refusal;
    if (!resolved.complete) return {};
    const QString why = WhyNotOurs(resolved.path);
    return why.isEmpty() ? QString() : Refusal(resolved.path, why);
}

}  // namespace tambly
