#pragma once
// A portable copy of the game in a folder the test owns: the paths (its "Data"
// and "kelvor.ini" in that folder), boxes answered by FakeDialogs into the
// test's DialogLog, a sound output, the game session and the main window,
// hidden, as the program entry wires them.

#include <QString>
#include <memory>

#include "storage/app_paths.h"
#include "tests/support/fake_audio.h"
#include "tests/support/fake_dialogs.h"
#include "ui/game_session.h"
#include "windows/main_window.h"

namespace tambly::testing {

struct GameWindow {
    GameWindow(const QString& folder, DialogLog& log,
               std::unique_ptr<AudioOutput> output = std::make_unique<SilentOutput>())
        : paths(folder, folder), boxes(log), audio(std::move(output)) {}

    AppPaths paths;
    FakeDialogs boxes;
    std::unique_ptr<AudioOutput> audio;
    GameSession session{paths, *audio, boxes};
    TForm1 form{session, boxes};
};

}  // namespace tambly::testing
