#pragma once
// A process beside the test that takes hold of something (opens a file, locks
// it or a folder, perhaps as another user) and keeps it while the test looks on.

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace tambly::testing {

// Another process that takes hold of something (opens a file, locks a folder)
// and keeps it until it is let go, or for five seconds at most, so that a write
// that waits for it cannot hang the test.
class OtherProcess {
  public:
    explicit OtherProcess(const std::function<bool()>& takeHold) {
        int ready[2], go[2];
        if (pipe(ready) != 0 || pipe(go) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            close(go[1]);
            const char ok = takeHold() ? '1' : '0';
            (void)!write(ready[1], &ok, 1);
            pollfd letGo{go[0], POLLIN, 0};
            poll(&letGo, 1, 5000);
            _exit(0);
        }
        close(ready[1]);
        close(go[0]);
        go_ = go[1];
        char ok = '0';
        holding_ = pid_ > 0 && read(ready[0], &ok, 1) == 1 && ok == '1';
        close(ready[0]);
    }
    ~OtherProcess() {
        if (go_ >= 0) close(go_);
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
    }
    OtherProcess(const OtherProcess&) = delete;
    OtherProcess& operator=(const OtherProcess&) = delete;
    bool holding() const { return holding_; }

  private:
    pid_t pid_ = -1;
    int go_ = -1;
    bool holding_ = false;
};

}  // namespace tambly::testing
