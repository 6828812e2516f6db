/*
 * Gives the fixed base name for a cue, without folder or extension; the mixed letter case matters
 * wherever file names are case-sensitive.
 */
#include "ui/cue_files.h"

namespace tambly {

QString CueFile(Cue cue) {
    switch (cue) {
        case Cue::Write:
            return QStringLiteral("write");
        case Cue::Destroy:
            return QStringLiteral("Destroy");
        case Cue::NonDestroy:
            return QStringLiteral("NonDestroy");
        case Cue::Hint:
            return QStringLiteral("Hint");
        case Cue::NonDown:
            return QStringLiteral("non_down");
        case Cue::Down:
            return QStringLiteral("down");
        case Cue::GameOver:
            return QStringLiteral("Game_over");
        case Cue::DelLine:
            return QStringLiteral("Del_line");
        case Cue::Back:
            return QStringLiteral("back");
        case Cue::Win:
            return QStringLiteral("Win");
    }
    // Reached only by a value outside the cases above; the null string then names no file.
    return {};
}

}  // namespace tambly
