#!/usr/bin/env python3
"""End to end: an error box during start-up (the records file cannot be read,
because a folder stands in its place) is a window of the game like any other:
it carries the ASCII window class "tambly", "io.github.tambly.tambly" and the
window icon, although it shows before the main window does. It stands centred
over where the main window will be, not in the screen's corner, and neither
the splash logo (which stays on top of everything) nor the main window comes
until it is answered.

Usage: start_error_box.py <path to the tambly executable> <source dir (holds Data/)>
"""

import os
import re
import subprocess
import sys
import time

from xserver import PortableGameOnXvfb

WAIT_S = 30
TITLE = "^Тамбли 2.0 beta$"
EXPECTED_CLASS = 'WM_CLASS(STRING) = "tambly", "io.github.tambly.tambly"'


def xprop(display, window, name):
    return subprocess.run(["xprop", "-display", display, "-id", window, name],
                          capture_output=True, text=True).stdout.strip()


def visible_windows(env):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "."],
                           env=env, capture_output=True, text=True).stdout.split()
    return found


def geometry(env, window):
    """The window's (x, y, width, height) on the screen."""
    out = subprocess.run(["xdotool", "getwindowgeometry", window], env=env,
                         capture_output=True, text=True).stdout
    position = re.search(r"Position: (-?\d+),(-?\d+)", out)
    size = re.search(r"Geometry: (\d+)x(\d+)", out)
    if not (position and size):
        return None
    return tuple(int(v) for v in position.groups() + size.groups())


def shown(env, name):
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name], env=env,
                          capture_output=True, text=True).stdout.split()


def main():
    game, source = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    session = PortableGameOnXvfb(game, source)
    os.makedirs(os.path.join(session.work, "Data", "champions.sav"))
    # With the logo on: the splash is the window that could cover the box.
    with open(os.path.join(session.work, "kelvor.ini"), "w") as f:
        f.write("[Options]\r\nShowlogo=1\r\nSound=0\r\n")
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

        # Three splash ticks' time with the box up: no logo, no main window.
        time.sleep(1.5)
        if shown(env, "^Logo$"):
            failures.append("the splash logo came up over the box")
        if [w for w in shown(env, TITLE) if w != box]:  # the box bears the title too
            failures.append("the main window came up before the box was answered")
        box_place = geometry(env, box)
        subprocess.run(["xdotool", "windowfocus", "--sync", box, "key", "Return"], env=env)
        main_window = None
        deadline = time.monotonic() + WAIT_S
        while main_window is None and time.monotonic() < deadline:
            time.sleep(0.2)
            found = [w for w in shown(env, TITLE) if w != box]
            main_window = found[0] if found else None
        if main_window is None:
            failures.append("no main window after the box was answered")
        else:
            x, y, w, h = geometry(env, main_window)
            bx, by, bw, bh = box_place
            centre = (bx + bw // 2, by + bh // 2)
            main_centre = (x + w // 2, y + h // 2)
            # Qt leaves room above the box for a title bar it cannot know yet.
            if abs(centre[0] - main_centre[0]) > 50 or abs(centre[1] - main_centre[1]) > 50:
                failures.append("the box's centre %s is not over the main window's %s"
                                % (centre, main_centre))
        if failures:
            print("FAIL: " + "; ".join(failures))
            return 1
        print("PASS: the start-up error box carries the game's class and icon, stands over "
              "the main window to be and is answered before the splash and the game show")
        return 0


if __name__ == "__main__":
    sys.exit(main())
