#include "program/single_instance.h"

#include <limits.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <cerrno>
#include <cstring>

#include "storage/app_paths.h"
#include "storage/path_bytes.h"

namespace tambly {

namespace {

constexpr char kLockName[] = "tambly.lock";
constexpr char kAskFront[] = "front\n";
constexpr char kAnswer[] = "ok\n";

// A folder for the socket that nobody but this user can enter or plant things in.
bool PrivateFolderOfOurOwn(const QString& path) {
    struct stat info {};
    return ::lstat(PathBytes(path).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

QString SocketFolder() {
    const QString runtime = PathFromBytes(qgetenv("XDG_RUNTIME_DIR"));
    if (!runtime.isEmpty() && PrivateFolderOfOurOwn(runtime)) return runtime;
    const QString own = QDir::tempPath() + QStringLiteral("/tambly-%1").arg(::geteuid());
    ::mkdir(PathBytes(own).constData(), 0700);
    return PrivateFolderOfOurOwn(own) ? own : QString();
}

// The same folder reached by another path (a link, "..") gives the same name.
QString SocketPath(const QString& dataFolder) {
    const QString folder = SocketFolder();
    if (folder.isEmpty()) return {};
    char canonical[PATH_MAX];
    if (::realpath(PathBytes(dataFolder).constData(), canonical) == nullptr) return {};
    const QByteArray hash = QCryptographicHash::hash(
        QByteArray(canonical) + '\0' + QByteArray::number(::geteuid()), QCryptographicHash::Sha256);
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
    const QByteArray name = PathBytes(path);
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

// Waits up to `ms` for the socket to have bytes, then reads what is there. For
// the asking side only, which has nothing else to do meanwhile.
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

// One connection to the running copy, read as its bytes come, so that the
// window never waits for it: a later start writes its question at once, and a
// peer that says nothing within a second is let go.
class Question : public QObject {
  public:
    Question(int socket, SingleInstance* instance)
        : QObject(instance), socket_(socket), notifier_(socket, QSocketNotifier::Read, this) {
        connect(&notifier_, &QSocketNotifier::activated, this, &Question::Read);
        QTimer::singleShot(kPatienceMs, this, &Question::Done);
    }
    ~Question() override { ::close(socket_); }
    Question(const Question&) = delete;
    Question& operator=(const Question&) = delete;

  private:
    static constexpr int kPatienceMs = 1000;

    void Read() {
        char buffer[16];
        const ssize_t got = ::recv(socket_, buffer, sizeof buffer, MSG_DONTWAIT);
        if (got < 0 && (errno == EAGAIN || errno == EINTR)) return;
        if (got > 0) text_.append(buffer, static_cast<qsizetype>(got));
        if (text_ == kAskFront) {
            Send(socket_, kAnswer);
            emit static_cast<SingleInstance*>(parent())->FrontRequested();
        } else if (got > 0 && QByteArray(kAskFront).startsWith(text_)) {
            return;  // the rest of the question is on its way
        }
        Done();
    }
    void Done() {
        notifier_.setEnabled(false);
        deleteLater();
    }

    int socket_;
    QSocketNotifier notifier_;
    QByteArray text_;
};

}  // namespace

SingleInstance::SingleInstance(QString dataFolder, QObject* parent)
    : QObject(parent),
      dataFolder_(std::move(dataFolder)),
      lock_(dataFolder_ + u'/' + QLatin1String(kLockName)) {}

SingleInstance::~SingleInstance() {
    if (listening_ < 0) return;
    ::close(listening_);
    ::unlink(PathBytes(socketPath_).constData());
}

SingleInstance::Start SingleInstance::Claim() {
    struct stat folder {};
    if (dataFolder_.isEmpty() || ::stat(PathBytes(dataFolder_).constData(), &folder) != 0 ||
        !S_ISDIR(folder.st_mode))
        return Start::Alone;
    socketPath_ = SocketPath(dataFolder_);
    switch (lock_.Take(0)) {
        case FileLock::Outcome::Taken:
            Listen();
            return Start::Alone;
        case FileLock::Outcome::Busy:
            switch (AskTheRunningCopy()) {
                case Answer::Front:
                    return Start::AnotherRuns;
                case Answer::Silent:
                    return Start::AnotherSilent;
                case Answer::NobodyListens:
                    break;
            }
            break;
        case FileLock::Outcome::Failed:
        case FileLock::Outcome::Untrusted:
            break;
    }
    // Without a lock of our own or a socket to ask through, the guard is not
    // there: the game runs as it would without it, rather than refuse to start
    // on account of something it cannot check.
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
    const int socket = ::accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (socket < 0) return;
    if (!PeerIsThisUser(socket)) {
        ::close(socket);
        return;
    }
    new Question(socket, this);
}

SingleInstance::Answer SingleInstance::AskTheRunningCopy() {
    sockaddr_un address{};
    if (socketPath_.isEmpty() || !Address(socketPath_, &address)) return Answer::NobodyListens;
    // The other copy listens right after taking the lock; give a copy that is
    // just starting time to listen, and one that is busy for a moment time to
    // answer. A copy that could not listen at all (its socket folder is not
    // usable) is never there to connect to.
    const QDeadlineTimer listenDeadline(2000);
    const QDeadlineTimer answerDeadline(5000);
    bool reached = false;
    while (!answerDeadline.hasExpired() && (reached || !listenDeadline.hasExpired())) {
        const int socket = NewSocket();
        if (socket < 0) break;
        bool answered = false;
        if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
            PeerIsThisUser(socket)) {
            reached = true;
            Send(socket, kAskFront);
            answered =
                ReadLine(socket, static_cast<int>(answerDeadline.remainingTime())) == kAnswer;
        }
        ::close(socket);
        if (answered) return Answer::Front;
        QThread::msleep(100);
    }
    return reached ? Answer::Silent : Answer::NobodyListens;
}

QString DataFolder(const AppPaths& paths) {
    const QString records = paths.File(GameFile::Records);
    if (records.isEmpty() || !paths.MakeFolderFor(GameFile::Records, nullptr)) return {};
    // By the current folder's bytes: its name need not be UTF-8.
    const QString folder = QFileInfo(records).path();
    if (QDir::isAbsolutePath(folder)) return folder;
    const QString current = CurrentFolderPath();
    return current.isEmpty() ? QString() : current + u'/' + folder;
}

void BringToFront(QWidget* window) {
    if (!window->isVisible()) return;
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace tambly
