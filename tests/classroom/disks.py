# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The KORVA-TEX developers
"""Student disks for the classroom programs' tests and bench: the files as
the front end and the exercise modules write them (code page 437, CR LF)."""

import os
import random


def number_item(value):
    text = ("%.2f" % value).rstrip("0").rstrip(".") if value != int(value) else "%d" % value
    return (text if text.startswith("-") else " " + text) + " \r\n"


def text_item(text):
    return text + "\r\n"


def lesson_bytes(date, name, time, keystrokes, errors, gross, net, error_percent):
    return (text_item(date) + text_item(name) + text_item(time) + number_item(keystrokes) + number_item(errors)
            + number_item(gross) + number_item(net) + number_item(error_percent)).encode("cp437")


def settings_bytes(penalty=10, message=20, adapter="N", monitor="C"):
    return (text_item(adapter) + number_item(penalty) + number_item(0) + text_item("") + number_item(message)
            + text_item(monitor)).encode("cp437")


def student_bytes(name, last_lesson="", town="Soria"):
    fields = [name, "14", town, "12345678Z", "01-10-2026", "APRENDIZAJE", last_lesson]
    return "".join(text_item(f) for f in fields).encode("cp437")


def keys_bytes(tallies):
    out = ""
    for char, (typed, missed) in sorted(tallies.items()):
        out += number_item(ord(char.encode("cp437"))) + number_item(typed) + number_item(missed)
    return out.encode("cp437")


def history_bytes(tallies, finished=None):
    """HISTORIA.INF (version 1) with each character's counts as its newest
    lesson, and how often each text was finished."""
    out = text_item("HISTORIA 1") + number_item(8) + number_item(len(tallies))
    for char, (typed, missed) in sorted(tallies.items()):
        out += number_item(ord(char.encode("cp437"))) + number_item(typed) + number_item(missed)
        out += (number_item(0) + number_item(0)) * 7
    finished = finished or {}
    out += number_item(len(finished))
    for name, times in sorted(finished.items()):
        out += text_item(name) + number_item(times)
    return out.encode("cp437")


def lesson_names():
    return (["LECCION%02d" % i for i in range(1, 25)] + ["VELOC1-%02d" % i for i in range(1, 13)]
            + ["VELOC2-%02d" % i for i in range(1, 13)])


def random_lessons(count, seed):
    """`count` plausible lessons in course order, as tuples for lesson_bytes."""
    rng = random.Random(seed)
    names = lesson_names()
    out = []
    for i in range(count):
        day = 1 + i % 28
        month = 1 + (i // 28) % 12
        keys = rng.randint(200, 1500)
        errors = rng.randint(0, keys // 10)
        seconds = rng.randint(60, 900)
        gross = round(keys * 60 / seconds)
        net = max(0, round((keys - 10 * errors) * 60 / seconds))
        pct = round(100 * errors / keys, 2)
        time = "%02d:%2d:%d" % (seconds // 3600, seconds // 60 % 60, seconds % 60) if seconds % 60 < 10 \
            else "%02d:%02d:%02d" % (seconds // 3600, seconds // 60 % 60, seconds % 60)
        out.append(("%02d-%02d-26" % (day, month), names[min(i, len(names) - 1)], time, keys, errors, gross, net,
                    pct))
    return out


def make_disk(folder, name="Ana Peña", lessons=(), keys=None, settings=None, last_lesson="", times=None):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "mecgraph.ser"), "wb") as f:
        f.write(settings if settings is not None else settings_bytes())
    with open(os.path.join(folder, "alumno.dat"), "wb") as f:
        f.write(student_bytes(name, last_lesson))
    if lessons:
        with open(os.path.join(folder, "CURSO.INF"), "wb") as f:
            f.write(b"".join(lesson_bytes(*l) for l in lessons))
    if keys:
        with open(os.path.join(folder, "TECLAS.INF"), "wb") as f:
            f.write(keys_bytes(keys))
    if times:
        with open(os.path.join(folder, "HISTORIA.INF"), "wb") as f:
            f.write(timed_history_bytes(times))


def timed_history_bytes(times):
    """A HISTORIA.INF (version 2) holding only the course's key times:
    {character: (keys timed, total milliseconds)}."""
    out = text_item("HISTORIA 2") + number_item(8) + number_item(0) + number_item(0) + number_item(len(times))
    for char, (count, total) in sorted(times.items(), key=lambda kv: kv[0].encode("cp437")):
        out += number_item(ord(char.encode("cp437"))) + number_item(count) + number_item(total)
    return out.encode("cp437")
