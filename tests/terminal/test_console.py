# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The KORVA-TEX developers
"""The terminal backend end to end: the console driver runs in an 80 x 25
pseudo-terminal and the screen it shows is read cell by cell."""

import os
import resource
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ptyterm import KEYS, Term, latin1_environment, program_environment, run_script  # noqa: E402

# The driver's layout: code c at row GRID_TOP + c // 16, column GRID_LEFT + (c % 16) * 3.
GRID_TOP, GRID_LEFT = 3, 5
SAMPLE_ROW, KEY_ROW, STATUS_ROW = 20, 22, 23

# Glyphs of the control codes 1-31 and of 127; 128-254 come from Python's cp437 codec.
LOW_GLYPHS = "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"


def expected_glyph(code):
    if code in (0, 32, 255):
        return " "
    if code < 32:
        return LOW_GLYPHS[code - 1]
    if code == 127:
        return "⌂"
    if code < 127:
        return chr(code)
    return bytes([code]).decode("cp437")


def grid_cell(code):
    return GRID_TOP + code // 16, GRID_LEFT + (code % 16) * 3


class Driver:
    """Starts the console driver and counts the keys it has shown."""

    def __init__(self, path, **kwargs):
        self.term = Term([path], **kwargs)
        self.count = 0
        self.term.wait_for("KEY 0:", row=KEY_ROW)

    def press(self, data, codes, timeout=5.0):
        """Sends ``data`` and waits until the driver shows the key with ``codes``."""
        self.term.send(data)
        return self.expect(codes, timeout)

    def expect(self, codes, timeout=5.0):
        self.count += 1
        text = "KEY %d:%s" % (self.count, "".join(" %d" % c for c in codes))
        self.term.wait_until(lambda: self.term.row_text(KEY_ROW).rstrip() == text, timeout,
                             "row %d to read %r" % (KEY_ROW, text))

    def quit(self):
        self.term.send(b"q")
        status = self.term.wait_exit()
        assert status.code == 0, "driver ended with %s" % status
        self.term.assert_restored()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.term.close()
        return False


def test_every_code_shows_its_glyph(args):
    with Driver(args.driver) as d:
        t = d.term
        wrong = []
        for code in range(256):
            row, col = grid_cell(code)
            got = t.cell(row, col).char
            if got != expected_glyph(code):
                wrong.append("%d: %r instead of %r" % (code, got, expected_glyph(code)))
        assert not wrong, "wrong glyphs: " + ", ".join(wrong)
        # A few by name, and the corner cells.
        for code, glyph in [(1, "☺"), (16, "►"), (22, "▬"), (196, "─"), (205, "═"), (201, "╔"),
                            (219, "█"), (164, "ñ"), (160, "á")]:
            assert t.cell(*grid_cell(code)).char == glyph, (code, glyph)
        assert t.cell(25, 1).char == "Z"
        assert t.cell(25, 80).char == "█", "bottom-right cell: %r" % t.cell(25, 80).char
        assert t.row_text(1).startswith("KORVA-TEX prueba de consola")
        assert not t.cursor_visible, "cursor should be hidden"
        assert t.in_alternate_screen
        d.quit()


def check_samples(t, bright_by_bold):
    # (column, DOS fg, DOS bg, blinks) as the driver draws them.
    samples = [(1, 1, 0, False), (7, 14, 0, False), (13, 15, 2, False), (19, 15, 4, True),
               (25, 4, 1, False), (31, 6, 0, False), (37, 12, 0, False), (43, 0, 7, False)]
    for col, fg, bg, blink in samples:
        for offset in range(4):
            cell = t.cell(SAMPLE_ROW, col + offset)
            got = (cell.dos_fg, cell.dos_bg, cell.blink)
            assert got == (fg, bg, blink), "sample at column %d: fg/bg/blink %s, expected %s (%s)" % (
                col + offset, got, (fg, bg, blink), cell)
    # DOS 1 is ANSI blue, DOS 4 ANSI red: the bits are swapped.
    assert t.cell(SAMPLE_ROW, 1).fg == "blue"
    assert t.cell(SAMPLE_ROW, 25).fg == "red" and t.cell(SAMPLE_ROW, 25).bg == "blue"
    assert t.cell(SAMPLE_ROW, 13).bg == "green"
    yellow = t.cell(SAMPLE_ROW, 7)
    assert yellow.fg == "brown"
    if bright_by_bold:
        assert yellow.bold and not yellow.fg_bright, yellow
    else:
        assert yellow.fg_bright and not yellow.bold, yellow
    grid = t.cell(*grid_cell(65))
    assert (grid.char, grid.dos_fg, grid.dos_bg, grid.blink) == ("A", 7, 0, False), grid


def test_colours_with_sixteen_colours(args):
    with Driver(args.driver) as d:
        check_samples(d.term, bright_by_bold=False)
        d.quit()


def test_colours_with_eight_colours(args):
    with Driver(args.driver, term="xterm") as d:
        check_samples(d.term, bright_by_bold=True)
        d.quit()


KEY_CASES = [
    ("Up", KEYS["up"], [0, 72]),
    ("Down (application mode)", b"\x1bOB", [0, 80]),
    ("Left", KEYS["left"], [0, 75]),
    ("Right", KEYS["right"], [0, 77]),
    ("Ctrl-Up", b"\x1b[1;5A", [0, 72]),
    ("Home", KEYS["home"], [0, 71]),
    ("End", b"\x1b[4~", [0, 79]),
    ("PgUp", KEYS["pgup"], [0, 73]),
    ("PgDn", KEYS["pgdn"], [0, 81]),
    ("Del", KEYS["del"], [0, 83]),
    ("Ins", KEYS["ins"], [0, 82]),
    ("F1", KEYS["f1"], [0, 59]),
    ("F5", KEYS["f5"], [0, 63]),
    ("F10", KEYS["f10"], [0, 68]),
    ("Shift-F1", KEYS["shift-f1"], [0, 84]),
    ("Shift-F10", KEYS["shift-f10"], [0, 93]),
    ("Backspace 127", b"\x7f", [8]),
    ("Backspace 8", b"\x08", [8]),
    ("Enter", b"\r", [13]),
    ("Ctrl-C arrives as a byte", b"\x03", [3]),
    ("ñ", "ñ".encode(), [164]),
    ("Ñ", "Ñ".encode(), [165]),
    ("á", "á".encode(), [160]),
    ("letter", b"x", [120]),
]


def test_keys_end_to_end(args):
    with Driver(args.driver) as d:
        for name, data, codes in KEY_CASES:
            try:
                d.press(data, codes)
            except AssertionError as e:
                raise AssertionError("key %s: %s" % (name, e))
        # Dropped and swallowed input shows nothing: the next key is the next shown.
        d.term.send("😀".encode() + b"\x1b[99~")
        d.press(b"y", [121])
        # A sequence arriving in two reads is still one key.
        d.term.send(b"\x1b")
        time.sleep(0.003)
        d.press(b"[B", [0, 80])
        d.quit()


def test_lone_esc_within_50_ms(args):
    with Driver(args.driver) as d:
        times = []
        for _ in range(5):
            start = time.monotonic()
            d.press(b"\x1b", [27], timeout=2.0)
            times.append((time.monotonic() - start) * 1000)
        assert max(times) < 50, "Esc took %s ms" % ["%.1f" % t for t in times]
        print("     lone Esc delivered after %s ms" % ", ".join("%.1f" % t for t in times))
        d.quit()


def test_only_changed_cells_are_sent(args):
    with Driver(args.driver) as d:
        d.term.settle()
        full = len(d.term.output)
        before = len(d.term.output)
        d.press(b"x", [120])
        d.term.settle()
        sent = len(d.term.output) - before
        assert sent < 120, "a one-key update sent %d bytes (the whole screen took %d)" % (sent, full)
        d.quit()


def test_cursor_shown_clamped_to_row_end(args):
    with Driver(args.driver) as d:
        t = d.term
        d.press(b"c", [99])
        t.wait_until(lambda: t.cursor_visible, what="the cursor to show")
        assert t.cursor == (STATUS_ROW, 80), "cursor at %s" % (t.cursor,)
        d.press(b"x", [120])
        t.wait_until(lambda: not t.cursor_visible, what="the cursor to hide")
        d.quit()


def test_small_window_message_and_repaint(args):
    with Driver(args.driver) as d:
        t = d.term
        t.resize(10, 40)
        message = "Amplíe la ventana a 80 × 25"
        at = t.wait_for(message)
        assert at == (5, 7), "message at %s, expected centred at (5, 7)" % (at,)
        t.resize(5, 20)
        t.wait_for("Amplíe la ventana", row=2)
        t.wait_for("a 80 × 25", row=3)
        # A key typed while only the request shows is dropped with a bell: it
        # would act on a screen nobody sees.
        bells = t.bells
        t.send(b"m")
        t.wait_until(lambda: t.bells > bells, what="a bell for the dropped key")
        t.resize(25, 80)
        d.press(b"n", [110])
        assert t.cell(*grid_cell(1)).char == "☺"
        assert t.find("Amplíe") is None
        # A larger window shows the screen at its top-left.
        t.resize(30, 100)
        t.wait_until(lambda: t.row_text(1).startswith("KORVA-TEX"), what="repaint in 30 x 100")
        t.settle()
        assert t.cell(25, 80).char == "█" and t.cell(*grid_cell(205)).char == "═"
        assert all(t.row_text(r).strip() == "" for r in range(26, 31))
        assert t.text(1, 81, 20).strip() == ""
        d.press(b"o", [111])
        d.quit()


def test_pause_keeps_typed_keys(args):
    with Driver(args.driver) as d:
        t = d.term
        d.press(b"p", [112])
        t.wait_for("PAUSA", row=STATUS_ROW, col=1)
        t.send(b"z")
        t.settle(0.1)
        assert t.row_text(KEY_ROW).rstrip() == "KEY %d: 112" % d.count, "key shown during the pause"
        t.wait_for("FIN PAUSA", row=STATUS_ROW)
        d.expect([122])
        d.quit()


def test_suspend_and_resume(args):
    with Driver(args.driver) as d:
        t = d.term
        t.send(b"s")
        t.wait_for("SHELL> ")
        t.wait_until(lambda: not t.restore_problems(), what="the terminal to be given back")
        t.send(b"hola\r")
        t.wait_for("VUELTA: hola", row=STATUS_ROW)
        d.count += 1
        assert t.in_alternate_screen and not t.cooked()
        assert t.cell(*grid_cell(219)).char == "█" and t.row_text(1).startswith("KORVA-TEX")
        d.press(KEYS["f1"], [0, 59])
        d.quit()


def test_bell(args):
    with Driver(args.driver) as d:
        before = d.term.bells
        d.press(b"t", [116])
        d.term.wait_until(lambda: d.term.bells > before, what="a bell")
        d.quit()


def test_idle_costs_no_processor_time(args):
    with Driver(args.driver) as d:
        d.term.settle()

        def cpu_ticks():
            fields = open("/proc/%d/stat" % d.term.pid).read().rsplit(")", 1)[1].split()
            return int(fields[11]) + int(fields[12])  # utime + stime

        before = cpu_ticks()
        time.sleep(1.0)
        used = cpu_ticks() - before
        assert used <= 1, "waiting for a key used %d clock ticks in one second" % used
        d.quit()


def test_start_up_is_quick(args):
    start = time.monotonic()
    with Driver(args.driver) as d:
        took = time.monotonic() - start
        assert took < 1.0, "first screen after %.2f s" % took
        d.quit()


def test_glyphs_without_a_locale_set(args):
    env = program_environment({"LANG": None})
    with Driver(args.driver, env=env) as d:
        t = d.term
        assert t.cell(*grid_cell(1)).char == "☺" and t.cell(*grid_cell(164)).char == "ñ"
        d.press("ñ".encode(), [164])
        d.quit()


def test_each_update_is_one_write(args):
    with Driver(args.driver) as d:
        t = d.term
        t.settle()
        for key, codes in [(b"x", [120]), (KEYS["f5"], [0, 63]), (b"t", [116])]:
            before = t.write_calls()
            bells = t.bells
            d.press(key, codes)
            t.settle(0.05)
            assert t.write_calls() - before == 1, "key %r: %d writes" % (key, t.write_calls() - before)
        assert t.bells == bells + 1, "the bell goes out with its update"
        d.quit()


def test_key_wait_with_a_time_limit(args):
    with Driver(args.driver) as d:
        t = d.term
        d.press(b"w", [119])
        t.wait_for("PLAZO: nada", row=STATUS_ROW, timeout=3.0)
        # A key in time, and a lone Esc, which needs its own short wait.
        for data, text in [(b"z", "PLAZO: 122"), (b"\x1b", "PLAZO: 27"), (KEYS["down"], "PLAZO: 0 80")]:
            d.press(b"w", [119])
            t.send(data)
            t.wait_for(text, row=STATUS_ROW, timeout=3.0)
        d.press(b"y", [121])
        d.quit()


# Code page 437 codes and what a Latin-1 terminal shows for them: the
# character itself where Latin-1 has it, line drawing from the terminal's
# alternate character set (double lines drawn single), and an ASCII stand-in
# for the rest. Which line-drawing letters a terminal has is in its terminfo
# entry; only the VT100's own set is taken from it: the block and the arrows
# that the Linux console's entry adds come out as plain letters on many
# terminals that claim them, so both terminals get the stand-ins.
LATIN1_GLYPHS = [(164, "ñ"), (165, "Ñ"), (160, "á"), (130, "é"), (168, "¿"), (173, "¡"), (248, "°"), (225, "ß"),
                 (196, "─"), (179, "│"), (218, "┌"), (217, "┘"), (197, "┼"), (205, "─"), (186, "│"), (201, "┌"),
                 (188, "┘"), (177, "▒"), (243, "≤"), (227, "π"), (1, "o"), (224, "a"), (236, "8"), (159, "f"),
                 (65, "A")]
LATIN1_BY_TERM = {
    "xterm-256color": [(219, "#"), (26, ">"), (27, "<"), (24, "^"), (25, "v")],
    "linux": [(219, "#"), (26, ">"), (27, "<"), (24, "^"), (25, "v")],
}


def test_latin1_locale(args):
    for term, own in LATIN1_BY_TERM.items():
        with Driver(args.driver, env=latin1_environment(), utf8=False, term=term) as d:
            t = d.term
            wrong = ["%d: %r instead of %r" % (code, t.cell(*grid_cell(code)).char, glyph)
                     for code, glyph in LATIN1_GLYPHS + own if t.cell(*grid_cell(code)).char != glyph]
            assert not wrong, "%s: wrong glyphs: %s" % (term, ", ".join(wrong))
            out = bytes(t.output)
            assert b"\xf1" in out and "─".encode() not in out and "ñ".encode() not in out, \
                "%s: UTF-8 sent to a Latin-1 terminal" % term
            assert all(b < 0x80 or b >= 0xA0 for b in out), "%s: a C1 control byte was sent" % term
            # Keys arrive in Latin-1 too.
            d.press(b"\xf1", [164])
            d.press(b"\xd1", [165])
            d.press(KEYS["up"], [0, 72])
            d.quit()


def test_stop_signal_gives_the_terminal_back_and_takes_it_again(args):
    with Driver(args.driver) as d:
        t = d.term
        t.settle()
        mark = len(t.output)
        # Started in a session of its own, the driver is not stopped by
        # SIGTSTP (an orphaned process group); it gives the terminal back and
        # takes it again all the same.
        t.kill(signal.SIGTSTP)
        t.wait_until(lambda: t.output.find(b"\x1b[?1049h", mark) > t.output.find(b"\x1b[?1049l", mark) >= mark,
                     what="the screen left and taken again")
        t.wait_until(lambda: t.cell(*grid_cell(219)).char == "█", what="the repaint")
        assert not t.cooked()
        d.press(b"x", [120])
        d.quit()


def check_killed(args, sig):
    with Driver(args.driver) as d:
        d.term.kill(sig)
        status = d.term.wait_exit()
        assert status.signal == sig, "ended with %s, expected %s" % (status, signal.Signals(sig).name)
        d.term.assert_restored()


def test_sigterm_restores(args):
    check_killed(args, signal.SIGTERM)


def test_sighup_restores(args):
    check_killed(args, signal.SIGHUP)


def test_sigint_restores(args):
    check_killed(args, signal.SIGINT)


def test_sigsegv_restores(args):
    check_killed(args, signal.SIGSEGV)


def test_abort_restores(args):
    with Driver(args.driver) as d:
        d.term.send(b"k")
        status = d.term.wait_exit()
        assert status.signal == signal.SIGABRT, "ended with %s" % status
        d.term.assert_restored()


def test_report_after_restore(args):
    with Driver(args.driver) as d:
        t = d.term
        t.send(b"r")
        status = t.wait_exit()
        assert status.code == 3, "ended with %s" % status
        t.assert_restored()
        out = bytes(t.output)
        report = out.find(b"informe: fin de la prueba")
        left = out.rfind(b"\x1b[?1049l")
        assert report >= 0, "report not written"
        assert 0 <= left < report, "report written before the alternate screen was left"


if __name__ == "__main__":
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))  # the crash tests need no core files
    sys.exit(run_script(globals(), ("driver",)))
