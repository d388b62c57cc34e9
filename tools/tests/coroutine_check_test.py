#!/usr/bin/env python3
"""The coroutine check refuses exactly the marked lines of its cases file,
each with its kind of fault, and nothing else.

Needs TOVRIN_CLANG (the clang that loads the check) and TOVRIN_COROUTINE_CHECK
(the plugin) in the environment."""

import os
import re
import subprocess
import unittest

SOURCE_DIR = os.environ.get("TOVRIN_SOURCE_DIR", os.path.abspath(os.path.join(os.path.dirname(__file__), "../..")))
CASES = os.path.join(SOURCE_DIR, "tools/tests/coroutine_check/cases.cpp")
KINDS = {
    "aggregate": "this aggregate has a destructor and is made in an expression that awaits",
    "lambda": "this lambda has a destructor and is made in an expression that awaits",
    "conditional": "this conditional yields a temporary with a destructor in an expression that awaits",
    "condition": "an await in the condition of",
}


def check(path):
    run = subprocess.run([os.environ["TOVRIN_CLANG"], "-std=c++2b", "-fsyntax-only", "-ferror-limit=0",
                          "-fplugin=" + os.environ["TOVRIN_COROUTINE_CHECK"], path],
                         capture_output=True, text=True)
    found = set()
    for line in run.stderr.splitlines():
        match = re.match(r"^(.*?):(\d+):\d+: error: (.*)$", line)
        if not match:
            continue
        kind = next((k for k, text in KINDS.items() if match.group(3).startswith(text)), match.group(3))
        found.add((int(match.group(2)), kind))
    return run.returncode, found, run.stderr


class CoroutineCheck(unittest.TestCase):
    def test_refuses_the_marked_lines_only(self):
        expected = set()
        with open(CASES, encoding="utf-8") as f:
            for number, line in enumerate(f, start=1):
                match = re.search(r"// refused: (\w+)$", line)
                if match:
                    expected.add((number, match.group(1)))
        self.assertGreater(len(expected), 0)
        code, found, stderr = check(CASES)
        self.assertNotEqual(code, 0)
        self.assertEqual(sorted(found), sorted(expected), stderr)

    def test_the_message_says_what_to_do(self):
        _, _, stderr = check(CASES)
        self.assertIn("g++ 12 destroys it twice; make it in a statement of its own", stderr)
        self.assertIn("await in a statement of its own", stderr)
        self.assertIn("g++ 12 destroys it twice; choose the value in a statement of its own", stderr)


if __name__ == "__main__":
    unittest.main()
