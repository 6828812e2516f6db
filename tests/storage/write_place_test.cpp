// Where a write lands is where the system itself takes the path, and a folder
// the game will not write into is named with what the player can do about it.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "storage/app_paths.h"
#include "storage/file_io.h"
#include "storage/write_target.h"
#include "test_files.h"

namespace tambly {
namespace {

QByteArray Bytes(const QString& path) {
    return QFile::encodeName(path);
}

void MakeFolder(const QString& path) {
    ASSERT_TRUE(QDir().mkpath(path));
    ASSERT_EQ(chmod(Bytes(path).constData(), 0755), 0);
}

// "sub/DataLink/../Data": ".." is the parent of the folder the link leads to,
// not "sub". Read and write go the same way, and to the same place as any
// other program that opens the path.
TEST(WritePlace, DotDotAfterALinkGoesUpFromWhereTheLinkLeads) {
    QTemporaryDir dir;
    MakeFolder(dir.filePath("real/Data"));
    MakeFolder(dir.filePath("real/Elsewhere"));
    MakeFolder(dir.filePath("sub"));
    ASSERT_EQ(symlink("../real/Elsewhere", Bytes(dir.filePath("sub/DataLink")).constData()), 0);
    const QString path = dir.filePath("sub/DataLink/../Data/digigts.sav");

    QString error;
    ASSERT_TRUE(WriteFileAtomically(path, "1\r\n", &error)) << error.toStdString();
    EXPECT_EQ(test::ReadBytes(dir.filePath("real/Data/digigts.sav")), "1\r\n");
    QFile same(path);
    ASSERT_TRUE(same.open(QIODevice::ReadOnly));
    EXPECT_EQ(same.readAll(), "1\r\n");
    QByteArray bytes;
    ASSERT_TRUE(ReadWholeFile(path, &bytes, &error)) << error.toStdString();
    EXPECT_EQ(bytes, "1\r\n");
    EXPECT_EQ(test::Entries(dir.filePath("sub")), QStringList{"DataLink"});
}

// A "Data" open to the group, as a family might share it on purpose: the
// refusal at the start says how to close it.
TEST(WritePlace, AFolderOpenToOthersIsRefusedWithTheCommandThatClosesIt) {
    QTemporaryDir dir;
    MakeFolder(dir.filePath("game/Data"));
    MakeFolder(dir.filePath("program"));
    const QString data = dir.filePath("game/Data");
    ASSERT_EQ(chmod(Bytes(data).constData(), 0775), 0);
    const AppPaths paths(dir.filePath("program"), dir.filePath("game"));
    EXPECT_EQ(paths.PortableDataRefusal(),
              QStringLiteral("Игра не записывает в папку «%1»: в неё могут записывать другие "
                             "пользователи. Чтобы игра пользовалась ею, закройте её для записи "
                             "другим пользователям командой: chmod go-w '%1'")
                  .arg(data));
}

}  // namespace
}  // namespace tambly
