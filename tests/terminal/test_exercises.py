# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The KORVA-TEX developers
"""The whole course in an 80 x 25 pseudo-terminal: the front end on a fresh
disk with the real exercise modules, a level chosen, a lesson typed as a
student types it (read off the screen, some keys wrong), the results, and
control back in the front end."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ptyfront import LESSONS, LEVEL_ENTRY, FrontEnd, start_drill, to_level_table  # noqa: E402
from ptyterm import FREE_DISK, Disk, Term, program_environment, run_script  # noqa: E402



def Course(args):
    """The front end started on a fresh disk holding the exercise modules."""
    return FrontEnd(args, Disk(modules=args.exercises, prefix="korvatex-course-"))


def colour(t, row, col):
    c = t.cell(row, col)
    return (c.dos_fg, c.dos_bg)


def lesson_fields(data):
    """The records of CURSO.INF: three texts and five numbers each."""
    items = data.decode("cp437").split("\r\n")
    assert items[-1] == "", "the file ends with a line end"
    items = items[:-1]
    assert len(items) % 8 == 0, items
    return [items[i:i + 8] for i in range(0, len(items), 8)]


def history_line(record):
    """The line "Consultar lecciones" shows for a record of CURSO.INF: a value
    wider than its field is written whole behind a "%"."""
    date, name, when, strokes, errs, gross, net, percent = record

    def field(text, width):
        return "%" + text if len(text) > width else text.rjust(width)

    whole = [str(int(float(v) + 0.5)) for v in (strokes, errs, gross, net)]
    return (" %-8s  %-9s %-8s      " % (date, name, when) + field(whole[0], 5) + "     " + field(whole[1], 4) +
            "     " + field(whole[2], 4) + "     " + field(whole[3], 4) + "    " +
            field("%.2f" % float(percent), 5))


def see_in_history(t, records):
    """From the level table to "Consultar lecciones": the records' lines on rows 10 on."""
    t.send_key("esc")
    t.wait_gone(LEVEL_ENTRY, row=4)
    t.send(b"f")
    t.wait_for("Consultar lecciones", row=5)
    t.send(b"c")
    t.wait_for("Lecciones", row=4)
    t.wait_for("Pulsa (ENTER)", row=21, col=2)
    for i, record in enumerate(records):
        shown, want = t.text(10 + i, 2, 78).rstrip(), history_line(record)[:78].rstrip()
        assert shown == want, (shown, want)
    t.send_key("enter")
    t.wait_for("Consultar lecciones", row=5)


def stable(t, read):
    """What `read` gives once two readings a quiet moment apart agree, so a
    screen still being drawn on a busy machine is not taken for the model."""
    before = None
    while True:
        t.settle(0.05)
        now = read()
        if now == before:
            return now
        before = now


def type_drill(t, wrong_at):
    """Types every line of a drill from the model on row 7; the keys at the
    positions in `wrong_at` (over the whole lesson) are typed wrong.
    Returns (keystrokes, errors)."""
    position = keystrokes = errors = 0
    while True:
        t.wait_until(lambda: t.text(5, 5, 6) == "Línea ", what="a drill line")
        header, model = stable(t, lambda: (t.text(5, 5, 14).split(), t.text(7, 8, 62).rstrip()))
        line, lines = int(header[1]), int(header[3])
        for ch in model:
            typed = ch
            if position in wrong_at:
                typed = "q" if ch != "q" else "w"
                errors += 1
            t.send(typed.encode("utf-8"))
            position += 1
            keystrokes += 1
        if line == lines:
            return keystrokes, errors
        t.wait_for("Línea %d de" % (line + 1), row=5, col=5)


def test_level_one_lesson_and_back(args):
    with Course(args) as c:
        t = c.term
        to_level_table(t)
        t.send(b"1")
        t.wait_for(LESSONS, row=4)
        assert colour(t, 6, 4) == (0, 7), "the first lesson highlighted on a new disk"
        t.send_key("enter")
        t.wait_for("Teclas nuevas:", row=6, col=5)
        assert t.text(4, 5, 11) == " LECCION01 "
        lit = colour(t, 17, 15)  # the A cap, lit as a new key
        assert lit == (15, 2), lit
        t.send_key("enter")
        keystrokes, errors = type_drill(t, {3, 40})
        t.wait_for("R E S U L T A D O S", row=4)
        assert t.text(12, 4, 16) == "LECCION SUPERADA", t.dump()
        assert t.text(7, 4, 24).rstrip() == "Pulsaciones ...: %d" % keystrokes, t.dump()
        assert t.text(8, 4, 24).rstrip() == "Errores .......: %d" % errors
        assert t.find("Teclas falladas:", row=14)
        assert "LECCION01" in t.row_text(5), "the chart shows the lesson"
        records = lesson_fields(c.disk.read("CURSO.INF"))
        assert len(records) == 1
        date, name, when, strokes, errs, gross, net, percent = records[0]
        assert name == "LECCION01" and len(date) == 8 and len(when) == 8
        assert float(strokes) == keystrokes and float(errs) == errors
        assert abs(float(percent) - round(100 * errors / keystrokes, 2)) < 0.006
        assert c.disk.read("alumno.dat").endswith(b"\r\nLECCION01\r\n")
        # Enter leaves once the results have shown for a moment (at once it
        # would be the last line's end).
        time.sleep(0.8)
        t.send_key("enter")
        t.wait_for(LEVEL_ENTRY, row=4, col=15)
        t.settle(0.1)
        assert t.find("Pulse ENTER para continuar") is None, "straight back to the main screen"
        assert colour(t, 2, 15) == (0, 7), "Tabla Niveles highlighted"
        # The next visit offers the lesson after the one passed.
        t.send(b"1")
        t.wait_for(LESSONS, row=4)
        assert colour(t, 7, 4) == (0, 7), "lesson 02 highlighted"
        t.send_key("esc")
        t.wait_for(LEVEL_ENTRY, row=4, col=15)
        t.settle(0.05)
        see_in_history(t, records)


def test_level_two_with_backspace(args):
    with Course(args) as c:
        t = c.term
        to_level_table(t)
        t.send(b"2")
        t.wait_for("[ T E X T O S ]", row=4)
        t.send_key("enter")
        t.wait_for("Objetivo", row=21)
        keystrokes = 0
        first = True
        while True:
            # The page: model lines on rows 5, 7, ... 17; type them in turn.
            page = stable(t, lambda: [t.text(r, 3, 75).rstrip() for r in range(5, 19, 2)])
            page = [line for line in page if line]
            done = False
            for n, line in enumerate(page):
                text = line + " "
                for ch in text:
                    if first:
                        t.send(b"#")  # wrong, then corrected
                        t.send_key("backspace")
                        keystrokes += 1
                        first = False
                    t.send(ch.encode("utf-8"))
                    keystrokes += 1
                if t.find("R E S U L T A D O S", row=4):
                    done = True
                    break
            if done:
                break
            try:
                t.wait_for("R E S U L T A D O S", row=4, timeout=0.5)
                break
            except AssertionError:
                t.wait_until(lambda: t.text(5, 3, 75).rstrip() != page[0], what="the next page")
        t.wait_for("R E S U L T A D O S", row=4)
        assert t.text(12, 4, 16) == "LECCION SUPERADA", t.dump()
        records = lesson_fields(c.disk.read("CURSO.INF"))
        assert records[-1][1] == "VELOC1-01"
        assert float(records[-1][4]) == 1, "the corrected error still counts"
        assert c.disk.read("alumno.dat").endswith(b"\r\nVELOC1-01\r\n")
        t.send_key("enter")
        t.wait_for(LEVEL_ENTRY, row=4, col=15)
        t.settle(0.05)
        see_in_history(t, records)


def test_started_alone_it_says_so_and_leaves_the_terminal_alone(args):
    folder = tempfile.mkdtemp(prefix="korvatex-alone-")
    try:
        for common in (None, "0x7c7 1 0", "1991 2 0"):
            env = program_environment()
            if common:
                env["KORVATEX_COMMON"] = common
                env["KORVATEX_FRONT_END"] = args.program
            with Term([args.exercises], cwd=folder, env=env) as t:
                status = t.wait_exit()
                assert status.code not in (0, None), status
                out = bytes(t.output).decode("utf-8", "replace")
                assert "se inicia desde KORVA-TEX" in out, out
                t.assert_restored()
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def in_mount_namespace():
    """The prefix that runs a command in a mount namespace of its own, or None."""
    for prefix in (["unshare", "-m"], ["unshare", "-r", "-m"]):
        try:
            if subprocess.run(prefix + ["true"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0:
                return prefix
        except OSError:
            return None
    return None


def test_full_disk_at_the_append(args):
    prefix = in_mount_namespace()
    if prefix is None:
        print("skipped: this machine cannot make a mount namespace for a small file system")
        return
    old = (b"01-01-26\r\nLECCION01\r\n00:01:00\r\n 300 \r\n 3 \r\n 300 \r\n 270 \r\n 1 \r\n")
    fixture = Disk(modules=args.exercises, files={"CURSO.INF": old}, prefix="korvatex-full-")
    outside = fixture.path
    try:
        # A small file system over a folder of the disk: the files copied in,
        # the rest filled; afterwards the lesson file is copied out again.
        script = (
            "set -e; d=\"$1/small\"; mkdir -p \"$d\"; mount -t tmpfs -o size=256k tmpfs \"$d\"; "
            "cp \"$1\"/mecgraph.ser \"$1\"/alumno.dat \"$1\"/CURSO.INF \"$d\"/; "
            "ln -s \"$1\"/nivel-i.tbc \"$1\"/nivel-ii.tbc \"$d\"/; "
            "dd if=/dev/zero of=\"$d\"/relleno bs=4k 2>/dev/null || true; "
            "cd \"$d\"; set +e; \"$2\"; cp CURSO.INF \"$1\"/CURSO.after; cp alumno.dat \"$1\"/alumno.after"
        )
        argv = prefix + ["sh", "-c", script, "sh", outside, args.program]
        with Term(argv, cwd=outside, env=program_environment()) as t:
            to_level_table(t)
            start_drill(t)
            type_drill(t, set())
            t.wait_for("[ TRATAMIENTO DE ERRORES ]", row=7, col=30)
            assert t.text(9, 25, 4) == " 61 ", t.dump()
            assert t.text(13, 25, 11) == "NIVEL-I.TBC"
            assert t.text(15, 25, 29) == "ESPACIO INSUFUCIENTE EN DISCO"
            t.send_key("enter")
            t.wait_for(LEVEL_ENTRY, row=4, col=15)
            t.send_key("esc")
            t.send_key("esc")
            t.wait_for("Desea Abandonar KORVA-TEX (S/N)", row=13)
            t.send(b"S")
            t.wait_exit()
        with open(os.path.join(outside, "CURSO.after"), "rb") as f:
            assert f.read() == old, "the lesson file is as it was"
        with open(os.path.join(outside, "alumno.after"), "rb") as f:
            assert f.read() == FREE_DISK
    finally:
        fixture.close()


def test_results_next_step_and_statistics(args):
    """The results offer the next step (R again, S on, Esc back), with the
    errors by finger and the key map's legend; "Estadísticas" shows the
    course's accuracy per key, the keys missed most and the progress chart."""
    with Course(args) as c:
        t = c.term
        to_level_table(t)
        start_drill(t)
        type_drill(t, {3})
        t.send_key("enter")  # the last line's end, typed at once: not a results key
        t.wait_for("R E S U L T A D O S", row=4)
        t.settle(0.3)
        assert t.find("R E S U L T A D O S", row=4), t.dump()
        assert "R Repetir" in t.row_text(24) and "S Siguiente" in t.row_text(24), t.dump()
        assert t.text(16, 62, 16) == "Errores por dedo", t.dump()
        assert t.text(22, 3, 8) == "Fallos: ", t.dump()
        # R: the same lesson again, straight to its first line (R and S count
        # once the results have shown for a moment).
        time.sleep(0.8)
        t.send(b"r")
        t.wait_for("Línea 1 de", row=5, col=5)
        assert t.text(4, 5, 11) == " LECCION01 "
        type_drill(t, set())
        t.wait_for("R E S U L T A D O S", row=4)
        assert len(lesson_fields(c.disk.read("CURSO.INF"))) == 2
        # S: the next lesson's introduction; Esc there goes to the menu.
        time.sleep(0.8)
        t.send(b"s")
        t.wait_for(" LECCION02 ", row=4, col=5)
        t.wait_for("Teclas nuevas:", row=6, col=5)
        t.send_key("esc")
        t.wait_for(LESSONS, row=4)
        # Estadísticas stands just before "Repaso", the last entry.
        t.send_key("end")
        t.send_key("up")
        t.send_key("enter")
        t.wait_for("E S T A D I S T I C A S", row=4, col=3)
        lit = colour(t, 9, 15)  # the A cap: typed right every time, so sure
        assert lit == (0, 3), (lit, t.dump())
        assert t.text(15, 28, 19) == "Teclas más falladas", t.dump()
        assert t.text(16, 28, 1) == "f", t.dump()  # the one key typed wrong
        assert t.find("Errores por dedo", row=15)
        assert t.find("objetivo de cada lección", row=23), t.dump()
        t.send_key("esc")
        t.wait_for(LESSONS, row=4)
        t.send_key("esc")
        t.wait_for(LEVEL_ENTRY, row=4, col=15)


def test_clock_stops_while_the_window_is_too_small(args):
    """A drill whose window is made too small for four seconds after the first
    key: the request to enlarge it shows, and those seconds are not timed."""
    with Course(args) as c:
        t = c.term
        to_level_table(t)
        start_drill(t)
        model = stable(t, lambda: t.text(7, 8, 62).rstrip())
        started = time.monotonic()
        t.send(model[0].encode("utf-8"))
        t.wait_until(lambda: t.text(8, 8, 1) == model[0], what="the first key")
        t.resize(20, 70)
        t.wait_for("Amplíe la ventana", timeout=5)
        time.sleep(4)
        t.resize(25, 80)
        t.wait_for("Línea 1 de", row=5, col=5)
        for ch in model[1:]:
            t.send(ch.encode("utf-8"))
        t.wait_for("Línea 2 de", row=5, col=5)
        type_drill(t, set())
        t.wait_for("R E S U L T A D O S", row=4)
        wall = time.monotonic() - started
        when = lesson_fields(c.disk.read("CURSO.INF"))[0][2]
        h, m, s = (int(x) for x in when.split(":"))
        timed = 3600 * h + 60 * m + s
        assert timed <= wall - 3, (when, wall)
        t.send_key("esc")
        t.wait_for(LEVEL_ENTRY, row=4, col=15)


def test_a_pasted_line_is_not_typed(args):
    with Course(args) as c:
        t = c.term
        to_level_table(t)
        start_drill(t)
        model = stable(t, lambda: t.text(7, 8, 62).rstrip())
        t.send(model[0].encode("utf-8"))
        t.wait_until(lambda: t.text(8, 8, 1) == model[0], what="the first key")
        assert t.bracketed_paste, "bracketed paste on in the modules"
        t.paste(model[1:] + "\r")
        t.wait_for("Texto pegado: no cuenta.", row=10, col=5)
        assert t.text(9, 5, 16) == "Pulsaciones    1", t.dump()
        assert t.text(8, 8, 2).rstrip() == model[0], "nothing of the paste typed"
        t.send(model[1].encode("utf-8"))
        t.wait_gone("Texto pegado", row=10)
        assert t.text(9, 5, 16) == "Pulsaciones    2", t.dump()
        t.send_key("esc")
        t.wait_for("P A U S A", row=10)
        t.send(b"s")
        t.wait_for(LEVEL_ENTRY, row=4, col=15)


def test_a_disk_prepared_by_root_in_a_students_folder_takes_her_lesson(args):
    """The administrator prepares the disk as root; the student, another
    user, types a lesson there and it is recorded, every file hers."""
    if os.geteuid() != 0:
        print("skip: preparing a disk as root needs root (this test runs as uid %d)" % os.geteuid())
        return
    import pwd
    uid = 12345
    while True:
        try:
            pwd.getpwuid(uid)
            uid += 2
        except KeyError:
            break
    top = tempfile.mkdtemp(prefix="korvatex-root-disk-")
    try:
        os.chmod(top, 0o755)
        # The programs as installed: in a folder the student can reach (the
        # checkout may be in a folder only root can enter).
        built = os.path.dirname(os.path.abspath(args.program))
        bin_dir = os.path.join(top, "bin")
        os.makedirs(bin_dir)
        for name in ("korvatex", "korvatex-disco", "korvatex-ejercicios"):
            shutil.copy2(os.path.join(built, name), bin_dir)
        os.chmod(bin_dir, 0o755)
        disco = os.path.join(bin_dir, "korvatex-disco")
        program = os.path.join(bin_dir, "korvatex")
        home = os.path.join(top, "ana")
        os.makedirs(home)
        os.chown(home, uid, uid + 1)
        disk = os.path.join(home, "disco")
        r = subprocess.run([disco, "nuevo", "--alumno", "Ana", disk], capture_output=True, text=True, timeout=30)
        assert r.returncode == 0, r.stdout + r.stderr
        with Term([program], cwd=disk, env=program_environment(), user=(uid, uid + 1)) as t:
            to_level_table(t)
            t.send(b"1")
            t.wait_for("[ L E C C I O N E S ]", row=4)
            t.send_key("enter")
            t.wait_for("Teclas nuevas:", row=6, col=5)
            t.send_key("enter")
            keystrokes, _ = type_drill(t, {5})
            t.wait_for("R E S U L T A D O S", row=4)
            assert t.find("ERROR N.") is None, t.dump()
        records = lesson_fields(open(os.path.join(disk, "CURSO.INF"), "rb").read())
        assert len(records) == 1 and float(records[0][3]) == keystrokes, records
        assert open(os.path.join(disk, "alumno.dat"), "rb").read() == b"Ana\r\n" + b"\r\n" * 5 + b"LECCION01\r\n"
        owners = {name: os.lstat(os.path.join(disk, name))[4:6] for name in os.listdir(disk)}
        assert set(owners.values()) == {(uid, uid + 1)}, owners
        assert {"CURSO.INF", "TECLAS.INF", "HISTORIA.INF"} <= set(owners), owners
    finally:
        shutil.rmtree(top, ignore_errors=True)


def test_a_latin_american_disk_draws_and_types_its_keyboard(args):
    with Course(args) as c:
        t = c.term
        c.disk.write("CURSO.CFG", b"teclado=latam\r\n")
        to_level_table(t)
        t.send(b"1")
        t.wait_for("[ L E C C I O N E S ]", row=4)
        assert t.find("Grados y signos: ° % / (sin º ª)"), t.dump()
        t.send_key("enter")
        t.wait_for("Teclas nuevas:", row=6, col=5)
        # The drawing's number row starts with | ° ¬; the accent key stands
        # right of P, and { [ ^ right of Ñ.
        number_row = t.find("°|¬")
        assert number_row, t.dump()
        p_key, accent = t.find(" P  "), t.find("üá")
        assert p_key and accent and accent[0] == p_key[0] == number_row[0] + 2, t.dump()
        assert accent[1] == p_key[1] + 6, t.dump()
        n_key, brace = t.find("Ñ"), t.find("[{^")
        assert brace and brace[0] == n_key[0] == p_key[0] + 2, t.dump()
        t.send_key("enter")
        keystrokes, errors = type_drill(t, set())
        t.wait_for("R E S U L T A D O S", row=4)
        assert t.text(12, 4, 16) == "LECCION SUPERADA", t.dump()
        records = lesson_fields(c.disk.read("CURSO.INF"))
        assert [r[1] for r in records] == ["LECCION01"] and float(records[0][3]) == keystrokes
        assert errors == 0 and float(records[0][4]) == 0
        assert c.disk.read("CURSO.CFG") == b"teclado=latam\r\n", "the settings are only read"
        time.sleep(0.8)
        t.send_key("enter")
        t.wait_for(LEVEL_ENTRY, row=4, col=15)


def test_a_latin_american_disk_types_the_degree_sign(args):
    """Its lesson 22 teaches ° for the º ª it lacks: the sign typed on the
    terminal is the lesson's, and the lesson is passed."""
    with Course(args) as c:
        t = c.term
        c.disk.write("CURSO.CFG", b"teclado=latam\r\n")
        record = c.disk.read("alumno.dat").split(b"\r\n")
        record[6] = b"LECCION21"
        c.disk.write("alumno.dat", b"\r\n".join(record))
        to_level_table(t)
        t.send(b"1")
        t.wait_for("[ L E C C I O N E S ]", row=4)
        t.send_key("enter")
        t.wait_for("Teclas nuevas:", row=6, col=5)
        assert t.text(4, 5, 11) == " LECCION22 ", t.dump()
        assert t.find("° % /", row=6), t.dump()
        t.send_key("enter")
        keystrokes, errors = type_drill(t, set())
        t.wait_for("R E S U L T A D O S", row=4)
        assert t.text(12, 4, 16) == "LECCION SUPERADA", t.dump()
        assert t.text(8, 4, 24).rstrip() == "Errores .......: 0", t.dump()
        records = lesson_fields(c.disk.read("CURSO.INF"))
        assert [r[1] for r in records] == ["LECCION22"] and float(records[0][3]) == keystrokes


if __name__ == "__main__":
    sys.exit(run_script(globals(), ('program', 'exercises')))
