"""How an end-to-end script that checks several cases ends."""

import os
import shutil
import sys


def report(failures, cases, noun, screenshots):
    """Prints each failure and where the screenshots are, then the tally;
    returns the script's exit status."""
    for f in failures:
        print("FAIL:", f)
    print("screenshots in", screenshots)
    if failures:
        return 1
    print("%d %s passed, 0 failed" % (cases, noun))
    return 0


def run_cases(check, cases, noun):
    """The usual main: the game, the source folder and the screenshots' folder
    from the command line, `check(game, source, out_dir, *case)` for each case
    (it returns its failures), then the report."""
    game, source, out_dir = (os.path.abspath(a) for a in sys.argv[1:4])
    os.makedirs(out_dir, exist_ok=True)
    failures = []
    for case in cases:
        failures += check(game, source, out_dir, *case)
    return report(failures, len(cases), noun, out_dir)


def stop(procs, work):
    """Ends the processes a check started and removes its folder."""
    for proc in procs:
        if proc:
            proc.kill()
            proc.wait()
    shutil.rmtree(work, ignore_errors=True)
