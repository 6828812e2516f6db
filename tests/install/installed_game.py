#!/usr/bin/env python3
"""End to end on an installed copy: install the build into a temporary prefix and
play it as a desktop user would, under its own Xvfb, as the unprivileged user
nobody (when run as root) with a fresh HOME, no XDG variables and a current
directory that holds a stray "Data" folder the game must not touch.

First run: cross a pair, switch the splash off in the options menu, save through
the menu, close the window and answer the save question with OK. Second run:
load the game and check that the pair is still crossed out, that the splash
stayed off, and that the files sit in the XDG folders and nowhere else. Every
message box must be one of those the steps expect; an error box fails the test.

Usage: installed_game.py <cmake executable> <build dir>
       installed_game.py --package tambly   (the game as the Debian package installed it)
"""

import os
import pwd
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from click_pair import EMPTY, cell_pixels, find_board, screenshot  # noqa: E402
from xserver import start_xvfb, wait_for_server  # noqa: E402

PAIR = ((8, 3), (9, 3))
MAIN_SIZE = (352, 617)  # the main window's size without a settings file


class Failure(Exception):
    pass


def x(env, *args):
    return subprocess.run(["xdotool", *args], env=env, capture_output=True, text=True)


def visible_windows(env):
    """(id, name, x, y, width, height) of every mapped window that has a name."""
    found = []
    ids = x(env, "search", "--onlyvisible", "--name", ".").stdout.split()
    for wid in ids:
        name = x(env, "getwindowname", wid).stdout.rstrip("\n")
        geo = x(env, "getwindowgeometry", "--shell", wid).stdout
        values = dict(line.split("=", 1) for line in geo.split() if "=" in line)
        try:
            found.append((wid, name, int(values["X"]), int(values["Y"]),
                          int(values["WIDTH"]), int(values["HEIGHT"])))
        except KeyError:
            continue
    return found


class Game:
    def __init__(self, exe, cwd, env, display, work):
        self.env = env
        self.display = display
        self.work = work
        self.proc = subprocess.Popen(exe, cwd=cwd, env=env, stdout=subprocess.PIPE,
                                     stderr=subprocess.STDOUT)
        self.main = None

    def wait_for_main(self, timeout=30):
        end = time.time() + timeout
        while time.time() < end:
            for w in visible_windows(self.env):
                if w[1] == "Тамбли 2.0 beta" and (w[4], w[5]) == MAIN_SIZE:
                    self.main = w
                    return w
            if self.proc.poll() is not None:
                out = self.proc.stdout.read().decode(errors="replace")
                raise Failure("the game ended before its window appeared, with status %d: %s"
                              % (self.proc.returncode, out))
            time.sleep(0.2)
        raise Failure("the main window never appeared")

    def dialogs(self):
        return [w for w in visible_windows(self.env)
                if w[0] != self.main[0] and w[1] == "Тамбли 2.0 beta"]

    def answer(self, key, what, timeout=10):
        """Waits for the one message box a step expects, checks it is no error
        box and answers it with a key."""
        end = time.time() + timeout
        boxes = []
        while time.time() < end and not boxes:
            time.sleep(0.2)
            boxes = self.dialogs()
        if len(boxes) != 1:
            raise Failure("%s: expected one message box, saw %d" % (what, len(boxes)))
        box = boxes[0]
        time.sleep(0.3)
        if self.shows_error_icon(box):
            shutil.copy(os.path.join(self.work, "shot.png"), os.path.join(self.work, "error_box.png"))
            raise Failure("%s: an error box appeared" % what)
        x(self.env, "windowfocus", "--sync", box[0])
        x(self.env, "key", key)
        for _ in range(50):
            time.sleep(0.1)
            if box[0] not in [w[0] for w in visible_windows(self.env)]:
                return
        raise Failure("%s: the message box did not close" % what)

    def shows_error_icon(self, box):
        """The critical icon is the only strong red a message box of this game shows."""
        shot = screenshot(self.display, os.path.join(self.work, "shot.png"))
        width, height, data = shot
        _, _, bx, by, bw, bh = box
        for py in range(max(by, 0), min(by + bh, height)):
            for px in range(max(bx, 0), min(bx + bw, width)):
                i = (py * width + px) * 3
                r, g, b = data[i], data[i + 1], data[i + 2]
                if r > 180 and g < 90 and b < 90:
                    return True
        return False

    def no_dialog(self, what):
        time.sleep(0.5)
        if self.dialogs():
            raise Failure("%s: an unexpected message box is open" % what)

    def menu(self, downs, right=0):
        """Opens "Игра" with a click on the menu bar, moves right to another menu
        and down to an item, and chooses it."""
        _, _, wx, wy, _, _ = self.main
        x(self.env, "mousemove", str(wx + 18), str(wy + 10), "click", "1")
        time.sleep(0.4)
        for _ in range(right):
            x(self.env, "key", "Right")
            time.sleep(0.2)
        for _ in range(downs):
            x(self.env, "key", "Down")
            time.sleep(0.1)
        x(self.env, "key", "Return")
        time.sleep(0.3)

    def board(self):
        shot = screenshot(self.display, os.path.join(self.work, "board.png"))
        origin = find_board(shot)
        if not origin:
            raise Failure("the board is not on the screen")
        return shot, origin

    def wait_exit(self, what, timeout=15):
        try:
            out, _ = self.proc.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure("%s: the game did not end" % what)
        if self.proc.returncode != 0:
            raise Failure("%s: the game ended with status %d: %s"
                          % (what, self.proc.returncode, out.decode(errors="replace")))

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()


def crossed(shot, origin):
    return all(all(p == EMPTY for p in cell_pixels(shot, origin, c, l)) for c, l in PAIR)


def snapshot(folder):
    files = {}
    for root, _, names in os.walk(folder):
        for n in names:
            p = os.path.join(root, n)
            with open(p, "rb") as f:
                files[os.path.relpath(p, folder)] = f.read()
    return files


def package_snapshot(package):
    """The bytes of every file the package installed."""
    listed = subprocess.run(["dpkg-query", "-L", package], check=True, capture_output=True,
                            text=True).stdout.split("\n")
    files = {}
    for path in listed:
        if os.path.isfile(path) and not os.path.islink(path):
            with open(path, "rb") as f:
                files[path] = f.read()
    return files


def main():
    work = tempfile.mkdtemp(prefix="tambly-installed-")
    os.chmod(work, 0o755)
    if sys.argv[1] == "--package":
        # The package's files, wherever dpkg put them; the game is found on
        # the PATH a desktop session has.
        package = sys.argv[2]
        prefix = "/usr"
        installed_tree = lambda: package_snapshot(package)  # noqa: E731
    else:
        cmake, build = sys.argv[1], os.path.abspath(sys.argv[2])
        prefix = os.path.join(work, "prefix")
        subprocess.run([cmake, "--install", build, "--prefix", prefix], check=True,
                       stdout=subprocess.DEVNULL)
        installed_tree = lambda: snapshot(prefix)  # noqa: E731
    exe = os.path.join(prefix, "games", "tambly")

    home = os.path.join(work, "home")
    os.mkdir(home, 0o700)
    # A stray Data folder in the current directory, as a portable copy would use.
    elsewhere = os.path.join(work, "elsewhere")
    os.makedirs(os.path.join(elsewhere, "Data"))
    with open(os.path.join(elsewhere, "Data", "digigts.sav"), "wb") as f:
        f.write(b"not a game\r\n")
    stray_before = snapshot(elsewhere)
    prefix_before = installed_tree()

    user = None
    if os.geteuid() == 0:
        user = pwd.getpwnam("nobody")
        os.chown(home, user.pw_uid, user.pw_gid)
    else:
        print("note: not root, so the game runs as the current user")

    xvfb, display = start_xvfb(800, 700)
    if display is None:
        print("FAIL: Xvfb did not start")
        return 1
    env = {"DISPLAY": display, "HOME": home, "PATH": "/usr/bin:/bin", "QT_QPA_PLATFORM": "xcb"}
    if user:
        env["USER"] = env["LOGNAME"] = "nobody"
        command = ["setpriv", "--reuid=%d" % user.pw_uid, "--regid=%d" % user.pw_gid,
                   "--clear-groups", "--", exe]
    else:
        command = [exe]
    game = None
    try:
        wait_for_server(display)

        # First run: the splash is on (no settings yet), then the main window.
        game = Game(command, elsewhere, env, display, work)
        main_window = game.wait_for_main()
        cls = subprocess.run(["xprop", "-display", display, "-id", main_window[0], "WM_CLASS"],
                             capture_output=True, text=True).stdout.strip()
        if cls != 'WM_CLASS(STRING) = "tambly", "io.github.tambly.tambly"':
            raise Failure("unexpected window class: " + cls)
        icon = subprocess.run(["xprop", "-display", display, "-id", main_window[0], "_NET_WM_ICON"],
                              capture_output=True, text=True).stdout
        if "_NET_WM_ICON(CARDINAL) =" not in icon:
            raise Failure("the main window has no icon")
        time.sleep(1.0)
        shot, origin = game.board()
        for column, line in PAIR:
            x(env, "mousemove", str(origin[0] + 25 * (column - 1) + 12),
              str(origin[1] + 25 * (line - 1) + 12), "click", "1")
            time.sleep(0.3)
        time.sleep(1.5)
        shot, origin = game.board()
        if not crossed(shot, origin):
            raise Failure("the pair was not crossed out")
        game.no_dialog("crossing the pair")
        # The cues of the pair loaded the installed sound module (there is no
        # audio device to hear them, but the module must be found).
        with open("/proc/%d/maps" % game.proc.pid) as f:
            if os.path.join(prefix, "lib", "games", "tambly", "tambly_sound.so") not in f.read():
                raise Failure("the installed sound module was not loaded at the first cue")

        game.menu(downs=1, right=1)  # Опции: Right selects "Звук", Down "Показывать заставку"
        game.no_dialog("switching the splash off")
        game.menu(downs=2)  # Игра > Сохранить
        game.answer("Return", "saving")  # "Игра сохранена!"
        game.menu(downs=5)  # Игра > Выход
        game.answer("Return", "the save question")  # OK: save
        game.answer("Return", "saving on exit")  # "Игра сохранена!"
        game.wait_exit("exiting")

        data = os.path.join(home, ".local", "share", "tambly")
        config = os.path.join(home, ".config", "tambly")
        saved = os.path.join(data, "digigts.sav")
        ini = os.path.join(config, "kelvor.ini")
        for path in (saved, ini):
            if not os.path.isfile(path):
                raise Failure("missing after the first run: " + path)
        with open(ini, "rb") as f:
            settings = f.read()
        if b"Showlogo=0" not in settings or b"Sound=1" not in settings:
            raise Failure("the options were not kept: %r" % settings)
        if user and os.stat(saved).st_uid != user.pw_uid:
            raise Failure("the saved game does not belong to the player")

        # Second run: no splash, load, the pair is crossed out again.
        game = Game(command, elsewhere, env, display, work)
        start = time.time()
        game.wait_for_main()
        if any(w[1] == "Logo" for w in visible_windows(env)):
            raise Failure("the splash showed although it was switched off")
        time.sleep(1.0)
        shot, origin = game.board()
        if crossed(shot, origin):
            raise Failure("the second run did not start with a new game")
        game.menu(downs=3)  # Игра > Загрузить
        game.answer("Return", "the load question")
        game.answer("Return", "loading")  # "Загружена сохраненная игра"
        time.sleep(0.5)
        shot, origin = game.board()
        if not crossed(shot, origin):
            raise Failure("the loaded game does not show the pair crossed out")
        game.menu(downs=5)  # Игра > Выход
        game.answer("Escape", "the save question on the second exit")
        game.wait_exit("the second exit")

        if snapshot(elsewhere) != stray_before:
            raise Failure("the stray Data folder in the current directory changed")
        if installed_tree() != prefix_before:
            raise Failure("the installed tree changed")
        names = sorted(os.path.relpath(os.path.join(r, n), home)
                       for r, _, ns in os.walk(home) for n in ns)
        expected = [".config/tambly/kelvor.ini", ".local/share/tambly/digigts.sav"]
        if [n for n in names if n.startswith((".config/tambly", ".local/share/tambly"))] != expected:
            raise Failure("unexpected files in the XDG folders: %s" % names)
        print("installed game: saved, exited with OK, loaded; files in %s (took %.1f s)"
              % (", ".join(expected), time.time() - start))
        print("1 passed, 0 failed")
        return 0
    except Failure as e:
        print("FAIL:", e)
        print("screenshots in", work)
        work = None
        return 1
    finally:
        if game:
            game.kill()
        xvfb.kill()
        xvfb.wait()
        if work:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
