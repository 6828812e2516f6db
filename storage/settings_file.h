#pragma once
// The settings file: the main window's size and position and the two options.
// Its name and where it lies are decided in storage/app_paths.h.

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace tambly {

// The defaults are those of a missing file, section or key.
struct Settings {
    int Width = 352;
    int Height = 617;
    int X = 10;
    int Y = 10;
    bool Sound = true;
    bool Showlogo = true;
};

// A signed 32-bit decimal number; a value of more than two characters that begins
// with "0x" or "0X", or one that begins with "$", is hexadecimal. Whitespace around
// it is allowed. Anything else, and any number outside the 32-bit range, gives def.
std::int32_t ParseIniInt(const QString& value, std::int32_t def);

// A missing or unreadable file, a missing section or key, or a value that is not a
// number gives the default. An option is on exactly when its number is not 0.
Settings ReadSettings(const QString& path);

// The settings that the bytes of a settings file hold, by the rules of ReadSettings.
Settings ParseSettings(const QByteArray& bytes);

// The bytes of a settings file that held `previous`, with the six keys written in
// and everything else kept.
QByteArray FormatSettings(const QByteArray& previous, const Settings& settings);

// Writes the six keys into the file, keeping everything else the file holds. The file
// is created when missing, and replaced whole or not at all.
bool WriteSettings(const QString& path, const Settings& settings, QString* error);

}  // namespace tambly
