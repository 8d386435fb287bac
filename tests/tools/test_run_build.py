# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The KORVA-TEX developers
"""./run's build: it says that it builds and, when the build fails, shows
the compiler's first error with its context from the kept log (not its
tail, where later warnings would push it away); a checkout moved since
it was configured is configured afresh instead of failing on the stale
cache; another user on a checkout built by someone else builds into a folder
of their own (as root, with the user nobody). A copy of the checkout with a
planted compile error keeps each build short."""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checks import Checks  # noqa: E402

SOURCE = os.path.realpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
checks = Checks()
check = checks.check


def copy_checkout(to):
    names = subprocess.run(["git", "-C", SOURCE, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                           capture_output=True, check=True).stdout.decode().split("\0")
    for name in filter(None, names):
        src = os.path.join(SOURCE, name)
        if not os.path.isfile(src):
            continue
        os.makedirs(os.path.dirname(os.path.join(to, name)), exist_ok=True)
        shutil.copy2(src, os.path.join(to, name))


def main():
    env = dict(os.environ, CMAKE_BUILD_PARALLEL_LEVEL="1")
    with tempfile.TemporaryDirectory(prefix="korvatex-run-build-") as top:
        first = os.path.join(top, "primero")
        copy_checkout(first)
        with open(os.path.join(first, "src", "runtime", "base", "error.hpp"), "a") as f:
            # The error, then more warnings than a log's tail would show.
            f.write("\n#error planted fault for the build test\n")
            f.write("".join("#warning filler %d after the fault\n" % n for n in range(60)))
        subprocess.run(["cmake", "--preset", "release", "-S", first], capture_output=True, check=True, timeout=120)
        moved = os.path.join(top, "movido")
        os.rename(first, moved)

        disk = os.path.join(top, "disco")
        r = subprocess.run([os.path.join(moved, "run"), disk], capture_output=True, text=True, env=env, timeout=600)
        check("./run says that it builds", "Building KORVA-TEX" in r.stderr, r.stderr)
        check("a moved checkout is configured afresh, not refused for its stale cache",
              "configuring it afresh" in r.stderr and "does not match the source" not in r.stderr, r.stderr)
        check("a failed build: status 1 and the compiler's first error with what failed, not the log's tail",
              r.returncode == 1 and "error: #error planted fault for the build test" in r.stderr
              and "FAILED: " in r.stderr and "filler 59 after" not in r.stderr
              and os.path.join(moved, "build", "release", "build.log") in r.stderr, r.stderr[-3000:])
        check("nothing is started or prepared after a failed build", not os.path.exists(disk))

        if os.geteuid() != 0:
            print("skip another user's ./run: needs root to become nobody")
        else:
            home = os.path.join(top, "casa")
            os.makedirs(home)
            os.chown(home, 65534, 65534)
            os.chmod(top, 0o755)
            before = sorted(os.listdir(os.path.join(moved, "build", "release")))
            r = subprocess.run(["runuser", "-u", "nobody", "--", "env", "HOME=" + home,
                                "CMAKE_BUILD_PARALLEL_LEVEL=1", os.path.join(moved, "run"), os.path.join(home, "d")],
                               capture_output=True, text=True, timeout=600)
            own = os.path.join(home, ".cache", "korvatex")
            builds = os.listdir(own) if os.path.isdir(own) else []
            check("another user, the build not up to date: built in a folder of their own",
                  "belongs to another user" in r.stderr and len(builds) == 1
                  and os.stat(os.path.join(own, builds[0])).st_uid == 65534
                  and os.path.exists(os.path.join(own, builds[0], "build.log")), r.stderr)
            check("another user: the errors are shown from their own log",
                  r.returncode == 1 and "planted fault for the build test" in r.stderr, r.stderr[-2000:])
            check("another user: the owner's build folder is left as it was",
                  sorted(os.listdir(os.path.join(moved, "build", "release"))) == before)
    return checks.end()


if __name__ == "__main__":
    sys.exit(main())
