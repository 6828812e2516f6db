#!/usr/bin/env python3
"""Start-up time and resident memory of the game against a minimal Qt Widgets
program with a menu, a label and a button (bench/minimal_window.cpp), in one run
under a private Xvfb on a free display, at scales 1, 2 and 3.

The time is from starting the program to the X server mapping its first window,
seen through xev on the root window. The game's own time leaves out the splash
timer's first tick (500 ms), which is what puts the main window on screen.
Memory is the resident set half a second after that first window, and the
peak resident set (VmHWM) after a game played by real key presses on the
board through two rewrites and a line removal (PLAY below), against the
minimal program's own peak.

Each program's time is the best of its runs: on a shared machine whatever else
runs only ever adds to a start-up, never takes from it. Six runs of this script
on one build gave a ratio of medians from 1.10 to 1.35 and a ratio of best times
from 1.15 to 1.21. The medians are printed beside the best times. Memory varies
little; it is the median.

Usage: bench/startup.py <build dir> [runs]
"""

import os
import queue
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

SPLASH_FIRST_TICK_MS = 500
WAIT_LIMIT_S = 30  # for one window; a program that takes longer is reported as hung
SCALES = ("1", "2", "3")  # QT_SCALE_FACTOR: memory grows with the square of the scale


def start_xvfb():
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(
        # -noreset: the runs start one program after another, and one that
        # connects while the server resets after the last client left dies.
        ["Xvfb", "-displayfd", str(write_fd), "-noreset", "-screen", "0", "1280x1024x24",
         "-nolisten", "tcp"],
        pass_fds=[write_fd], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    number = b""
    deadline = time.monotonic() + WAIT_LIMIT_S
    while not number.endswith(b"\n"):
        if time.monotonic() > deadline:
            xvfb.kill()
            sys.exit("Xvfb did not start")
        chunk = os.read(read_fd, 16)
        if not chunk:
            sys.exit("Xvfb did not start")
        number += chunk
    os.close(read_fd)
    return xvfb, ":" + number.decode().strip()


class MapWatcher:
    """Timestamps every MapNotify on the root window's children."""

    def __init__(self, display):
        self.events = queue.Queue()
        self.proc = subprocess.Popen(
            ["stdbuf", "-oL", "xev", "-display", display, "-root", "-event", "substructure"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        threading.Thread(target=self._read, daemon=True).start()
        time.sleep(0.5)  # xev selects its events before the first program starts

    def _read(self):
        for line in self.proc.stdout:
            if line.startswith("MapNotify"):
                self.events.put(time.monotonic_ns())

    def drain(self):
        while not self.events.empty():
            self.events.get_nowait()

    def next_map(self):
        return self.events.get(timeout=WAIT_LIMIT_S)

    def stop(self):
        self.proc.kill()


def resident_kib(pid, field="VmRSS"):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    return 0


# From the starting board: pairs as (column, line) twice, "R" for the rewrite
# button when no move is left. The last pair empties line 6, which slides
# away; the game's rules were run through this list to check it.
PLAY = [((9, 1), (9, 2)), ((1, 2), (2, 2)), ((8, 3), (9, 3)), "R",
        ((3, 4), (3, 5)), ((9, 4), (9, 5)), ((2, 5), (2, 6)), ((8, 4), (1, 5)),
        ((8, 2), (8, 5)), "R",
        ((4, 5), (4, 6)), ((1, 6), (1, 7)), ((3, 6), (5, 6)), ((1, 8), (1, 9)),
        ((6, 6), (6, 7)), ((8, 6), (8, 7)), ((7, 6), (9, 6))]
BLINK_S = 0.9    # a pair's blink, the redraw, and a line's slide
REWRITE_S = 2.5  # the rewrite's marks and its copy, digit by digit


def play(env, pid):
    """Plays PLAY with the keyboard on the game's board, as a player would."""
    window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(pid)],
                            env=env, capture_output=True, text=True).stdout.split()[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", window], env=env, check=True)

    def keys(*names):
        subprocess.run(["xdotool", "key", "--delay", "15", "--clearmodifiers"] + list(names),
                       env=env, check=True)

    def press(column, line):
        keys("ctrl+Home", *(["Down"] * (line - 1)), *(["Right"] * (column - 1)), "space")

    # The rewrite button is clicked: it stands 256..329 across and 40..105
    # down the client area, under a menu bar of some 20 pixels (times the scale).
    scale = float(env.get("QT_SCALE_FACTOR", "1"))
    rewrite_button = [str(round(292 * scale)), str(round(97 * scale))]
    for step in PLAY:
        if step == "R":
            subprocess.run(["xdotool", "mousemove", "--window", window] + rewrite_button +
                           ["click", "1"], env=env, check=True)
            time.sleep(REWRITE_S)
        else:
            press(*step[0])
            press(*step[1])
            time.sleep(BLINK_S)


def peak_after_play(command, cwd, env, watcher, plays):
    """KiB at the resident peak of the program, after PLAY when `plays`."""
    watcher.drain()
    proc = subprocess.Popen(command, cwd=cwd, env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        watcher.next_map()
        time.sleep(0.5)
        if plays:
            play(env, proc.pid)
        return resident_kib(proc.pid, "VmHWM")
    finally:
        proc.kill()
        proc.wait()
        time.sleep(0.2)


def measure_once(watcher, command, cwd, env):
    """Milliseconds to the first window and KiB resident after it."""
    watcher.drain()
    start = time.monotonic_ns()
    proc = subprocess.Popen(command, cwd=cwd, env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        mapped = watcher.next_map()
    except queue.Empty:
        proc.kill()
        sys.exit(f"{command[0]}: no window within {WAIT_LIMIT_S} s")
    time.sleep(0.5)
    memory = resident_kib(proc.pid)
    proc.send_signal(signal.SIGKILL)
    proc.wait()
    time.sleep(0.2)
    return (mapped - start) / 1e6, memory


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    source = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

    work = tempfile.mkdtemp()
    xvfb, display = start_xvfb()
    watcher = None
    try:
        # The game beside its own settings (splash and sound off) and its Data.
        shutil.copy(os.path.join(build, "tambly"), work)
        with open(os.path.join(work, "kelvor.ini"), "wb") as ini:
            ini.write(b"[Options]\r\nShowlogo=0\r\nSound=0\r\n")
        shutil.copytree(os.path.join(source, "Data"), os.path.join(work, "Data"))
        watcher = MapWatcher(display)

        # The two programs take turns, so that whatever else the machine does
        # meanwhile weighs on both alike; medians of the runs.
        commands = {"minimal": [os.path.join(build, "bench", "minimal_window")],
                    "game": [os.path.join(work, "tambly")]}
        results = {}
        peaks = {}
        for scale in SCALES:
            env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", QT_SCALE_FACTOR=scale)
            env.pop("WAYLAND_DISPLAY", None)
            samples = {name: [] for name in commands}
            for _ in range(runs):
                for name, command in commands.items():
                    samples[name].append(measure_once(watcher, command, work, env))
            for name, pairs in samples.items():
                results[(name, scale)] = (min(p[0] for p in pairs),
                                          statistics.median(p[0] for p in pairs),
                                          statistics.median(p[1] for p in pairs))
            for name, command in commands.items():
                peaks[(name, scale)] = peak_after_play(command, work, env, watcher, name == "game")

        print(f"{runs} runs each on display {display}; time: best (median), memory: median")
        for scale in SCALES:
            for name, label in (("minimal", "minimal Qt Widgets program"), ("game", "Тамбли (splash off)")):
                best, middle, kib = results[(name, scale)]
                print(f"  scale {scale}  {label:28} first window {best:6.1f} ms ({middle:6.1f} ms)"
                      f"   resident {kib:6d} KiB")
        minimal = results[("minimal", "1")]
        game = results[("game", "1")]
        own_best = game[0] - SPLASH_FIRST_TICK_MS
        own_median = game[1] - SPLASH_FIRST_TICK_MS
        print(f"own start-up (first tick left out): {own_best:.1f} ms, "
              f"{own_best / minimal[0]:.2f} x the minimal program "
              f"(medians: {own_median:.1f} ms, {own_median / minimal[1]:.2f} x)")
        for scale in SCALES:
            ratio = results[("game", scale)][2] / results[("minimal", scale)][2]
            peak = peaks[("game", scale)] / peaks[("minimal", scale)]
            print(f"resident memory at scale {scale}: {ratio:.2f} x the minimal program; "
                  f"peak after two rewrites and a line removal {peaks[('game', scale)]} KiB, "
                  f"{peak:.2f} x the minimal program's peak {peaks[('minimal', scale)]} KiB")
    finally:
        if watcher:
            watcher.stop()
        xvfb.kill()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
