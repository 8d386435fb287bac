# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The KORVA-TEX developers
"""Run a program in a pseudo-terminal and read its screen, for real-terminal tests.

The program runs on the slave side of a pty (its controlling terminal, in a
session of its own) and everything it writes is fed into a pyte screen, so a
test can look at characters and colours cell by cell, as a user would see them.

    from ptyterm import Term, run_tests, script_arguments

    with Term([program], cwd=folder) as term:
        term.wait_for("Pulse INTRO", row=24)
        term.send(KEYS["enter"])
        assert term.cell(3, 10).dos_fg == 14
        term.send(b"q")
        status = term.wait_exit()
        term.assert_restored()

Rows and columns are 1-based everywhere, like the program's own screen.
Run with /usr/bin/python3 (python3-pyte is a Debian package).
"""

import argparse
import atexit
import fcntl
import os
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time
import traceback
from collections import namedtuple

import pyte
from pyte import graphics

__all__ = ["Term", "Cell", "ExitStatus", "TermTimeout", "KEYS", "run_tests", "script_arguments", "screen_of",
           "ScreenReader", "ANSI_NAMES",
           "latin1_environment", "Disk", "SETTINGS", "FREE_DISK", "program_environment"]

#: Bytes an xterm sends for the keys the program knows (normal cursor mode).
KEYS = {
    "enter": b"\r", "esc": b"\x1b", "backspace": b"\x7f", "tab": b"\t",
    "up": b"\x1b[A", "down": b"\x1b[B", "right": b"\x1b[C", "left": b"\x1b[D",
    "home": b"\x1b[H", "end": b"\x1b[F", "ins": b"\x1b[2~", "del": b"\x1b[3~",
    "pgup": b"\x1b[5~", "pgdn": b"\x1b[6~",
    "f1": b"\x1bOP", "f2": b"\x1bOQ", "f3": b"\x1bOR", "f4": b"\x1bOS",
    "f5": b"\x1b[15~", "f6": b"\x1b[17~", "f7": b"\x1b[18~", "f8": b"\x1b[19~",
    "f9": b"\x1b[20~", "f10": b"\x1b[21~",
    "shift-f1": b"\x1b[1;2P", "shift-f2": b"\x1b[1;2Q", "shift-f3": b"\x1b[1;2R",
    "shift-f4": b"\x1b[1;2S", "shift-f5": b"\x1b[15;2~", "shift-f6": b"\x1b[17;2~",
    "shift-f7": b"\x1b[18;2~", "shift-f8": b"\x1b[19;2~", "shift-f9": b"\x1b[20;2~",
    "shift-f10": b"\x1b[21;2~",
}

_ANSI_NAMES = ["black", "red", "green", "brown", "blue", "magenta", "cyan", "white"]

# pyte keeps private modes shifted left by 5 bits.
_ALTERNATE_SCREEN_MODES = tuple(m << 5 for m in (47, 1047, 1049))
_BRACKETED_PASTE_MODE = 2004 << 5

# The start-up queries a program may send and what a terminal answers:
# the progressive keyboard protocol's flags and the primary device attributes.
_PROTOCOL_QUERY = b"\x1b[?u"
_ATTRIBUTES_QUERY = b"\x1b[c"
_PROTOCOL_PUSH = b"\x1b[>1u"
_PROTOCOL_POP = b"\x1b[<u"


def _dos_number(name, bright, default):
    """DOS colour number of an ANSI colour name (red and blue bits swapped)."""
    if name == "default":
        base = default
    elif name in _ANSI_NAMES:
        ansi = _ANSI_NAMES.index(name)
        base = ((ansi & 1) << 2) | (ansi & 2) | ((ansi & 4) >> 2)
    else:
        return None  # a 256-colour or true-colour value
    return base | (8 if bright else 0)


class Cell(namedtuple("Cell", "char fg bg bold blink reverse underscore fg_bright bg_bright")):
    """One screen cell as the terminal shows it.

    ``fg``/``bg`` are pyte colour names ("black", "red", "green", "brown",
    "blue", "magenta", "cyan", "white", "default") or hex strings for
    256-colour values. ``fg_bright`` is set for the bright colours 90-97 (or
    256-colour 8-15); ``bold`` only for SGR 1.
    """

    @property
    def dos_fg(self):
        """Foreground as a DOS colour number 0-15 (bright from 90-97 or from bold); default is 7."""
        return _dos_number(self.fg, self.fg_bright or self.bold, 7)

    @property
    def dos_bg(self):
        """Background as a DOS colour number 0-7 (bright backgrounds give 8-15); default is 0."""
        return _dos_number(self.bg, self.bg_bright, 0)


class ExitStatus(namedtuple("ExitStatus", "code signal")):
    """How the program ended: ``code`` (exit status) or ``signal`` (number), the other None."""

    def __str__(self):
        if self.signal is not None:
            return "killed by %s" % signal.Signals(self.signal).name
        return "exit status %d" % self.code


class TermTimeout(AssertionError):
    """A wait ran out of time; the message includes the screen at that moment."""


_Char = namedtuple("_Char", list(pyte.screens.Char._fields) + ["blink", "fg_bright", "bg_bright"])


class _Screen(pyte.Screen):
    """pyte screen with what our tests need beyond pyte 0.8: blink and bright
    colours kept apart from bold, REP (CSI b) of a plain ASCII character, scroll up and
    down (CSI S / T), and a count of bells."""

    def __init__(self, columns, lines):
        self.bells = 0
        self._last_char = None
        super().__init__(columns, lines)

    @property
    def default_char(self):
        return _Char(data=" ", fg="default", bg="default", bold=False, italics=False, underscore=False,
                     strikethrough=False, reverse=pyte.modes.DECSCNM in self.mode, blink=False,
                     fg_bright=False, bg_bright=False)

    def reset(self):
        super().reset()
        self.cursor.attrs = self.default_char

    def bell(self, *args):
        self.bells += 1

    def draw(self, data):
        if data:
            self._last_char = data[-1]
        super().draw(data)

    def repeat_character(self, count=1, *args, **kwargs):
        # Only a plain ASCII character is repeated, as by tmux and the other
        # terminals that drop REP after any other one, so a test sees what
        # such a terminal shows.
        if self._last_char is not None and " " <= self._last_char < "\x7f":
            self.draw(self._last_char * max(count, 1))

    def _scroll(self, count, up):
        top, bottom = self.margins or pyte.screens.Margins(0, self.lines - 1)
        x, y = self.cursor.x, self.cursor.y
        self.cursor.y = top
        if up:
            self.delete_lines(max(count, 1))
        else:
            self.insert_lines(max(count, 1))
        self.cursor.x, self.cursor.y = x, y

    def scroll_up(self, count=1, *args, **kwargs):
        self._scroll(count, True)

    def scroll_down(self, count=1, *args, **kwargs):
        self._scroll(count, False)

    def select_graphic_rendition(self, *attrs, private=False):
        if private:
            return
        attrs = list(attrs) or [0]
        cur = self.cursor.attrs._asdict()
        i = 0
        while i < len(attrs):
            a = attrs[i]
            if a == 0:
                cur.update(self.default_char._asdict())
            elif a == 1:
                cur["bold"] = True
            elif a in (21, 22):
                cur["bold"] = False
            elif a == 3:
                cur["italics"] = True
            elif a == 23:
                cur["italics"] = False
            elif a == 4:
                cur["underscore"] = True
            elif a == 24:
                cur["underscore"] = False
            elif a in (5, 6):
                cur["blink"] = True
            elif a == 25:
                cur["blink"] = False
            elif a == 7:
                cur["reverse"] = True
            elif a == 27:
                cur["reverse"] = False
            elif a == 9:
                cur["strikethrough"] = True
            elif a == 29:
                cur["strikethrough"] = False
            elif 30 <= a <= 37:
                cur.update(fg=_ANSI_NAMES[a - 30], fg_bright=False)
            elif a == 39:
                cur.update(fg="default", fg_bright=False)
            elif 40 <= a <= 47:
                cur.update(bg=_ANSI_NAMES[a - 40], bg_bright=False)
            elif a == 49:
                cur.update(bg="default", bg_bright=False)
            elif 90 <= a <= 97:
                cur.update(fg=_ANSI_NAMES[a - 90], fg_bright=True)
            elif 100 <= a <= 107:
                cur.update(bg=_ANSI_NAMES[a - 100], bg_bright=True)
            elif a in (38, 48) and i + 1 < len(attrs):
                key = "fg" if a == 38 else "bg"
                if attrs[i + 1] == 5 and i + 2 < len(attrs):
                    n = attrs[i + 2]
                    i += 2
                    if n < 16:
                        cur.update({key: _ANSI_NAMES[n % 8], key + "_bright": n >= 8})
                    elif n < 256:
                        cur.update({key: graphics.FG_BG_256[n], key + "_bright": False})
                elif attrs[i + 1] == 2 and i + 4 < len(attrs):
                    r, g, b = attrs[i + 2:i + 5]
                    i += 4
                    cur.update({key: "%02x%02x%02x" % (r, g, b), key + "_bright": False})
            i += 1
        cur["data"] = " "
        self.cursor.attrs = _Char(**cur)


class _Stream(pyte.ByteStream):
    csi = dict(pyte.ByteStream.csi, b="repeat_character", S="scroll_up", T="scroll_down")
    events = pyte.ByteStream.events | {"repeat_character", "scroll_up", "scroll_down"}


class Term:
    """A program running in a pseudo-terminal, with its screen.

    ``argv``: the command; ``rows``/``cols``: the window size (80 x 25 unless
    told); ``cwd``: its working folder; ``env``: its whole environment (default:
    ours); ``term``: the TERM value it gets (always set, overriding ``env``);
    ``utf8``: False reads the output as an 8-bit terminal does (Latin-1, with
    the VT100 line-drawing set when selected).
    """

    def __init__(self, argv, rows=25, cols=80, cwd=None, env=None, term="xterm-256color", utf8=True, answers=None):
        self.argv = [str(a) for a in argv]
        # How the terminal answers the start-up queries: None (it answers
        # neither), "legacy" (device attributes only) or "protocol" (the
        # keyboard protocol too; then its keys are sent as it sends them).
        if answers not in (None, "legacy", "protocol"):
            raise ValueError("answers: None, 'legacy' or 'protocol'")
        self.answers = answers
        self.protocol_stack = []  # the keyboard protocol flags pushed and not popped
        self.queries = 0  # protocol queries seen
        self._scanned = 0  # how far the output has been looked at for queries
        self.output = bytearray()  # everything the program wrote, byte for byte
        self.screen = _Screen(cols, rows)
        self._stream = _Stream(self.screen)
        self._stream.use_utf8 = utf8
        self._status = None
        environment = dict(os.environ if env is None else env)
        environment["TERM"] = term
        for name in ("LINES", "COLUMNS"):
            environment.pop(name, None)
        self.master, self.slave = os.openpty()
        self._set_size(rows, cols)
        os.set_blocking(self.master, False)

        def take_terminal():
            # New session (start_new_session), then make the pty its controlling terminal.
            fcntl.ioctl(0, termios.TIOCSCTTY, 0)

        self.proc = subprocess.Popen(self.argv, stdin=self.slave, stdout=self.slave, stderr=self.slave, cwd=cwd,
                                     env=environment, start_new_session=True, preexec_fn=take_terminal,
                                     close_fds=True)
        self.pid = self.proc.pid

    # ---- life cycle ------------------------------------------------------

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def close(self):
        """Kills the program if it still runs and closes the pty."""
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        for fd in (self.master, self.slave):
            try:
                os.close(fd)
            except OSError:
                pass
        self.master = self.slave = -1

    def write_calls(self):
        """How many write system calls the program has made (/proc/PID/io)."""
        with open("/proc/%d/io" % self.pid) as f:
            for line in f:
                if line.startswith("syscw:"):
                    return int(line.split()[1])
        raise AssertionError("no syscw in /proc/%d/io" % self.pid)

    def running(self):
        """True while the program has not ended."""
        return self.proc.poll() is None

    def kill(self, sig=signal.SIGTERM):
        """Sends a signal to the program."""
        os.kill(self.pid, sig)

    def wait_exit(self, timeout=5.0):
        """Waits for the program to end, reading its output meanwhile; returns its ExitStatus."""
        deadline = time.monotonic() + timeout
        while self.proc.poll() is None:
            if time.monotonic() > deadline:
                raise TermTimeout("program still running after %.1f s\n%s" % (timeout, self.dump()))
            self.pump(0.02)
        while self.pump(0):
            pass
        rc = self.proc.returncode
        self._status = ExitStatus(None, -rc) if rc < 0 else ExitStatus(rc, None)
        return self._status

    # ---- input and output ------------------------------------------------

    def send(self, data):
        """Types bytes (a str is sent as UTF-8)."""
        if isinstance(data, str):
            data = data.encode("utf-8")
        view = memoryview(data)
        while view:
            try:
                n = os.write(self.master, view)
                view = view[n:]
            except BlockingIOError:
                self.pump(0.01)

    def send_key(self, name):
        """Types a named key from KEYS ("up", "f1", "shift-f3", ...); Esc as
        the keyboard protocol sends it while the program has it on."""
        self.send(self.key_bytes(name))

    def key_bytes(self, name):
        """The bytes this terminal sends for a named key."""
        if name == "esc" and self.protocol_stack:
            return b"\x1b[27u"
        return KEYS[name]

    def paste(self, text):
        """Pastes text as a terminal does: between the bracketed paste marks
        while the program has the mode on, else as plain typing."""
        data = text.encode("utf-8") if isinstance(text, str) else bytes(text)
        if self.bracketed_paste:
            data = b"\x1b[200~" + data + b"\x1b[201~"
        self.send(data)

    def _answer(self):
        """Answers the queries and follows the keyboard protocol's stack in
        what the program wrote, as the chosen kind of terminal does."""
        out = bytes(self.output)
        keep = max(len(_PROTOCOL_QUERY), len(_ATTRIBUTES_QUERY), len(_PROTOCOL_PUSH), len(_PROTOCOL_POP)) - 1
        start = max(0, self._scanned - keep)
        events = []
        for pattern in (_PROTOCOL_QUERY, _ATTRIBUTES_QUERY, _PROTOCOL_PUSH, _PROTOCOL_POP):
            at = out.find(pattern, start)
            while at >= 0:
                if at + len(pattern) > self._scanned:
                    events.append((at, pattern))
                at = out.find(pattern, at + 1)
        self._scanned = len(out)
        for _, pattern in sorted(events):
            if pattern == _PROTOCOL_QUERY:
                self.queries += 1
                if self.answers == "protocol":
                    self._reply(b"\x1b[?%du" % (self.protocol_stack[-1] if self.protocol_stack else 0))
            elif pattern == _ATTRIBUTES_QUERY:
                if self.answers is not None:
                    self._reply(b"\x1b[?62;22c")
            elif self.answers == "protocol":
                if pattern == _PROTOCOL_PUSH:
                    self.protocol_stack.append(1)
                elif self.protocol_stack:
                    self.protocol_stack.pop()

    def _reply(self, data):
        try:
            os.write(self.master, data)
        except OSError:
            pass

    def pump(self, timeout=0.0):
        """Reads what the program wrote, waiting up to ``timeout`` seconds for
        the first bytes; feeds it to the screen. Returns the number of bytes."""
        total = 0
        wait = timeout
        while True:
            ready, _, _ = select.select([self.master], [], [], wait)
            if not ready:
                return total
            try:
                chunk = os.read(self.master, 65536)
            except (BlockingIOError, InterruptedError):
                return total
            except OSError:  # EIO: no slave left open
                return total
            if not chunk:
                return total
            self.output += chunk
            self._stream.feed(chunk)
            total += len(chunk)
            self._answer()
            wait = 0

    def settle(self, quiet=0.1, timeout=5.0):
        """Reads output until the program has been silent for ``quiet`` seconds."""
        deadline = time.monotonic() + timeout
        while self.pump(quiet) and time.monotonic() < deadline:
            pass

    def wait_until(self, predicate, timeout=5.0, what="the condition"):
        """Reads output until ``predicate()`` is true; raises TermTimeout otherwise.
        Returns the predicate's value."""
        deadline = time.monotonic() + timeout
        while True:
            value = predicate()
            if value:
                return value
            left = deadline - time.monotonic()
            if left <= 0:
                raise TermTimeout("timed out after %.1f s waiting for %s\n%s" % (timeout, what, self.dump()))
            self.pump(min(left, 0.05))

    def find(self, text, row=None, col=None):
        """Where ``text`` stands on the screen as (row, col), or None. With
        ``row`` only that row is searched; with ``col`` it must start there."""
        rows = [row] if row is not None else range(1, self.screen.lines + 1)
        for r in rows:
            line = self.row_text(r)
            if col is not None:
                if line[col - 1:col - 1 + len(text)] == text:
                    return (r, col)
            else:
                at = line.find(text)
                if at >= 0:
                    return (r, at + 1)
        return None

    def wait_for(self, text, row=None, col=None, timeout=5.0):
        """Waits until ``text`` appears (anywhere, on ``row``, or at ``row``/``col``); returns (row, col)."""
        where = "" if row is None else " on row %d" % row if col is None else " at %d,%d" % (row, col)
        return self.wait_until(lambda: self.find(text, row, col), timeout, "%r%s" % (text, where))

    def wait_gone(self, text, row=None, timeout=5.0):
        """Waits until ``text`` is no longer on the screen (or on ``row``)."""
        self.wait_until(lambda: self.find(text, row) is None, timeout, "%r to disappear" % text)

    # ---- the screen ------------------------------------------------------

    @property
    def rows(self):
        return self.screen.lines

    @property
    def cols(self):
        return self.screen.columns

    def row_text(self, row):
        """The whole row as text, one character per column."""
        line = self.screen.buffer[row - 1]
        return "".join(line[x].data or " " for x in range(self.screen.columns))

    def text(self, row, col, length):
        """``length`` characters from ``row``/``col``."""
        return self.row_text(row)[col - 1:col - 1 + length]

    def cell(self, row, col):
        """The Cell at ``row``/``col``."""
        if not (1 <= row <= self.screen.lines and 1 <= col <= self.screen.columns):
            raise IndexError("cell %d,%d is outside the %dx%d window" % (row, col, self.screen.lines,
                                                                       self.screen.columns))
        c = self.screen.buffer[row - 1][col - 1]
        blink = getattr(c, "blink", False)
        return Cell(c.data, c.fg, c.bg, c.bold, blink, c.reverse, c.underscore,
                    getattr(c, "fg_bright", False), getattr(c, "bg_bright", False))

    @property
    def cursor(self):
        """The cursor position as (row, col)."""
        return (self.screen.cursor.y + 1, self.screen.cursor.x + 1)

    @property
    def cursor_visible(self):
        """False while the program has hidden the cursor (DECTCEM)."""
        return not self.screen.cursor.hidden

    @property
    def in_alternate_screen(self):
        """True while the program is on the alternate screen (modes 47/1047/1049)."""
        return any(m in self.screen.mode for m in _ALTERNATE_SCREEN_MODES)

    @property
    def bracketed_paste(self):
        """True while the program has bracketed paste on (mode 2004)."""
        return _BRACKETED_PASTE_MODE in self.screen.mode

    @property
    def bells(self):
        """How many bells the program has rung."""
        return self.screen.bells

    def dump(self):
        """The screen as numbered lines, with cursor and mode, for failure messages."""
        lines = ["%2d|%s|" % (r, self.row_text(r)) for r in range(1, self.screen.lines + 1)]
        lines.append("cursor %d,%d %s; %s; %s" % (self.cursor + (
            "visible" if self.cursor_visible else "hidden",
            "alternate screen" if self.in_alternate_screen else "normal screen",
            "running" if self.running() else "ended")))
        return "\n".join(lines)

    # ---- the window ------------------------------------------------------

    def _set_size(self, rows, cols):
        fcntl.ioctl(self.slave, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))

    def resize(self, rows, cols):
        """Changes the window size; the program gets SIGWINCH."""
        self.pump(0)
        self.screen.resize(rows, cols)
        self._set_size(rows, cols)

    # ---- the terminal mode -----------------------------------------------

    def termios(self):
        """The pty's current termios attributes (list as termios.tcgetattr gives)."""
        return termios.tcgetattr(self.slave)

    def cooked(self):
        """True when the pty is in ordinary line mode (ICANON and ECHO on)."""
        lflag = self.termios()[3]
        return bool(lflag & termios.ICANON) and bool(lflag & termios.ECHO)

    def restore_problems(self):
        """What is not given back: a list of texts, empty when the terminal is
        in cooked mode, off the alternate screen, with the cursor visible."""
        self.pump(0)
        problems = []
        if not self.cooked():
            problems.append("the pty is not in cooked mode (ICANON|ECHO)")
        if self.in_alternate_screen:
            problems.append("still on the alternate screen")
        if not self.cursor_visible:
            problems.append("the cursor is still hidden")
        if self.bracketed_paste:
            problems.append("bracketed paste is still on")
        if self.protocol_stack:
            problems.append("the keyboard protocol is still pushed")
        return problems

    def assert_restored(self):
        """Raises AssertionError unless restore_problems() is empty."""
        problems = self.restore_problems()
        if problems:
            raise AssertionError("terminal not restored: %s\n%s" % ("; ".join(problems), self.dump()))


#: The pyte names of the eight ANSI colours, in SGR order (30-37).
ANSI_NAMES = tuple(_ANSI_NAMES)


class ScreenReader:
    """The tests' screen reader on its own, for tools that read a terminal's
    bytes themselves (the benchmark): ``feed()`` bytes as they come, read the
    pyte ``screen`` (REP, blink, bright colours and bells as Term has them)."""

    def __init__(self, cols=80, rows=25, utf8=True):
        self.screen = _Screen(cols, rows)
        self._stream = _Stream(self.screen)
        self._stream.use_utf8 = utf8

    def feed(self, data):
        self._stream.feed(bytes(data))


def screen_of(data, rows=25, cols=80, utf8=True):
    """A fresh screen that has been sent ``data``: what a terminal shows after those bytes."""
    screen = _Screen(cols, rows)
    stream = _Stream(screen)
    stream.use_utf8 = utf8
    stream.feed(bytes(data))
    return screen


#: The settings every test disk starts with: VGA off, penalty 10, error message 20, colour.
SETTINGS = b"N\r\n 10 \r\n 0 \r\n\r\n 20 \r\nC\r\n"
#: A student record that belongs to nobody yet.
FREE_DISK = b"KORVA-TEX\r\n" + b"\r\n" * 6


class Disk:
    """A student disk in a temporary folder of its own, removed at the end.

    ``settings``/``student``: the contents of mecgraph.ser and alumno.dat
    (None: no such file); ``files``: more files by name; ``modules``: a
    program copied in as nivel-i.tbc and nivel-ii.tbc (or a dict of names).

        with Disk(modules=args.exercises) as disk:
            with Term([args.program], cwd=disk.path, env=program_environment()) as t: ...
            assert disk.read("CURSO.INF") ...
    """

    def __init__(self, settings=SETTINGS, student=FREE_DISK, files=None, modules=None, prefix="korvatex-disk-"):
        self.path = tempfile.mkdtemp(prefix=prefix)
        if settings is not None:
            self.write("mecgraph.ser", settings)
        if student is not None:
            self.write("alumno.dat", student)
        for name, data in (files or {}).items():
            self.write(name, data)
        if modules:
            named = modules if isinstance(modules, dict) else {"nivel-i.tbc": modules, "nivel-ii.tbc": modules}
            for name, program in named.items():
                shutil.copy(program, os.path.join(self.path, name))

    def file_path(self, name):
        return os.path.join(self.path, name)

    def write(self, name, data):
        with open(self.file_path(name), "wb") as f:
            f.write(data)

    def read(self, name):
        with open(self.file_path(name), "rb") as f:
            return f.read()

    def exists(self, name):
        return os.path.exists(self.file_path(name))

    def close(self):
        shutil.rmtree(self.path, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
        return False


_LOCALE_VARIABLES = ("LANG", "LANGUAGE", "LC_ALL", "LC_CTYPE", "LC_COLLATE", "LC_MESSAGES", "LC_MONETARY",
                     "LC_NUMERIC", "LC_TIME", "LOCPATH")


def program_environment(extra=None):
    """Our environment for the program: no COMSPEC, no hand-over left over
    (KORVATEX_COMMON, KORVATEX_TERMINAL), no drive folders of our own, and
    /bin/sh as the shell; then ``extra``. When ``extra`` names a locale (LANG
    or LC_ALL), none of our locale variables stays beside it: Python itself
    sets LC_CTYPE=C.UTF-8 when LANG is unset, which would win over LANG."""
    env = dict(os.environ)
    for name in ("COMSPEC", "KORVATEX_COMMON", "KORVATEX_FRONT_END", "KORVATEX_TERMINAL",
                 "KORVATEX_DRIVE_A", "KORVATEX_DRIVE_B", "KORVATEX_DRIVE_C"):
        env.pop(name, None)
    extra = dict(extra or {})
    if "LANG" in extra or "LC_ALL" in extra:
        for name in list(env):
            if name in _LOCALE_VARIABLES or name.startswith("LC_"):
                del env[name]
    env["SHELL"] = "/bin/sh"
    env.update(extra)
    return env


_LATIN1 = "es_ES.ISO-8859-1"
_latin1_env = None


def latin1_environment():
    """Our environment with a Latin-1 Spanish locale in force: the system's if it
    has one, otherwise one made with localedef in a temporary folder (LOCPATH)."""
    global _latin1_env
    if _latin1_env is None:
        env = {k: v for k, v in os.environ.items() if not k.startswith("LC_") and k not in ("LANG", "LANGUAGE")}
        env["LANG"] = _LATIN1
        probe = subprocess.run(["locale", "charmap"], env=env, capture_output=True, text=True)
        if probe.stdout.strip() != "ISO-8859-1":
            folder = tempfile.mkdtemp(prefix="korvatex-locale-")
            atexit.register(shutil.rmtree, folder, True)
            made = subprocess.run(["localedef", "-i", "es_ES", "-f", "ISO-8859-1", os.path.join(folder, _LATIN1)],
                                  capture_output=True, text=True)
            if not os.path.exists(os.path.join(folder, _LATIN1, "LC_CTYPE")):
                raise AssertionError("cannot make the %s locale (localedef, package locales): %s%s"
                                     % (_LATIN1, made.stdout, made.stderr))
            env["LOCPATH"] = folder
            probe = subprocess.run(["locale", "charmap"], env=env, capture_output=True, text=True)
            assert probe.stdout.strip() == "ISO-8859-1", "the made locale is not in force: %r" % probe.stdout
        _latin1_env = env
    return dict(_latin1_env)


def script_arguments(argv=None):
    """The options ctest gives every terminal test script (--program, --module,
    --driver, --exercises); options a script does not know are ignored."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", help="the KORVA-TEX program")
    parser.add_argument("--module", help="the stand-in exercise module")
    parser.add_argument("--driver", help="the console driver")
    parser.add_argument("--exercises", help="the exercise modules' program")
    args, _ = parser.parse_known_args(argv)
    return args


def run_script(namespace, needs):
    """The entry of a test script: checks that ctest gave the options in
    ``needs`` ("program", "module", ...) and runs the script's test_*
    functions with them. Returns the exit status."""
    args = script_arguments()
    if any(not getattr(args, name) for name in needs):
        print("usage: %s %s" % (os.path.basename(sys.argv[0]), " ".join("--%s PATH" % n for n in needs)))
        return 2
    tests = [f for name, f in namespace.items()
             if name.startswith("test_") and callable(f) and getattr(f, "__module__", None) == namespace["__name__"]]
    return run_tests(tests, args)


def run_tests(tests, *args):
    """Runs each test function with ``args``, prints a line per test and a
    final "N passed, M failed" line; returns the exit status (0: all passed)."""
    passed = failed = 0
    for test in tests:
        started = time.monotonic()
        try:
            test(*args)
        except Exception:
            failed += 1
            print("FAIL %s (%.2f s)" % (test.__name__, time.monotonic() - started))
            traceback.print_exc(file=sys.stdout)
        else:
            passed += 1
            print("ok   %s (%.2f s)" % (test.__name__, time.monotonic() - started))
        sys.stdout.flush()
    print("%d passed, %d failed" % (passed, failed))
    return 0 if failed == 0 and passed > 0 else 1
