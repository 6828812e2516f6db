#!/usr/bin/env python3
"""End to end: what the built program answers before a window can show. "-h"
is "--help"; without a display, whether none is named or the named one does not
answer, the program ends with status 1 and a short message, not with Qt's
English abort (status 134 and a core dump). Both speak the language the
player's locale settings choose: Russian, the game's own, under the C locale
or a Russian one, English where the game has no catalogue for the language.

Usage: command_line.py <path to the tambly executable>
"""

import os
import subprocess
import sys
import tempfile

NO_DISPLAY = {"ru": "Тамбли: не удаётся открыть экран.", "en": "Tambly: cannot open the display."}
USAGE = {"ru": "Использование: tambly", "en": "Usage: tambly"}
TITLE = {"ru": "Тамбли 2.0 beta\n", "en": "Tambly 2.0 beta\n"}

# Locale settings and the language the game speaks under them.
SETTINGS = (
    ({}, "ru"),
    ({"LANG": "C"}, "ru"),
    ({"LANG": "POSIX"}, "ru"),
    ({"LANG": "C.UTF-8"}, "ru"),
    ({"LANG": "ru_RU.UTF-8"}, "ru"),
    ({"LANG": "en_US.UTF-8"}, "en"),
    ({"LANG": "de_DE.UTF-8"}, "en"),
    ({"LANG": "de_DE.UTF-8", "LANGUAGE": "de:ru"}, "ru"),
    ({"LANG": "ru_RU.UTF-8", "LC_ALL": "en_GB.UTF-8"}, "en"),
    ({"LANG": "en_US.UTF-8", "LC_MESSAGES": "ru_RU.UTF-8"}, "ru"),
    ({"LANG": "en_US.UTF-8", "LC_ALL": "C"}, "ru"),
)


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
        if done.returncode != 0 or not done.stdout.startswith(USAGE["ru"]):
            failures.append("%s: status %d, output %r" % (flag, done.returncode, done.stdout[:80]))

    for settings, language in SETTINGS:
        done = run(game, ["--help"], settings)
        if done.returncode != 0 or not done.stdout.startswith(USAGE[language]):
            failures.append("--help under %s: status %d, output %r"
                            % (settings, done.returncode, done.stdout[:80]))
        done = run(game, ["--version"], settings)
        if done.returncode != 0 or not done.stdout.startswith(TITLE[language]):
            failures.append("--version under %s: status %d, output %r"
                            % (settings, done.returncode, done.stdout[:80]))

    displays = {
        "no display at all": {},
        "a display that does not answer": {"DISPLAY": dead_display()},
        "a Wayland socket that is not there": {"WAYLAND_DISPLAY": "tambly-no-such-socket"},
    }
    for case, env in displays.items():
        for language, settings in (("ru", {}), ("en", {"LANG": "en_US.UTF-8"})):
            what = "%s (%s)" % (case, language)
            done = run(game, [], dict(env, **settings))
            if done.returncode != 1:
                failures.append("%s: status %d (stderr %r)" % (what, done.returncode, done.stderr))
            elif NO_DISPLAY[language] not in done.stderr:
                failures.append("%s: stderr %r" % (what, done.stderr))
            elif "This application failed to start" in done.stderr:
                failures.append("%s: Qt's own message as well: %r" % (what, done.stderr))

    if failures:
        print("FAIL: " + "; ".join(failures))
        return 1
    print("PASS: -h answers like --help, in the language of the locale settings; without a "
          "display: status 1 and the message in Russian or English")
    return 0


if __name__ == "__main__":
    sys.exit(main())
