#include "storage/settings_file.h"

#include <QDir>
#include <QFileInfo>

#include "storage/app_paths.h"
#include "storage/file_io.h"
#include "storage/ini_document.h"
#include "storage/int_text.h"

namespace tambly {

namespace {

const QString kSize = QStringLiteral("Size");
const QString kPosition = QStringLiteral("Position");
const QString kOptions = QStringLiteral("Options");

int ReadInt(const IniDocument& ini, const QString& section, const QString& key, int def) {
    return ini.has(section, key) ? ParseIniInt(ini.value(section, key), def) : def;
}

QString OptionText(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace

std::int32_t ParseIniInt(const QString& value, std::int32_t def) {
    const QStringView text = QStringView(value).trimmed();
    std::optional<std::int32_t> parsed;
    if (text.size() > 2 && (text.startsWith(u"0x") || text.startsWith(u"0X"))) {
        parsed = ParseInt32(text.mid(2), 16);
    } else if (text.startsWith(u'$')) {
        parsed = ParseInt32(text.mid(1), 16);
    } else {
        parsed = ParseInt32(text, 10);
    }
    return parsed.value_or(def);
}

QString SettingsFilePath() {
    return AppPaths::ForThisProgram().File(GameFile::Settings);
}

Settings ReadSettings(const QString& path) {
    QByteArray bytes;
    if (!QFileInfo::exists(path) || !ReadWholeFile(path, &bytes, nullptr)) return Settings{};
    return ParseSettings(bytes);
}

Settings ParseSettings(const QByteArray& bytes) {
    Settings settings;
    const IniDocument ini = IniDocument::fromBytes(bytes);

    settings.Width = ReadInt(ini, kSize, QStringLiteral("Width"), settings.Width);
    settings.Height = ReadInt(ini, kSize, QStringLiteral("Height"), settings.Height);
    settings.X = ReadInt(ini, kPosition, QStringLiteral("X"), settings.X);
    settings.Y = ReadInt(ini, kPosition, QStringLiteral("Y"), settings.Y);
    settings.Sound = ReadInt(ini, kOptions, QStringLiteral("Sound"), 1) != 0;
    settings.Showlogo = ReadInt(ini, kOptions, QStringLiteral("Showlogo"), 1) != 0;
    return settings;
}

bool WriteSettings(const QString& path, const Settings& settings, QString* error) {
    // Whatever else the file holds must survive, so a file we cannot read is not
    // overwritten with our six keys alone.
    QByteArray bytes;
    if (QFileInfo::exists(path) && !ReadWholeFile(path, &bytes, error)) return false;
    return WriteFileAtomically(path, FormatSettings(bytes, settings), error);
}

QByteArray FormatSettings(const QByteArray& previous, const Settings& settings) {
    IniDocument ini = IniDocument::fromBytes(previous);

    ini.setValue(kSize, QStringLiteral("Width"), QString::number(settings.Width));
    ini.setValue(kSize, QStringLiteral("Height"), QString::number(settings.Height));
    ini.setValue(kPosition, QStringLiteral("X"), QString::number(settings.X));
    ini.setValue(kPosition, QStringLiteral("Y"), QString::number(settings.Y));
    ini.setValue(kOptions, QStringLiteral("Sound"), OptionText(settings.Sound));
    ini.setValue(kOptions, QStringLiteral("Showlogo"), OptionText(settings.Showlogo));
    return ini.toBytes();
}

}  // namespace tambly
