#!/usr/bin/env python3
"""End to end: an error box during start-up (the records file cannot be read,
because a folder stands in its place) is a window of the game like any other:
it carries the ASCII window class "tambly", "io.github.tambly.Tambly" and the
window icon, although it shows before the main window does.

Usage: start_error_box.py <path to the tambly executable> <source dir (holds Data/)>
"""

import os
import subprocess
import sys
import time

from xserver import PortableGameOnXvfb

WAIT_S = 30
EXPECTED_CLASS = 'WM_CLASS(STRING) = "tambly", "io.github.tambly.Tambly"'


def xprop(display, window, name):
    return subprocess.run(["xprop", "-display", display, "-id", window, name],
                          capture_output=True, text=True).stdout.strip()


def visible_windows(env):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "."],
                           env=env, capture_output=True, text=True).stdout.split()
    return found


def main():
    game, source = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    session = PortableGameOnXvfb(game, source)
    os.makedirs(os.path.join(session.work, "Data", "champions.sav"))
    with session:
        display, env = session.display, session.env
        box = None
        deadline = time.monotonic() + WAIT_S
        while box is None and time.monotonic() < deadline:
            time.sleep(0.2)
            for window in visible_windows(env):
                if "_NET_WM_WINDOW_TYPE_DIALOG" in xprop(display, window, "_NET_WM_WINDOW_TYPE"):
                    box = window
                    break
        if box is None:
            print("FAIL: no error box within %d s" % WAIT_S)
            return 1

        failures = []
        window_class = xprop(display, box, "WM_CLASS")
        if window_class != EXPECTED_CLASS:
            failures.append("the error box's class is " + window_class)
        if "_NET_WM_ICON(CARDINAL) =" not in xprop(display, box, "_NET_WM_ICON"):
            failures.append("the error box has no icon")
        if failures:
            print("FAIL: " + "; ".join(failures))
            return 1
        print("PASS: the start-up error box carries the game's class and icon")
        return 0


if __name__ == "__main__":
    sys.exit(main())
