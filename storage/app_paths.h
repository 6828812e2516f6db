#pragma once
// Where the game's files are. This is the one place that builds their paths.
//
// Two layouts. Installed: the program sits in a tree that also holds the game's
// own data folder at ../share/tambly beside the program's folder (found from
// the program's own location, so a relocated or unpacked tree works as well).
// Then the sound cues come from that data folder, the saved game and the
// records live in the player's data folder ($XDG_DATA_HOME/tambly) and the
// settings in the player's config folder ($XDG_CONFIG_HOME/tambly); the current
// directory plays no part. Portable (a source folder, a build tree, any folder
// without that data folder): "Data" under the current directory holds the cues,
// the saved game and the records, and "kelvor.ini" lies beside the program.

#include <QString>
#include <QStringList>

namespace tambly {

// The game's name towards the desktop: the .desktop file, the AppStream id, the
// icon, the Wayland app id and the X11 window class.
inline constexpr char kAppId[] = "io.github.tambly.Tambly";

// The folder name under share/ and under the player's data and config folders.
// Chosen here, not taken from the application name, which is the Cyrillic title.
inline constexpr char kAppFolder[] = "tambly";

enum class GameFile { SavedGame, Records, Settings };

class AppPaths {
  public:
    // The layout of a program whose file lies in programDir.
    explicit AppPaths(const QString& programDir);

    // The layout of the running program, found once. Needs a QCoreApplication.
    static const AppPaths& ForThisProgram();

    bool Installed() const { return !dataDir_.isEmpty(); }

    // Empty in the installed layout when the system names no home folder: then
    // nothing is read and every write fails with a reason.
    QString File(GameFile file) const;

    // The WAV file of a cue; portable, resolved against the current directory
    // at the time of the call.
    QString SoundCue(const QString& name) const;

    // Where the sound module (the one part of the game that links Qt
    // Multimedia) may lie, in the order it is looked for; without a suffix.
    QStringList SoundModules() const;

    // Makes the folder a file is written into, when the installed layout puts it
    // into the player's folders and it is missing yet. In the portable layout it
    // does nothing: "Data" is the player's to make there, as it always was.
    bool MakeFolderFor(GameFile file, QString* error) const;

  private:
    QString programDir_;
    QString dataDir_;        // the game's own data folder; empty when portable
    QString userDataDir_;    // installed only
    QString userConfigDir_;  // installed only
};

}  // namespace tambly
