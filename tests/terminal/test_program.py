# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The KORVA-TEX developers
"""The whole program in an 80 x 25 pseudo-terminal, on a prepared student
disk, driven by the keys a terminal sends: the paths a student walks."""

import os
import random
import resource
import shutil
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ptyfront import LEVEL_ENTRY, TITLE_PROMPT, FrontEnd  # noqa: E402
from ptyterm import (KEYS, SETTINGS, Disk, latin1_environment, run_script,  # noqa: E402
                     screen_of)



class Program(FrontEnd):
    """The program started on a fresh disk folder (``module``: the stand-in
    module copied in under that name; ``settings``: False, no mecgraph.ser).
    The stand-in module notes what it got in record.txt on the disk."""

    def __init__(self, args, module=None, env=None, settings=True, **term_options):
        disk = Disk(settings=SETTINGS if settings else None, modules={module: args.module} if module else None)
        super().__init__(args, disk, env=dict(env or {}, KORVATEX_TEST_RECORD=disk.file_path("record.txt")),
                         **term_options)


def colour(t, row, col):
    c = t.cell(row, col)
    return (c.dos_fg, c.dos_bg)


def highlighted_title(t):
    return [i + 1 for i, col in enumerate((4, 15, 32)) if colour(t, 2, col) == (0, 7)]


def files_entry(t):
    """The highlighted entry (1-5) of the open Files pull-down, else None."""
    if not t.find("Fichero de alumno", row=4, col=4):
        return None
    rows = [r for r in range(4, 9) if colour(t, r, 3) == (0, 7)]
    return rows[0] - 3 if len(rows) == 1 else None


def blank_screen(screen):
    """True when every cell shows a blank on black (or the default background)."""
    return all(screen.buffer[y][x].data in ("", " ") and screen.buffer[y][x].bg in ("black", "default")
               for y in range(screen.lines) for x in range(screen.columns))


def terminfo_without_alternate_screen(folder):
    """Compiles into ``folder`` an xterm-256color entry without smcup/rmcup; returns it for TERMINFO."""
    source = subprocess.run(["infocmp", "-1", "-x", "xterm-256color"], capture_output=True, text=True,
                            check=True).stdout
    kept = [line for line in source.splitlines() if not line.strip().startswith(("smcup=", "rmcup="))]
    path = os.path.join(folder, "xterm-256color.src")
    with open(path, "w") as f:
        f.write("\n".join(kept) + "\n")
    subprocess.run(["tic", "-x", "-o", folder, path], check=True, capture_output=True)
    return folder


def test_startup_screen_and_title(args):
    with Program(args) as p:
        t = p.term
        t.wait_for(TITLE_PROMPT, row=24, col=1)
        assert t.text(1, 35, 13) == "[ KORVA-TEX ]"
        assert colour(t, 1, 35) == (15, 1), colour(t, 1, 35)
        assert colour(t, 2, 4) == (11, 1) and colour(t, 2, 5) == (14, 1)
        assert colour(t, 24, 2) == (15, 0)
        assert t.text(23, 1, 36) == " Curso de Mecanografia por Ordenador"
        assert t.text(5, 32, 1) == "┌" and t.text(21, 79, 1) == "┘"
        # The title rises into the window: block letters appear on row 19.
        t.wait_until(lambda: "█" in t.text(19, 35, 42), what="the title on row 19")
        assert colour(t, 19, 35 + t.text(19, 35, 42).index("█")) == (15, 0)
        assert highlighted_title(t) == []


def test_key_opens_main_screen_with_level_table(args):
    with Program(args) as p:
        p.to_main_menu()
        t = p.term
        assert highlighted_title(t) == [2]
        assert t.text(4, 14, 28) == " 1 Ejercicios de teclado    "
        assert colour(t, 4, 14) == (0, 7), "entry 1 highlighted"
        assert colour(t, 5, 15) == (11, 1) and colour(t, 5, 16) == (14, 1)
        assert t.text(23, 37, 44) == " │ Mecanografía │  Niveles 3   │  Ver. 3.1  "
        assert t.row_text(24) == "   F1=Ayuda     Selección = → ← ↑ ↓.     Seleccionar ◄──┘.       Salir - Esc    "
        assert colour(t, 24, 54) == (15, 0)
        assert t.text(5, 55, 23) == "M E C A N O G R A F I A"
        assert colour(t, 5, 55) == (15, 2)


def test_trip_through_the_titles(args):
    with Program(args) as p:
        p.to_main_menu()
        t = p.term
        t.send_key("left")
        t.wait_for("Fichero de alumno", row=4, col=4)
        assert highlighted_title(t) == [1]
        t.send_key("right")
        t.wait_for(LEVEL_ENTRY, row=4, col=15)
        t.settle(0.05)
        assert highlighted_title(t) == [2]
        t.send_key("down")
        t.settle(0.05)
        assert colour(t, 5, 14) == (0, 7)
        t.send_key("esc")
        t.wait_gone(LEVEL_ENTRY, row=4)
        bells = t.bells
        t.send_key("right")
        t.wait_until(lambda: highlighted_title(t) == [3], what="Configuración highlighted")
        t.settle(0.05)
        assert t.bells == bells + 1, "the last title sounds the limit tone"
        t.send_key("left")
        t.send_key("left")
        t.wait_until(lambda: highlighted_title(t) == [1], what="Ficheros highlighted")
        t.send(b"f")
        t.wait_for("Fichero de alumno", row=4, col=4)


def test_help_window(args):
    with Program(args) as p:
        p.to_menu_bar()
        t = p.term
        t.send_key("f1")
        t.wait_for("Seleccione mediante las flechas del cursor", row=13, col=22)
        assert t.text(14, 22, 42) == "la opción deseada y pulse (INTRO), o bien,"
        assert t.text(17, 53, 11) == "Pulse INTRO"
        assert t.cell(17, 53).blink
        assert colour(t, 12, 17) == (14, 1)
        t.send(b"x")
        t.settle(0.05)
        assert t.find("Pulse INTRO", row=17)
        t.send_key("enter")
        t.wait_gone("Pulse INTRO", row=17)
        assert colour(t, 13, 22) == (7, 0) or colour(t, 13, 22)[1] == 0


def test_quit_dialog_yes_ends_cleanly(args):
    with Program(args) as p:
        p.to_menu_bar()
        t = p.term
        t.send_key("esc")
        t.wait_for("Desea Abandonar KORVA-TEX (S/N)", row=13, col=25)
        assert t.cell(13, 25).blink
        t.send(b"y")
        t.send_key("enter")
        t.settle(0.1)
        assert t.find("Desea Abandonar", row=13)
        t.send(b"n")
        t.wait_gone("Desea Abandonar", row=13)
        t.settle(0.05)
        assert highlighted_title(t) == [2]
        t.send_key("esc")
        t.wait_for("Desea Abandonar KORVA-TEX (S/N)", row=13)
        t.send(b"S")
        status = t.wait_exit()
        assert status.code == 0, status
        t.assert_restored()
        # Before the alternate screen was left, the cleared screen was sent.
        shown = screen_of(t.output[:t.output.rfind(b"\x1b[?1049l")])
        assert blank_screen(shown), "the screen was not cleared before quitting"


def test_quit_without_an_alternate_screen_leaves_it_cleared(args):
    folder = tempfile.mkdtemp(prefix="korvatex-terminfo-")
    try:
        with Program(args, env={"TERMINFO": terminfo_without_alternate_screen(folder)}) as p:
            p.to_menu_bar()
            t = p.term
            assert not t.in_alternate_screen
            t.send_key("esc")
            t.wait_for("Desea Abandonar KORVA-TEX (S/N)", row=13)
            t.settle(0.05)
            mark = len(t.output)
            t.send(b"S")
            status = t.wait_exit()
            assert status.code == 0, status
            t.assert_restored()
            assert blank_screen(t.screen), "left on the screen after quitting:\n" + t.dump()
            assert t.cursor == (1, 1), "the cursor stands at %s" % (t.cursor,)
            after = bytes(t.output[mark:])
            assert b"\x1b[2J" in after and b"\x1b[?1049" not in after, after
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def test_ten_thousand_arrow_keys_in_one_burst(args):
    # Down and Up in the level table and the Files pull-down, switching between
    # them with Left and Right; the entries stay within 1-3 on the way, so the
    # last four keys reach a state (Files, "Sistema DOS") no earlier moment has.
    rng = random.Random(11)
    keys, title, entry = [], 2, 1
    while len(keys) < 9995:
        r = rng.random()
        if r < 0.02:
            keys.append("left" if title == 2 else "right")
            title, entry = 3 - title, 1
        elif (r < 0.51 and entry < 3) or entry == 1:
            keys.append("down")
            entry += 1
        else:
            keys.append("up")
            entry -= 1
    keys.append("right" if title == 1 else "up")
    keys += ["left", "down", "down", "down"]
    assert len(keys) == 10000
    with Program(args) as p:
        p.to_main_menu()
        t = p.term
        t.send(b"".join(KEYS[k] for k in keys))
        t.wait_until(lambda: files_entry(t) == 4 and highlighted_title(t) == [1], timeout=60,
                     what="the Files pull-down with Sistema DOS highlighted")
        t.settle(0.2)
        assert files_entry(t) == 4 and highlighted_title(t) == [1] and t.find(LEVEL_ENTRY) is None
        assert t.running()


def test_keys_are_dropped_while_the_window_is_too_small(args):
    # Each case: the window size, keys that would act on the unseen screen.
    with Program(args, module="nivel-i.tbc") as p:
        p.to_main_menu()
        t = p.term
        record = p.disk.file_path("record.txt")
        settings = p.disk.file_path("mecgraph.ser")
        before = open(settings, "rb").read(), os.stat(settings).st_mtime_ns

        def while_small(rows, cols, data):
            bells = t.bells
            t.resize(rows, cols)
            t.wait_for("Amplíe la ventana a 80 × 25")
            t.send(data)
            t.wait_until(lambda: t.bells > bells, what="a bell for the dropped keys")
            t.settle(0.1)
            t.resize(25, 80)
            t.wait_gone("Amplíe")
            t.settle(0.1)

        # Level table open: "1" and Enter would start the module.
        while_small(24, 80, b"1\r")
        assert t.find(LEVEL_ENTRY, row=4, col=15) and not os.path.exists(record), "the module was started"
        t.send_key("esc")
        t.wait_gone(LEVEL_ENTRY, row=4)
        t.settle(0.05)
        # Menu bar: "c", Down, Enter would change the settings.
        while_small(25, 79, b"c" + KEYS["down"] + b"\r")
        assert highlighted_title(t) == [2] and t.find("Fichero de alumno") is None
        assert (open(settings, "rb").read(), os.stat(settings).st_mtime_ns) == before, "mecgraph.ser rewritten"
        # Menu bar: Enter Esc Esc S would quit.
        while_small(24, 80, b"\r\x1b\x1bS")
        assert t.running() and highlighted_title(t) == [2] and t.find("Desea Abandonar") is None
        # At full size the keys act again.
        t.send_key("esc")
        t.wait_for("Desea Abandonar KORVA-TEX (S/N)", row=13)
        t.send(b"S")
        assert t.wait_exit().code == 0


def test_interrupt_keys_around_the_shell_are_never_signals(args):
    # The shell ends at once; Ctrl-\\ and Ctrl-C arrive all the time, also in
    # the moments the terminal changes mode. Neither the program nor the
    # child before it starts the shell may act on them as signals.
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
    with Program(args, env={"SHELL": "/bin/true"}) as p:
        p.to_menu_bar()
        t = p.term
        stop = threading.Event()

        def storm():
            n = 0
            while not stop.is_set():
                try:
                    os.write(t.master, b"\x03" if n % 4 == 0 else b"\x1c")
                except (BlockingIOError, OSError):
                    pass
                n += 1
                time.sleep(0.0005)

        sender = threading.Thread(target=storm)
        sender.start()
        try:
            for _ in range(30):
                t.send(b"f")
                t.wait_until(lambda: files_entry(t) == 1, what="the Files pull-down")
                t.send(b"s")
                t.wait_until(lambda: highlighted_title(t) == [1] and files_entry(t) is None
                             and t.find("Teclee EXIT") is None, what="the menu bar after the shell")
                assert t.running(), "the program ended"
        finally:
            stop.set()
            sender.join()
        assert t.running() and t.in_alternate_screen and not t.cooked()
        assert b"\x1b[?1049l" not in t.output, "the terminal was given back on the way"


def test_latin1_locale_start_up_screen(args):
    # The program in es_ES.ISO-8859-1 (Latin-1) and nothing else: no LC_*
    # variable of ours beside it, also when LANG is unset here.
    with Program(args, env=latin1_environment(), utf8=False) as p:
        t = p.term
        t.wait_for(TITLE_PROMPT, row=24, col=1)
        assert t.text(1, 35, 13) == "[ KORVA-TEX ]"
        assert t.text(5, 32, 1) == "┌" and t.text(21, 79, 1) == "┘"
        assert "─".encode() not in bytes(t.output)
        p.to_main_menu()
        assert t.text(23, 37, 44) == " │ Mecanografía │  Niveles 3   │  Ver. 3.1  "
        assert t.row_text(24) == "   F1=Ayuda     Selección = > < ^ v.     Seleccionar <──┘.       Salir - Esc    ", \
            t.row_text(24)


def test_dos_shell_and_back(args):
    with Program(args) as p:
        p.to_menu_bar()
        t = p.term
        t.send(b"f")
        t.wait_for("Sistema DOS", row=7)
        t.send(b"s")
        t.wait_for("Teclee EXIT y pulse (INTRO) para volver a KORVA-TEX", row=1, col=1)
        assert t.cooked(), "the shell's line mode is set before its hint shows"
        t.send(b"echo dentro-del-$((40+2))\r")
        t.wait_for("dentro-del-42")
        assert t.cooked(), "the shell has the terminal in its usual mode"
        assert t.in_alternate_screen and t.find("Teclee EXIT", row=1, col=1), "the hint stays while the shell runs"
        assert t.cursor_visible
        t.send(b"exit\r")
        t.wait_for("[ KORVA-TEX ]", row=1, col=35)
        t.wait_until(lambda: highlighted_title(t) == [1], what="Ficheros highlighted")
        t.settle(0.05)
        assert t.find("Fichero de alumno") is None, "no pull-down open"
        t.send_key("f1")
        t.wait_for("Pulse INTRO", row=17)


def test_level_one_through_a_module_and_back(args):
    with Program(args, module="nivel-i.tbc") as p:
        p.to_main_menu()
        t = p.term
        t.send(b"1")
        record = p.disk.file_path("record.txt")
        t.wait_until(lambda: os.path.exists(record), what="the module to run")
        t.wait_for(LEVEL_ENTRY, row=4, col=15)
        t.settle(0.1)
        with open(record) as f:
            line = f.read().splitlines()[0]
        assert line.split("\t") == ["1991 1 0", "nivel-i.tbc"], line
        assert highlighted_title(t) == [2]
        assert t.find("Pulse ENTER para continuar") is None, "no title sequence after the return"
        assert t.running()


def test_missing_module_shows_the_error_screen(args):
    with Program(args, module="nivel-i.tbc") as p:
        p.to_main_menu()
        t = p.term
        t.send(b"2")
        t.wait_for("[ TRATAMIENTO DE ERRORES ]", row=7, col=30)
        assert t.text(9, 25, 4) == " 53 "
        assert t.text(13, 25, 12) == "KORVATEX.EXE"
        assert t.text(15, 25, 43) == "FICHERO NO LOCALIZADO EN LA UNIDAD ASIGNADA"
        assert t.cell(17, 12).blink and t.text(17, 12, 13) == "Pulsa (ENTER)"
        assert colour(t, 9, 15) == (14, 1)
        t.send_key("down")
        t.wait_gone("TRATAMIENTO DE ERRORES")
        t.settle(0.05)
        assert highlighted_title(t) == [2], "back at the menu bar"
        assert t.find(LEVEL_ENTRY) is None
        assert not os.path.exists(p.disk.file_path("record.txt")), "no module ran"


def test_sigterm_restores_the_terminal(args):
    with Program(args) as p:
        p.to_main_menu()
        p.term.kill()
        status = p.term.wait_exit()
        assert status.signal == 15, status
        p.term.assert_restored()


def test_without_settings_it_ends_at_once_with_a_report(args):
    with Program(args, settings=False) as p:
        t = p.term
        status = t.wait_exit()
        assert status.code not in (0, None), status
        t.assert_restored()
        assert "error 53" in bytes(t.output).decode("utf-8", "replace")
        assert b"[ KORVA-TEX ]" not in bytes(t.output), "nothing of the start-up screen was drawn"


if __name__ == "__main__":
    sys.exit(run_script(globals(), ('program', 'module')))
