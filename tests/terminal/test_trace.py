# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The KORVA-TEX developers
"""The trace KORVATEX_LOG=FICHERO asks for: the front end and the exercise
module it hands over to add their lines to one file, each with the monotonic
time, the program and its process id (the same across exec): the bytes read,
the keys, the bytes sent, the terminal's modes, the hand-over both ways, the
lock and the commit of a save."""

import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ptyfront import LESSONS, LEVEL_ENTRY, TITLE_PROMPT, FrontEnd  # noqa: E402
from ptyterm import run_script  # noqa: E402

LINE = re.compile(r"^(\d+)\.(\d{6}) (korvatex|korvatex-ejercicios)\[(\d+)\] (.+)$")


def test_the_trace_of_a_save_and_a_level_and_back(args):
    with tempfile.TemporaryDirectory(prefix="korvatex-trace-") as folder:
        log = os.path.join(folder, "registro.txt")
        with FrontEnd(args, env={"KORVATEX_LOG": log}) as f:
            t = f.term
            # "C" at the title: the colour choice, saved in mecgraph.ser.
            t.wait_for(TITLE_PROMPT, row=24)
            t.send(b"c")
            t.wait_for("Monocromo")
            t.send_key("enter")
            t.wait_for(LEVEL_ENTRY, row=4, col=15)
            t.settle(0.05)
            # Level 1 in the module, and straight back.
            t.send(b"1")
            t.wait_for(LESSONS, row=4)
            t.settle(0.05)
            t.send_key("esc")
            t.wait_for(LEVEL_ENTRY, row=4, col=15)
            f.quit()
        with open(log, encoding="utf-8") as trace:
            lines = trace.read().splitlines()
    if os.environ.get("SHOW_TRACE"):
        print("\n".join(lines))
    parsed = [LINE.match(line) for line in lines]
    assert lines and all(parsed), [line for line, m in zip(lines, parsed) if not m]
    times = [int(m.group(1)) * 1000000 + int(m.group(2)) for m in parsed]
    assert times == sorted(times), "the lines in the order of the monotonic clock"
    assert len({m.group(4) for m in parsed}) == 1, "one process id: exec keeps it"
    events = [(m.group(3), m.group(5)) for m in parsed]
    programs = [p for p, _ in events]
    # The front end, then the module, then the front end again.
    runs = [p for i, p in enumerate(programs) if i == 0 or programs[i - 1] != p]
    assert runs == ["korvatex", "korvatex-ejercicios", "korvatex"], runs

    def seen(program, pattern):
        return [text for p, text in events if p == program and re.fullmatch(pattern, text)]

    assert seen("korvatex", r"inicio, versión \S+"), events[:3]
    assert seen("korvatex", r"modo crudo \(inicio\)")
    assert seen("korvatex", r"lectura [1-9]\d* bytes")
    assert seen("korvatex", r"tecla c") and seen("korvatex", r"tecla \\x0d"), "the keys typed, as their bytes"
    sent = [int(text.split()[1]) for text in seen("korvatex", r"salida \d+ bytes")]
    assert max(sent) > 1000 and min(sent) > 0, sent
    assert seen("korvatex", r"bloqueo de mecgraph\.ser tras \d+ ms")
    assert seen("korvatex", r"guardado mecgraph\.ser, 25 bytes")
    assert seen("korvatex", r"traspaso del terminal a \S+/nivel-i\.tbc, 0 bytes de teclas")
    assert seen("korvatex", r"exec \./nivel-i\.tbc, bloque común 1991 1 0")
    assert seen("korvatex-ejercicios", r"inicio, nivel 1")
    assert seen("korvatex-ejercicios", r"modo crudo \(inicio, terminal heredado\)")
    assert seen("korvatex-ejercicios", r"tecla \\x1b")
    assert seen("korvatex-ejercicios", r"exec %s, bloque común 555 1 0" % re.escape(args.program))
    assert events[-1] == ("korvatex", "modo original (fin)"), events[-3:]


def test_a_trace_that_cannot_be_written_is_said_and_the_program_goes_on(args):
    with FrontEnd(args, env={"KORVATEX_LOG": "/sin/carpeta/registro.txt"}) as f:
        f.to_main_menu()
        said = bytes(f.term.output).decode("utf-8", "replace")
        assert "korvatex: KORVATEX_LOG: no se puede escribir en /sin/carpeta/registro.txt" in said, said[:300]
        f.quit()


if __name__ == "__main__":
    sys.exit(run_script(globals(), ('program', 'exercises')))
