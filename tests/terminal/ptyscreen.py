# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The KORVA-TEX developers
"""The tests' screen reader: a pyte screen that knows what the program sends
beyond pyte 0.8 (REP, blink and bright colours kept apart from bold, scroll
up and down, a count of bells), and cells read as DOS colours. ptyterm's Term
feeds it; ScreenReader and screen_of use it alone.

Run with /usr/bin/python3 (python3-pyte is a Debian package).
"""

from collections import namedtuple

import pyte
from pyte import graphics

__all__ = ["Cell", "ScreenReader", "screen_of", "ANSI_NAMES"]

_ANSI_NAMES = ["black", "red", "green", "brown", "blue", "magenta", "cyan", "white"]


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
