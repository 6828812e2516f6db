#include "storage/app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <filesystem>
#include <system_error>

#include "storage/records_file.h"
#include "storage/saved_game_file.h"
#include "storage/settings_file.h"
#include "storage/system_error_text.h"

namespace tambly {

namespace {

QString UserFolder(QStandardPaths::StandardLocation base) {
    const QString root = QStandardPaths::writableLocation(base);
    if (root.isEmpty()) return {};
    return root + u'/' + QLatin1String(kAppFolder);
}

// The file's own name without the portable "Data/" before it.
QString BareName(const char* portablePath) {
    return QFileInfo(QString::fromLatin1(portablePath)).fileName();
}

}  // namespace

AppPaths::AppPaths(const QString& programDir, const QString& portableRoot)
    : programDir_(programDir), portableRoot_(portableRoot) {
    const QString data =
        QDir::cleanPath(programDir + QStringLiteral("/../share/") + QLatin1String(kAppFolder));
    if (!QFileInfo(data).isDir()) return;
    dataDir_ = data;
    userDataDir_ = UserFolder(QStandardPaths::GenericDataLocation);
    userConfigDir_ = UserFolder(QStandardPaths::GenericConfigLocation);
}

const AppPaths& AppPaths::ForThisProgram() {
    // Neither the program's folder nor the player's folders move while it runs,
    // and the sound cues ask on every click.
    static const AppPaths paths(QCoreApplication::applicationDirPath());
    return paths;
}

QString AppPaths::File(GameFile file) const {
    if (!Installed()) {
        switch (file) {
            case GameFile::SavedGame:
                return PortableData(BareName(SavedGameFile));
            case GameFile::Records:
                return PortableData(BareName(RecordsFile));
            case GameFile::Settings:
                return programDir_ + u'/' + QLatin1String(SettingsFileName);
        }
    }
    const auto under = [](const QString& folder, const QString& name) {
        return folder.isEmpty() ? QString() : folder + u'/' + name;
    };
    switch (file) {
        case GameFile::SavedGame:
            return under(userDataDir_, BareName(SavedGameFile));
        case GameFile::Records:
            return under(userDataDir_, BareName(RecordsFile));
        case GameFile::Settings:
            return under(userConfigDir_, QLatin1String(SettingsFileName));
    }
    return {};
}

QString AppPaths::SoundCue(const QString& name) const {
    const QString file = name + QStringLiteral(".wav");
    if (Installed()) return dataDir_ + QStringLiteral("/Sound/") + file;
    // Named in full in the player's error boxes, as the sound has always done.
    return QDir(portableRoot_).absoluteFilePath(PortableData(QStringLiteral("Sound/") + file));
}

QString AppPaths::PortableData(const QString& name) const {
    const QString relative = QStringLiteral("Data/") + name;
    return portableRoot_.isEmpty() ? relative : portableRoot_ + u'/' + relative;
}

QStringList AppPaths::SoundModules() const {
    const QString beside = programDir_ + QStringLiteral("/tambly_sound");
    if (!Installed()) return {beside};
    // Debian keeps a game's private libraries under /usr/lib/games/<game>.
    return {programDir_ + QStringLiteral("/../lib/games/") + QLatin1String(kAppFolder) +
                QStringLiteral("/tambly_sound"),
            beside};
}

bool AppPaths::MakeFolderFor(GameFile file, QString* error) const {
    if (!Installed()) return true;
    const QString folder = file == GameFile::Settings ? userConfigDir_ : userDataDir_;
    if (folder.isEmpty()) {
        if (error != nullptr) {
            *error = QStringLiteral(
                "Не удалось сохранить файл: система не сообщила, где домашняя папка "
                "пользователя.");
        }
        return false;
    }
    std::error_code code;
    std::filesystem::create_directories(QFile::encodeName(folder).toStdString(), code);
    if (code) {
        if (error != nullptr) {
            *error = QStringLiteral("Не удалось создать папку «%1»: %2.")
                         .arg(QDir::toNativeSeparators(folder), SystemErrorText(code.value()));
        }
        return false;
    }
    return true;
}

}  // namespace tambly
