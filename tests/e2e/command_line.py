#!/usr/bin/env python3
"""End to end: what the built program answers before a window can show. "-h"
is "--help"; without a display, whether none is named or the named one does not
answer, the program ends with status 1 and a short Russian message, not with
Qt's English abort (status 134 and a core dump).

Usage: command_line.py <path to the tambly executable>
"""

import os
import subprocess
import sys
import tempfile

NO_DISPLAY = "Тамбли: не удаётся открыть экран."


def dead_display():
    """A display name no X server answers on this machine."""
    number = 4700
    while os.path.exists("/tmp/.X11-unix/X%d" % number) or os.path.exists("/tmp/.X%d-lock" % number):
        number += 1
    return ":%d" % number


def run(game, args, env):
    with tempfile.TemporaryDirectory(prefix="tambly-cli-") as home:
        env = dict(env, PATH="/usr/bin:/bin", HOME=home)
        return subprocess.run([game] + args, cwd=home, env=env, capture_output=True, text=True,
                              timeout=60)


def main():
    game = os.path.abspath(sys.argv[1])
    failures = []

    for flag in ("-h", "--help"):
        done = run(game, [flag], {})
        if done.returncode != 0 or not done.stdout.startswith("Использование: tambly"):
            failures.append("%s: status %d, output %r" % (flag, done.returncode, done.stdout[:80]))

    displays = {
        "no display at all": {},
        "a display that does not answer": {"DISPLAY": dead_display()},
        "a Wayland socket that is not there": {"WAYLAND_DISPLAY": "tambly-no-such-socket"},
    }
    for case, env in displays.items():
        done = run(game, [], env)
        if done.returncode != 1:
            failures.append("%s: status %d (stderr %r)" % (case, done.returncode, done.stderr))
        elif NO_DISPLAY not in done.stderr:
            failures.append("%s: stderr %r" % (case, done.stderr))
        elif "This application failed to start" in done.stderr:
            failures.append("%s: Qt's own message as well: %r" % (case, done.stderr))

    if failures:
        print("FAIL: " + "; ".join(failures))
        return 1
    print("PASS: -h answers like --help; without a display: status 1 and the Russian message")
    return 0


if __name__ == "__main__":
    sys.exit(main())
