// The end of the program through the real message loop: closing the main window
// ends the loop even while the records window cannot write its file, the
// settings are written, and the records get one more try at the end.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QListWidget>
#include <QMetaMethod>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "storage/records_file.h"
#include "tests/support/find_control.h"
#include "tests/support/game_window.h"
#include "windows/main_window.h"
#include "program/message_loop.h"
#include "windows/records_form.h"

using tambly::TForm1;
using tambly::TForm3;
using tambly::testing::DialogLog;
using tambly::testing::FakeDialogs;
using tambly::testing::Find;
using tambly::testing::GameWindow;

namespace {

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
    return tambly::RunMessageLoop(form1, form3);
}

}  // namespace

class EndOfProgramTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        tempDir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir().isValid());
    }
    void cleanup() { tempDir.reset(); }

    // How "Data/champions.sav" cannot be written, and whether "Data" appears
    // between the failed close of the records window and the end.
    void exitWithAnUnwritableRecordsWindowOpen_data() {
        QTest::addColumn<bool>("directoryInItsPlace");
        QTest::addColumn<bool>("dataAppearsBeforeTheEnd");
        QTest::newRow("no Data") << false << false;
        QTest::newRow("a directory in the file's place") << true << false;
        QTest::newRow("Data made before the end") << false << true;
    }
    void exitWithAnUnwritableRecordsWindowOpen() {
        QFETCH(bool, directoryInItsPlace);
        QFETCH(bool, dataAppearsBeforeTheEnd);
        if (directoryInItsPlace)
            QVERIFY(QDir(dir().path()).mkpath(QStringLiteral("Data/champions.sav")));

        const QString settingsPath = dir().filePath(QStringLiteral("kelvor.ini"));
        DialogLog dialogs;
        dialogs.answer = false;  // "Отмена": leave without saving the game
        GameWindow game(dir().path(), dialogs);
        TForm1& form1 = game.form;
        DialogLog recordDialogs;
        const QStringList& recordErrors = recordDialogs.errors;
        TForm3 form3(game.paths, &form1, std::make_unique<FakeDialogs>(recordDialogs));
        connect(&form1, &TForm1::ShowRecordsRequested, &form3, &TForm3::ShowRecords);
        Find<QListWidget>(form3, "ListBox1")->addItem(kEntry);
        // A directory in the file's place is already reported as unreadable.
        const qsizetype atStart = recordErrors.size();

        form1.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form1));
        tambly::testing::Find<QAction>(form1, "Score1")->trigger();
        QVERIFY(form3.isVisible());
        QTest::mouseClick(Find<QPushButton>(form3, "Button1"), Qt::LeftButton);
        QCOMPARE(recordErrors.size(), atStart + 1);
        QVERIFY(form3.isVisible());  // the list is still there to be kept

        if (dataAppearsBeforeTheEnd) QVERIFY(QDir(dir().path()).mkpath(QStringLiteral("Data")));

        bool hung = false;
        QTimer::singleShot(0, &form1,
                           [&] { tambly::testing::Find<QAction>(form1, "Exit1")->trigger(); });
        const int result = RunGuardedLoop(form1, form3, &hung);

        QVERIFY2(!hung, "the message loop went on after the main window had closed");
        QCOMPARE(result, 0);
        QVERIFY(!form1.isVisible());
        QCOMPARE(dialogs.questions, QStringList{QStringLiteral("Xотите сохранить игру?")});
        QVERIFY(dialogs.errors.isEmpty());

        QFile settings(settingsPath);
        QVERIFY2(settings.open(QIODevice::ReadOnly), "the settings file was not written");
        const QByteArray ini = settings.readAll();
        QVERIFY(ini.contains("[Size]"));
        QVERIFY(ini.contains("Width="));
        QVERIFY(ini.contains("[Options]"));

        if (dataAppearsBeforeTheEnd) {
            // The records reach the file after all, without another report.
            QCOMPARE(recordErrors.size(), atStart + 1);
            QStringList written;
            QString error;
            QVERIFY(tambly::ReadRecordsFile(game.paths.File(tambly::GameFile::Records), &written,
                                            &error));
            QCOMPARE(written, QStringList{kEntry});
        } else {
            // Still unwritten: said once more, at the end, and only once.
            QCOMPARE(recordErrors.size(), atStart + 2);
        }
    }

    void recordsAlreadyWrittenAreNotWrittenAgainAtTheEnd() {
        QVERIFY(QDir(dir().path()).mkpath(QStringLiteral("Data")));
        DialogLog dialogs;
        dialogs.answer = false;
        GameWindow game(dir().path(), dialogs);
        TForm1& form1 = game.form;
        DialogLog recordDialogs;
        const QStringList& recordErrors = recordDialogs.errors;
        TForm3 form3(game.paths, &form1, std::make_unique<FakeDialogs>(recordDialogs));
        form3.AddEntry(kEntry);
        // Taking the directory away now: a write at the end would fail loudly.
        QVERIFY(QFile::remove(dir().filePath(QStringLiteral("Data/champions.sav"))));
        QVERIFY(QDir(dir().path()).rmdir(QStringLiteral("Data")));

        form1.show();
        QTimer::singleShot(0, &form1, [&] { form1.close(); });
        QTimer watchdog;
        connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(3); });
        watchdog.start(10000);
        QCOMPARE(tambly::RunMessageLoop(form1, form3), 0);
        QVERIFY(recordErrors.isEmpty());
    }

    // The end of the desktop session ends the game like a close without the
    // question: the settings and the unwritten records are on disk before the
    // session manager is answered, and the saved game is not touched.
    void endOfSessionWritesWithoutAsking() {
        DialogLog dialogs;  // a question would be answered "ОК" and save the game
        GameWindow game(dir().path(), dialogs);
        TForm1& form1 = game.form;
        DialogLog recordDialogs;
        TForm3 form3(game.paths, &form1, std::make_unique<FakeDialogs>(recordDialogs));
        form3.AddEntry(kEntry);  // no "Data" yet: the entry is not on disk
        QVERIFY(QDir(dir().path()).mkpath(QStringLiteral("Data")));
        form1.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form1));
        form1.resize(400, 560);

        const QString settingsPath = game.paths.File(tambly::GameFile::Settings);
        const QString recordsPath = game.paths.File(tambly::GameFile::Records);
        bool writtenWhenAnswered = false;
        QTimer::singleShot(0, &form1, [&] {
            EndTheSession();
            writtenWhenAnswered = QFile::exists(settingsPath) && QFile::exists(recordsPath);
        });
        bool hung = false;
        const int result = RunGuardedLoop(form1, form3, &hung);

        QVERIFY2(!hung, "the end of the session did not end the game");
        QCOMPARE(result, 0);
        QVERIFY(writtenWhenAnswered);
        QVERIFY(dialogs.questions.isEmpty());
        QVERIFY(!QFile::exists(game.paths.File(tambly::GameFile::SavedGame)));
        QFile settings(settingsPath);
        QVERIFY(settings.open(QIODevice::ReadOnly));
        const QByteArray ini = settings.readAll();
        QVERIFY2(ini.contains("Width=400") && ini.contains("Height=560"), ini.constData());
        QStringList written;
        QString error;
        QVERIFY(tambly::ReadRecordsFile(recordsPath, &written, &error));
        QCOMPARE(written, QStringList{kEntry});
    }

  private:
    QTemporaryDir& dir() { return *tempDir; }

    std::unique_ptr<QTemporaryDir> tempDir;
};

QTEST_MAIN(EndOfProgramTest)
#include "end_of_program_test.moc"
