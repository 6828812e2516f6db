// WAV playback through Qt Multimedia, built as the loadable module tambly_sound.

#include <QAudioDevice>
#include <QMediaDevices>
#include <QObject>
#include <QSoundEffect>
#include <QUrl>

#include "ui/wave_player.h"

namespace tambly {
namespace {

class SoundEffectPlayer : public WavePlayer {
  public:
    SoundEffectPlayer() {
        QObject::connect(&effect_, &QSoundEffect::statusChanged, &effect_, [this] {
            if (effect_.status() == QSoundEffect::Error && onFailed) onFailed();
        });
    }

    bool HasOutput() const override { return !QMediaDevices::audioOutputs().isEmpty(); }

    void Play(const QString& absolutePath) override {
        effect_.stop();
        // A file that failed before is loaded afresh: it may have been replaced.
        if (effect_.status() == QSoundEffect::Error) effect_.setSource(QUrl());
        effect_.setSource(QUrl::fromLocalFile(absolutePath));
        // Plays as soon as the file is loaded; the call returns at once.
        effect_.play();
    }

    void Stop() override { effect_.stop(); }

  private:
    QSoundEffect effect_;
};

}  // namespace
}  // namespace tambly

extern "C" Q_DECL_EXPORT tambly::WavePlayer* tambly_make_wave_player() {
    return new tambly::SoundEffectPlayer;
}
