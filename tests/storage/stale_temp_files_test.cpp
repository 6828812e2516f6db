// A write removes what killed writes of the same file left behind, and nothing
// else: not other files' leftovers, not look-alike names, not a temporary file
// that a writer still holds open.

#include "storage/stale_temp_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>

#include "storage/file_io.h"
#include "storage/records_file.h"
#include "storage/saved_game_file.h"
#include "storage/settings_file.h"
#include "test_files.h"

namespace tambly {
namespace {

// A process other than this one that keeps the file open until it is ended.
class OtherHolder {
  public:
    explicit OtherHolder(const QString& path) {
        int ready[2];
        if (pipe(ready) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            const int fd = open(QFile::encodeName(path).constData(), O_RDWR);
            const char ok = fd >= 0 ? '1' : '0';
            (void)!write(ready[1], &ok, 1);
            pause();
            _exit(0);
        }
        close(ready[1]);
        char ok = '0';
        opened_ = pid_ > 0 && read(ready[0], &ok, 1) == 1 && ok == '1';
        close(ready[0]);
    }
    ~OtherHolder() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    OtherHolder(const OtherHolder&) = delete;
    OtherHolder& operator=(const OtherHolder&) = delete;
    bool opened() const { return opened_; }

  private:
    pid_t pid_ = -1;
    bool opened_ = false;
};

TEST(StaleTempFiles, AWriteRemovesOnlyItsOwnFilesLeftovers) {
    QTemporaryDir dir;
    const auto at = [&](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
    const QStringList stale = {"digigts.sav.zDXaCv", "digigts.sav.PsmFQi", "digigts.sav.a1B2c3"};
    const QStringList kept = {
        "digigts.sav.zDXaC",          // five characters
        "digigts.sav.zDXaCvv",        // seven
        "digigts.sav.zD-aCv",         // not a letter or digit
        "digigts.sav.zDXaC\xC3\xA9",  // not ASCII
        "digigts.savXzDXaCv",         // no dot
        "xdigigts.sav.zDXaCv",        // another file's name
        "kelvor.ini.PsmFQi",          // another file's leftover
        "digigts.sav.HeldHr",         // open in this process
        "digigts.sav.HeldOt",         // open in another process
        "digigts.sav.LinkAb",         // a link, not a file
        "champions.sav",
    };
    for (const QString& name : stale + kept) {
        if (name != "digigts.sav.LinkAb") test::WriteBytes(dir.filePath(name), "left over");
    }
    ASSERT_TRUE(QFile::link(at("champions.sav"), at("digigts.sav.LinkAb")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("digigts.sav.Folder"));
    QFile heldHere(at("digigts.sav.HeldHr"));
    ASSERT_TRUE(heldHere.open(QIODevice::ReadOnly));
    const OtherHolder heldElsewhere(at("digigts.sav.HeldOt"));
    ASSERT_TRUE(heldElsewhere.opened());

    BoardSnapshot game;
    game.Lines.assign(3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    QString error;
    ASSERT_TRUE(WriteSavedGameFile(at("digigts.sav"), game, &error)) << error.toStdString();

    QStringList expected = kept;
    expected << "digigts.sav"
             << "digigts.sav.Folder";
    expected.sort();
    EXPECT_EQ(test::Entries(dir.path()), expected);
    for (const QString& name : kept) {
        if (name == "digigts.sav.LinkAb") continue;
        EXPECT_EQ(test::ReadBytes(dir.filePath(name)), "left over") << name.toStdString();
    }
}

// Each writer tidies up after itself; a failed write leaves the leftovers alone.
TEST(StaleTempFiles, EveryWriterTidiesOnlyAfterSuccess) {
    QTemporaryDir dir;
    const auto at = [&](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
    for (const char* name : {"digigts.sav.aaaaaa", "kelvor.ini.bbbbbb", "champions.sav.cccccc"})
        test::WriteBytes(at(name), "left over");

    QString error;
    // A directory in the saved game's place makes its write fail.
    ASSERT_TRUE(QDir(dir.path()).mkdir("digigts.sav"));
    EXPECT_FALSE(WriteSavedGameFile(at("digigts.sav"), BoardSnapshot{}, &error));
    EXPECT_TRUE(QFile::exists(at("digigts.sav.aaaaaa")));

    ASSERT_TRUE(WriteSettings(at("kelvor.ini"), Settings{}, &error)) << error.toStdString();
    ASSERT_TRUE(WriteRecordsFile(at("champions.sav"), {}, &error)) << error.toStdString();
    EXPECT_EQ(test::Entries(dir.path()),
              (QStringList{"champions.sav", "digigts.sav", "digigts.sav.aaaaaa", "kelvor.ini"}));
}

// Another write of ours at work in the same directory may hold a temporary file
// that it has closed but not yet renamed: the tidying waits for a later write.
TEST(StaleTempFiles, NothingIsTidiedWhileAnotherWriteIsAtWork) {
    QTemporaryDir dir;
    const QString path = dir.filePath("kelvor.ini");
    const QString leftover = dir.filePath("kelvor.ini.aBcDeF");
    test::WriteBytes(leftover, "left over");
    QString error;
    {
        const WritingInDirectory otherWrite(dir.filePath("champions.sav"));
        ASSERT_TRUE(WriteSettings(path, Settings{}, &error)) << error.toStdString();
        EXPECT_TRUE(QFile::exists(leftover));
    }
    ASSERT_TRUE(WriteSettings(path, Settings{}, &error)) << error.toStdString();
    EXPECT_FALSE(QFile::exists(leftover));
}

}  // namespace
}  // namespace tambly
