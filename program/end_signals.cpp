#include "program/end_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

namespace tambly {

namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The write end of the pipe, for the signal handler. A plain int: the handler
// may touch nothing else.
volatile sig_atomic_t signalPipe = -1;

void WriteSignalNumber(int signalNumber) {
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(signalNumber);
    // A full pipe already holds a request to end; losing this one changes nothing.
    const ssize_t written = ::write(signalPipe, &byte, 1);
    static_cast<void>(written);
    errno = savedErrno;
}

}  // namespace

EndSignals::EndSignals(QObject* parent) : QObject(parent) {
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
        // Without the pipe the signals keep their default meaning: the game
        // still ends, only without writing its settings.
        pipe_[0] = pipe_[1] = -1;
        return;
    }
    signalPipe = pipe_[1];
    notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &EndSignals::ReadPipe);

    struct sigaction action = {};
    action.sa_handler = WriteSignalNumber;
    sigemptyset(&action.sa_mask);
    // Once the end has begun, a further signal (the session's end sends
    // SIGHUP after SIGTERM) only lands in the pipe: the settings and the
    // records are written whole and the status is the first signal's.
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : kEndSignals) {
        struct sigaction before = {};
        sigaction(signalNumber, nullptr, &before);
        // An ignored signal stays ignored: nohup, or a shell's background job,
        // asked for that when starting the game.
        if (before.sa_handler == SIG_IGN) continue;
        sigaction(signalNumber, &action, nullptr);
        handled_.push_back(signalNumber);
    }
}

EndSignals::~EndSignals() {
    if (pipe_[1] < 0) return;
    // Ending by a signal, the process keeps the handler and its pipe to the
    // last instruction: what follows (the records lock tidied, the windows
    // destroyed) is still the end the first signal asked for. A full pipe
    // only turns further signals away.
    if (received_ != 0) return;
    for (const int signalNumber : handled_) std::signal(signalNumber, SIG_DFL);
    signalPipe = -1;
    ::close(pipe_[0]);
    ::close(pipe_[1]);
}

void EndSignals::ReadPipe() {
    unsigned char byte = 0;
    const bool first = received_ == 0;
    while (::read(pipe_[0], &byte, 1) == 1) {
        if (received_ == 0) received_ = byte;
    }
    // The end is asked for once; later signals change nothing.
    if (first && received_ != 0) emit EndRequested();
}

}  // namespace tambly
