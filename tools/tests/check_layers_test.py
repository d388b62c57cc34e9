#!/usr/bin/env python3
"""The layering check of core/: it passes on the repository, and on a small
tree it names the file, the line and both folders of every include that
climbs, jumps to a sibling area or reaches test code, and every folder that
the order leaves out."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE_DIR = os.environ.get("TOVRIN_SOURCE_DIR", os.path.abspath(os.path.join(os.path.dirname(__file__), "../..")))
CHECK = os.path.join(SOURCE_DIR, "tools/layers/check_layers.py")

LAYERS = """# bottom first
runtime http
web
routes/*   # areas
routes app
"""


def run(root):
    return subprocess.run([sys.executable, CHECK, "--root", root], capture_output=True, text=True)


class CheckLayers(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="tovrin-layers-")
        self.addCleanup(shutil.rmtree, self.root)
        self.write("core/LAYERS", LAYERS)
        self.write("core/runtime/task.hpp", "#pragma once\n")
        self.write("core/http/router.hpp", '#pragma once\n#include "core/runtime/task.hpp"\n')
        self.write("core/web/page.hpp", '#pragma once\n#include <string>\n#include "core/http/router.hpp"\n')
        self.write("core/routes/training/routes.cpp", '#include "core/web/page.hpp"\n#include "common/json.hpp"\n')
        self.write("core/routes/matches/routes.cpp", '#include "core/routes/matches/routes.hpp"\n')
        self.write("core/routes/matches/routes.hpp", "#pragma once\n")
        self.write("core/routes/routes.cpp",
                   '#include "core/routes/training/routes.hpp"\n#include "core/routes/matches/routes.hpp"\n')
        self.write("core/app/state.cpp", '#include "core/routes/routes.hpp"\n')
        # Tests may include anything.
        self.write("core/web/tests/page_test.cpp", '#include "core/app/state.hpp"\n')

    def write(self, rel, text):
        path = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)

    def test_passes_on_the_repository(self):
        result = run(SOURCE_DIR)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(result.stdout, "")

    def test_passes_on_a_tree_that_keeps_the_order(self):
        result = run(self.root)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_names_file_line_and_both_folders(self):
        cases = [
            ("core/web/shell.hpp", '#pragma once\n\n#include "core/routes/training/notices.hpp"\n',
             'core/web/shell.hpp:3: web includes routes/training ("core/routes/training/notices.hpp"), '
             "a higher layer"),
            ("core/http/layers.cpp", '#include "core/web/page.hpp"\n',
             'core/http/layers.cpp:1: http includes web ("core/web/page.hpp"), a higher layer'),
            ("core/routes/matches/list.cpp", '#include <vector>\n  #  include "core/routes/training/cards.hpp"\n',
             'core/routes/matches/list.cpp:2: routes/matches includes routes/training '
             '("core/routes/training/cards.hpp"), a sibling area'),
            ("core/routes/training/sets/show.cpp", '#include "core/routes/routes.hpp"\n',
             'core/routes/training/sets/show.cpp:1: routes/training includes routes ("core/routes/routes.hpp"), '
             "a higher layer"),
            ("core/web/angle.cpp", "#include <core/routes/training/notices.hpp>\n",
             'core/web/angle.cpp:1: web includes routes/training ("core/routes/training/notices.hpp"), '
             "a higher layer"),
            ("core/web/beside.cpp", '#include "../routes/matches/routes.hpp"\n',
             'core/web/beside.cpp:1: web includes routes/matches ("../routes/matches/routes.hpp"), '
             "a higher layer"),
            ("core/web/fixture.cpp", '#include "core/web/tests/support.hpp"\n',
             'core/web/fixture.cpp:1: web includes test code: "core/web/tests/support.hpp"'),
            ("core/web/old.cpp", '#include "core/training/cards.hpp"\n',
             'core/web/old.cpp:1: web includes "core/training/cards.hpp", whose folder is not in core/LAYERS'),
            ("core/setup/check.cpp", "int x;\n", "core/setup/check.cpp:1: the folder core/setup is not in core/LAYERS"),
            ("core/csp.cpp", "int x;\n", "core/csp.cpp:1: a file at the root of core/ is in no layer"),
        ]
        for rel, text, fault in cases:
            with self.subTest(rel=rel):
                self.write(rel, text)
                result = run(self.root)
                self.assertEqual(result.returncode, 1)
                self.assertEqual(result.stdout.splitlines(), [fault])
                os.remove(os.path.join(self.root, rel))

    def test_a_folder_of_the_same_layer_may_be_included(self):
        self.write("core/runtime/clock.hpp", '#include "core/http/router.hpp"\n')
        self.assertEqual(run(self.root).returncode, 0)

    def test_a_name_beside_the_file_and_libraries_outside_core_pass(self):
        self.write("core/web/shell.cpp", '#include "page.hpp"\n#include "../http/router.hpp"\n#include <boost/url.hpp>\n'
                                         '#include "common/json.hpp"\n#include "templates/layouts/main.hpp"\n')
        self.write("core/web/page.hpp", "#pragma once\n")
        result = run(self.root)
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_refuses_an_order_it_cannot_read(self):
        for text, fault in [("web web\n", '"web" is named twice'), ("Web\n", '"Web" is not a folder name'),
                            ("# nothing\n", "no layers")]:
            with self.subTest(text=text):
                self.write("core/LAYERS", text)
                result = run(self.root)
                self.assertEqual(result.returncode, 1)
                self.assertIn(fault, result.stdout)


if __name__ == "__main__":
    unittest.main()
