#!/usr/bin/env python3
"""Checks the game's process-wide state against the folder READMEs.

A process-wide object is a mutable variable of namespace or class scope (a static data
member, a namespace-scope or file-scope variable) in a game folder's .h or .cpp files;
constexpr and const objects are data, not state. Each folder README lists its objects in
its "## Process-wide state" section, one bullet each, the bullet starting with the name in
backticks:

    - `Lib::inst`: the catalogue, read once.        (a class's static member)
    - `fontMap` (sprite_text.cpp): every glyph.     (a namespace-scope variable)

Fails (exit status 1, one line per fault) when an object is not listed in its folder's
README, when a listed bullet names no object of that folder, or when the sections list
more than MAX_OBJECTS objects in all.

usage: process_state_check.py [--root DIR] [--max N]   (default: this source tree, 25)
"""

import argparse
import os
import re
import sys

FOLDERS = ["actors", "app", "audio", "game", "gfx", "level", "platform", "services", "ui", "util", "world", "web"]
MAX_OBJECTS = 25
SOURCE_SUFFIXES = (".h", ".cpp")
SECTION = "## Process-wide state"
BULLET = re.compile(r"^\s*[-*]\s+`([A-Za-z_][\w:]*)`")

SKIP_STARTS = ("using ", "typedef ", "friend ", "template ", "template<", "static_assert", "namespace ",
               "enum ", "return ", "extern template")
# A variable holding a function's address: "void (*name)(int)" (its first parenthesis).
FUNCTION_POINTER = re.compile(r"^[^(]*\(\s*\*\s*([A-Za-z_]\w*)\s*\)\s*\(")
IDENT = re.compile(r"[A-Za-z_]\w*(?:::[A-Za-z_]\w*)*")


def strip_code(text):
    """The text without comments, string and character literals, and preprocessor lines."""
    out = []
    i, n = 0, len(text)
    at_line_start = True
    while i < n:
        c = text[i]
        if at_line_start and c == "#":
            while i < n and text[i] != "\n":
                if text[i] == "\\" and i + 1 < n and text[i + 1] == "\n":
                    i += 1
                i += 1
            continue
        if c == "/" and text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
            continue
        if c == "/" and text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = n if end < 0 else end + 2
            out.append(" ")
            continue
        if c == "R" and text.startswith('R"', i):
            open_paren = text.find("(", i)
            delim = text[i + 2:open_paren]
            end = text.find(")" + delim + '"', open_paren)
            i = n if end < 0 else end + len(delim) + 2
            out.append('""')
            continue
        if c in "\"'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            out.append(c + c)
            continue
        if c == "\n":
            at_line_start = True
        elif not c.isspace():
            at_line_start = False
        out.append(c)
        i += 1
    return "".join(out)


def without_templates(s):
    previous = None
    while previous != s:
        previous = s
        s = re.sub(r"<[^<>;{}]*>", " ", s)
    return s


def is_const_object(decl):
    words = re.findall(r"[A-Za-z_]\w*|\*|&", decl)
    if "constexpr" in words:
        return True
    if "*" in words:
        # A pointer is const only when the const follows the last star.
        return "const" in words[len(words) - 1 - words[::-1].index("*"):]
    return "const" in words


def declared_names(statement, in_class):
    """The variables a namespace- or class-scope statement defines or declares."""
    s = " ".join(statement.split())
    s = re.sub(r"\[\[[^\]]*\]\]", " ", s).strip()
    if not s or s.startswith(SKIP_STARTS) or s in ("public:", "private:", "protected:"):
        return []
    s = re.sub(r"^(public|private|protected)\s*:\s*", "", s)
    if re.match(r"^(class|struct|union|enum)\s+[\w:]+\s*$", s):
        return []  # a forward declaration
    flat = without_templates(s)
    if in_class and not re.search(r"\bstatic\b", flat):
        return []  # an instance member
    if re.search(r"\boperator\b", flat):
        return []
    names = []
    depth = 0
    part = ""
    parts = []
    for ch in flat:
        if ch in "({[":
            depth += 1
        elif ch in ")}]":
            depth -= 1
        if ch == "," and depth == 0:
            parts.append(part)
            part = ""
        else:
            part += ch
    parts.append(part)
    head_type = None
    for index, p in enumerate(parts):
        declarator = p.split("=", 1)[0]
        declarator = re.sub(r"\{.*\}", " ", declarator)
        pointer = FUNCTION_POINTER.search(declarator)
        if "(" in declarator and not pointer:
            return []  # a function (or a declaration this check does not read)
        if pointer:
            # Its name, then the return and parameter types as the type.
            declarator = declarator.replace(pointer.group(0), " ", 1) + " * " + pointer.group(1)
        declarator = re.sub(r"\[[^\]]*\]", " ", declarator)
        idents = IDENT.findall(declarator)
        if not idents:
            continue
        if index == 0:
            head_type = declarator[: declarator.rfind(idents[-1])]
            if len(idents) < 2:
                return []  # no type: not a declaration
        full = (head_type or "") + " " + declarator if index else declarator
        if is_const_object(full):
            continue
        if re.search(r"\bextern\b", flat):
            continue  # declared here, defined (and counted) where it is defined
        names.append(idents[-1])
    return names


def scan(text):
    """(qualified name, line) of every mutable namespace- or class-scope variable."""
    code = strip_code(text)
    found = []
    stack = []  # ("ns", name) | ("class", name) | ("skip", None)
    statement = ""
    statement_line = 1
    line = 1
    i, n = 0, len(code)

    def scope_kind():
        return stack[-1][0] if stack else "ns"

    def qualify(name):
        if "::" in name:
            return name
        owners = [s[1] for s in stack if s[0] == "class" and s[1]]
        return "::".join(owners + [name]) if owners else name

    while i < n:
        c = code[i]
        if c == "\n":
            line += 1
        if scope_kind() == "skip":
            if c == "{":
                stack.append(("skip", None))
            elif c == "}":
                stack.pop()
                if scope_kind() != "skip":
                    statement = ""
            i += 1
            continue
        if c == "{":
            head = without_templates(" ".join(statement.split()))
            if re.search(r"\bnamespace\b", head) or re.match(r"^extern\s*\"\"", head):
                match = re.search(r"\bnamespace\s+([\w:]+)", head)
                stack.append(("ns", match.group(1) if match else ""))
                statement = ""
            elif re.search(r"\benum\b", head):
                stack.append(("skip", None))
                statement += " {...}"
            elif re.search(r"\b(class|struct|union)\b", head) and "(" not in head and "=" not in head:
                match = re.search(r"\b(?:class|struct|union)\s+(?:\w+\s+)?([A-Za-z_]\w*)\s*(?:final\s*)?(?::|$)", head)
                stack.append(("class", match.group(1) if match else ""))
                statement = ""
            elif "(" in head.split("=", 1)[0]:
                stack.append(("skip", None))  # a function body
                statement = ""
            else:
                # A braced initializer: the statement goes on after it.
                depth = 0
                j = i
                while j < n:
                    if code[j] == "{":
                        depth += 1
                    elif code[j] == "}":
                        depth -= 1
                        if depth == 0:
                            break
                    elif code[j] == "\n":
                        line += 1
                    j += 1
                statement += " {...}"
                i = j + 1
                continue
            i += 1
            continue
        if c == "}":
            if stack:
                stack.pop()
            statement = ""
            i += 1
            continue
        if c == ";":
            for name in declared_names(statement, scope_kind() == "class"):
                found.append((qualify(name), statement_line))
            statement = ""
            i += 1
            continue
        if not statement.strip():
            statement_line = line
        statement += c
        i += 1
    return found


def folder_objects(root, folder):
    """Qualified name -> first place (file:line) of the folder's objects."""
    objects = {}
    base = os.path.join(root, folder)
    for directory, _, files in os.walk(base):
        for name in sorted(files):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(directory, name)
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            for qualified, line in scan(text):
                rel = os.path.relpath(path, root).replace(os.sep, "/")
                objects.setdefault(qualified, f"{rel}:{line}")
    return objects


def listed_objects(readme):
    """The names the README's process-wide section lists, one per bullet."""
    if not os.path.exists(readme):
        return []
    with open(readme, encoding="utf-8") as f:
        lines = f.read().splitlines()
    names = []
    inside = False
    for text in lines:
        if text.startswith("## "):
            inside = text.strip() == SECTION
            continue
        if text.startswith("# "):
            inside = False
        if inside:
            match = BULLET.match(text)
            if match:
                names.append(match.group(1))
    return names


def matches(listed, qualified):
    return listed == qualified or qualified.endswith("::" + listed) and "::" not in listed


def check(root, max_objects):
    faults = []
    total = 0
    for folder in FOLDERS:
        if not os.path.isdir(os.path.join(root, folder)):
            continue
        objects = folder_objects(root, folder)
        readme = os.path.join(folder, "README.md")
        listed = listed_objects(os.path.join(root, readme))
        total += len(listed)
        for qualified, where in sorted(objects.items()):
            if not any(matches(name, qualified) for name in listed):
                faults.append(f"{where}: process-wide `{qualified}` is not listed in {readme} ({SECTION})")
        for name in listed:
            if not any(matches(name, qualified) for qualified in objects):
                faults.append(f"{readme}: lists `{name}`, which is no process-wide variable of {folder}/")
    if total > max_objects:
        faults.append(f"the READMEs list {total} process-wide objects; at most {max_objects}")
    return faults, total


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", default=os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..")))
    parser.add_argument("--max", type=int, default=MAX_OBJECTS)
    parser.add_argument("--list", action="store_true", help="print every object found, by folder")
    args = parser.parse_args()
    if args.list:
        for folder in FOLDERS:
            for qualified, where in sorted(folder_objects(args.root, folder).items()):
                print(f"{folder}\t{qualified}\t{where}")
        return 0
    faults, total = check(args.root, args.max)
    for fault in faults:
        print(fault)
    if not faults:
        print(f"process-wide state: {total} objects, each listed in its folder's README")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
