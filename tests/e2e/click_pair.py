#!/usr/bin/env python3
"""End to end: start the built game as a player would, under its own Xvfb, with
the splash off; click two matching cells of the starting board with a real X
pointer; check on screenshots that both cells are crossed out after the blink
and that no other cell changed.

Usage: click_pair.py <path to the tambly executable> <source dir (holds Data/)>
"""

import os
import subprocess
import sys
import time

from xserver import PortableGameOnXvfb

GRID = (112, 167, 234)
EMPTY = (234, 234, 234)


def run(*args, **kw):
    return subprocess.run(args, check=True, capture_output=True, **kw)


def screenshot(display, path):
    run("import", "-display", display, "-window", "root", path)
    # Plain PPM is easy to read without any library.
    out = run("convert", path, "-depth", "8", "ppm:-").stdout
    header = []
    pos = 0
    while len(header) < 4:
        while out[pos:pos + 1].isspace():
            pos += 1
        if out[pos:pos + 1] == b"#":
            pos = out.index(b"\n", pos)
            continue
        end = pos
        while not out[end:end + 1].isspace():
            end += 1
        header.append(out[pos:end])
        pos = end
    width, height = int(header[1]), int(header[2])
    pixels = out[pos + 1:]
    return width, height, pixels


def pixel(shot, x, y):
    width, _, data = shot
    i = (y * width + x) * 3
    return tuple(data[i:i + 3])


def find_board(shot):
    """Top-left grid pixel of cell (1, 1): the first grid-coloured pixel whose
    right and lower neighbours 25 pixels away are grid-coloured too."""
    width, height, _ = shot
    for y in range(height - 30):
        for x in range(width - 30):
            if (pixel(shot, x, y) == GRID and pixel(shot, x + 25, y) == GRID
                    and pixel(shot, x, y + 25) == GRID and pixel(shot, x + 1, y + 1) != GRID):
                return x, y
    return None


def cell_pixels(shot, origin, column, line):
    x0 = origin[0] + 25 * (column - 1)
    y0 = origin[1] + 25 * (line - 1)
    return [pixel(shot, x0 + dx, y0 + dy) for dy in range(1, 25) for dx in range(1, 25)]


def main():
    game, source = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    with PortableGameOnXvfb(game, source) as session:
        display, env, work = session.display, session.env, session.work
        origin = None
        for _ in range(100):
            time.sleep(0.2)
            before = screenshot(display, os.path.join(work, "before.png"))
            origin = find_board(before)
            if origin:
                break
        if not origin:
            print("FAIL: the board never appeared")
            return 1
        time.sleep(0.5)
        before = screenshot(display, os.path.join(work, "before.png"))

        # (8, 3) holds 1 and (9, 3) holds 9: neighbours that add up to ten.
        for column, line in ((8, 3), (9, 3)):
            x = origin[0] + 25 * (column - 1) + 12
            y = origin[1] + 25 * (line - 1) + 12
            subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"],
                           env=env, check=True)
            time.sleep(0.3)
        time.sleep(1.5)  # the blink takes 600 ms
        after = screenshot(display, os.path.join(work, "after.png"))

        failures = []
        for column, line in ((8, 3), (9, 3)):
            px = cell_pixels(after, origin, column, line)
            if any(p != EMPTY for p in px):
                failures.append("cell (%d, %d) is not drawn crossed out" % (column, line))
        for line in range(1, 20):
            for column in range(1, 10):
                if (column, line) in ((8, 3), (9, 3)):
                    continue
                if cell_pixels(before, origin, column, line) != cell_pixels(after, origin, column, line):
                    failures.append("cell (%d, %d) changed" % (column, line))
        for f in failures:
            print("FAIL:", f)
        if failures:
            return 1
        print("the pair (8, 3) and (9, 3) is crossed out; the other cells are unchanged")
        print("1 passed, 0 failed")
        return 0


if __name__ == "__main__":
    sys.exit(main())
