#!/usr/bin/env python3
"""End to end under openbox: the windows and boxes the player cannot resize
(the records, About and Help windows, and the short box that says the
game is saved)
tell the window manager so. Each must have its least and largest size the
same in WM_NORMAL_HINTS, Motif hints that offer neither resizing nor
maximising nor minimising (no such function, no resize border, no such
button), and so get neither resizing nor maximising among the actions
openbox allows it (_NET_WM_ALLOWED_ACTIONS). The box's frame must also be
wide enough for its title, the game's name, beside openbox's icon and buttons.

Usage: fixed_size_hints.py <tambly executable> <source dir (holds Data/)> <folder for the screenshots>
"""

import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from click_pair import pixel, screenshot  # noqa: E402
from report import report, stop  # noqa: E402
from xserver import portable_game, start_openbox, start_xvfb, wait_for_server  # noqa: E402

TITLE = "Тамбли 2.0 beta"
# Window title, its menu (0 "Игра", 2 "Help") and item (Down presses).
WINDOWS = (("Рекорды", 0, 4), ("О программе", 2, 1), ("Справка", 2, 0))
SAVE = (TITLE, 0, 2)  # "Сохранить": «Игра сохранена!»

MWM_HINTS_FUNCTIONS, MWM_HINTS_DECORATIONS = 1, 2
MWM_FUNC_ALL, MWM_FUNC_RESIZE, MWM_FUNC_MINIMIZE, MWM_FUNC_MAXIMIZE = 1, 2, 8, 16
MWM_DECOR_ALL, MWM_DECOR_RESIZEH, MWM_DECOR_MINIMIZE, MWM_DECOR_MAXIMIZE = 1, 4, 32, 64


def xdotool(env, *args):
    return subprocess.run(["xdotool", *args], env=env, capture_output=True, text=True).stdout


def properties(display, wid):
    return subprocess.run(["xprop", "-display", display, "-id", wid, "WM_NORMAL_HINTS",
                           "_MOTIF_WM_HINTS", "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_WINDOW_TYPE",
                           "_NET_FRAME_EXTENTS"], capture_output=True, text=True).stdout


def hint_faults(props):
    """What the window's hints leave open to resizing, as a list of texts."""
    faults = []
    least = re.search(r"minimum size: (\d+) by (\d+)", props)
    most = re.search(r"maximum size: (\d+) by (\d+)", props)
    if not least or not most or least.groups() != most.groups():
        faults.append("WM_NORMAL_HINTS leave the size free (least %s, largest %s)"
                      % (least and least.groups(), most and most.groups()))
    motif = re.search(r"_MOTIF_WM_HINTS\(_MOTIF_WM_HINTS\) = (.*)", props)
    if not motif:
        faults.append("no Motif hints: every function and decoration is offered")
    else:
        flags, functions, decorations = (int(v, 0) for v in motif.group(1).split(",")[:3])
        if not flags & MWM_HINTS_FUNCTIONS or functions & MWM_FUNC_ALL or \
                functions & (MWM_FUNC_RESIZE | MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE):
            faults.append("the Motif functions 0x%x (flags 0x%x) offer resizing, minimising "
                          "or maximising" % (functions, flags))
        if not flags & MWM_HINTS_DECORATIONS or decorations & MWM_DECOR_ALL or \
                decorations & (MWM_DECOR_RESIZEH | MWM_DECOR_MINIMIZE | MWM_DECOR_MAXIMIZE):
            faults.append("the Motif decorations 0x%x (flags 0x%x) ask for a resize border or "
                          "a minimise or maximise button" % (decorations, flags))
    actions = re.search(r"_NET_WM_ALLOWED_ACTIONS\(ATOM\) = (.*)", props)
    allowed = actions.group(1).split(", ") if actions else []
    for action in ("_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                   "_NET_WM_ACTION_MAXIMIZE_VERT"):
        if action in allowed:
            faults.append("openbox allows " + action)
    return faults


def open_from_menu(env, origin, menu, down):
    x, y = origin
    xdotool(env, "mousemove", str(x + 18), str(y + 10), "click", "1")
    time.sleep(0.4)
    for key in ["Right"] * menu + ["Down"] * down + ["Return"]:
        xdotool(env, "key", key)
        time.sleep(0.15)


def find(display, env, title, kind):
    """The id of the visible window called `title` whose _NET_WM_WINDOW_TYPE
    holds `kind`, waited for up to twelve seconds."""
    for _ in range(60):
        for wid in xdotool(env, "search", "--onlyvisible", "--name", "^%s$" % title).split():
            if kind in properties(display, wid):
                time.sleep(0.5)  # let the window manager take it on
                return wid
        time.sleep(0.2)
    return None


def client_geometry(display, wid):
    out = subprocess.run(["xwininfo", "-display", display, "-id", wid],
                         capture_output=True, text=True).stdout
    values = dict(line.strip().partition(":")[::2] for line in out.splitlines() if ":" in line)
    return tuple(int(values[k].strip()) for k in ("Absolute upper-left X", "Absolute upper-left Y",
                                                   "Width", "Height"))


def frame_extents(display, wid):
    out = subprocess.run(["xprop", "-display", display, "-id", wid, "_NET_FRAME_EXTENTS"],
                         capture_output=True, text=True).stdout
    found = re.search(r"= (\d+), (\d+), (\d+), (\d+)", out)
    return tuple(int(v) for v in found.groups()) if found else (0, 0, 0, 0)


def title_width(shot, display, wid):
    """The width of the lettering in the middle of the title bar of the wide
    window `wid` (its icon and buttons well clear at the ends): the columns
    whose pixels stand out from the bar's colour at its left end."""
    x, y, w, _ = client_geometry(display, wid)
    left, right, top, _ = frame_extents(display, wid)
    x0, x1 = x - left + 2 * top, x + w + right - 5 * top
    rows = range(y - top + 3, y - 3)
    inked = [cx for cx in range(x0, x1) if any(
        sum(abs(a - b) for a, b in zip(pixel(shot, cx, cy), pixel(shot, x - left + 2, cy))) > 120
        for cy in rows)]
    return max(inked) - min(inked) + 1 if inked else 0


def check(game, source, out_dir):
    failures = []
    work, exe = portable_game(game, source)
    xvfb, display = start_xvfb(1024, 768)
    wm = app = None
    try:
        if display is None:
            return ["Xvfb did not start"]
        wait_for_server(display)
        wm = start_openbox(display)
        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb")
        app = subprocess.Popen([exe], cwd=work, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
        main = find(display, env, TITLE, "_NET_WM_WINDOW_TYPE_NORMAL")
        if main is None:
            return ["the main window never appeared"]
        origin = client_geometry(display, main)[:2]
        for title, menu, down in WINDOWS + (SAVE,):
            open_from_menu(env, origin, menu, down)
            box = title == TITLE
            wid = find(display, env, title, "_NET_WM_WINDOW_TYPE_DIALOG" if box else "TYPE")
            what = "the saved game's box" if box else "the %s window" % title
            if wid is None:
                failures.append(what + " did not open")
                continue
            shot = os.path.join(out_dir, "fixed-%s.png" % ("box" if box else title))
            if not box:
                screenshot(display, shot)
            failures += ["%s: %s" % (what, f) for f in hint_faults(properties(display, wid))]
            if box:
                # The box's title is the main window's, which stands whole in
                # the main window's wide title bar. Openbox centres a title on
                # the frame and puts three buttons on its right, each about as
                # wide as the frame's top is high, with gaps: the title has the
                # frame less that room on both sides, or openbox cuts it.
                lettering = title_width(screenshot(display, shot), display, main)
                top = frame_extents(display, wid)[2]
                frame = client_geometry(display, wid)[2] + sum(frame_extents(display, wid)[:2])
                room = frame - 5 * top
                if lettering == 0:
                    failures.append("no title seen on the main window's frame")
                if lettering and room < lettering:
                    failures.append("%s: a frame %d wide leaves %d for a title %d wide"
                                    % (what, frame, room, lettering))
                xdotool(env, "key", "Escape")
            else:
                xdotool(env, "windowclose", wid)
            time.sleep(0.4)
        return failures
    finally:
        stop((app, wm, xvfb), work)


def main():
    game, source, out_dir = (os.path.abspath(a) for a in sys.argv[1:4])
    os.makedirs(out_dir, exist_ok=True)
    return report(check(game, source, out_dir), len(WINDOWS) + 1, "windows", out_dir)


if __name__ == "__main__":
    sys.exit(main())
