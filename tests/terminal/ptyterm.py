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
The screen reader is in ptyscreen.py and the disk fixture with the program's
environment in ptydisk.py; both are re-exported here, so a script imports
from ptyterm alone. Run with /usr/bin/python3 (python3-pyte is a Debian package).
"""

import argparse
import fcntl
import os
import select
import signal
import struct
import subprocess
import sys
import termios
import time
import traceback
from collections import namedtuple

from ptydisk import FREE_DISK, SETTINGS, Disk, latin1_environment, program_environment  # noqa: F401
from ptyscreen import ANSI_NAMES, Cell, ScreenReader, _Screen, _Stream, screen_of  # noqa: F401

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

# pyte keeps private modes shifted left by 5 bits.
_ALTERNATE_SCREEN_MODES = tuple(m << 5 for m in (47, 1047, 1049))
_BRACKETED_PASTE_MODE = 2004 << 5

# The start-up queries a program may send and what a terminal answers:
# the progressive keyboard protocol's flags and the primary device attributes.
_PROTOCOL_QUERY = b"\x1b[?u"
_ATTRIBUTES_QUERY = b"\x1b[c"
_PROTOCOL_PUSH = b"\x1b[>1u"
_PROTOCOL_POP = b"\x1b[<u"


class ExitStatus(namedtuple("ExitStatus", "code signal")):
    """How the program ended: ``code`` (exit status) or ``signal`` (number), the other None."""

    def __str__(self):
        if self.signal is not None:
            return "killed by %s" % signal.Signals(self.signal).name
        return "exit status %d" % self.code


class TermTimeout(AssertionError):
    """A wait ran out of time; the message includes the screen at that moment."""


class Term:
    """A program running in a pseudo-terminal, with its screen.

    ``argv``: the command; ``rows``/``cols``: the window size (80 x 25 unless
    told); ``cwd``: its working folder; ``env``: its whole environment (default:
    ours); ``term``: the TERM value it gets (always set, overriding ``env``);
    ``utf8``: False reads the output as an 8-bit terminal does (Latin-1, with
    the VT100 line-drawing set when selected).
    """

    def __init__(self, argv, rows=25, cols=80, cwd=None, env=None, term="xterm-256color", utf8=True, answers=None,
                 user=None):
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

        # ``user``: (uid, gid) the program runs as (a test run as root).
        as_user = {} if user is None else {"user": user[0], "group": user[1], "extra_groups": []}
        self.proc = subprocess.Popen(self.argv, stdin=self.slave, stdout=self.slave, stderr=self.slave, cwd=cwd,
                                     env=environment, start_new_session=True, preexec_fn=take_terminal,
                                     close_fds=True, **as_user)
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


def script_arguments(argv=None):
    """The options ctest gives every terminal test script (--program, --module,
    --driver, --exercises); options a script does not know are ignored."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", help="the KORVA-TEX program")
    parser.add_argument("--module", help="the stand-in exercise module")
    parser.add_argument("--driver", help="the console driver")
    parser.add_argument("--exercises", help="the exercise modules' program")
    parser.add_argument("--only", help="run only the tests whose name holds this text")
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
    if args.only:
        tests = [f for f in tests if args.only in f.__name__]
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
