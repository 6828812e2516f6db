#!/usr/bin/env python3
"""End to end on scaled screens: the built game under its own Xvfb at
QT_SCALE_FACTOR 1, 1.25, 1.5 and 2, each on a screen the default window does
not fit at that scale. For each scale it asks for the moves left, opens the
Help window, keeps the screenshots, and checks on them that the window lies
on the screen, that every grid line is as wide as every other, that the moves
message ends before the window's edge and that the counters' captions stand
clear of their numbers.

Usage: scaled_screens.py <tambly executable> <source dir (holds Data/)> <folder for the screenshots>
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from click_pair import GRID, pixel, run, screenshot  # noqa: E402
from report import report  # noqa: E402
from xserver import start_xvfb  # noqa: E402

# Scale factor and the screen it runs on: each is too small for the default
# 352 x 617 window at that scale.
SCREENS = (("1", 1024, 600), ("1.25", 1366, 768), ("1.5", 1600, 900), ("2", 1920, 1200))


def ink(p):
    """Dark text pixels; backgrounds, frames and the grid are all light."""
    return p[0] + p[1] + p[2] < 3 * 110


def grid_runs(shot, points):
    runs, n = [], 0
    for x, y in points:
        if pixel(shot, x, y) == GRID:
            n += 1
        elif n:
            runs.append(n)
            n = 0
    if n:
        runs.append(n)
    return runs


def ink_columns(shot, x0, x1, y0, y1):
    return [x for x in range(x0, x1) if any(ink(pixel(shot, x, y)) for y in range(y0, y1))]


def window_geometry(display, env):
    ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "Тамбли"],
                         env=env, capture_output=True, text=True).stdout.split()
    for wid in ids:
        out = subprocess.run(["xwininfo", "-display", display, "-id", wid],
                             capture_output=True, text=True).stdout
        values = {}
        for line in out.splitlines():
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
        try:
            geometry = tuple(int(values[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y",
                                                      "Width", "Height"))
        except (KeyError, ValueError):
            continue
        if geometry[2] > 200 and geometry[3] > 100:
            return wid, geometry
    return None, None


def check_scale(exe, work, out_dir, scale, width, height):
    failures = []
    s = float(scale)
    xvfb, display = start_xvfb(width, height)
    app = None
    try:
        if display is None:
            return ["scale %s: Xvfb did not start" % scale]
        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", QT_SCALE_FACTOR=scale)
        env.pop("QT_SCREEN_SCALE_FACTORS", None)
        if os.path.exists(os.path.join(work, "kelvor.ini")):
            os.remove(os.path.join(work, "kelvor.ini"))
        with open(os.path.join(work, "kelvor.ini"), "w") as f:
            f.write("[Options]\r\nShowlogo=0\r\nSound=0\r\n")
        app = subprocess.Popen([exe], cwd=work, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wid, geo = None, None
        for _ in range(100):
            time.sleep(0.2)
            wid, geo = window_geometry(display, env)
            if geo:
                break
        if not geo:
            return ["scale %s: the window never appeared" % scale]
        time.sleep(0.8)
        wx, wy, ww, wh = geo
        if wx < 0 or wy < 0 or wx + ww > width or wy + wh > height:
            failures.append("scale %s: window %dx%d at (%d, %d) leaves the %dx%d screen"
                            % (scale, ww, wh, wx, wy, width, height))

        shot = screenshot(display, os.path.join(out_dir, "scale-%s-start.png" % scale))
        # The board's top-left grid pixel: the first grid pixel in the window.
        origin = None
        for y in range(wy, wy + wh):
            for x in range(wx, wx + ww // 2):
                if pixel(shot, x, y) == GRID:
                    origin = (x, y)
                    break
            if origin:
                break
        if not origin:
            return failures + ["scale %s: no board on screen" % scale]
        ox, oy = origin

        def at(lx, ly):
            """Client pixel (logical, relative to the client's top-left) on the screen."""
            return int(round(ox + (lx - 8) * s)), int(round(oy + ly * s))

        # Ask for the moves left: the message appears beside the buttons.
        bx, by = at(256 + 36, 40 + 20)
        subprocess.run(["xdotool", "mousemove", str(bx), str(by), "click", "1"], env=env, check=True)
        time.sleep(1.5)
        shot = screenshot(display, os.path.join(out_dir, "scale-%s-moves.png" % scale))

        # Grid: across line 1 (nine cell borders and the right border line)
        # and down column 1, through the middle of the cells.
        line_width = max(1, int(s))
        row_y = at(0, 12.5)[1]
        across = grid_runs(shot, [(x, row_y) for x in range(at(4, 0)[0], at(240, 0)[0])])
        if across != [line_width] * 10:
            failures.append("scale %s: grid lines across line 1 are %s device pixels wide" % (scale, across))
        col_x = at(8 + 12.5, 0)[0]
        status_top = wy + wh - int(19 * s) - 2
        down = grid_runs(shot, [(col_x, y) for y in range(oy, status_top)])
        if len(down) < 5 or set(down) != {line_width}:
            failures.append("scale %s: grid lines down column 1 are %s device pixels wide" % (scale, down))

        # The message ends before the window's right edge.
        top, bottom = at(256, 112)[1], at(256, 112 + 13)[1]
        right_edge = wx + ww
        message = ink_columns(shot, at(250, 0)[0], right_edge, top, bottom)
        if not message:
            failures.append("scale %s: no moves message on screen" % scale)
        elif message[-1] >= right_edge - int(2 * s):
            failures.append("scale %s: the moves message runs into the window's edge" % scale)

        # Each counter caption and its number with a gap between them.
        for caption_y in (216, 240):
            top, bottom = at(0, caption_y)[1], at(0, caption_y + 13)[1]
            columns = ink_columns(shot, at(262, 0)[0], at(330, 0)[0], top, bottom)
            gaps = [b - a - 1 for a, b in zip(columns, columns[1:])]
            widest = max(gaps) if gaps else 0
            if widest < int(5 * s):
                failures.append("scale %s: caption at y=%d and its number are %d px apart"
                                % (scale, caption_y, widest))

        # The Help window: the menu bar's third title, then its first item.
        band = ink_columns(shot, wx, wx + ww, wy + 2, oy - 2)
        words, word = [], []
        for x in band:
            if word and x - word[-1] > 4 * s:
                words.append(word)
                word = []
            word.append(x)
        if word:
            words.append(word)
        if len(words) >= 3:
            title_x = (words[2][0] + words[2][-1]) // 2
            subprocess.run(["xdotool", "mousemove", str(title_x), str((wy + oy) // 2), "click", "1"],
                           env=env, check=True)
            time.sleep(0.5)
            subprocess.run(["xdotool", "key", "Down", "Return"], env=env, check=True)
            time.sleep(1.0)
        help_ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "Справка"],
                                  env=env, capture_output=True, text=True).stdout.split()
        screenshot(display, os.path.join(out_dir, "scale-%s-help.png" % scale))
        if not help_ids:
            failures.append("scale %s: the Help window did not open from the menu" % scale)
        return failures
    finally:
        if app:
            app.kill()
            app.wait()
        xvfb.kill()
        xvfb.wait()


def main():
    exe_source, source, out_dir = (os.path.abspath(a) for a in sys.argv[1:4])
    os.makedirs(out_dir, exist_ok=True)
    work = tempfile.mkdtemp(prefix="tambly-scaled-")
    try:
        exe = os.path.join(work, "tambly")
        shutil.copy(exe_source, exe)
        shutil.copytree(os.path.join(source, "Data"), os.path.join(work, "Data"))
        failures = []
        for scale, width, height in SCREENS:
            failures += check_scale(exe, work, out_dir, scale, width, height)
        return report(failures, len(SCREENS), "scales", out_dir)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
