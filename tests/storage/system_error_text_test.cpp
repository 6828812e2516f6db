// The system's reasons for failed reads and writes come out in Russian.

#include "storage/system_error_text.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <cerrno>

#include "storage/file_io.h"
#include "test_files.h"

namespace tambly {
namespace {

// `name` becomes the suffix of the test's name through test::CaseName, so it must be unique in the
// table and hold only letters, digits or underscores. `russian` must end in a NUL, since
// QString::fromUtf16 is given no length.
struct ReasonCase {
    const char* name;
    int errnoValue;
    const char16_t* russian;
};

class ReasonTest : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(ReasonTest, QtsTextForTheErrnoBecomesRussian) {
    // The input is taken from Qt at run time, not spelled out, so the case follows the text this
    // system gives for the errno.
    const QString system = qt_error_string(GetParam().errnoValue);
    EXPECT_EQ(RussianReason(system), QString::fromUtf16(GetParam().russian));
    EXPECT_EQ(SystemErrorText(GetParam().errnoValue), QString::fromUtf16(GetParam().russian));
}

INSTANTIATE_TEST_SUITE_P(
    Errnos, ReasonTest,
    ::testing::Values(ReasonCase{"NoSuchFile", ENOENT, u"нет такого файла или папки"},
                      ReasonCase{"PermissionDenied", EACCES, u"доступ запрещён"},
                      ReasonCase{"IsADirectory", EISDIR, u"это папка, а не файл"},
                      ReasonCase{"NotADirectory", ENOTDIR, u"часть пути не является папкой"},
                      ReasonCase{"DiskFull", ENOSPC, u"на диске не осталось места"},
                      ReasonCase{"FileTooLarge", EFBIG, u"файл слишком велик"},
                      ReasonCase{"ReadOnly", EROFS,
                                 u"файловая система доступна только для чтения"}),
    test::CaseName());

// This wording does not come from an errno, so the table above cannot cover it; it must lead to
// the same Russian as EISDIR.
TEST(RussianReasonTest, QtsOwnTextForADirectoryBecomesRussian) {
    EXPECT_EQ(RussianReason(QStringLiteral("file to open is a directory")),
              u"это папка, а не файл");
}

TEST(RussianReasonTest, AnUnknownTextStaysAsItIs) {
    EXPECT_EQ(RussianReason(QStringLiteral("something new")), QStringLiteral("something new"));
}

// EDOM has no Russian text, so the system's own must come through unchanged rather than be lost.
TEST(RussianReasonTest, AnUnknownErrnoKeepsTheSystemsText) {
    EXPECT_EQ(SystemErrorText(EDOM), qt_error_string(EDOM));
}

// Each test gets a fresh, empty folder, so a path not made in the test is sure to be missing.
class FileErrorTest : public ::testing::Test {
  protected:
    QTemporaryDir dir_;
};

TEST_F(FileErrorTest, ReadingAMissingFileGivesARussianSentence) {
    const QString path = dir_.filePath("digigts.sav");
    QByteArray bytes;
    QString error;
    EXPECT_FALSE(ReadWholeFile(path, &bytes, &error));
    EXPECT_EQ(
        error,
        QStringLiteral("Не удалось открыть файл «%1»: нет такого файла или папки.").arg(path));
}

TEST_F(FileErrorTest, ReadingAFolderGivesARussianSentence) {
    // A folder under the file's name makes the read fail, and `error` must give the folder reason.
    ASSERT_TRUE(QDir(dir_.path()).mkdir("digigts.sav"));
    const QString path = dir_.filePath("digigts.sav");
    QByteArray bytes;
    QString error;
    EXPECT_FALSE(ReadWholeFile(path, &bytes, &error));
    EXPECT_EQ(error,
              QStringLiteral("Не удалось открыть файл «%1»: это папка, а не файл.").arg(path));
}

TEST_F(FileErrorTest, WritingIntoAMissingFolderGivesARussianSentence) {
    // "Data" is never made, so creation fails with ENOENT. The sentence must name the path the
    // caller passed.
    const QString path = dir_.filePath("Data/digigts.sav");
    QString error;
    EXPECT_FALSE(WriteFileAtomically(path, "1\r\n", &error));
    EXPECT_EQ(
        error,
        QStringLiteral("Не удалось создать файл «%1»: нет такого файла или папки.").arg(path));
}

}  // namespace
}  // namespace tambly
