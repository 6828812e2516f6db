// The records, About and Help windows come up centred over the main window and
// then moved the least needed to lie wholly on the screen's available area.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

#include "secondary_windows.h"
#include "tests/support/fake_dialogs.h"

namespace tambly::testing {
namespace {

// Where the main window's frame stands, from the screen's available area.
struct MainPlace {
    const char* name;
    std::function<QPoint(const QRect& area)> at;
};

class ShowOverMainTest : public ::testing::TestWithParam<SecondaryWindow> {};

TEST_P(ShowOverMainTest, StaysOnTheScreenAndAsCentredAsItCan) {
    const QList<MainPlace> places = {
        {"default place", [](const QRect&) { return QPoint(10, 10); }},
        {"top-left corner", [](const QRect& area) { return area.topLeft(); }},
        {"partly off the top left",
         [](const QRect& area) { return area.topLeft() - QPoint(200, 300); }},
        {"bottom-right corner",
         [](const QRect& area) { return area.bottomRight() - QPoint(355, 620); }},
        {"partly off the bottom right",
         [](const QRect& area) { return area.bottomRight() - QPoint(100, 150); }},
        {"middle", [](const QRect& area) { return area.center() - QPoint(176, 308); }},
    };
    // The records window reads and writes nothing here: its file is in a
    // folder that does not exist, and its reports are dropped.
    const AppPaths nowhere(QStringLiteral("no such folder"), QStringLiteral("no such folder"));
    DialogLog dropped;
    FakeDialogs boxes(dropped);
    for (const MainPlace& place : places) {
        SCOPED_TRACE(place.name);
        QWidget main;
        main.resize(352, 617);
        main.move(place.at(QGuiApplication::primaryScreen()->availableGeometry()));
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
        const std::unique_ptr<QWidget> window =
            MakeSecondaryWindow(GetParam(), nowhere, boxes, &main);
        ShowSecondaryWindow(GetParam(), window.get());
        ASSERT_TRUE(window->isVisible());

        const QRect area = main.screen()->availableGeometry();
        const QRect shown = window->frameGeometry();
        EXPECT_TRUE(area.contains(shown)) << "at " << shown.x() << ", " << shown.y();

        // Centred over the main window where the screen allows, and pushed
        // only as far as needed where it does not.
        const QPoint centre = main.frameGeometry().center();
        const int wantedX = centre.x() - shown.width() / 2;
        const int wantedY = centre.y() - shown.height() / 2;
        const int expectedX =
            std::clamp(wantedX, area.left(), area.left() + area.width() - shown.width());
        const int expectedY =
            std::clamp(wantedY, area.top(), area.top() + area.height() - shown.height());
        EXPECT_LE(std::abs(shown.x() - expectedX), 1)
            << "at " << shown.x() << ", " << shown.y() << "; expected " << expectedX << ", "
            << expectedY;
        EXPECT_LE(std::abs(shown.y() - expectedY), 1)
            << "at " << shown.x() << ", " << shown.y() << "; expected " << expectedX << ", "
            << expectedY;
    }
}

INSTANTIATE_TEST_SUITE_P(, ShowOverMainTest, kEverySecondaryWindow, SecondaryWindowName);

}  // namespace
}  // namespace tambly::testing
