// A write removes what killed writes of the same file left behind, and nothing
// else: not other files' leftovers, not look-alike names (the player's own
// copies among them), not a temporary file that a writer still holds open.

#include "storage/stale_temp_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <optional>

#include "storage/file_io.h"
#include "storage/records_file.h"
#include "storage/saved_game_file.h"
#include "storage/settings_file.h"
#include "test_files.h"
#include "tests/support/other_process.h"

namespace tambly {
namespace {

using testing::OtherProcess;

bool FolderLockIsFree(const QString& dir) {
    const int fd = open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY);
    const bool free = fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (fd >= 0) close(fd);
    return free;
}

TEST(StaleTempFiles, AWriteRemovesOnlyItsOwnFilesLeftovers) {
    QTemporaryDir dir;
    const auto at = [&](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
    const QStringList stale = {".digigts.sav.tambly-zDXaCv", ".digigts.sav.tambly-PsmFQi",
                               ".digigts.sav.tambly-a1B2c3"};
    const QStringList kept = {
        ".digigts.sav.tambly-zDXaC",          // five characters
        ".digigts.sav.tambly-zDXaCvv",        // seven
        ".digigts.sav.tambly-zD-aCv",         // not a letter or digit
        ".digigts.sav.tambly-zDXaC\xC3\xA9",  // not ASCII
        "digigts.sav.tambly-zDXaCv",          // no leading dot
        ".digigts.sav.tamblyzDXaCv",          // no dash
        ".digigts.sav.qt-zDXaCv",             // another program's
        "digigts.sav.zDXaCv",                 // the temporary name of Qt's QSaveFile
        ".xdigigts.sav.tambly-zDXaCv",        // another file's name
        ".kelvor.ini.tambly-PsmFQi",          // another file's leftover
        ".digigts.sav.tambly-HeldHr",         // open in this process
        ".digigts.sav.tambly-HeldOt",         // open in another process
        ".digigts.sav.tambly-LinkAb",         // a link, not a file
        "champions.sav",
    };
    for (const QString& name : stale + kept) {
        if (name != ".digigts.sav.tambly-LinkAb") test::WriteBytes(dir.filePath(name), "left over");
    }
    ASSERT_TRUE(QFile::link(at("champions.sav"), at(".digigts.sav.tambly-LinkAb")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(".digigts.sav.tambly-Folder"));
    QFile heldHere(at(".digigts.sav.tambly-HeldHr"));
    ASSERT_TRUE(heldHere.open(QIODevice::ReadOnly));
    const OtherProcess heldElsewhere([&] {
        return open(QFile::encodeName(at(".digigts.sav.tambly-HeldOt")).constData(), O_RDWR) >= 0;
    });
    ASSERT_TRUE(heldElsewhere.holding());

    BoardSnapshot game;
    game.lines.assign(3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    QString error;
    ASSERT_TRUE(WriteSavedGameFile(at("digigts.sav"), game, &error)) << error.toStdString();

    QStringList expected = kept;
    expected << "digigts.sav"
             << ".digigts.sav.tambly-Folder";
    expected.sort();
    EXPECT_EQ(test::Entries(dir.path()), expected);
    for (const QString& name : kept) {
        if (name == ".digigts.sav.tambly-LinkAb") continue;
        EXPECT_EQ(test::ReadBytes(dir.filePath(name)), "left over") << name.toStdString();
    }
}

// Each writer tidies up after itself; a failed write leaves the leftovers alone.
TEST(StaleTempFiles, EveryWriterTidiesOnlyAfterSuccess) {
    QTemporaryDir dir;
    const auto at = [&](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
    for (const char* name : {".digigts.sav.tambly-aaaaaa", ".kelvor.ini.tambly-bbbbbb",
                             ".champions.sav.tambly-cccccc"})
        test::WriteBytes(at(name), "left over");

    QString error;
    // A directory in the saved game's place makes its write fail.
    ASSERT_TRUE(QDir(dir.path()).mkdir("digigts.sav"));
    EXPECT_FALSE(WriteSavedGameFile(at("digigts.sav"), BoardSnapshot{}, &error));
    EXPECT_TRUE(QFile::exists(at(".digigts.sav.tambly-aaaaaa")));

    ASSERT_TRUE(WriteSettings(at("kelvor.ini"), Settings{}, &error)) << error.toStdString();
    ASSERT_TRUE(WriteRecordsFile(at("champions.sav"), {}, &error)) << error.toStdString();
    EXPECT_EQ(test::Entries(dir.path()), (QStringList{".digigts.sav.tambly-aaaaaa", "champions.sav",
                                                      "digigts.sav", "kelvor.ini"}));
}

// Names a player may well give his own copies: a save never takes them for a
// leftover of its own.
TEST(StaleTempFiles, ThePlayersOwnCopiesSurviveEverySave) {
    QTemporaryDir dir;
    const QStringList own = {"digigts.sav.backup", "champions.sav.old001", "kelvor.ini.backup",
                             "digigts.sav.tambly"};
    for (const QString& name : own) test::WriteBytes(dir.filePath(name), "the player's");

    BoardSnapshot game;
    game.lines.assign(3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    QString error;
    ASSERT_TRUE(WriteSavedGameFile(dir.filePath("digigts.sav"), game, &error))
        << error.toStdString();
    ASSERT_TRUE(WriteRecordsFile(dir.filePath("champions.sav"), {}, &error)) << error.toStdString();
    ASSERT_TRUE(WriteSettings(dir.filePath("kelvor.ini"), Settings{}, &error))
        << error.toStdString();
    for (const QString& name : own)
        EXPECT_EQ(test::ReadBytes(dir.filePath(name)), "the player's") << name.toStdString();
}

// While another write of ours is at work in the same folder, or anyone else
// holds the folder's lock (anyone who can open the folder can), a write goes
// through at once and leaves the tidying to a later write.
TEST(StaleTempFiles, ALockedFolderDelaysNoWriteAndIsNotTidied) {
    for (const bool outside : {false, true}) {
        SCOPED_TRACE(outside ? "another process holds the lock" : "another write of ours");
        QTemporaryDir dir;
        const QString path = dir.filePath("kelvor.ini");
        const QString leftover = dir.filePath(".kelvor.ini.tambly-aBcDeF");
        test::WriteBytes(leftover, "left over");
        QString error;
        {
            std::optional<WritingInDirectory> ours;
            std::optional<OtherProcess> other;
            if (outside) {
                other.emplace([&] {
                    const int fd = open(QFile::encodeName(dir.path()).constData(), O_RDONLY);
                    return fd >= 0 && flock(fd, LOCK_EX) == 0;
                });
                ASSERT_TRUE(other->holding());
            } else {
                ours.emplace(dir.filePath("champions.sav"));
            }
            ASSERT_TRUE(WriteSettings(path, Settings{}, &error)) << error.toStdString();
            if (outside) {
                EXPECT_FALSE(FolderLockIsFree(dir.path())) << "the write waited for it";
            }
            EXPECT_EQ(test::ReadBytes(path), FormatSettings({}, Settings{}));
            EXPECT_TRUE(QFile::exists(leftover));
        }
        ASSERT_TRUE(WriteSettings(path, Settings{}, &error)) << error.toStdString();
        EXPECT_FALSE(QFile::exists(leftover));
    }
}

}  // namespace
}  // namespace tambly
