#pragma once
// Sound outputs for window tests: one with no device, one that writes down
// which cue files were asked for instead of playing them.

#include <QFileInfo>
#include <QStringList>

#include "ui/sound_cues.h"

namespace tambly::testing {

struct SilentOutput : AudioOutput {
    bool Available() const override { return false; }
    bool Play(const QString&, QString*) override { return true; }
};

class RecordingOutput : public AudioOutput {
  public:
    explicit RecordingOutput(QStringList* played) : played_(played) {}
    bool Available() const override { return true; }
    bool Play(const QString& path, QString*) override {
        played_->append(QFileInfo(path).completeBaseName());
        return true;
    }

  private:
    QStringList* played_;
};

}  // namespace tambly::testing
