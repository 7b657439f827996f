#!/usr/bin/env python3
"""Runs the process-state check on small trees written to a temporary folder: what it
counts and what it leaves alone, an unlisted object, a stale bullet and a total over the
limit."""

import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "process_state_check.py")

# Every kind of declaration the check must tell apart, in one folder.
HEADER = """#pragma once
#include <string>
class Pool {
public:
    static Pool* current;                       // counted
    static constexpr int SIZE = 4;              // data
    static const char* const NAME;              // data
    static void Reset();                        // a function
    static std::string Name(int (*pick)(int));  // a function taking a function pointer
    int count = 0;                              // one per object
    struct Shared {
        int names = 0;
    };
    static Shared shared;                       // counted
};
inline int Twice(int x) { static int calls = 0; ++calls; return 2 * x; }  // inside a function
"""
SOURCE = """#include "gfx/pool.h"
Pool* Pool::current = nullptr;
Pool::Shared Pool::shared;
const char* const Pool::NAME = "pool";
namespace {
constexpr int LIMIT = 3;
const std::string LABEL = "x";
int (*chooser)(int) = nullptr;                  // counted
struct Cache { int hits = 0; };
Cache cache;                                    // counted
}  // namespace
void Pool::Reset() { current = nullptr; shared = Shared{}; cache = Cache{}; }
"""
README = """# gfx/
## Process-wide state
- `Pool::current`: the running pool.
- `Pool::shared`: the name counter.
- `chooser` (pool.cpp): the pick rule.
- `cache` (pool.cpp): the hit count.

Not a bullet: `Twice` keeps a call count inside the function.
"""


def tree(root, readme=README, extra_source=""):
    os.makedirs(os.path.join(root, "gfx"))
    with open(os.path.join(root, "gfx", "pool.h"), "w", encoding="utf-8") as f:
        f.write(HEADER)
    with open(os.path.join(root, "gfx", "pool.cpp"), "w", encoding="utf-8") as f:
        f.write(SOURCE + extra_source)
    with open(os.path.join(root, "gfx", "README.md"), "w", encoding="utf-8") as f:
        f.write(readme)


def run(root, *args):
    done = subprocess.run([sys.executable, CHECK, "--root", root, *args], capture_output=True, text=True)
    return done.returncode, done.stdout


CASES = [
    # name, README, extra source, extra arguments, exit status, lines the output must hold
    ("every kind told apart", README, "", [], 0, ["process-wide state: 4 objects"]),
    ("an unlisted object", README, "int planted = 0;\n", [], 1,
     ["gfx/pool.cpp:13: process-wide `planted` is not listed in gfx/README.md"]),
    ("a stale bullet", README + "- `Pool::gone`: removed long ago.\n", "", [], 1,
     ["gfx/README.md: lists `Pool::gone`, which is no process-wide variable of gfx/"]),
    ("over the limit", README, "", ["--max", "3"], 1, ["the READMEs list 4 process-wide objects; at most 3"]),
]


def main():
    failures = []
    for name, readme, extra, args, status, wanted in CASES:
        with tempfile.TemporaryDirectory() as root:
            tree(root, readme, extra)
            code, out = run(root, *args)
        if code != status:
            failures.append(f"{name}: exit status {code}, wanted {status}; output:\n{out}")
        for line in wanted:
            if line not in out:
                failures.append(f"{name}: no line \"{line}\" in:\n{out}")
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
