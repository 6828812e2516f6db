#include "ui/sound_cues.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <utility>

#include "storage/app_paths.h"
#include "storage/safe_from_other_users.h"
#include "ui/cue_files.h"
#include "ui/wave_player.h"

namespace tambly {

AudioOutput::~AudioOutput() = default;

namespace {

quint32 ReadLittle32(const char* p) {
    const auto* u = reinterpret_cast<const uchar*>(p);
    return quint32(u[0]) | quint32(u[1]) << 8 | quint32(u[2]) << 16 | quint32(u[3]) << 24;
}

quint16 ReadLittle16(const char* p) {
    const auto* u = reinterpret_cast<const uchar*>(p);
    return static_cast<quint16>(u[0] | u[1] << 8);
}

QString Shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

}  // namespace

QtAudioOutput::QtAudioOutput(QStringList modulePaths, QObject* parent)
    : QObject(parent), modulePaths_(std::move(modulePaths)) {}

QtAudioOutput::~QtAudioOutput() = default;

WavePlayer* QtAudioOutput::Player() const {
    if (loadTried_) return player_.get();
    loadTried_ = true;
    for (const QString& path : modulePaths_) {
        // The module runs inside the game: a file that another user could have
        // put there or changed is passed over, as if it were missing.
        const QString file = path + QStringLiteral(".so");
        if (!SafeFromOtherUsers(QFileInfo(file).absolutePath(), file)) continue;
        // Never unloaded: the player's code must outlive the player. Exactly the
        // file checked, not a name Qt would build from it.
        QLibrary module(file);
        const auto make = reinterpret_cast<MakeWavePlayerFunction>(module.resolve(kMakeWavePlayer));
        if (make == nullptr) continue;
        player_.reset(make());
        // The module's player is plain C++ (no signals across the module
        // boundary); its callback turns into this object's signal here.
        player_->onFailed = [this] {
            emit const_cast<QtAudioOutput*>(this)->PlayFailed(
                tr("Не удалось воспроизвести звуковой файл «%1».").arg(Shown(path_)));
        };
        break;
    }
    return player_.get();
}

bool QtAudioOutput::Available() const {
    const WavePlayer* output = Player();
    return output != nullptr && output->HasOutput();
}

QString QtAudioOutput::CheckWaveFile(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir()) {
        return tr("Не удалось открыть звук «%1»: это папка, а не файл.").arg(Shown(path));
    }
    // A FIFO would hold the open up until someone writes into it, and a device
    // is no sound file either: only a regular file is opened.
    struct stat kind {};
    if (::stat(QFile::encodeName(path).constData(), &kind) == 0 && !S_ISREG(kind.st_mode)) {
        return tr("Не удалось открыть звуковой файл «%1».").arg(Shown(path));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return tr("Не удалось открыть звуковой файл «%1».").arg(Shown(path));
    }
    const QString notWave = tr("Файл «%1» не является звуковым файлом WAV.").arg(Shown(path));
    const QByteArray head = file.read(12);
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE") return notWave;

    // Walk the chunks up to "fmt ": the decoder takes plain PCM (and the
    // extensible header that wraps it), not compressed sound.
    for (;;) {
        const QByteArray chunk = file.read(8);
        if (chunk.size() < 8) return notWave;
        const quint32 size = ReadLittle32(chunk.constData() + 4);
        if (chunk.startsWith("fmt ")) {
            const QByteArray format = file.read(2);
            if (format.size() < 2) return notWave;
            const quint16 tag = ReadLittle16(format.constData());
            constexpr quint16 kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;
            if (tag != kPcm && tag != kFloat && tag != kExtensible) {
                return tr("Звуковой файл «%1» записан в неподдерживаемом формате.")
                    .arg(Shown(path));
            }
            return {};
        }
        // Chunks are padded to an even length.
        if (!file.seek(file.pos() + size + (size & 1u))) return notWave;
    }
}

bool QtAudioOutput::Play(const QString& path, QString* error) {
    const QString reason = CheckWaveFile(path);
    if (!reason.isEmpty()) {
        if (player_) player_->Stop();
        if (error) *error = reason;
        return false;
    }
    WavePlayer* output = Player();
    if (output == nullptr) return true;  // nothing to play to, as without a device
    path_ = path;
    output->Play(QFileInfo(path).absoluteFilePath());
    return true;
}

SoundCues::SoundCues(AudioOutput& output, const AppPaths& paths, QObject* parent)
    : QObject(parent), output_(output), paths_(paths) {
    timer3_.setObjectName(QStringLiteral("Timer3"));
    timer3_.setInterval(kDecayIntervalMs);
    connect(&timer3_, &QTimer::timeout, this, &SoundCues::Timer3Timer);
}

void SoundCues::PlayCue(Cue cue) {
    if (!soundOn_) return;

    QString file = CueFile(cue);
    if (cue == Cue::Destroy) {
        // Pairs in quick succession sound stronger: the second one, then the
        // third to ninth; from the tenth on the plain sound comes back.
        ++comboCount_;
        if (!timer3_.isActive()) timer3_.start();
        if (comboCount_ == 2) {
            file = QStringLiteral("Destroy2");
        } else if (comboCount_ >= 3 && comboCount_ <= 9) {
            file = QStringLiteral("Destroy3");
        }
    }

    const QString path = paths_.SoundCue(file);
    // Cue files are optional; a folder in a cue's place is not skipped here,
    // the player refuses it below and the player's reason is shown.
    if (!QFileInfo::exists(path)) return;
    if (!output_.Available()) return;

    QString error;
    if (!output_.Play(path, &error)) emit PlayFailed(error);
}

void SoundCues::Timer3Timer() {
    if (comboCount_ == 0) {
        timer3_.stop();
    } else {
        --comboCount_;
    }
}

}  // namespace tambly
