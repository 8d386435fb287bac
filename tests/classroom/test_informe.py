# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The KORVA-TEX developers
"""korvatex-informe: a class of disks becomes informe.csv (UTF-8, RFC 4180,
one row per lesson, the numbers as the disks hold them) and informe.html
(well-formed, self-contained, one chart point per lesson with the CSV's
numbers, a bar per student, the most missed keys), with a summary on the
terminal. Damaged and missing files are reported for their disk while the
rest is still reported; the disks are only read.

Usage: test_informe.py --informe PROGRAM --version VERSION"""

import argparse
import csv
import io
import os
import shutil
import subprocess
import sys
import tempfile

import lxml.etree
import lxml.html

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
        #   LECCION01 5 % errors: passes; LECCION02 25 %: too many errors;
        #   VELOC1-01 net 55 < target 60: too slow; VELOC1-02 net 90 >= its target: passes.
        ana = [("05-10-26", "LECCION01", "00: 5:9", 200, 10, 39, 19, 5),
               ("06-10-26", "LECCION02", "00:12:00", 400, 100, 33, 0, 25),
               ("07-10-26", "VELOC1-01", "00: 8:0", 500, 5, 62, 55, 1),
               ("08-10-26", "VELOC1-02", "01: 0:0", 6000, 12, 100, 90, 0.2)]
        disks.make_disk(os.path.join(clase, "01-ana"), "Ana Peña", ana,
                        {"a": (300, 3), "ñ": (50, 20), "p": (80, 4), " ": (200, 50)}, last_lesson="LECCION01")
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
        empty = os.path.join(top, "vacia")
        os.makedirs(empty)
        out = os.path.join(top, "salida")
        os.makedirs(out)

        before = snapshot(clase), snapshot(nosettings)
        r = informe("-o", out, clase, nosettings, empty)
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
                  ["Ana Peña", "2026-10-05", "LECCION01", "309", "200", "10", "39", "19", "5.00", "sí"],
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
        check("HTML: no script, no outside file",
              not html.xpath("//script|//link|//iframe|//img|//object") and not html.xpath("//@src|//@href"))
        if root is not None:
            sections = root.findall(".//%ssection" % XHTML)
            check("HTML: a section per disk", [s.get("data-disco") for s in sections] ==
                  [ana_disk, luis_disk, os.path.join(clase, "03-libre"), broken, nosettings],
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
            check("HTML: the net-rate chart draws the targets of the speed lessons",
                  guide is not None and len(guide.get("points").split()) == 2)
            progress = [s for s in root.iter(SVG + "svg") if "progreso" in s.get("class", "")]
            bars = progress[0].findall(SVG + "rect[@class='barra']") if progress else []
            check("HTML: the class's progress, one bar per student with the course lessons passed",
                  len(bars) == 5 and bars[0].get("data-aprobadas") == "2", repr([b.get("data-aprobadas") for b in bars]))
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
                  counts == [[4, 4], [120, 120], [0, 0], [2, 2], [1, 1]], repr(counts))
            png = os.path.join(top, "informe.png")
            subprocess.run(command + ["--screenshot=" + png, "--window-size=1000,1400", url], capture_output=True,
                           timeout=120)
            check("chromium: a screenshot of the page", os.path.exists(png) and os.path.getsize(png) > 20000)

        check("summary: a line per disk with its name and lesson count",
              any("Ana Peña" in l and " 4 " in l for l in r.stdout.splitlines())
              and any("Luis Núñez" in l and "120" in l for l in r.stdout.splitlines())
              and any("03-libre (disco libre)" in l for l in r.stdout.splitlines()), r.stdout)
        check("summary: the faults are said", "Aviso: %s: CURSO.INF está dañado" % broken in r.stdout
              and "la lección 3 está incompleta" in r.stdout, r.stdout)

        # A sound class gives status 0; the current folder is the default output.
        r = informe(os.path.join(clase, "01-ana"), cwd=out)
        check("a sound disk: status 0, written into the current folder",
              r.returncode == 0 and os.path.getsize(os.path.join(out, "informe.csv")) > 0, r.stderr)
        r = informe(os.path.join(clase, "01-ana"), cwd=os.path.join(clase, "01-ana"))
        check("the report is never written onto a disk of the class",
              r.returncode == 2 and not os.path.exists(os.path.join(clase, "01-ana", "informe.csv")), r.stderr)
        inside = os.path.join(clase, "01-ana", "informes")
        os.makedirs(inside)
        r = informe("-o", inside, clase)
        check("nor into a folder inside one", r.returncode == 2 and os.listdir(inside) == [], r.stderr)
        os.rmdir(inside)
        r = informe("--version")
        check("--version", r.returncode == 0 and r.stdout == "korvatex-informe %s\n" % args.version, r.stdout)
        r = informe("--help")
        check("--help", r.returncode == 0 and r.stdout.startswith("Uso: korvatex-informe"), r.stdout)
        for bad in ([], ["-x", clase], ["-o"], ["-o", os.path.join(top, "no-existe"), clase]):
            r = informe(*bad)
            check("%r is refused with status 2" % (bad,), r.returncode == 2 and r.stderr != "", r.stderr)
    print("%d failed" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
