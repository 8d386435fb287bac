# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The KORVA-TEX developers
"""korvatex-disco: nuevo prepares a disk (default settings, a free-disk
record, the modules as links to the exercise program) and keeps what is
there; reiniciar keeps the lessons aside and empties the last lesson;
comprobar names what is missing or damaged and what to do; ajustes shows and
sets the modules' course settings in CURSO.CFG. Each refuses what
is not a disk, and --version/--help/other arguments behave as documented.
Also korvatex's own arguments, refused before the terminal is touched.

Usage: test_disco.py --disco PROGRAM --program KORVATEX --exercises PROGRAM --version VERSION"""

import argparse
import os
import pty
import select
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import disks  # noqa: E402

DEFAULT_SETTINGS = b"N\r\n 10 \r\n 0 \r\n\r\n 20 \r\nC\r\n"
FREE_RECORD = b"KORVA-TEX\r\n" + b"\r\n" * 6

failures = []


def check(what, ok, detail=""):
    print("%s %s" % ("ok  " if ok else "FAIL", what))
    if not ok:
        failures.append(what)
        print("     %s" % detail)


def own_texts(disk, files):
    """The teacher's texts `files` (name: UTF-8 text) in the disk's TEXTOS."""
    os.makedirs(os.path.join(disk, "TEXTOS"), exist_ok=True)
    for name, text in files.items():
        with open(os.path.join(disk, "TEXTOS", name), "w", encoding="utf-8") as f:
            f.write(text)


def snapshot(folder):
    """Every entry below `folder`: its kind, bytes or link target, and mtime."""
    out = {}
    for root, dirs, files in os.walk(folder):
        for name in dirs + files:
            path = os.path.join(root, name)
            st = os.lstat(path)
            if os.path.islink(path):
                out[path] = ("link", os.readlink(path), st.st_mtime_ns)
            elif os.path.isfile(path):
                out[path] = ("file", open(path, "rb").read(), st.st_mtime_ns)
            else:
                out[path] = ("other", None, st.st_mtime_ns)
    return out


def unused_id(start):
    """A user number (and the next as a group number) the system has no user of."""
    import pwd
    n = start
    while True:
        try:
            pwd.getpwuid(n)
            n += 2
        except KeyError:
            return n


def owners(folder, top=None):
    """(uid, gid) of every entry from `top` (default `folder`) down, links themselves."""
    out = {}
    start = top or folder
    out[start] = os.lstat(start)[4:6]
    for root, dirs, files in os.walk(start):
        for name in dirs + files:
            path = os.path.join(root, name)
            out[path] = tuple(os.lstat(path)[4:6])
    return {p: tuple(v) for p, v in out.items()}


def ownership_as_root(disco, as_user):
    """nuevo as root gives the disk to its student; comprobar names what the
    student cannot write and the chown that mends it; a save the student
    makes then lands."""
    import pwd
    uid = unused_id(12345)
    gid = uid + 1
    with tempfile.TemporaryDirectory(prefix="korvatex-owner-") as top:
        os.chmod(top, 0o755)
        home = os.path.join(top, "ana")
        os.makedirs(home)
        os.chown(home, uid, gid)

        # The folder it is made in belongs to the student: so does every
        # folder made and every file, links included.
        disk = os.path.join(home, "clase", "disco")
        r = disco("nuevo", disk)
        found = owners(disk, os.path.join(home, "clase"))
        check("nuevo as root in a student's folder gives every folder, file and link to the student",
              r.returncode == 0 and len(found) == 6 and set(found.values()) == {(uid, gid)},
              repr(found) + r.stderr)
        check("nuevo says whom the disk belongs to", "El disco es de %d" % uid in r.stdout, r.stdout)
        keyed = os.path.join(home, "con-teclado")
        r = disco("nuevo", "--teclado", "latam", keyed)
        found = owners(keyed)
        check("nuevo --teclado as root: CURSO.CFG is written before the disk is given, so it is the student's too",
              r.returncode == 0 and os.path.join(keyed, "CURSO.CFG") in found
              and set(found.values()) == {(uid, gid)}, repr(found) + r.stdout + r.stderr)
        r = disco("textos", keyed, "es")
        check("textos as root keeps CURSO.CFG the student's",
              r.returncode == 0 and owners(keyed) == found
              and open(os.path.join(keyed, "CURSO.CFG"), "rb").read() == b"teclado=latam\r\ntextos=es\r\n",
              repr(owners(keyed)) + r.stdout + r.stderr)
        r = disco("comprobar", disk)
        check("comprobar: the student's new disk is in order", r.returncode == 0 and "está en orden" in r.stdout
              and "para %d, el dueño del disco" % uid in r.stdout, r.stdout)

        # --usuario names the student where the folder is root's.
        nobody = pwd.getpwnam("nobody")
        theirs = os.path.join(top, "clase", "de-nobody")
        r = disco("nuevo", "--usuario", "nobody", theirs)
        found = owners(theirs)
        check("nuevo --usuario gives the disk to that user and login group, not the class folder made for it",
              r.returncode == 0 and set(found.values()) == {(nobody.pw_uid, nobody.pw_gid)}
              and os.stat(os.path.join(top, "clase"))[4:6] == (0, 0)
              and "El disco es de nobody" in r.stdout, repr(found) + r.stdout)
        r = disco("nuevo", "--usuario", "no-such-user-korvatex", os.path.join(top, "x"))
        check("nuevo --usuario with no such user is refused and makes nothing",
              r.returncode == 2 and "no existe el usuario" in r.stderr and not os.path.lexists(os.path.join(top, "x")),
              r.stderr)

        # A root folder and no user: root's, and said that no student can use it.
        own = os.path.join(top, "de-root")
        r = disco("nuevo", own)
        check("nuevo in root's folder, no user named: the disk stays root's and it says a student cannot use it",
              r.returncode == 0 and set(owners(own).values()) == {(0, 0)} and "AVISO: el disco es de root" in r.stdout
              and "--usuario" in r.stdout, r.stdout)

        # The disk a root-run tool used to leave: root's, in the student's folder.
        old = os.path.join(home, "viejo")
        disco("nuevo", "--usuario", "root", old)
        r = disco("comprobar", old)
        check("comprobar names a root disk in a student's folder, with the chown that mends it",
              r.returncode == 1 and "%d no puede escribir en la carpeta (de root)" % uid in r.stdout
              and "chown -R -h %d:%d %s" % (uid, gid, old) in r.stdout, r.stdout)
        r = disco("comprobar", "--usuario", "nobody", old)
        check("comprobar --usuario checks for that user", r.returncode == 1 and "nobody no puede escribir" in r.stdout
              and "chown -R -h nobody: " in r.stdout, r.stdout)
        r = as_user(uid, gid, "asignar", old, "Ana")
        check("the student cannot save on a root disk (the fault comprobar names)", r.returncode == 1, r.stdout)
        r = as_user(uid, gid, "nuevo", old)
        check("nuevo run by the student on a root disk says she cannot write it and how root mends it",
              r.returncode == 1 and "chown -R -h %d:%d %s" % (uid, gid, old) in r.stderr, r.stdout + r.stderr)
        r = disco("nuevo", old)
        check("nuevo again gives a root disk in a student's folder to the student",
              r.returncode == 0 and set(owners(old).values()) == {(uid, gid)}, repr(owners(old)))
        r = as_user(uid, gid, "asignar", old, "Ana Peña")
        check("then a save by the student lands, and the file stays the student's",
              r.returncode == 0 and open(os.path.join(old, "alumno.dat"), "rb").read().startswith(b"Ana Pe\xa4a\r\n")
              and os.stat(os.path.join(old, "alumno.dat"))[4:6] == (uid, gid), r.stdout + r.stderr)

        # Only what is in the disk changes hands: a link's target and a file
        # with another name outside stay root's.
        outside = os.path.join(top, "de-root", "mecgraph.ser")
        hard = os.path.join(top, "secreto")
        open(hard, "wb").write(disks.student_bytes("Root"))
        trap = os.path.join(home, "trampa")
        os.makedirs(trap)
        os.chown(trap, uid, gid)
        os.symlink(outside, os.path.join(trap, "mecgraph.ser"))
        os.link(hard, os.path.join(trap, "alumno.dat"))
        r = disco("nuevo", trap)
        check("nuevo gives a settings link to the student, never what it points to",
              os.lstat(os.path.join(trap, "mecgraph.ser"))[4:6] == (uid, gid) and os.stat(outside)[4:6] == (0, 0),
              r.stdout + r.stderr)
        check("nuevo leaves a record with another name outside the disk, and says so",
              r.returncode == 1 and os.stat(hard)[4:6] == (0, 0) and "enlaces duros" in r.stderr, r.stderr)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--disco", required=True)
    parser.add_argument("--program", required=True)
    parser.add_argument("--exercises", required=True)
    parser.add_argument("--version", required=True)
    args = parser.parse_args()
    exercises = os.path.realpath(args.exercises)
    program = os.path.abspath(args.program)

    def disco(*argv, cwd=None):
        return subprocess.run([os.path.abspath(args.disco), *argv], capture_output=True, text=True, timeout=30, cwd=cwd)

    if os.geteuid() == 0:
        # The tool run as another user: a copy in a folder every user can
        # reach (the checkout may be in a folder only root can enter).
        reachable = tempfile.mkdtemp(prefix="korvatex-disco-bin-")
        os.chmod(reachable, 0o755)
        user_disco = os.path.join(reachable, "korvatex-disco")
        shutil.copy2(os.path.abspath(args.disco), user_disco)

        def as_user(uid, gid, *argv):
            return subprocess.run([user_disco, *argv], capture_output=True, text=True, timeout=30,
                                  user=uid, group=gid, extra_groups=[], cwd="/")

        try:
            ownership_as_root(disco, as_user)
        finally:
            shutil.rmtree(reachable, ignore_errors=True)
    else:
        print("skip the disk's owner as root: this test runs as uid %d, not root" % os.geteuid())

    with tempfile.TemporaryDirectory(prefix="korvatex-disco-") as top:
        # nuevo: a new folder (its parents too).
        disk = os.path.join(top, "clase", "ana")
        r = disco("nuevo", disk)
        check("nuevo makes a disk", r.returncode == 0, r.stderr)
        check("nuevo: the default settings, byte for byte",
              open(os.path.join(disk, "mecgraph.ser"), "rb").read() == DEFAULT_SETTINGS)
        check("nuevo: a free-disk record", open(os.path.join(disk, "alumno.dat"), "rb").read() == FREE_RECORD)
        for module in ("nivel-i.tbc", "nivel-ii.tbc"):
            path = os.path.join(disk, module)
            check("nuevo: %s is a link to the exercise program" % module,
                  os.path.islink(path) and os.readlink(path) == exercises, repr(os.path.realpath(path)))
        check("nuevo says what it made", "mecgraph.ser: creado" in r.stdout and "alumno.dat: creado" in r.stdout,
              r.stdout)

        # nuevo again: nothing changes, and it says so.
        before = snapshot(disk)
        r = disco("nuevo", disk)
        check("nuevo on a disk keeps every file", r.returncode == 0 and snapshot(disk) == before, r.stdout + r.stderr)
        check("nuevo on a disk says the files are kept", r.stdout.count("se conserva") == 2, r.stdout)

        # A module copied in (kept, said so) and a link to another program (re-pointed, said so).
        old = os.path.join(top, "old")
        disks.make_disk(old, "Luis")
        with open(os.path.join(old, "nivel-i.tbc"), "wb") as f:
            f.write(b"#!/bin/sh\n")
        os.chmod(os.path.join(old, "nivel-i.tbc"), 0o755)
        os.symlink("/nonexistent/korvatex-ejercicios", os.path.join(old, "nivel-ii.tbc"))
        record = open(os.path.join(old, "alumno.dat"), "rb").read()
        r = disco("nuevo", old)
        check("nuevo keeps a module that is a file and says how to replace it",
              open(os.path.join(old, "nivel-i.tbc"), "rb").read() == b"#!/bin/sh\n"
              and "nivel-i.tbc: ya existe" in r.stdout, r.stdout)
        check("nuevo re-points a module link and says so",
              os.readlink(os.path.join(old, "nivel-ii.tbc")) == exercises and "enlazaba con /nonexistent" in r.stdout,
              r.stdout)
        check("nuevo keeps the student's record", open(os.path.join(old, "alumno.dat"), "rb").read() == record)
        check("nuevo leaves no temporary file", sorted(os.listdir(old)) ==
              ["alumno.dat", "mecgraph.ser", "nivel-i.tbc", "nivel-ii.tbc"], repr(os.listdir(old)))

        # A disk whose settings are a link to nothing (planted by whoever owns
        # the disk): the link is kept, nothing is made where it points, as
        # root too (./run prepares its disks the same way), and nuevo says the
        # disk cannot be used so rather than that the file is kept.
        planted = os.path.join(top, "planted")
        os.makedirs(planted)
        target = os.path.join(top, "made-through-the-link")
        os.symlink(target, os.path.join(planted, "mecgraph.ser"))
        r = disco("nuevo", planted)
        check("nuevo makes nothing through a dangling settings link, and refuses it (euid %d)" % os.geteuid(),
              r.returncode == 1 and not os.path.lexists(target)
              and os.readlink(os.path.join(planted, "mecgraph.ser")) == target
              and "mecgraph.ser es un enlace roto" in r.stderr and "rm " in r.stderr
              and "mecgraph.ser: ya existe" not in r.stdout and "Disco preparado" not in r.stdout,
              r.stdout + r.stderr)
        check("nuevo still makes the rest beside a dangling settings link",
              os.path.isfile(os.path.join(planted, "alumno.dat")), repr(os.listdir(planted)))

        # Refusals: a folder that holds other things, a file.
        home = os.path.join(top, "home")
        os.makedirs(home)
        open(os.path.join(home, "notas.txt"), "w").close()
        r = disco("nuevo", home)
        check("nuevo refuses a folder that is not empty and no disk",
              r.returncode == 1 and os.listdir(home) == ["notas.txt"] and "no es un disco" in r.stderr, r.stderr)
        plain = os.path.join(home, "notas.txt")
        for verb in ("nuevo", "reiniciar", "comprobar"):
            r = disco(verb, plain)
            check("%s refuses a file" % verb, r.returncode == 2 and "no es una carpeta" in r.stderr, r.stderr)

        # reiniciar: lessons and key counts kept aside, the last lesson emptied.
        course = os.path.join(top, "curso")
        lessons = disks.random_lessons(3, 7)
        disks.make_disk(course, "Marta Ibáñez", lessons, {"a": (10, 2)}, last_lesson="LECCION03")
        with open(os.path.join(course, "alumno.dat"), "ab") as f:
            f.write(b"una linea de mas\r\n")
        record = open(os.path.join(course, "alumno.dat"), "rb").read()
        lesson_bytes = open(os.path.join(course, "CURSO.INF"), "rb").read()
        key_bytes = open(os.path.join(course, "TECLAS.INF"), "rb").read()
        history = disks.history_bytes({"a": (10, 2)}, {"VELOC1-01": 2})
        open(os.path.join(course, "HISTORIA.INF"), "wb").write(history)
        r = disco("comprobar", course)
        check("comprobar reads HISTORIA.INF", "HISTORIA.INF: historia de 1 tecla" in r.stdout, r.stdout)
        r = disco("reiniciar", course)
        names = sorted(os.listdir(course))
        check("reiniciar says what it set aside", "HISTORIA.INF: guardado aparte como HISTORIA-" in r.stdout, r.stdout)
        kept_lessons = [n for n in names if n.startswith("CURSO-") and n.endswith(".INF")]
        kept_keys = [n for n in names if n.startswith("TECLAS-") and n.endswith(".INF")]
        kept_history = [n for n in names if n.startswith("HISTORIA-") and n.endswith(".INF")]
        check("reiniciar keeps CURSO.INF, TECLAS.INF and HISTORIA.INF aside under one dated name",
              r.returncode == 0 and "CURSO.INF" not in names and "TECLAS.INF" not in names
              and "HISTORIA.INF" not in names and len(kept_lessons) == 1 and len(kept_keys) == 1
              and len(kept_history) == 1 and kept_history[0][9:] == kept_keys[0][7:] == kept_lessons[0][6:]
              and open(os.path.join(course, kept_lessons[0]), "rb").read() == lesson_bytes
              and open(os.path.join(course, kept_keys[0]), "rb").read() == key_bytes
              and open(os.path.join(course, kept_history[0]), "rb").read() == history, repr(names) + r.stderr)
        check("reiniciar names the dated files it made", kept_lessons and kept_lessons[0] in r.stdout, r.stdout)
        check("reiniciar empties only the last lesson of alumno.dat",
              open(os.path.join(course, "alumno.dat"), "rb").read() == record.replace(b"LECCION03", b""))
        check("reiniciar keeps the settings", open(os.path.join(course, "mecgraph.ser"), "rb").read()
              == disks.settings_bytes())
        # Again with new lessons: the earlier dated files stay as they were.
        with open(os.path.join(course, "CURSO.INF"), "wb") as f:
            f.write(disks.lesson_bytes("02-02-26", "LECCION01", "00: 1:5", 10, 1, 10, 5, 10))
        r = disco("reiniciar", course)
        again = sorted(n for n in os.listdir(course) if n.startswith("CURSO-"))
        check("a second reiniciar never overwrites a dated file",
              r.returncode == 0 and len(again) == 2
              and open(os.path.join(course, kept_lessons[0]), "rb").read() == lesson_bytes, repr(again))

        short = os.path.join(top, "corto")
        disks.make_disk(short, "Pedro", disks.random_lessons(2, 3))
        with open(os.path.join(short, "alumno.dat"), "wb") as f:
            f.write(b"Pedro\r\n14\r\n")
        before = snapshot(short)
        r = disco("reiniciar", short)
        check("reiniciar refuses a damaged record and moves nothing",
              r.returncode == 1 and snapshot(short) == before and "alumno.dat" in r.stderr, r.stderr)
        r = disco("reiniciar", home)
        check("reiniciar refuses a folder that is not a disk",
              r.returncode == 1 and os.listdir(home) == ["notas.txt"], r.stderr)

        # ajustes: the modules' course settings in CURSO.CFG, other lines kept.
        r = disco("ajustes", course)
        check("ajustes without a file shows the default",
              r.returncode == 0 and "pasar_sin_superar=si" in r.stdout
              and not os.path.exists(os.path.join(course, "CURSO.CFG")), r.stdout + r.stderr)
        with open(os.path.join(course, "CURSO.CFG"), "wb") as f:
            f.write(b"; puesto por el profesor\r\nteclado=es\r\nPASAR_SIN_SUPERAR = si\r\n")
        r = disco("ajustes", course, "pasar_sin_superar=no")
        check("ajustes rewrites its line and keeps the others",
              r.returncode == 0 and open(os.path.join(course, "CURSO.CFG"), "rb").read()
              == b"; puesto por el profesor\r\nteclado=es\r\npasar_sin_superar=no\r\n"
              and "debe superar" in r.stdout, r.stdout + r.stderr)
        before = snapshot(course)
        for bad in ("pasar_sin_superar=quizas", "color=azul", "pasar_sin_superar"):
            r = disco("ajustes", course, "pasar_sin_superar=si", bad)
            check("ajustes refuses %s and changes nothing" % bad,
                  r.returncode == 2 and snapshot(course) == before and "desconocido" in r.stderr, r.stderr)
        r = disco("comprobar", course)
        check("comprobar names the course settings", "CURSO.CFG: pasar_sin_superar=no." in r.stdout, r.stdout)
        settings_now = open(os.path.join(course, "CURSO.CFG"), "rb").read()
        r = disco("reiniciar", course)
        check("reiniciar keeps the course settings", r.returncode == 0 and "CURSO.CFG" not in r.stdout
              and open(os.path.join(course, "CURSO.CFG"), "rb").read() == settings_now, r.stdout + r.stderr)
        odd = os.path.join(top, "ajuste-raro")
        disks.make_disk(odd, "Pedro", disks.random_lessons(1, 2))
        os.makedirs(os.path.join(odd, "CURSO.CFG"))
        r = disco("comprobar", odd)
        check("comprobar: a CURSO.CFG that cannot be read is a problem",
              r.returncode == 1 and "CURSO.CFG está dañado: no se puede leer" in r.stdout
              and "korvatex-disco ajustes" in r.stdout, r.stdout)
        r = disco("ajustes", home, "pasar_sin_superar=no")
        check("ajustes refuses a folder that is not a disk",
              r.returncode == 1 and os.listdir(home) == ["notas.txt"], r.stderr)

        # teclado: the disk's keyboard in CURSO.CFG, given with nuevo or changed on its own.
        latam = os.path.join(top, "latam")
        r = disco("nuevo", "--teclado", "latam", latam)
        cfg = os.path.join(latam, "CURSO.CFG")
        check("nuevo --teclado latam makes the disk and writes its keyboard",
              r.returncode == 0 and os.path.exists(os.path.join(latam, "alumno.dat"))
              and open(cfg, "rb").read() == b"teclado=latam\r\n" and "latinoamericano" in r.stdout,
              r.stdout + r.stderr)
        with open(cfg, "ab") as f:
            f.write(b"; nota\r\npasar_sin_superar=no\r\n")
        r = disco("teclado", latam, "es")
        check("teclado rewrites its line and keeps the others",
              r.returncode == 0 and open(cfg, "rb").read() == b"teclado=es\r\n; nota\r\npasar_sin_superar=no\r\n"
              and "teclado=es" in r.stdout, r.stdout + r.stderr)
        r = disco("ajustes", latam, "teclado=latam")
        check("ajustes sets teclado under its own key",
              r.returncode == 0 and open(cfg, "rb").read() == b"teclado=latam\r\n; nota\r\npasar_sin_superar=no\r\n",
              r.stdout + r.stderr)
        r = disco("comprobar", latam)
        check("comprobar names the keyboard", "CURSO.CFG: teclado=latam" in r.stdout, r.stdout)
        before = snapshot(latam)
        r = disco("teclado", latam, "us")
        check("teclado refuses an unknown keyboard and changes nothing",
              r.returncode == 2 and snapshot(latam) == before and "desconocido" in r.stderr, r.stderr)
        nowhere = os.path.join(top, "sin-hacer")
        r = disco("nuevo", "--teclado", "latino", nowhere)
        check("nuevo --teclado with an unknown keyboard makes nothing",
              r.returncode == 2 and not os.path.exists(nowhere), r.stderr)

        # textos: the disk's texts in CURSO.CFG; without the key, the keyboard's.
        r = disco("comprobar", latam)
        check("comprobar: a latam disk naming no texts gets the Americas' set",
              "CURSO.CFG: textos=america (los del teclado)" in r.stdout, r.stdout)
        r = disco("textos", latam, "es")
        check("textos adds its line and keeps every other byte",
              r.returncode == 0 and open(cfg, "rb").read()
              == b"teclado=latam\r\n; nota\r\npasar_sin_superar=no\r\ntextos=es\r\n"
              and "textos=es: textos de España" in r.stdout, r.stdout + r.stderr)
        r = disco("ajustes", latam, "textos=america")
        check("ajustes sets textos under its own key (es is also a keyboard's name)",
              r.returncode == 0 and open(cfg, "rb").read()
              == b"teclado=latam\r\n; nota\r\npasar_sin_superar=no\r\ntextos=america\r\n", r.stdout + r.stderr)
        r = disco("ajustes", latam, "textos=es")
        check("ajustes textos=es leaves the keyboard as it is",
              r.returncode == 0 and open(cfg, "rb").read()
              == b"teclado=latam\r\n; nota\r\npasar_sin_superar=no\r\ntextos=es\r\n", r.stdout + r.stderr)
        before = snapshot(latam)
        for bad in ("latam", "mexico", "ES "):
            r = disco("textos", latam, bad)
            check("textos refuses %r with status 2, a message and nothing changed" % bad,
                  r.returncode == 2 and snapshot(latam) == before
                  and "textos desconocidos: %s (es o america)" % bad in r.stderr, r.stderr)
        r = disco("textos", latam)
        check("textos without a set shows the usage", r.returncode == 2 and "Uso:" in r.stderr, r.stderr)
        r = disco("textos", home, "es")
        check("textos refuses a folder that is not a disk",
              r.returncode == 1 and os.listdir(home) == ["notas.txt"], r.stderr)
        with open(cfg, "wb") as f:
            f.write(b"teclado=latam\r\ntextos=mexico\r\n")
        r = disco("comprobar", latam)
        check("comprobar names an unknown value and the verb that mends it",
              r.returncode == 1 and "PROBLEMA: CURSO.CFG: «textos=mexico» no es un valor conocido" in r.stdout
              and "korvatex-disco textos %s es|america" % latam in r.stdout, r.stdout)
        both = os.path.join(top, "latam-es")
        r = disco("nuevo", "--teclado", "latam", "--textos=es", both)
        check("nuevo --teclado latam --textos es writes both, in that order",
              r.returncode == 0 and open(os.path.join(both, "CURSO.CFG"), "rb").read()
              == b"teclado=latam\r\ntextos=es\r\n" and "textos de España" in r.stdout, r.stdout + r.stderr)
        r = disco("nuevo", "--textos", "mx", nowhere)
        check("nuevo --textos with an unknown set makes nothing",
              r.returncode == 2 and not os.path.exists(nowhere) and "textos desconocidos" in r.stderr, r.stderr)
        r = disco("ajustes", course)
        check("ajustes on a Spain disk names Spain's texts, the keyboard's",
              "textos=es (los del teclado): textos de España" in r.stdout, r.stdout)

        # comprobar: a sound disk, then one fault at a time.
        r = disco("comprobar", disk)
        check("comprobar: a new disk is in order", r.returncode == 0 and "está en orden" in r.stdout, r.stdout)
        # Each file is read with its own cap: a long course (1.3 MB of lessons)
        # and an empty but sound history are in order.
        long_course = os.path.join(top, "largo")
        disco("nuevo", long_course)
        one = disks.lesson_bytes("01-01-26", "LECCION01", "00: 1:5", 10, 1, 10, 5, 10)
        open(os.path.join(long_course, "CURSO.INF"), "wb").write(one * (1_300_000 // len(one) + 1))
        open(os.path.join(long_course, "HISTORIA.INF"), "wb").write(disks.history_bytes({}))
        r = disco("comprobar", long_course)
        check("comprobar: a long CURSO.INF and an empty HISTORIA.INF are in order",
              r.returncode == 0 and "CURSO.INF: %d lecciones" % (1_300_000 // len(one) + 1) in r.stdout
              and "HISTORIA.INF: historia de 0 teclas" in r.stdout, r.stdout)
        good = os.path.join(top, "textos-buenos")
        disco("nuevo", good)
        own_texts(good, {"a.txt": "nivel 3, objetivo 200\nA\nTexto.\n", "b.txt": "nivel 3, objetivo 210\nB\nOtro.\n"})
        r = disco("comprobar", good)
        check("comprobar: the teacher's good texts are named with their lessons and the disk is in order",
              r.returncode == 0 and "TEXTOS/b.txt: PROF3-02, nivel 3, objetivo 210" in r.stdout, r.stdout)
        cases = [
            ("no mecgraph.ser", lambda d: os.remove(os.path.join(d, "mecgraph.ser")),
             ["falta mecgraph.ser", "korvatex-disco nuevo"]),
            ("a dangling mecgraph.ser", lambda d: (os.remove(os.path.join(d, "mecgraph.ser")),
                                                 os.symlink("/nonexistent/m", os.path.join(d, "mecgraph.ser"))),
             ["mecgraph.ser es un enlace roto (a /nonexistent/m)", "rm ", "korvatex-disco nuevo"]),
            ("a dangling TECLAS.INF", lambda d: os.symlink("/nonexistent/t", os.path.join(d, "TECLAS.INF")),
             ["TECLAS.INF es un enlace roto (a /nonexistent/t)", "rm "]),
            ("a short mecgraph.ser", lambda d: open(os.path.join(d, "mecgraph.ser"), "wb").write(b"N\r\n 10 \r\n"),
             ["mecgraph.ser está dañado", "incompleto"]),
            ("an error-message value out of range",
             lambda d: open(os.path.join(d, "mecgraph.ser"), "wb").write(disks.settings_bytes(message=99)),
             ["mensaje de error vale 99", "Configuración"]),
            ("no alumno.dat", lambda d: os.remove(os.path.join(d, "alumno.dat")), ["falta alumno.dat"]),
            ("a short alumno.dat", lambda d: open(os.path.join(d, "alumno.dat"), "wb").write(b"Ana\r\n"),
             ["alumno.dat está dañado"]),
            ("a lesson cut short",
             lambda d: open(os.path.join(d, "CURSO.INF"), "wb").write(
                 disks.lesson_bytes("01-01-26", "LECCION01", "00: 1:5", 10, 1, 10, 5, 10) * 2 + b"01-01-26\r\n"),
             ["CURSO.INF está dañado", "lección 3", "reiniciar"]),
            ("CURSO.INF a folder", lambda d: os.mkdir(os.path.join(d, "CURSO.INF")), ["CURSO.INF está dañado"]),
            ("a short TECLAS.INF", lambda d: open(os.path.join(d, "TECLAS.INF"), "wb").write(b" 97 \r\n 3 \r\n"),
             ["TECLAS.INF está dañado"]),
            ("a HISTORIA.INF cut short",
             lambda d: open(os.path.join(d, "HISTORIA.INF"), "wb").write(disks.history_bytes({"a": (9, 1)})[:-6]),
             ["HISTORIA.INF está dañado", "reiniciar"]),
            ("a HISTORIA.INF of another version",
             lambda d: open(os.path.join(d, "HISTORIA.INF"), "wb").write(
                 disks.history_bytes({"a": (9, 1)}).replace(b"HISTORIA 1", b"HISTORIA 7")),
             ["HISTORIA.INF está dañado"]),
            ("HISTORIA.INF a folder", lambda d: os.mkdir(os.path.join(d, "HISTORIA.INF")),
             ["HISTORIA.INF está dañado"]),
            ("no module", lambda d: os.remove(os.path.join(d, "nivel-ii.tbc")), ["falta nivel-ii.tbc"]),
            ("a broken module link", lambda d: (os.remove(os.path.join(d, "nivel-i.tbc")),
                                               os.symlink("/nonexistent/x", os.path.join(d, "nivel-i.tbc"))),
             ["nivel-i.tbc es un enlace roto"]),
            ("a teacher's text with a character the keyboard lacks",
             lambda d: own_texts(d, {"01-bien.txt": "nivel 2, objetivo 90\nBien\nUn texto.\n",
                                     "02-mal.txt": "nivel 3, objetivo 150\nMal\nUno.\nDijo «sí».\n"}),
             ["TEXTOS/02-mal.txt: línea 4, columna 6: el carácter « (U+00AB) no se puede escribir",
              "TEXTOS/01-bien.txt: PROF2-01, nivel 2, objetivo 90, «Bien»"]),
            ("a teacher's text without its level",
             lambda d: own_texts(d, {"cuento.txt": "objetivo 90\nBien\nUn texto.\n"}),
             ["TEXTOS/cuento.txt: línea 1: debe decir el nivel y el objetivo"]),
        ]
        for n, (what, damage, words) in enumerate(cases):
            d = os.path.join(top, "roto%d" % n)
            disco("nuevo", d)
            damage(d)
            before = snapshot(d)
            r = disco("comprobar", d)
            check("comprobar: %s is named, with what to do" % what,
                  r.returncode == 1 and all(w in r.stdout for w in words) and "PROBLEMA" in r.stdout,
                  r.stdout + r.stderr)
            check("comprobar: %s: the disk is left as it was" % what, snapshot(d) == before)
        # A lesson end killed between its files' renames: each verb finishes it
        # first (every file takes the lesson), says so, and leaves nothing beside.
        for verb in ("comprobar", "nuevo", "reiniciar"):
            d = os.path.join(top, "medias-" + verb)
            disco("nuevo", d)
            names = ("CURSO.INF", "TECLAS.INF", "HISTORIA.INF")
            intent = b"KORVATEX 1\r\n"
            for name in names:
                temp = ".%s.0123abcd.tmp" % name
                with open(os.path.join(d, temp), "wb") as f:
                    f.write(b"nuevo " + name.encode())
                intent += name.encode() + b"\r\n" + temp.encode() + b"\r\n"
            with open(os.path.join(d, ".KORVATEX.INTENT"), "wb") as f:
                f.write(intent + b"FIN\r\n")
            # The first rename was made before the kill.
            os.rename(os.path.join(d, ".CURSO.INF.0123abcd.tmp"), os.path.join(d, "CURSO.INF"))
            r = disco(verb, d)
            check("%s finishes a half-done lesson end and says so" % verb,
                  "se ha terminado de grabar en los tres" in r.stdout, r.stdout + r.stderr)
            # reiniciar then sets the three aside: the finished lesson is in what it kept.
            kept = {"comprobar": "CURSO.INF", "nuevo": "CURSO.INF", "reiniciar": "HISTORIA.INF"}[verb]
            path = os.path.join(d, kept)
            if verb == "reiniciar":
                path = os.path.join(d, ([n for n in os.listdir(d) if n.startswith("HISTORIA-")] or ["none"])[0])
            check("%s: the lesson end finished in every file" % verb,
                  os.path.exists(path) and open(path, "rb").read() == b"nuevo " + kept.encode()
                  and not [n for n in os.listdir(d) if n.startswith(".")], repr(sorted(os.listdir(d))))
        # A CURSO.INF past what the programs read: comprobar names it and the
        # cure; comprobar --recortar keeps the oldest lessons aside whole and
        # the newest in CURSO.INF, every record whole on either side.
        d = os.path.join(top, "grande")
        disco("nuevo", d)
        records = [disks.lesson_bytes("01-02-26", "LECCION%02d" % (i % 25 + 1), "00:01:00", 300 + i % 7, 3, 300,
                                      270, 1) for i in range(300000)]
        whole = b"".join(records)
        with open(os.path.join(d, "CURSO.INF"), "wb") as f:
            f.write(whole)
        r = disco("comprobar", d)
        check("comprobar names a CURSO.INF past its cap and the cure",
              r.returncode == 1 and "CURSO.INF mide" in r.stdout and "comprobar --recortar " + d in r.stdout,
              r.stdout + r.stderr)
        r = disco("comprobar", "--recortar", d)
        aside = [n for n in os.listdir(d) if n.startswith("CURSO-")]
        kept = open(os.path.join(d, "CURSO.INF"), "rb").read()
        old = open(os.path.join(d, aside[0]), "rb").read() if len(aside) == 1 else b""
        check("comprobar --recortar keeps the oldest lessons aside and the newest in CURSO.INF",
              r.returncode == 0 and old + kept == whole and 0 < len(kept) <= 8 * 1024 * 1024
              and kept.startswith(records[len(records) - kept.count(b"\r\n") // 8]),
              r.stdout + r.stderr + repr((len(old), len(kept))))
        check("comprobar --recortar says what it kept aside", "guardadas aparte en " + (aside or ["?"])[0] in r.stdout,
              r.stdout)
        r = disco("comprobar", d)
        check("after --recortar comprobar reads CURSO.INF", "lecciones grabadas" in r.stdout, r.stdout)
        r = disco("comprobar", "--recortar", d)
        check("comprobar --recortar on a file within its cap changes nothing",
              r.returncode == 0 and "nada que recortar" in r.stdout
              and open(os.path.join(d, "CURSO.INF"), "rb").read() == kept, r.stdout)
        r = disco("comprobar", home)
        check("comprobar refuses a folder that is not a disk", r.returncode == 1 and "no es un disco" in r.stderr,
              r.stderr)

        # Names: nuevo --alumno and asignar write the name into the record,
        # in code page 437, every other field kept; what the form's name
        # field could not hold is refused and the disk left as it was.
        named = os.path.join(top, "con-nombre")
        r = disco("nuevo", "--alumno", "Ana Peña", named)
        check("nuevo --alumno makes a record with the name and nothing else",
              r.returncode == 0 and open(os.path.join(named, "alumno.dat"), "rb").read()
              == "Ana Peña".encode("cp437") + b"\r\n" * 7 and "«Ana Peña»" in r.stdout, r.stdout + r.stderr)
        free = os.path.join(top, "libre")
        disco("nuevo", free)
        r = disco("nuevo", "--alumno=Luis Gómez", free)
        check("nuevo --alumno on a free disk assigns it", r.returncode == 0 and open(
            os.path.join(free, "alumno.dat"), "rb").read() == "Luis Gómez".encode("cp437") + b"\r\n" * 7,
            r.stdout + r.stderr)
        assigned = os.path.join(top, "asignado")
        disks.make_disk(assigned, "Marta", last_lesson="LECCION08")
        longest = "Ñ" + "é" * 36 + "ü"
        for name in ("José Ñúñez ½", longest, "  Eva  "):
            r = disco("asignar", assigned, name)
            check("asignar %r: the name changes, every other field stays" % name,
                  r.returncode == 0 and open(os.path.join(assigned, "alumno.dat"), "rb").read()
                  == disks.student_bytes(name.strip(), "LECCION08"), r.stdout + r.stderr)
        r = disco("comprobar", assigned)
        check("comprobar reads the name given", "alumno «Eva»" in r.stdout, r.stdout)
        before = snapshot(assigned)
        refused = [("Pérez, Ana", "coma"), ('Ana "la"', "comillas"), ("Ana\tB", "control"), ("Ana\x7f", "control"),
                   ("Ana €", "€"), ("Ana ✓", "437"), ("x" * 39, "38"), (longest + "s", "38"), ("   ", "vacío"),
                   ("KORVA-TEX", "disco libre"), ("Ana \udcff", "UTF-8")]
        for name, word in refused:
            argv = [os.path.abspath(args.disco), "asignar", assigned, name]
            r = subprocess.run([os.fsencode(a) for a in argv], capture_output=True, timeout=30)
            err = r.stderr.decode("utf-8", "replace")
            check("asignar refuses %r (%s) and changes nothing" % (name, word),
                  r.returncode == 2 and word in err and snapshot(assigned) == before, err)
        r = disco("nuevo", "--alumno", "Ana, B", os.path.join(top, "nunca"))
        check("nuevo --alumno with a refused name makes nothing",
              r.returncode == 2 and not os.path.lexists(os.path.join(top, "nunca")), r.stderr)
        r = disco("asignar", home, "Ana")
        check("asignar refuses a folder that is not a disk", r.returncode == 1 and os.listdir(home) == ["notas.txt"],
              r.stderr)

        # What the disk's owner cannot write is named with its cure. As root
        # the disk is given to a user first (root itself can write anything).
        blocked = os.path.join(top, "bloqueado")
        disco("nuevo", blocked)
        if os.geteuid() == 0:
            for path in [blocked] + [os.path.join(blocked, n) for n in os.listdir(blocked)]:
                os.lchown(path, 23456, 23456)
        os.chmod(os.path.join(blocked, "alumno.dat"), 0o444)
        r = disco("comprobar", blocked)
        check("comprobar names a record its owner cannot write, with chmod u+w",
              r.returncode == 1 and "chmod u+w %s/alumno.dat" % blocked in r.stdout, r.stdout + r.stderr)
        os.chmod(os.path.join(blocked, "alumno.dat"), 0o644)

        # The arguments.
        r = disco("--version")
        check("korvatex-disco --version", r.returncode == 0 and r.stdout == "korvatex-disco %s\n" % args.version,
              r.stdout)
        r = disco("--help")
        check("korvatex-disco --help", r.returncode == 0 and r.stdout.startswith("Uso: korvatex-disco"), r.stdout)
        for bad in ([], ["borrar", disk], ["nuevo"], ["nuevo", disk, "otro"], ["-x"], ["asignar", disk],
                    ["reiniciar", "--usuario", "root", disk], ["nuevo", disk, "--alumno"],
                    ["comprobar", "--alumno", "Ana", disk]):
            r = disco(*bad)
            check("korvatex-disco %s is refused with the usage" % " ".join(bad),
                  r.returncode == 2 and "Uso: korvatex-disco" in r.stderr and r.stdout == "", r.stderr)
        for bad, named in ((["-x"], "-x"), (["nuevo", "--color", disk], "--color"),
                           (["comprobar", disk, "-v"], "-v")):
            r = disco(*bad)
            check("korvatex-disco %s names the unknown option" % " ".join(bad),
                  r.returncode == 2 and "korvatex-disco: opción no válida: %s\n" % named in r.stderr, r.stderr)

        # korvatex's own arguments, in a terminal: nothing but the text is written.
        def in_pty(*argv, cwd=top, term="xterm-256color"):
            pid, fd = pty.fork()
            if pid == 0:
                try:
                    os.chdir(cwd)
                    os.environ["TERM"] = term
                    os.environ.pop("KORVATEX_COMMON", None)
                    os.execv(program, [program, *argv])
                finally:
                    os._exit(127)
            out = b""
            deadline = time.time() + 20
            while time.time() < deadline:
                ready, _, _ = select.select([fd], [], [], 0.5)
                if ready:
                    try:
                        chunk = os.read(fd, 4096)
                    except OSError:
                        break
                    if not chunk:
                        break
                    out += chunk
            _, status = os.waitpid(pid, 0)
            os.close(fd)
            return os.waitstatus_to_exitcode(status), out.decode("utf-8", "replace")

        status, out = in_pty("--version")
        check("korvatex --version", status == 0 and out.strip() == "korvatex %s" % args.version, repr(out))
        status, out = in_pty("--help")
        check("korvatex --help", status == 0 and out.startswith("Uso: korvatex") and "\x1b" not in out, repr(out))
        for bad in (["-x"], ["disco"], ["--version", "--help"]):
            status, out = in_pty(*bad)
            check("korvatex %s: usage, status 2, the terminal untouched" % " ".join(bad),
                  status == 2 and "Uso: korvatex" in out and "\x1b" not in out, repr(out))
        # The start-up messages a newcomer meets name the cause and the cure.
        nowhere = os.path.join(top, "sin-disco")
        os.makedirs(nowhere)
        status, out = in_pty(cwd=nowhere)
        check("started outside a disk: the missing mecgraph.ser, the folder and how to prepare a disk",
              status == 2 and "No hay mecgraph.ser en la carpeta actual (%s)" % nowhere in out
              and "korvatex-disco nuevo CARPETA" in out and "error 53" in out, repr(out[-400:]))
        status, out = in_pty(cwd=disk, term="no-such-terminal-type")
        check("an unknown terminal type names Debian's ncurses-term",
              status == 1 and "TERM=no-such-terminal-type" in out and "ncurses-term" in out, repr(out))
        r = subprocess.run([args.program, "-x"], capture_output=True, text=True, timeout=20)
        check("korvatex's usage goes to stderr when refused", r.returncode == 2 and r.stdout == ""
              and "Uso: korvatex" in r.stderr, repr(r.stdout))
    print("%d failed" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
