// What lies at the name of one of the game's files need not be a file: a
// FIFO, a link to a device, a folder, or a file far larger than the game ever
// writes. Reading never waits for a writer and never takes more than a file of
// its kind can hold; it fails with a sentence that names the file, and the
// game goes on as for any unreadable file.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "storage/file_io.h"
#include "storage/records_file.h"
#include "storage/settings_file.h"
#include "test_files.h"

namespace tambly {
namespace {

struct NotAFileCase {
    const char* name;
    // Puts the thing at `path`, for a file whose kind allows `mostBytes`.
    bool (*make)(const QByteArray& path, qint64 mostBytes);
    friend void PrintTo(const NotAFileCase& c, std::ostream* os) { *os << c.name; }
};

bool MakeFifo(const QByteArray& path, qint64) {
    return mkfifo(path.constData(), 0600) == 0;
}
bool LinkToZero(const QByteArray& path, qint64) {
    return symlink("/dev/zero", path.constData()) == 0;
}
bool MakeFolder(const QByteArray& path, qint64) {
    return mkdir(path.constData(), 0700) == 0;
}
// Sparse: as large as it looks, yet nothing to write.
bool MakeOversized(const QByteArray& path, qint64 mostBytes) {
    const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    const bool made = fd >= 0 && ftruncate(fd, mostBytes + 1) == 0;
    if (fd >= 0) close(fd);
    return made;
}

class NotAFileTest : public ::testing::TestWithParam<NotAFileCase> {
  protected:
    QString Make(const char* name, qint64 mostBytes) {
        const QString path = dir_.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(GetParam().make(QFile::encodeName(path), mostBytes));
        return path;
    }
    QTemporaryDir dir_;
};

TEST_P(NotAFileTest, TheRecordsAreAnErrorThatNamesTheFile) {
    const QString path = Make("champions.sav", kMostRecordsBytes);
    QStringList entries{QStringLiteral("kept")};
    QString error;
    EXPECT_FALSE(ReadRecordsFile(path, &entries, &error));
    EXPECT_TRUE(error.contains(u'«' + path + u'»')) << error.toStdString();
    EXPECT_EQ(entries, QStringList{QStringLiteral("kept")});
}

TEST_P(NotAFileTest, TheSettingsAreTheDefaultsAndAreNotWrittenOver) {
    const QString path = Make("kelvor.ini", kMostBytesRead);
    const Settings read = ReadSettings(path);
    EXPECT_EQ(read.Width, Settings{}.Width);
    EXPECT_EQ(read.Sound, Settings{}.Sound);
    struct stat before {};
    ASSERT_EQ(lstat(QFile::encodeName(path).constData(), &before), 0);

    Settings changed;
    changed.Width = 500;
    QString error;
    EXPECT_FALSE(WriteSettings(path, changed, &error));
    EXPECT_TRUE(error.contains(u'«' + path + u'»')) << error.toStdString();
    struct stat after {};
    ASSERT_EQ(lstat(QFile::encodeName(path).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(test::Entries(dir_.path()), QStringList{QStringLiteral("kelvor.ini")});
}

TEST_P(NotAFileTest, TheSavedGameIsAnErrorThatNamesTheFile) {
    const QString path = Make("digigts.sav", kMostBytesRead);
    QByteArray bytes;
    QString error;
    EXPECT_EQ(ReadFile(path, kMostBytesRead, &bytes, &error), ReadOutcome::Failed);
    EXPECT_TRUE(error.startsWith(QStringLiteral("Не удалось ")) &&
                error.contains(u'«' + path + u'»'))
        << error.toStdString();
    EXPECT_TRUE(bytes.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, NotAFileTest,
                         ::testing::Values(NotAFileCase{"Fifo", MakeFifo},
                                           NotAFileCase{"LinkToDevZero", LinkToZero},
                                           NotAFileCase{"Folder", MakeFolder},
                                           NotAFileCase{"Oversized", MakeOversized}),
                         test::CaseName());

// A file exactly as large as its kind allows is still read whole.
TEST(BoundedRead, AFileAtTheLimitIsReadWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath("digigts.sav");
    const QByteArray full(static_cast<qsizetype>(kMostBytesRead), '7');
    test::WriteBytes(path, full);
    QByteArray bytes;
    QString error;
    ASSERT_EQ(ReadFile(path, kMostBytesRead, &bytes, &error), ReadOutcome::Read)
        << error.toStdString();
    EXPECT_EQ(bytes, full);
}

}  // namespace
}  // namespace tambly
