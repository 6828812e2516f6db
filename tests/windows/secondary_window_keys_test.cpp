// The records, About and Help windows from the keyboard: Escape closes each
// one as its close box does, the records window writing its file on the way.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

#include "storage/app_paths.h"
#include "tests/support/fake_dialogs.h"
#include "windows/about_form.h"
#include "windows/help_form.h"
#include "windows/records_form.h"

class SecondaryWindowKeysTest : public QObject {
    Q_OBJECT

  private slots:
    void escapeClosesTheWindow_data() {
        QTest::addColumn<int>("window");
        QTest::newRow("records") << 3;
        QTest::newRow("About") << 4;
        QTest::newRow("Help") << 5;
    }
    void escapeClosesTheWindow() {
        QFETCH(int, window);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Data")));
        const tambly::AppPaths paths(dir.path(), dir.path());
        tambly::testing::DialogLog log;
        std::unique_ptr<QWidget> form;
        if (window == 3) {
            form = std::make_unique<tambly::TForm3>(
                paths, nullptr, std::make_unique<tambly::testing::FakeDialogs>(log));
        } else if (window == 4) {
            form = std::make_unique<tambly::TForm4>();
        } else {
            form = std::make_unique<tambly::TForm5>();
        }
        form->show();
        QApplication::setActiveWindow(form.get());
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : form.get(), Qt::Key_Escape);
        QVERIFY(!form->isVisible());
        // The records window writes its list at every close, by key too.
        const bool written = QFile::exists(dir.filePath(QStringLiteral("Data/champions.sav")));
        QCOMPARE(written, window == 3);
        QVERIFY(log.errors.isEmpty());
    }
};

QTEST_MAIN(SecondaryWindowKeysTest)
#include "secondary_window_keys_test.moc"
