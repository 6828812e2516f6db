#!/usr/bin/env python3
"""Smoke start under Wayland: a headless weston of our own, the game with
QT_QPA_PLATFORM=wayland, once with the splash and once without. The game's side
of the protocol (WAYLAND_DEBUG) must show the main window: a toplevel titled
"Тамбли 2.0 beta" with the application id, with a buffer attached and committed;
with the splash on, the "Logo" toplevel first. The game must still run then.

Wayland does not tell a program where its window stands: a game ended there
(by SIGTERM, as a session's end does) must leave the stored position in
kelvor.ini as it was, and still store the window's size. Nor does it let a
program place its window, yet the splash's logo must stand in the middle of
the screen: weston's screenshots, with the splash and without it, tell where.

Skips, saying why, only when weston itself cannot start.

Usage: wayland_start.py <path to the tambly executable>
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

TITLE = "Тамбли 2.0 beta"
APP_ID = "io.github.tambly.tambly"


def start_weston(runtime):
    socket = "tambly-%d" % os.getpid()
    log = open(os.path.join(runtime, "weston.log"), "w")
    env = dict(os.environ, XDG_RUNTIME_DIR=runtime)
    env.pop("WAYLAND_DISPLAY", None)
    env.pop("DISPLAY", None)
    # Drawn by pixman, so that there are pixels to take; --debug lets a
    # client take them.
    weston = subprocess.Popen(["weston", "--backend=headless-backend.so", "--socket=" + socket,
                               "--idle-time=0", "--use-pixman", "--debug"],
                              env=env, stdout=log, stderr=subprocess.STDOUT)
    for _ in range(100):
        if os.path.exists(os.path.join(runtime, socket)):
            return weston, socket
        if weston.poll() is not None:
            break
        time.sleep(0.1)
    weston.kill()
    weston.wait()
    return None, None


def toplevels(trace):
    """title -> (app id, whether a buffer was attached and committed)."""
    surface_of = {}   # xdg_surface id -> wl_surface id
    toplevel_of = {}  # xdg_toplevel id -> wl_surface id
    titles, app_ids, attached, shown = {}, {}, set(), set()
    for line in trace.splitlines():
        m = re.search(r"get_xdg_surface\(new id xdg_surface@(\d+), wl_surface@(\d+)\)", line)
        if m:
            surface_of[m.group(1)] = m.group(2)
        m = re.search(r"xdg_surface@(\d+)\.get_toplevel\(new id xdg_toplevel@(\d+)\)", line)
        if m:
            toplevel_of[m.group(2)] = surface_of.get(m.group(1))
        m = re.search(r'xdg_toplevel@(\d+)\.set_title\("(.*)"\)', line)
        if m:
            titles[m.group(1)] = m.group(2)
        m = re.search(r'xdg_toplevel@(\d+)\.set_app_id\("(.*)"\)', line)
        if m:
            app_ids[m.group(1)] = m.group(2)
        m = re.search(r"-> wl_surface@(\d+)\.attach\(wl_buffer@\d+", line)
        if m:
            attached.add(m.group(1))
        m = re.search(r"-> wl_surface@(\d+)\.commit\(\)", line)
        if m and m.group(1) in attached:
            shown.add(m.group(1))
    return {title: (app_ids.get(t), toplevel_of.get(t) in shown) for t, title in titles.items()}


def screenshot(env, folder):
    """weston's picture of its screen as (width, height, RGB bytes), or None."""
    for old in os.listdir(folder):
        if old.startswith("wayland-screenshot"):
            os.remove(os.path.join(folder, old))
    subprocess.run(["timeout", "10", "weston-screenshooter"], cwd=folder, env=env,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    taken = [f for f in os.listdir(folder) if f.startswith("wayland-screenshot")]
    if not taken:
        return None
    out = subprocess.run(["convert", os.path.join(folder, taken[0]), "-depth", "8", "ppm:-"],
                         capture_output=True).stdout
    fields = out.split(maxsplit=4)  # P6, width, height, 255, pixels
    return int(fields[1]), int(fields[2]), fields[4]


def settled_screenshot(env, folder):
    """A screenshot once weston's desktop has been drawn: the same twice."""
    shot = screenshot(env, folder)
    for _ in range(10):
        time.sleep(0.3)
        again = screenshot(env, folder)
        if again is not None and again == shot:
            break
        shot = again
    return shot


def changed_area(before, after):
    """The smallest rectangle (left, top, right, bottom) that holds every
    pixel that differs clearly between two screenshots, below the panel's
    clock in the top tenth; None when nothing does."""
    width, height, a = before
    _, _, b = after
    xs, ys = [], []
    for y in range(height // 10, height, 2):
        row = y * width * 3
        for x in range(0, width, 2):
            i = row + 3 * x
            if abs(a[i] - b[i]) + abs(a[i + 1] - b[i + 1]) + abs(a[i + 2] - b[i + 2]) > 60:
                xs.append(x)
                ys.append(y)
    return (min(xs), min(ys), max(xs), max(ys)) if xs else None


def output_and_splash_sizes(trace):
    """The screen's size and the size weston gave the maximised splash."""
    screen = re.search(r"wl_output@\d+\.mode\(\d+, (\d+), (\d+),", trace)
    surfaces = re.search(r'xdg_toplevel@(\d+)\.set_title\("Logo"\)', trace)
    splash = surfaces and re.findall(r"xdg_toplevel@%s\.configure\((\d+), (\d+)," % surfaces.group(1),
                                     trace)
    return (tuple(map(int, screen.groups())) if screen else None,
            tuple(map(int, splash[-1])) if splash else None)


def run_game(exe, work, runtime, socket, splash, settings="", end=signal.SIGKILL):
    with open(os.path.join(work, "kelvor.ini"), "w") as f:
        f.write(settings + "[Options]\r\nShowlogo=%d\r\nSound=0\r\n" % splash)
    env = {"PATH": "/usr/bin:/bin", "HOME": work, "XDG_RUNTIME_DIR": runtime,
           "WAYLAND_DISPLAY": socket, "QT_QPA_PLATFORM": "wayland", "WAYLAND_DEBUG": "client"}
    trace_path = os.path.join(work, "trace.log")
    # The screen as it is without the game, to find the logo on.
    without = settled_screenshot(env, work) if splash else None
    with open(trace_path, "w") as trace:
        game = subprocess.Popen([exe], cwd=work, env=env, stdout=trace, stderr=subprocess.STDOUT)
        seen = {}
        with_logo = None
        deadline = time.time() + (25 if splash else 10)
        while time.time() < deadline and game.poll() is None:
            time.sleep(0.3)
            with open(trace_path, encoding="utf-8", errors="replace") as f:
                seen = toplevels(f.read())
            if seen.get(TITLE, (None, False))[1]:
                time.sleep(0.5)
                break
            if splash and with_logo is None and seen.get("Logo", (None, False))[1]:
                time.sleep(0.3)  # its first picture on the screen
                with_logo = screenshot(env, work)
        running = game.poll() is None
        game.send_signal(end)
        try:
            game.wait(timeout=15)
        except subprocess.TimeoutExpired:
            game.kill()
            game.wait()
    failures = []
    if splash:
        failures += logo_centred(with_logo, without, trace_path)
    if not running:
        failures.append("the game ended by itself (status %s)" % game.returncode)
    main = seen.get(TITLE)
    if not main or not main[1]:
        failures.append("the main window was never shown")
    elif main[0] != APP_ID:
        failures.append("the main window's app id is %r" % main[0])
    if splash and not (seen.get("Logo") or (None, False))[1]:
        failures.append("the splash was never shown")
    if not splash and "Logo" in seen and seen["Logo"][1]:
        failures.append("the splash showed although it is off")
    return failures


def logo_centred(with_logo, without, trace_path):
    """The logo's lettering (what the splash changed on the screen) stands in
    the middle of the screen across, and down from the screen's middle to the
    middle of the free area under weston's panel. The lettering sits a few
    pixels right of and below its picture's middle; the limits allow that."""
    if with_logo is None or without is None:
        return ["no screenshot of weston's screen, with the splash or without it"]
    area = changed_area(without, with_logo)
    if area is None:
        return ["the logo did not show on weston's screen"]
    with open(trace_path, encoding="utf-8", errors="replace") as f:
        screen, given = output_and_splash_sizes(f.read())
    if screen is None:
        return ["the trace names no screen size"]
    x = (area[0] + area[2]) / 2
    y = (area[1] + area[3]) / 2
    free_middle = screen[1] - given[1] / 2 if given else screen[1] / 2
    if abs(x - screen[0] / 2) > 15 or not screen[1] / 2 - 15 <= y <= free_middle + 15:
        return ["the logo's middle is at (%d, %d) on a %dx%d screen" % (x, y, *screen)]
    return []


def position_kept(exe, work, runtime, socket):
    """The game started with a stored place and size and ended by SIGTERM:
    the place stays as it was stored, the size is written."""
    stored = "[Size]\r\nWidth=380\r\nHeight=500\r\n[Position]\r\nX=123\r\nY=45\r\n"
    failures = run_game(exe, work, runtime, socket, 0, stored, signal.SIGTERM)
    with open(os.path.join(work, "kelvor.ini"), encoding="ascii", errors="replace") as f:
        written = f.read()
    values = dict(re.findall(r"^(\w+)=(.*?)\r?$", written, re.M))
    if (values.get("X"), values.get("Y")) != ("123", "45"):
        failures.append("the stored position became X=%s Y=%s" % (values.get("X"), values.get("Y")))
    if (values.get("Width"), values.get("Height")) != ("380", "500"):
        failures.append("the size was written as %sx%s, not the window's 380x500"
                        % (values.get("Width"), values.get("Height")))
    return failures


def main():
    exe = os.path.abspath(sys.argv[1])
    if shutil.which("weston") is None:
        print("SKIPPED: weston is not installed")
        return 0
    runtime = tempfile.mkdtemp(prefix="tambly-wl-runtime-")  # made 0700, as Wayland wants
    work = tempfile.mkdtemp(prefix="tambly-wl-")
    weston, socket = start_weston(runtime)
    try:
        if weston is None:
            with open(os.path.join(runtime, "weston.log")) as f:
                print("SKIPPED: weston could not start:\n" + f.read()[-2000:])
            return 0
        # A copy of the program with its settings file beside it (portable layout).
        shutil.copy(exe, os.path.join(work, "tambly"))
        failures = []
        for splash in (1, 0):
            for f in run_game(os.path.join(work, "tambly"), work, runtime, socket, splash):
                failures.append("splash %s: %s" % ("on" if splash else "off", f))
        for f in position_kept(os.path.join(work, "tambly"), work, runtime, socket):
            failures.append("stored position: " + f)
        for f in failures:
            print("FAIL:", f)
        if failures:
            return 1
        print("under Wayland the main window showed, with the splash (its logo in the "
              "middle) and without, and the stored position stayed")
        print("3 passed, 0 failed")
        return 0
    finally:
        if weston is not None:
            weston.terminate()
            try:
                weston.wait(timeout=5)
            except subprocess.TimeoutExpired:
                weston.kill()
                weston.wait()
        shutil.rmtree(runtime, ignore_errors=True)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
