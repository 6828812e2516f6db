#include "storage/settings_file.h"

#include "storage/file_io.h"
#include "storage/ini_document.h"
#include "storage/int_text.h"

namespace tambly {

namespace {

// Every key of the file, in the order a new file lists them. Reading and
// writing both go through this table; the defaults are Settings' own.
struct Key {
    const char* section;
    const char* name;
    int Settings::*number;   // one of the four numbers, or
    bool Settings::*option;  // one of the two options
};

constexpr Key kKeys[] = {
    {"Size", "Width", &Settings::Width, nullptr},
    {"Size", "Height", &Settings::Height, nullptr},
    {"Position", "X", &Settings::X, nullptr},
    {"Position", "Y", &Settings::Y, nullptr},
    {"Options", "Sound", nullptr, &Settings::Sound},
    {"Options", "Showlogo", nullptr, &Settings::Showlogo},
};

int ReadInt(const IniDocument& ini, const Key& key, int def) {
    const QString section = QLatin1String(key.section);
    const QString name = QLatin1String(key.name);
    return ini.Has(section, name) ? ParseIniInt(ini.Value(section, name), def) : def;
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

Settings ReadSettings(const QString& path) {
    QByteArray bytes;
    if (ReadFile(path, kMostBytesRead, &bytes, nullptr) != ReadOutcome::Read) return Settings{};
    return ParseSettings(bytes);
}

Settings ParseSettings(const QByteArray& bytes) {
    Settings settings;
    const IniDocument ini = IniDocument::FromBytes(bytes);
    for (const Key& key : kKeys) {
        if (key.number != nullptr) {
            settings.*key.number = ReadInt(ini, key, settings.*key.number);
        } else {
            // An option is a number too: on exactly when it is not 0.
            settings.*key.option = ReadInt(ini, key, settings.*key.option ? 1 : 0) != 0;
        }
    }
    return settings;
}

bool WriteSettings(const QString& path, const Settings& settings, QString* error) {
    // Whatever else the file holds must survive, so a file we cannot read is not
    // overwritten with our six keys alone.
    QByteArray bytes;
    if (ReadFile(path, kMostBytesRead, &bytes, error) == ReadOutcome::Failed) return false;
    return WriteFileAtomically(path, FormatSettings(bytes, settings), error);
}

QByteArray FormatSettings(const QByteArray& previous, const Settings& settings) {
    IniDocument ini = IniDocument::FromBytes(previous);
    for (const Key& key : kKeys) {
        const int value = key.number != nullptr  ? settings.*key.number
                          : settings.*key.option ? 1
                                                 : 0;
        ini.SetValue(QLatin1String(key.section), QLatin1String(key.name), QString::number(value));
    }
    return ini.ToBytes();
}

}  // namespace tambly
