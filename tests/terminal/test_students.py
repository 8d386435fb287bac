# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The KORVA-TEX developers
"""The student's record and the lesson history in an 80 x 25 pseudo-terminal,
on a prepared student disk: a new student entered and seen again, twelve
lessons paged through, and a save on a write-protected disk."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ptyfront import to_main_menu  # noqa: E402
from ptyterm import Disk, Term, program_environment, run_script  # noqa: E402

FREE_DISK = b"KORVA-TEX\r\n\r\n\r\n\r\n\r\n\r\nINICIAR\r\n"

# Binds the disk folder over itself read-only in a mount namespace of its
# own, enters it and runs the program: "$0" is the folder, "$1" the program.
READ_ONLY_START = 'mount --bind "$0" "$0" && mount -o remount,bind,ro "$0" "$0" && cd "$0" && exec "$1"'
READ_ONLY_PROBE = 'mount --bind "$0" "$0" && mount -o remount,bind,ro "$0" "$0" && ! touch "$0/probe" 2>/dev/null'


def make_disk(lessons=None):
    """A disk folder (the caller removes it) whose record is a free disk with
    the course at its start, and the lesson file `lessons` if given."""
    return Disk(student=FREE_DISK, files={"CURSO.INF": lessons} if lessons is not None else None).path


def read(disk, name):
    with open(os.path.join(disk, name), "rb") as f:
        return f.read()


def start(argv, disk):
    return Term(argv, cwd=disk, env=program_environment())


def to_files_menu(t):
    """Ends the title; Left goes from the level table to the Files menu."""
    to_main_menu(t)
    t.send_key("left")
    t.wait_for("Fichero de alumno", row=4, col=4)


def colour(t, row, col):
    c = t.cell(row, col)
    return (c.dos_fg, c.dos_bg)


def type_field(t, text, row, col):
    """Types into the field whose marker stands left of row, col; Enter."""
    t.wait_until(lambda: t.text(row, col - 1, 1) == ">", what="the field marker at %d,%d" % (row, col - 1))
    t.send(text)
    t.wait_for(text, row=row, col=col)
    t.send_key("enter")
    t.wait_until(lambda: t.text(row, col - 1, 1) == " ", what="the marker to go")


def enter_new_student(t):
    """From the Files menu: Introducir on a free disk, four fields typed,
    up to the verification question."""
    t.send(b"f")
    t.wait_for("Introducir", row=8, col=17)
    t.send(b"i")
    t.wait_for(" D A T O S   D E L   A L U M N O ", row=6, col=27)
    t.wait_until(lambda: t.text(8, 66, 1) == ">", what="the age field")
    t.settle(0.05)
    assert t.text(8, 18, 38) == "." * 38, "the name is emptied"
    assert t.text(14, 55, 10) == "INTRODUCIR" and t.text(15, 57, 6) == " EDAD "
    type_field(t, "14", 8, 67)
    type_field(t, "Logroño", 10, 21)
    type_field(t, "12345678Z", 10, 61)
    type_field(t, "1 de marzo", 12, 24)
    t.wait_for("   CORRECTO (S/N)   ", row=15, col=51)
    assert t.cell(15, 54).blink
    assert t.text(12, 58, 11) == "APRENDIZAJE"


def test_new_student_is_entered_and_viewed(args):
    disk = make_disk()
    try:
        with start([os.path.abspath(args.program)], disk) as t:
            to_files_menu(t)
            enter_new_student(t)
            t.send(b"s")
            t.wait_gone(" D A T O S ")
            t.wait_for("Introducir", row=8, col=17)
            assert colour(t, 8, 16) == (0, 7), "the student submenu is open again"
            assert read(disk, "alumno.dat") == b"\r\n14\r\nLogro\xa4o\r\n12345678Z\r\n1 de marzo\r\nAPRENDIZAJE\r\nINICIAR\r\n"

            t.send(b"v")
            t.wait_for("   Pulsa (INTRO)    ", row=15, col=51)
            assert t.text(8, 67, 5) == "14..."
            assert t.text(10, 21, 8) == "Logroño."
            assert t.text(10, 61, 9) == "12345678Z"
            assert t.text(12, 24, 10) == "1 de marzo"
            assert t.text(14, 28, 7) == "INICIAR"
            assert colour(t, 10, 21) == (15, 1) and colour(t, 10, 8) == (14, 1)
            t.send_key("down")  # any key continues
            t.wait_gone("Pulsa (INTRO)")
            t.wait_for("Introducir", row=8, col=17)

            # The disk now belongs to a student: Introducir only warns.
            t.send(b"i")
            t.wait_for("Este disco ya pertenece a un alumno.", row=10, col=25)
            t.send_key("enter")
            t.wait_for("   Pulsa (INTRO)    ", row=15, col=51)
            assert t.text(10, 21, 7) == "Logroño"
            t.send_key("enter")
            t.wait_for("Introducir", row=8, col=17)
            t.send_key("esc")
            t.wait_gone("Introducir")
            t.wait_for("Fichero de alumno", row=4, col=4)
            assert read(disk, "alumno.dat").startswith(b"\r\n14\r\n")
    finally:
        shutil.rmtree(disk, ignore_errors=True)


def lesson(n):
    numbers = (100 * n, n, 50 + n, 40 + n, 1.5)
    text = "%02d-03-26\r\nLECCION%d\r\n00: %d:%d\r\n" % (n, n, n % 10, n % 6)
    return (text + "".join(" %g \r\n" % v for v in numbers)).encode("ascii")


def test_twelve_lessons_in_two_pages(args):
    disk = make_disk(lessons=b"".join(lesson(n) for n in range(1, 13)))
    try:
        with open(os.path.join(disk, "alumno.dat"), "wb") as f:
            f.write(b"Ana P\x82rez\r\n15\r\nSoria\r\n1234\r\n1 de marzo de 2026\r\nAPRENDIZAJE\r\nL-3\r\n")
        with start([os.path.abspath(args.program)], disk) as t:
            to_files_menu(t)
            t.send(b"c")
            t.wait_for("Pulsa (ENTER)", row=21, col=2)
            assert t.cell(21, 2).blink
            assert t.text(4, 36, 11) == " Lecciones "
            assert t.text(5, 3, 24) == "Alumno/a.....: Ana Pérez"
            assert t.text(5, 59, 21) == "Fecha In: 1 de marzo ", t.row_text(5)
            assert t.text(5, 80, 1) == "║"
            assert t.text(8, 3, 20) == " Fecha    Lección   "
            assert t.text(10, 2, 76) == (" 01-03-26  LECCION1  00:01:01        100        1       51       41     1.50")
            assert t.text(20, 13, 9) == "LECCION11"
            assert t.text(20, 23, 8) == "00:01:05"
            bells = t.bells
            t.send(b"x")
            t.settle(0.1)
            assert t.bells == bells + 1, "only Enter and Esc answer"
            t.send_key("enter")
            t.wait_for("LECCION12", row=10, col=13)
            t.wait_for("Pulsa (ENTER)", row=21, col=2)
            assert t.text(10, 23, 8) == "00:02:00"
            for row in range(11, 21):
                assert t.text(row, 2, 78).strip() == "", "row %d cleared" % row
            t.send_key("enter")
            t.wait_gone("Lecciones")
            t.wait_for("Fichero de alumno", row=4, col=4)
            assert colour(t, 4, 3) == (0, 7), "the Files menu on its first entry"
            assert t.running()
    finally:
        shutil.rmtree(disk, ignore_errors=True)


def read_only_wrapper():
    """The command that starts a program on a read-only disk, or None with the
    reason when this machine cannot make one."""
    probe = tempfile.mkdtemp(prefix="korvatex-probe-")
    try:
        for unshare in (["unshare", "-m", "--propagation", "private"],
                        ["unshare", "-r", "-m", "--propagation", "private"]):
            try:
                done = subprocess.run(unshare + ["sh", "-c", READ_ONLY_PROBE, probe],
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=10)
            except (OSError, subprocess.TimeoutExpired):
                continue
            if done.returncode == 0 and not os.path.exists(os.path.join(probe, "probe")):
                return unshare, None
        return None, "no read-only mount in a mount namespace here (unshare -m, or -r -m, and mount --bind)"
    finally:
        shutil.rmtree(probe, ignore_errors=True)


def test_save_on_a_write_protected_disk(args):
    unshare, reason = read_only_wrapper()
    if unshare is None:
        print("skip test_save_on_a_write_protected_disk: %s" % reason)
        return
    disk = make_disk()
    try:
        argv = unshare + ["sh", "-c", READ_ONLY_START, disk, os.path.abspath(args.program)]
        with start(argv, disk) as t:
            to_files_menu(t)
            enter_new_student(t)
            t.send(b"S")
            t.wait_for("[ TRATAMIENTO DE ERRORES ]", row=7, col=30)
            assert t.text(9, 25, 4) == " 70 "
            assert t.text(11, 25, 5) == " 310 ", t.row_text(11)
            assert t.text(15, 25, 32) == "DISCO PROTEGIDO CONTRA ESCRITURA"
            assert read(disk, "alumno.dat") == FREE_DISK, "the old record is intact"
            assert sorted(os.listdir(disk)) == ["alumno.dat", "mecgraph.ser"], "no temporary file left"
            t.send_key("enter")
            t.wait_gone("TRATAMIENTO DE ERRORES")
            t.settle(0.05)
            # The values stay in memory: Visualizar reads the file again and
            # shows the free disk, and the program goes on.
            t.send(b"f")
            t.wait_for("Fichero de alumno", row=4, col=4)
            t.send(b"f")
            t.wait_for("Introducir", row=8, col=17)
            t.send(b"v")
            t.wait_for("   Pulsa (INTRO)    ", row=15, col=51)
            assert t.text(8, 18, 9) == "KORVA-TEX"
            t.send_key("enter")
            t.wait_for("Introducir", row=8, col=17)
            t.send_key("esc")
            t.wait_gone("Introducir")
            t.wait_for("Fichero de alumno", row=4, col=4)
            t.send(b"t")
            t.wait_for("Desea Abandonar KORVA-TEX (S/N)", row=13)
            t.send(b"S")
            status = t.wait_exit()
            assert status.code == 0, status
            t.assert_restored()
    finally:
        shutil.rmtree(disk, ignore_errors=True)


def test_a_save_on_a_disk_without_locks_is_said_at_the_end(args):
    """The disk on a FUSE file system that refuses record locks (the tests'
    nolock_fs, beside the program's build): the record is saved all the
    same, and the program's last words say the disk takes no locks."""
    helper = os.path.join(os.path.dirname(os.path.abspath(args.program)), "tests", "nolock_fs")
    if not os.access(helper, os.X_OK):
        print("skip test_a_save_on_a_disk_without_locks_is_said_at_the_end: no nolock_fs (libfuse3) in the build")
        return
    source = make_disk()
    point = tempfile.mkdtemp(prefix="korvatex-nolock-")
    before = os.stat(point).st_dev
    fs = subprocess.Popen([helper, source, point, "-f"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        deadline = time.monotonic() + 5
        while os.stat(point).st_dev == before and fs.poll() is None and time.monotonic() < deadline:
            time.sleep(0.01)
        if os.stat(point).st_dev == before:
            print("skip test_a_save_on_a_disk_without_locks_is_said_at_the_end: no FUSE file system can be mounted here")
            return
        with start([os.path.abspath(args.program)], point) as t:
            to_files_menu(t)
            enter_new_student(t)
            t.send(b"s")
            t.wait_gone(" D A T O S ")
            t.wait_for("Introducir", row=8, col=17)
            assert read(source, "alumno.dat").startswith(b"\r\n14\r\n"), "saved, without locks"
            t.send_key("esc")
            t.wait_gone("Introducir")
            t.wait_for("Fichero de alumno", row=4, col=4)
            t.send(b"t")
            t.wait_for("Desea Abandonar KORVA-TEX (S/N)", row=13)
            t.send(b"S")
            status = t.wait_exit()
            assert status.code == 0, status
            t.assert_restored()
            assert t.find("no admite bloqueos") is not None, "\n".join(t.row_text(r) for r in range(1, 26))
    finally:
        subprocess.run(["fusermount3", "-u", point], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        fs.terminate()
        fs.wait(timeout=5)
        shutil.rmtree(point, ignore_errors=True)
        shutil.rmtree(source, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(run_script(globals(), ('program',)))
