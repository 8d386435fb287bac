# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The KORVA-TEX developers
"""The configuration screens and the file listing in an 80 x 25
pseudo-terminal: settings changed on the screen are there after a restart,
and drive A: (the student's folder) is listed page by page."""

import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ptyfront import LEVEL_ENTRY, TITLE_PROMPT, to_menu_bar  # noqa: E402
from ptyterm import SETTINGS, Term, program_environment, run_script  # noqa: E402
from ptyterm import Disk as DiskFolder  # noqa: E402


class Disk(DiskFolder):
    """A student disk folder, on which the program can be started again and again."""

    def start(self, args):
        return Term([args.program], cwd=self.path, env=program_environment())


def quit_from_bar(t):
    t.send_key("esc")
    t.wait_for("Desea Abandonar KORVA-TEX (S/N)", row=13)
    t.send(b"S")
    status = t.wait_exit()
    assert status.code == 0, status
    t.assert_restored()


def colour(t, row, col):
    c = t.cell(row, col)
    return (c.dos_fg, c.dos_bg)


def type_keys(t, text):
    for ch in text:
        t.send(ch)
        t.settle(0.02)


def submenu_waits(t):
    """The Modificar submenu is waiting on its first entry."""
    return t.text(12, 61, 12) == " Gráficos   " and colour(t, 12, 62) == (0, 7)


def test_penalty_and_monitor_are_kept_after_a_restart(args):
    with Disk() as disk:
        t = disk.start(args)
        try:
            to_menu_bar(t)
            t.send(b"c")
            t.wait_for("Visualizar", row=4, col=33)
            t.send(b"a")
            t.wait_for("Modificar", row=11, col=62)
            t.wait_until(lambda: submenu_waits(t), what="the submenu")
            assert t.text(4, 28, 29) == "[ C O N F I G U R A C I O N ]"
            assert t.text(13, 35, 3) == "VGA" and t.text(15, 34, 4) == " 10 "
            assert colour(t, 15, 7) == (14, 1) and colour(t, 15, 35) == (15, 1)

            # The penalty: a refused 0, a run of keys past the 16 cells, Esc
            # to erase them, then an accepted value.
            t.send(b"e")
            t.wait_until(lambda: t.text(15, 35, 16) == " " * 16 and t.cursor == (15, 35), what="the entry")
            assert t.cursor_visible
            bells = t.bells
            type_keys(t, "0")
            t.send_key("enter")
            t.wait_until(lambda: t.bells == bells + 1, what="the refusal")
            t.settle(0.05)
            assert t.text(15, 35, 16) == " " * 16
            type_keys(t, "12345678901234567890")
            t.wait_until(lambda: t.bells == bells + 5, what="four bells past the 16 cells")
            assert t.text(15, 35, 17) == "1234567890123456 "
            t.send_key("esc")
            t.wait_until(lambda: t.text(15, 35, 16) == " " * 16, what="Esc erasing the entry")
            type_keys(t, "42.5")
            t.send_key("enter")
            t.wait_until(lambda: submenu_waits(t), what="the submenu again")
            assert disk.read("mecgraph.ser") == b"N\r\n 42.5 \r\n 0 \r\n\r\n 20 \r\nC\r\n"

            # The monitor: a refused key, then M. Nothing is redrawn at once.
            t.send(b"m")
            t.wait_until(lambda: t.text(19, 35, 1) == "▬", what="the input mark")
            assert t.cell(19, 35).blink
            t.send(b"x")
            t.wait_until(lambda: t.bells == bells + 6, what="the refused key")
            t.send(b"m")
            t.wait_for("Monocromo", row=19, col=35)
            t.wait_until(lambda: submenu_waits(t), what="the submenu after Monitor")
            assert colour(t, 15, 7) == (14, 1), "the display keeps its colours"
            assert colour(t, 13, 62) == (7, 0), "the entries drawn again are monochrome"
            assert disk.read("mecgraph.ser") == b"N\r\n 42.5 \r\n 0 \r\n\r\n 20 \r\nM\r\n"

            t.send_key("esc")
            t.wait_for("Visualizar", row=4, col=33)
            t.settle(0.05)
            assert colour(t, 1, 35) == (7, 0), "the main screen in monochrome"
            t.send_key("esc")
            t.wait_gone("Visualizar", row=4)
            quit_from_bar(t)
        finally:
            t.close()

        t = disk.start(args)
        try:
            to_menu_bar(t)
            assert colour(t, 1, 35) == (7, 0), "monochrome after the restart"
            t.send(b"c")
            t.wait_for("Visualizar", row=4, col=33)
            t.send(b"v")
            t.wait_for("[ C O N F I G U R A C I O N ]", row=4, col=28)
            t.settle(0.05)
            assert t.text(15, 34, 6) == " 42.5 "
            assert t.text(19, 35, 9) == "Monocromo"
            assert colour(t, 15, 35) == (7, 0)
            t.send(b"x")
            t.wait_gone("PENALIZACION", row=15)
            t.settle(0.05)
            assert t.text(15, 7, 28) == " " * 28, "the display erased"
            assert t.text(4, 33, 10) == "Visualizar", "the pull-down open again"
        finally:
            t.close()


def test_start_up_choice_of_colour(args):
    with Disk() as disk:
        disk.write("mecgraph.ser", SETTINGS.replace(b"C\r\n", b"M\r\n"))
        t = disk.start(args)
        try:
            t.wait_for(TITLE_PROMPT, row=24)
            t.send(b"c")
            t.wait_for("Monocromo", row=8, col=3)
            t.settle(0.05)
            assert t.text(6, 1, 14) == "┌────────────┐"
            t.send(b"c")
            t.wait_for(LEVEL_ENTRY, row=4, col=15)
            t.settle(0.05)
            assert colour(t, 1, 35) == (15, 1), "the main screen in colour"
            assert disk.read("mecgraph.ser") == SETTINGS
        finally:
            t.close()


def test_listing_of_drive_a_page_by_page(args):
    with Disk() as disk:
        for n in range(1, 21):
            disk.write("F%02d.TXT" % n, b"x" * n)
        t = disk.start(args)
        try:
            to_menu_bar(t)
            t.send(b"f")
            t.wait_for("Listado de ficheros", row=6, col=4)
            t.send(b"l")
            t.wait_for(" Unidad ", row=7, col=10)
            t.wait_for("   C:   ", row=8, col=10)
            t.send(b"a")
            t.wait_for(" Directorio de A:\\", row=7, col=27)
            t.settle(0.05)
            assert t.text(5, 27, 30) == " El volumen de la unidad A es "
            assert t.text(6, 27, 10 + len(disk.path)) == " Carpeta: " + os.path.realpath(disk.path)
            assert colour(t, 5, 27) == (14, 4) and t.text(4, 26, 1) == "╔" and t.text(22, 80, 1) == "╝"
            # 22 files: ALUMNO.DAT, F01-F20, MECGRAPH.SER, then two lines of totals.
            assert t.text(9, 28, 12) == "alumno   dat"
            assert colour(t, 9, 28) == (15, 4)
            assert [t.text(row, 28, 12) for row in range(10, 22)] == ["F%02d      TXT" % n for n in range(1, 13)]

            t.send(b" ")
            t.wait_for("F13      TXT", row=9, col=28)
            t.settle(0.05)
            assert [t.text(row, 28, 12) for row in range(9, 17)] == ["F%02d      TXT" % n for n in range(13, 21)]
            assert t.text(17, 28, 12) == "mecgraph ser"
            assert t.text(18, 28, 19) == "      22 archivo(s)"
            assert t.text(19, 28 + 34, 13) == " bytes libres"
            assert t.text(20, 27, 53) == " " * 53 and t.text(21, 27, 53) == " " * 53

            t.send_key("esc")  # any key ends the last page, Esc too
            t.wait_gone(" Directorio de A:")
            t.wait_for("Fichero de alumno", row=4, col=4)
            t.settle(0.05)
            assert colour(t, 4, 4) == (0, 7), "the Files menu open again on its first entry"
            assert os.path.exists(os.path.join(disk.path, "ascii")), "the listing file stays"
            listing = disk.read("ascii").split(b"\r\n")
            assert listing[3] == b" Directorio de A:\\" and listing[5].startswith(b"alumno   dat")

            t.send_key("esc")
            t.wait_gone("Fichero de alumno", row=4)
            quit_from_bar(t)
        finally:
            t.close()


if __name__ == "__main__":
    sys.exit(run_script(globals(), ('program',)))
