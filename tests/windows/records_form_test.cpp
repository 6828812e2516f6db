// The records window: its layout, and how the list travels between the window
// and Data/champions.sav.

#include "windows/records_form.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "game/records_entry.h"
#include "storage/records_file.h"
#include "tab_stops.h"
#include "tests/support/fake_dialogs.h"
#include "tests/support/find_control.h"
#include "tests/support/hand_layout_check.h"

using tambly::TForm3;
using tambly::testing::Find;

namespace {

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

void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

const QString kFirst = QStringLiteral("Игрок - строк = 12, ходов = 40.");
const QString kThird = QStringLiteral("Маша - строк = 9, ходов = 31.");

// Collects reports instead of popping up a modal box.
struct ErrorLog {
    tambly::testing::DialogLog dialogs;
    QStringList& reports = dialogs.errors;
    std::unique_ptr<tambly::Dialogs> Boxes() {
        return std::make_unique<tambly::testing::FakeDialogs>(dialogs);
    }
};

enum class WriteBlock { DataDirectoryMissing, DirectoryWhereFileGoes };

}  // namespace

Q_DECLARE_METATYPE(WriteBlock)

class RecordsFormTest : public QObject {
    Q_OBJECT

  private:
    QTemporaryDir dir_;
    // A portable copy in the temporary folder: the records in its Data.
    const tambly::AppPaths paths_{dir_.path(), dir_.path()};

    QString DataPath() const { return dir_.filePath(QStringLiteral("Data")); }
    QString RecordsPath() const { return dir_.filePath(QStringLiteral("Data/champions.sav")); }

  private slots:
    void init() {
        QVERIFY(dir_.isValid());
        QDir(DataPath()).removeRecursively();
        QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("Data")));
    }

    void windowIsAFixedToolWindow() {
        ErrorLog log;
        TForm3 form(paths_, nullptr, log.Boxes());
        QCOMPARE(form.windowTitle(), QStringLiteral("Рекорды"));
        QCOMPARE(form.size(), QSize(288, 216));
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QCOMPARE(form.windowType(), Qt::Tool);
        QVERIFY(!form.isVisible());
    }

    void controlsStandWhereTheyBelong_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("Label1") << "Label1" << QRect(8, 8, 250, 26);
        QTest::newRow("ListBox1") << "ListBox1" << QRect(8, 40, 272, 136);
        QTest::newRow("Button1") << "Button1" << QRect(104, 184, 75, 25);
    }
    void controlsStandWhereTheyBelong() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        ErrorLog log;
        TForm3 form(paths_, nullptr, log.Boxes());
        tambly::testing::CheckControlPlace(form, name, geometry.topLeft(), geometry.size());
    }

    void controlsCarryTheirTexts() {
        ErrorLog log;
        TForm3 form(paths_, nullptr, log.Boxes());
        QCOMPARE(Find<QLabel>(form, "Label1")->text(),
                 QStringLiteral("Имя победителя и количество строк за которые пройдена игра"));
        QVERIFY(Find<QLabel>(form, "Label1")->wordWrap());
        // Both lines fit the label's fixed box.
        QVERIFY(
            Find<QLabel>(form, "Label1")->heightForWidth(Find<QLabel>(form, "Label1")->width()) <=
            Find<QLabel>(form, "Label1")->height());
        QCOMPARE(Find<QPushButton>(form, "Button1")->text(), QStringLiteral("Понятно"));
    }

    void listIsUnsortedSingleSelectionAndFirstInTabOrder() {
        ErrorLog log;
        TForm3 form(paths_, nullptr, log.Boxes());
        QVERIFY(!Find<QListWidget>(form, "ListBox1")->isSortingEnabled());
        QCOMPARE(Find<QListWidget>(form, "ListBox1")->selectionMode(),
                 QAbstractItemView::SingleSelection);
        QCOMPARE(TabStops(&form), (QList<QWidget*>{Find<QListWidget>(form, "ListBox1"),
                                                   Find<QPushButton>(form, "Button1")}));
    }

    void readsTheWindows1251FileAtCreation() {
        WriteAll(RecordsPath(), Cp1251(kFirst + "\r\n\r\n" + kThird + "\r\n"));
        ErrorLog log;
        TForm3 form(paths_, nullptr, log.Boxes());
        QCOMPARE(form.Entries(), (QStringList{kFirst, QString(), kThird}));
        QVERIFY(log.reports.isEmpty());
    }

    void missingFileGivesAnEmptyListSilently() {
        ErrorLog log;
        TForm3 form(paths_, nullptr, log.Boxes());
        QCOMPARE(Find<QListWidget>(form, "ListBox1")->count(), 0);
        QVERIFY(log.reports.isEmpty());
        QVERIFY(!QFile::exists(RecordsPath()));
    }

    void unreadableFileIsReportedAndTheListStartsEmpty() {
        QVERIFY(QDir(DataPath()).mkdir(QStringLiteral("champions.sav")));
        ErrorLog log;
        TForm3 form(paths_, nullptr, log.Boxes());
        QCOMPARE(log.reports.size(), 1);
        QVERIFY(!log.reports.first().isEmpty());
        QCOMPARE(Find<QListWidget>(form, "ListBox1")->count(), 0);
    }

    void defaultReportIsAnErrorBoxWithTheApplicationTitle() {
        QVERIFY(QDir(DataPath()).mkdir(QStringLiteral("champions.sav")));
        QApplication::setApplicationDisplayName(QStringLiteral("Тамбли 2.0 beta"));
        QString seenTitle = QStringLiteral("<no box>");
        QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
        QTimer::singleShot(0, this, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                seenTitle = box->windowTitle();
                seenIcon = box->icon();
                box->done(QMessageBox::Ok);
            }
        });
        TForm3 form(paths_);
        QCOMPARE(seenTitle, QStringLiteral("Тамбли 2.0 beta"));
        QCOMPARE(seenIcon, QMessageBox::Critical);
    }

    // The records window is hidden at start and has never been placed: a box
    // over it would stand in the screen's corner. It stands over the main
    // window, hidden yet too, where that will show.
    void startErrorBoxStandsWhereTheMainWindowWillBe() {
        QVERIFY(QDir(DataPath()).mkdir(QStringLiteral("champions.sav")));
        QWidget main;
        main.setGeometry(300, 120, 352, 617);
        QWidget* boxParent = nullptr;
        QRect boxGeometry;
        QTimer::singleShot(0, this, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxParent = box->parentWidget();
                boxGeometry = box->geometry();
                box->done(QMessageBox::Ok);
            }
        });
        TForm3 form(paths_, &main);
        QCOMPARE(boxParent, &main);
        QVERIFY2(main.geometry().contains(boxGeometry.center()),
                 qPrintable(QStringLiteral("box at %1,%2")
                                .arg(boxGeometry.center().x())
                                .arg(boxGeometry.center().y())));
    }

    void addEntryAppendsAndWritesAtOnceWhileHidden() {
        WriteAll(RecordsPath(), Cp1251(kFirst + "\r\n"));
        ErrorLog log;
        TForm3 form(paths_, nullptr, log.Boxes());
        form.AddEntry(QString::fromStdString(tambly::RecordsEntry("Маша", "9", "31")));
        QVERIFY(!form.isVisible());
        QCOMPARE(form.Entries(), (QStringList{kFirst, kThird}));
        // The older, longer game stays first: the list is never ranked.
        QCOMPARE(ReadAll(RecordsPath()), Cp1251(kFirst + "\r\n" + kThird + "\r\n"));
        QVERIFY(log.reports.isEmpty());
    }

    void addEntryShowsTheTextAsItIsStored() {
        ErrorLog log;
        TForm3 form(paths_, nullptr, log.Boxes());
        form.AddEntry(QStringLiteral("Ва\r\nся - строк = 3, ходов = 1."));
        const QString shown = Find<QListWidget>(form, "ListBox1")->item(0)->text();
        QVERIFY(!shown.contains(QLatin1Char('\n')));
        // What the window shows is exactly what the file gives back.
        QStringList reread;
        QString error;
        QVERIFY(tambly::ReadRecordsFile(RecordsPath(), &reread, &error));
        QCOMPARE(reread, QStringList{shown});
    }

    void closeWritesTheListAndHides() {
        // Lone LF line ends on the way in, CR LF on the way out.
        WriteAll(RecordsPath(), Cp1251(kFirst + "\n\n" + kThird + "\n"));
        ErrorLog log;
        TForm3 form(paths_, nullptr, log.Boxes());
        form.ShowRecords();
        QVERIFY(form.isVisible());
        QVERIFY(form.close());
        QVERIFY(!form.isVisible());
        QCOMPARE(ReadAll(RecordsPath()), Cp1251(kFirst + "\r\n\r\n" + kThird + "\r\n"));
        QVERIFY(log.reports.isEmpty());
        // Hidden, not destroyed: showing again shows the same list.
        form.ShowRecords();
        QVERIFY(form.isVisible());
        QCOMPARE(Find<QListWidget>(form, "ListBox1")->count(), 3);
    }

    void buttonClosesLikeTheCloseBox() {
        ErrorLog log;
        TForm3 form(paths_, nullptr, log.Boxes());
        Find<QListWidget>(form, "ListBox1")->addItem(kFirst);
        form.ShowRecords();
        QTest::mouseClick(Find<QPushButton>(form, "Button1"), Qt::LeftButton);
        QVERIFY(!form.isVisible());
        QCOMPARE(ReadAll(RecordsPath()), Cp1251(kFirst + "\r\n"));
    }

    void failedWriteKeepsTheWindowOpenAndTheEntry_data() {
        QTest::addColumn<WriteBlock>("block");
        QTest::newRow("no Data directory") << WriteBlock::DataDirectoryMissing;
        QTest::newRow("a directory where the file goes") << WriteBlock::DirectoryWhereFileGoes;
    }
    void failedWriteKeepsTheWindowOpenAndTheEntry() {
        QFETCH(WriteBlock, block);
        if (block == WriteBlock::DataDirectoryMissing) {
            QVERIFY(QDir(DataPath()).removeRecursively());
        } else {
            QVERIFY(QDir(DataPath()).mkdir(QStringLiteral("champions.sav")));
        }
        ErrorLog log;
        TForm3 form(paths_, nullptr, log.Boxes());
        const qsizetype reportsAtStart = log.reports.size();

        form.AddEntry(kFirst);
        QCOMPARE(log.reports.size(), reportsAtStart + 1);
        QCOMPARE(form.Entries(), QStringList{kFirst});

        form.ShowRecords();
        QVERIFY(!form.close());
        QVERIFY(form.isVisible());
        QCOMPARE(log.reports.size(), reportsAtStart + 2);
        QCOMPARE(form.Entries(), QStringList{kFirst});

        // Once the way is clear, the next close goes through and writes it.
        if (block == WriteBlock::DataDirectoryMissing) {
            QVERIFY(QDir(dir_.path()).mkdir(QStringLiteral("Data")));
        } else {
            QVERIFY(QDir(RecordsPath()).removeRecursively());
        }
        QVERIFY(form.close());
        QVERIFY(!form.isVisible());
        QCOMPARE(ReadAll(RecordsPath()), Cp1251(kFirst + "\r\n"));
        QCOMPARE(log.reports.size(), reportsAtStart + 2);
    }

    // Two copies of the game on one records file, each with its own window:
    // neither write drops the other copy's win, and each list shows the file.
    void aWriteKeepsTheWinsAnotherCopyWroteMeanwhile() {
        WriteAll(RecordsPath(), Cp1251(kFirst + "\r\n"));
        ErrorLog log;
        TForm3 mine(paths_, nullptr, log.Boxes());
        TForm3 other(paths_, nullptr, log.Boxes());
        const QString second = QStringLiteral("Петя - строк = 5, ходов = 20.");
        const QStringList all{kFirst, kThird, second};
        const QByteArray file = Cp1251(kFirst + "\r\n" + kThird + "\r\n" + second + "\r\n");

        other.AddEntry(kThird);
        mine.AddEntry(second);
        QCOMPARE(ReadAll(RecordsPath()), file);
        QCOMPARE(mine.Entries(), all);

        // The other window's close writes its list, which never had "second".
        other.ShowRecords();
        QVERIFY(other.close());
        QCOMPARE(ReadAll(RecordsPath()), file);
        QCOMPARE(other.Entries(), all);
        QVERIFY(log.reports.isEmpty());
    }

    void showsCentredOverTheMainWindowAndStaysPutWhenShownAgain() {
        QWidget main;
        main.setGeometry(120, 80, 352, 617);
        main.show();
        ErrorLog log;
        TForm3 form(paths_, &main, log.Boxes());
        form.ShowRecords();
        QVERIFY(form.isVisible());
        const QPoint offset = form.frameGeometry().center() - main.frameGeometry().center();
        QVERIFY2(offset.manhattanLength() <= 2,
                 qPrintable(QStringLiteral("off by %1,%2").arg(offset.x()).arg(offset.y())));

        form.move(10, 20);
        const QPoint moved = form.pos();
        form.ShowRecords();
        QVERIFY(form.isVisible());
        QCOMPARE(form.pos(), moved);
    }
};

QTEST_MAIN(RecordsFormTest)
#include "records_form_test.moc"
