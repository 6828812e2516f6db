#!/usr/bin/env python3
"""Smoke start under Wayland: a headless weston of our own, the game with
QT_QPA_PLATFORM=wayland, once with the splash and once without. The game's side
of the protocol (WAYLAND_DEBUG) must show the main window: a toplevel titled
"Тамбли 2.0 beta" with the application id, with a buffer attached and committed;
with the splash on, the "Logo" toplevel first. The game must still run then.

Skips, saying why, only when weston itself cannot start.

Usage: wayland_start.py <path to the tambly executable>
"""

import os
import re
import shutil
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
    weston = subprocess.Popen(["weston", "--backend=headless-backend.so", "--socket=" + socket,
                               "--idle-time=0"], env=env, stdout=log, stderr=subprocess.STDOUT)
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


def run_game(exe, work, runtime, socket, splash):
    with open(os.path.join(work, "kelvor.ini"), "w") as f:
        f.write("[Options]\r\nShowlogo=%d\r\nSound=0\r\n" % splash)
    env = {"PATH": "/usr/bin:/bin", "HOME": work, "XDG_RUNTIME_DIR": runtime,
           "WAYLAND_DISPLAY": socket, "QT_QPA_PLATFORM": "wayland", "WAYLAND_DEBUG": "client"}
    trace_path = os.path.join(work, "trace.log")
    with open(trace_path, "w") as trace:
        game = subprocess.Popen([exe], cwd=work, env=env, stdout=trace, stderr=subprocess.STDOUT)
        seen = {}
        deadline = time.time() + (25 if splash else 10)
        while time.time() < deadline and game.poll() is None:
            time.sleep(0.3)
            with open(trace_path, encoding="utf-8", errors="replace") as f:
                seen = toplevels(f.read())
            if seen.get(TITLE, (None, False))[1]:
                time.sleep(0.5)
                break
        running = game.poll() is None
        game.kill()
        game.wait()
    failures = []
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
        for f in failures:
            print("FAIL:", f)
        if failures:
            return 1
        print("under Wayland the main window showed, with the splash and without")
        print("2 passed, 0 failed")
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
