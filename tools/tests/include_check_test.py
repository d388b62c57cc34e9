#!/usr/bin/env python3
"""The include check refuses exactly the marked lines of its cases, compiled
as the build compiles them: after precompiled standard headers, alone and
in a unity batch, and nothing else.

Needs TOVRIN_CXX (the clang that loads the check), TOVRIN_CXX_FLAGS and
TOVRIN_INCLUDE_CHECK (the plugin) in the environment."""

import os
import re
import subprocess
import tempfile
import unittest

SOURCE_DIR = os.environ.get("TOVRIN_SOURCE_DIR", os.path.abspath(os.path.join(os.path.dirname(__file__), "../..")))
CASES = os.path.join(SOURCE_DIR, "tools/tests/include_check")
CXX_FLAGS = os.environ.get("TOVRIN_CXX_FLAGS", "-std=c++2b").split()


def flags():
    return [os.environ["TOVRIN_CXX"], *CXX_FLAGS, "-fplugin=" + os.environ["TOVRIN_INCLUDE_CHECK"],
            "-Xclang", "-detailed-preprocessing-record", "-isystem", os.path.join(CASES, "system"), "-I", CASES]


def refusals(stderr):
    found = set()
    for line in stderr.splitlines():
        match = re.match(r"^(.*?):(\d+):\d+: error: (.*)$", line)
        if match:
            found.add((os.path.basename(match.group(1)), int(match.group(2))))
    return found


def marked(*names):
    expected = set()
    for name in names:
        with open(os.path.join(CASES, name), encoding="utf-8") as f:
            for number, line in enumerate(f, start=1):
                if line.rstrip().endswith("// refused"):
                    expected.add((name, number))
    return expected


class IncludeCheck(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        cls.pch = os.path.join(cls.dir.name, "pch.hxx.pch")
        run = subprocess.run([*flags(), "-x", "c++-header", os.path.join(CASES, "pch.hxx"), "-o", cls.pch],
                             capture_output=True, text=True)
        assert run.returncode == 0, run.stderr

    @classmethod
    def tearDownClass(cls):
        cls.dir.cleanup()

    def check(self, name):
        return subprocess.run([*flags(), "-fsyntax-only", "-ferror-limit=0", "-include-pch", self.pch,
                               os.path.join(CASES, name)], capture_output=True, text=True)

    def test_a_file_alone_is_refused_what_only_the_precompiled_headers_give(self):
        run = self.check("alone.cpp")
        self.assertNotEqual(run.returncode, 0)
        self.assertEqual(sorted(refusals(run.stderr)), sorted(marked("alone.cpp")), run.stderr)

    def test_a_file_of_a_unity_batch_is_refused_what_its_neighbour_gives(self):
        run = self.check("unity.cxx")
        self.assertNotEqual(run.returncode, 0)
        self.assertEqual(sorted(refusals(run.stderr)), sorted(marked("first.cpp", "second.cpp", "not_whole.hpp")),
                         run.stderr)

    def test_each_kind_of_use_is_refused_in_a_unity_batch_what_only_a_neighbour_gives(self):
        # Classes used whole, using-declarations, specialisations, operators,
        # concepts, calls in templates and macros in macros.
        run = self.check("classes.cxx")
        self.assertNotEqual(run.returncode, 0)
        self.assertEqual(sorted(refusals(run.stderr)), sorted(marked("giver.cpp", "taker.cpp")), run.stderr)

    def test_the_message_names_the_declaration_and_where_it_is(self):
        run = self.check("alone.cpp")
        self.assertIn("'std::ranges::count' is declared in ", run.stderr)
        self.assertIn("which this file's includes do not reach: include what declares it", run.stderr)
        self.assertIn("the macro 'INT_MAX' is defined in ", run.stderr)
        self.assertIn("'std::memchr' is declared in /usr/include/c++/12/cstring,", run.stderr)
        self.assertRegex(run.stderr, r"'std::array' is defined in \S+/array, which this file's includes do not reach "
                         r"\(a declaration does not make it whole\): include what defines it")
        run = self.check("classes.cxx")
        self.assertRegex(run.stderr, r"the specialisation 'std::hash<Key>' that this use picks is defined in "
                         r"\S+/key_hash.hpp, which this file's includes do not reach")


if __name__ == "__main__":
    unittest.main()
