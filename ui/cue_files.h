#pragma once
// The WAV file each sound cue plays, by its base name in the sound folder.

#include <QString>

#include "game/cue.h"

namespace tambly {

// The file of a cue as it sounds on its own. A pair crossed out soon after
// others plays "Destroy2" or "Destroy3" instead (see SoundCues).
QString CueFile(Cue cue);

}  // namespace tambly
