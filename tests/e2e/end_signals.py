#!/usr/bin/env python3
"""End to end: SIGTERM, SIGHUP and SIGINT, during play and during the blink of a
move, end the game as closing its window does but without the question: the
settings file is written with the window's size of the moment, the saved game
is left as it was, and the exit status is 128 plus the signal's number. A
second signal right after the first (SIGHUP after SIGTERM, as a session's end
may send) changes none of that.

Usage: end_signals.py <path to the tambly executable> <source dir (holds Data/)>
"""

import os
import re
import signal
import subprocess
import sys
import time

from click_pair import find_board, screenshot
from xserver import PortableGameOnXvfb

WAIT_S = 30
SIZE = (420, 560)  # not the default 352 x 617
SAVED_GAME = b"1234\r\n"  # the game only reads it on "Загрузить"


def main_window(env):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Тамбли 2.0 beta$"],
                           env=env, capture_output=True, text=True).stdout.split()
    return found[0] if found else None


def window_size(env, window):
    out = subprocess.run(["xdotool", "getwindowgeometry", window], env=env,
                         capture_output=True, text=True).stdout
    match = re.search(r"Geometry: (\d+)x(\d+)", out)
    return (int(match.group(1)), int(match.group(2))) if match else None


def click_a_pair(session):
    """Clicks (8, 3) and (9, 3), a 1 and a 9 side by side: the blink starts."""
    origin = None
    deadline = time.monotonic() + WAIT_S
    while origin is None and time.monotonic() < deadline:
        origin = find_board(screenshot(session.display, os.path.join(session.work, "shot.png")))
    if origin is None:
        return "the board never appeared"
    for column in (8, 9):
        x, y = origin[0] + 25 * (column - 1) + 12, origin[1] + 25 * 2 + 12
        subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"],
                       env=session.env, check=True)
    return None


def one_case(game, source, signal_number, during_blink, then=None):
    session = PortableGameOnXvfb(game, source)
    saved = os.path.join(session.work, "Data", "digigts.sav")
    with open(saved, "wb") as f:
        f.write(SAVED_GAME)
    with session:
        env = session.env
        window = None
        deadline = time.monotonic() + WAIT_S
        while window is None and time.monotonic() < deadline:
            time.sleep(0.2)
            window = main_window(env)
        if window is None:
            return "no main window within %d s" % WAIT_S
        subprocess.run(["xdotool", "windowsize", window, str(SIZE[0]), str(SIZE[1])], env=env,
                       check=True)
        while window_size(env, window) != SIZE and time.monotonic() < deadline:
            time.sleep(0.1)
        time.sleep(0.5)  # the game takes in the new size
        if during_blink:
            problem = click_a_pair(session)
            if problem:
                return problem
        session.app.send_signal(signal_number)
        if then is not None:
            time.sleep(0.02)  # the end under way
            session.app.send_signal(then)
        try:
            status = session.app.wait(WAIT_S)
        except subprocess.TimeoutExpired:
            return "still running %d s after the signal" % WAIT_S
        with open(os.path.join(session.work, "kelvor.ini"), "rb") as f:
            settings = f.read().decode("cp1251")
        with open(saved, "rb") as f:
            saved_after = f.read()

    problems = []
    if status != 128 + signal_number:
        problems.append("exit status %d" % status)
    width = re.search(r"^Width=(\d+)\r$", settings, re.M)
    height = re.search(r"^Height=(\d+)\r$", settings, re.M)
    if not (width and height) or (int(width.group(1)), int(height.group(1))) != SIZE:
        problems.append("settings %r" % settings)
    if "Showlogo=0" not in settings or "Sound=0" not in settings:
        problems.append("the options are not kept: %r" % settings)
    if saved_after != SAVED_GAME:
        problems.append("the saved game changed to %r" % saved_after)
    return "; ".join(problems) or None


def main():
    game, source = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    failures = []
    for signal_number in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
        for during_blink in (False, True):
            problem = one_case(game, source, signal_number, during_blink)
            case = "%s %s" % (signal.Signals(signal_number).name,
                              "during the blink" if during_blink else "during play")
            print("%s: %s" % ("FAIL" if problem else "ok", case + (": " + problem if problem else "")))
            if problem:
                failures.append(case)
    case = "SIGTERM then SIGHUP"
    problem = one_case(game, source, signal.SIGTERM, False, then=signal.SIGHUP)
    print("%s: %s" % ("FAIL" if problem else "ok", case + (": " + problem if problem else "")))
    if problem:
        failures.append(case)
    if failures:
        print("FAIL: " + ", ".join(failures))
        return 1
    print("PASS: every signal ends the game with its settings written and the saved game kept")
    return 0


if __name__ == "__main__":
    sys.exit(main())
