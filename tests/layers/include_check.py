#!/usr/bin/env python3
"""Checks the includes of the game's sources against the layer table below.

Fails (exit status 1, one line FILE:LINE: what per fault) when a folder includes a folder
it may not: one above it, or one of its own level that its row does not name; when a
back-end header (SDL, Box2D, OpenAL, SQLite, pugixml, stb) is included outside platform/;
or when a folder README's "Includes:" line differs from the folder's row. The table is the
rule; the READMEs repeat it for readers.

usage: include_check.py [--root DIR]   (default: the source tree this file is in)
"""

import argparse
import os
import re
import sys

# The layers of the architecture, app/ on top (5) to platform/ at the bottom (0): each row
# is a folder's level (higher may include lower) and exactly the folders it may include.
# Folders of one level include each other only as their rows say, and those rows must not
# form a loop: level/ (the live level) draws through gfx/, gfx/ never reaches up into it.
LAYERS = {
    "app":      (5, ["editor", "ui", "services", "game", "actors", "level", "world", "gfx", "audio", "util", "platform"]),
    "editor":   (5, ["ui", "world", "gfx", "util", "platform"]),
    "ui":       (4, ["gfx", "audio", "world", "util", "platform"]),
    "services": (4, ["platform"]),
    "game":     (4, ["ui", "services", "actors", "level", "world", "gfx", "audio", "util", "platform"]),
    "actors":   (3, ["level", "world", "gfx", "audio", "util", "platform"]),
    "level":    (2, ["world", "gfx", "audio", "util", "platform"]),
    "world":    (2, ["util", "platform"]),
    "gfx":      (2, ["world", "util", "platform"]),
    "audio":    (2, ["util", "platform"]),
    "util":     (1, ["platform"]),
    "platform": (0, []),
}

# Back-end headers, allowed in platform/ only.
BACKEND = re.compile(r"^(SDL2?/|SDL[_.]|box2d/|AL/|sqlite3|pugixml|pugiconfig|stb/|stb_)")
BACKEND_FOLDER = "platform"

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")


def unit_of(path):
    """The table row a source path (relative to the root, with /) belongs to, or None."""
    parts = path.split("/")
    return parts[0] if len(parts) >= 2 and parts[0] in LAYERS else None


def include_target(source, quote, name, root):
    """The root-relative path an include of ours names, or None for a system header."""
    if name.startswith("./") or name.startswith("../"):
        joined = os.path.normpath(os.path.join(os.path.dirname(source), name))
        return joined.replace(os.sep, "/")
    if quote == '"' and "/" not in name and os.path.exists(os.path.join(root, os.path.dirname(source), name)):
        return os.path.dirname(source) + "/" + name
    first = name.split("/")[0]
    if "/" in name and (first in LAYERS or os.path.isdir(os.path.join(root, first))):
        return name
    return None


def check_table(faults):
    for unit, (rank, allowed) in LAYERS.items():
        for other in allowed:
            if other not in LAYERS:
                faults.append(f"{__file__}: row {unit} names {other}, which has no row")
            elif LAYERS[other][0] > rank:
                faults.append(f"{__file__}: row {unit} may include {other}, a level above it")
    # Rows of one level must not include each other in a loop.
    state = {}

    def visit(unit, trail):
        state[unit] = "open"
        for other in LAYERS[unit][1]:
            if other not in LAYERS or LAYERS[other][0] != LAYERS[unit][0]:
                continue
            if state.get(other) == "open":
                faults.append(f"{__file__}: rows of one level loop: {' -> '.join(trail + [other])}")
            elif other not in state:
                visit(other, trail + [other])
        state[unit] = "done"

    for unit in LAYERS:
        if unit not in state:
            visit(unit, [unit])


def readme_includes(root, readme):
    """(line number, folder set) of the README's "Includes:" sentence (from "Includes:" to
    the first full stop, over wrapped lines) before its first "## " heading, or None."""
    path = os.path.join(root, readme)
    if not os.path.exists(path):
        return None
    lines = open(path, encoding="utf-8").read().split("\n")
    for index, line in enumerate(lines):
        if line.startswith("## "):
            return None
        if line.startswith("Includes:"):
            sentence = line[len("Includes:"):]
            for more in lines[index + 1:]:
                if "." in sentence or not more.strip():
                    break
                sentence += " " + more
            return index + 1, set(re.findall(r"\b([a-z]+)/", sentence.split(".")[0]))
    return None


def check_readmes(root, present, faults):
    for unit in sorted(present):
        readme = f"{unit}/README.md"
        found = readme_includes(root, readme)
        allowed = set(LAYERS[unit][1])
        listed = " ".join(f + "/" for f in LAYERS[unit][1]) or "no other folder"
        if found is None:
            faults.append(f"{readme}: no \"Includes:\" line (the table says: {listed})")
        elif found[1] != allowed:
            faults.append(f"{readme}:{found[0]}: \"Includes:\" line says "
                          f"{' '.join(sorted(f + '/' for f in found[1])) or 'nothing'}, the table says {listed}")


def check_sources(root, faults):
    present = set()
    for folder in sorted(f for f in LAYERS if os.path.isdir(os.path.join(root, f))):
        for directory, subdirs, files in os.walk(os.path.join(root, folder)):
            subdirs.sort()
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                source = os.path.relpath(os.path.join(directory, name), root).replace(os.sep, "/")
                unit = unit_of(source)
                present.add(unit)
                check_file(root, source, unit, faults)
    return present


def check_file(root, source, unit, faults):
    with open(os.path.join(root, source), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, start=1):
            m = INCLUDE.match(line)
            if not m:
                continue
            quote, name = m.group(1), m.group(2)
            if BACKEND.match(name) and source.split("/")[0] != BACKEND_FOLDER:
                faults.append(f"{source}:{number}: back-end header <{name}> outside {BACKEND_FOLDER}/")
                continue
            target = include_target(source, quote, name, root)
            if target is None:
                continue
            to = unit_of(target)
            if to is None:
                faults.append(f"{source}:{number}: includes {name}, in a folder with no row in the layer table")
            elif to != unit and to not in LAYERS[unit][1]:
                rank, other = LAYERS[unit][0], LAYERS[to][0]
                why = "a level above" if other > rank else "same level, not in its row" if other == rank else "not in its row"
                faults.append(f"{source}:{number}: {unit} includes {name} ({to}, {why}); "
                              f"{unit} may include: {' '.join(f + '/' for f in LAYERS[unit][1]) or 'no other folder'}")


def main():
    parser = argparse.ArgumentParser(description="Checks the includes against the layer table.")
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
    root = parser.parse_args().root
    faults = []
    check_table(faults)
    present = check_sources(root, faults)
    check_readmes(root, present, faults)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include fault(s)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
