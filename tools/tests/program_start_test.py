#!/usr/bin/env python3
"""Every program of the project starts with what common/program.hpp does:
the first statement of each `main` in the source tree is
`common::start_program();`, and no program takes a library's main
(BENCHMARK_MAIN, GoogleTest's; the test programs' main is
tests/test_main.cpp). Needs TOVRIN_SOURCE_DIR."""

import os
import re
import unittest

SOURCE_DIR = os.environ.get("TOVRIN_SOURCE_DIR", "")
SKIPPED = {".git", "node_modules", "build"}

# Programs that must see the signals they were started with, as they were.
EXEMPT = {
    "desktop/tests/fd_probe.cpp": "writes the signals it was started with ignored",
}

MAIN = re.compile(r"^int main\([^)]*\)\s*\{", re.M)
COMMENT = re.compile(r"\s*(//[^\n]*\n|/\*.*?\*/)", re.S)


def sources():
    for folder, folders, files in os.walk(SOURCE_DIR):
        folders[:] = sorted(f for f in folders if f not in SKIPPED and not f.startswith("build"))
        for name in sorted(files):
            if name.endswith(".cpp"):
                path = os.path.join(folder, name)
                yield os.path.relpath(path, SOURCE_DIR), path


def first_statement(text):
    text = text.lstrip()
    while True:
        comment = COMMENT.match(text)
        if not comment:
            return text.split(";", 1)[0].strip() + ";"
        text = text[comment.end():].lstrip()


class ProgramStart(unittest.TestCase):
    def test_every_main_starts_the_program(self):
        mains = 0
        for name, path in sources():
            with open(path, encoding="utf-8") as f:
                text = f.read()
            with self.subTest(file=name):
                self.assertNotIn("BENCHMARK_MAIN(", text, "a library's main does not start the program")
                for found in MAIN.finditer(text):
                    mains += 1
                    if name in EXEMPT:
                        continue
                    self.assertEqual(first_statement(text[found.end():]), "common::start_program();",
                                     f"main at line {text.count(chr(10), 0, found.start()) + 1}")
        self.assertGreater(mains, 20, "the check finds the programs' mains")

    def test_the_exempt_are_programs_still(self):
        for name in EXEMPT:
            with open(os.path.join(SOURCE_DIR, name), encoding="utf-8") as f:
                self.assertRegex(f.read(), MAIN, name)


if __name__ == "__main__":
    unittest.main()
