#include "program/single_instance.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QThread>
#include <QWidget>
#include <cstring>

#include "storage/app_paths.h"

namespace tambly {

namespace {

constexpr char kLockName[] = "tambly.lock";
constexpr char kAskFront[] = "front\n";
constexpr char kAnswer[] = "ok\n";

// A folder for the socket that nobody but this user can enter or plant things in.
bool PrivateFolderOfOurOwn(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

QString SocketFolder() {
    const QString runtime = QFile::decodeName(qgetenv("XDG_RUNTIME_DIR"));
    if (!runtime.isEmpty() && PrivateFolderOfOurOwn(runtime)) return runtime;
    const QString own = QDir::tempPath() + QStringLiteral("/tambly-%1").arg(::geteuid());
    ::mkdir(QFile::encodeName(own).constData(), 0700);
    return PrivateFolderOfOurOwn(own) ? own : QString();
}

// The same folder reached by another path (a link, "..") gives the same name.
QString SocketPath(const QString& dataFolder) {
    const QString folder = SocketFolder();
    if (folder.isEmpty()) return {};
    const QString canonical = QFileInfo(dataFolder).canonicalFilePath();
    const QByteArray hash = QCryptographicHash::hash(
        QFile::encodeName(canonical) + '\0' + QByteArray::number(::geteuid()),
        QCryptographicHash::Sha256);
    return folder + QStringLiteral("/tambly-") + QString::fromLatin1(hash.toHex().left(16));
}

bool PeerIsThisUser(int socket) {
    struct ucred peer {};
    socklen_t size = sizeof peer;
    return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == ::geteuid();
}

// The socket's address; false when the path is too long for one.
bool Address(const QString& path, sockaddr_un* address) {
    const QByteArray name = QFile::encodeName(path);
    if (name.size() >= static_cast<qsizetype>(sizeof address->sun_path)) return false;
    *address = {};
    address->sun_family = AF_UNIX;
    std::memcpy(address->sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    return true;
}

// A plain Unix socket rather than Qt's local sockets: the game then does not
// load Qt's network library at every start for these few bytes.
int NewSocket() {
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
}

// Waits up to `ms` for the socket to have bytes, then reads what is there.
QByteArray ReadLine(int socket, int ms) {
    pollfd wait{socket, POLLIN, 0};
    if (::poll(&wait, 1, ms) != 1) return {};
    char buffer[64];
    const ssize_t got = ::recv(socket, buffer, sizeof buffer, 0);
    return got > 0 ? QByteArray(buffer, static_cast<qsizetype>(got)) : QByteArray();
}

void Send(int socket, const char* text) {
    const ssize_t sent = ::send(socket, text, std::strlen(text), MSG_NOSIGNAL);
    static_cast<void>(sent);  // an answer that cannot go out changes nothing here
}

}  // namespace

SingleInstance::SingleInstance(QString dataFolder, QObject* parent)
    : QObject(parent),
      dataFolder_(std::move(dataFolder)),
      lock_(dataFolder_ + u'/' + QLatin1String(kLockName)) {}

SingleInstance::~SingleInstance() {
    if (listening_ < 0) return;
    ::close(listening_);
    ::unlink(QFile::encodeName(socketPath_).constData());
}

SingleInstance::Start SingleInstance::Claim() {
    if (dataFolder_.isEmpty() || !QFileInfo(dataFolder_).isDir()) return Start::Alone;
    socketPath_ = SocketPath(dataFolder_);
    switch (lock_.Take(0)) {
        case FileLock::Outcome::Taken:
            Listen();
            return Start::Alone;
        case FileLock::Outcome::Busy:
            // The other copy listens right after taking the lock; give a copy
            // that is just starting, or busy for a moment, time to answer.
            return AskTheRunningCopy(5000) ? Start::AnotherRuns : Start::AnotherSilent;
        case FileLock::Outcome::Failed:
            break;
    }
    return Start::Alone;
}

void SingleInstance::Listen() {
    sockaddr_un address{};
    if (socketPath_.isEmpty() || !Address(socketPath_, &address)) return;
    const int socket = NewSocket();
    if (socket < 0) return;
    // Only a copy that held the lock can have left a socket here, and it has
    // ended: the lock is ours.
    ::unlink(address.sun_path);
    if (::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(address.sun_path, 0600) != 0 || ::listen(socket, 4) != 0) {
        ::close(socket);
        return;
    }
    listening_ = socket;
    auto* notifier = new QSocketNotifier(socket, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &SingleInstance::TakeConnection);
}

void SingleInstance::TakeConnection() {
    const int socket = ::accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC);
    if (socket < 0) return;
    // A later start writes its question at once; a peer that says nothing
    // keeps the game waiting half a second at most.
    if (PeerIsThisUser(socket) && ReadLine(socket, 500) == kAskFront) {
        emit FrontRequested();
        Send(socket, kAnswer);
    }
    ::close(socket);
}

bool SingleInstance::AskTheRunningCopy(int waitMs) {
    sockaddr_un address{};
    if (socketPath_.isEmpty() || !Address(socketPath_, &address)) return false;
    const QDeadlineTimer deadline(waitMs);
    while (!deadline.hasExpired()) {
        const int socket = NewSocket();
        if (socket < 0) return false;
        bool answered = false;
        if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
            PeerIsThisUser(socket)) {
            Send(socket, kAskFront);
            answered = ReadLine(socket, static_cast<int>(deadline.remainingTime())) == kAnswer;
        }
        ::close(socket);
        if (answered) return true;
        QThread::msleep(100);
    }
    return false;
}

QString DataFolder(const AppPaths& paths) {
    const QString records = paths.File(GameFile::Records);
    if (records.isEmpty() || !paths.MakeFolderFor(GameFile::Records, nullptr)) return {};
    return QFileInfo(records).absolutePath();
}

void BringToFront(QWidget* window) {
    if (!window->isVisible()) return;
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace tambly
