# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The KORVA-TEX developers
"""Keys in a pseudo-terminal where they are hardest to keep: across the hand-over
to an exercise module and back (typed ahead, and Ctrl-C / Ctrl-\\ in a storm),
pasted text (bracketed paste), and a terminal that speaks the progressive
keyboard protocol, beside one that answers only the device attributes query
and one that answers nothing."""

import fcntl
import os
import signal
import struct
import termios
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ptyfront import LESSONS, LEVEL_ENTRY, FrontEnd  # noqa: E402
from ptyterm import KEYS, run_script  # noqa: E402

TEXTS = "[ T E X T O S ]"
INTRODUCTION = "Teclas nuevas:"


# ---- typed ahead across the hand-over -------------------------------------------


def test_enter_enter_in_one_write_opens_the_lesson_introduction(args):
    for attempt in range(3):
        with FrontEnd(args) as c:
            t = c.term
            c.to_level_table()
            # The first Enter starts level 1; the second, read by the front
            # end before the exec, chooses the first lesson in the module.
            t.send(b"\r\r")
            t.wait_for(INTRODUCTION, row=6, col=5)
            assert t.text(4, 5, 11) == " LECCION01 ", "attempt %d\n%s" % (attempt, t.dump())


def test_a_burst_across_both_hand_overs_ends_where_the_keys_lead(args):
    with FrontEnd(args) as c:
        t = c.term
        c.to_level_table()
        # Into level 1, about in its lesson menu, back to the front end with
        # Esc, down to level 2 and into it, about in its text menu, then its
        # fourth text's screen: 10,005 keys in one write (30 KB, within what a
        # hand-over carries), read by three programs in turn.
        burst = b"\r" + (KEYS["down"] + KEYS["up"]) * 2500 + KEYS["esc"]
        burst += KEYS["down"] + b"\r" + (KEYS["up"] + KEYS["down"]) * 2498 + KEYS["home"] + KEYS["down"] * 3 + b"\r"
        t.send(burst)
        t.wait_for("Objetivo", row=21, timeout=15)
        t.settle(0.2)
        assert t.find("VELOC1-04", row=4), t.dump()
        assert t.text(2, 4, 22) == "Ejercicios Velocidad I", t.dump()
        assert not c.disk.exists("CURSO.INF"), "no lesson was typed"


def test_the_screen_the_keys_lead_to_is_right_after_a_hand_back(args):
    with FrontEnd(args) as c:
        t = c.term
        c.to_level_table()
        t.send(b"1")
        t.wait_for(LESSONS, row=4)
        t.settle(0.05)
        # Esc leaves the module; Down Down Enter, typed while it hands back
        # (a lone Esc first, then the rest), start level 3 from the front end.
        t.send(KEYS["esc"])
        time.sleep(0.03)
        t.send(KEYS["down"] + KEYS["down"] + b"\r")
        t.wait_for(TEXTS, row=4)
        c.term.settle(0.1)
        assert t.text(4, 33, 15) == TEXTS, t.dump()


def test_keys_typed_as_the_shell_ends_belong_to_the_front_end(args):
    with FrontEnd(args) as c:
        t = c.term
        c.to_menu_bar()
        t.send(b"f")
        t.wait_for("Sistema DOS", row=7)
        t.send(b"s")
        t.wait_for("Teclee EXIT y pulse (INTRO) para volver a KORVA-TEX", row=1, col=1)
        t.wait_until(t.cooked, what="the shell's line mode")
        t.settle(0.1)
        # The shell reads its line; the "f" behind it, in the same write, is
        # the front end's: it opens the Files menu once the program is back.
        t.send(b"exit\rf")
        t.wait_for("Fichero de alumno", row=4, col=4)
        assert t.text(1, 35, 13) == "[ KORVA-TEX ]", t.dump()
        t.send_key("esc")
        t.wait_gone("Fichero de alumno", row=4)
        t.settle(0.05)
        t.send_key("esc")
        t.wait_for("Desea Abandonar KORVA-TEX (S/N)", row=13)
        t.send(b"S")
        assert t.wait_exit().code == 0
        t.assert_restored()


def test_a_command_typed_as_the_shells_hint_shows_reaches_the_shell(args):
    with FrontEnd(args) as c:
        t = c.term
        c.to_menu_bar()
        for n in range(20):
            t.send(b"f")
            t.wait_for("Sistema DOS", row=7)
            t.send(b"s")
            # Typed the moment the hint shows: the shell reads it as its line.
            t.wait_for("Teclee EXIT y pulse (INTRO) para volver a KORVA-TEX", row=1, col=1)
            t.send(b"echo vuelta-$((%d+1000))\r" % n)
            t.wait_for("vuelta-%d" % (n + 1000))
            t.send(b"exit\r")
            t.wait_for("[ KORVA-TEX ]", row=1, col=35)
            t.wait_gone("Teclee EXIT", row=1)
            t.settle(0.05)
        t.send_key("esc")
        t.wait_for("Desea Abandonar KORVA-TEX (S/N)", row=13)
        t.send(b"S")
        assert t.wait_exit().code == 0
        t.assert_restored()


# ---- Ctrl-C and Ctrl-\ are keys at every hand-over --------------------------------


class Storm:
    """Ctrl-C and Ctrl-\\ typed in turn every 0.5 ms, held off while a lone
    Esc must stand alone (ESC followed at once by Ctrl-C is Alt-Ctrl-C)."""

    def __init__(self, term):
        self.term = term
        self.sent = 0
        self.held = threading.Event()
        self.stop = threading.Event()
        self.thread = threading.Thread(target=self.run, daemon=True)

    def run(self):
        keys = (b"\x03", b"\x1c")
        while not self.stop.is_set():
            if not self.held.is_set():
                try:
                    os.write(self.term.master, keys[self.sent % 2])
                    self.sent += 1
                except (BlockingIOError, OSError):
                    pass
            time.sleep(0.0005)

    def hold(self):
        self.held.set()

    def go_on(self):
        self.held.clear()

    def __enter__(self):
        self.thread.start()
        return self

    def __exit__(self, *exc):
        self.stop.set()
        self.thread.join()
        return False


def test_interrupt_keys_at_thirty_hand_overs_each_way_are_never_signals(args):
    with FrontEnd(args) as c:
        t = c.term
        c.to_level_table()
        pid = t.pid  # exec keeps it: the same process all along
        with Storm(t) as storm:
            for round_trip in range(30):
                t.send(b"\r")  # the front end hands over to level 1
                t.wait_for(LESSONS, row=4, timeout=10)
                assert t.running(), "ended in round %d" % round_trip
                # A lone Esc: the storm waits until the module has taken it
                # as Esc (its menu gone), and goes on while it hands back.
                storm.hold()
                time.sleep(0.03)
                t.send(KEYS["esc"])
                t.wait_gone(LESSONS, row=4, timeout=10)
                storm.go_on()
                t.wait_for(LEVEL_ENTRY, row=4, col=15, timeout=10)
                assert t.running(), "ended in round %d" % round_trip
        assert storm.sent > 1000, storm.sent
        t.settle(0.1)
        assert t.running() and t.pid == pid
        c.quit()


# ---- bracketed paste ---------------------------------------------------------------


def test_pasted_text_goes_into_a_field_as_if_typed(args):
    with FrontEnd(args) as c:
        t = c.term
        c.to_level_table()
        assert t.bracketed_paste, "the front end turns bracketed paste on"
        t.send_key("left")
        t.wait_for("Fichero de alumno", row=4, col=4)
        t.send(b"f")
        t.wait_for("Introducir", row=8, col=17)
        t.send(b"i")
        t.wait_until(lambda: t.text(8, 66, 1) == ">", what="the age field")
        bells = t.bells
        t.paste("1,4")  # the comma is refused, as when typed
        t.wait_for("14", row=8, col=67)
        t.wait_until(lambda: t.bells > bells, what="the refused comma's bell")
        t.send_key("enter")
        t.wait_until(lambda: t.text(10, 20, 1) == ">", what="the town field")
        t.paste("Logroño\r")  # a pasted line end ends the field as Enter does
        t.wait_for("Logroño", row=10, col=21)
        t.wait_until(lambda: t.text(10, 60, 1) == ">", what="the next field")
        t.kill(signal.SIGTERM)
        t.wait_exit()
        t.assert_restored()


def test_an_unended_paste_times_out_and_never_crosses_a_hand_over(args):
    with FrontEnd(args) as c:
        t = c.term
        c.to_level_table()
        # Inside a paste whose end never comes, Esc is dropped ...
        t.send(b"\x1b[200~x")
        t.settle(0.05)
        t.send_key("esc")
        t.settle(0.3)
        assert t.find(LEVEL_ENTRY, row=4, col=15) is not None, "Esc inside the paste is not a key"
        # ... until no byte has come for a while: then it acts again.
        time.sleep(1.0)
        t.send_key("esc")
        t.wait_gone(LEVEL_ENTRY, row=4)
        t.settle(0.05)
        t.send_key("enter")
        t.wait_for(LEVEL_ENTRY, row=4, col=15)
        t.settle(0.05)
        # A paste open as the module takes over is closed for it: its Esc acts
        # at once, long before a paste's time-out.
        t.send(b"1\x1b[200~y")
        t.wait_for(LESSONS, row=4)
        t.settle(0.05)
        started = time.monotonic()
        t.send_key("esc")
        t.wait_for(LEVEL_ENTRY, row=4, col=15)
        took = time.monotonic() - started
        assert took < 0.7, "Esc in the module took %.2f s: the paste crossed the hand-over" % took
        c.quit()


def test_esc_and_a_letter_in_one_piece_inside_gnu_screen(args):
    # GNU screen sends an Esc typed just before a letter in one piece with it.
    with FrontEnd(args, env={"STY": "4242.pts-1.aula"}) as c:
        t = c.term
        c.to_level_table()
        t.send(b"\x1b" b"f")
        t.wait_for("Fichero de alumno", row=4, col=4)
        assert t.find(LEVEL_ENTRY, row=4, col=15) is None, "Esc closed the level table, f opened the Files menu"
        t.send_key("esc")
        t.wait_gone("Fichero de alumno", row=4)
        t.settle(0.05)
        t.send_key("esc")
        t.wait_for("Desea Abandonar KORVA-TEX (S/N)", row=13)
        t.send(b"S")
        assert t.wait_exit().code == 0


def test_an_answer_still_coming_when_a_signal_ends_the_program_is_read_first(args):
    # A terminal that answers the start-up queries late: the program is
    # ended by a signal before the answer comes, and its handler reads the
    # answer before giving the terminal back, so that nothing of it is echoed
    # or left in the terminal's input for the shell.
    with FrontEnd(args) as f:
        t = f.term
        t.wait_until(lambda: b"\x1b[c" in bytes(t.output), what="the start-up queries")
        t.kill(signal.SIGTERM)
        time.sleep(0.02)
        t.send(b"\x1b[?62;22c")
        status = t.wait_exit()
        assert status.signal == signal.SIGTERM, status
        t.settle(0.1)
        waiting = struct.unpack("i", fcntl.ioctl(t.slave, termios.FIONREAD, b"\0\0\0\0"))[0]
        assert waiting == 0, "%d bytes of the answer left for the shell" % waiting
        assert b"62;22c" not in bytes(t.output), "the answer was echoed"
        t.assert_restored()


def test_the_modules_turn_bracketed_paste_on_and_off(args):
    with FrontEnd(args) as c:
        t = c.term
        c.to_level_table()
        t.send(b"1")
        t.wait_for(LESSONS, row=4)
        assert t.bracketed_paste
        t.send_key("esc")
        t.wait_for(LEVEL_ENTRY, row=4, col=15)
        assert t.bracketed_paste
        c.quit()


# ---- the keyboard protocol ----------------------------------------------------------


def esc_latency(t):
    """Seconds from Esc at the level table to the menu bar's screen, and back."""
    t.settle(0.05)
    started = time.monotonic()
    t.send_key("esc")
    t.wait_gone(LEVEL_ENTRY, row=4)
    took = time.monotonic() - started
    t.settle(0.05)
    t.send_key("enter")
    t.wait_for(LEVEL_ENTRY, row=4, col=15)
    return took


def test_keyboard_protocol_esc_at_once_and_popped_on_every_way_out(args):
    with FrontEnd(args, answers="protocol") as c:
        t = c.term
        c.to_level_table()
        assert t.queries == 1, t.queries
        t.wait_until(lambda: t.protocol_stack == [1], what="flag 1 pushed")
        best = min(esc_latency(t) for _ in range(5))
        assert best < 0.015, "Esc took %.1f ms at best" % (best * 1000)
        # Hand-over and back: each program pops what it pushed.
        t.send(b"1")
        t.wait_for(LESSONS, row=4)
        t.wait_until(lambda: t.protocol_stack == [1], what="the module's flags")
        t.send_key("esc")
        t.wait_for(LEVEL_ENTRY, row=4, col=15)
        t.wait_until(lambda: t.protocol_stack == [1], what="the front end's flags again")
        # Keys the protocol changes arrive as the same keys.
        t.send(b"\x1b[27u")  # Esc: to the menu bar
        t.wait_gone(LEVEL_ENTRY, row=4)
        t.settle(0.05)
        t.send(b"f")
        t.wait_for("Fichero de alumno", row=4, col=4)
        # A stop request: the flags off while stopped, then on again (started
        # in a session of its own, the program is not stopped by it, an
        # orphaned process group, but gives the terminal back all the same).
        t.settle(0.05)
        mark = len(t.output)
        t.kill(signal.SIGTSTP)
        t.wait_until(lambda: b"\x1b[>1u" in bytes(t.output[mark:]), what="the flags pushed on continuing")
        after = bytes(t.output[mark:])
        assert after.find(b"\x1b[<u") < after.find(b"\x1b[>1u") and after.find(b"\x1b[?2004l") >= 0, after
        assert t.protocol_stack == [1]
        # A fatal signal: popped.
        t.kill(signal.SIGTERM)
        t.wait_exit()
        t.assert_restored()


def test_keyboard_protocol_popped_on_quit_and_around_the_shell(args):
    with FrontEnd(args, answers="protocol") as c:
        t = c.term
        c.to_level_table()
        t.wait_until(lambda: t.protocol_stack == [1], what="flag 1 pushed")
        t.send_key("esc")
        t.wait_gone(LEVEL_ENTRY, row=4)
        t.settle(0.05)
        t.send(b"f")
        t.wait_for("Sistema DOS", row=7)
        t.send(b"s")
        t.wait_for("Teclee EXIT y pulse (INTRO) para volver a KORVA-TEX", row=1, col=1)
        t.wait_until(lambda: not t.protocol_stack and not t.bracketed_paste, what="the modes off in the shell")
        # Typed once the shell's line mode is on (bytes that come before are
        # taken as raw bytes by the terminal's line discipline).
        t.wait_until(t.cooked, what="the shell's line mode")
        t.send(b"exit\r")
        t.wait_for("[ KORVA-TEX ]", row=1, col=35)
        t.wait_until(lambda: t.protocol_stack == [1] and t.bracketed_paste, what="the modes on again")
        t.settle(0.1)
        t.send_key("esc")
        t.wait_for("Desea Abandonar KORVA-TEX (S/N)", row=13)
        t.send(b"S")
        assert t.wait_exit().code == 0
        t.assert_restored()


def test_without_the_protocol_esc_waits_and_late_answers_are_no_keys(args):
    for answers in ("legacy", None):
        with FrontEnd(args, answers=answers) as c:
            t = c.term
            c.to_level_table()
            assert t.queries == 1
            t.settle(0.1)
            assert not t.protocol_stack, "never pushed on a terminal without the protocol"
            took = esc_latency(t)
            assert took >= 0.019, "%s: Esc acted after %.1f ms" % (answers, took * 1000)
            # Answers that come late, cut in two: no key, no bell, nothing drawn.
            t.settle(0.05)
            before, bells = [t.row_text(r) for r in range(1, 26)], t.bells
            t.send(b"\x1b[?0")
            time.sleep(0.005)
            t.send(b"u\x1b[?62;22c")
            t.settle(0.1)
            assert [t.row_text(r) for r in range(1, 26)] == before and t.bells == bells, t.dump()
            c.quit()


if __name__ == "__main__":
    sys.exit(run_script(globals(), ("program", "exercises")))
