#!/usr/bin/env python3
"""Checks the includes of core/ against the order of its folders in core/LAYERS.

Every file of core/ (tests aside) may include a folder of its own layer or of
a lower one, or anything outside core/; an include is read in either form
("core/..." or <core/...>) and as a name beside the including file. It may not include a higher layer, a
sibling area of a layer whose entry ends in "/*", or a tests folder. Every
folder of core/ must be named in the order, so a new folder is placed before
it is used.

    python3 tools/layers/check_layers.py [--root <repository>]

Prints one line per fault ("file:line: ...", naming both folders) and exits
with 1 when there is any; prints nothing and exits with 0 otherwise.
"""

import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')
SOURCES = (".hpp", ".cpp", ".h", ".cc", ".inc", ".in")


class Layers:
    """The declared order: each entry is a folder under core/ ("web",
    "routes"), or a folder whose every sub-folder is an area of its own
    ("routes/*")."""

    def __init__(self, path):
        self.path = path
        self.entries = []  # (folder, layer index, areas apart)
        self.errors = []
        with open(path, encoding="utf-8") as f:
            index = 0
            for number, line in enumerate(f, 1):
                text = line.split("#", 1)[0].split()
                if not text:
                    continue
                for word in text:
                    apart = word.endswith("/*")
                    folder = word[:-2] if apart else word
                    if not re.fullmatch(r"[a-z0-9_]+(/[a-z0-9_]+)*", folder):
                        self.errors.append(f"{path}:{number}: \"{word}\" is not a folder name")
                        continue
                    if any(e[0] == folder and e[2] == apart for e in self.entries):
                        self.errors.append(f"{path}:{number}: \"{word}\" is named twice")
                        continue
                    self.entries.append((folder, index, apart))
                index += 1
        if not self.entries:
            self.errors.append(f"{path}:1: no layers")

    def place(self, rel):
        """The folder (as the messages name it) and layer of a path under
        core/, or None when no entry holds it. The longest entry wins; an
        "apart" entry holds only what lies in one of its sub-folders."""
        parts = rel.split("/")[:-1]  # the folders of the file
        best = None
        for folder, index, apart in self.entries:
            fparts = folder.split("/")
            if parts[: len(fparts)] != fparts:
                continue
            if apart:
                if len(parts) <= len(fparts):
                    continue
                name = "/".join(parts[: len(fparts) + 1])
                depth = len(fparts) + 1
            else:
                name = folder
                depth = len(fparts)
            if best is None or depth > best[2]:
                best = (name, index, depth, apart)
        if best is None:
            return None
        return best[0], best[1], best[3]


def in_tests(rel):
    return "tests" in rel.split("/")[:-1]


def included(core, rel, written, quoted):
    """The path under core/ that an include names, or None when it names
    something outside core/: "core/..." in either form from the repository's
    root, or a quoted name beside the including file ("../web/page.hpp")."""
    if written.startswith("core/"):
        return written[len("core/"):]
    if not quoted:
        return None
    beside = os.path.normpath(os.path.join(os.path.dirname(rel), written)).replace(os.sep, "/")
    if beside.startswith("../") or not os.path.isfile(os.path.join(core, beside)):
        return None
    return beside


def core_files(core):
    for folder, dirs, files in os.walk(core):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCES):
                yield os.path.relpath(os.path.join(folder, name), core).replace(os.sep, "/")


def check(root):
    core = os.path.join(root, "core")
    layers = Layers(os.path.join(core, "LAYERS"))
    faults = list(layers.errors)
    if faults:
        return faults
    unplaced = set()
    for rel in core_files(core):
        if in_tests(rel):
            continue
        here = layers.place(rel)
        shown = "core/" + rel
        if here is None:
            top = rel.split("/")[0] if "/" in rel else "."
            if top not in unplaced:
                unplaced.add(top)
                faults.append(f"{shown}:1: the folder core/{top} is not in core/LAYERS"
                              if top != "." else f"{shown}:1: a file at the root of core/ is in no layer")
            continue
        with open(os.path.join(core, rel), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                written = m.group(1) or m.group(2)
                target = included(core, rel, written, quoted=m.group(1) is not None)
                if target is None:
                    continue
                if in_tests(target):
                    faults.append(f"{shown}:{number}: {here[0]} includes test code: \"{written}\"")
                    continue
                there = layers.place(target)
                if there is None:
                    faults.append(f"{shown}:{number}: {here[0]} includes \"{written}\", "
                                  "whose folder is not in core/LAYERS")
                elif there[1] > here[1]:
                    faults.append(f"{shown}:{number}: {here[0]} includes {there[0]} (\"{written}\"), "
                                  "a higher layer")
                elif there[1] == here[1] and there[0] != here[0] and (here[2] or there[2]):
                    faults.append(f"{shown}:{number}: {here[0]} includes {there[0]} (\"{written}\"), "
                                  "a sibling area")
    return faults


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."),
                    help="the repository (default: the one this script is in)")
    args = ap.parse_args(argv)
    faults = check(os.path.abspath(args.root))
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) break the order of core/LAYERS", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
