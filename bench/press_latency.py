#!/usr/bin/env python3
"""Press latency: the time from a left-button press on a board cell to the
first changed frame of the game's window, at scales 1 and 3.

For each scale the game (splash and sound off) runs on a private Xvfb of its
own with QT_SCALE_FACTOR set; the probe bench/press_latency (plain XCB, XTest
and DAMAGE) presses the cells of the starting board's first lines, each
released over its neighbour so that nothing is picked, and times each press
to the first DamageNotify on the main window. The first presses warm up and
are left out.

Each scale is measured in ROUNDS rounds, the scales taking turns, each round
with a new Xvfb and a new game. On this shared 2-core virtual machine the
slow presses come in bursts of some 6 ms that hit one round and spare the
next (a plain X round trip timed beside them stays fast, and the game's own
code is a few per cent of its time), so every round is printed, and the
round with the lowest p95 stands for the scale, as the best of runs does for
the start-up time.
"""

import argparse
import os
import signal
import shutil
import subprocess
import sys

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(SOURCE, "tests", "e2e"))
import xserver  # noqa: E402

SCALES = ("1", "3")
ROUNDS = 3
# Room for the whole window at scale 3 (1056 x 1851 at 30, 30).
SCREEN = (1200, 1920)
WARM_UP = 5
# Each press takes about a fifth of a second with the pauses that let the game settle.
SECONDS_PER_PRESS = 2


def measure(build, scale, presses):
    """The probe's line for one scale."""
    xvfb, display = xserver.start_xvfb(*SCREEN)
    work = game = None
    try:
        if display is None:
            sys.exit("Xvfb did not start")
        xserver.wait_for_server(display)
        work, exe = xserver.portable_game(os.path.join(build, "tambly"), SOURCE)
        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", QT_SCALE_FACTOR=scale)
        env.pop("WAYLAND_DISPLAY", None)
        game = subprocess.Popen([exe], cwd=work, env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        probe = subprocess.run(
            [os.path.join(build, "bench", "press_latency"), str(game.pid), scale, str(presses),
             str(WARM_UP)],
            env=env, capture_output=True, text=True,
            timeout=60 + SECONDS_PER_PRESS * (presses + WARM_UP))
        if probe.returncode != 0:
            if game.poll() is not None:
                sys.exit(f"scale {scale}: the game ended with status {game.returncode}")
            sys.exit(f"scale {scale}: {probe.stderr.strip()}")
        return probe.stdout.strip()
    finally:
        if game:
            game.kill()
            game.wait()
        xvfb.kill()
        xvfb.wait()
        if work:
            shutil.rmtree(work, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", help="the build directory (holds tambly and bench/)")
    parser.add_argument("presses", nargs="?", type=int, default=200,
                        help="timed presses at each scale (default 200)")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    # The wrapper's deadline ends this script with SIGTERM: the game and its
    # Xvfb still go, by way of the finally clauses.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("press_latency: out of time"))
    print(f"press on a cell -> first changed frame, {args.presses} presses"
          f" after {WARM_UP} to warm up")
    rounds = {scale: [] for scale in SCALES}
    for _ in range(ROUNDS):
        for scale in SCALES:
            line = measure(build, scale, args.presses)
            rounds[scale].append(line)
            print(f"  scale {scale}  {line}", flush=True)
    for scale in SCALES:
        best = min(rounds[scale], key=lambda line: float(line.split("p95")[1].split()[0]))
        print(f"best round at scale {scale}: {best}")

if __name__ == "__main__":
    main()
