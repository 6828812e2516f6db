// Test entry for the windows: a QApplication (widgets need more than a
// QGuiApplication) with the game's title, on the offscreen platform unless the
// environment asks for another one.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Тамбли 2.0 beta"));
    return RUN_ALL_TESTS();
}
