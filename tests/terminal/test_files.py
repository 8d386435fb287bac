# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The KORVA-TEX developers
"""The real program in a pseudo-terminal on disks that hold what they should
not: settings files that are devices, fifos, folders or huge, a settings file
that may not be written or is a link, a start-up that fails at every restart,
and a common block in a form the front end does not write. Each ends with a
clear error screen or the short report, nothing lost and the terminal clean."""

import os
import shutil
import stat
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ptyfront import LEVEL_ENTRY, TITLE_PROMPT  # noqa: E402
from ptyterm import SETTINGS, Term, program_environment, run_script  # noqa: E402
from ptyterm import Disk as DiskFolder  # noqa: E402


class Disk(DiskFolder):
    """A disk folder prepared by `make(folder)`, the program started on it."""

    def __init__(self, args, make=None, env=None):
        super().__init__(settings=None if make else SETTINGS)
        if make:
            make(self.path)
        self.started = time.monotonic()
        self.term = Term([args.program], cwd=self.path, env=program_environment(env))

    def __exit__(self, *exc):
        self.term.close()
        self.close()
        return False

    def output(self):
        return bytes(self.term.output).decode("utf-8", "replace")


def sparse(size):
    def make(folder):
        with open(os.path.join(folder, "mecgraph.ser"), "wb") as f:
            f.truncate(size)
    return make


def link_to(target):
    def make(folder):
        os.symlink(target, os.path.join(folder, "mecgraph.ser"))
    return make


def fifo(folder):
    os.mkfifo(os.path.join(folder, "mecgraph.ser"))


def link_to_fifo(folder):
    os.mkfifo(os.path.join(folder, "tubo"))
    os.symlink("tubo", os.path.join(folder, "mecgraph.ser"))


def folder_named(folder):
    os.mkdir(os.path.join(folder, "mecgraph.ser"))


def test_a_settings_file_that_is_no_plain_file_ends_at_once_with_the_report(args):
    cases = [
        ("link to /dev/zero", link_to("/dev/zero"), "error 75"),
        ("link to /dev/full", link_to("/dev/full"), "error 75"),
        ("link to /dev/urandom", link_to("/dev/urandom"), "error 75"),
        ("fifo", fifo, "error 75"),
        ("link to a fifo", link_to_fifo, "error 75"),
        ("folder", folder_named, "error 75"),
        ("64 GiB sparse file", sparse(64 << 30), "error 7"),
    ]
    for what, make, report in cases:
        with Disk(args, make) as d:
            status = d.term.wait_exit(timeout=5.0)
            took = time.monotonic() - d.started
            assert status.code == 2, (what, status)
            d.term.assert_restored()
            assert report + " en la posición 410" in d.output(), (what, d.output())
            assert took < 3.0, (what, took)


def test_esc_leaves_a_startup_that_fails_at_every_restart(args):
    with Disk(args) as d:
        t = d.term
        t.wait_for(TITLE_PROMPT, row=24)
        os.remove(os.path.join(d.path, "mecgraph.ser"))
        t.send(b"c")  # the monitor choice loads the settings: gone
        t.wait_for("Color", row=7)
        t.send_key("enter")
        t.wait_for("FICHERO NO LOCALIZADO EN LA UNIDAD ASIGNADA", row=15, col=25)
        t.wait_for("Pulsa (ENTER)", row=17, col=12)
        # Any other key goes on at the restart point, which fails again.
        for key in (b"x", b"\x03", b"q"):
            t.send(key)
            t.settle(0.1)
            assert t.running(), "a key other than Esc ended the program"
            assert t.text(15, 25, 43) == "FICHERO NO LOCALIZADO EN LA UNIDAD ASIGNADA"
        t.send_key("esc")
        status = t.wait_exit()
        assert status.code == 2, status
        t.assert_restored()
        assert "error 53 en la posición 410" in d.output(), d.output()


def test_a_read_only_settings_file_is_write_protected_and_kept(args):
    with Disk(args) as d:
        path = os.path.join(d.path, "mecgraph.ser")
        os.chmod(path, 0o444)
        t = d.term
        t.wait_for(TITLE_PROMPT, row=24)
        t.send(b"c")
        t.wait_for("Monocromo", row=8)
        t.send_key("down")
        t.send_key("enter")  # Monocromo: a save
        t.wait_for(" DISCO PROTEGIDO CONTRA ESCRITURA", row=15, col=25)
        assert t.text(9, 25, 4) == " 70 ", t.dump()
        assert d.read("mecgraph.ser") == SETTINGS
        assert stat.S_IMODE(os.stat(path).st_mode) == 0o444
        assert sorted(os.listdir(d.path)) == ["alumno.dat", "mecgraph.ser"]
        t.send_key("enter")  # start-up again, from its restart point
        t.wait_for(TITLE_PROMPT, row=24)
        t.send_key("enter")
        t.wait_for(LEVEL_ENTRY, row=4, col=15)


def test_a_linked_settings_file_is_saved_through_the_link_with_its_mode(args):
    def make(folder):
        os.mkdir(os.path.join(folder, "sub"))
        with open(os.path.join(folder, "sub", "real.ser"), "wb") as f:
            f.write(SETTINGS)
        os.chmod(os.path.join(folder, "sub", "real.ser"), 0o600)
        os.symlink("sub/real.ser", os.path.join(folder, "mecgraph.ser"))

    with Disk(args, make) as d:
        t = d.term
        t.wait_for(TITLE_PROMPT, row=24)
        t.send(b"c")
        t.wait_for("Monocromo", row=8)
        t.send_key("down")
        t.send_key("enter")
        t.wait_for(LEVEL_ENTRY, row=4, col=15)
        link = os.path.join(d.path, "mecgraph.ser")
        assert os.path.islink(link) and os.readlink(link) == "sub/real.ser"
        assert d.read("sub/real.ser") == SETTINGS[:-3] + b"M\r\n"
        assert stat.S_IMODE(os.stat(link).st_mode) == 0o600
        assert sorted(os.listdir(os.path.join(d.path, "sub"))) == ["real.ser"]
        assert sorted(os.listdir(d.path)) == ["alumno.dat", "mecgraph.ser", "sub"]


def test_a_common_block_in_another_notation_is_a_fresh_start(args):
    for common, returns in (("0x22b 2 60", False), ("555 2 60", True), ("555  2 60", False), ("5.55E2 2 60", True)):
        with Disk(args, env={"KORVATEX_COMMON": common}) as d:
            t = d.term
            if returns:
                t.wait_for(LEVEL_ENTRY, row=4, col=15)
                assert TITLE_PROMPT not in t.row_text(24), common
            else:
                t.wait_for(TITLE_PROMPT, row=24)
            t.kill()
            t.wait_exit()


if __name__ == "__main__":
    sys.exit(run_script(globals(), ('program',)))
