#!/usr/bin/env python3
"""End to end with the real screen reader: Orca, from Debian, follows the game
while a near-won game is played by keys alone, and after every key the test
reads in Orca's own debug log what it spoke. Everything runs privately: an
Xvfb with openbox, a D-Bus session bus with the accessibility bus, Orca with
preferences of its own, and the speech dispatcher with espeak-ng writing into
ALSA's null device, so the speech goes nowhere but is spoken all the same.

A lone Alt reaches the menu bar. The records window, with one entry, reads it
by every key. The game loads a prepared board through the menu, then: an edge,
a press on a crossed-out cell, Orca's where-am-I once and twice (which picks
nothing), the game's own key for its state and Orca's command for the status
bar, a pick, a second press on it, the pick heard as picked and found by its
key, a pair refused, a pair, its undo, the pair again, «Переписать» with one
move left (the hint) and a second Space on it, the last pair of the first line
(its removal), a rewrite and the winning pair, with the winner's name typed.
Then the records window reads its three entries; an arrow from one open menu
to the next says the new title and then its first item, with its check mark;
About reads its texts. A full board without a move is loaded: two equal
digits that are not neighbours are refused with the reason, the rewrite
loses, and after the loss box an arrow reads a cell. Last the game is closed
through the menu, and its question is read in Russian letters.

Usage: orca_play.py <path to the tambly executable> <source dir (holds Data/)>
Set TAMBLY_E2E_DEBUG=1 to print everything Orca spoke.
"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xserver import (portable_game, rerun_in_private_bus, start_openbox,  # noqa: E402
                     start_xvfb, wait_for_server)

rerun_in_private_bus()

# Two lines: 1 9 5, and 5 3; moves 0, lines written 2. Two moves: 1 and 9,
# and the 5 at the end of line 1 with the 5 that starts line 2.
PREPARED = b"2\r\n195000000\r\n530000000\r\n0\r\n2\r\n"
WINNER = "Klava"
# The records another copy of the game has written: one entry at the start,
# a second one added while this copy plays.
FIRST_RECORD = "Вася - строк = 5, ходов = 20."
SECOND_RECORD = "Петя - строк = 7, ходов = 31."
# A full board without a move: 1 2 3 4 over and over in reading order.
FULL_BOARD = (b"100\r\n"
              + b"".join(bytes("".join(str((line * 9 + column) % 4 + 1) for column in range(9))
                               + "\r\n", "ascii") for line in range(100))
              + b"0\r\n100\r\n")
WAIT = 30  # seconds for Orca to say something on a busy machine

# The speech dispatcher of the test: espeak-ng through ALSA into the null device.
SPEECHD_CONF = """AudioOutputMethod "alsa"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "ru"
"""
ASOUNDRC = "pcm.!default { type null }\nctl.!default { type null }\n"

# Orca's preferences for the test: a table cell alone rather than its whole
# row, no braille display to look for, no echo of the keys. Each saves Orca
# work on a busy machine; what it says of the game is the same.
ORCA_SETTINGS = {"readFullRowInGUITable": False, "enableBraille": False,
                 "enableBrailleMonitor": False, "enableKeyEcho": False}

# An utterance of several lines (a box's text with a line break) is logged
# over as many lines; its first line is taken.
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)")


class Orca:
    """Orca with a debug log, and what it has spoken since a mark."""

    def __init__(self, env, home):
        self.log = os.path.join(home, "orca-debug.log")
        prefs = os.path.join(home, "orca-prefs")
        os.makedirs(prefs)
        # Orca's own defaults, as it writes them on its first start, with the
        # test's changes.
        import orca.settings as defaults
        general = {name: getattr(defaults, name) for name in defaults.userCustomizableSettings}
        general.update(ORCA_SETTINGS)
        with open(os.path.join(prefs, "user-settings.conf"), "w") as f:
            json.dump({"general": general,
                       "profiles": {"default": {"profile": ["Default", "default"],
                                                "pronunciations": {}, "keybindings": {}}},
                       "pronunciations": {}, "keybindings": {}}, f)
        # Orca writes its debug log through a buffer, which would hold back
        # what it said until the buffer fills; each line is wanted at once.
        with open(os.path.join(prefs, "orca-customizations.py"), "w") as f:
            f.write("import orca.debug\n"
                    "if orca.debug.debugFile is not None:\n"
                    "    orca.debug.debugFile.reconfigure(line_buffering=True)\n")
        self.process = subprocess.Popen(
            ["orca", "--replace", "-u", prefs, "--debug-file", self.log],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def said(self, since=0):
        """The utterances after `since` lines of utterances."""
        try:
            with open(self.log, encoding="utf-8", errors="replace") as f:
                lines = [m.group(1) for m in map(SPOKEN.search, f) if m]
        except FileNotFoundError:
            return []
        return lines[since:]

    def mark(self):
        return len(self.said())

    def wait_for(self, since, *texts, seconds=WAIT):
        """Waits until every text has been spoken since the mark, each in
        its turn after the one before; returns whether they were."""
        end = time.time() + seconds
        while time.time() < end:
            if in_order(self.said(since), texts):
                return True
            time.sleep(0.1)
        return False

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def in_order(utterances, texts):
    at = 0
    for text in texts:
        while at < len(utterances) and text not in utterances[at]:
            at += 1
        if at == len(utterances):
            return False
        at += 1
    return True


def main():
    game, source = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    debug = bool(os.environ.get("TAMBLY_E2E_DEBUG"))
    failures = []

    def check(ok, what):
        print(("ok:   " if ok else "FAIL: ") + what, flush=True)
        if not ok:
            failures.append(what)
        return ok

    home = tempfile.mkdtemp(prefix="tambly-orca-")
    runtime = os.path.join(home, "run")
    os.makedirs(os.path.join(home, ".config", "speech-dispatcher"))
    os.makedirs(runtime, mode=0o700)
    with open(os.path.join(home, ".config", "speech-dispatcher", "speechd.conf"), "w") as f:
        f.write(SPEECHD_CONF)
    with open(os.path.join(home, ".asoundrc"), "w") as f:
        f.write(ASOUNDRC)
    work, exe = portable_game(game, source)
    with open(os.path.join(work, "Data", "digigts.sav"), "wb") as f:
        f.write(PREPARED)
    records = os.path.join(work, "Data", "champions.sav")
    with open(records, "wb") as f:
        f.write((FIRST_RECORD + "\r\n").encode("cp1251"))

    xvfb, display = start_xvfb(800, 700)
    wm = orca = app = None
    try:
        if not check(display is not None, "Xvfb starts"):
            return 1
        wait_for_server(display)
        wm = start_openbox(display)
        # No variable forces Qt's accessibility on: the game turns it on
        # because a screen reader runs, as on a player's desktop.
        env = dict(os.environ, DISPLAY=display, HOME=home, XDG_RUNTIME_DIR=runtime,
                   LANG="C.UTF-8", QT_QPA_PLATFORM="xcb")
        for name in ("QT_ACCESSIBILITY", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON"):
            env.pop(name, None)
        orca = Orca(env, home)
        if not check(orca.wait_for(0, "Screen reader on", seconds=60), "Orca starts"):
            return 1
        app = subprocess.Popen([exe], cwd=work, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)

        def key(name, *expected, what=None, seconds=WAIT):
            """Presses a key and checks that Orca then says the expected
            texts in that order; returns the mark of the log before the key."""
            since = orca.mark()
            subprocess.run(["xdotool", "key", name], env=env, check=True)
            ok = orca.wait_for(since, *expected, seconds=seconds) if expected else True
            if expected:
                check(ok, "%s: %s" % (what or name, " … ".join(expected)))
            if debug or not ok:
                for line in orca.said(since):
                    print("      heard:", line)
            return since

        def settle(seconds=1.5):
            time.sleep(seconds)

        def once(utterances, text):
            return sum(text in u for u in utterances) == 1

        def was_heard(since, text):
            return any(text in u for u in orca.said(since))

        def keys(*names, expected=(), what=None):
            """Several keys at once, as a player presses a key twice."""
            since = orca.mark()
            subprocess.run(["xdotool", "key", "--delay", "120"] + list(names), env=env,
                           check=True)
            if expected:
                ok = orca.wait_for(since, *expected)
                check(ok, "%s: %s" % (what, " … ".join(expected)))
                if debug or not ok:
                    for line in orca.said(since):
                        print("      heard:", line)
            return since

        def menu_item(downs, name):
            """F10, then down the first menu to its item `name`."""
            key("F10")
            settle(0.5)
            for _ in range(downs - 1):
                key("Down")
            key("Down", name)

        # The game's window, given the focus as a player's click would, in
        # case the window manager has not.
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid",
                                str(app.pid), "--name", "Тамбли"], env=env, capture_output=True,
                               text=True, timeout=60).stdout.split()
        if not check(bool(found), "the main window shows"):
            return 1
        subprocess.run(["xdotool", "windowactivate", "--sync", found[0]], env=env,
                       capture_output=True, timeout=30)
        if not check(orca.wait_for(0, "Игровое поле"), "the board is spoken at the start"):
            for line in orca.said():
                print("      heard:", line)
            return 1
        settle()

        # A lone Alt takes the keys to the first menu title, twice over (the
        # screen reader holds every key back for a moment, and the first time
        # it is slowest); → goes on along the titles and Escape comes back.
        for _ in range(2):
            key("alt", "Игра", what="a lone Alt reaches the first menu title")
            key("Right", "Опции", what="→ after the lone Alt names the next title")
            key("Escape", "Игровое поле", what="Escape gives the keys back to the board")
            settle()

        # The records window with its one entry: the count and the entry as it
        # opens, and the entry again by every key that cannot move on.
        menu_item(4, "Рекорды")
        key("Return", "Записей: 1", FIRST_RECORD[:16],
            what="the records window reads its count and its one entry")
        for name in ("Down", "Up", "Home", "End"):
            key(name, FIRST_RECORD[:16], what="%s on the only entry reads it" % name)
        key("Escape", "Тамбли 2.0 beta", "строка",
            what="Escape closes the records window, and the board's cell is read")
        settle()

        # The prepared game through the menu: «Игра», Загрузить, then the
        # question and the message.
        menu_item(3, "Загрузить")
        since = key("Return", "Вы действительно хотите загрузить сохраненную игру")
        before_box = []
        for line in orca.said(since):
            if "Вы действительно" in line:
                break
            before_box.append(line)
        check(not any("Игровое поле" in u or "строка" in u for u in before_box),
              "the question is read before anything of the window under it")
        key("Return", "Загружена сохраненная игра")
        key("Return", "Игровое поле", what="the message closes and the board is entered")
        settle()

        key("End", "строка 1, столбец 9")
        key("space", "зачёркнута", what="a press on a crossed-out cell says so")
        key("ctrl+Home", "1")
        key("ctrl+Home", "Начало поля", what="Ctrl+Home on the first cell says the edge")
        settle()
        # Orca's where-am-I, once and then twice (its detailed form): Orca
        # answers, and the game picks nothing.
        since = keys("KP_Enter", expected=("строка 1",), what="where am I")
        settle(2)
        keys("KP_Enter", "KP_Enter", expected=("строка 1",), what="where am I, twice")
        settle(2)
        key("F2", "Сделано ходов: 0, написано строк: 2, строк на поле: 2",
            what="F2 says the state")
        check(not was_heard(since, "Выбрана"), "where am I, once and twice, picks nothing")
        keys("Insert+KP_Enter", "Insert+KP_Enter",
             expected=("Сделано ходов: 0, написано строк: 2",),
             what="Orca's status bar command reads the counters")
        settle()
        since = key("space", "Выбрана 1, строка 1, столбец 1", what="a pick")
        settle()
        check(once(orca.said(since), "Выбрана 1"), "the pick is said once")
        key("space", "уже выбрана", what="a second press on the pick says so")
        key("Down", "5")
        key("Up", "1, выбрана", what="the cursor back on the pick hears it picked")
        key("Down", "5")
        key("F3", "1, выбрана", what="F3 goes to the pick")
        key("Down", "5")
        key("space", "Не пара: 1 и 5, не равны и не дают 10", what="a pair refused")
        settle()

        key("Up", "1")
        key("space", "Выбрана 1")
        key("Right", "9")
        since = key("space", "Зачёркнуты 1 и 9. Ходов: 1", what="a pair")
        settle()
        check(once(orca.said(since), "Зачёркнуты 1 и 9"), "the pair is said once")
        key("Tab", "Переписать")
        key("Tab", "Отмена")
        key("space", "Отменено: вернулись 1 и 9", what="undo")
        settle()
        # Nothing is left to undo: the undo button is off and has passed the
        # keys on to the board, whose cell is named after the table.
        check(orca.wait_for(since, "Игровое поле", "строка 1, столбец 2"),
              "the keys are back on the board, at its cell")
        key("space", "Выбрана 9")
        key("Left", "1")
        key("space", "Зачёркнуты 9 и 1. Ходов: 2", what="the pair again")
        settle()

        key("Tab", "Переписать")
        key("space", "Еще есть 1 ход: строка 1, столбец 3 и строка 2, столбец 1",
            what="«Переписать» with one move left")
        settle()
        # The button kept the keys through its search: a second Space is a
        # second search, never an undo.
        key("space", "Еще есть 1 ход", what="a second Space on «Переписать»")
        settle()
        key("shift+Tab", "Игровое поле", "строка 1, столбец 1",
            what="Shift+Tab back to the board names the cell after the table")
        key("Right")
        key("Right", "5")
        key("space", "Выбрана 5, строка 1, столбец 3")
        key("Down")
        key("Home", "5", "строка 2, столбец 1")
        since = key("space", "Зачёркнуты 5 и 5. Ходов: 3", "Убрана строка 1",
                    what="a pair, then its empty line removed")
        settle()

        key("Tab", "Переписать")
        key("space", "Переписано цифр: 1, строка 1", what="a rewrite")
        settle()
        key("shift+Tab", "Игровое поле")
        # Meanwhile another copy of the game adds a win to the records.
        with open(records, "wb") as f:
            f.write((FIRST_RECORD + "\r\n" + SECOND_RECORD + "\r\n").encode("cp1251"))
        key("ctrl+End", "3")
        key("space", "Выбрана 3, строка 1, столбец 3")
        key("Left", "3", "строка 1, столбец 2")
        since = key("space", "Зачёркнуты 3 и 3. Ходов: 4", "Поздравляем вы выиграли",
                    what="the winning pair, then the win dialog")
        settle(3)
        heard = orca.said(since)
        check(once(heard, "Зачёркнуты 3 и 3"), "the winning pair is said once")
        check(once(heard, "выиграли"), "the win is said once")
        # The default name, «Игрок», once and whole, in the dialog.
        check(once(heard, "Игрок"), "the name field's default name is said once, whole")
        if debug:
            for line in heard:
                print("      heard after the win:", line)
        subprocess.run(["xdotool", "key", "ctrl+a"], env=env, check=True)
        subprocess.run(["xdotool", "type", "--delay", "60", WINNER], env=env, check=True)
        settle(1)
        key("Return", "Игровое поле", what="the name is taken and the board is back")
        settle()
        text = open(records, "rb").read().decode("cp1251") if os.path.exists(records) else ""
        check(WINNER in text, "the records file holds the typed name")

        # The records window with three entries: the count and the newest,
        # then every entry by the arrows, Home and End.
        menu_item(4, "Рекорды")
        key("Return", "Записей: 3", WINNER, what="the records window reads its count and the newest")
        key("Up", SECOND_RECORD[:16], what="↑ reads the entry before")
        key("Home", FIRST_RECORD[:16], what="Home reads the first entry")
        key("Up", FIRST_RECORD[:16], what="↑ on the first entry reads it again")
        key("End", WINNER, what="End reads the last entry")
        key("Escape", "Тамбли 2.0 beta", "строка",
            what="Escape closes the records window, and the board's cell is read")
        settle()
        # About: the third menu's second item. A menu opened by an arrow
        # comes up with its first item highlighted; its title is said, then
        # the item, each once.
        key("F10", "Игра", what="F10 names the first menu")
        settle(0.5)
        since = key("Right", "Опции", "Звук", "отмечено",
                    what="→ names «Опции», then its first item and its check mark")
        settle()
        check(once(orca.said(since), "Опции"), "the title «Опции» is said once")
        since = key("Right", "Help", "Справка", what="→ names «Help», then its first item")
        settle()
        check(once(orca.said(since), "Help"), "the title «Help» is said once")
        key("Down", "About")
        since = key("Return", "О программе", "ОК push button",
                    what="the About window opens with the focus")
        check(all(was_heard(since, text) for text in ("Тамбли", "Версия: 2.0 beta", "Разработка")),
              "the About window reads its texts")
        key("Escape", "Тамбли 2.0 beta", "строка",
            what="Escape closes the About window, and the board's cell is read")
        visible = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "Рекорды|О программе"],
                                 env=env, capture_output=True, text=True).stdout.split()
        check(visible == [], "neither window is left open")
        settle()

        # A full board without a move: a pair of equal digits that are not
        # neighbours is refused with its reason, the rewrite loses, and after
        # the loss box the keys are on the board.
        with open(os.path.join(work, "Data", "digigts.sav"), "wb") as f:
            f.write(FULL_BOARD)
        menu_item(3, "Загрузить")
        key("Return", "Вы действительно хотите загрузить сохраненную игру")
        key("Return", "Загружена сохраненная игра")
        key("Return", "Игровое поле", what="the message closes and the board is entered")
        settle()
        key("ctrl+Home", "1")
        key("space", "Выбрана 1")
        for _ in range(3):
            key("Right")
        key("Right", "строка 1, столбец 5")
        key("space", "Не пара: 1 и 1, не соседи", what="equal digits apart are refused: not neighbours")
        settle()
        key("Tab", "Переписать")
        key("space", "Увы, но вы проиграли", what="the rewrite of a full board loses")
        settle()
        key("Return")
        settle()
        key("Right", "строка 1, столбец 6", what="after the loss box an arrow reads a cell")
        settle()

        # The game closes through the menu; its question is read in Russian
        # letters, and Escape leaves without saving.
        menu_item(5, "Выход")
        key("Return", "Хотите сохранить игру", what="the closing question in Russian letters")
        key("Escape")
        try:
            app.wait(30)
        except subprocess.TimeoutExpired:
            pass
        check(app.poll() is not None, "the game has closed")
    finally:
        for process in (app, orca, wm):
            if process is None:
                continue
            if isinstance(process, Orca):
                process.stop()
            else:
                process.kill()
                process.wait()
        if xvfb is not None:
            xvfb.kill()
            xvfb.wait()
        if os.environ.get("TAMBLY_E2E_KEEP"):
            print("kept:", home, work)
        else:
            shutil.rmtree(home, ignore_errors=True)
            shutil.rmtree(work, ignore_errors=True)

    print("%d failed" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
