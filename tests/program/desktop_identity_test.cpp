// How the program presents itself: title, desktop file name, window icon and
// Qt's own texts in Russian.

#include "program/desktop_identity.h"

#include <QApplication>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>
#include <memory>

#include "storage/app_paths.h"

class DesktopIdentityTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        tambly::SetUpDesktopIdentity();
        tambly::SetUpWindowIdentity();
    }

    void namesAreTheTitleAndTheApplicationId() {
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Тамбли 2.0 beta"));
        // A display name would be appended to every caption.
        QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Тамбли 2.0 beta"));
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("io.github.tambly.tambly"));
        QCOMPARE(QGuiApplication::desktopFileName(), QLatin1String(tambly::kAppId));
    }

    // Up to 64 pixels; the desktop entry's icon serves larger views.
    void windowIconHasEverySmallSize() {
        const QIcon icon = QApplication::windowIcon();
        QVERIFY(!icon.isNull());
        for (const int size : {16, 32, 48, 64}) {
            QVERIFY2(icon.availableSizes().contains(QSize(size, size)),
                     qPrintable(QString::number(size)));
            QCOMPARE(icon.pixmap(size).size(), QSize(size, size));
        }
    }

    // The name field of the win dialog is a line edit: its context menu is Qt's.
    void lineEditContextMenuIsRussian() {
        QLineEdit field;
        const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
        QStringList texts;
        for (const QAction* action : menu->actions()) {
            // The shortcut follows a tab.
            if (!action->isSeparator()) texts << action->text().section(u'\t', 0, 0);
        }
        QVERIFY2(texts.contains(QStringLiteral("&Копировать")), qPrintable(texts.join(u'|')));
        QVERIFY2(texts.contains(QStringLiteral("В&ставить")), qPrintable(texts.join(u'|')));
    }
};

QTEST_MAIN(DesktopIdentityTest)
#include "desktop_identity_test.moc"
