// What another user of the machine may place where the game writes or locks:
// folders open to others, links, lock files. The game writes only into folders
// of root's or the player's that nobody else may write to, follows only links
// made there, and trusts only a lock file of the player's own alone.
// The other user is "nobody"; the tests need root to act as it and skip
// without.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "storage/app_paths.h"
#include "storage/file_io.h"
#include "storage/file_lock.h"
#include "storage/records_file.h"
#include "storage/records_merge.h"
#include "storage/saved_game_file.h"
#include "storage/settings_file.h"
#include "test_files.h"
#include "tests/support/other_process.h"
#include "tests/support/other_user.h"

namespace tambly {
namespace {

using testing::AsNobody;
using testing::NobodyGroupId;
using testing::NobodyId;
using testing::OtherProcess;

const QByteArray kNotes = "the player's notes\n";

class OtherUsersPlacesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!testing::CanActAsOtherUser()) GTEST_SKIP() << "needs root to act as another user";
        ASSERT_TRUE(dir_.isValid());
        // The other user must be able to reach the folders made for it below.
        ASSERT_EQ(chmod(Bytes(dir_.path()), 0755), 0);
        test::WriteBytes(Notes(), kNotes);
    }
    QString Path(const QString& relative) const { return dir_.filePath(relative); }
    QString Notes() const { return Path(QStringLiteral("notes.txt")); }
    static QByteArray Bytes(const QString& path) { return QFile::encodeName(path); }
    // A folder with exactly these permissions, belonging to us or to the other user.
    QString Folder(const QString& relative, mode_t mode, bool others) {
        const QString path = Path(relative);
        EXPECT_TRUE(QDir().mkpath(path));
        EXPECT_EQ(chmod(Bytes(path), mode), 0);
        if (others) {
            EXPECT_EQ(chown(Bytes(path), NobodyId(), NobodyGroupId()), 0);
        }
        return path;
    }

    QTemporaryDir dir_;
};

// Where the saved game is written: its folder, and what lies at its name.
struct PlaceCase {
    const char* name;
    mode_t folderMode;
    bool folderOthers;  // the folder belongs to the other user
    enum { NoLink, OurLink, OthersLink, OurLinkIntoOthersFolder, LinkedFolder } name_is;
    bool written;
    friend void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }
};

class PlaceTest : public OtherUsersPlacesTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(PlaceTest, AWriteGoesOnlyWhereNobodyElseCanSteerIt) {
    const PlaceCase& c = GetParam();
    QString folder = Folder(QStringLiteral("place"), c.folderMode, c.folderOthers);
    QString path = folder + QStringLiteral("/digigts.sav");
    QString target = path;
    switch (c.name_is) {
        case PlaceCase::NoLink:
            break;
        case PlaceCase::OurLink:
            ASSERT_EQ(symlink(Bytes(Notes()), Bytes(path)), 0);
            target = Notes();
            break;
        case PlaceCase::OthersLink:
            // As the attack made it: the other user's own link to the player's file.
            ASSERT_TRUE(AsNobody([&] { return symlink(Bytes(Notes()), Bytes(path)) == 0; }));
            target = Notes();
            break;
        case PlaceCase::OurLinkIntoOthersFolder: {
            const QString theirs = Folder(QStringLiteral("theirs"), 0755, true);
            target = theirs + QStringLiteral("/digigts.sav");
            ASSERT_EQ(symlink(Bytes(target), Bytes(path)), 0);
            folder = theirs;  // the folder the refusal names
            break;
        }
        case PlaceCase::LinkedFolder: {
            // "place" is shared; the other user's link in it leads to a folder
            // of the player's, where the write would then land.
            const QString ours = Folder(QStringLiteral("ours"), 0755, false);
            ASSERT_TRUE(AsNobody([&] {
                return symlink(Bytes(ours), Bytes(folder + QStringLiteral("/Data"))) == 0;
            }));
            path = folder + QStringLiteral("/Data/digigts.sav");
            target = ours + QStringLiteral("/digigts.sav");
            break;
        }
    }

    QString error;
    const bool done = WriteFileAtomically(path, "saved game\r\n", &error);
    EXPECT_EQ(done, c.written) << error.toStdString();
    if (c.written) {
        EXPECT_EQ(test::ReadBytes(target), "saved game\r\n");
        return;
    }
    EXPECT_TRUE(error.startsWith(QStringLiteral("Игра не записывает в папку «")))
        << error.toStdString();
    EXPECT_TRUE(error.contains(u'«' + folder + u'»')) << error.toStdString();
    EXPECT_EQ(test::ReadBytes(Notes()), kNotes);
    EXPECT_FALSE(QFile::exists(target) && target != Notes()) << target.toStdString();
    EXPECT_TRUE(test::Entries(Path(QStringLiteral("place"))).size() <= 1)
        << test::Entries(Path(QStringLiteral("place"))).join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceTest,
    ::testing::Values(
        PlaceCase{"NewFileInOurFolder", 0755, false, PlaceCase::NoLink, true},
        PlaceCase{"OurLinkInOurFolder", 0700, false, PlaceCase::OurLink, true},
        PlaceCase{"OthersLinkInASharedStickyFolder", 01777, false, PlaceCase::OthersLink, false},
        PlaceCase{"OthersLinkInTheirFolderOpenToAll", 0777, true, PlaceCase::OthersLink, false},
        PlaceCase{"OurLinkInASharedStickyFolder", 01777, false, PlaceCase::OurLink, false},
        PlaceCase{"NewFileInAGroupWritableFolder", 0775, false, PlaceCase::NoLink, false},
        PlaceCase{"NewFileInAnotherUsersFolder", 0755, true, PlaceCase::NoLink, false},
        PlaceCase{"OurLinkIntoAnotherUsersFolder", 0755, false, PlaceCase::OurLinkIntoOthersFolder,
                  false},
        PlaceCase{"OthersLinkedFolderInASharedFolder", 01777, false, PlaceCase::LinkedFolder,
                  false}),
    test::CaseName());

// The portable "Data" under the current folder, as the attack set it up: the
// player starts the game from a folder where the other user has made "Data"
// open to all, with the saved game's name a link to the player's file.
struct CurrentFolderCase {
    const char* name;
    mode_t currentMode;
    bool dataByOthers;
    mode_t dataMode;
    bool used;
    friend void PrintTo(const CurrentFolderCase& c, std::ostream* os) { *os << c.name; }
};

class CurrentFolderTest : public OtherUsersPlacesTest,
                          public ::testing::WithParamInterface<CurrentFolderCase> {};

TEST_P(CurrentFolderTest, ThePortableDataOfAFolderOthersCanChangeIsNotUsed) {
    const CurrentFolderCase& c = GetParam();
    const QString current = Folder(QStringLiteral("current"), c.currentMode, false);
    const QString data = current + QStringLiteral("/Data");
    const auto makeData = [&] {
        return mkdir(Bytes(data), 0700) == 0 && chmod(Bytes(data), c.dataMode) == 0 &&
               symlink(Bytes(Notes()), Bytes(data + QStringLiteral("/digigts.sav"))) == 0;
    };
    if (c.dataByOthers && (c.currentMode & S_IWOTH) != 0) {
        ASSERT_TRUE(AsNobody(makeData));
    } else {
        ASSERT_TRUE(makeData());
        if (c.dataByOthers) {
            ASSERT_EQ(chown(Bytes(data), NobodyId(), NobodyGroupId()), 0);
            ASSERT_EQ(
                lchown(Bytes(data + QStringLiteral("/digigts.sav")), NobodyId(), NobodyGroupId()),
                0);
        }
    }

    const AppPaths paths(Folder(QStringLiteral("program"), 0755, false), current);
    if (c.used) {
        EXPECT_EQ(paths.PortableDataRefusal(), QString());
        EXPECT_EQ(paths.File(GameFile::SavedGame), data + QStringLiteral("/digigts.sav"));
        return;
    }
    for (const GameFile file : {GameFile::SavedGame, GameFile::Records}) {
        EXPECT_EQ(paths.File(file), QString());
        QString error;
        EXPECT_FALSE(paths.MakeFolderFor(file, &error));
        EXPECT_EQ(error, paths.PortableDataRefusal());
    }
    EXPECT_EQ(paths.SoundCue(QStringLiteral("write")), QString());
    const QString unsafe = (c.currentMode & S_IWOTH) != 0 ? current : data;
    EXPECT_TRUE(paths.PortableDataRefusal().contains(u'«' + unsafe + u'»'))
        << paths.PortableDataRefusal().toStdString();
    // The settings beside the program are not touched by any of this.
    EXPECT_TRUE(paths.MakeFolderFor(GameFile::Settings, nullptr));
    // And even written straight to, the link in there is not followed.
    QString error;
    EXPECT_FALSE(
        WriteSavedGameFile(data + QStringLiteral("/digigts.sav"), BoardSnapshot{}, &error));
    EXPECT_EQ(test::ReadBytes(Notes()), kNotes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CurrentFolderTest,
    ::testing::Values(CurrentFolderCase{"SharedStickyFolder", 01777, true, 0777, false},
                      CurrentFolderCase{"OthersDataInOurFolder", 0755, true, 0777, false},
                      CurrentFolderCase{"OurDataOpenToTheGroup", 0755, false, 0775, false},
                      CurrentFolderCase{"OurDataInOurFolder", 0755, false, 0755, true}),
    test::CaseName());

// What lies at the lock file's name, and who holds a lock on it meanwhile.
struct LockCase {
    const char* name;
    enum { OthersOpenToAll, OursOpenToOthers, OthersLinkToOurs, SecondNameOfOurs, OursAlone } kind;
    bool heldByOthers;
    bool trusted;  // false: neither taken nor waited for (Untrusted, or Failed to open)
    friend void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }
};

class LockTest : public OtherUsersPlacesTest, public ::testing::WithParamInterface<LockCase> {};

// A lock file nobody else may open is the only one nobody else can hold: any
// other is neither waited for nor taken, so another user cannot hold the game
// up, and the game falls back to working without the lock.
TEST_P(LockTest, OnlyALockFileOfThePlayersOwnAloneCounts) {
    const LockCase& c = GetParam();
    const QString shared = Folder(QStringLiteral("Data"), 01777, false);
    const QString lock = shared + QStringLiteral("/tambly.lock");
    const QString ours = Path(QStringLiteral("ours.lock"));
    QString held = lock;  // the file the other process holds the lock of
    switch (c.kind) {
        case LockCase::OthersOpenToAll:
            ASSERT_TRUE(AsNobody([&] {
                const int fd = open(Bytes(lock), O_CREAT | O_WRONLY, 0666);
                return fd >= 0 && fchmod(fd, 0666) == 0 && close(fd) == 0;
            }));
            break;
        case LockCase::OursOpenToOthers:
            test::WriteBytes(lock, "");
            ASSERT_EQ(chmod(Bytes(lock), 0644), 0);
            break;
        case LockCase::OthersLinkToOurs:
            test::WriteBytes(ours, "");
            ASSERT_EQ(chmod(Bytes(ours), 0600), 0);
            ASSERT_TRUE(AsNobody([&] { return symlink(Bytes(ours), Bytes(lock)) == 0; }));
            held = ours;
            break;
        case LockCase::SecondNameOfOurs:
            test::WriteBytes(ours, "");
            ASSERT_EQ(chmod(Bytes(ours), 0600), 0);
            ASSERT_EQ(link(Bytes(ours), Bytes(lock)), 0);
            held = ours;
            break;
        case LockCase::OursAlone:
            test::WriteBytes(lock, "");
            ASSERT_EQ(chmod(Bytes(lock), 0600), 0);
            break;
    }
    const OtherProcess holder([&] {
        if (c.heldByOthers && !(setgroups(0, nullptr) == 0 && setgid(NobodyGroupId()) == 0 &&
                                setuid(NobodyId()) == 0))
            return false;
        const int fd = open(Bytes(held), O_RDONLY);
        return fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0;
    });
    ASSERT_TRUE(holder.holding());

    FileLock fileLock(lock);
    const FileLock::Outcome outcome = fileLock.Take(c.trusted ? 0 : 3000);
    if (c.trusted) {
        EXPECT_EQ(outcome, FileLock::Outcome::Busy);
    } else {
        EXPECT_TRUE(outcome == FileLock::Outcome::Untrusted || outcome == FileLock::Outcome::Failed)
            << static_cast<int>(outcome);
    }
    fileLock.Release();
    // Whatever was there stays: the game removes only a lock file it held.
    EXPECT_EQ(test::Entries(shared), QStringList{QStringLiteral("tambly.lock")});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LockTest,
    ::testing::Values(LockCase{"OthersOpenToAll", LockCase::OthersOpenToAll, true, false},
                      LockCase{"OursOpenToOthers", LockCase::OursOpenToOthers, true, false},
                      LockCase{"OthersLinkToOurs", LockCase::OthersLinkToOurs, false, false},
                      LockCase{"SecondNameOfOurs", LockCase::SecondNameOfOurs, false, false},
                      // The lock doing its work: another copy of the player's holds it.
                      LockCase{"OursAloneHeldByAnotherCopy", LockCase::OursAlone, false, true}),
    test::CaseName());

// Reading follows links by the same rule as writing: another user's link in a
// folder open to all is not followed to whatever it names.
TEST_F(OtherUsersPlacesTest, ALinkAnotherUserPlacedIsNotReadThrough) {
    const QString shared = Folder(QStringLiteral("shared"), 01777, false);
    const QString ini = Path(QStringLiteral("planted.ini"));
    test::WriteBytes(ini, "[Size]\r\nWidth=999\r\n");
    const QString settings = shared + QStringLiteral("/kelvor.ini");
    const QString records = shared + QStringLiteral("/champions.sav");
    ASSERT_TRUE(AsNobody([&] {
        return symlink(Bytes(ini), Bytes(settings)) == 0 &&
               symlink(Bytes(ini), Bytes(records)) == 0;
    }));
    EXPECT_EQ(ReadSettings(settings).Width, Settings{}.Width);
    QStringList entries;
    QString error;
    EXPECT_FALSE(ReadRecordsFile(records, &entries, &error));
    EXPECT_TRUE(error.contains(u'«' + records + u'»') && error.contains(u'«' + shared + u'»'))
        << error.toStdString();
}

// Another user who may write into a folder above the player's (a group folder
// without the sticky bit) swaps the player's folder for a link to a folder of
// his own, again and again, while the player saves. Each save goes into the
// player's folder or fails; none lands in the other user's folder, and none
// leaves a temporary file behind. The records' writes take their lock in the
// player's folder the same way: no lock file reaches the other folder either.
TEST_F(OtherUsersPlacesTest, AFolderSwappedAboveTheSavesTakesNoneOfThemAway) {
    const QString shared = Folder(QStringLiteral("shared"), 0777, false);
    const QString theirs = Folder(QStringLiteral("theirs"), 0777, true);
    const QString player = Folder(QStringLiteral("shared/player"), 0755, false);
    const QString aside = shared + QStringLiteral("/aside");
    const pid_t swapper = fork();
    ASSERT_GE(swapper, 0);
    if (swapper == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(NobodyGroupId()) != 0 || setuid(NobodyId()) != 0)
            _exit(1);
        for (;;) {
            rename(Bytes(player), Bytes(aside));
            symlink(Bytes(theirs), Bytes(player));
            unlink(Bytes(player));
            rename(Bytes(aside), Bytes(player));
        }
    }
    BoardSnapshot game;
    game.lines.assign(1, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    int written = 0;
    int recordsWritten = 0;
    const QStringList entries{QStringLiteral("Игрок 3 10")};
    for (int save = 0; save < 2000; ++save) {
        QString error;
        if (WriteSavedGameFile(player + QStringLiteral("/digigts.sav"), game, &error)) ++written;
        QStringList stored;
        if (WriteRecordsMerged(player + QStringLiteral("/champions.sav"), entries, entries, &stored,
                               &error, 0) == RecordsWrite::Written)
            ++recordsWritten;
    }
    kill(swapper, SIGKILL);
    waitpid(swapper, nullptr, 0);
    // The player's folder back under its name, wherever the swap stopped.
    struct stat info {};
    if (lstat(Bytes(player), &info) == 0 && S_ISLNK(info.st_mode)) unlink(Bytes(player));
    if (lstat(Bytes(aside), &info) == 0) {
        ASSERT_EQ(rename(Bytes(aside), Bytes(player)), 0);
    }

    EXPECT_GT(written, 0);
    EXPECT_GT(recordsWritten, 0);
    EXPECT_EQ(test::Entries(theirs), QStringList());
    EXPECT_EQ(test::Entries(player),
              (QStringList{QStringLiteral("champions.sav"), QStringLiteral("digigts.sav")}));
    EXPECT_EQ(test::ReadBytes(player + QStringLiteral("/digigts.sav")), FormatSavedGame(game));
    EXPECT_EQ(test::Entries(shared), QStringList{QStringLiteral("player")});
}

}  // namespace
}  // namespace tambly
