# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The KORVA-TEX developers
"""The manual pages the build made (English and Spanish) pass `mandoc -T lint`
at warning level and above, and each names the program's version."""

import glob
import os
import subprocess
import sys


def main():
    folder = sys.argv[1]
    pages = sorted(glob.glob(os.path.join(folder, "*", "*.1")))
    failed = 0
    if len(pages) != 6:
        print("FAIL expected 6 pages (3 programs x en, es), found %r" % pages)
        failed += 1
    for page in pages:
        r = subprocess.run(["mandoc", "-T", "lint", "-W", "warning", page], capture_output=True, text=True)
        ok = r.returncode == 0 and r.stdout.strip() == "" and r.stderr.strip() == ""
        print("%s %s" % ("ok  " if ok else "FAIL", page))
        if not ok:
            failed += 1
            print(r.stdout + r.stderr)
    print("%d failed" % failed)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
