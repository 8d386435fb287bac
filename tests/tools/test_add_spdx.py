# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The KORVA-TEX developers
"""tools/add-spdx: adds the licence header to the sources that lack it (the
"#!" line kept first, the mode kept), leaves other files alone, changes
nothing the second time, and --check lists what lacks it."""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checks import Checks  # noqa: E402

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "add-spdx")
HEADER_CPP = "// SPDX-License-Identifier: GPL-3.0-or-later\n// Copyright (C) 2026 The KORVA-TEX developers\n"
HEADER_HASH = HEADER_CPP.replace("//", "#")

FILES = {
    "src/a.cpp": ("// A file.\nint a;\n", HEADER_CPP + "// A file.\nint a;\n"),
    "src/b.hpp": ("", HEADER_CPP),
    "tools/script": ("#!/usr/bin/env bash\necho hi\n", "#!/usr/bin/env bash\n" + HEADER_HASH + "echo hi\n"),
    "tools/py": ("#!/usr/bin/python3\nprint(1)\n", "#!/usr/bin/python3\n" + HEADER_HASH + "print(1)\n"),
    "x.py": ("import os\n", HEADER_HASH + "import os\n"),
    "CMakeLists.txt": ("project(x)\n", HEADER_HASH + "project(x)\n"),
    "done.cpp": (HEADER_CPP + "int d;\n", HEADER_CPP + "int d;\n"),
    "README.md": ("# Title\n", "# Title\n"),
    "data.txt": ("#!not a script\n", "#!not a script\n"),
    "build/gen.cpp": ("int g;\n", "int g;\n"),
}


def run(*args):
    return subprocess.run([sys.executable, TOOL, *args], capture_output=True, text=True, timeout=30)


def main():
    checks = Checks()
    check = checks.check
    with tempfile.TemporaryDirectory(prefix="korvatex-spdx-") as root:
        for name, (before, _) in FILES.items():
            path = os.path.join(root, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(before)
        os.chmod(os.path.join(root, "tools/script"), 0o755)

        r = run("--check", root)
        listed = sorted(line.split(":")[0] for line in r.stdout.splitlines())
        lacking = sorted(n for n, (b, a) in FILES.items() if b != a)
        check("--check lists each source without the header and fails",
              r.returncode == 1 and listed == lacking, "status %d, listed %r" % (r.returncode, listed))
        check("--check changes nothing",
              all(open(os.path.join(root, n)).read() == b for n, (b, _) in FILES.items()))

        r = run(root)
        for name, (_, after) in FILES.items():
            got = open(os.path.join(root, name)).read()
            check("%s after the tool" % name, got == after, "got %r" % got)
        check("a script keeps its mode", os.stat(os.path.join(root, "tools/script")).st_mode & 0o777 == 0o755)

        r = run(root)
        check("a second run changes nothing",
              r.returncode == 0 and r.stdout == ""
              and all(open(os.path.join(root, n)).read() == a for n, (_, a) in FILES.items()), r.stdout)
        r = run("--check", root)
        check("--check passes once every source has it", r.returncode == 0 and r.stdout == "", r.stdout)
    return checks.end()


if __name__ == "__main__":
    sys.exit(main())
