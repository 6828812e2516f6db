// The records window: its layout, and how the list travels between the window
// and Data/champions.sav.

#include "windows/records_form.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <cstring>
#include <functional>

#include "game/records_entry.h"
#include "storage/records_file.h"
#include "tab_stops.h"
#include "tests/support/fake_dialogs.h"
#include "tests/support/find_control.h"
#include "tests/support/hand_layout_check.h"
#include "ui/message_boxes.h"

namespace tambly {
namespace {

using testing::Find;

// The fixture files are Windows-1251; built by hand here so the test does not
// lean on the code under test to encode them.
QByteArray Cp1251(const QString& text) {
    QByteArray bytes;
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80) {
            bytes.append(static_cast<char>(u));
        } else if (u >= 0x0410 && u <= 0x044F) {
            bytes.append(static_cast<char>(0xC0 + (u - 0x0410)));
        } else if (u == 0x0401) {
            bytes.append(static_cast<char>(0xA8));
        } else if (u == 0x0451) {
            bytes.append(static_cast<char>(0xB8));
        } else {
            qFatal("fixture text outside the test's small code page table");
        }
    }
    return bytes;
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return "<unreadable>";
    }
    return file.readAll();
}

bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// Hands the next modal message box, once it is up, to `look`, then answers it.
void AnswerTheNextBox(std::function<void(const QMessageBox&)> look) {
    QTimer::singleShot(0, [look = std::move(look)] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            look(*box);
            box->done(QMessageBox::Ok);
        }
    });
}

const QString kFirst = QStringLiteral("Игрок - строк = 12, ходов = 40.");
const QString kThird = QStringLiteral("Маша - строк = 9, ходов = 31.");

// A portable copy in a temporary folder with an empty Data folder: the records
// file goes there. The window's reports are collected in `reports` instead of
// popping up a modal box.
class RecordsFormTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("Data")));
    }

    QString DataPath() const { return dir_.filePath(QStringLiteral("Data")); }
    QString RecordsPath() const { return dir_.filePath(QStringLiteral("Data/champions.sav")); }

    QTemporaryDir dir_;
    const AppPaths paths_{dir_.path(), dir_.path()};
    testing::DialogLog log_;
    testing::FakeDialogs boxes_{log_};
    const QStringList& reports = log_.errors;
};

TEST_F(RecordsFormTest, WindowIsAFixedToolWindow) {
    TForm3 form(paths_, boxes_);
    testing::ExpectFixedHiddenWindow(form, QStringLiteral("Рекорды"), QSize(288, 216), Qt::Tool);
}

TEST_F(RecordsFormTest, ControlsStandWhereTheyBelong) {
    TForm3 form(paths_, boxes_);
    for (const testing::ControlPlace& control : {
             testing::ControlPlace{"Label1", {8, 8}, {250, 26}},
             testing::ControlPlace{"ListBox1", {8, 40}, {272, 136}},
             testing::ControlPlace{"Button1", {104, 184}, {75, 25}},
         }) {
        testing::ExpectControlPlace(form, control);
    }
}

TEST_F(RecordsFormTest, ControlsCarryTheirTexts) {
    TForm3 form(paths_, boxes_);
    const auto* caption = Find<QLabel>(form, "Label1");
    EXPECT_EQ(caption->text(),
              QStringLiteral("Имя победителя и количество строк за которые пройдена игра"));
    EXPECT_TRUE(caption->wordWrap());
    // Both lines fit the label's fixed box.
    EXPECT_LE(caption->heightForWidth(caption->width()), caption->height());
    EXPECT_EQ(Find<QPushButton>(form, "Button1")->text(), QStringLiteral("Понятно"));
}

// The rows the list shows.
int Rows(TForm3& form) {
    return Find<QListView>(form, "ListBox1")->model()->rowCount();
}

TEST_F(RecordsFormTest, ListIsUnsortedSingleSelectionAndFirstInTabOrder) {
    TForm3 form(paths_, boxes_);
    const auto* list = Find<QListView>(form, "ListBox1");
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(list->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_TRUE(list->uniformItemSizes());
    EXPECT_EQ(TabStops(&form), (QList<QWidget*>{Find<QListView>(form, "ListBox1"),
                                                Find<QPushButton>(form, "Button1")}));
}

TEST_F(RecordsFormTest, ReadsTheWindows1251FileWhenFirstShown) {
    ASSERT_TRUE(WriteAll(RecordsPath(), Cp1251(kFirst + "\r\n\r\n" + kThird + "\r\n")));
    TForm3 form(paths_, boxes_);
    // The start only looks at the file.
    EXPECT_FALSE(form.EntriesRead());
    EXPECT_EQ(Rows(form), 0);
    form.ShowRecords();
    EXPECT_TRUE(form.EntriesRead());
    EXPECT_EQ(Rows(form), 3);
    EXPECT_EQ(form.Entries(), (QStringList{kFirst, QString(), kThird}));
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(RecordsFormTest, MissingFileGivesAnEmptyListSilently) {
    TForm3 form(paths_, boxes_);
    form.ShowRecords();
    EXPECT_EQ(Rows(form), 0);
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_FALSE(QFile::exists(RecordsPath()));
}

TEST_F(RecordsFormTest, UnreadableFileIsReportedAtTheStartAndTheListStartsEmpty) {
    ASSERT_TRUE(QDir(DataPath()).mkdir(QStringLiteral("champions.sav")));
    TForm3 form(paths_, boxes_);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports.first().contains(QStringLiteral("champions.sav")))
        << reports.first().toStdString();
    form.ShowRecords();
    EXPECT_EQ(reports.size(), 1);
    EXPECT_EQ(Rows(form), 0);
}

// A file that went bad after the start is said when the list is first shown.
TEST_F(RecordsFormTest, FileUnreadableSinceTheStartIsReportedWhenShown) {
    ASSERT_TRUE(WriteAll(RecordsPath(), Cp1251(kFirst + "\r\n")));
    TForm3 form(paths_, boxes_);
    ASSERT_TRUE(QFile::remove(RecordsPath()));
    ASSERT_TRUE(QDir(DataPath()).mkdir(QStringLiteral("champions.sav")));
    EXPECT_TRUE(reports.isEmpty());
    form.ShowRecords();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports.first().contains(QStringLiteral("champions.sav")));
    EXPECT_EQ(Rows(form), 0);
}

// Wins before the list is ever read: each goes straight to the file after
// what it held, and the window then shows all of them, the newest chosen.
TEST_F(RecordsFormTest, WinsBeforeTheListIsReadKeepTheFile) {
    ASSERT_TRUE(WriteAll(RecordsPath(), Cp1251(kFirst + "\r\n")));
    TForm3 form(paths_, boxes_);
    ASSERT_FALSE(form.EntriesRead());
    const QString second = QStringLiteral("Петя - строк = 5, ходов = 20.");
    form.AddEntry(kThird);
    form.AddEntry(second);
    EXPECT_EQ(ReadAll(RecordsPath()), Cp1251(kFirst + "\r\n" + kThird + "\r\n" + second + "\r\n"));
    form.ShowRecords();
    EXPECT_EQ(form.Entries(), (QStringList{kFirst, kThird, second}));
    EXPECT_EQ(Find<QListView>(form, "ListBox1")->currentIndex().row(), 2);
    EXPECT_TRUE(reports.isEmpty());
}

// A win whose write fails before the list is read stays after the file's
// entries once they are read, and reaches the file with the next write.
TEST_F(RecordsFormTest, UnwrittenWinBeforeTheListIsReadFollowsTheFile) {
    ASSERT_TRUE(WriteAll(RecordsPath(), Cp1251(kFirst + "\r\n")));
    TForm3 form(paths_, boxes_);
    // A folder others may write to: the game refuses to write there, whoever
    // runs the test (root too), and the file can still be read.
    const QByteArray data = QFile::encodeName(DataPath());
    ASSERT_EQ(::chmod(data.constData(), 0777), 0);
    form.AddEntry(kThird);
    ASSERT_EQ(::chmod(data.constData(), 0700), 0);
    EXPECT_EQ(reports.size(), 1);
    EXPECT_EQ(ReadAll(RecordsPath()), Cp1251(kFirst + "\r\n"));
    form.ShowRecords();
    EXPECT_EQ(form.Entries(), (QStringList{kFirst, kThird}));
    EXPECT_EQ(Find<QListView>(form, "ListBox1")->currentIndex().row(), 1);
    ASSERT_TRUE(form.close());
    EXPECT_EQ(ReadAll(RecordsPath()), Cp1251(kFirst + "\r\n" + kThird + "\r\n"));
}

// A FIFO at the records' name has no writer: reading it must not wait for one.
TEST_F(RecordsFormTest, AFifoAtTheRecordsNameIsReportedByNameWithoutWaiting) {
    ASSERT_EQ(mkfifo(QFile::encodeName(RecordsPath()).constData(), 0600), 0);
    TForm3 form(paths_, boxes_);
    form.ShowRecords();
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports.first().contains(u'«' + RecordsPath() + u'»'))
        << reports.first().toStdString();
    EXPECT_EQ(Rows(form), 0);
}

TEST_F(RecordsFormTest, ReportIsAnErrorBoxWithTheApplicationTitle) {
    ASSERT_TRUE(QDir(DataPath()).mkdir(QStringLiteral("champions.sav")));
    QApplication::setApplicationDisplayName(QStringLiteral("Тамбли 2.0 beta"));
    QString seenTitle = QStringLiteral("<no box>");
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    AnswerTheNextBox([&](const QMessageBox& box) {
        seenTitle = box.windowTitle();
        seenIcon = box.icon();
    });
    MessageBoxDialogs boxes;
    TForm3 form(paths_, boxes);
    EXPECT_EQ(seenTitle, QStringLiteral("Тамбли 2.0 beta"));
    EXPECT_EQ(seenIcon, QMessageBox::Critical);
}

// The records window is hidden at start and has never been placed: a box over
// it would stand in the screen's corner. It stands over the main window,
// hidden yet too, where that will show.
TEST_F(RecordsFormTest, StartErrorBoxStandsWhereTheMainWindowWillBe) {
    ASSERT_TRUE(QDir(DataPath()).mkdir(QStringLiteral("champions.sav")));
    QWidget main;
    main.setGeometry(300, 120, 352, 617);
    QWidget* boxParent = nullptr;
    QRect boxGeometry;
    AnswerTheNextBox([&](const QMessageBox& box) {
        boxParent = box.parentWidget();
        boxGeometry = box.geometry();
    });
    MessageBoxDialogs boxes;
    TForm3 form(paths_, boxes, &main);
    EXPECT_EQ(boxParent, &main);
    EXPECT_TRUE(main.geometry().contains(boxGeometry.center()))
        << "box at " << boxGeometry.center().x() << "," << boxGeometry.center().y();
}

TEST_F(RecordsFormTest, AddEntryAppendsAndWritesAtOnceWhileHidden) {
    ASSERT_TRUE(WriteAll(RecordsPath(), Cp1251(kFirst + "\r\n")));
    TForm3 form(paths_, boxes_);
    form.AddEntry(QString::fromStdString(RecordsEntry("Маша", "9", "31")));
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.Entries(), (QStringList{kFirst, kThird}));
    // The older, longer game stays first: the list is never ranked.
    EXPECT_EQ(ReadAll(RecordsPath()), Cp1251(kFirst + "\r\n" + kThird + "\r\n"));
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(RecordsFormTest, AddEntryShowsTheTextAsItIsStored) {
    TForm3 form(paths_, boxes_);
    form.AddEntry(QStringLiteral("Ва\r\nся - строк = 3, ходов = 1."));
    const QString shown = form.Entries().value(0);
    EXPECT_FALSE(shown.contains(QLatin1Char('\n')));
    // What the window shows is exactly what the file gives back.
    QStringList reread;
    QString error;
    ASSERT_TRUE(ReadRecordsFile(RecordsPath(), &reread, &error));
    EXPECT_EQ(reread, QStringList{shown});
}

TEST_F(RecordsFormTest, CloseWritesTheListAndHides) {
    // Lone LF line ends on the way in, CR LF on the way out.
    ASSERT_TRUE(WriteAll(RecordsPath(), Cp1251(kFirst + "\n\n" + kThird + "\n")));
    TForm3 form(paths_, boxes_);
    form.ShowRecords();
    ASSERT_TRUE(form.isVisible());
    ASSERT_TRUE(form.close());
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(ReadAll(RecordsPath()), Cp1251(kFirst + "\r\n\r\n" + kThird + "\r\n"));
    EXPECT_TRUE(reports.isEmpty());
    // Hidden, not destroyed: showing again shows the same list.
    form.ShowRecords();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(Rows(form), 3);
}

TEST_F(RecordsFormTest, ButtonClosesLikeTheCloseBox) {
    ASSERT_TRUE(WriteAll(RecordsPath(), Cp1251(kFirst + "\n")));
    TForm3 form(paths_, boxes_);
    form.ShowRecords();
    QTest::mouseClick(Find<QPushButton>(form, "Button1"), Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(ReadAll(RecordsPath()), Cp1251(kFirst + "\r\n"));
}

// Two copies of the game on one records file, each with its own window:
// neither write drops the other copy's win, and each list shows the file.
TEST_F(RecordsFormTest, AWriteKeepsTheWinsAnotherCopyWroteMeanwhile) {
    ASSERT_TRUE(WriteAll(RecordsPath(), Cp1251(kFirst + "\r\n")));
    TForm3 mine(paths_, boxes_);
    TForm3 other(paths_, boxes_);
    const QString second = QStringLiteral("Петя - строк = 5, ходов = 20.");
    const QStringList all{kFirst, kThird, second};
    const QByteArray file = Cp1251(kFirst + "\r\n" + kThird + "\r\n" + second + "\r\n");

    other.AddEntry(kThird);
    mine.AddEntry(second);
    EXPECT_EQ(ReadAll(RecordsPath()), file);
    EXPECT_EQ(mine.Entries(), all);

    // The other window's close writes its list, which never had "second".
    other.ShowRecords();
    ASSERT_TRUE(other.close());
    EXPECT_EQ(ReadAll(RecordsPath()), file);
    EXPECT_EQ(other.Entries(), all);
    EXPECT_TRUE(reports.isEmpty());
}

// Another copy of the game that holds the records' lock, having read the
// file, and is stopped before it writes: a process that keeps the lock while
// SIGSTOP'd. Continued, it writes what it read and its own win.
class StoppedWriter {
  public:
    StoppedWriter(const QString& records, const QByteArray& ownWin) {
        const QByteArray name = QFile::encodeName(records);
        const QByteArray lockName = name + ".lock";
        const QByteArray tempName = name + ".other";
        int ready[2];
        if (::pipe(ready) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            // Plain system calls only: the test's threads did not come along.
            ::close(ready[0]);
            const int lock = ::open(lockName.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            const int file = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
            char bytes[4096];
            const ssize_t size = file < 0 ? -1 : ::read(file, bytes, sizeof bytes);
            const bool ok = lock >= 0 && ::flock(lock, LOCK_EX) == 0 && size >= 0 &&
                            static_cast<size_t>(size) + ownWin.size() <= sizeof bytes;
            (void)!::write(ready[1], ok ? "1" : "0", 1);
            if (!ok) ::_exit(1);
            ::raise(SIGSTOP);
            std::memcpy(bytes + size, ownWin.constData(), ownWin.size());
            const int temp = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const bool written =
                temp >= 0 && ::write(temp, bytes, size + ownWin.size()) == size + ownWin.size() &&
                ::close(temp) == 0 && ::rename(tempName.constData(), name.constData()) == 0;
            ::unlink(lockName.constData());
            ::_exit(written ? 0 : 1);
        }
        ::close(ready[1]);
        char ok = '0';
        int status = 0;
        stopped_ = pid_ > 0 && ::read(ready[0], &ok, 1) == 1 && ok == '1' &&
                   ::waitpid(pid_, &status, WUNTRACED) == pid_ && WIFSTOPPED(status);
        ::close(ready[0]);
    }
    ~StoppedWriter() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    StoppedWriter(const StoppedWriter&) = delete;
    StoppedWriter& operator=(const StoppedWriter&) = delete;

    bool stopped() const { return stopped_; }
    // Lets it go on, and whether its write went through.
    bool ContinueAndWait() {
        int status = 0;
        const bool done = ::kill(pid_, SIGCONT) == 0 && ::waitpid(pid_, &status, 0) == pid_ &&
                          WIFEXITED(status) && WEXITSTATUS(status) == 0;
        pid_ = -1;
        return done;
    }

  private:
    pid_t pid_ = -1;
    bool stopped_ = false;
};

// A win while that copy is stopped is not written where the copy's write
// would replace it: the player is told, and the win reaches the file after
// the other copy's, however long that copy stays stopped.
TEST_F(RecordsFormTest, AWinWaitsForACopyStoppedInTheMiddleOfItsWrite) {
    const QString other = QStringLiteral("Петя - строк = 5, ходов = 20.");
    ASSERT_TRUE(WriteAll(RecordsPath(), Cp1251(kFirst + "\r\n")));
    StoppedWriter copy(RecordsPath(), Cp1251(other + "\r\n"));
    ASSERT_TRUE(copy.stopped());

    TForm3 form(paths_, boxes_);
    form.AddEntry(kThird);
    ASSERT_EQ(log_.infos.size(), 1);
    EXPECT_TRUE(log_.infos.first().contains(RecordsPath())) << log_.infos.first().toStdString();
    EXPECT_EQ(ReadAll(RecordsPath()), Cp1251(kFirst + "\r\n"));
    // Closed meanwhile, the window keeps the win and goes.
    form.ShowRecords();
    EXPECT_TRUE(form.close());

    ASSERT_TRUE(copy.ContinueAndWait());
    const QByteArray all = Cp1251(kFirst + "\r\n" + other + "\r\n" + kThird + "\r\n");
    // The window tries again now and then; the wait ends when the file is
    // right, or long after any try should have come.
    const QDeadlineTimer deadline(20000);
    while (ReadAll(RecordsPath()) != all && !deadline.hasExpired()) QTest::qWait(50);
    EXPECT_EQ(ReadAll(RecordsPath()), all);
    EXPECT_EQ(form.Entries(), (QStringList{kFirst, other, kThird}));
    EXPECT_EQ(log_.infos.size(), 1);
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(RecordsFormTest, ShowsCentredOverTheMainWindowAndStaysPutWhenShownAgain) {
    QWidget main;
    main.setGeometry(120, 80, 352, 617);
    main.show();
    TForm3 form(paths_, boxes_, &main);
    form.ShowRecords();
    ASSERT_TRUE(form.isVisible());
    const QPoint offset = form.frameGeometry().center() - main.frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 2) << "off by " << offset.x() << "," << offset.y();

    form.move(10, 20);
    const QPoint moved = form.pos();
    form.ShowRecords();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.pos(), moved);
}

// How the file is kept from being written.
enum class WriteBlock { DataDirectoryMissing, DirectoryWhereFileGoes };

const char* NameOf(WriteBlock block) {
    return block == WriteBlock::DataDirectoryMissing ? "NoDataDirectory"
                                                     : "ADirectoryWhereTheFileGoes";
}
void PrintTo(WriteBlock block, std::ostream* os) {
    *os << NameOf(block);
}

class FailedWriteTest : public RecordsFormTest, public ::testing::WithParamInterface<WriteBlock> {};

TEST_P(FailedWriteTest, KeepsTheWindowOpenAndTheEntry) {
    const WriteBlock block = GetParam();
    if (block == WriteBlock::DataDirectoryMissing) {
        ASSERT_TRUE(QDir(DataPath()).removeRecursively());
    } else {
        ASSERT_TRUE(QDir(DataPath()).mkdir(QStringLiteral("champions.sav")));
    }
    TForm3 form(paths_, boxes_);
    const qsizetype reportsAtStart = reports.size();

    form.AddEntry(kFirst);
    EXPECT_EQ(reports.size(), reportsAtStart + 1);
    EXPECT_EQ(form.Entries(), QStringList{kFirst});

    form.ShowRecords();
    ASSERT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(reports.size(), reportsAtStart + 2);
    EXPECT_EQ(form.Entries(), QStringList{kFirst});

    // Once the way is clear, the next close goes through and writes it.
    if (block == WriteBlock::DataDirectoryMissing) {
        ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("Data")));
    } else {
        ASSERT_TRUE(QDir(RecordsPath()).removeRecursively());
    }
    ASSERT_TRUE(form.close());
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(ReadAll(RecordsPath()), Cp1251(kFirst + "\r\n"));
    EXPECT_EQ(reports.size(), reportsAtStart + 2);
}

INSTANTIATE_TEST_SUITE_P(, FailedWriteTest,
                         ::testing::Values(WriteBlock::DataDirectoryMissing,
                                           WriteBlock::DirectoryWhereFileGoes),
                         [](const ::testing::TestParamInfo<WriteBlock>& info) {
                             return std::string(NameOf(info.param));
                         });

}  // namespace
}  // namespace tambly
