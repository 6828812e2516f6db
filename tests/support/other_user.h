#pragma once
// A second user of the machine, for tests of what another local user could
// plant or hold: work done in a child process that runs as another user id.
// Changing the user id needs root; tests skip without it.

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace tambly::testing {

inline bool CanActAsOtherUser() {
    return geteuid() == 0;
}

// The unprivileged user "nobody" (65534 where the password database has none).
inline uid_t NobodyId() {
    const passwd* user = getpwnam("nobody");
    return user != nullptr ? user->pw_uid : 65534;
}

inline gid_t NobodyGroupId() {
    const passwd* user = getpwnam("nobody");
    return user != nullptr ? user->pw_gid : 65534;
}

// Runs `work` in a child process as the given user, with no supplementary
// groups; true when the child got that far and `work` returned true. The child
// should call nothing but plain system functions.
inline bool AsUser(uid_t uid, gid_t gid, const std::function<bool()>& work) {
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        const bool ok =
            setgroups(0, nullptr) == 0 && setgid(gid) == 0 && setuid(uid) == 0 && work();
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

inline bool AsNobody(const std::function<bool()>& work) {
    return AsUser(NobodyId(), NobodyGroupId(), work);
}

}  // namespace tambly::testing
