// The single copy per data folder against what it cannot trust: a socket
// folder or a lock file that another user placed, or a socket that cannot be
// made, must leave the game starting as usual, never refusing with "не
// отвечает"; a first copy that truly does not answer is still reported; and a
// peer that connects and says nothing never holds up the running copy.

#include "program/single_instance.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <cstring>
#include <optional>

#include "storage/app_paths.h"
#include "storage/path_bytes.h"
#include "tests/support/env_guard.h"
#include "tests/support/other_process.h"
#include "tests/support/other_user.h"

namespace tambly {
namespace {

using testing::EnvGuard;

QByteArray Bytes(const QString& path) {
    return QFile::encodeName(path);
}

class SingleInstanceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_EQ(chmod(Bytes(dir_.path()), 0755), 0);
        ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("Data")));
        ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("run")));
        ASSERT_EQ(chmod(Bytes(Runtime()), 0700), 0);
    }
    QString Path(const QString& relative) const { return dir_.filePath(relative); }
    QString Data() const { return Path(QStringLiteral("Data")); }
    QString Runtime() const { return Path(QStringLiteral("run")); }

    QTemporaryDir dir_;
};

// What stands at the fallback socket folder's name ($TMPDIR/tambly-<uid>) when
// XDG_RUNTIME_DIR is unset, made there first by another user.
struct PlantedCase {
    const char* name;
    enum { OpenFolder, PrivateFolder, LinkToTheirFolder, File } planted;
    friend void PrintTo(const PlantedCase& c, std::ostream* os) { *os << c.name; }
};

class PlantedSocketFolderTest : public SingleInstanceTest,
                                public ::testing::WithParamInterface<PlantedCase> {};

TEST_P(PlantedSocketFolderTest, ASecondStartRunsTheGame) {
    if (!testing::CanActAsOtherUser()) GTEST_SKIP() << "needs root to act as another user";
    const QString tmp = Path(QStringLiteral("tmp"));
    ASSERT_TRUE(QDir().mkpath(tmp));
    ASSERT_EQ(chmod(Bytes(tmp), 01777), 0);
    const EnvGuard runtime("XDG_RUNTIME_DIR", std::nullopt);
    const EnvGuard temp("TMPDIR", tmp);
    const QString name = tmp + QStringLiteral("/tambly-%1").arg(geteuid());
    ASSERT_TRUE(testing::AsNobody([&] {
        switch (GetParam().planted) {
            case PlantedCase::OpenFolder:
                return mkdir(Bytes(name), 0700) == 0 && chmod(Bytes(name), 0777) == 0;
            case PlantedCase::PrivateFolder:
                return mkdir(Bytes(name), 0700) == 0;
            case PlantedCase::LinkToTheirFolder: {
                const QByteArray theirs = Bytes(tmp + QStringLiteral("/theirs"));
                return mkdir(theirs.constData(), 0700) == 0 &&
                       symlink(theirs.constData(), Bytes(name)) == 0;
            }
            case PlantedCase::File: {
                const int fd = open(Bytes(name), O_CREAT | O_WRONLY, 0644);
                return fd >= 0 && close(fd) == 0;
            }
        }
        return false;
    }));

    SingleInstance first(Data());
    ASSERT_EQ(first.Claim(), SingleInstance::Start::Alone);
    SingleInstance second(Data());
    EXPECT_EQ(second.Claim(), SingleInstance::Start::Alone);
    // Nothing of the game's went into the other user's place.
    const QString inside = GetParam().planted == PlantedCase::LinkToTheirFolder
                               ? tmp + QStringLiteral("/theirs")
                               : name;
    if (QFileInfo(inside).isDir()) {
        EXPECT_TRUE(QDir(inside)
                        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)
                        .isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PlantedSocketFolderTest,
                         ::testing::Values(PlantedCase{"OpenFolder", PlantedCase::OpenFolder},
                                           PlantedCase{"PrivateFolder", PlantedCase::PrivateFolder},
                                           PlantedCase{"LinkToTheirFolder",
                                                       PlantedCase::LinkToTheirFolder},
                                           PlantedCase{"File", PlantedCase::File}),
                         [](const auto& each) { return std::string(each.param.name); });

// A socket name longer than the system takes: no copy can listen, and a
// second start runs rather than wait for an answer that cannot come.
TEST_F(SingleInstanceTest, ASocketPathTooLongLeavesNoGuardAndNoRefusal) {
    QString deep = Runtime();
    while (deep.size() < 120) deep += QStringLiteral("/folder");
    ASSERT_TRUE(QDir().mkpath(deep));
    for (QString folder = deep; folder != Runtime(); folder = QFileInfo(folder).path()) {
        ASSERT_EQ(chmod(Bytes(folder), 0700), 0);
    }
    const EnvGuard runtime("XDG_RUNTIME_DIR", deep);

    SingleInstance first(Data());
    ASSERT_EQ(first.Claim(), SingleInstance::Start::Alone);
    SingleInstance second(Data());
    EXPECT_EQ(second.Claim(), SingleInstance::Start::Alone);
}

// The other user's lock file, open to all, held by that user in a shared
// data folder: the game starts, without the guard.
TEST_F(SingleInstanceTest, AnotherUsersHeldLockDoesNotStopTheStart) {
    if (!testing::CanActAsOtherUser()) GTEST_SKIP() << "needs root to act as another user";
    ASSERT_EQ(chmod(Bytes(Data()), 01777), 0);
    const EnvGuard runtime("XDG_RUNTIME_DIR", Runtime());
    const QByteArray lock = Bytes(Data() + QStringLiteral("/tambly.lock"));
    const testing::OtherProcess holder([&] {
        if (setgroups(0, nullptr) != 0 || setgid(testing::NobodyGroupId()) != 0 ||
            setuid(testing::NobodyId()) != 0)
            return false;
        const int fd = open(lock.constData(), O_CREAT | O_RDWR, 0666);
        return fd >= 0 && fchmod(fd, 0666) == 0 && flock(fd, LOCK_EX | LOCK_NB) == 0;
    });
    ASSERT_TRUE(holder.holding());

    SingleInstance instance(Data());
    EXPECT_EQ(instance.Claim(), SingleInstance::Start::Alone);
    EXPECT_TRUE(QFile::exists(QFile::decodeName(lock)));  // the other user's file stays
}

// The socket the running copy listens on: the one file in the runtime folder.
QString ListeningSocket(const QString& runtime) {
    const QStringList names = QDir(runtime).entryList(QDir::System | QDir::NoDotAndDotDot);
    return names.size() == 1 ? runtime + u'/' + names.front() : QString();
}

int Connect(const QString& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = Bytes(path);
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(socket);
        return -1;
    }
    return socket;
}

// Whether the other end has closed the connection, waiting up to `ms` for it.
bool ClosedByTheOtherEnd(int socket, int ms) {
    pollfd wait{socket, POLLIN, 0};
    if (::poll(&wait, 1, ms) != 1) return false;
    char byte = 0;
    return ::recv(socket, &byte, 1, MSG_DONTWAIT) == 0;
}

// A first copy that took the folder and listens, but whose message loop never
// runs: the second start is told that it does not answer.
TEST_F(SingleInstanceTest, AFirstCopyThatNeverAnswersIsStillReported) {
    const EnvGuard runtime("XDG_RUNTIME_DIR", Runtime());
    SingleInstance first(Data());
    ASSERT_EQ(first.Claim(), SingleInstance::Start::Alone);
    ASSERT_FALSE(ListeningSocket(Runtime()).isEmpty());
    SingleInstance second(Data());
    EXPECT_EQ(second.Claim(), SingleInstance::Start::AnotherSilent);
}

// A game started in a folder whose name is no UTF-8 keeps its guard: the
// second start there finds the first copy.
TEST_F(SingleInstanceTest, AFolderNamedInAnOlderEncodingIsGuardedToo) {
    const EnvGuard runtime("XDG_RUNTIME_DIR", Runtime());
    const QByteArray current = Bytes(dir_.path()) + "/caf\xE9";
    ASSERT_EQ(mkdir(current.constData(), 0755), 0);
    ASSERT_EQ(mkdir((current + "/Data").constData(), 0755), 0);
    ASSERT_EQ(chmod(current.constData(), 0755), 0);
    ASSERT_EQ(chmod((current + "/Data").constData(), 0755), 0);
    const int saved = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(saved, 0);
    ASSERT_EQ(chdir(current.constData()), 0);
    const AppPaths paths(Path(QStringLiteral("program")));
    const QString data = DataFolder(paths);
    EXPECT_EQ(PathBytes(data), current + "/Data");
    {
        SingleInstance first(data);
        EXPECT_EQ(first.Claim(), SingleInstance::Start::Alone);
        SingleInstance second(data);
        EXPECT_EQ(second.Claim(), SingleInstance::Start::AnotherSilent);
    }
    EXPECT_EQ(fchdir(saved), 0);
    close(saved);
}

// Two peers of the player's own connect: one says nothing, the other asks for
// the window. The question is answered while the silent one is still waited
// for, and the silent one is let go later by itself.
TEST_F(SingleInstanceTest, ASilentPeerDoesNotHoldUpTheQuestion) {
    const EnvGuard runtime("XDG_RUNTIME_DIR", Runtime());
    SingleInstance first(Data());
    ASSERT_EQ(first.Claim(), SingleInstance::Start::Alone);
    const QString socket = ListeningSocket(Runtime());
    ASSERT_FALSE(socket.isEmpty());
    QSignalSpy front(&first, &SingleInstance::FrontRequested);

    const int silent = Connect(socket);
    ASSERT_GE(silent, 0);
    const int asking = Connect(socket);
    ASSERT_GE(asking, 0);
    ASSERT_EQ(::send(asking, "front\n", 6, MSG_NOSIGNAL), 6);

    ASSERT_TRUE(front.wait(10000));
    EXPECT_FALSE(ClosedByTheOtherEnd(silent, 0));
    char answer[8] = {};
    pollfd wait{asking, POLLIN, 0};
    ASSERT_EQ(::poll(&wait, 1, 5000), 1);
    EXPECT_EQ(QByteArray(answer, static_cast<qsizetype>(::recv(asking, answer, sizeof answer, 0))),
              QByteArray("ok\n"));

    // Let the silent peer's patience run out while the loop runs.
    bool letGo = false;
    for (int tries = 0; tries < 100 && !letGo; ++tries) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        letGo = ClosedByTheOtherEnd(silent, 0);
        if (!letGo) QThread::msleep(50);
    }
    EXPECT_TRUE(letGo);
    ::close(silent);
    ::close(asking);
}

}  // namespace
}  // namespace tambly
