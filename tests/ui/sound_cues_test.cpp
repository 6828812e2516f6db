// The cue logic with a recording audio output, over a temporary portable
// folder whose Data/Sound holds the cue files each test needs.

#include "ui/sound_cues.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <chrono>
#include <thread>
#include <vector>

#include "storage/app_paths.h"
#include "tests/support/other_user.h"
#include "ui/cue_files.h"

namespace tambly {
namespace {

// Refuses a folder the way the real player does; records what it plays.
class FakeAudio : public AudioOutput {
  public:
    bool present = true;
    std::vector<QString> played;  // file names
    std::vector<QString> paths;   // full paths, refused ones included

    bool Available() const override { return present; }
    bool Play(const QString& path, QString* error) override {
        paths.push_back(path);
        if (QFileInfo(path).isDir()) {
            *error = QStringLiteral("cannot open %1").arg(path);
            return false;
        }
        played.push_back(QFileInfo(path).fileName());
        return true;
    }
};

QByteArray Little32(quint32 v) {
    return QByteArray(1, char(v & 0xFF)) + char((v >> 8) & 0xFF) + char((v >> 16) & 0xFF) +
           char(v >> 24);
}

QByteArray Little16(quint16 v) {
    return QByteArray(1, char(v & 0xFF)) + char(v >> 8);
}

// A tiny mono 8 kHz WAV: optional chunks first, then "fmt " with `tag`, then data.
QByteArray Wave(quint16 tag, const QByteArray& before = {}) {
    QByteArray fmt =
        Little16(tag) + Little16(1) + Little32(8000) + Little32(16000) + Little16(2) + Little16(16);
    QByteArray body = "WAVE" + before + "fmt " + Little32(quint32(fmt.size())) + fmt + "data" +
                      Little32(4) + QByteArray(4, '\0');
    return "RIFF" + Little32(quint32(body.size())) + body;
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

class SoundCuesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QDir().mkpath(SoundFolder()));
    }

    QString SoundFolder() const { return dir_.filePath(QStringLiteral("Data/Sound")); }
    QString Data() const { return dir_.filePath(QStringLiteral("Data")); }

    void AddCues(std::initializer_list<const char*> names) {
        for (const char* name : names)
            WriteFile(SoundFolder() + QStringLiteral("/%1.wav").arg(name), Wave(1));
    }

    // The error texts the cues asked to show.
    std::vector<QString> Shown() const {
        std::vector<QString> texts;
        for (const QList<QVariant>& signal : failures) texts.push_back(signal.at(0).toString());
        return texts;
    }

  private:
    QTemporaryDir dir_;

  protected:
    // A portable copy whose program and "Data" lie in the temporary folder.
    const AppPaths paths{dir_.path(), dir_.path()};
    FakeAudio audio;
    SoundCues cues{audio, paths};
    QSignalSpy failures{&cues, &SoundCues::PlayFailed};
};

TEST_F(SoundCuesTest, PlaysTheCueFileUnderDataSoundOfThePortableFolder) {
    AddCues({"write"});
    cues.PlayCue(Cue::Write);
    ASSERT_EQ(audio.paths.size(), 1u);
    EXPECT_EQ(QFileInfo(audio.paths[0]).canonicalFilePath(),
              QFileInfo(SoundFolder() + QStringLiteral("/write.wav")).canonicalFilePath());
    EXPECT_TRUE(Shown().empty());
}

TEST_F(SoundCuesTest, PairsInQuickSuccessionRiseTwiceAndFallBackAtTheTenth) {
    AddCues({"Destroy", "Destroy2", "Destroy3"});
    for (int pair = 1; pair <= 12; ++pair) cues.PlayCue(Cue::Destroy);

    const QString d = QStringLiteral("Destroy.wav"), d2 = QStringLiteral("Destroy2.wav"),
                  d3 = QStringLiteral("Destroy3.wav");
    const std::vector<QString> expected = {d, d2, d3, d3, d3, d3, d3, d3, d3, d, d, d};
    EXPECT_EQ(audio.played, expected);
    EXPECT_EQ(cues.ComboCount(), 12);
}

// Every cue but a crossed-out pair plays its own file, the name as the sound
// folder spells it, and leaves the escalation alone.
TEST_F(SoundCuesTest, EachOtherCuePlaysItsOwnFileWithoutEscalating) {
    const std::pair<Cue, const char*> files[] = {
        {Cue::Write, "write"},      {Cue::NonDestroy, "NonDestroy"},
        {Cue::Hint, "Hint"},        {Cue::NonDown, "non_down"},
        {Cue::Down, "down"},        {Cue::GameOver, "Game_over"},
        {Cue::DelLine, "Del_line"}, {Cue::Back, "back"},
        {Cue::Win, "Win"}};
    for (const auto& [cue, name] : files) {
        SCOPED_TRACE(name);
        AddCues({name});
        audio.played.clear();
        cues.PlayCue(cue);
        EXPECT_EQ(cues.ComboCount(), 0);
        EXPECT_FALSE(cues.Timer3().isActive());
        ASSERT_EQ(audio.played.size(), 1u);
        EXPECT_EQ(audio.played[0], QLatin1String(name) + QStringLiteral(".wav"));
    }
    EXPECT_EQ(CueFile(Cue::Destroy), QStringLiteral("Destroy"));
}

TEST_F(SoundCuesTest, SoundOffPlaysNothingAndLeavesTheEscalationAlone) {
    AddCues({"Destroy", "Destroy2", "write"});
    QTimer& timer3 = cues.Timer3();
    cues.PlayCue(Cue::Destroy);  // one pair with the sound on
    ASSERT_EQ(cues.ComboCount(), 1);
    timer3.stop();
    audio.paths.clear();
    audio.played.clear();
    cues.SetSoundOn(false);
    cues.PlayCue(Cue::Destroy);
    cues.PlayCue(Cue::Destroy);
    cues.PlayCue(Cue::Write);
    EXPECT_EQ(cues.ComboCount(), 1);
    EXPECT_FALSE(timer3.isActive());
    EXPECT_TRUE(audio.paths.empty());

    // Switched on again, the escalation goes on from where it stood.
    cues.SetSoundOn(true);
    cues.PlayCue(Cue::Destroy);
    EXPECT_EQ(audio.played, std::vector<QString>{QStringLiteral("Destroy2.wav")});
}

TEST_F(SoundCuesTest, MissingFilesAreSkippedSilentlyWithoutFallingBack) {
    AddCues({"Destroy"});
    cues.PlayCue(Cue::Destroy);
    cues.PlayCue(Cue::Destroy);  // Destroy2.wav is missing: silence, not Destroy.wav
    cues.PlayCue(Cue::Hint);
    EXPECT_EQ(audio.played, std::vector<QString>{QStringLiteral("Destroy.wav")});
    EXPECT_EQ(cues.ComboCount(), 2);
    EXPECT_TRUE(Shown().empty());

    ASSERT_TRUE(QDir(Data()).removeRecursively());
    cues.PlayCue(Cue::Destroy);
    cues.PlayCue(Cue::Write);
    EXPECT_EQ(audio.paths.size(), 1u);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(SoundCuesTest, FolderInPlaceOfACueShowsThePlayersErrorOnce) {
    ASSERT_TRUE(QDir().mkpath(SoundFolder() + QStringLiteral("/back.wav")));
    cues.PlayCue(Cue::Back);
    ASSERT_EQ(audio.paths.size(), 1u);
    EXPECT_TRUE(audio.played.empty());
    EXPECT_EQ(Shown(), std::vector<QString>{QStringLiteral("cannot open %1").arg(audio.paths[0])});
}

TEST_F(SoundCuesTest, WithoutAnOutputDeviceNothingIsPlayedOrShownButPairsStillCount) {
    AddCues({"Destroy", "write"});
    ASSERT_TRUE(QDir().mkpath(SoundFolder() + QStringLiteral("/back.wav")));
    audio.present = false;
    cues.PlayCue(Cue::Destroy);
    cues.PlayCue(Cue::Write);
    cues.PlayCue(Cue::Back);
    EXPECT_TRUE(audio.paths.empty());
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(cues.ComboCount(), 1);
    EXPECT_TRUE(cues.Timer3().isActive());
}

TEST_F(SoundCuesTest, DecayTimerStartsWithTheFirstPairAndKeepsItsPeriod) {
    EXPECT_FALSE(cues.Timer3().isActive());
    EXPECT_EQ(cues.Timer3().interval(), 2300);
    cues.PlayCue(Cue::Destroy);  // no file needed: the pair counts anyway
    ASSERT_TRUE(cues.Timer3().isActive());
    // A restart would put the next tick 2.3 s (give or take the 5 % of a
    // coarse timer) after the second pair; kept, it comes 0.6 s sooner.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    cues.PlayCue(Cue::Destroy);
    EXPECT_TRUE(cues.Timer3().isActive());
    EXPECT_LT(cues.Timer3().remainingTime(), 2000);
    EXPECT_EQ(cues.ComboCount(), 2);
}

TEST_F(SoundCuesTest, EachTickTakesOneOffAndTheTickThatFindsZeroStopsTheTimer) {
    cues.PlayCue(Cue::Destroy);
    cues.PlayCue(Cue::Destroy);
    ASSERT_EQ(cues.ComboCount(), 2);
    cues.Timer3Timer();
    EXPECT_EQ(cues.ComboCount(), 1);
    EXPECT_TRUE(cues.Timer3().isActive());
    cues.Timer3Timer();
    EXPECT_EQ(cues.ComboCount(), 0);
    EXPECT_TRUE(cues.Timer3().isActive());
    cues.Timer3Timer();
    EXPECT_EQ(cues.ComboCount(), 0);
    EXPECT_FALSE(cues.Timer3().isActive());
}

TEST_F(SoundCuesTest, ResetStartsTheEscalationAgainAndLeavesTheTimerToStopItself) {
    AddCues({"Destroy", "Destroy2"});
    cues.PlayCue(Cue::Destroy);
    cues.ResetCombo();
    EXPECT_EQ(cues.ComboCount(), 0);
    EXPECT_TRUE(cues.Timer3().isActive());
    cues.PlayCue(Cue::Destroy);
    EXPECT_EQ(audio.played,
              (std::vector<QString>{QStringLiteral("Destroy.wav"), QStringLiteral("Destroy.wav")}));
}

TEST_F(SoundCuesTest, TimerTicksRunTheDecay) {
    cues.PlayCue(Cue::Destroy);
    cues.Timer3().setInterval(0);  // tick at once instead of after 2.3 s
    const QDeadlineTimer deadline(10000);
    while (cues.Timer3().isActive() && !deadline.hasExpired()) QCoreApplication::processEvents();
    EXPECT_FALSE(cues.Timer3().isActive());
    EXPECT_EQ(cues.ComboCount(), 0);
}

class WaveCheckTest : public ::testing::Test {
  protected:
    QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir_;
};

TEST_F(WaveCheckTest, RefusesWhatIsNoPlayableWaveAndNamesIt) {
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("folder.wav")));
    WriteFile(Path("empty.wav"), {});
    WriteFile(Path("text.wav"), "just some text, certainly no sound");
    WriteFile(Path("avi.wav"), "RIFF" + Little32(4) + "AVI " + QByteArray(32, '\0'));
    WriteFile(Path("truncated.wav"), Wave(1).left(20));
    WriteFile(Path("mp3.wav"), Wave(0x55));
    // Nobody writes into the FIFO: opening it would wait for ever.
    ASSERT_EQ(mkfifo(QFile::encodeName(Path("fifo.wav")).constData(), 0600), 0);
    for (const char* name : {"folder.wav", "missing.wav", "empty.wav", "text.wav", "avi.wav",
                             "truncated.wav", "mp3.wav", "fifo.wav"}) {
        SCOPED_TRACE(name);
        const QString reason = QtAudioOutput::CheckWaveFile(Path(name));
        EXPECT_TRUE(reason.contains(QDir::toNativeSeparators(Path(name)))) << reason.toStdString();
    }
}

TEST_F(WaveCheckTest, AcceptsPcmWaveAlsoBehindOtherChunks) {
    WriteFile(Path("plain.wav"), Wave(1));
    // An odd-sized chunk is padded to an even length before the next one.
    WriteFile(Path("listed.wav"), Wave(1, "LIST" + Little32(3) + "abc" + QByteArray(1, '\0')));
    WriteFile(Path("extensible.wav"), Wave(0xFFFE));
    for (const char* name : {"plain.wav", "listed.wav", "extensible.wav"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(QtAudioOutput::CheckWaveFile(Path(name)), QString());
    }
}

TEST_F(WaveCheckTest, PlayerRefusesAFolderAtOnceWithTheReason) {
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("Win.wav")));
    QtAudioOutput output({QStringLiteral(TAMBLY_SOUND_MODULE_BUILT)});
    QString error;
    EXPECT_FALSE(output.Play(Path("Win.wav"), &error));
    EXPECT_EQ(error, QtAudioOutput::CheckWaveFile(Path("Win.wav")));
    EXPECT_FALSE(error.isEmpty());
}

bool MultimediaLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Multimedia");
}

// Qt Multimedia is loaded by the first cue that needs the player, not before:
// the program starts without it.
TEST_F(WaveCheckTest, MultimediaComesWithTheFirstCue) {
    QtAudioOutput output({QStringLiteral(TAMBLY_SOUND_MODULE_BUILT)});
    EXPECT_FALSE(MultimediaLoaded());
    WriteFile(Path("Win.wav"), Wave(1));
    QString error;
    EXPECT_TRUE(output.Play(Path("Win.wav"), &error)) << error.toStdString();
    EXPECT_TRUE(MultimediaLoaded());
    (void)output.Available();  // with or without a device here, it answers
}

// Whether this process has mapped the file at `path`: a loaded module is.
bool Mapped(const QString& path) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(QFile::encodeName(path));
}

// Who made the module's folder and the module, and who else may write to them.
struct ModuleCase {
    const char* name;
    mode_t folderMode;
    bool moduleByOther;  // made by another user of the machine
    mode_t moduleMode;
    bool loaded;
    friend void PrintTo(const ModuleCase& c, std::ostream* os) { *os << c.name; }
};

class SoundModuleTest : public ::testing::TestWithParam<ModuleCase> {};

// The module is code run inside the game: it is loaded only when nobody but
// root and the player can have made or changed it or its folder.
TEST_P(SoundModuleTest, OnlyAModuleNobodyElseCanChangeIsLoaded) {
    const ModuleCase& c = GetParam();
    if (c.moduleByOther && !testing::CanActAsOtherUser())
        GTEST_SKIP() << "needs root to act as a second user";
    QFile built(QStringLiteral(TAMBLY_SOUND_MODULE_BUILT ".so"));
    ASSERT_TRUE(built.open(QIODevice::ReadOnly));
    const QByteArray code = built.readAll();

    QTemporaryDir dir;
    // The other user must reach into the player's temporary folder.
    ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const QString folder = dir.filePath(QStringLiteral("modules"));
    const QByteArray folderName = QFile::encodeName(folder);
    ASSERT_EQ(mkdir(folderName.constData(), 0700), 0);
    ASSERT_EQ(chmod(folderName.constData(), c.folderMode), 0);
    const QString module = folder + QStringLiteral("/tambly_sound.so");
    const QByteArray moduleName = QFile::encodeName(module);
    const auto plant = [&] {
        const int fd = open(moduleName.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        const bool ok = fd >= 0 && write(fd, code.constData(), code.size()) == code.size() &&
                        fchmod(fd, c.moduleMode) == 0;
        if (fd >= 0) close(fd);
        return ok;
    };
    ASSERT_TRUE(c.moduleByOther ? testing::AsNobody(plant) : plant());

    QtAudioOutput output({folder + QStringLiteral("/tambly_sound")});
    (void)output.Available();  // the first cue's question loads the module
    EXPECT_EQ(Mapped(module), c.loaded);
}

INSTANTIATE_TEST_SUITE_P(
    Modules, SoundModuleTest,
    ::testing::Values(
        // Another user's module in a folder everybody may write to, like /tmp.
        ModuleCase{"OtherUsersInASharedStickyFolder", 01777, true, 0755, false},
        ModuleCase{"OwnInASharedStickyFolder", 01777, false, 0755, false},
        ModuleCase{"GroupWritableModule", 0755, false, 0775, false},
        ModuleCase{"GroupWritableFolder", 0775, false, 0755, false},
        ModuleCase{"OwnModuleInOwnFolder", 0755, false, 0755, true}),
    [](const ::testing::TestParamInfo<ModuleCase>& param) { return param.param.name; });

}  // namespace
}  // namespace tambly
