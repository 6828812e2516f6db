#pragma once
// The requests to end the program that come from outside its windows: SIGTERM
// (what the end of a session and `kill` send), SIGHUP (the terminal has gone)
// and SIGINT (Ctrl+C in the terminal that started the game).

#include <QObject>
#include <vector>

class QSocketNotifier;

namespace tambly {

// While it lives, those three signals no longer end the process on the spot:
// the signal handler only writes the signal's number into a pipe (all a
// handler may safely do), and the message loop then reads it and emits
// EndRequested, once. From the first signal on, further ones change nothing,
// also after this object has gone, until the process ends: the end they
// would cut short is under way. Without a signal, this object's end gives the
// signals back their default meaning. A signal the game was started with
// ignored stays ignored. Only one object at a time may exist.
class EndSignals : public QObject {
    Q_OBJECT

  public:
    explicit EndSignals(QObject* parent = nullptr);
    ~EndSignals() override;

    // The signal that asked the program to end; 0 while none has.
    int Received() const { return received_; }

  signals:
    void EndRequested();

  private:
    void ReadPipe();

    int pipe_[2] = {-1, -1};
    std::vector<int> handled_;
    QSocketNotifier* notifier_ = nullptr;
    int received_ = 0;
};

}  // namespace tambly
