/*
 * Lets one copy of the program hold a lock file in the data folder, and lets a later copy ask it
 * to come to the front. Claim() works out the socket path first, then either listens as the holder
 * or asks as the latecomer; both derive the same path from the folder and the user id. The request
 * and the answer are one line each, and both ends check that the peer runs under the same user.
 * The lock alone decides who is first; the socket only carries the request.
 */
#include "windows/single_instance.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QWidget>

#include "storage/app_paths.h"

namespace tambly {

namespace {

constexpr char kLockName[] = "tambly.lock";
constexpr char kAskFront[] = "front\n";
constexpr char kAnswer[] = "ok\n";

// A folder for the socket that nobody but this user can enter or plant things in.
bool PrivateFolderOfOurOwn(const QString& path) {
    struct stat info {};
    // lstat() looks at a link itself, so a link to a folder fails S_ISDIR. Mode 0700 passes, 0750
    // does not.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

QString SocketFolder() {
    const QString runtime = QFile::decodeName(qgetenv("XDG_RUNTIME_DIR"));
    if (!runtime.isEmpty() && PrivateFolderOfOurOwn(runtime)) return runtime;
    const QString own = QDir::tempPath() + QStringLiteral("/tambly-%1").arg(::geteuid());
    ::mkdir(QFile::encodeName(own).constData(), 0700);
    // The folder may be left from an earlier run, so the result of mkdir() is not looked at; this
    // check decides in both cases.
    return PrivateFolderOfOurOwn(own) ? own : QString();
}

// The same folder reached by another path (a link, "..") gives the same name.
QString SocketPath(const QString& dataFolder) {
    const QString folder = SocketFolder();
    if (folder.isEmpty()) return {};
    const QString canonical = QFileInfo(dataFolder).canonicalFilePath();
    // The zero byte cannot occur in a path, so it keeps path and user id apart. Sixteen hex digits
    // keep the name short, as Unix socket paths have a tight length limit.
    const QByteArray hash = QCryptographicHash::hash(
        QFile::encodeName(canonical) + '\0' + QByteArray::number(::geteuid()),
        QCryptographicHash::Sha256);
    return folder + QStringLiteral("/tambly-") + QString::fromLatin1(hash.toHex().left(16));
}

bool PeerIsThisUser(const QLocalSocket& socket) {
    struct ucred peer {};
    socklen_t size = sizeof peer;
    // The user id comes from the kernel, not from anything the peer sends.
    return ::getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer,
                        &size) == 0 &&
           peer.uid == ::geteuid();
}

}  // namespace

SingleInstance::SingleInstance(QString dataFolder, QObject* parent)
    : QObject(parent),
      dataFolder_(std::move(dataFolder)),
      lock_(dataFolder_ + u'/' + QLatin1String(kLockName)) {}

SingleInstance::~SingleInstance() = default;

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
        // Without a working lock this copy runs as if alone, but does not listen.
        case FileLock::Outcome::Failed:
            break;
    }
    return Start::Alone;
}

void SingleInstance::Listen() {
    if (socketPath_.isEmpty()) return;
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // Only a copy that held the lock can have left a socket here, and it has
    // ended: the lock is ours.
    QLocalServer::removeServer(socketPath_);
    // Claim() still returns Alone when this fails; a later copy that finds the lock busy then gets
    // no answer and reports AnotherSilent.
    if (!server_->listen(socketPath_)) return;
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::TakeConnection);
}

void SingleInstance::TakeConnection() {
    // One signal may stand for several waiting connections, so the queue is drained.
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        // Connected before the peer check, so that a socket aborted below is deleted too.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!PeerIsThisUser(*socket)) {
            socket->abort();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // A line can arrive in pieces; a partial one stays buffered until the next readyRead.
            if (!socket->canReadLine()) return;
            if (socket->readLine(64) == kAskFront) {
                emit FrontRequested();
                socket->write(kAnswer);
                socket->flush();
            }
            // Closes only after the pending answer is sent. Any other request is dropped without
            // an answer.
            socket->disconnectFromServer();
        });
    }
}

bool SingleInstance::AskTheRunningCopy(int waitMs) {
    if (socketPath_.isEmpty()) return false;
    // One deadline covers all tries: if connecting takes 200 of 5000 ms, 4800 are left for the
    // answer.
    const QDeadlineTimer deadline(waitMs);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(socketPath_);
        if (socket.waitForConnected(static_cast<int>(deadline.remainingTime())) &&
            PeerIsThisUser(socket)) {
            socket.write(kAskFront);
            QByteArray answer;
            while (!answer.endsWith('\n') &&
                   socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
                answer += socket.readAll();
            }
            if (answer == kAnswer) return true;
        }
        // A refused connection fails at once; the pause keeps the retries from spinning until the
        // other copy listens.
        QThread::msleep(100);
    }
    return false;
}

QString DataFolder(const AppPaths& paths) {
    const QString records = paths.File(GameFile::Records);
    // Given an empty folder, Claim() returns Alone without trying the lock.
    if (records.isEmpty() || !paths.MakeFolderFor(GameFile::Records, nullptr)) return {};
    return QFileInfo(records).absolutePath();
}

void BringToFront(QWidget* window) {
    // Qt counts a minimised window as visible, so only a hidden one is left alone here.
    if (!window->isVisible()) return;
    // Only the minimised flag is cleared, so a maximised window comes back maximised.
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace tambly
