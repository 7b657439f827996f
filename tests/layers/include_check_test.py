#!/usr/bin/env python3
"""Runs the include check on its fixtures: the bad tree must fail with exactly the faults
in its expected.txt (file and line of each), the good tree must pass in silence."""

import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "include_check.py")


def run(tree):
    done = subprocess.run([sys.executable, CHECK, "--root", os.path.join(HERE, "fixtures", tree)],
                          capture_output=True, text=True)
    return done.returncode, done.stdout


def table_faults_found():
    """A table whose rows point up or loop within a level is itself a fault."""
    sys.dont_write_bytecode = True  # no __pycache__ in the source tree
    sys.path.insert(0, HERE)
    import include_check

    include_check.LAYERS = {
        "world": (2, ["gfx", "platform"]),
        "gfx": (2, ["world", "platform"]),
        "platform": (0, ["world"]),
    }
    faults = []
    include_check.check_table(faults)
    wanted = ["row platform may include world, a level above", "rows of one level loop: world -> gfx -> world"]
    return [f"table check: no fault \"{w}\" in {faults}" for w in wanted if not any(w in f for f in faults)]


def main():
    failures = []
    code, out = run("bad")
    expected = open(os.path.join(HERE, "fixtures", "bad", "expected.txt"), encoding="utf-8").read()
    if code != 1:
        failures.append(f"bad tree: exit status {code}, wanted 1")
    if out != expected:
        failures.append("bad tree: the faults differ from expected.txt:\n" + out)
    failures += table_faults_found()
    code, out = run("good")
    if code != 0 or out:
        failures.append(f"good tree: exit status {code}, output:\n{out}")
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
