#!/usr/bin/env python3
"""The asset embedder refuses lists it cannot serve, and the generated table
stops the build when a file changes after it was generated. Needs TOVRIN_CXX."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE_DIR = os.environ.get("TOVRIN_SOURCE_DIR", os.path.abspath(os.path.join(os.path.dirname(__file__), "../..")))
# The language level and definitions the build compiles with.
CXX_FLAGS = os.environ.get("TOVRIN_CXX_FLAGS", "-std=c++2b").split()
EMBEDDER = os.path.join(SOURCE_DIR, "tools/assets/embed_assets.py")


def embed(out, *entries, name="t"):
    return subprocess.run([sys.executable, EMBEDDER, "--name", name, "--out", out, *entries],
                          capture_output=True, text=True)


class Embedder(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="tovrin-embed-")
        self.addCleanup(shutil.rmtree, self.dir, ignore_errors=True)
        self.file = os.path.join(self.dir, "a.css")
        with open(self.file, "w") as f:
            f.write("a{}")

    def test_refuses_entries_it_cannot_serve(self):
        cases = [
            ([f"a.css={self.file}", f"a.css={self.file}"], "'a.css' is given twice"),
            ([f"b.css={self.dir}/missing.css"], "'b.css': no such file"),
            ([f"/a.css={self.file}"], "a served path is relative and names a file"),
            ([f"js/={self.file}"], "a served path is relative and names a file"),
            ([f"js\\a.css={self.file}"], "a served path uses '/' between folders"),
            ([f"js/../a.css={self.file}"], "a served path has no empty, '.' or '..' parts"),
            ([f"js//a.css={self.file}"], "a served path has no empty, '.' or '..' parts"),
            (["a.css"], "expected <served path>=<file>"),
        ]
        for entries, message in cases:
            with self.subTest(message=message):
                run = embed(os.path.join(self.dir, "out"), *entries)
                self.assertEqual(run.returncode, 1)
                self.assertIn(message, run.stderr)
        self.assertEqual(embed(self.dir, f"a.css={self.file}", name="9x").returncode, 1)

    def test_a_file_changed_after_generation_stops_the_build(self):
        out = os.path.join(self.dir, "out")
        self.assertEqual(embed(out, f"a.css={self.file}").returncode, 0)
        source = os.path.join(out, "embedded/t.cpp")
        compile_ = [os.environ["TOVRIN_CXX"], *CXX_FLAGS, "-c", "-I", SOURCE_DIR, "-I", out, source,
                    "-o", os.path.join(self.dir, "t.o")]
        run = subprocess.run(compile_, capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stderr)
        with open(self.file, "w") as f:
            f.write("a{color:red}")
        run = subprocess.run(compile_, capture_output=True, text=True)
        self.assertNotEqual(run.returncode, 0)
        self.assertIn("a.css changed while the program was built", run.stderr)


if __name__ == "__main__":
    unittest.main(verbosity=2)
