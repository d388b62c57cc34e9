#!/usr/bin/env python3
"""Templates that must not build. Syntax errors stop the template compiler
with `file:line: message`; name and type errors stop the C++ compiler, whose
message points at the template's line.

Run as `template_errors_test.py SyntaxErrors` or `... CompileErrors`; the
latter needs TOVRIN_CXX (the C++ compiler) in the environment."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE_DIR = os.environ.get("TOVRIN_SOURCE_DIR", os.path.abspath(os.path.join(os.path.dirname(__file__), "../..")))
# The language level and definitions the build compiles with.
CXX_FLAGS = os.environ.get("TOVRIN_CXX_FLAGS", "-std=c++2b").split()
COMPILER = os.path.join(SOURCE_DIR, "tools/templates/compile_templates.py")


def compile_templates(test, files):
    """Writes `files` (name -> text) into a fresh folder, removed after
    `test`, and runs the template compiler over it; returns (exit code,
    stderr, folder, output folder)."""
    root = tempfile.mkdtemp(prefix="tovrin-templates-")
    test.addCleanup(shutil.rmtree, root, ignore_errors=True)
    for name, text in files.items():
        path = os.path.join(root, "in", name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    out = os.path.join(root, "out")
    run = subprocess.run([sys.executable, COMPILER, "--root", os.path.join(root, "in"), "--out", out],
                         capture_output=True, text=True)
    return run.returncode, run.stderr, os.path.join(root, "in"), out


LAYOUT = {"layout.html": "<body>{% block content %}{% endblock %}</body>"}

# (files, the failing file, its line, the message)
SYNTAX_CASES = [
    ({"a.html": "<p>\n{% if x %}\n</p>"}, "a.html", 2, "'if' is not closed"),
    ({"a.html": "x\n{% endif %}"}, "a.html", 2, "'endif' without an open statement"),
    ({"a.html": "{% if a %}1{% else %}2{% elif b %}3{% endif %}"}, "a.html", 1, "'elif' after 'else'"),
    ({"a.html": "{% for x in xs %}{% else %}{% else %}{% endfor %}"}, "a.html", 1, "'else' after 'else'"),
    ({"a.html": "\n\n{% iff x %}"}, "a.html", 3, "unknown statement 'iff'"),
    ({"a.html": "<p>\n{{ name </p>"}, "a.html", 2, "tag is not closed with '}}'"),
    ({"a.html": "<p>{{ f(x)) }}</p>"}, "a.html", 1, "unbalanced ')' in a tag"),
    ({"a.html": "<p>{{  }}</p>"}, "a.html", 1, "empty expression"),
    ({"a.html": "{# note"}, "a.html", 1, "comment is not closed with '#}'"),
    ({"a.html": "{% for x of xs %}{% endfor %}"}, "a.html", 1, "expected 'for <name> in <range>'"),
    ({"a.html": "{% let loop = 1 %}"}, "a.html", 1, "'loop' is a reserved name"),
    ({"a.html": "{% let x == 1 %}"}, "a.html", 1, "expected 'let <name> = <expression>'"),
    ({"a.html": "{% params int a %}\n{% params int b %}"}, "a.html", 2, "a template has one 'params'"),
    ({"a.html": "\n{% call widgets::nope(1) %}"}, "a.html", 2, "unknown component 'widgets::nope'"),
    ({"a.html": "{% call b %}", "b.html": ""}, "a.html", 1, "expected 'call <template>(<arguments>)'"),
    ({"a.html": "{% extends nowhere %}"}, "a.html", 1, "unknown layout 'nowhere'"),
    ({**LAYOUT, "a.html": "{% extends layout %}\n{% block side %}{% endblock %}"}, "a.html", 2,
     "layout 'layout' has no block 'side'"),
    ({**LAYOUT, "a.html": "{% extends layout %}\n<p>stray</p>"}, "a.html", 2,
     "a template that extends a layout holds only blocks and 'let' outside them"),
    ({**LAYOUT, "a.html": "{% extends layout %}\n{% block content %}{% endblock %}\n{% block content %}{% endblock %}"},
     "a.html", 3, "block 'content' is filled twice"),
    ({"a.html": "{% block x %}{% endblock %}{% block x %}{% endblock %}"}, "a.html", 1, "block 'x' is declared twice"),
    ({"a.html": "{% block x %}{% endblock y %}"}, "a.html", 1, "'endblock y' closes block 'x'"),
    ({"plain.html": "<p></p>", "a.html": "{% extends plain %}"}, "a.html", 1, "'plain' declares no blocks to fill"),
    ({"a.html": "{% extends b %}\n{% block x %}{% block y %}{% endblock %}{% endblock %}",
      "b.html": "{% extends a %}\n{% block y %}{% block x %}{% endblock %}{% endblock %}"},
     "a.html", 1, "layouts extend each other in a cycle"),
    ({"bad name.html": "<p></p>"}, "bad name.html", 1, "'bad name' cannot be a C++ name"),
]

# (files, the failing template, its line, texts the C++ compiler's output holds)
COMPILE_CASES = [
    ({"raw_text.html": "{% params std::string_view s %}\n<p>{{! s }}</p>"}, "raw_text.html", 2,
     ["raw output takes only an Html value"]),
    ({"raw_char.html": "{% params const char* s %}\n\n<p>{{! s }}</p>"}, "raw_char.html", 3,
     ["raw output takes only an Html value"]),
    ({"escaped_html.html": "{% params const tovrin::core::web::Html& h %}\n<p>{{ h }}</p>"}, "escaped_html.html", 2,
     ["call to deleted function 'write_escaped'"]),
    ({"unknown.html": "<p>\n{% if shown %}{{ missing }}{% endif %}</p>"}, "unknown.html", 2,
     ["use of undeclared identifier 'shown'"]),
    ({"vector.html": '{% import "vector" %}\n{% params const std::vector<int>& v %}\n{{ v }}'}, "vector.html", 3,
     ["no matching function for call to 'write_escaped"]),
    ({"c.html": "{% params int n %}{{ n }}", "page.html": '<p>\n{% call c("text", 2) %}</p>'}, "page.html", 2,
     ["too many arguments to function call, expected 2, have 3", "::tovrin::templates::c::render(out, \"text\", 2)"]),
]


class SyntaxErrors(unittest.TestCase):
    def test_bad_templates_stop_the_compiler_at_their_line(self):
        for files, name, line, message in SYNTAX_CASES:
            with self.subTest(message=message):
                code, err, root, out = compile_templates(self, files)
                self.assertEqual(code, 1, err)
                self.assertIn(f"{os.path.join(root, name)}:{line}: {message}", err)
                self.assertFalse(os.path.exists(out), "nothing is written when a template fails")

    def test_good_templates_compile(self):
        code, err, _, out = compile_templates(self, {"a.html": "{% params int n %}\n{{ n }}"})
        self.assertEqual(code, 0, err)
        self.assertTrue(os.path.exists(os.path.join(out, "templates/a.cpp")))


class CompileErrors(unittest.TestCase):
    def test_type_and_name_errors_fail_the_cpp_build_at_the_template_line(self):
        cxx = os.environ["TOVRIN_CXX"]
        for files, name, line, texts in COMPILE_CASES:
            with self.subTest(template=name):
                code, err, root, out = compile_templates(self, files)
                self.assertEqual(code, 0, err)
                source = os.path.join(out, "templates", name.replace(".html", ".cpp"))
                run = subprocess.run([cxx, *CXX_FLAGS, "-fsyntax-only", "-I", SOURCE_DIR, "-I", out, source],
                                     capture_output=True, text=True, env={**os.environ, "LC_ALL": "C"})
                self.assertNotEqual(run.returncode, 0, "the generated code compiled")
                self.assertIn(f"{os.path.join(root, name)}:{line}:", run.stderr)
                for text in texts:
                    self.assertIn(text, run.stderr)

    def test_the_same_templates_with_right_types_compile(self):
        cxx = os.environ["TOVRIN_CXX"]
        code, err, _, out = compile_templates(self, {
            "ok.html": "{% params const tovrin::core::web::Html& h, std::string_view s %}<p>{{! h }}{{ s }}</p>"})
        self.assertEqual(code, 0, err)
        run = subprocess.run([cxx, *CXX_FLAGS, "-fsyntax-only", "-Wall", "-Wextra", "-Werror", "-I", SOURCE_DIR,
                              "-I", out, os.path.join(out, "templates/ok.cpp")], capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stderr)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]] + sys.argv[1:], verbosity=2)
