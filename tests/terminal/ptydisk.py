# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The KORVA-TEX developers
"""What a test starts the program with: a student disk in a temporary folder
of its own and the program's environment (no settings of ours left over,
one locale when a test names one, the Latin-1 locale made if need be)."""

import atexit
import os
import shutil
import subprocess
import tempfile

__all__ = ["Disk", "SETTINGS", "FREE_DISK", "program_environment", "latin1_environment"]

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
# Ours, never the program's: a hand-over left over, our drive folders, our shell,
# and the traces of a multiplexer the tests themselves may run in.
_DROPPED = ("COMSPEC", "KORVATEX_COMMON", "KORVATEX_FRONT_END", "KORVATEX_TERMINAL", "KORVATEX_DRIVE_A",
            "KORVATEX_DRIVE_B", "KORVATEX_DRIVE_C", "TMUX", "TMUX_PANE", "STY", "WINDOW")


def program_environment(extra=None, latin1=False):
    """Our environment for the program: no COMSPEC, no hand-over left over
    (KORVATEX_COMMON, KORVATEX_FRONT_END, KORVATEX_TERMINAL), no drive folders
    of our own, no multiplexer's variables (TMUX, STY, ...), and /bin/sh as
    the shell; ``latin1``: the Latin-1 Spanish locale in force; then ``extra``
    (a value None removes that variable). When a locale is named (``latin1``,
    or LANG or LC_ALL in ``extra``), none of our locale variables stays beside
    it: Python itself sets LC_CTYPE=C.UTF-8 when LANG is unset, which would
    win over LANG."""
    env = dict(os.environ)
    for name in _DROPPED:
        env.pop(name, None)
    extra = dict(_latin1_locale() if latin1 else {}, **(extra or {}))
    if "LANG" in extra or "LC_ALL" in extra:
        for name in list(env):
            if name in _LOCALE_VARIABLES or name.startswith("LC_"):
                del env[name]
    env["SHELL"] = "/bin/sh"
    for name, value in extra.items():
        if value is None:
            env.pop(name, None)
        else:
            env[name] = value
    return env


_LATIN1 = "es_ES.ISO-8859-1"
_latin1_locale_variables = None


def _latin1_locale():
    """LANG (and LOCPATH) for a Latin-1 Spanish locale: the system's if it has
    one, otherwise one made with localedef in a temporary folder."""
    global _latin1_locale_variables
    if _latin1_locale_variables is None:
        env = {k: v for k, v in os.environ.items() if not k.startswith("LC_") and k not in ("LANG", "LANGUAGE")}
        env["LANG"] = _LATIN1
        probe = subprocess.run(["locale", "charmap"], env=env, capture_output=True, text=True)
        found = {"LANG": _LATIN1}
        if probe.stdout.strip() != "ISO-8859-1":
            folder = tempfile.mkdtemp(prefix="korvatex-locale-")
            atexit.register(shutil.rmtree, folder, True)
            made = subprocess.run(["localedef", "-i", "es_ES", "-f", "ISO-8859-1", os.path.join(folder, _LATIN1)],
                                  capture_output=True, text=True)
            if not os.path.exists(os.path.join(folder, _LATIN1, "LC_CTYPE")):
                raise AssertionError("cannot make the %s locale (localedef, package locales): %s%s"
                                     % (_LATIN1, made.stdout, made.stderr))
            env["LOCPATH"] = folder
            found["LOCPATH"] = folder
            probe = subprocess.run(["locale", "charmap"], env=env, capture_output=True, text=True)
            assert probe.stdout.strip() == "ISO-8859-1", "the made locale is not in force: %r" % probe.stdout
        _latin1_locale_variables = found
    return dict(_latin1_locale_variables)


def latin1_environment():
    """The program's environment with a Latin-1 Spanish locale in force."""
    return program_environment(latin1=True)
