// Records writes from more than one copy of the game: no copy's write drops a
// win another copy wrote since it read the file.

#include "storage/records_merge.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "storage/file_lock.h"
#include "storage/records_file.h"
#include "test_files.h"
#include "tests/support/other_process.h"

namespace tambly {
namespace {

struct AddedCase {
    const char* name;
    friend void PrintTo(const AddedCase& c, std::ostream* os) { *os << c.name; }
    QStringList lastRead;
    QStringList list;
    QStringList added;
};

class EntriesAddedSinceTest : public ::testing::TestWithParam<AddedCase> {};

TEST_P(EntriesAddedSinceTest, IsTheListLessWhatWasRead) {
    EXPECT_EQ(EntriesAddedSince(GetParam().lastRead, GetParam().list), GetParam().added);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EntriesAddedSinceTest,
    ::testing::Values(AddedCase{"NothingNew", {"a", "b"}, {"a", "b"}, {}},
                      AddedCase{"NewAtTheEnd", {"a"}, {"a", "b", "c"}, {"b", "c"}},
                      AddedCase{"EmptyFileRead", {}, {"a"}, {"a"}},
                      // The same win twice is two wins: only one of them was read.
                      AddedCase{"RepeatedEntry", {"a", ""}, {"a", "", "a", ""}, {"a", ""}}),
    test::CaseName());

class RecordsMergeTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString Path() const { return dir_.filePath(QStringLiteral("champions.sav")); }
    QStringList Read() const {
        QStringList entries;
        EXPECT_TRUE(ReadRecordsFile(Path(), &entries, nullptr));
        return entries;
    }

    QTemporaryDir dir_;
};

TEST_F(RecordsMergeTest, KeepsWhatAnotherCopyWroteSinceTheRead) {
    test::WriteBytes(Path(), "old\r\n");
    const QStringList lastRead = Read();
    test::WriteBytes(Path(), "old\r\nother's win\r\n");  // the other copy, meanwhile

    QStringList written;
    QString error;
    ASSERT_EQ(WriteRecordsMerged(Path(), lastRead, {"old", "my win"}, &written, &error),
              RecordsWrite::Written);
    const QStringList expected{"old", "other's win", "my win"};
    EXPECT_EQ(written, expected);
    EXPECT_EQ(Read(), expected);
    // The lock file goes with the write.
    EXPECT_EQ(test::Entries(dir_.path()), QStringList{"champions.sav"});
}

// Where each of two copies of the game finds the records: the same file, or
// each its own data folder whose records are a link to one shared file.
struct WritersCase {
    const char* name;
    bool linkedFolders;
    friend void PrintTo(const WritersCase& c, std::ostream* os) { *os << c.name; }
};

class TwoWritersTest : public RecordsMergeTest,
                       public ::testing::WithParamInterface<WritersCase> {};

// Two processes, each a copy of the game winning again and again, as the
// records window writes: every win of both ends up in the file, each copy's in
// its own order.
TEST_P(TwoWritersTest, LoseNoWin) {
    constexpr int kWins = 150;
    QString paths[2] = {Path(), Path()};
    if (GetParam().linkedFolders) {
        for (int copy = 0; copy < 2; ++copy) {
            const QString folder = dir_.filePath(QStringLiteral("Data%1").arg(copy));
            ASSERT_TRUE(QDir().mkpath(folder));
            paths[copy] = folder + QStringLiteral("/champions.sav");
            ASSERT_TRUE(QFile::link(Path(), paths[copy]));
        }
    }
    pid_t children[2] = {};
    for (int copy = 0; copy < 2; ++copy) {
        children[copy] = fork();
        ASSERT_GE(children[copy], 0);
        if (children[copy] != 0) continue;
        const QString& path = paths[copy];
        QStringList lastRead;
        ReadRecordsFile(path, &lastRead, nullptr);
        for (int win = 0; win < kWins; ++win) {
            QStringList list = lastRead;
            list.append(QStringLiteral("copy %1 win %2").arg(copy).arg(win));
            QStringList written;
            if (WriteRecordsMerged(path, lastRead, list, &written, nullptr) !=
                RecordsWrite::Written)
                _exit(2);
            lastRead = written;
        }
        _exit(0);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }

    const QStringList entries = Read();
    ASSERT_EQ(entries.size(), 2 * kWins);
    for (int copy = 0; copy < 2; ++copy) {
        const QStringList own = entries.filter(QStringLiteral("copy %1 ").arg(copy));
        ASSERT_EQ(own.size(), kWins);
        for (int win = 0; win < kWins; ++win) {
            EXPECT_EQ(own[win], QStringLiteral("copy %1 win %2").arg(copy).arg(win));
        }
    }
    // The links are still links, and no lock file stays behind anywhere.
    for (const QString& path : paths)
        EXPECT_TRUE(QFileInfo(path).isSymLink() == GetParam().linkedFolders);
    EXPECT_FALSE(QFile::exists(Path() + QStringLiteral(".lock")));
}

INSTANTIATE_TEST_SUITE_P(Cases, TwoWritersTest,
                         ::testing::Values(WritersCase{"OneFile", false},
                                           WritersCase{"TwoFoldersLinkedToOneFile", true}),
                         test::CaseName());

// Another copy that holds the lock past the wait (stopped, swapped out) may
// still write what it read before: nothing is written under it, and the same
// write, tried again once it lets go, keeps both wins.
TEST_F(RecordsMergeTest, AWriteWaitsForAHolderThatKeepsTheLock) {
    test::WriteBytes(Path(), "old\r\n");
    const QStringList lastRead = Read();
    QStringList written;
    {
        testing::OtherProcess holder([lock = Path() + QStringLiteral(".lock")] {
            static FileLock held(lock);  // kept until the process ends
            return held.Take(0) == FileLock::Outcome::Taken;
        });
        ASSERT_TRUE(holder.holding());
        EXPECT_EQ(WriteRecordsMerged(Path(), lastRead, {"old", "my win"}, &written, nullptr, 100),
                  RecordsWrite::Busy);
        EXPECT_EQ(Read(), QStringList{"old"});
        test::WriteBytes(Path(), "old\r\nother's win\r\n");  // the holder's own write
    }
    ASSERT_EQ(WriteRecordsMerged(Path(), lastRead, {"old", "my win"}, &written, nullptr),
              RecordsWrite::Written);
    const QStringList expected{"old", "other's win", "my win"};
    EXPECT_EQ(written, expected);
    EXPECT_EQ(Read(), expected);
}

// A lock file that a copy killed during a write left behind goes at the end of
// the program, unless another copy holds it then.
TEST_F(RecordsMergeTest, TheEndTidiesALockFileLeftBehindUnlessHeld) {
    const QString lock = Path() + QStringLiteral(".lock");
    test::WriteBytes(lock, "");
    ASSERT_TRUE(QFile::setPermissions(lock, QFile::ReadOwner | QFile::WriteOwner));
    {
        FileLock held(lock);
        ASSERT_EQ(held.Take(0), FileLock::Outcome::Taken);
        const int other = fork();
        ASSERT_GE(other, 0);
        if (other == 0) {
            TidyRecordsLock(Path());
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(other, &status, 0), other);
        EXPECT_TRUE(QFile::exists(lock));
        held.Release();
    }
    test::WriteBytes(lock, "");  // as a kill -9 leaves it
    ASSERT_TRUE(QFile::setPermissions(lock, QFile::ReadOwner | QFile::WriteOwner));
    TidyRecordsLock(Path());
    EXPECT_EQ(test::Entries(dir_.path()), QStringList());
}

}  // namespace
}  // namespace tambly
