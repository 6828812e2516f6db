#pragma once
// The game's sound cues: one call per game event, a WAV file per cue (in the
// sound folder that the paths give, see storage/app_paths.h),
// and the rising sound of pairs crossed out in quick succession, which decays
// on Timer3. The escalation is the sound's own business: the rules only say
// that a pair was crossed out ("Destroy"), and which of the three clear
// sounds plays is decided here.

#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <memory>

#include "game/cue.h"

namespace tambly {

class AppPaths;
class WavePlayer;

// One player for all cues: starting a cue cuts off the one still playing.
struct AudioOutput {
    virtual ~AudioOutput();
    // False when there is nothing to play to (no output device).
    virtual bool Available() const = 0;
    // Stops whatever plays, opens the file and starts it without waiting for
    // the end. Returns false, with the reason in *error, when the file cannot
    // be played.
    virtual bool Play(const QString& path, QString* error) = 0;
};

// Plays 16-bit PCM WAV files through Qt Multimedia. What can be seen before
// playing (a folder, an unreadable file, a file that is no WAV) fails play()
// at once; a file the decoder rejects later is reported through PlayFailed.
// Qt Multimedia itself comes with the module tambly_sound, loaded when a cue
// first needs it; without the module there is nothing to play to.
class QtAudioOutput : public QObject, public AudioOutput {
    Q_OBJECT
  public:
    // `modulePaths`: where the module tambly_sound is looked for, in order
    // (AppPaths::SoundModules for the game), without the ".so". A module file
    // that another user could have made or changed, or one in such a folder,
    // is never loaded.
    explicit QtAudioOutput(QStringList modulePaths, QObject* parent = nullptr);
    ~QtAudioOutput() override;

    bool Available() const override;
    bool Play(const QString& path, QString* error) override;

    // Why the file at `path` cannot be a WAV cue, or an empty text when its
    // header looks playable.
    static QString CheckWaveFile(const QString& path);

  signals:
    // The decoder gave up on a file that play() had accepted.
    void PlayFailed(const QString& text);

  private:
    WavePlayer* Player() const;

    QStringList modulePaths_;
    mutable std::unique_ptr<WavePlayer> player_;  // loaded at the first cue
    mutable bool loadTried_ = false;
    QString path_;
};

class SoundCues : public QObject {
    Q_OBJECT
  public:
    static constexpr int kDecayIntervalMs = 2300;

    // Plays through `output` the files in the sound folder of `paths`; both
    // must outlive the cues. Sound starts on.
    SoundCues(AudioOutput& output, const AppPaths& paths, QObject* parent = nullptr);

    // Never fails towards its caller.
    void PlayCue(Cue cue);
    // The decay step on every tick of Timer3.
    void Timer3Timer();
    // Back to no recent pairs, as for a new board; Timer3 is left as it is
    // and stops at its next tick.
    void ResetCombo() { comboCount_ = 0; }

    // ComboCount: crossed-out pairs not yet decayed.
    std::int32_t ComboCount() const { return comboCount_; }
    QTimer& Timer3() { return timer3_; }

  public slots:
    // Follows the "Звук" menu check mark: while off nothing plays and the
    // escalation stands still.
    void SetSoundOn(bool on) { soundOn_ = on; }

  signals:
    // The audio system's error text, for an error box.
    void PlayFailed(const QString& text);

  private:
    AudioOutput& output_;
    const AppPaths& paths_;
    std::int32_t comboCount_ = 0;
    bool soundOn_ = true;
    QTimer timer3_;
};

}  // namespace tambly
