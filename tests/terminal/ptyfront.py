# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The KORVA-TEX developers
"""The front end on a student disk, walked to the places the tests start from:
the main screen (the level table open), the menu bar, a level's first drill.

    with FrontEnd(args) as f:
        f.to_level_table()
        f.start_drill()
        ...
        f.quit()

The walks are also plain functions of a Term, for a program started some
other way (inside a mount namespace, from an installed package)."""

from ptydisk import Disk, program_environment
from ptyterm import Term

__all__ = ["FrontEnd", "TITLE_PROMPT", "LEVEL_ENTRY", "LESSONS", "to_main_menu", "to_level_table", "to_menu_bar",
           "start_drill", "quit_from_main_menu"]

#: The last row of the title, once it is finished.
TITLE_PROMPT = " C - Colores    Pulse ENTER para continuar..."
#: The first entry of the level table, which the main screen opens with.
LEVEL_ENTRY = "1 Ejercicios de teclado"
#: The lesson menu of level 1.
LESSONS = "[ L E C C I O N E S ]"


def to_main_menu(t):
    """Waits for the title to end and takes it with Enter: the main screen
    with the level table open."""
    t.wait_for(TITLE_PROMPT, row=24)
    t.send_key("enter")
    t.wait_for(LEVEL_ENTRY, row=4, col=15)
    t.settle(0.05)


#: The main screen opens with the level table: the same walk.
to_level_table = to_main_menu


def to_menu_bar(t):
    """The main screen, then Esc from the level table to the bare menu bar."""
    to_main_menu(t)
    t.send_key("esc")
    t.wait_gone(LEVEL_ENTRY, row=4)
    t.settle(0.05)


def start_drill(t):
    """From the level table: level 1, its first lesson, past the
    introduction to the first drill line."""
    t.send(b"1")
    t.wait_for(LESSONS, row=4)
    t.send_key("enter")
    t.wait_for("Teclas nuevas:", row=6, col=5)
    t.send_key("enter")
    t.wait_for("Línea 1 de", row=5, col=5)


def quit_from_main_menu(t):
    """Esc to the bar, Esc to the quit question, S: the program ends with
    status 0 and the terminal as it was."""
    t.send_key("esc")
    t.wait_gone(LEVEL_ENTRY, row=4)
    t.settle(0.05)
    t.send_key("esc")
    t.wait_for("Desea Abandonar KORVA-TEX (S/N)", row=13)
    t.send(b"S")
    status = t.wait_exit()
    assert status.code == 0, status
    t.assert_restored()


class FrontEnd:
    """The front end started on ``disk`` (default: a fresh disk holding the
    real exercise modules), in our environment with ``env`` added; the disk
    is removed at the end. ``term_options`` go to Term (answers, utf8, ...)."""

    def __init__(self, args, disk=None, env=None, **term_options):
        self.disk = disk if disk is not None else Disk(modules=args.exercises)
        try:
            self.term = Term([args.program], cwd=self.disk.path, env=program_environment(env), **term_options)
        except BaseException:
            self.disk.close()
            raise

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.term.close()
        self.disk.close()
        return False

    def to_main_menu(self):
        to_main_menu(self.term)

    def to_level_table(self):
        to_level_table(self.term)

    def to_menu_bar(self):
        to_menu_bar(self.term)

    def start_drill(self):
        start_drill(self.term)

    def quit(self):
        quit_from_main_menu(self.term)
