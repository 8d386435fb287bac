# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The KORVA-TEX developers
"""korvatex-informe: a class of disks becomes informe.csv (UTF-8, RFC 4180,
one row per lesson, the numbers as the disks hold them, formulas
neutralised), informe.xlsx (read back with openpyxl: numbers as numbers,
dates as dates) and informe.html (well-formed, self-contained, one chart
point per lesson with the CSV's numbers, a bar per student, the most missed
keys, errors per finger, the slowest keys; an index and a page per student
for a large class), with a summary on the terminal that carries no control
byte. Damaged and missing files are reported for their disk while the rest
is still reported; the disks are only read; nothing is written when no disk
can be read; as root, links to the output folder or a disk are followed only
where their owner owns their folder and their target.

Usage: test_informe.py --informe PROGRAM --version VERSION"""

import argparse
import csv
import io
import os
import shutil
import subprocess
import sys
import tempfile

import datetime

import lxml.etree
import lxml.html
import openpyxl

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import disks  # noqa: E402
from test_disco import check, failures, snapshot  # noqa: E402

SVG = "{http://www.w3.org/2000/svg}"
XHTML = "{http://www.w3.org/1999/xhtml}"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--informe", required=True)
    parser.add_argument("--version", required=True)
    args = parser.parse_args()
    program = os.path.abspath(args.informe)

    def informe(*argv, cwd=None):
        return subprocess.run([program, *argv], capture_output=True, text=True, timeout=60, cwd=cwd)

    with tempfile.TemporaryDirectory(prefix="korvatex-informe-") as top:
        clase = os.path.join(top, "clase")
        # Hand-made lessons where the verdict is known (penalty 10, error message 20):
        #   LECCION01 net 19 < its target 40: too slow; LECCION02 25 %: too many errors;
        #   VELOC1-01 net 55 < target 60: too slow; VELOC1-02 net 90 >= its target: passes.
        ana = [("05-10-26", "LECCION01", "00: 5:9", 200, 10, 39, 19, 5),
               ("06-10-26", "LECCION02", "00:12:00", 400, 100, 33, 0, 25),
               ("07-10-26", "VELOC1-01", "00: 8:0", 500, 5, 62, 55, 1),
               ("08-10-26", "VELOC1-02", "01: 0:0", 6000, 12, 100, 90, 0.2)]
        disks.make_disk(os.path.join(clase, "01-ana"), "Ana Peña", ana,
                        {"a": (300, 3), "ñ": (50, 20), "p": (80, 4), " ": (200, 50)}, last_lesson="LECCION01",
                        times={"ñ": (25, 25 * 900), "a": (300, 300 * 200), "p": (10, 10 * 5000)})
        many = disks.random_lessons(120, 5)
        disks.make_disk(os.path.join(clase, "02-luis, el segundo"), "Luis Núñez", many)
        disks.make_disk(os.path.join(clase, "03-libre"), "KORVA-TEX")
        broken = os.path.join(clase, "04-roto")
        disks.make_disk(broken, "Eva", ana[:2])
        with open(os.path.join(broken, "CURSO.INF"), "ab") as f:
            f.write(b"09-10-26\r\nLECCION03\r\n")
        with open(os.path.join(broken, "TECLAS.INF"), "wb") as f:
            f.write(b" 97 \r\n 3 \r\n")
        nosettings = os.path.join(top, "suelto")
        disks.make_disk(nosettings, "Sin Ajustes", ana[:1])
        os.remove(os.path.join(nosettings, "mecgraph.ser"))
        veloz = os.path.join(top, "veloz")
        disks.make_disk(veloz, "", [("09-10-26", "VELOC1-03", "00: 5:0", 400, 2, 80, 76, 0.5)])
        empty = os.path.join(top, "vacia")
        os.makedirs(empty)
        out = os.path.join(top, "salida")
        os.makedirs(out)

        before = snapshot(clase), snapshot(nosettings)
        r = informe("-o", out, clase, nosettings, veloz, empty)
        check("the report is written while some disks have faults (status 1)",
              r.returncode == 1 and os.path.exists(os.path.join(out, "informe.csv"))
              and os.path.exists(os.path.join(out, "informe.html")), r.stderr)
        check("the disks are only read", (snapshot(clase), snapshot(nosettings)) == before)

        raw = open(os.path.join(out, "informe.csv"), "rb").read()
        text = raw.decode("utf-8")
        check("CSV: every line ends in CR LF", raw.endswith(b"\r\n") and raw.count(b"\n") == raw.count(b"\r\n"))
        rows = list(csv.reader(io.StringIO(text, newline="")))
        header, rows = rows[0], rows[1:]
        check("CSV: the header", header == ["disco", "alumno", "fecha", "leccion", "tiempo_s", "pulsaciones",
                                              "errores", "brutas", "netas", "error_pct", "aprobada"], repr(header))
        by_disk = {}
        for row in rows:
            by_disk.setdefault(row[0], []).append(row)
        ana_disk = os.path.join(clase, "01-ana")
        luis_disk = os.path.join(clase, "02-luis, el segundo")
        check("CSV: one row per lesson read",
              len(by_disk.get(ana_disk, [])) == 4 and len(by_disk.get(luis_disk, [])) == 120
              and len(by_disk.get(broken, [])) == 2 and len(by_disk.get(nosettings, [])) == 1,
              repr({k: len(v) for k, v in by_disk.items()}))
        check("CSV: a disk name with a comma is quoted", ('"%s"' % luis_disk) in text)
        check("CSV: Ana's lessons as stored, ISO dates, seconds, verdicts by the disk's settings",
              [r[1:] for r in by_disk.get(ana_disk, [])] == [
                  ["Ana Peña", "2026-10-05", "LECCION01", "309", "200", "10", "39", "19", "5.00", "no"],
                  ["Ana Peña", "2026-10-06", "LECCION02", "720", "400", "100", "33", "0", "25.00", "no"],
                  ["Ana Peña", "2026-10-07", "VELOC1-01", "480", "500", "5", "62", "55", "1.00", "no"],
                  ["Ana Peña", "2026-10-08", "VELOC1-02", "3600", "6000", "12", "100", "90", "0.20", "sí"]],
              repr(by_disk.get(ana_disk)))
        expected = [[str(l[3]), str(l[4]), str(l[5]), str(l[6]), "%.2f" % l[7]] for l in many]
        check("CSV: 120 generated lessons, the numbers as stored",
              [r[5:10] for r in by_disk.get(luis_disk, [])] == expected)
        check("CSV: without settings the verdict is left empty", [r[10] for r in by_disk.get(nosettings, [])] == [""])

        # The page: well-formed, self-contained, one point per lesson.
        page = open(os.path.join(out, "informe.html"), "rb").read()
        try:
            root = lxml.etree.fromstring(page)
            parsed = True
        except lxml.etree.XMLSyntaxError as e:
            parsed, root = False, None
            print("     %s" % e)
        check("HTML: well-formed (a strict XML parser reads it)", parsed)
        html = lxml.html.fromstring(page)
        check("HTML: the HTML parser reads it, in Spanish, UTF-8",
              html.get("lang") == "es" and b'<meta charset="utf-8"/>' in page)
        check("HTML: no script, no outside file; the summary links to the sections",
              not html.xpath("//script|//link|//iframe|//img|//object") and not html.xpath("//@src")
              and html.xpath("//@href") == ["#disco-%d" % i for i in range(1, 7)], repr(html.xpath("//@href")))
        if root is not None:
            sections = root.findall(".//%ssection" % XHTML)
            check("HTML: a section per disk", [s.get("data-disco") for s in sections] ==
                  [ana_disk, luis_disk, os.path.join(clase, "03-libre"), broken, nosettings, veloz],
                  repr([s.get("data-disco") for s in sections]))
            for section in sections:
                disk = section.get("data-disco")
                lessons = by_disk.get(disk, [])
                for kind, column in (("netas", 8), ("errores", 9)):
                    charts = [s for s in section.iter(SVG + "svg") if kind in s.get("class", "").split()]
                    points = charts[0].findall(SVG + "circle") if charts else []
                    check("HTML: %s: the %s chart, one point per lesson with the CSV's number" % (disk, kind),
                          len(charts) == 1 and [p.get("data-valor") for p in points] == [l[column] for l in lessons]
                          and [p.get("data-leccion") for p in points] == [str(i + 1) for i in range(len(lessons))],
                          "%d charts, %d points, %d lessons" % (len(charts), len(points), len(lessons)))
                table = section.find(".//%stable[@class='lecciones']" % XHTML)
                cells = [[td.text or "" for td in tr.findall(XHTML + "td")] for tr in table.findall(XHTML + "tr")[1:]]
                check("HTML: %s: the lesson table holds the CSV's values" % disk,
                      cells == [[l[2], l[3], l[4], l[5], l[6], l[7], l[8], l[9], l[10]] for l in lessons])
            targets = [s for s in sections[0].iter(SVG + "svg") if "netas" in s.get("class", "")][0]
            guide = targets.find(SVG + "polyline[@class='guia']")
            check("HTML: the net-rate chart draws the targets of the drills and the speed lessons",
                  guide is not None and len(guide.get("points").split()) == 4)
            lone = [s for s in sections[5].iter(SVG + "svg") if "netas" in s.get("class", "")][0]
            line = lone.find(SVG + "line[@class='guia']")
            check("HTML: one speed lesson: its target is a line across the chart",
                  lone.find(SVG + "polyline[@class='guia']") is None and line is not None
                  and float(line.get("x2")) - float(line.get("x1")) > 600 and line.get("y1") == line.get("y2"))
            limit = [s for s in sections[0].iter(SVG + "svg") if "errores" in s.get("class", "")][0]
            line = limit.find(SVG + "line[@class='guia']")
            check("HTML: the error limit is a line across the chart",
                  line is not None and float(line.get("x2")) - float(line.get("x1")) > 600)
            summary = root.find(".//%stable[@class='resumen']" % XHTML)
            lines = [["".join(td.itertext()) for td in tr.findall(XHTML + "td")] for tr in summary.findall(XHTML + "tr")[1:]]
            check("HTML: the summary names each student (the folder where the record names none), the last lesson "
                  "from alumno.dat, '-' where there are no lessons",
                  [l[1] for l in lines] == ["Ana Peña", "Luis Núñez", "03-libre (disco libre)", "Eva", "Sin Ajustes",
                                            "veloz"]
                  and lines[0][6] == "LECCION01" and lines[2][2:] == ["0", "0", "-", "-", "-"], repr(lines))
            fingers = sections[0].find(".//%stable[@class='dedos']" % XHTML)
            rows_ = [[td.text for td in tr.findall(XHTML + "td")] for tr in fingers.findall(XHTML + "tr")[1:]]
            check("HTML: errors per finger as rates, from TECLAS.INF",
                  ["meñique derecho", "130", "24", "18.46"] in rows_ and ["meñique izquierdo", "300", "3", "1.00"] in rows_
                  and ["pulgar", "200", "50", "25.00"] in rows_, repr(rows_))
            slow = sections[0].find(".//%stable[@class='lentas']" % XHTML)
            rows_ = [[td.text for td in tr.findall(XHTML + "td")] for tr in slow.findall(XHTML + "tr")[1:]]
            check("HTML: the slowest keys from HISTORIA.INF (20 timed keys at least)",
                  rows_ == [["ñ", "25", "0.90"], ["a", "300", "0.20"]], repr(rows_))
            progress = [s for s in root.iter(SVG + "svg") if "progreso" in s.get("class", "")]
            bars = progress[0].findall(SVG + "rect[@class='barra']") if progress else []
            check("HTML: the class's progress, one bar per student with the course lessons passed",
                  len(bars) == 6 and bars[0].get("data-aprobadas") == "1", repr([b.get("data-aprobadas") for b in bars]))
            keys = sections[0].find(".//%stable[@class='teclas']" % XHTML)
            first = [td.text for td in keys.findall(XHTML + "tr")[1].findall(XHTML + "td")] if keys is not None else []
            check("HTML: the most missed key first, from TECLAS.INF (the blank left out)",
                  first == ["ñ", "50", "20", "40.00"] and " " not in [tr.find(XHTML + "td").text
                                                                       for tr in keys.findall(XHTML + "tr")[1:]],
                  repr(first))
            notices = "".join(root.find(".//%sdiv[@class='avisos']" % XHTML).itertext())
            check("HTML: the faults are listed with their disks",
                  "CURSO.INF está dañado" in notices and "TECLAS.INF está dañado" in notices
                  and "falta mecgraph.ser" in notices and "vacia: no es un disco" in notices, notices)

        # The page in a real browser: its DOM holds every chart with one point per lesson.
        browser = shutil.which("chromium")
        if browser is None:
            print("skip the page in a browser: chromium is not installed")
        else:
            profile = os.path.join(top, "perfil")
            command = [browser, "--headless", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                       "--user-data-dir=" + profile]
            url = "file://" + os.path.join(out, "informe.html")
            dom = subprocess.run(command + ["--dump-dom", url], capture_output=True, timeout=120).stdout
            shown = lxml.html.fromstring(dom) if dom.strip() else None
            counts = []
            if shown is not None:
                for section in shown.xpath("//section"):
                    counts.append([len(svg.xpath(".//circle")) for svg in section.xpath(".//svg")
                                   if "netas" in svg.get("class", "") or "errores" in svg.get("class", "")])
            check("chromium: the page's DOM has both charts of every student, a point per lesson",
                  counts == [[4, 4], [120, 120], [0, 0], [2, 2], [1, 1], [1, 1]], repr(counts))
            png = os.path.join(top, "informe.png")
            subprocess.run(command + ["--screenshot=" + png, "--window-size=1000,1400", url], capture_output=True,
                           timeout=120)
            check("chromium: a screenshot of the page", os.path.exists(png) and os.path.getsize(png) > 20000)

        check("summary: a line per disk with its name and lesson count",
              any("Ana Peña" in l and " 4 " in l for l in r.stdout.splitlines())
              and any("Luis Núñez" in l and "120" in l for l in r.stdout.splitlines())
              and "03-libre (disco libre)" in r.stdout
              and any("Ana Peña" in l and "LECCION01" in l and "VELOC1-02" not in l for l in r.stdout.splitlines()),
              r.stdout)
        check_workbook(os.path.join(out, "informe.xlsx"), ana_disk, by_disk)
        check("summary: the faults are said", "Aviso: %s: CURSO.INF está dañado" % broken in r.stdout
              and "la lección 3 está incompleta" in r.stdout, r.stdout)

        # A sound class gives status 0; the current folder is the default output.
        r = informe(os.path.join(clase, "01-ana"), clase + "/01-ana/", cwd=out)
        rows = list(csv.reader(io.StringIO(open(os.path.join(out, "informe.csv"), encoding="utf-8").read(),
                                           newline="")))
        check("a sound disk (named twice, reported once): status 0, written into the current folder",
              r.returncode == 0 and len(rows) == 5, r.stderr)
        r = informe(os.path.join(clase, "01-ana"), cwd=os.path.join(clase, "01-ana"))
        check("the report is never written onto a disk of the class",
              r.returncode == 2 and not os.path.exists(os.path.join(clase, "01-ana", "informe.csv")), r.stderr)
        inside = os.path.join(clase, "01-ana", "informes")
        os.makedirs(inside)
        r = informe("-o", inside, clase)
        check("nor into a folder inside one", r.returncode == 2 and os.listdir(inside) == [], r.stderr)
        os.rmdir(inside)
        r = informe("-o", inside, clase)
        check("nor into one it would make there", r.returncode == 2 and not os.path.exists(inside), r.stderr)
        r = informe("--version")
        check("--version", r.returncode == 0 and r.stdout == "korvatex-informe %s\n" % args.version, r.stdout)
        r = informe("--help")
        check("--help", r.returncode == 0 and r.stdout.startswith("Uso: korvatex-informe"), r.stdout)
        for bad in ([], ["-x", clase], ["-o"], ["-o", os.path.join(top, "no-existe", "tampoco"), clase]):
            r = informe(*bad)
            check("%r is refused with status 2" % (bad,), r.returncode == 2 and r.stderr != "", r.stderr)
        check("a folder inside a missing one is not made", not os.path.exists(os.path.join(top, "no-existe")))
        made = os.path.join(top, "informes-nuevos")
        r = informe("-o", made, os.path.join(clase, "01-ana"))
        check("a missing -o folder is made", r.returncode == 0 and sorted(os.listdir(made)) ==
              ["informe.csv", "informe.html", "informe.xlsx"], r.stderr)

        check_nothing_read(informe, top)
        check_unsafe_names(informe, top)
        check_school(informe, top)
        check_keyboards(informe, top)
        if os.geteuid() == 0:
            check_root_links(informe, top)
        else:
            print("skip the links as root: not run as root")
    print("%d failed" % len(failures))
    return 1 if failures else 0


def check_workbook(path, ana_disk, by_disk):
    """informe.xlsx as a spreadsheet reads it: Spanish heads, numbers as
    numbers, dates as dates, a sheet per student, the notes."""
    book = openpyxl.load_workbook(path)
    check("xlsx: the sheets: class, lessons, a sheet per student, notes",
          book.sheetnames == ["Resumen", "Lecciones", "Ana Peña", "Luis Núñez", "03-libre (disco libre)", "Eva",
                              "Sin Ajustes", "veloz", "Notas"], repr(book.sheetnames))
    lessons = book["Lecciones"]
    rows = list(lessons.iter_rows(values_only=True))
    check("xlsx: Spanish heads", list(rows[0]) == ["Disco", "Alumno", "Fecha", "Lección", "Tiempo (s)", "Pulsaciones",
                                                   "Errores", "Brutas (pul./min)", "Netas (pul./min)", "Error %",
                                                   "Aprobada"], repr(rows[0]))
    check("xlsx: a row per lesson, as many as the CSV's", len(rows) - 1 == sum(len(v) for v in by_disk.values()))
    ana = [r for r in rows[1:] if r[0] == ana_disk]
    check("xlsx: Ana's lessons with dates as dates and numbers as numbers",
          [list(r[1:]) for r in ana] == [
              ["Ana Peña", datetime.datetime(2026, 10, 5), "LECCION01", 309, 200, 10, 39, 19, 5, "no"],
              ["Ana Peña", datetime.datetime(2026, 10, 6), "LECCION02", 720, 400, 100, 33, 0, 25, "no"],
              ["Ana Peña", datetime.datetime(2026, 10, 7), "VELOC1-01", 480, 500, 5, 62, 55, 1, "no"],
              ["Ana Peña", datetime.datetime(2026, 10, 8), "VELOC1-02", 3600, 6000, 12, 100, 90, 0.2, "sí"]],
          repr(ana))
    cells = lessons[2]
    check("xlsx: the date in the reader's own short date, the error % with two decimals (shown 0,20 in Spanish)",
          cells[2].is_date and cells[2].number_format == "mm-dd-yy" and cells[9].number_format == "0.00"
          and all(c.data_type == "n" for c in cells[4:10]), repr([(c.number_format, c.data_type) for c in cells]))
    summary = list(book["Resumen"].iter_rows(values_only=True))
    check("xlsx: the class summary, a row per student",
          len(summary) == 7 and summary[1][:8] == (ana_disk, "Ana Peña", 4, 1, 1, 90, 7.8, "LECCION01")
          and summary[3][5] is None, repr(summary[:4]))
    link = book["Resumen"]["B2"].hyperlink
    check("xlsx: each name links to the student's sheet", link is not None and link.location == "'Ana Peña'!A1",
          repr(link and (link.location, link.target)))
    sheet = {r[0]: r[1:] for r in book["Ana Peña"].iter_rows(values_only=True) if r[0]}
    check("xlsx: the student's sheet: the last lesson from alumno.dat, the keys, fingers and slowest keys",
          sheet.get("Última lección (alumno.dat)", (None,))[0] == "LECCION01" and sheet.get("Lecciones aprobadas") == (1, None, None) and sheet.get("ñ") is not None
          and sheet.get("meñique derecho", ())[:2] == (130, 24) and "Teclas más lentas (HISTORIA.INF)" in sheet,
          repr(sheet))
    notes = " ".join(r[0] for r in book["Notas"].iter_rows(values_only=True) if r[0])
    check("xlsx: the notes say the rates come from the lesson's exact time", "tiempo exacto" in notes, notes)


def check_nothing_read(informe, top):
    """A mistyped disk path writes nothing and keeps an earlier report."""
    here = os.path.join(top, "anterior")
    os.makedirs(here)
    for name in ("informe.csv", "informe.html"):
        with open(os.path.join(here, name), "w") as f:
            f.write("el informe de ayer")
    r = informe(os.path.join(top, "clse"), cwd=here)
    check("no disk read: status 2, the reason on stderr, nothing written, yesterday's report kept",
          r.returncode == 2 and "no es una carpeta" in r.stderr and "no se escribe" in r.stderr and r.stdout == ""
          and sorted(os.listdir(here)) == ["informe.csv", "informe.html"]
          and open(os.path.join(here, "informe.csv")).read() == "el informe de ayer", r.stderr)
    unreadable = os.path.join(top, "no-disco")
    os.makedirs(unreadable)
    r = informe(unreadable, cwd=here)
    check("a folder holding no disk: status 2 too", r.returncode == 2 and len(os.listdir(here)) == 2, r.stderr)


def check_unsafe_names(informe, top):
    """Names that a spreadsheet would run or a terminal would obey."""
    clase = os.path.join(top, "clase-rara")
    formulas = ["=1+2", "+cmd|' /C calc'!A0", "@SUM(A1:A3)", "-2+3"]
    for i, name in enumerate(formulas):
        disks.make_disk(os.path.join(clase, "%02d" % i), name, [("05-10-26", "LECCION01", "00: 1:0", 200, 1, 200, 190, 0.5)])
    for folder in ("\x1b]0;pwned\x07", "\x1b[2J"):
        disks.make_disk(os.path.join(clase, folder), "", [("05-10-26", "LECCION01", "00: 1:0", 200, 1, 200, 190, 0.5)])
    out = os.path.join(top, "salida-rara")
    r = informe("-o", out, clase, os.path.join(top, "\x1b[31mno-existe"))
    check("escape bytes in folder names never reach the terminal",
          r.returncode == 1 and "\x1b" not in r.stdout + r.stderr and "\x07" not in r.stdout + r.stderr
          and "?]0;pwned?" in r.stdout and "?[2J" in r.stdout and "?[31mno-existe" in r.stdout, repr(r.stdout))
    rows = list(csv.reader(io.StringIO(open(os.path.join(out, "informe.csv"), encoding="utf-8").read(), newline="")))
    check("CSV: a name a spreadsheet would run gets a leading '",
          sorted(r[1] for r in rows[1:]) == sorted(["'" + f for f in formulas] + ["?]0;pwned?", "?[2J"]),
          repr([r[1] for r in rows]))
    page = open(os.path.join(out, "informe.html"), "rb").read()
    try:
        lxml.etree.fromstring(page)
        parsed = True
    except lxml.etree.XMLSyntaxError:
        parsed = False
    check("HTML: well-formed with such names, no control byte in it",
          parsed and b"\x1b" not in page and b"\x07" not in page and "=1+2".encode() in page)
    book = openpyxl.load_workbook(os.path.join(out, "informe.xlsx"))
    names = [c.value for c in book["Lecciones"]["B"][1:]]
    types = {c.data_type for c in book["Lecciones"]["B"][1:]}
    check("xlsx: the names are texts, never formulas", sorted(names) == sorted(formulas + ["?]0;pwned?", "?[2J"])
          and types == {"s"}, repr((names, types)))
    check("xlsx: sheet names without [ ] : * ? / \\", all(not set(n) & set("[]:*?/\\") and len(n) <= 31
                                                        for n in book.sheetnames), repr(book.sheetnames))


def check_keyboards(informe, top):
    """Errors per finger on the keyboard the disk's CURSO.CFG names: @ is
    AltGr+2 on Spain's (left ring finger), AltGr+Q on the Latin American one."""
    for name, settings in (("espana", None), ("latam", b"teclado=latam\r\n")):
        disk = os.path.join(top, "teclados", name)
        disks.make_disk(disk, name, [], {"@": (100, 10)})
        if settings:
            with open(os.path.join(disk, "CURSO.CFG"), "wb") as f:
                f.write(settings)
    out = os.path.join(top, "salida-teclados")
    r = informe("-o", out, os.path.join(top, "teclados"))
    page = lxml.html.fromstring(open(os.path.join(out, "informe.html"), "rb").read())
    fingers = [[[td.text for td in tr.xpath("td")] for tr in t.xpath("tr")[1:]]
               for t in page.xpath("//table[@class='dedos']")]
    check("errors per finger by the disk's keyboard", r.returncode == 0 and fingers == [
        [["anular izquierdo", "100", "10", "10.00"]], [["meñique izquierdo", "100", "10", "10.00"]]], repr(fingers))


def check_school(informe, top):
    """More than 40 disks, or a page past 5 MB: an index and a page per student."""
    school = os.path.join(top, "escuela")
    lesson = ("05-10-26", "LECCION01", "00: 1:0", 200, 1, 200, 190, 0.5)
    for i in range(45):
        disks.make_disk(os.path.join(school, "alumno%02d" % i), "Ana" if i < 2 else "", [lesson] * 2)
    out = os.path.join(top, "salida-escuela")
    r = informe("-o", out, school)
    index = lxml.html.fromstring(open(os.path.join(out, "informe.html"), "rb").read())
    links = index.xpath("//table[@class='resumen']//a/@href")
    check("45 disks: the index links to one page per student", r.returncode == 0 and
          links == ["informe-%03d.html" % i for i in range(1, 46)] and not index.xpath("//section"), r.stderr)
    labels = [t.get("data-alumno") for t in index.xpath("//*[local-name()='rect'][@class='barra']")]
    check("every bar can be told apart (two students of one name, unnamed disks by their folder)",
          len(set(labels)) == 45 and labels[0] == "Ana" and labels[1].startswith("Ana (") and labels[2] == "alumno02",
          repr(labels[:3]))
    pages = [lxml.etree.fromstring(open(os.path.join(out, l), "rb").read()) for l in links]
    disks_shown = [p.find(".//{http://www.w3.org/1999/xhtml}section").get("data-disco") for p in pages]
    check("each page holds its student's section",
          disks_shown == [os.path.join(school, "alumno%02d" % i) for i in range(45)], repr(disks_shown[:2]))
    book = openpyxl.load_workbook(os.path.join(out, "informe.xlsx"))
    links = [book["Resumen"].cell(row=r, column=2).hyperlink for r in (2, 46)]
    blocks = book["Alumnos"] if "Alumnos" in book.sheetnames else None
    check("xlsx: a school's students on one sheet, a block each, linked from the summary",
          book.sheetnames == ["Resumen", "Lecciones", "Alumnos", "Notas"] and blocks is not None
          and [blocks[l.location.split("!")[1]].value for l in links] == [labels[0], labels[44]],
          repr((book.sheetnames, [l and l.location for l in links])))

    # The same folder for a class of three: one page, the 45 old ones gone.
    r = informe("-o", out, *[os.path.join(school, "alumno%02d" % i) for i in range(3)])
    check("a smaller report removes the students' pages of an earlier one",
          r.returncode == 0 and sorted(os.listdir(out)) == ["informe.csv", "informe.html", "informe.xlsx"], r.stderr)

    # Fewer disks whose one page would pass 5 MB: split too, each page bounded.
    big = os.path.join(top, "historias")
    for i in range(12):
        disks.make_disk(os.path.join(big, "alumno%02d" % i), "Alumno %d" % i,
                        disks.random_lessons(2500 if i == 0 else 2000, i))
    out = os.path.join(top, "salida-historias")
    r = informe("-o", out, big)
    sizes = {n: os.path.getsize(os.path.join(out, n)) for n in os.listdir(out) if n.endswith(".html")}
    check("12 disks of 2,000 lessons: an index and 12 pages, none past 5 MB",
          r.returncode == 0 and len(sizes) == 13 and max(sizes.values()) < 5e6, repr(sizes))
    first = lxml.html.fromstring(open(os.path.join(out, "informe-001.html"), "rb").read())
    points = first.xpath("//*[local-name()='svg'][contains(@class,'netas')]/*[local-name()='circle']")
    rows = sum(1 for _ in csv.reader(io.StringIO(open(os.path.join(out, "informe.csv"), encoding="utf-8").read(),
                                                 newline="")))
    check("a student's page shows the newest 2,000 of 2,500 lessons and says so; the CSV has all",
          len(points) == 2000 and "2000 más recientes" in first.text_content() and rows == 1 + 2500 + 11 * 2000,
          "%d points, %d rows" % (len(points), rows))


def check_root_links(informe, top):
    """As root: a link a student planted leads nowhere it should not."""
    student = 54321
    home = os.path.join(top, "home-ana")
    os.makedirs(home)
    os.chown(home, student, student)
    system = os.path.join(top, "sistema")  # stands for /etc: root's own folder
    os.makedirs(system)
    os.symlink(system, os.path.join(home, "informes"))
    os.lchown(os.path.join(home, "informes"), student, student)
    disk = os.path.join(top, "clase-root", "ana")
    disks.make_disk(disk, "Ana", [("05-10-26", "LECCION01", "00: 1:0", 200, 1, 200, 190, 0.5)])
    r = informe("-o", os.path.join(home, "informes"), disk)
    check("root: -o through a student's link to root's folder is refused, nothing written",
          r.returncode == 2 and "enlace" in r.stderr and os.listdir(system) == [], r.stderr)
    own = os.path.join(home, "mis-informes")
    os.makedirs(own)
    os.chown(own, student, student)
    os.symlink(own, os.path.join(home, "enlace-bueno"))
    os.lchown(os.path.join(home, "enlace-bueno"), student, student)
    r = informe("-o", os.path.join(home, "enlace-bueno"), disk)
    check("root: a link whose owner owns its folder and its target is followed",
          r.returncode == 0 and "informe.csv" in os.listdir(own), r.stderr)
    os.remove(os.path.join(own, "informe.xlsx"))
    os.symlink(os.path.join(system, "passwd"), os.path.join(own, "informe.xlsx"))
    os.lchown(os.path.join(own, "informe.xlsx"), student, student)
    with open(os.path.join(system, "passwd"), "w") as f:
        f.write("root:x:0:0")
    r = informe("-o", own, disk)
    check("root: a report file planted as a link to root's file is not written through",
          r.returncode == 2 and open(os.path.join(system, "passwd")).read() == "root:x:0:0", r.stderr)
    os.remove(os.path.join(system, "passwd"))
    clase = os.path.join(home, "clase")
    os.makedirs(clase)
    os.chown(clase, student, student)
    os.symlink(disk, os.path.join(clase, "otro"))
    os.lchown(os.path.join(clase, "otro"), student, student)
    r = informe("-o", os.path.join(top, "salida-root"), os.path.join(clase, "otro"))
    check("root: a disk reached through a student's link to root's disk is not read",
          r.returncode == 2 and "enlace" in r.stderr and not os.path.exists(os.path.join(top, "salida-root")),
          r.stderr)


if __name__ == "__main__":
    sys.exit(main())
