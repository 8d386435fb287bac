# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The KORVA-TEX developers
"""The installed program, as a user gets it, two ways.

--deb: tools/package builds the Debian package with dpkg-buildpackage from a
copy of the checkout, twice at once, and compares the builds (reproducible);
lintian finds no error and no warning. Then the package's fields and files (docs
compressed, programs stripped and hardened), and, extracted with dpkg-deb -x
into a temporary root, the disk tool prepares a disk and the program runs in
a pty to the main screen, into a lesson and back.

--install: the release build (as ./run makes it) installed by
`cmake --install` into a temporary prefix, run the same way; ./run's disk.

No path of the build tree is left in what is installed.

Usage: test_package.py --source DIR --version VERSION (--deb | --install)"""

import argparse
import datetime
import gzip
import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "terminal"))
from ptyfront import LEVEL_ENTRY, TITLE_PROMPT, to_main_menu  # noqa: E402
from ptyterm import Term, program_environment  # noqa: E402

INSTALLED = [
    "usr/bin/korvatex", "usr/bin/korvatex-disco", "usr/bin/korvatex-informe",
    "usr/libexec/korvatex/korvatex-ejercicios", "usr/libexec/korvatex/korvatex-menu",
    "usr/share/man/man1/korvatex.1.gz", "usr/share/man/man1/korvatex-disco.1.gz",
    "usr/share/man/man1/korvatex-informe.1.gz",
    "usr/share/man/es/man1/korvatex.1.gz", "usr/share/man/es/man1/korvatex-disco.1.gz",
    "usr/share/man/es/man1/korvatex-informe.1.gz",
    "usr/share/applications/korvatex.desktop",
    "usr/share/icons/hicolor/scalable/apps/korvatex.svg",
    "usr/share/metainfo/io.github.korvatex.korvatex.metainfo.xml",
]
# The guides: as they are under `cmake --install`, compressed in the package.
GUIDES = ["usr/share/doc/korvatex/README.md", "usr/share/doc/korvatex/LEEME.md"]
# The package's own documents instead of LICENSE.
DEBIAN_DOCS = ["usr/share/doc/korvatex/copyright", "usr/share/doc/korvatex/changelog.gz"]
PROGRAMS = ["usr/bin/korvatex", "usr/bin/korvatex-disco", "usr/bin/korvatex-informe",
            "usr/libexec/korvatex/korvatex-ejercicios"]


def lesson_and_back(prefix, where):
    """The disk tool of `prefix` makes a disk; the program of `prefix` runs on
    it to the main screen, into a lesson of level 1 and back."""
    with tempfile.TemporaryDirectory(prefix="korvatex-installed-disk-") as top:
        disk = os.path.join(top, "disco")
        r = subprocess.run([os.path.join(prefix, "bin", "korvatex-disco"), "nuevo", disk], capture_output=True,
                           text=True, timeout=30)
        assert r.returncode == 0, "%s: korvatex-disco nuevo: %s" % (where, r.stderr)
        module = os.readlink(os.path.join(disk, "nivel-i.tbc"))
        assert module == os.path.realpath(os.path.join(prefix, "libexec", "korvatex", "korvatex-ejercicios")), \
            "%s: the module links to %s" % (where, module)
        t = Term([os.path.join(prefix, "bin", "korvatex")], cwd=disk, env=program_environment())
        try:
            to_main_menu(t)
            t.send(b"1")
            t.wait_for("[ L E C C I O N E S ]", row=4)
            t.send_key("enter")
            t.wait_for("Teclas nuevas:", row=6, col=5)
            t.send_key("enter")
            t.wait_for("Esc Pausa", row=24)
            t.send_key("esc")
            t.wait_for(" P A U S A ", row=10)
            t.send(b"s")
            t.wait_for(LEVEL_ENTRY, row=4, col=15)
        except Exception:
            print("%s: screen:\n%s" % (where, t.dump()))
            raise
        finally:
            t.close()
        assert not os.path.exists(os.path.join(disk, "CURSO.INF")), "%s: leaving a lesson records nothing" % where
    print("ok   %s: a disk made, the main screen, a lesson and back" % where)


def tree_state(root):
    out = {}
    for folder, dirs, files in os.walk(root):
        for name in dirs + files:
            st = os.lstat(os.path.join(folder, name))
            out[os.path.join(folder, name)] = (st.st_mode, st.st_uid, st.st_size, st.st_mtime_ns)
    return out


def plain_user_on_the_installed_copy(prefix):
    """As root: the user nobody runs the installed program, whose files nobody
    may not write, on a disk of their own; the settings saved by the start-up
    monitor choice land on the disk, and nothing is written anywhere else."""
    if os.geteuid() != 0:
        print("skip a plain user on the installed copy: needs root to become nobody")
        return
    with tempfile.TemporaryDirectory(prefix="korvatex-student-") as top:
        os.chmod(top, 0o755)
        disk, home = os.path.join(top, "disco"), os.path.join(top, "casa")
        os.makedirs(home)
        r = subprocess.run([os.path.join(prefix, "bin", "korvatex-disco"), "nuevo", disk], capture_output=True,
                           text=True, timeout=30)
        assert r.returncode == 0, r.stderr
        for path in (disk, home, *(os.path.join(disk, n) for n in ("mecgraph.ser", "alumno.dat"))):
            os.chown(path, 65534, 65534)
        installed = tree_state(os.path.dirname(prefix))
        settings_before = os.stat(os.path.join(disk, "mecgraph.ser")).st_mtime_ns
        env = program_environment()
        env["HOME"] = home
        t = Term(["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--",
                  os.path.join(prefix, "bin", "korvatex")], cwd=disk, env=env)
        try:
            t.wait_for(TITLE_PROMPT, row=24)
            t.send(b"c")
            t.wait_for("Monocromo")
            t.send_key("enter")
            t.wait_for(LEVEL_ENTRY, row=4, col=15)
        except Exception:
            print("plain user: screen:\n%s" % t.dump())
            raise
        finally:
            t.close()
        st = os.stat(os.path.join(disk, "mecgraph.ser"))
        assert st.st_mtime_ns != settings_before and st.st_uid == 65534, "the settings saved on the disk"
        assert os.listdir(home) == [], "nothing written in HOME: %r" % os.listdir(home)
        assert sorted(os.listdir(disk)) == ["alumno.dat", "mecgraph.ser", "nivel-i.tbc", "nivel-ii.tbc"], \
            os.listdir(disk)
        assert tree_state(os.path.dirname(prefix)) == installed, "the installed files are left as they were"
    print("ok   a plain user runs the installed copy on a disk of their own; nothing written outside it")


def menu_start(prefix):
    """The menu entry's launcher prepares ~/disco the first time and starts the program on it."""
    with tempfile.TemporaryDirectory(prefix="korvatex-menu-home-") as home:
        env = program_environment()
        env["HOME"] = home
        env.pop("KORVATEX_DISCO", None)
        t = Term([os.path.join(prefix, "libexec", "korvatex", "korvatex-menu")], cwd="/", env=env)
        try:
            t.wait_for(TITLE_PROMPT, row=24)
        finally:
            t.close()
        disk = os.path.join(home, "disco")
        assert os.path.exists(os.path.join(disk, "mecgraph.ser")) and os.path.islink(os.path.join(disk, "nivel-i.tbc"))
    print("ok   the menu entry's launcher prepares ~/disco and starts the program there")


def no_build_paths(root, paths, where):
    for folder, _, files in os.walk(root):
        for name in files:
            path = os.path.join(folder, name)
            if os.path.islink(path):
                continue
            data = open(path, "rb").read()
            if path.endswith(".gz"):
                data = gzip.decompress(data)
            for p in paths:
                assert p.encode() not in data, "%s: %s holds the path %s" % (where, path, p)
    print("ok   %s: no path of the build tree or the sources in the installed files" % where)


def versions(prefix, version, where):
    for program in ("korvatex", "korvatex-disco", "korvatex-informe"):
        r = subprocess.run([os.path.join(prefix, "bin", program), "--version"], capture_output=True, text=True,
                           timeout=30)
        assert r.returncode == 0 and r.stdout == "%s %s\n" % (program, version), "%s: %r" % (where, r.stdout)
    page = gzip.decompress(open(os.path.join(prefix, "share", "man", "man1", "korvatex.1.gz"), "rb").read())
    assert ("korvatex %s" % version).encode() in page, "%s: the man page names the version" % where
    print("ok   %s: every program and the man page say version %s" % (where, version))


def desktop_entry(path, menu_program):
    lines = open(path).read().splitlines()
    assert "Terminal=true" in lines and "Exec=%s" % menu_program in lines and "Icon=korvatex" in lines \
        and any(l.startswith("Categories=") and "Education" in l for l in lines), lines


def the_package(source, version):
    arch = subprocess.run(["dpkg", "--print-architecture"], capture_output=True, text=True).stdout.strip()
    with tempfile.TemporaryDirectory(prefix="korvatex-package-") as top:
        os.chmod(top, 0o755)  # the extracted programs are for every user
        out = os.path.join(top, "out")
        env = dict(os.environ)
        env["DEB_BUILD_OPTIONS"] = "parallel=5"  # each of the two builds at once (the test has 10 processors)
        r = subprocess.run([os.path.join(source, "tools", "package"), "--out", out, "--check-reproducible"],
                           capture_output=True, text=True, timeout=1200, env=env)
        assert r.returncode == 0, "tools/package failed:\n%s" % r.stderr
        deb = r.stdout.strip().splitlines()[-1]
        assert deb == os.path.join(out, "korvatex_%s_%s.deb" % (version, arch)), deb
        made = sorted(os.listdir(out))
        expected = sorted(["build.log", "korvatex_%s_%s.deb" % (version, arch),
                           "korvatex-dbgsym_%s_%s.deb" % (version, arch), "korvatex_%s.dsc" % version,
                           "korvatex_%s.tar.xz" % version, "korvatex_%s_%s.buildinfo" % (version, arch),
                           "korvatex_%s_%s.changes" % (version, arch)])
        assert made == expected, made
        tags = [l for l in r.stderr.splitlines() if l[:3] in ("E: ", "W: ")]
        assert not tags, "lintian: %r" % tags
        print("ok   tools/package built %s, its -dbgsym, the source package; lintian: no error, no warning"
              % os.path.basename(deb))

        # Two builds in two folders gave the same bytes: the hashes it printed
        # are those of the files delivered.
        sums = dict(l.split()[1:3] for l in r.stderr.splitlines() if l.startswith("reproducible: "))
        for name in expected:
            if name.endswith((".deb", ".dsc", ".tar.xz")):
                digest = hashlib.sha256(open(os.path.join(out, name), "rb").read()).hexdigest()
                assert sums.get(name) == digest, "%s: built twice, %r; delivered %s" % (name, sums.get(name), digest)
        print("ok   two builds in two folders: the .deb files and the source byte for byte equal")
        trees = re.findall(r"^Building the Debian package .* in (\S+) \(", r.stderr, re.M)
        assert len(trees) == 2, r.stderr

        fields = subprocess.run(["dpkg-deb", "-f", deb, "Package", "Version", "Section", "Priority", "Depends"],
                                capture_output=True, text=True, check=True).stdout
        fields = dict(l.split(": ", 1) for l in fields.splitlines())
        assert fields["Version"] == version and fields["Section"] == "education" \
            and fields["Priority"] == "optional", fields
        assert "libc6" in fields["Depends"] and "libtinfo6" in fields["Depends"], fields
        listing = subprocess.run(["dpkg-deb", "-c", deb], capture_output=True, text=True, check=True).stdout
        listed = {line.split()[5].lstrip("./") for line in listing.splitlines()}
        wanted = INSTALLED + [g + ".gz" for g in GUIDES] + DEBIAN_DOCS
        missing = [p for p in wanted if p not in listed]
        assert not missing, "not in the package: %r\n%s" % (missing, listing)
        assert "usr/share/doc/korvatex/LICENSE" not in listed and not [p for p in listed if p.endswith(".1")], \
            listing
        # Documents over 4 kB are compressed (Policy 12.3), README.Debian too when it grows.
        docs = {line.split()[5].lstrip("./"): int(line.split()[2]) for line in listing.splitlines()
                if line.split()[5].startswith("./usr/share/doc/korvatex/") and line[0] == "-"}
        assert {"usr/share/doc/korvatex/README.Debian", "usr/share/doc/korvatex/README.Debian.gz"} & set(docs), docs
        big = [p for p, size in docs.items() if size > 4096 and not p.endswith((".gz", "/copyright"))]
        assert not big, "uncompressed: %r" % big
        print("ok   the package: version %s, education, the programs, man pages, icon, metainfo; README.md, "
              "LEEME.md and the changelog compressed; README.Debian, copyright, no LICENSE" % version)

        root = os.path.join(top, "root")
        subprocess.run(["dpkg-deb", "-x", deb, root], check=True, timeout=120)
        programs = [os.path.join(root, p) for p in PROGRAMS]
        kinds = subprocess.run(["file", "-b"] + programs, capture_output=True, text=True, check=True).stdout
        assert kinds.count(", stripped") == len(programs) and "not stripped" not in kinds, kinds
        debug = subprocess.run(["dpkg-deb", "-c", deb.replace("korvatex_", "korvatex-dbgsym_")],
                               capture_output=True, text=True, check=True).stdout
        ids = re.findall(r"BuildID\[sha1\]=([0-9a-f]{40})", kinds)
        assert len(ids) == len(programs), kinds
        for build_id in ids:
            assert "./usr/lib/debug/.build-id/%s/%s.debug\n" % (build_id[:2], build_id[2:]) in debug, debug
        check = subprocess.run(["hardening-check", "--nocfprotection"] + programs, capture_output=True, text=True)
        assert check.returncode == 0, check.stdout + check.stderr
        for feature in ("Position Independent Executable: yes", "Stack protected: yes",
                        "Fortify Source functions: yes", "Read-only relocations: yes", "Immediate binding: yes"):
            assert check.stdout.count(feature) == len(programs), "%s\n%s" % (feature, check.stdout)
        print("ok   the four programs stripped (debug symbols in -dbgsym); hardening-check: PIE, stack "
              "protector, fortify, RELRO, BIND_NOW")

        changelog_date = subprocess.run(["dpkg-parsechangelog", "-l", os.path.join(source, "debian", "changelog"),
                                         "-S", "Timestamp"], capture_output=True, text=True, check=True).stdout
        day = datetime.datetime.fromtimestamp(int(changelog_date), datetime.timezone.utc).strftime("%Y-%m-%d")
        for lang in ("man", "man/es"):
            page = gzip.decompress(open(os.path.join(root, "usr/share", lang, "man1/korvatex.1.gz"), "rb").read())
            assert page.startswith(b'.TH KORVATEX 1 "%s"' % day.encode()), page[:60]
        print("ok   the man pages are dated %s, the release's date in debian/changelog" % day)

        desktop_entry(os.path.join(root, "usr/share/applications/korvatex.desktop"),
                      "/usr/libexec/korvatex/korvatex-menu")
        if shutil.which("appstreamcli"):
            v = subprocess.run(["appstreamcli", "validate", "--no-net", "--strict",
                                os.path.join(root, INSTALLED[-1])], capture_output=True, text=True)
            assert v.returncode == 0, v.stdout + v.stderr
        menu_start(os.path.join(root, "usr"))
        versions(os.path.join(root, "usr"), version, "package")
        no_build_paths(root, trees + [source], "package")
        lesson_and_back(os.path.join(root, "usr"), "package")
        plain_user_on_the_installed_copy(os.path.join(root, "usr"))


def the_install(source, version):
    # ./run prepares its disks with the same disk tool: links to the built
    # exercise program, and a copy an earlier ./run left, older than the build,
    # replaced by the link. (Without a terminal the program then refuses to start.)
    with tempfile.TemporaryDirectory(prefix="korvatex-run-disk-") as top:
        disk = os.path.join(top, "disco")
        os.makedirs(disk)
        old_copy = os.path.join(disk, "nivel-ii.tbc")
        with open(old_copy, "wb") as f:
            f.write(b"#!/bin/sh\n")
        os.chmod(old_copy, 0o755)
        os.utime(old_copy, (1, 1))
        r = subprocess.run([os.path.join(source, "run"), disk], capture_output=True, text=True, timeout=900,
                           stdin=subprocess.DEVNULL)
        assert "necesita un terminal" in r.stderr, r.stderr
        assert "Para volver a empezar:  ./run %s\n" % disk in r.stderr and "&& korvatex" not in r.stderr, r.stderr
        r = subprocess.run([os.path.join(source, "tools", "release-build")], capture_output=True, text=True,
                           timeout=300)
        assert r.returncode == 0, r.stderr
        build = r.stdout.strip().splitlines()[-1]
        exercises = os.path.join(build, "korvatex-ejercicios")
        assert open(os.path.join(disk, "mecgraph.ser"), "rb").read() == b"N\r\n 10 \r\n 0 \r\n\r\n 20 \r\nC\r\n"
        assert open(os.path.join(disk, "alumno.dat"), "rb").read() == b"KORVA-TEX\r\n" + b"\r\n" * 6
        for module in ("nivel-i.tbc", "nivel-ii.tbc"):
            assert os.readlink(os.path.join(disk, module)) == exercises, module
    print("ok   ./run prepares a disk with korvatex-disco: default files, modules linked, an old copy replaced")

    # Another user on this checkout, now built and up to date, uses its programs.
    readable = all(os.stat(p).st_mode & 0o005 == 0o005 for p in [source, os.path.dirname(source), build])
    if os.geteuid() == 0 and readable:
        with tempfile.TemporaryDirectory(prefix="korvatex-other-user-") as home:
            os.chown(home, 65534, 65534)
            r = subprocess.run(["runuser", "-u", "nobody", "--", "env", "HOME=" + home,
                                os.path.join(source, "tools", "release-build")], capture_output=True, text=True,
                               timeout=300)
            assert r.returncode == 0 and r.stdout.strip() == build and os.listdir(home) == [], \
                "another user: %r %r" % (r.stdout, r.stderr)
        print("ok   another user uses the built programs when they are up to date")
    else:
        print("skip another user's view of the build: needs root and a checkout others can read")

    with tempfile.TemporaryDirectory(prefix="korvatex-install-") as top:
        os.chmod(top, 0o755)
        prefix = os.path.join(top, "prefix")
        r = subprocess.run(["cmake", "--install", build, "--prefix", prefix], capture_output=True, text=True,
                           timeout=120)
        assert r.returncode == 0, r.stderr
        wanted = INSTALLED + GUIDES + ["usr/share/doc/korvatex/LICENSE"]
        missing = [p for p in wanted if not os.path.exists(os.path.join(prefix, p[len("usr/"):]))]
        assert not missing, "not installed: %r" % missing
        desktop_entry(os.path.join(prefix, "share/applications/korvatex.desktop"),
                      os.path.join(prefix, "libexec", "korvatex", "korvatex-menu"))
        versions(prefix, version, "cmake --install")
        no_build_paths(prefix, [build, source], "cmake --install")
        lesson_and_back(prefix, "cmake --install")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--version", required=True)
    way = parser.add_mutually_exclusive_group(required=True)
    way.add_argument("--deb", action="store_true")
    way.add_argument("--install", action="store_true")
    args = parser.parse_args()
    source = os.path.realpath(args.source)
    if args.deb:
        the_package(source, args.version)
    else:
        the_install(source, args.version)
    return 0


if __name__ == "__main__":
    sys.exit(main())
