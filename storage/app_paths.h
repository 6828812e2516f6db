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

#include "app_identity.h"

namespace tambly {

enum class GameFile { SavedGame, Records, Settings };

class AppPaths {
  public:
    // The layout of a program whose file lies in programDir. The portable
    // "Data" folder lies under portableRoot; when that is empty, under the
    // current directory, and the portable paths stay relative as the player
    // knows them ("Data/digigts.sav").
    explicit AppPaths(const QString& programDir, const QString& portableRoot = QString());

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
    // "Data" of the portable layout: relative, or under the given root.
    QString PortableData(const QString& name) const;

    QString programDir_;
    QString portableRoot_;
    QString dataDir_;        // the game's own data folder; empty when portable
    QString userDataDir_;    // installed only
    QString userConfigDir_;  // installed only
};

}  // namespace tambly
