#pragma once
// Where the game's files are, and what they are called. This is the one place
// that builds their paths; the file formats know only bytes.
//
// Two layouts. Installed: the program sits in a tree that also holds the game's
// own data folder at ../share/tambly beside the program's folder (found from
// the program's own location, so a relocated or unpacked tree works as well),
// and nobody but root and the player can have made or changed the folders from
// the program's parent down to it. Then the sound cues come from that data
// folder, the saved game and the records live in the player's data folder
// ($XDG_DATA_HOME/tambly) and the settings in the player's config folder
// ($XDG_CONFIG_HOME/tambly); the current directory plays no part. Portable (a
// source folder, a build tree, any other folder): "Data" under the current
// directory holds the cues, the saved game and the records, and "kelvor.ini"
// lies beside the program. A current directory, or a "Data" in it, that
// others may write to or that belongs to someone else is not used at all:
// then there are no cues, no saved game and no records, and their writes are
// refused with the reason (storage/write_target.h).

#include <QString>
#include <QStringList>

#include "app_identity.h"

namespace tambly {

// The three files, as the portable layout places them: the saved game and the
// records under "Data" (which the game never creates), the settings beside the
// program. The installed layout keeps their names and changes their folders.
inline constexpr char SavedGameFile[] = "Data/digigts.sav";
inline constexpr char RecordsFile[] = "Data/champions.sav";
inline constexpr char SettingsFileName[] = "kelvor.ini";

enum class GameFile { SavedGame, Records, Settings };

// The file's own name, without a folder: "digigts.sav", "champions.sav", "kelvor.ini".
QString FileName(GameFile file);

// The folder the running program's file lies in, by the bytes the system
// names it with (storage/path_bytes.h).
QString ProgramFolder();

class AppPaths {
  public:
    // The layout of a program whose file lies in programDir. The portable
    // "Data" folder lies under portableRoot (made absolute); when that is
    // empty, under the current directory, and the portable paths stay relative
    // as the player knows them ("Data/digigts.sav").
    explicit AppPaths(const QString& programDir, const QString& portableRoot = QString());

    bool Installed() const { return !dataDir_.isEmpty(); }

    // Empty in the installed layout when the system names no home folder, and
    // for the portable "Data" when it is not used (PortableDataRefusal): then
    // nothing is read and every write fails with a reason.
    QString File(GameFile file) const;

    // Why the portable "Data" is not used; empty when it is, or when installed.
    const QString& PortableDataRefusal() const { return portableRefusal_; }

    // The WAV file of a cue.
    QString SoundCue(const QString& name) const;

    // Where the sound module (the one part of the game that links Qt
    // Multimedia) may lie, in the order it is looked for; without a suffix.
    // Only folders that nobody but root and the player can change are named;
    // the module file itself is checked the same way when it is loaded.
    QStringList SoundModules() const;

    // Makes the folder a file is written into, when the installed layout puts it
    // into the player's folders and it is missing yet. In the portable layout it
    // makes nothing: "Data" is the player's to make there, as it always was;
    // for a "Data" that is not used it fails with the reason.
    bool MakeFolderFor(GameFile file, QString* error) const;

  private:
    // "Data" of the portable layout: relative, or under the given root.
    QString PortableData(const QString& name) const;

    QString programDir_;
    QString portableRoot_;
    QString prefix_;           // the program's parent; installed only
    QString dataDir_;          // the game's own data folder; empty when portable
    QString userDataDir_;      // installed only
    QString userConfigDir_;    // installed only
    QString portableRefusal_;  // portable only
};

}  // namespace tambly
