# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The KORVA-TEX developers
"""The course's content as a student meets it in an 80 x 25 pseudo-terminal:
the review after the first two lessons, typed off the screen, and the
examination of level 3 chosen, timed and left."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ptyfront import FrontEnd, to_level_table  # noqa: E402
from ptyterm import Disk, run_script  # noqa: E402
from test_exercises import lesson_fields, stable  # noqa: E402

AFTER_TWO = b"Ana\r\n14\r\nSoria\r\n\r\n\r\nAPRENDIZAJE\r\nLECCION02\r\n"
TAUGHT = set("asdfjklñgh ")


def Course(args, student):
    return FrontEnd(args, Disk(student=student, modules=args.exercises, prefix="korvatex-content-"))


def test_review_after_lessons_one_and_two_uses_only_their_keys(args):
    with Course(args, AFTER_TWO) as c:
        t = c.term
        to_level_table(t)
        t.send(b"1")
        t.wait_for("[ L E C C I O N E S ]", row=4)
        t.send_key("end")
        t.wait_until(lambda: t.cell(19, 43).dos_bg == 7, what="Repaso highlighted")
        assert "28 Repaso de las teclas" in t.row_text(19), t.dump()
        t.send_key("enter")
        t.wait_for(" REPASO ", row=4, col=5)
        t.send_key("enter")
        models = []
        while True:
            t.wait_until(lambda: t.text(5, 5, 6) == "Línea ", what="a review line")
            header, model = stable(t, lambda: (t.text(5, 5, 14).split(), t.text(7, 8, 62).rstrip()))
            line, lines = int(header[1]), int(header[3])
            assert len(models) == line - 1, t.dump()
            models.append(model)
            t.send(model.encode("utf-8"))
            if line == lines:
                break
            t.wait_for("Línea %d de" % (line + 1), row=5, col=5)
        t.wait_for("R E S U L T A D O S", row=4)
        untaught = sorted(set("".join(models)) - TAUGHT)
        assert not untaught, (untaught, models)
        words = " ".join(models).split()
        assert len(words) >= 40, models
        assert len(set(words)) >= 30, "words, not the same dozen again"
        records = lesson_fields(c.disk.read("CURSO.INF"))
        assert [r[1] for r in records] == ["REPASO"], records
        assert float(records[0][4]) == 0, records
        assert c.disk.read("alumno.dat") == AFTER_TWO, "the last numbered lesson stays"
        assert c.disk.exists("HISTORIA.INF")
        t.send_key("esc")
        t.wait_for("1 Ejercicios de teclado", row=4, col=15)


def test_examination_length_chosen_timed_and_left(args):
    with Course(args, AFTER_TWO) as c:
        t = c.term
        to_level_table(t)
        t.send(b"3")
        t.wait_for("[ T E X T O S ]", row=4)
        assert "objetivo 150 netas/min" in t.row_text(6), t.dump()
        assert "objetivo 300 netas/min" in t.row_text(17), t.dump()
        t.send_key("end")
        t.send_key("up")
        t.wait_until(lambda: t.cell(18, 5).dos_bg == 7, what="the examination highlighted")
        entry = "13 Examen (5 o 10 min): Una historia de la escritura a máquina "
        assert t.text(18, 5, len(entry)) == entry, t.dump()
        t.send_key("enter")
        t.wait_for("E X A M E N", row=9)
        t.wait_for("0  Copia de 10 minutos", row=12)
        t.send(b"0")
        t.wait_for(" EXAMEN10 ", row=4, col=4)
        model = stable(t, lambda: t.text(5, 3, 74).rstrip())
        t.wait_for(" Quedan 10:00", row=21, col=1)
        t.send(model[:20].encode("utf-8"))
        t.send(b"#")
        t.send_key("backspace")
        t.wait_until(lambda: "Retrocesos    1" in t.row_text(21), what="the Backspace counted")
        t.wait_until(lambda: t.text(21, 1, 13) == " Quedan 09:59", timeout=3, what="the clock going down")
        t.send_key("esc")
        t.wait_for("P A U S A", row=10)
        t.send(b"s")
        t.wait_for("1 Ejercicios de teclado", row=4, col=15)
        assert not c.disk.exists("CURSO.INF"), "left: nothing recorded"
        assert c.disk.read("alumno.dat") == AFTER_TWO


if __name__ == "__main__":
    sys.exit(run_script(globals(), ('program', 'exercises')))
