# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The KORVA-TEX developers
"""The runner of the tool tests: each check prints "ok" or "FAIL" with what
it checks (and, when it fails, what was seen); the end gives the count and
the script's status.

    checks = Checks()
    checks.check("a second run changes nothing", r.stdout == "", r)
    sys.exit(checks.end())
"""

import subprocess


class Checks:
    def __init__(self):
        self.passed = 0
        self.failures = []

    def check(self, what, ok, detail=""):
        """``detail``: a text, or the CompletedProcess whose status and output tell what went wrong."""
        print("%s %s" % ("ok  " if ok else "FAIL", what))
        if ok:
            self.passed += 1
            return
        self.failures.append(what)
        if isinstance(detail, subprocess.CompletedProcess):
            detail = "status %d, stdout %r, stderr %r" % (detail.returncode, detail.stdout, detail.stderr)
        print("     %s" % detail)

    def end(self):
        """Prints the count; the script's exit status (1 when any check failed)."""
        print("%d passed, %d failed" % (self.passed, len(self.failures)))
        return 1 if self.failures else 0
