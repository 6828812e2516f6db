#pragma once
// The game's sound cues: one call per game event, a WAV file per cue (in
// Data/Sound of the current directory when portable, see storage/app_paths.h),
// and the rising sound of pairs crossed out in quick succession, which decays
// on Timer3.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <QObject>
#include <QString>
#include <QTimer>

namespace tambly {

class WavePlayer;

// One player for all cues: starting a cue cuts off the one still playing.
struct AudioOutput {
    virtual ~AudioOutput();
    // False when there is nothing to play to (no output device).
    virtual bool available() const = 0;
    // Stops whatever plays, opens the file and starts it without waiting for
    // the end. Returns false, with the reason in *error, when the file cannot
    // be played.
    virtual bool play(const QString& path, QString* error) = 0;
};

// Plays 16-bit PCM WAV files through Qt Multimedia. What can be seen before
// playing (a folder, an unreadable file, a file that is no WAV) fails play()
// at once; a file the decoder rejects later is reported through onError.
// Qt Multimedia itself comes with the module tambly_sound, loaded when a cue
// first needs it; without the module there is nothing to play to.
class QtAudioOutput : public QObject, public AudioOutput {
    Q_OBJECT
public:
    explicit QtAudioOutput(std::function<void(const QString&)> onError = {}, QObject* parent = nullptr);
    ~QtAudioOutput() override;

    bool available() const override;
    bool play(const QString& path, QString* error) override;

    void setErrorHandler(std::function<void(const QString&)> onError);

    // Why the file at `path` cannot be a WAV cue, or an empty text when its
    // header looks playable.
    static QString checkWaveFile(const QString& path);

    // Where the module is looked for: beside the program, in ../lib/games/tambly
    // from it, and where the build put it.
    static QStringList modulePaths();

private:
    WavePlayer* player() const;

    std::function<void(const QString&)> m_onError;
    mutable std::unique_ptr<WavePlayer> m_player;  // loaded at the first cue
    mutable bool m_loadTried = false;
    QString m_path;
};

class SoundCues {
public:
    static constexpr int kDecayIntervalMs = 2300;

    // comboCount is the game's ComboCount, read and written in place; soundOn
    // reads the "Звук" menu check mark; showError shows the audio system's
    // error text in a message box.
    SoundCues(AudioOutput& output, std::int32_t& comboCount, std::function<bool()> soundOn,
              std::function<void(const QString&)> showError);
    SoundCues(const SoundCues&) = delete;
    SoundCues& operator=(const SoundCues&) = delete;

    // Never fails towards its caller.
    void PlayCue(const std::string& name);
    // The decay step on every tick of Timer3.
    void Timer3Timer();

    QTimer& timer3() { return m_timer3; }

    // <name>.wav in the running program's sound folder.
    static QString CuePath(const QString& name);

private:
    AudioOutput& m_output;
    std::int32_t& m_comboCount;
    std::function<bool()> m_soundOn;
    std::function<void(const QString&)> m_showError;
    QTimer m_timer3;
};

}  // namespace tambly
