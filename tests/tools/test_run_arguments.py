# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The KORVA-TEX developers
"""./run's arguments: -h/--help prints the two-line usage, any other option
and a FOLDER that is a file are refused before anything is built or made."""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checks import Checks  # noqa: E402

RUN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "run")


def run(*args, cwd):
    return subprocess.run([RUN, *args], cwd=cwd, capture_output=True, text=True, timeout=30)


def main():
    checks = Checks()
    check = checks.check
    with tempfile.TemporaryDirectory(prefix="korvatex-run-") as folder:
        for option in ("-h", "--help"):
            r = run(option, cwd=folder)
            lines = r.stdout.splitlines()
            check("%s prints the usage" % option,
                  r.returncode == 0 and len(lines) == 2 and lines[0].startswith("Usage: ./run [FOLDER]")
                  and r.stderr == "" and os.listdir(folder) == [], r)
        for option in ("-x", "--verbose", "-"):
            r = run(option, cwd=folder)
            check("%s is refused with the usage" % option,
                  r.returncode != 0 and "Usage: ./run [FOLDER]" in r.stderr and os.listdir(folder) == [], r)
        plain = os.path.join(folder, "fichero")
        open(plain, "w").close()
        r = run(plain, cwd=folder)
        check("a FOLDER that is a file is refused",
              r.returncode != 0 and "not a folder" in r.stderr and os.listdir(folder) == ["fichero"], r)
    return checks.end()


if __name__ == "__main__":
    sys.exit(main())
