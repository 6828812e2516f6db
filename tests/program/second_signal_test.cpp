// Signals that come after the one that began the end: they neither cut the
// end short nor change its exit status, while the loop still runs or after
// it has returned, with the settings written.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>

#include "program/message_loop.h"
#include "tests/support/game_window.h"
#include "windows/main_window.h"
#include "windows/records_form.h"

namespace tambly {
namespace {

TEST(SecondSignalTest, FurtherSignalsDoNotCutTheEndShort) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    testing::DialogLog log;
    testing::GameWindow game(dir.path(), log);
    TForm3 form3(game.paths, game.boxes, &game.form);
    game.form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&game.form));

    QTimer::singleShot(0, &game.form, [] {
        std::raise(SIGTERM);
        // The first signal is taken in and the end begins; the same signal
        // again and another one follow.
        QCoreApplication::processEvents();
        std::raise(SIGTERM);
        std::raise(SIGHUP);
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(3); });
    watchdog.start(10000);
    const int status = RunMessageLoop(game.form, form3);
    // What the program does after the loop is still the end.
    std::raise(SIGHUP);
    std::raise(SIGINT);
    std::raise(SIGTERM);

    EXPECT_EQ(status, 128 + SIGTERM);
    QFile settings(dir.filePath(QStringLiteral("kelvor.ini")));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly)) << "the settings file was not written";
    const QByteArray ini = settings.readAll();
    EXPECT_TRUE(ini.contains("[Size]")) << ini.toStdString();
    EXPECT_TRUE(ini.contains("[Options]")) << ini.toStdString();
    EXPECT_TRUE(log.errors.isEmpty());
}

}  // namespace
}  // namespace tambly
