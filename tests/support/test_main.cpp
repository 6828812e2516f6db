// The entry of every test that needs a running Qt application (widgets, fonts,
// images, timers): a QApplication, since widgets need more than a
// QGuiApplication, named with the game's title, on the offscreen platform
// unless the environment asks for another one.
#include <gtest/gtest.h>

#include <QApplication>

#include "app_identity.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(tambly::kTitle));
    return RUN_ALL_TESTS();
}
