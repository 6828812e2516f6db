// Records writes from more than one copy of the game: no copy's write drops a
// win another copy wrote since it read the file.

#include "storage/records_merge.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>

#include "storage/records_file.h"
#include "test_files.h"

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
    ASSERT_TRUE(WriteRecordsMerged(Path(), lastRead, {"old", "my win"}, &written, &error));
    const QStringList expected{"old", "other's win", "my win"};
    EXPECT_EQ(written, expected);
    EXPECT_EQ(Read(), expected);
    // The lock file goes with the write.
    EXPECT_EQ(test::Entries(dir_.path()), QStringList{"champions.sav"});
}

// Two processes, each a copy of the game winning again and again, as the
// records window writes: every win of both ends up in the file, each copy's in
// its own order.
TEST_F(RecordsMergeTest, TwoWritingProcessesLoseNoWin) {
    constexpr int kWins = 150;
    pid_t children[2] = {};
    for (int copy = 0; copy < 2; ++copy) {
        children[copy] = fork();
        ASSERT_GE(children[copy], 0);
        if (children[copy] != 0) continue;
        QStringList lastRead;
        ReadRecordsFile(Path(), &lastRead, nullptr);
        for (int win = 0; win < kWins; ++win) {
            QStringList list = lastRead;
            list.append(QStringLiteral("copy %1 win %2").arg(copy).arg(win));
            QStringList written;
            if (!WriteRecordsMerged(Path(), lastRead, list, &written, nullptr)) _exit(2);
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
}

}  // namespace
}  // namespace tambly
