#!/usr/bin/env python3
"""The X server of a test outlives its short-lived clients. Tests poll their
server with one-shot programs (xdpyinfo, xdotool, xprop) just before the game
starts; a server that resets when its last client leaves drops whatever the
previous client set up, and a program connecting during that reset dies with
"could not connect to display". A root window property that one client sets
must still be there for the next ones.
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xserver import start_xvfb, wait_for_server  # noqa: E402

CLIENTS = 20


def main():
    xvfb, display = start_xvfb(320, 240)
    try:
        if display is None:
            print("FAIL: Xvfb did not start")
            return 1
        wait_for_server(display)
        subprocess.run(["xprop", "-display", display, "-root", "-f", "TAMBLY_PROBE", "8s",
                        "-set", "TAMBLY_PROBE", "kept"], check=True, capture_output=True)
        lost = []
        for i in range(CLIENTS):
            out = subprocess.run(["xprop", "-display", display, "-root", "TAMBLY_PROBE"],
                                 capture_output=True, text=True)
            if out.returncode != 0 or '"kept"' not in out.stdout:
                lost.append("client %d: %s" % (i + 1, (out.stdout + out.stderr).strip()))
        for line in lost:
            print("FAIL:", line)
        if lost:
            return 1
        print("%d clients in turn saw the first one's property" % CLIENTS)
        return 0
    finally:
        xvfb.kill()
        xvfb.wait()


if __name__ == "__main__":
    sys.exit(main())
