#pragma once
// The one piece of the game that needs Qt Multimedia, kept in a module of its
// own (tambly_sound) that is loaded at the first cue: linked into the program,
// Qt Multimedia and the score of sound libraries under it would be loaded and
// relocated at every start, also by players who never hear a sound.

#include <QString>
#include <functional>

namespace tambly {

class WavePlayer {
  public:
    virtual ~WavePlayer() = default;
    // False when there is nothing to play to (no output device).
    virtual bool HasOutput() const = 0;
    // Stops whatever plays and starts the file without waiting for its end; a
    // file the decoder rejects later is reported through onFailed.
    virtual void Play(const QString& absolutePath) = 0;
    virtual void Stop() = 0;

    std::function<void()> onFailed;
};

// The module's one entry point, looked up by this name.
inline constexpr char kMakeWavePlayer[] = "tambly_make_wave_player";
using MakeWavePlayerFunction = WavePlayer* (*)();

}  // namespace tambly
