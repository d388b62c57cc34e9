#!/usr/bin/env python3
"""Every await_suspend of the tree's awaiters is [[gnu::noinline]].

An await_suspend that hands its caller to another thread (a post, a timer,
a lock's queue) lets that thread resume the coroutine, and free its frame,
before await_suspend has returned. Inlined into the coroutine, clang 16
may keep await_suspend's own locals in that frame; what it reads of them
after the hand-over is then freed memory (a demo download's race against
its cancel flag corrupted the heap in the release build under load). Out
of line, its locals live on its own stack. The check reads every C++ file
of the repository, so a new awaiter is held to it by its name alone.

Needs TOVRIN_SOURCE_DIR."""

import os
import re
import subprocess
import unittest

SOURCE_DIR = os.environ.get("TOVRIN_SOURCE_DIR", "")
# A declaration of await_suspend: the name not reached through an object.
DECLARATION = re.compile(r"(?<![\w.>])await_suspend\s*\(")
NOINLINE = re.compile(r"\[\[\s*gnu::noinline\s*\]\]|__attribute__\s*\(\(\s*noinline\s*\)\)")
# Where the declaration's head begins: after the previous statement, block
# or access label.
HEAD_START = re.compile(r"[;{}]|\b(?:public|private|protected)\s*:(?!:)")


def strip_comments(text):
    """The text with comments and string literals blanked, lines kept."""
    def blank(match):
        return re.sub(r"[^\n]", " ", match.group(0))
    return re.sub(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"', blank, text, flags=re.S)


def missing(text):
    """The lines of await_suspend declarations without noinline."""
    code = strip_comments(text)
    lines = []
    for match in DECLARATION.finditer(code):
        before = code[:match.start()]
        starts = list(HEAD_START.finditer(before))
        head = before[starts[-1].end() if starts else 0:]
        if not NOINLINE.search(head):
            lines.append(code.count("\n", 0, match.start()) + 1)
    return lines


class Scanner(unittest.TestCase):
    def test_cases(self):
        cases = [
            ("template <class P>\n  [[gnu::noinline]] bool await_suspend(std::coroutine_handle<P> h) {}", []),
            ("[[gnu::noinline]] std::coroutine_handle<> await_suspend(std::coroutine_handle<> h) noexcept;", []),
            ("__attribute__((noinline)) void await_suspend(std::coroutine_handle<> h);", []),
            ("struct A {\n  bool await_ready();\n  void await_suspend(std::coroutine_handle<> h) {}\n};", [3]),
            ("public:\n  template <class P>\n  bool await_suspend(std::coroutine_handle<P>);", [3]),
            # noinline on the declaration before does not carry over.
            ("[[gnu::noinline]] void f();\nvoid await_suspend(std::coroutine_handle<> h);", [2]),
            ("struct B { [[gnu::noinline]] void a(); void await_suspend(std::coroutine_handle<> h); };", [1]),
            # Out-of-line definitions are declarations too.
            ("void Awaiter::await_suspend(std::coroutine_handle<> h) {}", [1]),
            # Calls, comments and strings are not declarations.
            ("x.await_suspend(h); p->await_suspend(h);\n// void await_suspend(h)\nauto s = \"await_suspend(\";", []),
        ]
        for text, lines in cases:
            with self.subTest(text=text):
                self.assertEqual(missing(text), lines)

    def test_out_of_line_definition_with_noinline(self):
        self.assertEqual(missing("[[gnu::noinline]] void Awaiter::await_suspend(std::coroutine_handle<> h) {}"), [])


class Repository(unittest.TestCase):
    def test_every_await_suspend_is_out_of_line(self):
        self.assertTrue(SOURCE_DIR, "TOVRIN_SOURCE_DIR is not set")
        files = subprocess.run(["git", "-C", SOURCE_DIR, "ls-files", "-z", "*.hpp", "*.cpp", "*.h", "*.cc", "*.inc"],
                               check=True, capture_output=True).stdout.decode().split("\0")
        found = 0
        failures = []
        for name in filter(None, files):
            path = os.path.join(SOURCE_DIR, name)
            if not os.path.isfile(path):
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            if "await_suspend" not in text:
                continue
            found += len(DECLARATION.findall(strip_comments(text)))
            failures += [f"{name}:{line}: await_suspend is not [[gnu::noinline]]" for line in missing(text)]
        self.assertGreater(found, 0, "no await_suspend found: the scan reads nothing")
        self.assertEqual(failures, [])


if __name__ == "__main__":
    unittest.main()
