# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The KORVA-TEX developers
"""Measures the program in an 80 x 25 pseudo-terminal and prints one table.

Timing is taken on the raw bytes: each read from the pty master gets a
timestamp the moment it returns, and the bytes are parsed into a pyte screen
only once output has gone quiet, so parsing does not delay a timestamp. An update counts as
complete when the screen it leaves behind is the one expected; its latency is
the time from writing the key to the arrival of its last byte (the quiet wait
that follows is not counted).

Usage: bench.py [--program PATH] [--exercises PATH] [--starts N] [--moves N]
                [--switches N] [--bar N] [--escapes N] [--idle SECONDS]
                [--typed N] [--rounds N] [--dump]
Called by bench/run, which builds the program first.
"""

import argparse
import datetime
import fcntl
import math
import os
import select
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import time
import tty

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # leave no cache beside the shared test helper
sys.path.insert(0, os.path.join(HERE, "..", "tests", "terminal"))
import ptyterm  # noqa: E402  (its pyte screen knows REP, blink and bright colours)

ROWS, COLS = 25, 80
TERM = "xterm-256color"
SETTINGS = b"N\r\n 10 \r\n 0 \r\n\r\n 20 \r\nC\r\n"
STUDENT = b"KORVA-TEX\r\n" + b"\r\n" * 6

START_ROW, START_TEXT = 24, " C - Colores    Pulse ENTER para continuar..."
LEVEL_ROWS, LEVEL_COL = (4, 5, 6), 15
LEVEL_TEXTS = ("1 Ejercicios de teclado", "2 Ejercicios Velocidad I", "3 Ejercicios Velocidad II")
QUIT_ROW, QUIT_COL, QUIT_TEXT = 13, 25, "Desea Abandonar KORVA-TEX (S/N)"

BAR_COLS = (4, 15, 32)
FILES_ROWS, FILES_COL, FILES_FIRST = (4, 5, 6, 7, 8), 4, "Fichero de alumno"

DOWN, UP, LEFT, RIGHT, ENTER, ESC = b"\x1b[B", b"\x1b[A", b"\x1b[D", b"\x1b[C", b"\r", b"\x1b"

BURST_GAP = 0.010   # a pause this long ends a burst of output (start-up frame)
UPDATE_QUIET = 0.002  # after this long without bytes an update is checked for completeness
NS = 1e-9


class RunFailed(Exception):
    pass


def now():
    return time.perf_counter_ns()


class Session:
    """The program on the slave side of a pty, its controlling terminal."""

    def __init__(self, program, folder, argv=None, extra_env=None, protocol=False):
        # protocol: answer the start-up queries as a terminal with the
        # progressive keyboard protocol does, and send Esc as it does once
        # the program has pushed its flags.
        self.protocol = protocol
        self.pushed = False
        self._seen = b""
        self.master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLS, 0, 0))
        env = dict(os.environ)
        env.update(extra_env or {})
        env["TERM"] = TERM
        for name in ("LINES", "COLUMNS"):
            env.pop(name, None)

        def take_terminal():
            fcntl.ioctl(0, termios.TIOCSCTTY, 0)

        self.spawned = now()
        self.proc = subprocess.Popen(argv or [program], stdin=slave, stdout=slave, stderr=slave, cwd=folder, env=env,
                                     start_new_session=True, preexec_fn=take_terminal, close_fds=True)
        os.close(slave)
        os.set_blocking(self.master, False)
        self.pid = self.proc.pid
        self.reader = ptyterm.ScreenReader(COLS, ROWS)
        self.screen = self.reader.screen

    # ---- raw bytes -------------------------------------------------------

    def write(self, data):
        """Writes ``data`` in one call; returns the time taken just before it."""
        t = now()
        n = os.write(self.master, data)
        if n != len(data):
            raise RunFailed("short write to the pty")
        return t

    def read_chunks(self, quiet, first_timeout):
        """Reads until ``quiet`` seconds pass without a byte; waits up to
        ``first_timeout`` for the first. Returns [(time_ns, bytes), ...]."""
        chunks = []
        wait = first_timeout
        while True:
            ready, _, _ = select.select([self.master], [], [], wait)
            if not ready:
                return chunks
            try:
                data = os.read(self.master, 65536)
            except BlockingIOError:
                continue
            except OSError:  # EIO: the program has closed the terminal
                return chunks
            if not data:
                return chunks
            chunks.append((now(), data))
            if self.protocol:
                self._answer(data)
            wait = quiet

    def _answer(self, data):
        seen = self._seen + data
        if b"\x1b[?u" in seen:
            os.write(self.master, b"\x1b[?0u\x1b[?62;22c")
            seen = seen.replace(b"\x1b[?u", b"")
        if b"\x1b[>1u" in seen:
            self.pushed = True
        self._seen = seen[-8:]

    def esc(self):
        """The bytes of the Esc key on this terminal."""
        return b"\x1b[27u" if self.pushed else ESC

    def feed(self, chunks):
        for _, data in chunks:
            self.reader.feed(data)

    def read_until(self, done, quiet, timeout, what):
        """Reads and parses until ``done()`` holds after a quiet spell; returns the chunks."""
        deadline = time.monotonic() + timeout
        chunks = []
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                raise RunFailed("timed out waiting for %s\n%s" % (what, self.dump()))
            got = self.read_chunks(quiet, min(left, 0.5))
            self.feed(got)
            chunks += got
            if done():
                return chunks

    def settle(self, quiet=0.2, timeout=5.0):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            got = self.read_chunks(quiet, quiet)
            if not got:
                return
            self.feed(got)

    # ---- the screen ------------------------------------------------------

    def row_text(self, row):
        line = self.screen.buffer[row - 1]
        return "".join(line[x].data or " " for x in range(COLS))

    def text_at(self, row, col, text):
        return self.row_text(row)[col - 1:col - 1 + len(text)] == text

    def cell(self, row, col):
        return self.screen.buffer[row - 1][col - 1]

    def snapshot(self):
        """Cells, cursor (row, column, hidden) and the SGR state the terminal is in."""
        buf = self.screen.buffer
        cells = tuple(tuple(buf[y][x] for x in range(COLS)) for y in range(ROWS))
        cur = self.screen.cursor
        return cells, (cur.y, cur.x, cur.hidden), sgr_params(cur.attrs)

    def dump(self):
        return "\n".join("%2d|%s|" % (r, self.row_text(r)) for r in range(1, ROWS + 1))

    # ---- the process -----------------------------------------------------

    def proc_status(self):
        fields = {}
        with open("/proc/%d/status" % self.pid) as f:
            for line in f:
                key, _, value = line.partition(":")
                fields[key] = value.strip()
        return fields

    def cpu_ticks(self):
        with open("/proc/%d/stat" % self.pid) as f:
            stat = f.read()
        rest = stat[stat.rindex(")") + 2:].split()
        return int(rest[11]) + int(rest[12])  # utime + stime (fields 14 and 15)

    def write_calls(self):
        with open("/proc/%d/io" % self.pid) as f:
            for line in f:
                if line.startswith("syscw:"):
                    return int(line.split()[1])
        raise RunFailed("no syscw in /proc/%d/io" % self.pid)

    def cpu_ns(self):
        with open("/proc/%d/schedstat" % self.pid) as f:
            return int(f.read().split()[0])

    def close(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        try:
            os.close(self.master)
        except OSError:
            pass


class Echo:
    """cat on a raw pty of its own: the round trip of the same bytes with no
    program work in it, timed between the moves to show the machine's noise."""

    def __init__(self):
        self.master, slave = os.openpty()
        tty.setraw(slave)
        self.proc = subprocess.Popen(["cat"], stdin=slave, stdout=slave, stderr=subprocess.DEVNULL,
                                     start_new_session=True, close_fds=True)
        os.close(slave)

    def round_trip(self, data):
        sent = now()
        os.write(self.master, data)
        got = 0
        while got < len(data):
            ready, _, _ = select.select([self.master], [], [], 2.0)
            if not ready:
                raise RunFailed("cat did not echo")
            got += len(os.read(self.master, 4096))
        return (now() - sent) * NS

    def close(self):
        self.proc.kill()
        self.proc.wait()
        os.close(self.master)


# ---- measurements --------------------------------------------------------------

def first_frame_end(session, timeout=5.0):
    """Reads the start-up output until row 24 shows its text; returns the time
    (ns after spawning) of the last byte of the burst that completed it."""
    chunks = session.read_until(lambda: session.text_at(START_ROW, 1, START_TEXT), BURST_GAP, timeout,
                                "the start-up screen")
    # Which chunk completed the row? Parse again chunk by chunk on a fresh screen.
    reader = ptyterm.ScreenReader(COLS, ROWS)
    screen = reader.screen
    line = lambda: "".join(c.data or " " for c in (screen.buffer[START_ROW - 1][x] for x in range(COLS)))
    done_at = None
    for i, (_, data) in enumerate(chunks):
        reader.feed(data)
        if line().startswith(START_TEXT):
            done_at = i
            break
    end = done_at
    while end + 1 < len(chunks) and (chunks[end + 1][0] - chunks[end][0]) * NS < BURST_GAP:
        end += 1
    return (chunks[end][0] - session.spawned) * NS, sum(len(d) for _, d in chunks[:end + 1])


def highlighted(session, row):
    """True when the level entry on ``row`` shows black on light grey."""
    c = session.cell(row, LEVEL_COL)
    return c.fg == "black" and c.bg == "white" and not getattr(c, "bg_bright", False)


def highlight_row(session):
    rows = [r for r in LEVEL_ROWS if highlighted(session, r)]
    return rows[0] if len(rows) == 1 else None


def sgr_params(cell):
    """The SGR parameters that give a pyte cell its look, as a dict of groups."""
    def colour(name, bright, base, bright_base, default):
        if name == "default":
            return str(default)
        if name in ptyterm.ANSI_NAMES:
            return str((bright_base if bright else base) + ptyterm.ANSI_NAMES.index(name))
        return "%d;2;%d;%d;%d" % (38 if base == 30 else 48, int(name[0:2], 16), int(name[2:4], 16),
                                  int(name[4:6], 16))
    return {
        "fg": colour(cell.fg, getattr(cell, "fg_bright", False), 30, 90, 39),
        "bg": colour(cell.bg, getattr(cell, "bg_bright", False), 40, 100, 49),
        "bold": cell.bold, "blink": getattr(cell, "blink", False), "reverse": cell.reverse,
        "underscore": cell.underscore,
    }


_FLAG_ON = {"bold": "1", "blink": "5", "reverse": "7", "underscore": "4"}
_FLAG_OFF = {"bold": "22", "blink": "25", "reverse": "27", "underscore": "24"}


def sgr_cost(current, wanted):
    """Bytes of the shortest SGR sequence (of the two ways tried) from ``current``
    (None: unknown) to ``wanted``: changing only what differs, or 0 and then all."""
    def length(params):
        return 0 if not params else len("\x1b[%sm" % ";".join(params))
    full = ["0"] + [_FLAG_ON[k] for k in _FLAG_ON if wanted[k]]
    full += [wanted[k] for k in ("fg", "bg") if wanted[k] not in ("39", "49")]
    if current is None:
        return length(full)
    delta = [wanted[k] for k in ("fg", "bg") if wanted[k] != current[k]]
    for k in _FLAG_ON:
        if wanted[k] != current[k]:
            delta.append(_FLAG_ON[k] if wanted[k] else _FLAG_OFF[k])
    return min(length(delta), length(full))


def least_bytes(before, after):
    """The bytes the changed cells need at the least: for each run of changed
    cells on a row, one cursor position (CSI row;col H), an SGR wherever the
    look differs from the last one sent (the first is sent in full), and the
    UTF-8 bytes of the characters; then the cursor put back if it is shown.
    (The caller adds one byte for a bell.) Returns (bytes, changed cells, runs)."""
    cells_b = before[0]
    cells_a, cursor_a = after[0], after[1]
    total = changed = runs = 0
    look = None
    for y in range(ROWS):
        x = 0
        while x < COLS:
            if cells_b[y][x] == cells_a[y][x]:
                x += 1
                continue
            runs += 1
            total += len("\x1b[%d;%dH" % (y + 1, x + 1))
            while x < COLS and cells_b[y][x] != cells_a[y][x]:
                c = cells_a[y][x]
                wanted = sgr_params(c)
                total += sgr_cost(look, wanted)
                look = wanted
                total += len((c.data or " ").encode("utf-8"))
                changed += 1
                x += 1
    cy, cx, hidden = cursor_a
    if changed and not hidden:
        total += len("\x1b[%d;%dH" % (cy + 1, cx + 1))
    return total, changed, runs


def _csi(params, final):
    return len("\x1b[%s%s" % (params, final))


def move_cost(cursor, target):
    """Bytes of the shortest ECMA-48 cursor move from ``cursor`` to ``target``
    ((row, column) 0-based; column None when the cursor is held past the last
    column, where only the row is certain): an absolute position with its
    defaults left out, or a vertical move (line feeds, up, down, to a row)
    followed by a horizontal one (carriage return and right, right, left,
    backspaces, to a column)."""
    (cy, cx), (ty, tx) = cursor, target
    absolute = _csi("" if (ty, tx) == (0, 0) else "%d" % (ty + 1) if tx == 0 else "%d;%d" % (ty + 1, tx + 1), "H")
    dy = ty - cy
    if dy == 0:
        vertical = [0]
    elif dy > 0:
        vertical = [dy if dy <= 4 else 99, _csi("" if dy == 1 else dy, "B"), _csi(ty + 1, "d")]
    else:
        vertical = [_csi("" if dy == -1 else -dy, "A"), _csi(ty + 1, "d")]
    right = lambda n: min(_csi("" if n == 1 else n, "C"), 99)
    horizontal = [_csi("" if tx == 0 else tx + 1, "G"), 1 + (0 if tx == 0 else right(tx))]  # CHA; CR (+ right)
    if cx is not None:
        if tx == cx:
            horizontal.append(0)
        elif tx > cx:
            horizontal.append(right(tx - cx))
        else:
            horizontal += [cx - tx if cx - tx <= 4 else 99, _csi("" if cx - tx == 1 else cx - tx, "D")]
    return min([absolute] + [v + h for v in vertical for h in horizontal])


def least_from_state(before, after):
    """The least bytes for the change from ``before`` to ``after``, counted from
    the cursor position and SGR state the terminal is in: each changed cell is
    reached by the shortest cursor move (or by writing the unchanged cells on
    the way again, when that is shorter), its look set by the shortest SGR from
    the current one, its character's UTF-8 bytes written, and a run of the same
    cell of a plain ASCII character repeated (REP) when that is shorter; then the cursor is
    moved to its place when shown, and shown or hidden when that changes.
    (The caller adds one byte for a bell.)"""
    cells_b, (cy, cx, hidden_b), look = before
    cells_a, (ay, ax, hidden_a), _ = after
    cursor = (cy, None if cx >= COLS else cx)
    total = 0
    for y in range(ROWS):
        x = -1
        while x + 1 < COLS:
            x += 1
            if cells_b[y][x] == cells_a[y][x]:
                continue
            wanted = sgr_params(cells_a[y][x])
            if cursor != (y, x):
                moving = move_cost(cursor, (y, x)) + sgr_cost(look, wanted)
                rewriting = None
                if cursor[0] == y and cursor[1] is not None and cursor[1] < x <= cursor[1] + 8:
                    rewriting, state = 0, look
                    for gx in range(cursor[1], x):
                        cell = cells_a[y][gx]
                        rewriting += sgr_cost(state, sgr_params(cell)) + len((cell.data or " ").encode("utf-8"))
                        state = sgr_params(cell)
                    rewriting += sgr_cost(state, wanted)
                if rewriting is not None and rewriting < moving:
                    total += rewriting
                else:
                    total += moving
            else:
                total += sgr_cost(look, wanted)
            look = wanted
            size = len((cells_a[y][x].data or " ").encode("utf-8"))
            total += size
            # The same cell again right after: REP (the terminal has it) when shorter,
            # for a plain ASCII character only (the one case every terminal with REP does alike).
            same = 0
            while size == 1 and x + same + 1 < COLS and cells_a[y][x + same + 1] == cells_a[y][x] \
                    and cells_b[y][x + same + 1] != cells_a[y][x]:
                same += 1
            if same and _csi(same, "b") < same * size:
                total += _csi(same, "b")
                x += same
            cursor = (y, None if x + 1 >= COLS else x + 1)
    if not hidden_a and cursor != (ay, ax):
        total += move_cost(cursor, (ay, ax))
    if hidden_a != hidden_b:
        total += len("\x1b[?25l")
    return total


def measure_updates(session, count, keys, targets, echo=None):
    """Sends ``keys`` in turn, ``count`` updates in all. ``targets[i](session)``
    says the screen shows what keys[i] leads to; from the second time on the
    screen must also equal the one that key left the first time. Returns
    per-update records (with the cat round trip of the key timed just after)."""
    references = [None] * len(keys)
    records = []
    for i in range(count):
        k = i % len(keys)
        key, target = keys[k], targets[k]
        before = session.snapshot()
        writes = session.write_calls()
        sent = session.write(key)
        chunks = []
        while True:
            got = session.read_chunks(UPDATE_QUIET, 2.0)
            if not got:
                raise RunFailed("no complete update for key %d (%r)\n%s" % (i + 1, key, session.dump()))
            session.feed(got)
            chunks += got
            after = session.snapshot()
            # The same cells, and the cursor in the same place when it shows.
            shown = lambda snap: snap[1] if not snap[1][2] else True
            if target(session) and (references[k] is None or (after[0], shown(after)) ==
                                    (references[k][0], shown(references[k]))):
                break
        if references[k] is None:
            references[k] = after
        least, changed, runs = least_bytes(before, after)
        data = b"".join(d for _, d in chunks)
        bells = data.count(b"\x07")  # reaching the first or last entry rings the bell
        records.append({
            "first": (chunks[0][0] - sent) * NS,
            "last": (chunks[-1][0] - sent) * NS,
            "bytes": sum(len(d) for _, d in chunks),
            "least": least + bells, "least_state": least_from_state(before, after) + bells,
            "changed": changed, "runs": runs, "writes": session.write_calls() - writes,
            "data": data, "key": key, "echo": echo.round_trip(key) if echo else None,
        })
    return records


def bar_title(session):
    """The highlighted title of the menu bar (1-3), or None."""
    lit = [i + 1 for i, col in enumerate(BAR_COLS)
           if session.cell(2, col).fg == "black" and session.cell(2, col).bg == "white"]
    return lit[0] if len(lit) == 1 else None


def files_entry(session):
    """The highlighted entry of the open Files pull-down, or None."""
    if not session.text_at(FILES_ROWS[0], FILES_COL, FILES_FIRST):
        return None
    lit = [r for r in FILES_ROWS if session.cell(r, FILES_COL - 1).fg == "black"
           and session.cell(r, FILES_COL - 1).bg == "white"]
    return lit[0] - FILES_ROWS[0] + 1 if len(lit) == 1 else None


def level_open(session):
    return session.text_at(LEVEL_ROWS[0], LEVEL_COL, LEVEL_TEXTS[0])


def measure_moves(session, count, echo):
    """Alternates Down and Up in the level pull-down."""
    start = highlight_row(session)
    if start is None:
        raise RunFailed("no single highlighted entry in the level pull-down\n" + session.dump())
    if start == LEVEL_ROWS[-1]:
        keys, rows = (UP, DOWN), (start - 1, start)
    else:
        keys, rows = (DOWN, UP), (start + 1, start)
    targets = [lambda s, r=r: highlight_row(s) == r for r in rows]
    return measure_updates(session, count, keys, targets, echo)


def measure_switches(session, count):
    """Left and Right between the level pull-down and the Files pull-down; each
    opens with its first entry highlighted."""
    targets = (lambda s: files_entry(s) == 1 and not level_open(s) and bar_title(s) == 1,
               lambda s: highlight_row(s) == LEVEL_ROWS[0] and files_entry(s) is None and bar_title(s) == 2)
    return measure_updates(session, count, (LEFT, RIGHT), targets)


def measure_bar_moves(session, count):
    """Left and Right along the menu bar between its first two titles."""
    targets = (lambda s: bar_title(s) == 1 and files_entry(s) is None,
               lambda s: bar_title(s) == 2 and not level_open(s))
    return measure_updates(session, count, (LEFT, RIGHT), targets)


def trivial_start(folder):
    """The time from starting a trivial process the same way (a pty of its
    own, its controlling terminal) to its one line of output."""
    session = Session(None, folder, argv=["/bin/echo", "listo"])
    try:
        chunks = session.read_until(lambda: session.text_at(1, 1, "listo"), BURST_GAP, 5.0, "echo's output")
        return (chunks[-1][0] - session.spawned) * NS
    finally:
        session.close()


def quit_dialog_shown(session):
    return session.text_at(QUIT_ROW, QUIT_COL, QUIT_TEXT)


def measure_escapes(session, count):
    """Lone Esc at the menu bar until the quit dialog is drawn, then "n" back."""
    results = []
    for i in range(count):
        sent = session.write(session.esc())
        chunks = session.read_until(lambda: quit_dialog_shown(session), UPDATE_QUIET, 2.0,
                                    "the quit dialog (Esc %d)" % (i + 1))
        results.append(((chunks[0][0] - sent) * NS, (chunks[-1][0] - sent) * NS))
        session.write(b"n")
        session.read_until(lambda: not quit_dialog_shown(session), UPDATE_QUIET, 2.0, "the dialog to close")
        session.settle(0.05)
    return results


def measure_idle(session, seconds):
    """CPU used, wake-ups and bytes written while the menu bar waits for a key."""
    status0 = session.proc_status()
    ticks0, ns0 = session.cpu_ticks(), session.cpu_ns()
    written = 0
    deadline = time.monotonic() + seconds
    while True:
        left = deadline - time.monotonic()
        if left <= 0:
            break
        got = session.read_chunks(0, left)
        written += sum(len(d) for _, d in got)
        session.feed(got)
    ticks1, ns1 = session.cpu_ticks(), session.cpu_ns()
    status1 = session.proc_status()
    switches = sum(int(status1[k]) - int(status0[k]) for k in ("voluntary_ctxt_switches",
                                                               "nonvoluntary_ctxt_switches"))
    return {"cpu": (ticks1 - ticks0) / os.sysconf("SC_CLK_TCK"), "cpu_ns": ns1 - ns0,
            "switches": switches, "written": written}


# ---- the exercise modules ------------------------------------------------------

MODULE_ENV = {"KORVATEX_COMMON": "1991 1 0", "KORVATEX_FRONT_END": "/bin/true"}
MODULE_MENU_ROW, MODULE_MENU_TEXT = 24, " ↑ ↓ ← → Elegir"


def module_session(exercises, folder):
    """The exercise modules started as the level table starts level 1; returns
    the session and the time to the last byte of the burst that drew the menu."""
    session = Session(None, folder, argv=[exercises], extra_env=MODULE_ENV)
    try:
        chunks = session.read_until(lambda: session.text_at(MODULE_MENU_ROW, 1, MODULE_MENU_TEXT), BURST_GAP, 5.0,
                                    "the lesson menu")
    except Exception:
        session.close()
        raise
    return session, (chunks[-1][0] - session.spawned) * NS


def measure_module(exercises, folder, starts, keys, idle_seconds):
    """Start-up, typed-key latency in a drill and idle cost (with and without
    the running clock) of the exercise modules."""
    startups = []
    for _ in range(max(1, starts)):
        session, startup = module_session(exercises, folder)
        startups.append(startup)
        end_session_by_signal(session)
    session, _ = module_session(exercises, folder)
    try:
        menu_idle = measure_idle(session, idle_seconds)
        session.write(ENTER)
        session.read_until(lambda: session.text_at(6, 5, "Teclas nuevas:"), UPDATE_QUIET, 2.0, "the introduction")
        session.write(ENTER)
        session.read_until(lambda: session.text_at(5, 5, "Línea 1 de"), UPDATE_QUIET, 2.0, "the drill")
        session.settle(0.1)
        latencies, typed_in_line = [], 0
        model = session.row_text(7)[7:69].rstrip()
        for _ in range(keys):
            if typed_in_line == len(model) - 1:
                break  # the line's last key redraws the next line: stay within one line
            ch = model[typed_in_line]
            col = 8 + typed_in_line
            sent = session.write(ch.encode("utf-8"))
            chunks = session.read_until(lambda: session.text_at(8, col, ch), UPDATE_QUIET, 2.0, "the typed key")
            latencies.append(((chunks[0][0] - sent) * NS, (chunks[-1][0] - sent) * NS))
            typed_in_line += 1
            if typed_in_line == len(model) - 1:
                # Start a fresh drill line: repeat the lesson from the pause.
                session.write(ESC)
                session.read_until(lambda: session.text_at(10, 36, "P A U S A"), UPDATE_QUIET, 2.0, "the pause")
                session.write(b"r")
                session.read_until(lambda: session.text_at(5, 5, "Línea 1 de"), UPDATE_QUIET, 2.0, "the drill")
                session.settle(0.05)
                typed_in_line = 0
        clock_idle = measure_idle(session, idle_seconds)
    finally:
        session.close()
    return startups, latencies, menu_idle, clock_idle


# ---- a drill key side by side with gtypist -----------------------------------

GTYPIST_DRILL = "asdf jkl asdf jkl fdsa lkj fdsa lkj asdf jkl asdf jkl fdsa lkj fdsa lkj as"
GTYPIST_SCRIPT = ("# A drill of one line for the side-by-side rows\n*:START\nB:Bench\nD:%s\nX:\n" % GTYPIST_DRILL)
SIDE_KEYS = 40  # keys typed per round in each program


def module_drill(exercises, folder):
    """The exercise modules at level 1's first drill line, ready for its first key."""
    session, _ = module_session(exercises, folder)
    try:
        session.write(ENTER)
        session.read_until(lambda: session.text_at(6, 5, "Teclas nuevas:"), UPDATE_QUIET, 2.0, "the introduction")
        session.write(ENTER)
        session.read_until(lambda: session.text_at(5, 5, "Línea 1 de"), UPDATE_QUIET, 2.0, "the drill")
        session.settle(0.1)
    except Exception:
        session.close()
        raise
    return session


def type_drill(session, model, row, col, count):
    """Types the first `count` characters of `model`, each once the last has
    shown at (row, col + i); the latencies to the last byte of each update."""
    latencies = []
    for i, ch in enumerate(model[:count]):
        sent = session.write(ch.encode("utf-8"))
        chunks = session.read_until(lambda: session.text_at(row, col + i, ch), UPDATE_QUIET, 2.0, "the typed key")
        latencies.append((chunks[-1][0] - sent) * NS)
    return latencies


def gtypist_round(folder, count):
    """gtypist's drill: the same number of keys of its own line."""
    session = Session(None, folder, argv=["gtypist", "-q", "-S", "bench.typ"])
    try:
        session.read_until(lambda: session.text_at(4, 1, GTYPIST_DRILL[:20]), UPDATE_QUIET, 5.0, "gtypist's drill")
        session.settle(0.1)
        return type_drill(session, GTYPIST_DRILL, 5, 1, count)
    finally:
        session.close()


def module_round(exercises, folder, count):
    session = module_drill(exercises, folder)
    try:
        model = session.row_text(7)[7:69].rstrip()
        return type_drill(session, model, 8, 8, min(count, len(model) - 1))
    finally:
        session.close()


def measure_side_by_side(exercises, folder, rounds):
    """Rounds of the same number of drill keys in each program, in turn; per
    round the median latency of each. None when gtypist is not installed."""
    if not shutil.which("gtypist"):
        return None
    with open(os.path.join(folder, "bench.typ"), "w") as f:
        f.write(GTYPIST_SCRIPT)
    out = []
    for _ in range(rounds):
        ours = module_round(exercises, folder, SIDE_KEYS)
        theirs = gtypist_round(folder, len(ours))
        out.append((statistics.median(ours), statistics.median(theirs)))
    os.remove(os.path.join(folder, "bench.typ"))
    return out


LESSON_SIZES = (10, 100000, 200000)


def lesson_record(i, name):
    """A lesson record as the modules write it."""
    return ("%02d-03-26\r\n%s\r\n00:01:%02d\r\n %d \r\n %d \r\n %d \r\n %d \r\n %.2f \r\n" % (
        1 + i % 28, name, i % 60, 200 + i % 100, i % 7, 200 + i % 100, 150 + i % 90, (i % 7) / 2.0)).encode()


def write_lessons(folder, count):
    """CURSO.INF of `count` records of level 2, so that level 1 finds none of
    its own when the student record names no lesson: the start reads as far
    back as it ever does."""
    with open(os.path.join(folder, "CURSO.INF"), "wb") as f:
        f.write(b"".join(lesson_record(i, "VELOC1-%02d" % (1 + i % 12)) for i in range(count)))


def copy_and_fsync(folder):
    """What the append itself costs: the file copied beside it, flushed and
    renamed over it, the folder flushed."""
    path = os.path.join(folder, "CURSO.INF")
    temp = os.path.join(folder, ".bench-copy")
    started = now()
    with open(path, "rb") as src, open(temp, "wb") as dst:
        while True:
            block = src.read(1 << 16)
            if not block:
                break
            dst.write(block)
        dst.flush()
        os.fsync(dst.fileno())
    os.rename(temp, path)
    fd = os.open(folder, os.O_RDONLY)
    os.fsync(fd)
    os.close(fd)
    return (now() - started) * NS


def results_shown(session):
    return any("RESULTADOS" in session.row_text(r).replace(" ", "") for r in range(1, ROWS + 1))


def measure_lesson_end(session):
    """Types lesson 1 from the lesson menu; returns the time from the last key
    to the last byte of the results screen, and the peak memory then."""
    session.write(ENTER)
    session.read_until(lambda: session.text_at(6, 5, "Teclas nuevas:"), UPDATE_QUIET, 2.0, "the introduction")
    session.write(ENTER)
    session.read_until(lambda: session.text_at(5, 5, "Línea 1 de"), UPDATE_QUIET, 2.0, "the drill")
    session.settle(0.05)
    lines = int(session.row_text(5)[4:].split()[3])
    for n in range(lines):
        session.read_until(lambda: session.text_at(5, 5, "Línea %d de" % (n + 1)), UPDATE_QUIET, 2.0, "a drill line")
        session.settle(0.02)
        model = session.row_text(7)[7:70].rstrip()
        if n < lines - 1:
            session.write(model.encode("utf-8"))
            continue
        session.write(model[:-1].encode("utf-8"))
        session.read_until(lambda: session.text_at(8, 8 + len(model) - 2, model[-2]), UPDATE_QUIET, 2.0,
                           "the line typed")
        session.settle(0.05)
        sent = session.write(model[-1].encode("utf-8"))
        chunks = session.read_until(lambda: results_shown(session), BURST_GAP, 5.0, "the results")
        hwm_kib = int(session.proc_status()["VmHWM"].split()[0])
        return (chunks[-1][0] - sent) * NS, hwm_kib
    raise RunFailed("the drill has no lines")


START_ROUNDS = 7  # interleaved module starts per size of CURSO.INF


def measure_history(program, folder, pages):
    """The front end's lesson history ("Consultar lecciones") on this disk:
    the time from its key to the last byte of the first page, the page-down
    latencies (Enter to the last byte of the next page) and the peak memory."""
    session, _, _ = open_session(program, folder)
    try:
        session.write(ENTER)
        session.read_until(lambda: session.text_at(LEVEL_ROWS[0], LEVEL_COL, LEVEL_TEXTS[0])
                           and highlight_row(session) is not None, 0.05, 6.0, "the level pull-down")
        session.settle(0.2)
        session.write(LEFT)
        session.read_until(lambda: files_entry(session) is not None, UPDATE_QUIET, 2.0, "the Files menu")
        session.settle(0.05)
        sent = session.write(b"c")
        chunks = session.read_until(lambda: session.text_at(21, 2, "Pulsa (ENTER)"), BURST_GAP, 10.0,
                                    "the lesson history")
        opened = (chunks[-1][0] - sent) * NS
        downs = []
        for _ in range(pages):
            before = session.row_text(10)
            session.settle(0.02)
            sent = session.write(ENTER)
            chunks = session.read_until(lambda: session.row_text(10) != before
                                        and session.text_at(21, 2, "Pulsa (ENTER)"), UPDATE_QUIET, 2.0,
                                        "the next page")
            downs.append((chunks[-1][0] - sent) * NS)
        hwm_kib = int(session.proc_status()["VmHWM"].split()[0])
    finally:
        session.close()
    return opened, downs, hwm_kib


def measure_lesson_sizes(program, exercises, folder, starts):
    """The module start, the lesson end and the front end's lesson history
    with CURSO.INF of each size, each size on a disk of its own: the starts
    interleaved round by round, so that a change of the machine's load falls
    on every size alike."""
    disks = {}
    for count in LESSON_SIZES:
        disk = os.path.join(folder, "disco-%d" % count)
        os.mkdir(disk)
        for name in ("mecgraph.ser", "alumno.dat"):
            shutil.copy(os.path.join(folder, name), disk)
        write_lessons(disk, count)
        disks[count] = disk
    start_times = {count: [] for count in LESSON_SIZES}
    start_cpu = {count: [] for count in LESSON_SIZES}
    for _ in range(max(START_ROUNDS, starts)):
        for count in LESSON_SIZES:
            session, startup = module_session(exercises, disks[count])
            start_times[count].append(startup)
            # Its time on the processor so far: the start's own work, which the
            # machine's load does not stretch.
            start_cpu[count].append(session.cpu_ns() * NS)
            end_session_by_signal(session)
    out = []
    for count in LESSON_SIZES:
        disk = disks[count]
        size = os.path.getsize(os.path.join(disk, "CURSO.INF"))
        opened, downs, history_hwm = measure_history(program, disk, 20 if count > 11 * 21 else 0)
        ends, copies, hwms = [], [], []
        for _ in range(5):
            copies.append(copy_and_fsync(disk))
            session, _ = module_session(exercises, disk)
            try:
                end, hwm = measure_lesson_end(session)
            finally:
                session.close()
            ends.append(end)
            hwms.append(hwm)
        out.append({"count": count, "bytes": size, "start": statistics.median(start_times[count]),
                    "start_cpu": statistics.median(start_cpu[count]),
                    "starts": len(start_times[count]), "end": statistics.median(ends),
                    "copy": statistics.median(copies), "hwm": max(hwms), "history_open": opened,
                    "history_down": statistics.median(downs) if downs else None, "history_downs": len(downs),
                    "history_hwm": history_hwm})
        shutil.rmtree(disk)
    return out


def percentile(values, p):
    """Nearest-rank percentile."""
    ordered = sorted(values)
    return ordered[max(0, math.ceil(p / 100.0 * len(ordered)) - 1)]


def measure_protocol_escapes(program, folder, count):
    """measure_escapes on a terminal that speaks the keyboard protocol."""
    session, _, _ = open_session(program, folder, protocol=True)
    try:
        session.write(ENTER)
        session.read_until(lambda: session.text_at(LEVEL_ROWS[0], LEVEL_COL, LEVEL_TEXTS[0]), 0.05, 6.0,
                           "the level pull-down")
        session.settle(0.2)
        if not session.pushed:
            raise RunFailed("the program did not switch the keyboard protocol on")
        session.write(session.esc())
        session.read_until(lambda: not level_open(session), UPDATE_QUIET, 2.0, "the menu bar")
        session.settle(0.3)
        return measure_escapes(session, count)
    finally:
        end_session_by_signal(session)


def open_session(program, folder, protocol=False):
    session = Session(program, folder, protocol=protocol)
    try:
        startup, frame_bytes = first_frame_end(session)
    except Exception:
        session.close()
        raise
    return session, startup, frame_bytes


def end_session_by_signal(session):
    session.proc.send_signal(signal.SIGTERM)
    try:
        session.proc.wait(5)
    finally:
        session.close()


def escaped(data):
    """Bytes as text: ESC as \\e, other control bytes in hex, UTF-8 kept."""
    out = []
    for ch in data.decode("utf-8", "backslashreplace"):
        if ch == "\x1b":
            out.append("\\e")
        elif ord(ch) < 32 or ord(ch) == 127:
            out.append("\\x%02x" % ord(ch))
        else:
            out.append(ch)
    return "".join(out)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", default=os.path.join(HERE, "..", "build", "release", "korvatex"),
                        help="the program (default: the release build)")
    parser.add_argument("--starts", type=int, default=10, help="start-ups timed (default 10)")
    parser.add_argument("--moves", type=int, default=500, help="Down/Up moves timed (default 500)")
    parser.add_argument("--switches", type=int, default=100, help="Left/Right pull-down switches (default 100)")
    parser.add_argument("--bar", type=int, default=100, help="Left/Right moves on the menu bar (default 100)")
    parser.add_argument("--escapes", type=int, default=20, help="lone Esc presses timed (default 20)")
    parser.add_argument("--idle", type=float, default=10.0, help="seconds idle at the menu bar (default 10)")
    parser.add_argument("--exercises",
                        default=os.path.join(HERE, "..", "build", "release", "korvatex-ejercicios"),
                        help="the exercise modules' program (default: the release build)")
    parser.add_argument("--typed", type=int, default=300, help="keys typed into a drill, timed (default 300)")
    parser.add_argument("--rounds", type=int, default=12,
                        help="rounds of the drill side by side with gtypist (default 12)")
    parser.add_argument("--dump", action="store_true",
                        help="also print the bytes of the first two updates of each kind")
    args = parser.parse_args()
    program = os.path.abspath(args.program)

    with tempfile.TemporaryDirectory(prefix="korvatex-bench-") as folder:
        with open(os.path.join(folder, "mecgraph.ser"), "wb") as f:
            f.write(SETTINGS)
        with open(os.path.join(folder, "alumno.dat"), "wb") as f:
            f.write(STUDENT)
        module_starts, typed, menu_idle, clock_idle = measure_module(os.path.abspath(args.exercises), folder,
                                                                     args.starts, args.typed, args.idle)
        side_by_side = measure_side_by_side(os.path.abspath(args.exercises), folder, args.rounds)
        lesson_sizes = measure_lesson_sizes(program, os.path.abspath(args.exercises), folder, args.starts)
        if os.path.exists(os.path.join(folder, "CURSO.INF")):
            os.remove(os.path.join(folder, "CURSO.INF"))
        for name in os.listdir(folder):
            if name.startswith("TECLAS") or name.startswith("CURSO"):
                os.remove(os.path.join(folder, name))
        with open(os.path.join(folder, "alumno.dat"), "wb") as f:
            f.write(STUDENT)

        floors = [trivial_start(folder) for _ in range(max(1, args.starts))]
        # Start-ups: all but the last are ended with SIGTERM at once; the last goes on.
        startups = []
        for _ in range(max(0, args.starts - 1)):
            session, startup, _ = open_session(program, folder)
            startups.append(startup)
            end_session_by_signal(session)
        protocol_escapes = measure_protocol_escapes(program, folder, args.escapes)
        session, startup, frame_bytes = open_session(program, folder)
        startups.append(startup)
        try:
            session.write(ENTER)
            # The title may be in one of its end-of-effect waits: up to 2 s more.
            session.read_until(lambda: session.text_at(LEVEL_ROWS[0], LEVEL_COL, LEVEL_TEXTS[0])
                               and highlight_row(session) is not None, 0.05, 6.0, "the level pull-down")
            session.settle(0.2)
            for row, text in zip(LEVEL_ROWS, LEVEL_TEXTS):
                if not session.text_at(row, LEVEL_COL, text):
                    raise RunFailed("row %d does not read %r\n%s" % (row, text, session.dump()))

            echo = Echo()
            try:
                moves = measure_moves(session, args.moves, echo)
            finally:
                echo.close()

            switches = measure_switches(session, args.switches)
            session.write(ESC)  # the pull-down closes; the menu bar waits for a key
            session.read_until(lambda: not level_open(session) and files_entry(session) is None
                               and bar_title(session) == 2, UPDATE_QUIET, 2.0, "the menu bar")
            session.settle(0.3)
            bar_moves = measure_bar_moves(session, args.bar)
            session.settle(0.3)
            idle = measure_idle(session, args.idle)
            escapes = measure_escapes(session, args.escapes)

            status = session.proc_status()
            hwm_kib = int(status["VmHWM"].split()[0])

            session.write(ESC)
            session.read_until(lambda: quit_dialog_shown(session), UPDATE_QUIET, 2.0, "the quit dialog")
            session.write(b"S")
            try:
                code = session.proc.wait(5)
            except subprocess.TimeoutExpired:
                raise RunFailed("the program did not end after S in the quit dialog")
            if code != 0:
                raise RunFailed("the program ended with status %d" % code)
        finally:
            session.close()

    first = [m["first"] for m in moves]
    echoes = [m["echo"] for m in moves]
    last = [m["last"] for m in moves]
    esc_first = [e[0] for e in escapes]
    esc_last = [e[1] for e in escapes]
    protocol_esc = [e[0] for e in protocol_escapes]
    ms = 1000.0

    def verdict(ok):
        return "pass" if ok else "FAIL"

    def update_rows(name, records):
        """Writes per update, and bytes sent against the least from the
        terminal's state (and against the least as counted per run of cells)."""
        writes = statistics.mean(m["writes"] for m in records)
        most = max(m["writes"] for m in records)
        sent = statistics.mean(m["bytes"] for m in records)
        least = statistics.mean(m["least_state"] for m in records)
        runs_least = statistics.mean(m["least"] for m in records)
        changed = statistics.mean(m["changed"] for m in records)
        return [
            ("%s, %d updates: writes per update (mean / max)" % (name, len(records)),
             "%.2f / %d" % (writes, most), "1", verdict(most == 1)),
            ("%s: bytes sent / least, %.0f cells changed" % (name, changed),
             "%.1f / %.1f (%.2f x); per-run least %.1f (%.2f x)" % (sent, least, sent / least, runs_least,
                                                                    sent / runs_least),
             "<= 1.15 x", verdict(sent <= 1.15 * least)),
        ]

    med, p99 = statistics.median(last), percentile(last, 99)
    rows = [
        ("Start-up to first full frame (median / max of %d)" % len(startups),
         "%.1f / %.1f ms (a trivial process: %.1f ms)" % (statistics.median(startups) * ms, max(startups) * ms,
                                                          statistics.median(floors) * ms),
         "< 15 ms", verdict(statistics.median(startups) * ms < 15)),
        ("Key to screen, %d Down/Up moves: median (last byte)" % len(moves), "%.3f ms" % (med * ms), "< 1 ms",
         verdict(med * ms < 1)),
        ("Key to screen: 99th percentile (last byte)", "%.3f ms" % (p99 * ms), "< 5 ms", verdict(p99 * ms < 5)),
    ]
    rows += update_rows("Pull-down move", moves)
    rows += update_rows("Pull-down switch", switches)
    rows += update_rows("Bar move", bar_moves)
    rows += [
        ("Lone Esc to quit dialog, %d presses: median / max (first byte)" % len(escapes),
         "%.1f / %.1f ms" % (statistics.median(esc_first) * ms, max(esc_first) * ms), "< 30 ms",
         verdict(max(esc_first) * ms < 30)),
        ("Lone Esc, keyboard protocol terminal (Esc as CSI 27 u): median / max (first byte)",
         "%.1f / %.1f ms" % (statistics.median(protocol_esc) * ms, max(protocol_esc) * ms), "< 5 ms",
         verdict(statistics.median(protocol_esc) * ms < 5)),
        ("CPU over %g s idle at the menu bar" % args.idle,
         "%.2f s (%.3f ms on CPU, %d wake-ups, %d bytes)" % (idle["cpu"], idle["cpu_ns"] / 1e6, idle["switches"],
                                                             idle["written"]),
         "<= 0.01 s", verdict(idle["cpu"] <= 0.01)),
        ("Peak memory (VmHWM before quitting)", "%.2f MiB" % (hwm_kib / 1024.0), "< 8 MiB",
         verdict(hwm_kib < 8 * 1024)),
    ]
    typed_last = [t[1] for t in typed]
    rows += [
        ("Exercises: start to the lesson menu (median / max of %d)" % len(module_starts),
         "%.1f / %.1f ms" % (statistics.median(module_starts) * ms, max(module_starts) * ms), "< 15 ms",
         verdict(statistics.median(module_starts) * ms < 15)),
        ("Exercises: typed key to screen, %d keys in a drill: median (last byte)" % len(typed),
         "%.3f ms (p99 %.3f ms)" % (statistics.median(typed_last) * ms, percentile(typed_last, 99) * ms), "< 1 ms",
         verdict(statistics.median(typed_last) * ms < 1)),
        ("Exercises: CPU over %g s waiting in the lesson menu" % args.idle,
         "%.2f s (%.3f ms on CPU, %d wake-ups, %d bytes)" % (menu_idle["cpu"], menu_idle["cpu_ns"] / 1e6,
                                                             menu_idle["switches"], menu_idle["written"]),
         "<= 0.01 s", verdict(menu_idle["cpu"] <= 0.01)),
        ("Exercises: CPU over %g s in a drill with the clock running" % args.idle,
         "%.2f s (%.3f ms on CPU, %d wake-ups, %d bytes)" % (clock_idle["cpu"], clock_idle["cpu_ns"] / 1e6,
                                                             clock_idle["switches"], clock_idle["written"]),
         "<= 0.01 s, ~1 wake-up a second", verdict(clock_idle["cpu"] <= 0.01
                                                   and clock_idle["switches"] <= 3 * args.idle)),
    ]
    if side_by_side:
        ratios = [ours / theirs for ours, theirs in side_by_side]
        rows += [
            ("Exercises: drill key beside gtypist's, %d interleaved rounds of %d keys: median of per-round ratios"
             % (len(side_by_side), SIDE_KEYS),
             "%.2f x (median key: %.3f ms, gtypist %.3f ms; rounds %.2f-%.2f x)" % (
                 statistics.median(ratios), statistics.median(o for o, _ in side_by_side) * ms,
                 statistics.median(t for _, t in side_by_side) * ms, min(ratios), max(ratios)),
             "<= 1.05 x", verdict(statistics.median(ratios) <= 1.05)),
        ]
    base_start, base_end = lesson_sizes[0]["start"], lesson_sizes[0]["end"]
    base_cpu = lesson_sizes[0]["start_cpu"]
    for m in lesson_sizes:
        rows += [
            ("Exercises, CURSO.INF of %d records (%.1f MiB): start to the lesson menu (median of %d interleaved)"
             % (m["count"], m["bytes"] / 1048576.0, m["starts"]),
             "%.1f ms (%+.0f %% on 10 records); on the processor %.2f ms (%+.0f %%)" % (
                 m["start"] * ms, (m["start"] / base_start - 1) * 100, m["start_cpu"] * ms,
                 (m["start_cpu"] / base_cpu - 1) * 100),
             "<= 15 % more", verdict(m["start"] <= 1.15 * base_start)),
            ("Exercises, CURSO.INF of %d records: last key to the results (median of 5)" % m["count"],
             "%.1f ms (%+.1f ms on 10 records; the file's copy and fsync alone: %.1f ms)" % (
                 m["end"] * ms, (m["end"] - base_end) * ms, m["copy"] * ms),
             "< 30 ms", verdict(m["end"] * ms < 30)),
            ("Exercises, CURSO.INF of %d records: peak memory after the lesson end" % m["count"],
             "%.2f MiB" % (m["hwm"] / 1024.0), "< 8 MiB", verdict(m["hwm"] < 8 * 1024)),
            ("Lesson history of %d records: open to the first page; page-down (median of %d)"
             % (m["count"], m["history_downs"]),
             "%.1f ms; %s" % (m["history_open"] * ms, "%.3f ms" % (m["history_down"] * ms)
                              if m["history_down"] is not None else "one page"),
             "< 1 ms a page", verdict(m["history_down"] is None or m["history_down"] * ms < 1)),
            ("Lesson history of %d records: peak memory" % m["count"], "%.2f MiB" % (m["history_hwm"] / 1024.0),
             "< 6 MiB", verdict(m["history_hwm"] < 6 * 1024)),
        ]
    header = ("Measure", "Value", "Target", "Result")
    widths = [max(len(r[i]) for r in rows + [header]) for i in range(4)]
    line = lambda cols: "| " + " | ".join(c.ljust(w) for c, w in zip(cols, widths)) + " |"
    print("KORVA-TEX benchmark, %s, %dx%d pty, TERM=%s" % (datetime.date.today().isoformat(), COLS, ROWS, TERM))
    print()
    print(line(header))
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for r in rows:
        print(line(r))
    print()
    print("Key to screen, first byte: median %.3f ms, p99 %.3f ms. Same key through cat on a pty, between "
          "the moves: median %.3f ms, p99 %.3f ms." % (statistics.median(first) * ms, percentile(first, 99) * ms,
                                                       statistics.median(echoes) * ms, percentile(echoes, 99) * ms))
    print("Pull-down switch, last byte: median %.3f ms; bar move: median %.3f ms." % (
        statistics.median(m["last"] for m in switches) * ms, statistics.median(m["last"] for m in bar_moves) * ms))
    print("Quit dialog complete (last byte): median %.1f ms. First frame: %d bytes." % (
        statistics.median(esc_last) * ms, frame_bytes))
    if side_by_side is None:
        print("gtypist is not installed (apt-get install gtypist): no drill key side by side.")
    if args.dump:
        names = {DOWN: "Down", UP: "Up", LEFT: "Left", RIGHT: "Right"}
        for kind, records in (("pull-down move", moves), ("pull-down switch", switches), ("bar move", bar_moves)):
            for m in records[:2]:
                print()
                print("%s, %s: %d bytes in %d writes, least %d from the terminal's state, %d per run "
                      "(%d cells changed, %d runs)" % (kind, names[m["key"]], m["bytes"], m["writes"],
                                                       m["least_state"], m["least"], m["changed"], m["runs"]))
                print(escaped(m["data"]))
    return 0


def on_signal(sig, frame):
    raise RunFailed("interrupted by %s" % signal.Signals(sig).name)


if __name__ == "__main__":
    # An interrupted run still ends its program and removes its disk folder.
    for sig in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        signal.signal(sig, on_signal)
    try:
        sys.exit(main())
    except RunFailed as e:
        print("bench: %s" % e, file=sys.stderr)
        sys.exit(1)
