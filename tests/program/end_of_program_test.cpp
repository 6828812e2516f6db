// The end of the program through the real message loop: closing the main window
// ends the loop even while the records window cannot write its file, the
// settings are written, and the records get one more try at the end.

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QListView>
#include <QMetaMethod>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "program/message_loop.h"
#include "storage/records_file.h"
#include "tests/support/find_control.h"
#include "tests/support/game_window.h"
#include "tests/support/qt_printers.h"
#include "windows/main_window.h"
#include "windows/records_form.h"

namespace tambly {
namespace {

using testing::DialogLog;
using testing::FakeDialogs;
using testing::Find;
using testing::GameWindow;

const QString kEntry = QStringLiteral("Игрок - строк = 12, ходов = 40.");

// What the session manager's end of the desktop session does to the game. The
// game's handler does not look at the manager, which only Qt can make, so none
// is passed.
void EndTheSession() {
    const QMetaObject& meta = QGuiApplication::staticMetaObject;
    const int index = QMetaMethod::fromSignal(&QGuiApplication::commitDataRequest).methodIndex();
    void* noManager[] = {nullptr, nullptr};
    QMetaObject::activate(qApp, &meta, index - meta.methodOffset(), noManager);
}

// The program's message loop, ended by the test's watchdog (status 3, *hung
// set) should it not end by itself within ten seconds.
int RunGuardedLoop(TForm1& form1, TForm3& form3, bool* hung) {
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [hung] {
        *hung = true;
        QCoreApplication::exit(3);
    });
    watchdog.start(10000);
    return RunMessageLoop(form1, form3);
}

// Each test in a fresh temporary folder, a portable copy's home; what the
// records window reports is kept apart from the main window's boxes.
class EndOfProgramTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QTemporaryDir dir;
    DialogLog recordDialogs;
    FakeDialogs recordBoxes{recordDialogs};
    const QStringList& recordErrors = recordDialogs.errors;
};

// How "Data/champions.sav" cannot be written, and whether "Data" appears
// between the failed close of the records window and the end.
struct UnwritableCase {
    const char* name;
    bool directoryInItsPlace;
    bool dataAppearsBeforeTheEnd;
    friend void PrintTo(const UnwritableCase& c, std::ostream* os) { *os << c.name; }
};

class UnwritableRecordsTest : public EndOfProgramTest,
                              public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(UnwritableRecordsTest, ExitWithTheRecordsWindowOpen) {
    const bool directoryInItsPlace = GetParam().directoryInItsPlace;
    const bool dataAppearsBeforeTheEnd = GetParam().dataAppearsBeforeTheEnd;
    if (directoryInItsPlace)
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Data/champions.sav")));

    const QString settingsPath = dir.filePath(QStringLiteral("kelvor.ini"));
    DialogLog dialogs;
    dialogs.answer = false;  // "Отмена": leave without saving the game
    GameWindow game(dir.path(), dialogs);
    TForm1& form1 = game.form;
    TForm3 form3(game.paths, recordBoxes, &form1);
    QObject::connect(&form1, &TForm1::ShowRecordsRequested, &form3, &TForm3::ShowRecords);
    QAbstractItemModel* list = Find<QListView>(form3, "ListBox1")->model();
    ASSERT_TRUE(list->insertRow(list->rowCount()));
    ASSERT_TRUE(list->setData(list->index(list->rowCount() - 1, 0), kEntry));
    // A directory in the file's place is already reported as unreadable.
    const qsizetype atStart = recordErrors.size();

    form1.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form1));
    Find<QAction>(form1, "Score1")->trigger();
    ASSERT_TRUE(form3.isVisible());
    QTest::mouseClick(Find<QPushButton>(form3, "Button1"), Qt::LeftButton);
    EXPECT_EQ(recordErrors.size(), atStart + 1);
    ASSERT_TRUE(form3.isVisible());  // the list is still there to be kept

    if (dataAppearsBeforeTheEnd) ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Data")));

    bool hung = false;
    QTimer::singleShot(0, &form1, [&] { Find<QAction>(form1, "Exit1")->trigger(); });
    const int result = RunGuardedLoop(form1, form3, &hung);

    ASSERT_FALSE(hung) << "the message loop went on after the main window had closed";
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(form1.isVisible());
    EXPECT_EQ(dialogs.questions, QStringList{QStringLiteral("Xотите сохранить игру?")});
    EXPECT_TRUE(dialogs.errors.isEmpty());

    QFile settings(settingsPath);
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly)) << "the settings file was not written";
    const QByteArray ini = settings.readAll();
    EXPECT_TRUE(ini.contains("[Size]"));
    EXPECT_TRUE(ini.contains("Width="));
    EXPECT_TRUE(ini.contains("[Options]"));

    if (dataAppearsBeforeTheEnd) {
        // The records reach the file after all, without another report.
        EXPECT_EQ(recordErrors.size(), atStart + 1);
        QStringList written;
        QString error;
        ASSERT_TRUE(ReadRecordsFile(game.paths.File(GameFile::Records), &written, &error));
        EXPECT_EQ(written, QStringList{kEntry});
    } else {
        // Still unwritten: said once more, at the end, and only once.
        EXPECT_EQ(recordErrors.size(), atStart + 2);
    }
}

INSTANTIATE_TEST_SUITE_P(, UnwritableRecordsTest,
                         ::testing::Values(UnwritableCase{"NoData", false, false},
                                           UnwritableCase{"ADirectoryInTheFilesPlace", true, false},
                                           UnwritableCase{"DataMadeBeforeTheEnd", false, true}),
                         [](const ::testing::TestParamInfo<UnwritableCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(EndOfProgramTest, RecordsAlreadyWrittenAreNotWrittenAgainAtTheEnd) {
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Data")));
    DialogLog dialogs;
    dialogs.answer = false;
    GameWindow game(dir.path(), dialogs);
    TForm1& form1 = game.form;
    TForm3 form3(game.paths, recordBoxes, &form1);
    form3.AddEntry(kEntry);
    // Taking the directory away now: a write at the end would fail loudly.
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("Data/champions.sav"))));
    ASSERT_TRUE(QDir(dir.path()).rmdir(QStringLiteral("Data")));

    form1.show();
    QTimer::singleShot(0, &form1, [&] { form1.close(); });
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(3); });
    watchdog.start(10000);
    EXPECT_EQ(RunMessageLoop(form1, form3), 0);
    EXPECT_TRUE(recordErrors.isEmpty());
}

// The end of the desktop session ends the game like a close without the
// question: the settings and the unwritten records are on disk before the
// session manager is answered, and the saved game is not touched.
TEST_F(EndOfProgramTest, EndOfSessionWritesWithoutAsking) {
    DialogLog dialogs;  // a question would be answered "ОК" and save the game
    GameWindow game(dir.path(), dialogs);
    TForm1& form1 = game.form;
    TForm3 form3(game.paths, recordBoxes, &form1);
    form3.AddEntry(kEntry);  // no "Data" yet: the entry is not on disk
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Data")));
    form1.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form1));
    form1.resize(400, 560);

    const QString settingsPath = game.paths.File(GameFile::Settings);
    const QString recordsPath = game.paths.File(GameFile::Records);
    bool writtenWhenAnswered = false;
    QTimer::singleShot(0, &form1, [&] {
        EndTheSession();
        writtenWhenAnswered = QFile::exists(settingsPath) && QFile::exists(recordsPath);
    });
    bool hung = false;
    const int result = RunGuardedLoop(form1, form3, &hung);

    ASSERT_FALSE(hung) << "the end of the session did not end the game";
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(writtenWhenAnswered);
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_FALSE(QFile::exists(game.paths.File(GameFile::SavedGame)));
    QFile settings(settingsPath);
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    const QByteArray ini = settings.readAll();
    EXPECT_TRUE(ini.contains("Width=400") && ini.contains("Height=560")) << ini.constData();
    QStringList written;
    QString error;
    ASSERT_TRUE(ReadRecordsFile(recordsPath, &written, &error));
    EXPECT_EQ(written, QStringList{kEntry});
}

}  // namespace
}  // namespace tambly
