// A folder named in an older single-byte encoding, or with bytes from an old
// archive, is no UTF-8; the game's files in it are saved and read all the same.

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <algorithm>

#include "storage/app_paths.h"
#include "storage/file_io.h"
#include "storage/path_bytes.h"
#include "storage/records_file.h"
#include "storage/saved_game_file.h"
#include "storage/settings_file.h"
#include "test_files.h"

namespace tambly {
namespace {

// Qt's own listing would need the folder's name as text.
QList<QByteArray> EntriesOf(const QByteArray& folder) {
    QList<QByteArray> entries;
    DIR* dir = opendir(folder.constData());
    if (dir == nullptr) return entries;
    while (const dirent* entry = readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..") entries.append(name);
    }
    closedir(dir);
    std::sort(entries.begin(), entries.end());
    return entries;
}

struct BytesCase {
    const char* name;
    QByteArray bytes;
    bool text;  // valid UTF-8, shown as it is
};

TEST(PathBytes, EveryByteComesBackAndOnlyTextShowsAsText) {
    const BytesCase cases[] = {
        {"ascii", "/home/player/Data", true},
        {"cyrillic utf-8", "/home/\xD0\xB8\xD0\xB3\xD1\x80\xD0\xB0", true},
        {"latin-1 e acute", "/srv/caf\xE9/Data", false},
        {"windows-1251 word", "/mnt/\xE8\xE3\xF0\xE0", false},
        {"cut short utf-8", "/a/\xD0", false},
        {"encoded surrogate", "/a/\xED\xA0\x80", false},
        {"overlong slash", "/a/\xC0\xAF", false},
    };
    for (const BytesCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = PathFromBytes(c.bytes);
        EXPECT_EQ(PathBytes(path), c.bytes);
        const QString shown = PathForPlayer(path);
        if (c.text) {
            EXPECT_EQ(shown, QString::fromUtf8(c.bytes));
        } else {
            EXPECT_TRUE(shown.contains(QChar::ReplacementCharacter));
        }
    }
}

// The current folder is the one whose name is no UTF-8, as for a game
// unpacked from an old archive and started in its folder.
class ByteNamedFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        folder_ = QFile::encodeName(dir_.path()) + "/caf\xE9 \xE8\xE3\xF0\xE0";
        ASSERT_EQ(mkdir(folder_.constData(), 0755), 0);
        ASSERT_EQ(chmod(folder_.constData(), 0755), 0);
        ASSERT_EQ(mkdir((folder_ + "/Data").constData(), 0755), 0);
        ASSERT_EQ(chmod((folder_ + "/Data").constData(), 0755), 0);
        saved_ = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(saved_, 0);
        ASSERT_EQ(chdir(folder_.constData()), 0);
    }
    void TearDown() override {
        if (saved_ >= 0) {
            EXPECT_EQ(fchdir(saved_), 0);
            close(saved_);
        }
    }
    QTemporaryDir dir_;
    QByteArray folder_;
    int saved_ = -1;
};

TEST_F(ByteNamedFolderTest, EveryFileIsSavedAndReadBack) {
    // The settings lie beside the program, here in the same folder.
    const AppPaths paths(PathFromBytes(folder_));
    ASSERT_EQ(paths.PortableDataRefusal(), QString());
    QString error;

    BoardSnapshot game;
    game.lines.assign(2, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    game.MovesMade = 5;
    ASSERT_TRUE(WriteSavedGameFile(paths.File(GameFile::SavedGame), game, &error))
        << error.toStdString();
    QByteArray bytes;
    ASSERT_TRUE(ReadWholeFile(paths.File(GameFile::SavedGame), &bytes, &error))
        << error.toStdString();
    EXPECT_EQ(bytes, FormatSavedGame(game));

    const QStringList entries{QStringLiteral("ИГРОК - строк = 3, ходов = 40.")};
    ASSERT_TRUE(WriteRecordsFile(paths.File(GameFile::Records), entries, &error))
        << error.toStdString();
    QStringList read;
    ASSERT_TRUE(ReadRecordsFile(paths.File(GameFile::Records), &read, &error))
        << error.toStdString();
    EXPECT_EQ(read, entries);

    Settings settings;
    settings.Width = 480;
    ASSERT_TRUE(WriteSettings(paths.File(GameFile::Settings), settings, &error))
        << error.toStdString();
    EXPECT_EQ(ReadSettings(paths.File(GameFile::Settings)).Width, 480);

    // Where the system has them, under the folder's own bytes.
    struct stat info {};
    for (const char* name : {"/Data/digigts.sav", "/Data/champions.sav", "/kelvor.ini"}) {
        EXPECT_EQ(lstat((folder_ + name).constData(), &info), 0) << name;
    }
    EXPECT_EQ(EntriesOf(folder_ + "/Data"), (QList<QByteArray>{"champions.sav", "digigts.sav"}));
}

// The folder's name in a message is as readable as it can be.
TEST_F(ByteNamedFolderTest, AnErrorShowsTheNameWithReplacementsForBytesThatAreNoText) {
    QByteArray bytes;
    QString error;
    const QString path = PathFromBytes(folder_ + "/Data");
    EXPECT_EQ(ReadFile(path, kMostBytesRead, &bytes, &error), ReadOutcome::Failed);
    EXPECT_TRUE(error.contains(QStringLiteral("caf\uFFFD \uFFFD\uFFFD\uFFFD\uFFFD/Data")))
        << error.toStdString();
}

}  // namespace
}  // namespace tambly
