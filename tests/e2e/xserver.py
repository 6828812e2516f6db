"""An Xvfb of a test's own. Xvfb picks a free display itself and names it, so a
test never draws on, or clicks into, another X server running beside it."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

# Debian's pyatspi and Orca live with the system's Python.
SYSTEM_PYTHON = "/usr/bin/python3"
IN_BUS = "TAMBLY_E2E_PRIVATE_BUS"


def rerun_in_private_bus():
    """Runs the calling script again, under the system's Python, in a session
    bus of its own, unless it already runs there: the accessibility bus, a
    screen reader and the game then meet no other desktop's."""
    if os.environ.get(IN_BUS) == "1":
        return
    env = dict(os.environ, **{IN_BUS: "1"})
    env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    sys.exit(subprocess.call(["dbus-run-session", "--", SYSTEM_PYTHON] + sys.argv, env=env))


def start_xvfb(width, height):
    """Starts Xvfb with one screen of width x height; returns the process and
    its display name (None when it did not start).

    -noreset: by default the server resets when its last client disconnects,
    and a program that connects during the reset dies with "could not connect
    to display". Tests poll the server with one-shot clients right before the
    game starts, which is just when that would bite."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-noreset", "-screen", "0",
                             "%dx%dx24" % (width, height), "-nolisten", "tcp"],
                            pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as announced:
        number = announced.readline().strip()
    return xvfb, (":" + number if number else None)


def wait_for_server(display):
    """Waits up to five seconds for the X server to answer."""
    for _ in range(50):
        if subprocess.run(["xdpyinfo", "-display", display], capture_output=True).returncode == 0:
            return
        time.sleep(0.1)


def portable_game(game, source):
    """A copy of the built program in a new temporary folder, with the game's
    Data beside it and a settings file that turns the splash and the sound off.
    Returns the folder and the program's path."""
    work = tempfile.mkdtemp(prefix="tambly-e2e-")
    exe = os.path.join(work, "tambly")
    shutil.copy(game, exe)
    with open(os.path.join(work, "kelvor.ini"), "w") as f:
        f.write("[Options]\r\nShowlogo=0\r\nSound=0\r\n")
    shutil.copytree(os.path.join(source, "Data"), os.path.join(work, "Data"))
    return work, exe


class PortableGameOnXvfb:
    """The portable copy of the game (see portable_game) started on an Xvfb of
    its own of width x height. Used in a with statement: the game, the server
    and the folder go at its end. Raises RuntimeError when Xvfb does not start."""

    def __init__(self, game, source, width=800, height=700):
        self.work, self.exe = portable_game(game, source)
        self.size = (width, height)
        self.xvfb = self.app = None

    def __enter__(self):
        try:
            self.xvfb, self.display = start_xvfb(*self.size)
            if self.display is None:
                raise RuntimeError("Xvfb did not start")
            self.env = dict(os.environ, DISPLAY=self.display, QT_QPA_PLATFORM="xcb")
            wait_for_server(self.display)
            self.app = subprocess.Popen([self.exe], cwd=self.work, env=self.env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        if self.app:
            self.app.kill()
            self.app.wait()
        if self.xvfb:
            self.xvfb.kill()
            self.xvfb.wait()
        shutil.rmtree(self.work, ignore_errors=True)
        return False


def start_window_manager(command, env, seconds=5):
    """Starts the window manager `command` with `env` (which names the display)
    and waits up to `seconds` until it manages the screen; returns the process
    and whether it does."""
    wm = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(int(seconds * 10)):
        out = subprocess.run(["xprop", "-display", env["DISPLAY"], "-root",
                              "_NET_SUPPORTING_WM_CHECK"], capture_output=True, text=True).stdout
        if "window id" in out:
            return wm, True
        time.sleep(0.1)
    return wm, False


def start_openbox(display):
    """Starts openbox on `display` with its packaged settings and waits up to
    five seconds until it manages the screen; returns the process."""
    wm, _ = start_window_manager(["openbox", "--sm-disable"], dict(os.environ, DISPLAY=display))
    return wm
