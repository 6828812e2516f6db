#!/usr/bin/env python3
"""End to end: SIGTERM while the folder of the settings file is full. The game
cannot write its settings, says so on standard error and ends with status 143
at once: no box waits for a click, and no window of the game is left.

The full folder is a small tmpfs of the test's own, which needs root (CI runs
as root); without it the test says SKIPPED.

Usage: end_on_a_full_disk.py <path to the tambly executable> <source dir (holds Data/)>
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from xserver import start_xvfb, wait_for_server

WAIT_S = 30
TITLE = "^Тамбли 2.0 beta$"
SETTINGS = b"[Options]\r\nShowlogo=0\r\nSound=0\r\n"


def game_windows(env):
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--name", TITLE], env=env,
                          capture_output=True, text=True).stdout.split()


def fill(folder):
    """Writes into `folder` until the file system has no byte left."""
    fd = os.open(os.path.join(folder, "filler"), os.O_WRONLY | os.O_CREAT, 0o600)
    try:
        for size in (65536, 4096, 1):
            try:
                while True:
                    os.write(fd, b"\0" * size)
            except OSError:
                pass
    finally:
        os.close(fd)


def run(game, source, work):
    """The game from a full tmpfs (the program and its settings file), with
    Data in the current folder; returns a problem or None."""
    program = os.path.join(work, "program")
    os.mkdir(program)
    size = os.path.getsize(game) + 256 * 1024
    mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=%d,mode=0755" % size, "tmpfs",
                              program], capture_output=True, text=True)
    if mounted.returncode != 0:
        return "SKIPPED: no tmpfs of our own (%s)" % mounted.stderr.strip()
    xvfb = app = None
    try:
        exe = os.path.join(program, "tambly")
        shutil.copy(game, exe)
        with open(os.path.join(program, "kelvor.ini"), "wb") as f:
            f.write(SETTINGS)
        shutil.copytree(os.path.join(source, "Data"), os.path.join(work, "Data"))
        fill(program)

        xvfb, display = start_xvfb(800, 700)
        if display is None:
            return "Xvfb did not start"
        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb")
        wait_for_server(display)
        app = subprocess.Popen([exe], cwd=work, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE)
        deadline = time.monotonic() + WAIT_S
        while not game_windows(env) and time.monotonic() < deadline:
            time.sleep(0.2)
        if not game_windows(env):
            return "no main window within %d s" % WAIT_S

        app.send_signal(signal.SIGTERM)
        sent = time.monotonic()
        try:
            _, errors = app.communicate(timeout=WAIT_S)
        except subprocess.TimeoutExpired:
            return "still running %d s after SIGTERM (a box waits for a click?)" % WAIT_S
        print("ended %.2f s after SIGTERM" % (time.monotonic() - sent))
        errors = errors.decode("utf-8", "replace")
        problems = []
        if app.returncode != 128 + signal.SIGTERM:
            problems.append("exit status %d" % app.returncode)
        if "kelvor.ini" not in errors or "на диске не осталось места" not in errors:
            problems.append("standard error does not name the file and the reason: %r" % errors)
        if game_windows(env):
            problems.append("a window of the game is left")
        with open(os.path.join(program, "kelvor.ini"), "rb") as f:
            if f.read() != SETTINGS:
                problems.append("the settings file changed")
        return "; ".join(problems) or None
    finally:
        if app and app.poll() is None:
            app.kill()
            app.wait()
        if xvfb:
            xvfb.kill()
            xvfb.wait()
        subprocess.run(["umount", program])


def main():
    game, source = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    work = tempfile.mkdtemp(prefix="tambly-e2e-full-")
    try:
        problem = run(game, source, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    if problem and problem.startswith("SKIPPED"):
        print(problem)
        return 0
    if problem:
        print("FAIL: " + problem)
        return 1
    print("PASS: SIGTERM with a full settings folder ends the game at once, reported on "
          "standard error, status 143")
    return 0


if __name__ == "__main__":
    sys.exit(main())
