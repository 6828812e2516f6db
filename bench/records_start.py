#!/usr/bin/env python3
"""The start with a long records file against a short one: the game started
beside a Data/champions.sav of 600,000 wins (some 20 MB) and beside one of
three, under a private Xvfb, the two taking turns run after run, with the
measures of bench/startup.py: CPU time until 0.7 s after the first window
(median, lowest to highest), time to the first window (best, median),
resident memory half a second after it (median), and, when valgrind is
there, the instructions until 5 s after the first window. The start should
cost the same with either file.

Usage: bench/records_start.py <build dir> [runs] [scales]   (9 runs, scales "1,3")
"""

import os
import shutil
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import startup  # noqa: E402

LONG = 600000
SHORT = 3


def records(count):
    """`count` wins as the game writes them: Windows-1251, CR LF after each."""
    return b"".join(("Игрок %d - строк = %d, ходов = %d.\r\n" % (i, 10 + i % 90, 30 + i % 400))
                    .encode("cp1251") for i in range(count))


def copy_with_records(build, source, count):
    """A portable copy of the game (splash and sound off) with `count` wins."""
    work = tempfile.mkdtemp()
    shutil.copy(os.path.join(build, "tambly"), work)
    with open(os.path.join(work, "kelvor.ini"), "wb") as ini:
        ini.write(b"[Options]\r\nShowlogo=0\r\nSound=0\r\n")
    shutil.copytree(os.path.join(source, "Data"), os.path.join(work, "Data"))
    with open(os.path.join(work, "Data", "champions.sav"), "wb") as f:
        f.write(records(count))
    return work


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 9
    scales = sys.argv[3].split(",") if len(sys.argv) > 3 else ["1", "3"]
    source = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

    works = {count: copy_with_records(build, source, count) for count in (SHORT, LONG)}
    xvfb, display = startup.start_xvfb()
    watcher = None
    try:
        watcher = startup.MapWatcher(display)
        command = {count: [os.path.join(works[count], "tambly")] for count in works}
        size = os.path.getsize(os.path.join(works[LONG], "Data", "champions.sav"))
        print(f"{runs} runs with each records file, taking turns, on display {display}; "
              f"the long file {size / 1e6:.1f} MB")
        for scale in scales:
            env = startup.scale_env(display, scale)
            samples = {count: [] for count in works}
            for _ in range(runs):
                for count in works:
                    samples[count].append(
                        startup.measure_once(watcher, command[count], works[count], env))
            cpu = {count: sorted(run[2] for run in samples[count]) for count in works}
            middle = {count: statistics.median(cpu[count]) for count in works}
            print(f"scale {scale}:")
            for count in works:
                times = [run[0] for run in samples[count]]
                kib = statistics.median(run[1] for run in samples[count])
                print(f"  {count:6} wins  CPU {middle[count]:6.1f} ms ({cpu[count][0]:.1f} to "
                      f"{cpu[count][-1]:.1f})  first window {min(times):6.1f} ms "
                      f"({statistics.median(times):6.1f} ms)  resident {kib:8.0f} KiB")
            print(f"  CPU time, long file over short: {middle[LONG] / middle[SHORT]:.2f} x")
            if shutil.which("valgrind"):
                counts = {count: startup.instructions(command[count], works[count], env, watcher)
                          for count in works}
                print(f"  instructions until {startup.INSTRUCTIONS_AFTER_S} s after the first "
                      f"window: {counts[LONG] / 1e6:.1f} million against "
                      f"{counts[SHORT] / 1e6:.1f} million, {counts[LONG] / counts[SHORT]:.3f} x")
    finally:
        if watcher:
            watcher.stop()
        xvfb.kill()
        xvfb.wait()
        for work in works.values():
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
