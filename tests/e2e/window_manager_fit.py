#!/usr/bin/env python3
"""End to end under a real window manager: the built game on its own Xvfb with
openbox, on small and large screens at several QT_SCALE_FACTORs. The window
manager's frame (its title bar above all) is added round each window only when
it is mapped; each window, frame included, must still lie wholly on the screen.

For each screen and scale: the main window as it first appears with no stored
settings, its two counters above the status bar, and then the records, About
and Help windows opened from the menu. Screenshots stay in the given folder.

In English (a last argument "en", under en_US.UTF-8) the same runs on a few of
the screens, with the English titles; the Russian run is under the C locale
(in UTF-8: in plain C, Qt cannot give X the Cyrillic title in its old form).

Usage: window_manager_fit.py <tambly executable> <source dir (holds Data/)> <folder for the screenshots> [ru|en]
With ONLY=<text> in the environment, only the cases whose name ("1366x768-3")
holds that text run.
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from click_pair import find_board, pixel, screenshot  # noqa: E402
from report import report, run_cases, stop  # noqa: E402
from xserver import portable_game, start_openbox, start_xvfb, wait_for_server  # noqa: E402

# The screens and scales where the frame pushed a window off the screen, and
# a few where it never did.
CASES = tuple(c for c in (
    (800, 600, "1"), (1366, 768, "1"), (1366, 768, "1.25"), (1366, 768, "1.5"),
    (1366, 768, "2"), (1366, 768, "3"), (1920, 1080, "1"), (1920, 1080, "2"),
    (1920, 1080, "3"),
) if os.environ.get("ONLY", "") in "%dx%d-%s" % c)
# Per language: the locale settings, the cases it runs (None: all), the main
# window's title and the secondary windows with the keys that open them from
# the first menu (name, Right, Down).
LANGUAGES = {
    "ru": ({"LANG": "C.UTF-8"}, None, "Тамбли 2.0 beta",
           (("Рекорды", 0, 4), ("О программе", 2, 1), ("Справка", 2, 0))),
    "en": ({"LANG": "en_US.UTF-8"},
           ((800, 600, "1"), (1366, 768, "1.5"), (1366, 768, "3"), (1920, 1080, "2")),
           "Tambly 2.0 beta", (("High Scores", 0, 4), ("About", 2, 1), ("Help", 2, 0))),
}
LANGUAGE = sys.argv[4] if len(sys.argv) > 4 else "ru"
LOCALE, LANGUAGE_CASES, TITLE, SECONDARY = LANGUAGES[LANGUAGE]
if LANGUAGE_CASES is not None:
    CASES = tuple(c for c in CASES if c in LANGUAGE_CASES)


def xdotool(env, *args):
    return subprocess.run(["xdotool", *args], env=env, capture_output=True, text=True).stdout


def framed_geometry(display, env, name):
    """The frame rectangle (x, y, width, height) of the visible window called
    `name` that is larger than a tooltip, or None."""
    for wid in xdotool(env, "search", "--onlyvisible", "--name", "^%s$" % name).split():
        info = subprocess.run(["xwininfo", "-display", display, "-id", wid],
                              capture_output=True, text=True).stdout
        values = dict(line.strip().partition(":")[::2] for line in info.splitlines() if ":" in line)
        try:
            x, y, w, h = (int(values[k].strip()) for k in ("Absolute upper-left X",
                                                           "Absolute upper-left Y", "Width", "Height"))
        except (KeyError, ValueError):
            continue
        if w < 100 or h < 100:
            continue
        extents = subprocess.run(["xprop", "-display", display, "-id", wid, "_NET_FRAME_EXTENTS"],
                                 capture_output=True, text=True).stdout
        left, right, top, bottom = (int(v) for v in extents.split("=")[1].split(",")) \
            if "=" in extents else (0, 0, 0, 0)
        return (x - left, y - top, w + left + right, h + top + bottom), (x, y, w, h)
    return None


def wait_for(display, env, name):
    for _ in range(60):
        found = framed_geometry(display, env, name)
        if found:
            time.sleep(0.5)  # let the window manager finish placing it
            return framed_geometry(display, env, name)
        time.sleep(0.2)
    return None


def outside(frame, width, height):
    x, y, w, h = frame
    return x < 0 or y < 0 or x + w > width or y + h > height


def ink(p):
    return p[0] + p[1] + p[2] < 3 * 110


def counters_shown(shot, origin, client, s):
    """The two counters stand above the status bar: the two lowest lines of
    text in the right-hand column, 24 pixels apart, each a caption and a
    number with a gap between them."""
    ox, oy = origin
    cx, cy, cw, ch = client
    left, right = ox + int(250 * s), min(cx + cw, ox + int(330 * s))
    status_top = cy + ch - int(19 * s) - 1
    rows = [y for y in range(oy, status_top)
            if any(ink(pixel(shot, x, y)) for x in range(left, right))]
    runs = []
    for y in rows:
        if runs and y - runs[-1][-1] <= 1:
            runs[-1].append(y)
        else:
            runs.append([y])
    if len(runs) < 2 or abs((runs[-1][0] - runs[-2][0]) - 24 * s) > 2:
        return False
    for run in runs[-2:]:
        columns = [x for x in range(left, right) if any(ink(pixel(shot, x, y)) for y in run)]
        if not columns or max(b - a for a, b in zip(columns, columns[1:] + columns[-1:])) < 4 * s:
            return False
    return True


def check(game, source, out_dir, width, height, scale):
    name = "%dx%d-%s" % (width, height, scale) + ("" if LANGUAGE == "ru" else "-" + LANGUAGE)
    failures = []
    work, exe = portable_game(game, source)
    xvfb, display = start_xvfb(width, height)
    wm = app = None
    try:
        if display is None:
            return [name + ": Xvfb did not start"]
        wait_for_server(display)
        wm = start_openbox(display)
        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", QT_SCALE_FACTOR=scale)
        env.pop("QT_SCREEN_SCALE_FACTORS", None)
        for setting in ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"):
            env.pop(setting, None)
        env.update(LOCALE)
        app = subprocess.Popen([exe], cwd=work, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
        found = wait_for(display, env, TITLE)
        if not found:
            return [name + ": the main window never appeared"]
        frame, client = found
        if outside(frame, width, height):
            failures.append("%s: the main window's frame %s leaves the screen" % (name, frame))
        shot = screenshot(display, os.path.join(out_dir, "wm-%s-main.png" % name))
        origin = find_board(shot)
        s = float(scale)
        if not origin:
            failures.append(name + ": no board on the screen")
        elif not counters_shown(shot, origin, client, s):
            failures.append(name + ": the counters are not whole above the status bar")
        for title, right, down in SECONDARY:
            cx, cy = client[0], client[1]
            xdotool(env, "mousemove", str(cx + int(18 * s)), str(cy + int(10 * s)), "click", "1")
            time.sleep(0.4)
            for key in ["Right"] * right + ["Down"] * down + ["Return"]:
                xdotool(env, "key", key)
                time.sleep(0.15)
            shown = wait_for(display, env, title)
            if not shown:
                failures.append("%s: the %s window did not open" % (name, title))
                continue
            screenshot(display, os.path.join(out_dir, "wm-%s-%s.png" % (name, title)))
            if outside(shown[0], width, height):
                failures.append("%s: the %s window's frame %s leaves the screen"
                                % (name, title, shown[0]))
            wid = xdotool(env, "search", "--onlyvisible", "--name", "^%s$" % title).split()[0]
            xdotool(env, "windowclose", wid)
            time.sleep(0.3)
        return failures
    finally:
        stop((app, wm, xvfb), work)


def main():
    return run_cases(check, CASES, "screens")


if __name__ == "__main__":
    sys.exit(main())
