#!/usr/bin/env python3
"""Start-up cost, time and resident memory of the game against a minimal Qt
Widgets program with a menu, a label and a button (bench/minimal_window.cpp),
in one run under a private Xvfb on a free display, at scales 1, 2 and 3.

The two programs take turns, run after run, so that whatever else the machine
does meanwhile weighs on both alike. For each run:
- CPU time: user plus system time of all the program's threads, as the kernel
  accounts it when the program ends (wait4), killed 0.7 s after the X server
  mapped its first window. It counts all the work of the start, whether done
  before the window shows or while the game waits for its splash timer, and
  load on the machine changes it much less than it changes a wall-clock time.
  Reported as the median of the runs, with the spread, and the game's median
  over the minimal program's.
- Time to the first window: from starting the program to the X server mapping
  its first window, seen through xev on the root window; the game's own time
  leaves out the splash timer's first tick (500 ms), which is what puts the
  main window on screen. Each program's best run stands for it: on a shared
  machine whatever else runs only ever adds to a wall-clock time. The medians
  are printed beside the best times.
- Memory: the resident set half a second after the first window (median).
Then, with valgrind's callgrind, the instructions each program runs at scales
1 and 3 until its first window has been on screen for INSTRUCTIONS_AFTER_S:
the same work as the CPU time counts, less the kernel's part, in a figure
that does not move with whatever else the machine does.
Then once for each program and scale the peak resident set (VmHWM), the game's
after a game played by real key presses on the board through two rewrites and
a line removal (PLAY below), against the minimal program's own peak. Last, at
scale 1, the game left alone for 20 s after its window showed: the CPU time
and the context switches of all its threads over that time, both of which
should stay at zero.

Usage: bench/startup.py <build dir> [runs]   (9 runs by default)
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
MEMORY_AFTER_WINDOW_S = 0.5
CPU_AFTER_WINDOW_S = 0.7
IDLE_S = 20
WAIT_LIMIT_S = 30  # for one window; a program that takes longer is reported as hung
INSTRUCTIONS_AFTER_S = 5  # under valgrind, what follows the first window takes that much longer
INSTRUCTIONS_WAIT_LIMIT_S = 180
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


def cpu_ms(usage):
    return (usage.ru_utime + usage.ru_stime) * 1000


def scale_env(display, scale):
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", QT_SCALE_FACTOR=scale)
    env.pop("WAYLAND_DISPLAY", None)
    return env


def measure_once(watcher, command, cwd, env):
    """Milliseconds to the first window, KiB resident half a second after it,
    and milliseconds of CPU time until CPU_AFTER_WINDOW_S after it."""
    watcher.drain()
    start = time.monotonic_ns()
    proc = subprocess.Popen(command, cwd=cwd, env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        mapped = watcher.next_map()
    except queue.Empty:
        proc.kill()
        sys.exit(f"{command[0]}: no window within {WAIT_LIMIT_S} s")
    time.sleep(max(0.0, mapped / 1e9 + MEMORY_AFTER_WINDOW_S - time.monotonic()))
    memory = resident_kib(proc.pid)
    time.sleep(max(0.0, mapped / 1e9 + CPU_AFTER_WINDOW_S - time.monotonic()))
    # SIGKILL: the program does no work of its own to end, and the kernel's
    # account of its threads is complete once it is reaped.
    proc.send_signal(signal.SIGKILL)
    _, status, usage = os.wait4(proc.pid, 0)
    proc.returncode = os.waitstatus_to_exitcode(status)
    time.sleep(0.2)
    return (mapped - start) / 1e6, memory, cpu_ms(usage)


def instructions(command, cwd, env, watcher):
    """Instructions the program runs until INSTRUCTIONS_AFTER_S after its
    first window mapped, counted by callgrind (which dumps on request)."""
    with tempfile.TemporaryDirectory() as out:
        watcher.drain()
        proc = subprocess.Popen(
            ["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}/count"] + command,
            cwd=cwd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            try:
                watcher.events.get(timeout=INSTRUCTIONS_WAIT_LIMIT_S)
            except queue.Empty:
                sys.exit(f"{command[0]}: no window under valgrind within "
                         f"{INSTRUCTIONS_WAIT_LIMIT_S} s")
            time.sleep(INSTRUCTIONS_AFTER_S)
            subprocess.run(["callgrind_control", "--dump", str(proc.pid)],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        finally:
            proc.kill()
            proc.wait()
            time.sleep(0.2)
        for name in os.listdir(out):
            with open(os.path.join(out, name)) as dump:
                for line in dump:
                    if line.startswith("summary:") or line.startswith("totals:"):
                        return int(line.split()[1])
    sys.exit(f"{command[0]}: callgrind left no count")


def thread_counters(pid):
    """CPU milliseconds and context switches (voluntary and not) over all threads."""
    ticks = os.sysconf("SC_CLK_TCK")
    cpu = switches = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{task}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        cpu += (int(fields[11]) + int(fields[12])) * 1000 // ticks  # utime, stime
        with open(f"/proc/{pid}/task/{task}/status") as status:
            for line in status:
                if line.startswith(("voluntary_ctxt_switches:", "nonvoluntary_ctxt_switches:")):
                    switches += int(line.split()[1])
    return cpu, switches


def idle_counters(command, cwd, env, watcher):
    """CPU milliseconds and context switches of the game left alone for IDLE_S,
    from a second after its window showed."""
    watcher.drain()
    proc = subprocess.Popen(command, cwd=cwd, env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        watcher.next_map()
        time.sleep(1.0)
        cpu, switches = thread_counters(proc.pid)
        time.sleep(IDLE_S)
        cpu_after, switches_after = thread_counters(proc.pid)
        return cpu_after - cpu, switches_after - switches
    finally:
        proc.kill()
        proc.wait()
        time.sleep(0.2)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 9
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

        commands = {"minimal": [os.path.join(build, "bench", "minimal_window")],
                    "game": [os.path.join(work, "tambly")]}
        samples = {}
        peaks = {}
        for scale in SCALES:
            env = scale_env(display, scale)
            for name in commands:
                samples[(name, scale)] = []
            for _ in range(runs):
                for name, command in commands.items():
                    samples[(name, scale)].append(measure_once(watcher, command, work, env))
            for name, command in commands.items():
                peaks[(name, scale)] = peak_after_play(command, work, env, watcher, name == "game")
        counts = {}
        if shutil.which("valgrind"):
            for scale in ("1", "3"):
                for name, command in commands.items():
                    counts[(name, scale)] = instructions(command, work, scale_env(display, scale),
                                                         watcher)
        idle_cpu, idle_switches = idle_counters(commands["game"], work, scale_env(display, "1"),
                                                watcher)

        print(f"{runs} runs of each program, taking turns, on display {display}")
        print(f"CPU time until {CPU_AFTER_WINDOW_S} s after the first window, "
              "median (lowest to highest):")
        for scale in SCALES:
            cpu = {name: sorted(run[2] for run in samples[(name, scale)]) for name in commands}
            middle = {name: statistics.median(times) for name, times in cpu.items()}
            print(f"  scale {scale}  Тамбли {middle['game']:6.1f} ms "
                  f"({cpu['game'][0]:.1f} to {cpu['game'][-1]:.1f}), minimal program "
                  f"{middle['minimal']:6.1f} ms ({cpu['minimal'][0]:.1f} to {cpu['minimal'][-1]:.1f})"
                  f": {middle['game'] / middle['minimal']:.2f} x")
        if counts:
            print(f"Instructions until {INSTRUCTIONS_AFTER_S} s after the first window "
                  "(callgrind, one run each):")
            for scale in ("1", "3"):
                game, minimal = counts[("game", scale)], counts[("minimal", scale)]
                print(f"  scale {scale}  Тамбли {game / 1e6:6.1f} million, minimal program "
                      f"{minimal / 1e6:6.1f} million: {game / minimal:.3f} x")
        else:
            print("valgrind is not installed: no instruction counts")
        print("Time to the first window, best (median), and resident memory (median):")
        for scale in SCALES:
            for name, label in (("minimal", "minimal Qt Widgets program"), ("game", "Тамбли (splash off)")):
                times = [run[0] for run in samples[(name, scale)]]
                kib = statistics.median(run[1] for run in samples[(name, scale)])
                print(f"  scale {scale}  {label:28} first window {min(times):6.1f} ms "
                      f"({statistics.median(times):6.1f} ms)   resident {kib:8.0f} KiB")
        minimal = [run[0] for run in samples[("minimal", "1")]]
        own = [run[0] - SPLASH_FIRST_TICK_MS for run in samples[("game", "1")]]
        print(f"own start-up at scale 1 (first tick left out): {min(own):.1f} ms, "
              f"{min(own) / min(minimal):.2f} x the minimal program "
              f"(medians: {statistics.median(own):.1f} ms, "
              f"{statistics.median(own) / statistics.median(minimal):.2f} x)")
        for scale in SCALES:
            ratio = (statistics.median(run[1] for run in samples[("game", scale)]) /
                     statistics.median(run[1] for run in samples[("minimal", scale)]))
            peak = peaks[("game", scale)] / peaks[("minimal", scale)]
            print(f"resident memory at scale {scale}: {ratio:.2f} x the minimal program; "
                  f"peak after two rewrites and a line removal {peaks[('game', scale)]} KiB, "
                  f"{peak:.2f} x the minimal program's peak {peaks[('minimal', scale)]} KiB")
        print(f"the game idle for {IDLE_S} s at scale 1: {idle_cpu} ms of CPU time, "
              f"{idle_switches} context switches")
    finally:
        if watcher:
            watcher.stop()
        xvfb.kill()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
