#include "storage/app_paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

#include "storage/path_bytes.h"
#include "storage/safe_from_other_users.h"
#include "storage/system_error_text.h"
#include "storage/write_target.h"

namespace tambly {

namespace {

// A folder that can hold the player's files: an absolute path other than "/".
QString UsableHome(const QString& path) {
    if (!QDir::isAbsolutePath(path)) return {};
    const QString clean = QDir::cleanPath(path);
    return clean == QStringLiteral("/") ? QString() : clean;
}

// $HOME, or else the home the password database names. Qt answers "/" for an
// unset or empty HOME, and files written there would land in the root folder.
QString HomeFolder() {
    if (const QString home = UsableHome(PathFromBytes(qgetenv("HOME"))); !home.isEmpty()) {
        return home;
    }
    const passwd* user = getpwuid(geteuid());
    return user != nullptr && user->pw_dir != nullptr ? UsableHome(PathFromBytes(user->pw_dir))
                                                      : QString();
}

// The game's folder under an XDG base folder. A relative XDG value is invalid
// and ignored, by the XDG rules, in favour of the default under the home.
QString UserFolder(const char* xdgVariable, const char* underHome, const QString& home) {
    const QString xdg = PathFromBytes(qgetenv(xdgVariable));
    QString base;
    if (QDir::isAbsolutePath(xdg)) {
        base = QDir::cleanPath(xdg);
    } else if (!home.isEmpty()) {
        base = home + QLatin1String(underHome);
    } else {
        return {};
    }
    return base + u'/' + QLatin1String(kAppFolder);
}

}  // namespace

QString ProgramFolder() {
    QByteArray program(4096, '\0');
    const ssize_t size = ::readlink("/proc/self/exe", program.data(), program.size());
    const qsizetype slash =
        size > 0 && size < program.size() ? program.lastIndexOf('/', size - 1) : -1;
    if (slash < 0) return QCoreApplication::applicationDirPath();
    return PathFromBytes(slash == 0 ? QByteArray("/") : program.left(slash));
}

QString FileName(GameFile file) {
    switch (file) {
        case GameFile::SavedGame:
            return QFileInfo(QString::fromLatin1(SavedGameFile)).fileName();
        case GameFile::Records:
            return QFileInfo(QString::fromLatin1(RecordsFile)).fileName();
        case GameFile::Settings:
            return QString::fromLatin1(SettingsFileName);
    }
    return {};
}

AppPaths::AppPaths(const QString& programDir, const QString& portableRoot)
    : programDir_(programDir),
      portableRoot_(portableRoot.isEmpty() ? QString() : QDir(portableRoot).absolutePath()) {
    const QString prefix = QDir::cleanPath(programDir + QStringLiteral("/.."));
    const QString data = prefix + QStringLiteral("/share/") + QLatin1String(kAppFolder);
    // Anyone who could have made the data folder could also have made the
    // module folder beside it: a tree like that is no installation.
    if (!QFileInfo(data).isDir() || !SafeFromOtherUsers(prefix, data)) {
        // Portable: "Data" of a folder where others may put or change names
        // could be anyone's, and so could every file in it.
        // The current folder by its descriptor: its name may be no UTF-8.
        const QString root = portableRoot_.isEmpty() ? QStringLiteral(".") : portableRoot_;
        portableRefusal_ = FolderRefusal(root);
        if (portableRefusal_.isEmpty())
            portableRefusal_ = FolderRefusal(root + QStringLiteral("/Data"));
        return;
    }
    prefix_ = prefix;
    dataDir_ = data;
    const QString home = HomeFolder();
    userDataDir_ = UserFolder("XDG_DATA_HOME", "/.local/share", home);
    userConfigDir_ = UserFolder("XDG_CONFIG_HOME", "/.config", home);
}

QString AppPaths::File(GameFile file) const {
    if (!Installed()) {
        if (file == GameFile::Settings) return programDir_ + u'/' + FileName(file);
        return portableRefusal_.isEmpty() ? PortableData(FileName(file)) : QString();
    }
    const QString& folder = file == GameFile::Settings ? userConfigDir_ : userDataDir_;
    return folder.isEmpty() ? QString() : folder + u'/' + FileName(file);
}

QString AppPaths::SoundCue(const QString& name) const {
    const QString file = name + QStringLiteral(".wav");
    if (Installed()) return dataDir_ + QStringLiteral("/Sound/") + file;
    if (!portableRefusal_.isEmpty()) return {};
    // Named in full in the player's error boxes, as the sound has always done.
    return QDir(portableRoot_).absoluteFilePath(PortableData(QStringLiteral("Sound/") + file));
}

QString AppPaths::PortableData(const QString& name) const {
    const QString relative = QStringLiteral("Data/") + name;
    return portableRoot_.isEmpty() ? relative : portableRoot_ + u'/' + relative;
}

QStringList AppPaths::SoundModules() const {
    QStringList modules;
    const auto offer = [&modules](const QString& top, const QString& folder) {
        if (SafeFromOtherUsers(top, folder))
            modules.append(folder + QStringLiteral("/tambly_sound"));
    };
    if (Installed()) {
        // Debian keeps a game's private libraries under /usr/lib/games/<game>.
        offer(prefix_, prefix_ + QStringLiteral("/lib/games/") + QLatin1String(kAppFolder));
        offer(prefix_, programDir_);
    } else {
        offer(programDir_, programDir_);
    }
    return modules;
}

bool AppPaths::MakeFolderFor(GameFile file, QString* error) const {
    if (!Installed()) {
        if (file == GameFile::Settings || portableRefusal_.isEmpty()) return true;
        if (error != nullptr) *error = portableRefusal_;
        return false;
    }
    const QString folder = file == GameFile::Settings ? userConfigDir_ : userDataDir_;
    if (folder.isEmpty()) {
        if (error != nullptr) {
            *error = QCoreApplication::translate(
                "tambly::AppPaths",
                "Не удалось сохранить файл: система не сообщила, где домашняя папка "
                "пользователя.");
        }
        return false;
    }
    std::error_code code;
    const bool made = std::filesystem::create_directories(PathBytes(folder).toStdString(), code);
    // The game writes only into a folder nobody else may write to; its own
    // folder is made so even under a umask that opens new folders to the group.
    if (made) {
        struct stat info {};
        const QByteArray name = PathBytes(folder);
        if (::stat(name.constData(), &info) == 0) {
            ::chmod(name.constData(), info.st_mode & 0777 & ~(S_IWGRP | S_IWOTH));
        }
    }
    if (code) {
        if (error != nullptr) {
            *error = QCoreApplication::translate("tambly::AppPaths",
                                                 "Не удалось создать папку «%1»: %2.")
                         .arg(QDir::toNativeSeparators(PathForPlayer(folder)),
                              SystemErrorText(code.value()));
        }
        return false;
    }
    return true;
}

}  // namespace tambly
