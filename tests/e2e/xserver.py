"""An Xvfb of a test's own. Xvfb picks a free display itself and names it, so a
test never draws on, or clicks into, another X server running beside it."""

import os
import subprocess


def start_xvfb(width, height):
    """Starts Xvfb with one screen of width x height; returns the process and
    its display name (None when it did not start)."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                             "%dx%dx24" % (width, height), "-nolisten", "tcp"],
                            pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as announced:
        number = announced.readline().strip()
    return xvfb, (":" + number if number else None)
