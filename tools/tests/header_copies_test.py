#!/usr/bin/env python3
"""Every program of the build holds the libraries' copy of each inline or
template function it shares with the libraries it links: the test
programs' own files, the fakes, the browser suites' page programs and the
fuzz drivers compile unoptimised, and what they must run is the header
code as the libraries compile it, as it ships.

A function's copy is told by its size (nm -S): the same code compiled at
other flags has another size. Needs TOVRIN_BINARY_DIR (the build folder)."""

import os
import re
import subprocess
import unittest

BINARY_DIR = os.environ.get("TOVRIN_BINARY_DIR", "")


def programs_linked():
    """{program: [archive...]}: each program and the build's own static
    libraries on its link line, as build.ninja names them."""
    programs = {}
    current = None
    with open(os.path.join(BINARY_DIR, "build.ninja"), encoding="utf-8") as f:
        for line in f:
            match = re.match(r"^build (\S+): CXX_EXECUTABLE_LINKER", line)
            if match:
                current = match.group(1)
                continue
            if current and line.startswith("  LINK_LIBRARIES = "):
                archives = [item for item in line.split()[2:] if item.endswith(".a") and not os.path.isabs(item)]
                programs[current] = sorted(set(archives))
                current = None
            elif not line.startswith("  "):
                current = None
    return programs


def symbols(paths):
    """{file: [(mangled name, type, size)...]} of the definitions in the
    files, each archive member a file of its own."""
    out = {}
    run = subprocess.run(["nm", "-A", "-S", "--defined-only", *paths], cwd=BINARY_DIR,
                         capture_output=True, text=True, check=True)
    for line in run.stdout.splitlines():
        where, _, rest = line.rpartition(":")
        fields = rest.split()
        if len(fields) == 4:
            out.setdefault(where, []).append((fields[3], fields[2], int(fields[1], 16)))
    return out


def copies_linked(members, code):
    """{mangled name: {size...}} of the weak functions in the archive members
    that the program holds: those one of whose own functions is in it."""
    out = {}
    for member in members:
        if any(kind == "T" and name in code for name, kind, _ in member):
            for name, kind, size in member:
                if kind == "W":
                    out.setdefault(name, set()).add(size)
    return out


def demangled(names):
    return subprocess.run(["c++filt"], input="\n".join(names), capture_output=True, text=True).stdout.splitlines()


class HeaderCopies(unittest.TestCase):
    def test_programs_run_the_libraries_copies(self):
        programs = programs_linked()
        for program in ("common/common_tests", "core/core_tests", "tests/fakes/tovrin-fake-service",
                        "tests/e2e/server_pages"):
            self.assertIn(program, programs)
        # Each archive read once: {archive: [member...]}.
        archives_of = {}
        for path in sorted({a for archives in programs.values() for a in archives if os.path.exists(os.path.join(BINARY_DIR, a))}):
            archives_of[path] = [defined for where, defined in symbols([path]).items()]
        for program, archives in sorted(programs.items()):
            with self.subTest(program=program):
                if not os.path.exists(os.path.join(BINARY_DIR, program)) or not archives:
                    continue
                # The linker makes the program's functions local ("t").
                code = {}
                for name, kind, size in next(iter(symbols([program]).values())):
                    if kind in "TtWw":
                        code.setdefault(name, set()).add(size)
                libraries = copies_linked([m for a in archives for m in archives_of.get(a, [])], code)
                shared = [name for name in code if name in libraries]
                own = sorted(name for name in shared if not code[name] <= libraries[name])
                if program in ("common/common_tests", "core/core_tests"):
                    self.assertGreater(len(shared), 100, "the check finds the functions a program shares")
                self.assertEqual(demangled(own[:10]), [], f"{len(own)} of {len(shared)} functions that {program} "
                                 "shares with its libraries are its own copies, not theirs")


if __name__ == "__main__":
    unittest.main()
