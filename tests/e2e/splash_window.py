#!/usr/bin/env python3
"""End to end: the splash logo on X11, under an Xvfb of its own, on screens at
several QT_SCALE_FACTORs. The splash window must carry the splash type
(_NET_WM_WINDOW_TYPE_SPLASH), which keeps it out of task bars and frames,
stand centred on the screen, and fit it: on 800 x 600 at scale 2 the 500 x 375
logo takes 1000 x 750 pixels, so it must be scaled down whole, as large as
the screen allows. A screenshot of each splash stays in the given folder.

Usage: splash_window.py <tambly executable> <source dir (holds Data/)> <folder for the screenshots>
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from click_pair import screenshot  # noqa: E402
from report import report, run_cases, stop  # noqa: E402
from xserver import portable_game, start_xvfb, wait_for_server  # noqa: E402

# Screen width, height and scale: the logo too large for the screen, and a
# screen where it fits at its own size.
CASES = ((800, 600, "2"), (1280, 720, "2.5"), (1366, 768, "1"))
LOGO = (500, 375)


def splash_window(display, env):
    """The visible window called "Logo": (id, x, y, width, height), or None."""
    ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Logo$"], env=env,
                         capture_output=True, text=True).stdout.split()
    for wid in ids:
        out = subprocess.run(["xwininfo", "-display", display, "-id", wid],
                             capture_output=True, text=True).stdout
        values = dict(line.strip().partition(":")[::2] for line in out.splitlines() if ":" in line)
        try:
            return (wid,) + tuple(int(values[k].strip()) for k in (
                "Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))
        except (KeyError, ValueError):
            continue
    return None


def check(game, source, out_dir, width, height, scale):
    name = "%dx%d at %s" % (width, height, scale)
    work, exe = portable_game(game, source)
    with open(os.path.join(work, "kelvor.ini"), "w") as f:
        f.write("[Options]\r\nShowlogo=1\r\nSound=0\r\n")
    xvfb, display = start_xvfb(width, height)
    app = None
    try:
        if display is None:
            return [name + ": Xvfb did not start"]
        wait_for_server(display)
        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", QT_SCALE_FACTOR=scale)
        env.pop("QT_SCREEN_SCALE_FACTORS", None)
        app = subprocess.Popen([exe], cwd=work, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
        found = None
        deadline = time.monotonic() + 20
        while found is None and time.monotonic() < deadline:
            time.sleep(0.2)
            found = splash_window(display, env)
        if found is None:
            return [name + ": the splash never appeared"]
        wid, x, y, w, h = found
        screenshot(display, os.path.join(out_dir, "splash-%dx%d-%s.png" % (width, height, scale)))
        failures = []
        kind = subprocess.run(["xprop", "-display", display, "-id", wid, "_NET_WM_WINDOW_TYPE"],
                              capture_output=True, text=True).stdout
        if "_NET_WM_WINDOW_TYPE_SPLASH" not in kind:
            failures.append("%s: the splash's window type is %s" % (name, kind.strip()))
        if x < 0 or y < 0 or x + w > width or y + h > height:
            failures.append("%s: the splash %dx%d+%d+%d is cut by the screen" % (name, w, h, x, y))
        if abs(2 * x + w - width) > 2 or abs(2 * y + h - height) > 2:
            failures.append("%s: the splash %dx%d+%d+%d is not centred" % (name, w, h, x, y))
        # As large as the screen allows, up to the logo's own size, and the
        # logo's proportions kept.
        s = float(scale)
        fit = min(1.0, width / (LOGO[0] * s), height / (LOGO[1] * s))
        expected = (LOGO[0] * s * fit, LOGO[1] * s * fit)
        if abs(w - expected[0]) > 2 or abs(h - expected[1]) > 2:
            failures.append("%s: the splash is %dx%d, not %dx%d"
                            % (name, w, h, round(expected[0]), round(expected[1])))
        return failures
    finally:
        stop((app, xvfb), work)


def main():
    return run_cases(check, CASES, "screens")


if __name__ == "__main__":
    sys.exit(main())
