// An end by a signal or by the end of the desktop session, when the settings
// and the records cannot be written: nothing waits for a click, the failures
// go to standard error and into the exit status. Closed by the player, the
// same failures are still shown in boxes.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMetaMethod>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>

#include "program/end_dialogs.h"
#include "program/message_loop.h"
#include "storage/app_paths.h"
#include "tests/support/fake_audio.h"
#include "tests/support/fake_dialogs.h"
#include "ui/game_session.h"
#include "windows/main_window.h"
#include "windows/records_form.h"

namespace tambly {
namespace {

using testing::DialogLog;
using testing::FakeDialogs;

// What the session manager's end of the desktop session does to the game.
void EndTheSession() {
    const QMetaObject& meta = QGuiApplication::staticMetaObject;
    const int index = QMetaMethod::fromSignal(&QGuiApplication::commitDataRequest).methodIndex();
    void* noManager[] = {nullptr, nullptr};
    QMetaObject::activate(qApp, &meta, index - meta.methodOffset(), noManager);
}

// Standard error of this process, kept in a file while it lives.
class StandardErrorCapture {
  public:
    explicit StandardErrorCapture(const QString& path) : path_(path) {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) dup2(file.handle(), STDERR_FILENO);
    }
    ~StandardErrorCapture() { Stop(); }
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

    QString Stop() {
        if (saved_ >= 0) {
            std::fflush(stderr);
            dup2(saved_, STDERR_FILENO);
            close(saved_);
            saved_ = -1;
        }
        QFile file(path_);
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
    }

  private:
    QString path_;
    int saved_ = -1;
};

struct EndCase {
    const char* name;
    enum { Signal, SessionEnd, PlayerCloses } how;
    int signalNumber;
    int status;
    friend void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }
};

class EndWithoutAPersonTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(EndWithoutAPersonTest, FailedWritesAreReportedWithoutABox) {
    const EndCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The settings cannot be written beside a program in a folder others may
    // write to, whoever runs the test (root too).
    const QString program = dir.filePath(QStringLiteral("program"));
    ASSERT_TRUE(QDir().mkpath(program));
    ASSERT_EQ(chmod(QFile::encodeName(program).constData(), 0777), 0);
    // Nor the records without "Data".
    const AppPaths paths(program, dir.path());

    DialogLog log;
    log.answer = false;  // "Отмена" when asked to save the game at a close
    FakeDialogs boxes(log);
    EndDialogs dialogs(boxes);
    testing::SilentOutput audio;
    GameSession session(paths, audio, dialogs);
    TForm1 form1(session, dialogs);
    auto* form3 = new TForm3(paths, dialogs, &form1);
    form3->AddEntry(QStringLiteral("Игрок - строк = 12, ходов = 40."));
    ASSERT_EQ(log.errors.size(), 1);  // the win could not be written
    log.errors.clear();
    form1.show();

    QTimer::singleShot(0, &form1, [&] {
        switch (c.how) {
            case EndCase::Signal:
                std::raise(c.signalNumber);
                break;
            case EndCase::SessionEnd:
                EndTheSession();
                break;
            case EndCase::PlayerCloses:
                form1.close();
                break;
        }
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(3); });
    watchdog.start(10000);
    StandardErrorCapture standardError(dir.filePath(QStringLiteral("stderr")));
    const int status = RunMessageLoop(form1, *form3, &dialogs);
    const QString errorText = standardError.Stop();

    EXPECT_EQ(status, c.status);
    const bool byPlayer = c.how == EndCase::PlayerCloses;
    // Both failures, the settings' and the records', each said once.
    const QString said = byPlayer ? log.errors.join(u'\n') : errorText;
    EXPECT_EQ(said.count(u'«' + program + u'»'), 1) << said.toStdString();
    EXPECT_EQ(said.count(QStringLiteral("champions.sav")), 1) << said.toStdString();
    if (!byPlayer) {
        EXPECT_TRUE(log.errors.isEmpty()) << log.errors.join(u'\n').toStdString();
        EXPECT_TRUE(log.questions.isEmpty());
    } else {
        EXPECT_FALSE(errorText.contains(program)) << errorText.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EndWithoutAPersonTest,
    ::testing::Values(EndCase{"Sigterm", EndCase::Signal, SIGTERM, 128 + SIGTERM},
                      EndCase{"Sighup", EndCase::Signal, SIGHUP, 128 + SIGHUP},
                      EndCase{"EndOfTheSession", EndCase::SessionEnd, 0, 1},
                      EndCase{"ClosedByThePlayer", EndCase::PlayerCloses, 0, 0}),
    [](const auto& each) { return std::string(each.param.name); });

}  // namespace
}  // namespace tambly
