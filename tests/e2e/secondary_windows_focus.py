#!/usr/bin/env python3
"""End to end, keys only, under real window managers: the records and About
windows, opened from the menu, take the focus as they show, so that Escape
closes them and not the main window; the main window has the focus back.

Some window managers show a "utility" window without giving it the focus;
the game asks for it. Checked under each of openbox, mutter and kwin_x11 that
is installed; the others are named as skipped. The test command has openbox;
tests/e2e/other_window_managers.sh installs mutter and kwin_x11 (some 170
packages) and runs this under all three.

Usage: secondary_windows_focus.py <game> <source dir> <screenshots dir>
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from report import report, stop  # noqa: E402
from xserver import (portable_game, rerun_in_private_bus, start_window_manager,  # noqa: E402
                     start_xvfb, wait_for_server)

MAIN_TITLE = "Тамбли 2.0 beta"
WAIT_S = 20

# The window managers, each with its command line.
MANAGERS = {
    "openbox": ["openbox", "--sm-disable"],
    "mutter": ["mutter", "--x11", "--replace", "--sm-disable"],
    "kwin_x11": ["kwin_x11", "--replace"],
}


def xdotool(env, *args):
    return subprocess.run(["xdotool", *args], env=env, capture_output=True, text=True,
                          timeout=60).stdout.strip()


def active_title(env):
    return xdotool(env, "getactivewindow", "getwindowname")


def wait_until(condition, seconds=WAIT_S):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.2)
    return condition()


def check_manager(game, source, out_dir, name):
    failures = []
    work, exe = portable_game(game, source)
    home = tempfile.mkdtemp(prefix="tambly-wm-home-")
    runtime = os.path.join(home, "run")
    os.makedirs(runtime, mode=0o700)
    xvfb, display = start_xvfb(1024, 768)
    wm = app = None

    def fail(what):
        failures.append("%s: %s" % (name, what))
        subprocess.run(["import", "-display", display, "-window", "root",
                        os.path.join(out_dir, "%s.png" % name)], capture_output=True)

    try:
        if display is None:
            return ["%s: Xvfb did not start" % name]
        wait_for_server(display)
        env = dict(os.environ, DISPLAY=display, HOME=home, XDG_RUNTIME_DIR=runtime,
                   QT_QPA_PLATFORM="xcb", LANG="C.UTF-8")
        wm, managed = start_window_manager(MANAGERS[name], env, seconds=30)
        if not managed:
            return ["%s: the window manager did not take the screen" % name]
        app = subprocess.Popen([exe], cwd=work, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
        if not wait_until(lambda: active_title(env) == MAIN_TITLE, 30):
            # As a player's click would, where the manager gives no focus to a new window.
            found = xdotool(env, "search", "--sync", "--onlyvisible", "--name", MAIN_TITLE).split()
            if found:
                xdotool(env, "windowactivate", "--sync", found[0])
        if not wait_until(lambda: active_title(env) == MAIN_TITLE):
            fail("the main window has no focus to start with")
            return failures
        time.sleep(1.0)

        def key(*names):
            for key_name in names:
                xdotool(env, "key", key_name)
                time.sleep(0.3)

        # The records window: the first menu's fifth item; About: the third
        # menu's second item.
        for title, keys in (("Рекорды", ("F10", "Down", "Down", "Down", "Down", "Return")),
                            ("О программе", ("F10", "Right", "Right", "Down", "Return"))):
            key(*keys)
            if not wait_until(lambda: active_title(env) == title):
                fail("the window «%s» opens without the focus (active: «%s»)"
                     % (title, active_title(env)))
                key("Escape", "Escape")
                continue
            key("Escape")
            if not wait_until(lambda: not xdotool(env, "search", "--onlyvisible", "--name",
                                                  "^%s$" % title)):
                fail("Escape leaves the window «%s» open" % title)
            if not wait_until(lambda: active_title(env) == MAIN_TITLE):
                fail("the main window does not have the focus back after «%s» (active: «%s»)"
                     % (title, active_title(env)))
            if not xdotool(env, "search", "--onlyvisible", "--name", "^%s$" % MAIN_TITLE):
                fail("the main window went with «%s»" % title)
    finally:
        stop([app, wm, xvfb], work)
        shutil.rmtree(home, ignore_errors=True)
    return failures


def main():
    rerun_in_private_bus()
    game, source, out_dir = (os.path.abspath(a) for a in sys.argv[1:4])
    os.makedirs(out_dir, exist_ok=True)
    failures = []
    checked = 0
    for name, command in MANAGERS.items():
        if shutil.which(command[0]) is None:
            print("skipped: %s is not installed" % name)
            continue
        failures += check_manager(game, source, out_dir, name)
        checked += 1
    return report(failures, checked, "window managers", out_dir)


if __name__ == "__main__":
    sys.exit(main())
