#!/usr/bin/env python3
"""End to end: one running copy of the game per data folder. With the game
running and its window covered by another window, a second start in the same
folder ends at once with status 0 and the running window comes to the front;
a start in another folder (its own Data) runs a game of its own.

Usage: second_copy.py <path to the tambly executable> <source dir (holds Data/)>
"""

import os
import re
import subprocess
import sys
import time

from xserver import PortableGameOnXvfb

WAIT_S = 30
TITLE = "^Тамбли 2.0 beta$"


def game_windows(env):
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--name", TITLE], env=env,
                          capture_output=True, text=True).stdout.split()


def wait_for(what, deadline):
    while time.monotonic() < deadline:
        found = what()
        if found:
            return found
        time.sleep(0.2)
    return None


def stacking(display):
    """The root's children from the bottom to the top (xwininfo lists the top first)."""
    out = subprocess.run(["xwininfo", "-display", display, "-root", "-children"],
                         capture_output=True, text=True).stdout
    return [int(m, 16) for m in re.findall(r"^\s+(0x[0-9a-f]+)", out, re.M)][::-1]


def above(display, upper, lower):
    order = stacking(display)
    return upper in order and lower in order and order.index(upper) > order.index(lower)


def main():
    game, source = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    session = PortableGameOnXvfb(game, source)
    with session:
        display, env = session.display, session.env
        deadline = time.monotonic() + WAIT_S
        first = wait_for(lambda: game_windows(env), deadline)
        if not first:
            print("FAIL: the first copy showed no window")
            return 1
        main_window = int(first[0])
        failures = []
        if not os.path.exists(os.path.join(session.work, "Data", "tambly.lock")):
            failures.append("the running copy holds no lock in its data folder")

        cover = subprocess.Popen(["xlogo", "-display", display, "-geometry", "800x700+0+0"],
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            covering = wait_for(lambda: subprocess.run(
                ["xdotool", "search", "--onlyvisible", "--class", "xlogo"], env=env,
                capture_output=True, text=True).stdout.split(), deadline)
            if not covering or not wait_for(lambda: above(display, int(covering[0]), main_window),
                                            deadline):
                print("FAIL: the covering window did not come over the game")
                return 1

            second = subprocess.Popen([session.exe], cwd=session.work, env=env,
                                      stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            try:
                _, errors = second.communicate(timeout=10)
                if second.returncode != 0:
                    failures.append("the second start ended with status %d (%r)"
                                    % (second.returncode, errors))
            except subprocess.TimeoutExpired:
                second.kill()
                second.wait()
                failures.append("the second start ran on")
            if session.app.poll() is not None:
                failures.append("the first copy has gone")
            if not wait_for(lambda: above(display, main_window, int(covering[0])), deadline):
                failures.append("the running window did not come to the front")
            if len(game_windows(env)) != 1:
                failures.append("%d game windows" % len(game_windows(env)))
        finally:
            cover.kill()
            cover.wait()

        # Another folder is another game: that start runs on.
        other = PortableGameOnXvfb(game, source)
        try:
            third = subprocess.Popen([other.exe], cwd=other.work, env=env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            if not wait_for(lambda: len(game_windows(env)) == 2, time.monotonic() + WAIT_S):
                failures.append("a start in another data folder showed no window of its own")
            third.kill()
            third.wait()
        finally:
            other.__exit__(None, None, None)

    if failures:
        print("FAIL: " + "; ".join(failures))
        return 1
    print("PASS: a second start in the same folder brings the running window to the front and "
          "ends with status 0; another folder runs its own game")
    return 0


if __name__ == "__main__":
    sys.exit(main())
