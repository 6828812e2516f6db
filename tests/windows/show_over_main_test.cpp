// The records, About and Help windows come up centred over the main window and
// then moved the least needed to lie wholly on the screen's available area.

#include <QGuiApplication>
#include <QScreen>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "tests/support/fake_dialogs.h"
#include "windows/about_form.h"
#include "windows/help_form.h"
#include "windows/records_form.h"

namespace {

enum class Which { Records, About, Help };

// The records window reads and writes nothing here: its file is in a folder
// that does not exist, and its reports are dropped.
std::unique_ptr<QWidget> Make(Which which, QWidget* main) {
    switch (which) {
        case Which::Records: {
            static tambly::testing::DialogLog dropped;
            static const tambly::AppPaths nowhere(QStringLiteral("no such folder"),
                                                  QStringLiteral("no such folder"));
            return std::make_unique<tambly::TForm3>(
                nowhere, main, std::make_unique<tambly::testing::FakeDialogs>(dropped));
        }
        case Which::About:
            return std::make_unique<tambly::TForm4>(main);
        case Which::Help:
            return std::make_unique<tambly::TForm5>(main);
    }
    return nullptr;
}

void Show(Which which, QWidget* window) {
    switch (which) {
        case Which::Records:
            static_cast<tambly::TForm3*>(window)->ShowRecords();
            break;
        case Which::About:
            static_cast<tambly::TForm4*>(window)->ShowAbout();
            break;
        case Which::Help:
            static_cast<tambly::TForm5*>(window)->ShowHelp();
            break;
    }
}

}  // namespace

Q_DECLARE_METATYPE(Which)

class ShowOverMainTest : public QObject {
    Q_OBJECT

  private slots:
    void staysOnTheScreenAndAsCentredAsItCan_data() {
        QTest::addColumn<Which>("which");
        QTest::addColumn<QPoint>("mainPlace");  // where the main window's frame stands
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const QList<std::pair<const char*, QPoint>> places = {
            {"default place", QPoint(10, 10)},
            {"top-left corner", area.topLeft()},
            {"partly off the top left", area.topLeft() - QPoint(200, 300)},
            {"bottom-right corner", area.bottomRight() - QPoint(355, 620)},
            {"partly off the bottom right", area.bottomRight() - QPoint(100, 150)},
            {"middle", area.center() - QPoint(176, 308)},
        };
        const QList<std::pair<const char*, Which>> windows = {
            {"records", Which::Records}, {"About", Which::About}, {"Help", Which::Help}};
        for (const auto& [windowName, which] : windows) {
            for (const auto& [placeName, place] : places) {
                QTest::addRow("%s, %s", windowName, placeName) << which << place;
            }
        }
    }
    void staysOnTheScreenAndAsCentredAsItCan() {
        QFETCH(Which, which);
        QFETCH(QPoint, mainPlace);
        QWidget main;
        main.resize(352, 617);
        main.move(mainPlace);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        const std::unique_ptr<QWidget> window = Make(which, &main);
        Show(which, window.get());
        QVERIFY(window->isVisible());

        const QRect area = main.screen()->availableGeometry();
        const QRect shown = window->frameGeometry();
        QVERIFY2(area.contains(shown),
                 qPrintable(QStringLiteral("at %1, %2").arg(shown.x()).arg(shown.y())));

        // Centred over the main window where the screen allows, and pushed
        // only as far as needed where it does not.
        const QPoint centre = main.frameGeometry().center();
        const int wantedX = centre.x() - shown.width() / 2;
        const int wantedY = centre.y() - shown.height() / 2;
        const int expectedX =
            std::clamp(wantedX, area.left(), area.left() + area.width() - shown.width());
        const int expectedY =
            std::clamp(wantedY, area.top(), area.top() + area.height() - shown.height());
        QVERIFY2(std::abs(shown.x() - expectedX) <= 1 && std::abs(shown.y() - expectedY) <= 1,
                 qPrintable(QStringLiteral("at %1, %2; expected %3, %4")
                                .arg(shown.x())
                                .arg(shown.y())
                                .arg(expectedX)
                                .arg(expectedY)));
    }
};

QTEST_MAIN(ShowOverMainTest)
#include "show_over_main_test.moc"
