#!/usr/bin/env python3
"""End to end: the whole game played without a mouse, followed as a screen
reader follows it. The built game runs on its own Xvfb inside a private D-Bus
session with the accessibility bus; the test finds the board through AT-SPI,
reads the cells of a line, presses real keys with the X server (xdotool) and
hears the focus move from cell to cell; the pick reads as picked and the status
bar gives the counters. It plays a pair, takes it back, saves
through F10 and the arrows, loads a prepared game through the menu, and wins
it with the hint, a pair, a rewrite and a last pair, typing the winner's name;
last it loads a full board that has no move left, and the rewrite loses.

It plays in the language given: "ru" under the C locale in UTF-8 (the game's own
Russian) or "en" under en_US.UTF-8 (the English catalogue). Either way the
records file gets the entry in its one, Russian, form.

Usage: screen_reader.py <path to the tambly executable> <source dir (holds Data/)> [ru|en]
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xserver import PortableGameOnXvfb, rerun_in_private_bus  # noqa: E402

rerun_in_private_bus()

import pyatspi  # noqa: E402
from gi.repository import GLib  # noqa: E402


# A prepared game: one line, "2 8 3"; moves 0, lines written 1.
NEAR_THE_END = b"1\r\n283000000\r\n0\r\n1\r\n"
# A full board without a move: 1 2 3 4 over and over in reading order, so no
# two neighbours (in a line, a column or reading order) are equal, and none of
# them adds up to ten.
FULL_BOARD = (b"100\r\n"
              + b"".join(bytes("".join(str((line * 9 + column) % 4 + 1) for column in range(9))
                               + "\r\n", "ascii") for line in range(100))
              + b"0\r\n100\r\n")
WINNER = "Klava"

# What the player reads and hears, in each language the test plays in, with
# the locale settings that choose it.
TEXTS = {
    "ru": {
        "env": {"LANG": "C.UTF-8"},
        "title": "Тамбли", "board": "Игровое поле", "crossed": "зачёркнута", "empty": "пусто",
        "moves1": "Ходов: 1", "rewrite": "Переписать", "undo": "Отмена",
        "menus": ["Игра", "Опции", "Help"], "saved": "Игра сохранена!", "load": "загрузить",
        "hint": "Еще есть 1 ход", "won": "выиграли", "prompt": "Введите Ваше имя",
        "picked9": "9, выбрана", "counters1": "Сделано ходов: 1, написано строк: 3",
        "buttons": {"ОК", "Отмена"}, "lost": "Увы, но вы проиграли",
    },
    "en": {
        "env": {"LANG": "en_US.UTF-8"},
        "title": "Tambly", "board": "Game board", "crossed": "crossed out", "empty": "empty",
        "moves1": "Moves: 1", "rewrite": "Rewrite", "undo": "Undo",
        "menus": ["Game", "Options", "Help"], "saved": "Game saved!", "load": "load the saved",
        "hint": "1 move left", "won": "you won", "prompt": "enter your name",
        "picked9": "9, picked", "counters1": "Moves made: 1, lines written: 3",
        "buttons": {"OK", "Cancel"}, "lost": "Sorry, you lost",
    },
}


class Reader:
    """The screen reader's side: the game's accessible tree and the focus
    events it sends."""

    def __init__(self):
        self.focused = []
        pyatspi.Registry.registerEventListener(self._on_focus, "object:state-changed:focused",
                                               "focus:")

    def _on_focus(self, event):
        if os.environ.get("TAMBLY_E2E_DEBUG"):
            print("event", event.type, event.detail1, event.source)
        if event.type.startswith("focus") or event.detail1 == 1:
            try:
                self.focused.append((event.source.getRoleName(), event.source.name))
            except Exception:  # the source may be gone already
                pass

    @staticmethod
    def pump(seconds):
        """Lets the events come in for a while."""
        context = GLib.MainContext.default()
        end = time.time() + seconds
        while time.time() < end:
            while context.iteration(False):
                pass
            time.sleep(0.02)

    def find_game(self, pid, seconds=20):
        end = time.time() + seconds
        while time.time() < end:
            desktop = pyatspi.Registry.getDesktop(0)
            for app in desktop:
                try:
                    if app is not None and app.get_process_id() == pid:
                        return app
                except Exception:
                    pass
            self.pump(0.2)
        return None

    @staticmethod
    def find(root, predicate, seconds=10):
        def safe(accessible):
            try:
                return predicate(accessible)
            except Exception:  # gone while we looked
                return False
        end = time.time() + seconds
        while time.time() < end:
            found = pyatspi.findDescendant(root, safe, breadth_first=True)
            if found is not None:
                return found
            Reader.pump(0.2)
        return None

    def wait_for_focus(self, name, seconds=5):
        end = time.time() + seconds
        while time.time() < end:
            if self.focused and self.focused[-1][1] == name:
                return True
            self.pump(0.05)
        return False


class Keys:
    """Real key presses through the X server, to the game's focused window."""

    def __init__(self, env, window, pid):
        self.env, self.window, self.pid = env, window, pid

    def _xdotool(self, *args):
        return subprocess.run(("xdotool",) + args, env=self.env, capture_output=True, text=True)

    def keep_focus(self):
        # Xvfb has no window manager to give the main window the focus back
        # when a box closes; the test does what the window manager would.
        focused = self._xdotool("getwindowfocus").stdout.strip()
        ours = self._xdotool("search", "--onlyvisible", "--pid", str(self.pid)).stdout.split()
        if focused not in ours:
            self._xdotool("windowfocus", "--sync", self.window)

    def press(self, *keys, pause=0.15):
        for key in keys:
            self.keep_focus()
            subprocess.run(["xdotool", "key", "--clearmodifiers", key], env=self.env, check=True)
            Reader.pump(pause)

    def type(self, text):
        self.keep_focus()
        subprocess.run(["xdotool", "type", "--delay", "50", text], env=self.env, check=True)
        Reader.pump(0.3)


def tab_to(keys, reader, wanted):
    """Tab until the focus is on what `wanted` accepts (role and name)."""
    for _ in range(5):
        reader.pump(0.2)
        if reader.focused and wanted(*reader.focused[-1]):
            return True
        keys.press("Tab")
    return False


def on_board(role, _name):
    return role in ("table", "table cell")


def button(name):
    return lambda role, actual: role == "push button" and actual == name


def find_window(env, title, seconds=20):
    end = time.time() + seconds
    while time.time() < end:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title], env=env,
                               capture_output=True, text=True)
        ids = found.stdout.split()
        if ids:
            return ids[0]
        time.sleep(0.2)
    return None


def line_names(table, line):
    cells = table.queryTable()
    return [cells.getAccessibleAt(line - 1, column).name for column in range(9)]


def main():
    game, source = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    t = TEXTS[sys.argv[3] if len(sys.argv) > 3 else "ru"]
    for setting in ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"):
        os.environ.pop(setting, None)
    os.environ.update(t["env"])
    os.environ["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    os.environ["QT_ACCESSIBILITY"] = "1"
    failures = []

    def check(ok, what):
        print(("ok:   " if ok else "FAIL: ") + what)
        if not ok:
            failures.append(what)
        return ok

    with PortableGameOnXvfb(game, source) as session:
        env, work = session.env, session.work
        saved = os.path.join(work, "Data", "digigts.sav")
        records = os.path.join(work, "Data", "champions.sav")
        reader = Reader()
        window = find_window(env, t["title"])
        if not check(window is not None, "the main window shows"):
            return 1
        subprocess.run(["xdotool", "windowfocus", "--sync", window], env=env, check=True)
        keys = Keys(env, window, session.app.pid)

        app = reader.find_game(session.app.pid)
        if not check(app is not None, "the game is on the accessibility bus"):
            return 1
        board = reader.find(app, lambda a: a.getRoleName() == "table"
                            and a.name == t["board"])
        if not check(board is not None, "the board is a table named «%s»" % t["board"]):
            return 1
        cells = board.queryTable()
        check((cells.nRows, cells.nColumns) == (3, 9), "3 lines by 9 columns at the start")
        check(line_names(board, 3) == ["5", "1", "6", "1", "7", "1", "8", "1", "9"],
              "line 3 reads 5 1 6 1 7 1 8 1 9")

        # The cursor follows the keys, and every move is a focus event.
        keys.press("Right")
        check(reader.wait_for_focus("2"), "Right: the focus names cell (2, 1), «2»")
        keys.press("ctrl+End")
        check(reader.wait_for_focus("9"), "Ctrl+End: the last digit, «9»")

        # The pick is read as picked.
        keys.press("space", pause=0.2)
        check(line_names(board, 3)[8] == t["picked9"], "the picked cell reads «%s»" % t["picked9"])

        # A pair from the keyboard: 1 and 9 at the end of line 3.
        keys.press("Left", "Return", pause=0.2)
        reader.pump(1.0)  # the blink
        check(line_names(board, 3)[7:] == [t["crossed"], t["crossed"]],
              "the pair reads «%s» after Space and Enter" % t["crossed"])
        moves = reader.find(app, lambda a: a.name == t["moves1"])
        check(moves is not None, "the moves counter reads «%s»" % t["moves1"])
        bar = reader.find(app, lambda a: a.getRoleName() == "status bar")
        check(bar is not None and bar.name == t["counters1"],
              "the status bar is one, named «%s»" % t["counters1"])
        for menu in t["menus"]:
            found = reader.find(app, lambda a: a.getRoleName() in ("menu", "menu item")
                                and a.name == menu, seconds=2)
            check(found is not None, "the menu bar has «%s»" % menu)

        # Undo by Tab: the rewrite button, then undo.
        keys.press("Tab")
        check(reader.wait_for_focus(t["rewrite"]), "Tab reaches «%s»" % t["rewrite"])
        keys.press("Tab")
        check(reader.wait_for_focus(t["undo"]), "Tab reaches «%s»" % t["undo"])
        keys.press("space")
        reader.pump(0.5)
        check(line_names(board, 3)[7:] == ["1", "9"], "undo brings the pair back")
        tab_to(keys, reader, on_board)

        # Save through F10 and the arrows.
        keys.press("F10", "Down", "Down", "Return", pause=0.3)
        box = reader.find(app, lambda a: a.name == t["saved"], seconds=5)
        check(box is not None, "F10, Down, Down, Enter: «%s»" % t["saved"])
        keys.press("Return", pause=0.3)
        check(os.path.exists(saved), "the saved game is written")

        # Load a game near its end through the menu.
        with open(saved, "wb") as f:
            f.write(NEAR_THE_END)
        keys.press("F10", "Down", "Down", "Down", "Return", pause=0.3)
        question = reader.find(app, lambda a: t["load"] in (a.name or ""), seconds=5)
        check(question is not None, "the load asks first")
        keys.press("Return", pause=0.3)
        keys.press("Return", pause=0.3)  # the saved game is loaded
        check(line_names(board, 1)[:3] == ["2", "8", "3"], "the loaded line reads 2 8 3")

        # The hint by the rewrite button: one move left.
        tab_to(keys, reader, button(t["rewrite"]))
        keys.press("space", pause=0.3)
        hint = reader.find(app, lambda a: a.name == t["hint"], seconds=5)
        check(hint is not None, "the rewrite button says «%s»" % t["hint"])
        reader.pump(1.0)
        check(tab_to(keys, reader, on_board), "Tab brings the keys back to the board")
        keys.press("ctrl+Home", "space", "Right", "space")
        reader.pump(1.0)
        check(line_names(board, 1)[:3] == [t["crossed"], t["crossed"], "3"], "2 and 8 crossed out")

        # No move left: the rewrite writes the 3 again after it.
        tab_to(keys, reader, button(t["rewrite"]))
        keys.press("space", pause=0.5)
        reader.pump(2.0)
        check(line_names(board, 1)[2:5] == ["3", "3", t["empty"]], "the rewrite writes 3 again")

        # The last pair wins; the winner types a name.
        tab_to(keys, reader, on_board)
        keys.press("ctrl+End", "space", "Left", "space")
        dialog = reader.find(app, lambda a: a.getRoleName() == "dialog"
                             and t["won"] in (a.name or ""), seconds=5)
        if check(dialog is not None, "the win asks for the winner's name"):
            field = reader.find(dialog, lambda a: a.getRoleName() == "text", seconds=2)
            check(field is not None and t["prompt"] in (field.name or ""),
                  "the name field is read with its prompt, «%s»" % t["prompt"])
            names = set()
            pyatspi.findAllDescendants(dialog, lambda a: names.add(a.name) or False)
            check(t["buttons"] <= names, "the name dialog's buttons read %s" % sorted(t["buttons"]))
        keys.press("ctrl+a")
        keys.type(WINNER)
        keys.press("Return", pause=0.5)
        reader.pump(0.5)
        text = open(records, "rb").read().decode("cp1251") if os.path.exists(records) else ""
        check(WINNER in text, "the records file holds the typed name")
        check(WINNER + " - строк = " in text and ", ходов = " in text,
              "the records entry has its one, Russian, form")

        # A full board without a move: the rewrite loses.
        with open(saved, "wb") as f:
            f.write(FULL_BOARD)
        tab_to(keys, reader, on_board)
        keys.press("F10", "Down", "Down", "Down", "Return", pause=0.3)
        keys.press("Return", pause=0.3)  # yes, load it
        keys.press("Return", pause=0.3)  # the saved game is loaded
        tab_to(keys, reader, button(t["rewrite"]))
        keys.press("space", pause=0.5)
        lost = reader.find(app, lambda a: t["lost"] in (a.name or ""), seconds=10)
        check(lost is not None, "the rewrite of a full board loses: «%s»" % t["lost"])

    print("%d failed" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
