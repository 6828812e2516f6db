// Writes that fail must fail cleanly: an error naming the file, nothing created where
// nothing was, and a previous file left exactly as it was. These tests do not lean
// on file permissions, so they hold when run as root too.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <csignal>
#include <functional>

#include "game/records_entry.h"
#include "storage/file_io.h"
#include "storage/records_file.h"
#include "storage/saved_game_file.h"
#include "storage/settings_file.h"
#include "test_files.h"

namespace tambly {
namespace {

// One of our three writers, with content big enough (kilobytes) to be cut short by
// the file-size limit below.
struct Writer {
    const char* name;
    const char* fileName;
    std::function<bool(const QString& path, QString* error)> write;
    friend void PrintTo(const Writer& w, std::ostream* os) { *os << w.name; }
};

BoardSnapshot BigGame() {
    BoardSnapshot game;
    game.lines.assign(kLines, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    game.MovesMade = 321;
    game.LinesWritten = 100;
    return game;
}

QStringList ManyRecords(int count) {
    QStringList entries;
    for (int i = 0; i < count; ++i)
        entries.append(QString::fromStdString(RecordsEntry("Игрок", "12", "40")));
    return entries;
}

const Writer kWriters[] = {
    {"SavedGame", "digigts.sav",
     [](const QString& path, QString* error) {
         return WriteSavedGameFile(path, BigGame(), error);
     }},
    {"Settings", "kelvor.ini",
     [](const QString& path, QString* error) { return WriteSettings(path, Settings{}, error); }},
    {"Records", "champions.sav",
     [](const QString& path, QString* error) {
         return WriteRecordsFile(path, ManyRecords(200), error);
     }},
    // Past Qt's 16 KB write buffer the bytes go to the file by another road.
    {"RecordsBeyondBuffer", "champions.sav",
     [](const QString& path, QString* error) {
         return WriteRecordsFile(path, ManyRecords(2000), error);
     }},
};

// Longer than the limit used below, to show the limit only binds the new writing
// (the settings writer keeps it all, which takes its file past the limit too).
QByteArray LongPreviousFile() {
    QByteArray previous = "[Kept]\r\n";
    for (int i = 0; i < 40; ++i) previous += "Line=the previous file, every byte of it\r\n";
    return previous;
}

class WriteFailureTest : public ::testing::TestWithParam<Writer> {
  protected:
    QTemporaryDir dir_;
};

TEST_P(WriteFailureTest, MissingDataDirectoryIsNotCreated) {
    const QString path = dir_.filePath(QStringLiteral("Data/") + GetParam().fileName);
    QString error;
    EXPECT_FALSE(GetParam().write(path, &error));
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    EXPECT_TRUE(test::Entries(dir_.path()).isEmpty());
}

TEST_P(WriteFailureTest, DirectoryWhereTheFileShouldBeIsLeftAlone) {
    const QString path = dir_.filePath(GetParam().fileName);
    ASSERT_TRUE(QDir(dir_.path()).mkdir(GetParam().fileName));
    test::WriteBytes(path + "/inside.txt", "keep me");
    QString error;
    EXPECT_FALSE(GetParam().write(path, &error));
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    EXPECT_EQ(test::Entries(dir_.path()), QStringList{GetParam().fileName});
    EXPECT_EQ(test::Entries(path), QStringList{"inside.txt"});
    EXPECT_EQ(test::ReadBytes(path + "/inside.txt"), QByteArray("keep me"));
}

// Makes the kernel refuse every byte written past the first `bytes` of any file, the
// way a full disk refuses them: the write stops halfway with an error (EFBIG). The
// signal that would otherwise end the process is ignored for the while.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        active_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool active() const { return active_; }

  private:
    rlimit saved_{};
    void (*previousHandler_)(int) = SIG_DFL;
    bool active_ = false;
};

TEST_P(WriteFailureTest, WriteCutShortLeavesThePreviousFileWhole) {
    const QString path = dir_.filePath(GetParam().fileName);
    const QByteArray previous = LongPreviousFile();
    test::WriteBytes(path, previous);

    QString error;
    bool written = true;
    {
        const FileSizeLimit limit(512);
        ASSERT_TRUE(limit.active());
        written = GetParam().write(path, &error);
    }
    EXPECT_FALSE(written);
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    EXPECT_EQ(test::ReadBytes(path), previous);
    EXPECT_EQ(test::Entries(dir_.path()), QStringList{GetParam().fileName});

    // The same write without the limit goes through: the limit was the only obstacle.
    EXPECT_TRUE(GetParam().write(path, &error)) << error.toStdString();
    EXPECT_GT(test::ReadBytes(path).size(), 512);
}

// The program's own start-up, not the test's helper above, must keep the limit
// from ending the process: a child that starts the way the game does writes past
// the limit, gets the error, keeps the old file and lives on.
TEST_P(WriteFailureTest, ProgramThatStartsLikeTheGameSurvivesTheLimit) {
    const QString path = dir_.filePath(GetParam().fileName);
    const QByteArray previous = LongPreviousFile();
    test::WriteBytes(path, previous);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        LetOversizeWritesFail();
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 512;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
        QString error;
        if (GetParam().write(path, &error)) _exit(4);
        _exit(error.contains(path) ? 0 : 5);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(test::ReadBytes(path), previous);
    EXPECT_EQ(test::Entries(dir_.path()), QStringList{GetParam().fileName});
}

INSTANTIATE_TEST_SUITE_P(Writers, WriteFailureTest, ::testing::ValuesIn(kWriters),
                         test::CaseName());

}  // namespace
}  // namespace tambly
