# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The KORVA-TEX developers
"""The program inside tmux (its own server socket, an 80 x 25 window), with
TERM set as people set it there, compared cell by cell with what the console
holds.

The program cannot be asked for its cells while it runs in a terminal, so the
console's screen is read by running the same program, with the same keys on
an identical disk, beside it in a pseudo-terminal read through the tests' own
reader (ptyterm, TERM=xterm-256color, UTF-8), where the other terminal tests
check it against the console. Each screen of the walk is compared once both
show it and are still: every cell's glyph and DOS colours (with blink), and
the cursor where it is shown; the walk includes a window made too small and
80 x 25 again. GNU screen (TERM=xterm-256color inside it) is run attached to
an 80 x 25 pseudo-terminal: what it draws of its window is compared the same
way, and its hardcopy (text only) must hold the same text. On TERM=vt220 the
drill's marks are checked by their attributes.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
from collections import namedtuple

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ptyfront import TITLE_PROMPT  # noqa: E402
from ptyterm import Disk, Term, latin1_environment, program_environment, run_script  # noqa: E402
ROWS, COLS = 25, 80
TIMEOUT = 10.0

# TERM values people give programs inside tmux: its own, the older screen,
# and the outer terminal's name (a common default-terminal setting).
TERMS = ["xterm-256color", "tmux-256color", "screen", "xterm"]

# Keys: tmux key names, and the bytes a pty gets for them.
KEY_NAMES = {"enter": ("Enter", b"\r"), "esc": ("Escape", b"\x1b"), "left": ("Left", b"\x1b[D"),
             "down": ("Down", b"\x1b[B")}

# The walk: keys to send, then the text (row, column) that says the screen is
# there, and the name of the screen; None: not compared (the title moves).
MAIN_WALK = [
    ([], TITLE_PROMPT, 24, 1, None),
    (["enter"], "1 Ejercicios de teclado", 4, 15, "main screen with the level table"),
    (["left"], "Fichero de alumno", 4, 4, "main screen with the Files menu"),
    (["c"], "NINGUNA LECCION", None, None, "error screen"),
    (["enter"], "Ficheros", 2, 4, "main screen again"),
    (["f"], "Fichero de alumno", 4, 4, "Files menu"),
    (["f"], "Introducir", 8, 17, "student submenu"),
    (["i"], " D A T O S   D E L   A L U M N O ", 6, 27, "student form"),
    # A window too small, then 80 x 25 again: every cell is right again.
    (["resize:20x60"], "Amplíe la ventana", None, None, None),
    (["resize:25x80"], " D A T O S   D E L   A L U M N O ", 6, 27, "student form after a resize"),
]
LESSON_WALK = [
    ([], TITLE_PROMPT, 24, 1, None),
    (["enter"], "1 Ejercicios de teclado", 4, 15, "main screen with the level table"),
    (["1"], "[ L E C C I O N E S ]", 4, None, "lesson menu of the exercise modules"),
    (["enter"], "Teclas nuevas:", 6, 5, "lesson introduction with the keyboard drawing"),
    (["enter"], "Línea ", 5, 5, "drill with the keyboard drawing"),
    # The model starts "as": a wrong key, then a right one.
    (["q", "s"], "Pulsaciones    2", 9, None, "drill with a wrong and a right key"),
]



def environment():
    """A UTF-8 environment, the same for every run."""
    return program_environment({"LANG": "C.UTF-8"})


# ---- tmux ----------------------------------------------------------------

_SGR = re.compile(r"\x1b\[([0-9;:]*)m")


def _ansi_to_dos(n):
    return ((n & 1) << 2) | (n & 2) | ((n & 4) >> 2)


class TmuxCell(namedtuple("TmuxCell", "char fg bg bold blink reverse underline")):
    """One cell as tmux holds it: the character, the colour numbers it was
    given (-1: default, 0-15) and the attributes."""

    @property
    def dos_fg(self):
        n = 7 if self.fg < 0 else self.fg
        return _ansi_to_dos(n & 7) | (8 if n >= 8 or self.bold else 0)

    @property
    def dos_bg(self):
        return 0 if self.bg < 0 else _ansi_to_dos(self.bg & 7) | (self.bg & 8)


def parse_capture(text):
    """The rows of cells of `tmux capture-pane -e -p -N`."""
    rows = []
    # tmux sends only what changes from the cell before, across line ends too.
    state = {"fg": -1, "bg": -1, "bold": False, "blink": False, "reverse": False, "underline": False}
    for line in text.split("\n")[:ROWS]:
        cells = []
        pos = 0
        for m in _SGR.finditer(line):
            cells += [TmuxCell(ch, **state) for ch in line[pos:m.start()]]
            pos = m.end()
            params = [p for p in re.split("[;:]", m.group(1))] if m.group(1) else ["0"]
            i = 0
            while i < len(params):
                p = int(params[i] or 0)
                if p == 0:
                    state = {"fg": -1, "bg": -1, "bold": False, "blink": False, "reverse": False, "underline": False}
                elif p == 1:
                    state["bold"] = True
                elif p == 4:
                    state["underline"] = True
                elif p == 5:
                    state["blink"] = True
                elif p == 7:
                    state["reverse"] = True
                elif p == 22:
                    state["bold"] = False
                elif p == 24:
                    state["underline"] = False
                elif p == 25:
                    state["blink"] = False
                elif p == 27:
                    state["reverse"] = False
                elif 30 <= p <= 37:
                    state["fg"] = p - 30
                elif p == 39:
                    state["fg"] = -1
                elif 40 <= p <= 47:
                    state["bg"] = p - 40
                elif p == 49:
                    state["bg"] = -1
                elif 90 <= p <= 97:
                    state["fg"] = p - 90 + 8
                elif 100 <= p <= 107:
                    state["bg"] = p - 100 + 8
                elif p in (38, 48) and i + 2 < len(params) and params[i + 1] == "5":
                    state["fg" if p == 38 else "bg"] = int(params[i + 2])
                    i += 2
                i += 1
        cells += [TmuxCell(ch, **state) for ch in line[pos:]]
        blank = dict(state, fg=-1, bg=-1)
        cells += [TmuxCell(" ", **blank) for _ in range(COLS - len(cells))]
        rows.append(cells[:COLS])
    while len(rows) < ROWS:
        rows.append([TmuxCell(" ", -1, -1, False, False, False, False) for _ in range(COLS)])
    return rows


class Tmux:
    """The program alone in a tmux server of its own, in an 80 x 25 window."""

    count = 0
    name = "tmux"

    def __init__(self, argv, cwd, term, env):
        Tmux.count += 1
        self.folder = tempfile.mkdtemp(prefix="korvatex-tmux-")
        self.socket = "korvatex-test-%d-%d" % (os.getpid(), Tmux.count)
        conf = os.path.join(self.folder, "tmux.conf")
        with open(conf, "w") as f:
            f.write("set -g status off\nset -g escape-time 0\nset -g remain-on-exit on\n")
        # The server's socket in our own folder, taken away with it.
        self.env = dict(env, TMUX_TMPDIR=self.folder)
        self.base = ["tmux", "-L", self.socket, "-f", conf]
        command = " ".join(["exec", "env", "TERM=%s" % term] + ["'%s'" % a for a in argv])
        self.tmux("new-session", "-d", "-x", str(COLS), "-y", str(ROWS), "-s", "k", "-c", cwd, command)

    def tmux(self, *args):
        done = subprocess.run(self.base + list(args), env=self.env, capture_output=True, timeout=10)
        assert done.returncode == 0, "tmux %s: %s" % (" ".join(args), done.stderr.decode(errors="replace"))
        return done.stdout.decode("utf-8", errors="replace")

    def close(self):
        subprocess.run(self.base + ["kill-server"], env=self.env, capture_output=True, timeout=10)
        shutil.rmtree(self.folder, ignore_errors=True)

    def send(self, key):
        if key in KEY_NAMES:
            self.tmux("send-keys", "-t", "k", KEY_NAMES[key][0])
        else:
            self.tmux("send-keys", "-t", "k", "-l", key)

    def resize(self, rows, cols):
        self.tmux("resize-window", "-t", "k", "-x", str(cols), "-y", str(rows))

    def cells(self):
        return parse_capture(self.tmux("capture-pane", "-t", "k", "-p", "-e", "-N"))

    def text(self):
        return [row_text(row) for row in self.cells()]

    def cursor(self):
        x, y, shown, size = self.tmux("display-message", "-t", "k", "-p",
                                      "#{cursor_x} #{cursor_y} #{cursor_flag} #{pane_width}x#{pane_height}").split()
        assert size == "%dx%d" % (COLS, ROWS), "the tmux window is %s" % size
        return int(y) + 1, int(x) + 1, shown == "1"


class GnuScreen:
    """The program in a GNU screen session of its own (its sockets in a
    temporary folder), attached to an 80 x 25 pseudo-terminal: what screen
    shows of its window is read from there through the tests' reader, and its
    hardcopy, which holds the window's text only, must say the same."""

    count = 0
    name = "GNU screen"

    def __init__(self, argv, cwd, term, env, latin1=None):
        """`latin1`: the program's locale settings for a Latin-1 window (screen
        turns it into UTF-8 for its own terminal)."""
        GnuScreen.count += 1
        self.folder = tempfile.mkdtemp(prefix="korvatex-screen-")
        sockets = os.path.join(self.folder, "s")
        os.mkdir(sockets, 0o700)
        rc = os.path.join(self.folder, "screenrc")
        encoding = "defencoding ISO8859-1\n" if latin1 else "defutf8 on\nencoding UTF-8\n"
        with open(rc, "w") as f:
            f.write("startup_message off\nhardstatus off\naltscreen on\n" + encoding)
        self.env = dict(environment(), SCREENDIR=sockets)
        self.session = "korvatex-test-%d-%d" % (os.getpid(), GnuScreen.count)
        locale = ["%s=%s" % (k, v) for k, v in sorted((latin1 or {}).items())]
        self.term = Term(["screen", "-S", self.session, "-c", rc, "env", "TERM=%s" % term] + locale + argv,
                         cwd=cwd, env=self.env)

    def command(self, *args):
        done = subprocess.run(["screen", "-S", self.session, "-X"] + list(args), env=self.env,
                              capture_output=True, timeout=10)
        return done.returncode == 0

    def close(self):
        self.command("quit")
        self.term.close()
        shutil.rmtree(self.folder, ignore_errors=True)

    def send(self, key):
        self.term.send(KEY_NAMES[key][1] if key in KEY_NAMES else key.encode("utf-8"))

    def resize(self, rows, cols):
        self.term.resize(rows, cols)

    def cells(self):
        self.term.pump(0.02)
        rows, cols = min(self.term.rows, ROWS), min(self.term.cols, COLS)
        blank = self.term.cell(1, 1)._replace(char=" ")
        return [[self.term.cell(r, c) if r <= rows and c <= cols else blank for c in range(1, COLS + 1)]
                for r in range(1, ROWS + 1)]

    def text(self):
        return [row_text(row) for row in self.cells()]

    def cursor(self):
        row, col = self.term.cursor
        return row, col, self.term.cursor_visible

    def hardcopy(self):
        path = os.path.join(self.folder, "hardcopy")
        if os.path.exists(path):
            os.unlink(path)
        assert self.command("hardcopy", path), "screen -X hardcopy failed"
        deadline = time.monotonic() + TIMEOUT
        while not os.path.exists(path):
            assert time.monotonic() < deadline, "no hardcopy written"
            time.sleep(0.02)
        time.sleep(0.05)
        with open(path, encoding="utf-8", errors="replace") as f:
            return f.read().split("\n")


def row_text(cells):
    return "".join(c.char or " " for c in cells)


def find(rows, text, row, col):
    for r, line in enumerate(rows, 1):
        if row is not None and r != row:
            continue
        at = line.find(text)
        if at >= 0 and (col is None or at + 1 == col):
            return True
    return False


def still(read, quiet=0.08):
    """What `read` gives once two readings a quiet moment apart agree."""
    before = read()
    while True:
        time.sleep(quiet)
        now = read()
        if now == before:
            return now
        before = now


# ---- the comparison ------------------------------------------------------

def reference_cells(t):
    return [[t.cell(r, c) for c in range(1, COLS + 1)] for r in range(1, ROWS + 1)]


def clock_cells(reference):
    """The drill's running clock ("Tiempo mm:ss"): the two runs may be a second apart."""
    cells = set()
    for r, row in enumerate(reference):
        at = "".join(c.char or " " for c in row).find("Tiempo ")
        if at >= 0:
            cells |= {(r, c) for c in range(at + 7, at + 12)}
    return cells


def differences(reference, tmux_rows, colours=True):
    wrong = []
    ignored = clock_cells(reference)
    for r in range(ROWS):
        for c in range(COLS):
            if (r, c) in ignored:
                continue
            want, got = reference[r][c], tmux_rows[r][c]
            w = (want.char or " ", want.dos_fg, want.dos_bg, bool(want.blink))
            g = (got.char or " ", got.dos_fg, got.dos_bg, bool(got.blink))
            if not colours:
                w, g = w[:1], g[:1]
            if w != g:
                wrong.append("row %d col %d: console %r, multiplexer %r" % (r + 1, c + 1, w, g))
    return wrong


def compare_screen(name, term, t, tm, colours=True):
    """Waits until the reference and tmux agree on every cell (each still),
    or fails with the cells that differ. Without `colours` only the glyphs
    count (a terminal without colours shows them as attributes)."""
    deadline = time.monotonic() + TIMEOUT
    while True:
        t.settle(0.05)
        reference = reference_cells(t)
        rows = still(tm.cells, 0.05)
        wrong = differences(reference, rows, colours)
        if not t.cursor_visible:
            cursor_wrong = []
        else:
            row, col = t.cursor
            at = tm.cursor()
            cursor_wrong = [] if at == (row, col, True) else ["cursor: console %r, multiplexer %r" % ((row, col), at)]
        if not wrong and not cursor_wrong:
            return rows
        if time.monotonic() > deadline:
            shown = "\n".join("%2d|%s|" % (i + 1, row_text(line)) for i, line in enumerate(rows))
            raise AssertionError("TERM=%s in %s, %s: %d cells differ:\n  %s\n%s\n%s" % (
                term, tm.name, name, len(wrong), "\n  ".join((cursor_wrong + wrong)[:12]), shown, t.dump()))
        time.sleep(0.1)


def walk(args, term, steps, then=None, colours=True, box=None, latin1=False):
    """Runs the walk in tmux (or `box`) with TERM=`term` and beside it in the
    reference; compares each named screen (`then(name, cells)` checks it
    further). `latin1`: the program runs in a Latin-1 locale (GNU screen
    only), and the reference reads it as a Latin-1 terminal does."""
    env = environment()
    locale = {}
    if latin1:
        env = latin1_environment()
        locale = {k: env[k] for k in ("LANG", "LOCPATH") if k in env}
    fixtures = [Disk(modules=os.path.abspath(args.exercises), prefix="korvatex-tmux-disk-") for _ in range(2)]
    disks = [f.path for f in fixtures]
    program = os.path.abspath(args.program)
    tm = t = None
    try:
        tm = GnuScreen([program], disks[0], term, env, locale) if latin1 else (box or Tmux)([program], disks[0],
                                                                                              term, env)
        t = Term([program], cwd=disks[1], env=env, utf8=not latin1)
        for keys, text, row, col, name in steps:
            for key in keys:
                if key.startswith("resize:"):
                    rows, cols = (int(n) for n in key[len("resize:"):].split("x"))
                    tm.resize(rows, cols)
                    t.resize(rows, cols)
                    continue
                tm.send(key)
                t.send(KEY_NAMES[key][1] if key in KEY_NAMES else key.encode("utf-8"))
            t.wait_for(text, row=row, col=col, timeout=TIMEOUT)
            deadline = time.monotonic() + TIMEOUT
            while not find(tm.text(), text, row, col):
                assert time.monotonic() < deadline, "TERM=%s: %s never showed %r:\n%s" % (
                    term, tm.name, text, "\n".join(tm.text()))
                time.sleep(0.05)
            if name is not None:
                rows = compare_screen(name, term, t, tm, colours)
                if then is not None:
                    then(name, rows)
    finally:
        for run in (t, tm):
            if run is not None:
                run.close()
        for fixture in fixtures:
            fixture.close()


def test_main_screens_in_tmux(args):
    for term in TERMS:
        walk(args, term, MAIN_WALK)


def test_lesson_with_the_keyboard_in_tmux(args):
    for term in TERMS:
        walk(args, term, LESSON_WALK)


def test_no_disk_leaves_the_shells_line_clean(args):
    """Started in a folder that is not a disk, the program ends at once with
    its short report; what the terminal answers to its start-up queries is
    read before the terminal is given back, so nothing of it is echoed or
    typed into the shell's next line."""
    folder = tempfile.mkdtemp(prefix="korvatex-nodisk-")
    tm = Tmux(["env", "PS1=P> ", "/bin/sh"], folder, "xterm-256color", environment())
    try:
        def lines():
            return [line.rstrip() for line in tm.text() if line.strip()]

        def wait(test, what):
            deadline = time.monotonic() + TIMEOUT
            while not test(lines()):
                assert time.monotonic() < deadline, "%s; the pane: %r" % (what, lines())
                time.sleep(0.02)

        wait(lambda ls: ls and ls[-1] == "P>", "the shell's prompt")
        for round_number in range(3):
            tm.tmux("send-keys", "-t", "k", "-l", "%s; echo fin-%d" % (args.program, round_number))
            tm.send("enter")
            wait(lambda ls: ("fin-%d" % round_number) in ls, "the program to end")
            time.sleep(0.3)  # a late answer would have come by now
            tm.tmux("send-keys", "-t", "k", "-l", "echo limpio-%d" % round_number)
            tm.send("enter")
            wait(lambda ls: ("limpio-%d" % round_number) in ls, "the shell to run the next command")
            shown = lines()
            assert "P> echo limpio-%d" % round_number in shown, shown
            assert not any(re.search(r"\^\[|\d;\d+c", line) for line in shown), shown
            assert any("mecgraph.ser" in line for line in shown), "the short report names the settings"
            tm.tmux("send-keys", "-t", "k", "-l", "clear")
            tm.send("enter")
            wait(lambda ls: ls == ["P>"], "the cleared pane")
    finally:
        tm.close()
        shutil.rmtree(folder, ignore_errors=True)


def test_main_screens_in_gnu_screen(args):
    """TERM=xterm-256color inside GNU screen, a common setting: screen drops
    every REP and has no background-colour erase."""
    def same_text(name, rows):
        # What screen keeps of its window, as text (its hardcopy keeps only
        # the low byte of a character beyond Latin-1, so only the ASCII cells
        # are compared).
        copy = current[0].hardcopy()
        wrong = []
        for r, cells in enumerate(rows):
            line = copy[r] if r < len(copy) else ""
            for c, cell in enumerate(cells):
                ch = cell.char or " "
                if ord(ch) < 0x80 and (line[c] if c < len(line) else " ") != ch:
                    wrong.append("row %d col %d: %r in the window, %r in its hardcopy" % (
                        r + 1, c + 1, ch, line[c] if c < len(line) else ""))
        assert not wrong, "%s: %s\n%s" % (name, "\n".join(wrong[:10]), "\n".join(copy))

    current = []

    class Recorded(GnuScreen):
        def __init__(self, *a):
            super().__init__(*a)
            current[:] = [self]

    walk(args, "xterm-256color", MAIN_WALK, then=same_text, box=Recorded)
    walk(args, "xterm-256color", LESSON_WALK, then=same_text, box=Recorded)


def test_latin1_locale_in_gnu_screen(args):
    """In a Latin-1 locale, inside a GNU screen window in Latin-1: the line
    drawing from the VT100 set, and the ASCII stand-ins for arrows and blocks."""
    walk(args, "xterm-256color", MAIN_WALK, latin1=True)
    walk(args, "xterm-256color", LESSON_WALK, latin1=True)


def look(cell):
    return {a for a in ("bold", "blink", "reverse", "underline") if getattr(cell, a)}


def test_drill_marks_on_a_terminal_without_colours(args):
    """TERM=vt220: the wrong key, the right key, the lit next key and the
    chosen menu title each have a look of their own."""
    seen = {}

    def check(name, rows):
        if name == "main screen with the level table":
            seen["chosen title"] = look(rows[1][15])     # "Tabla Niveles", chosen
            seen["other title"] = look(rows[1][3])       # "Ficheros"
        if name == "drill with a wrong and a right key":
            # The typed "qs" under the model, and the caps of the guide row
            # (D is the next key to type).
            text = [row_text(r) for r in rows]
            typed = [(r, line.find(" qs ")) for r, line in enumerate(text) if " qs " in line]
            guide = [(r, line.find(" D  ")) for r, line in enumerate(text) if " A    S    D    F " in line]
            assert typed and guide, "\n".join(text)
            (r, c), (gr, gc) = typed[0], guide[0]
            seen["wrong key"] = look(rows[r][c + 1])
            seen["right key"] = look(rows[r][c + 2])
            seen["lit next key"] = look(rows[gr][gc + 1])
            seen["other key"] = look(rows[gr][text[gr].find(" G  ") + 1])

    walk(args, "vt220", LESSON_WALK, then=check, colours=False)
    assert seen["wrong key"] == {"bold", "reverse", "underline"}, seen
    assert seen["right key"] == {"bold"}, seen
    assert seen["lit next key"] == {"bold", "underline"}, seen
    assert seen["chosen title"] == {"reverse"}, seen
    marks = ["wrong key", "right key", "lit next key", "chosen title"]
    assert len({frozenset(seen[m]) for m in marks}) == len(marks), seen
    assert seen["other key"] != seen["lit next key"] and seen["other title"] != seen["chosen title"], seen


def main():
    missing = [p for p in ("tmux", "screen") if shutil.which(p) is None]
    if missing:
        print("not installed: %s (tools/install-deps --test installs it)" % ", ".join(missing))
        return 1
    return run_script(globals(), ["program", "exercises"])


if __name__ == "__main__":
    sys.exit(main())
