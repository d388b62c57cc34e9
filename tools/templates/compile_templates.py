#!/usr/bin/env python3
"""Compiles the page templates of a folder into C++.

Each template `a/b.html` becomes a struct `<namespace>::a::b` with a
`size_hint` and a static `render(HtmlBuffer&, <params>)`, in `a/b.hpp` and
`a/b.cpp` under the output folder. Expressions are C++ and are checked by the
C++ compiler; #line directives point its messages at the template. Syntax
errors are reported here as `file:line: message`. The syntax is described in
README.md beside this file.
"""

import argparse
import hashlib
import os
import re
import sys

IDENT = r"[A-Za-z_][A-Za-z0-9_]*"
QUALIFIED = rf"{IDENT}(?:::{IDENT})*"

CPP_KEYWORDS = set("""
alignas alignof and and_eq asm auto bitand bitor bool break case catch char
char8_t char16_t char32_t class compl concept const consteval constexpr
constinit const_cast continue co_await co_return co_yield decltype default
delete do double dynamic_cast else enum explicit export extern false float for
friend goto if inline int long mutable namespace new noexcept not not_eq
nullptr operator or or_eq private protected public register reinterpret_cast
requires return short signed sizeof static static_assert static_cast struct
switch template this thread_local throw true try typedef typeid typename union
unsigned using virtual void volatile wchar_t while xor xor_eq
""".split())

WEB = "::tovrin::core::web"


class TemplateError(Exception):
    def __init__(self, path, line, message):
        super().__init__(f"{path}:{line}: {message}")


def cpp_name(part):
    """The C++ identifier for a file or block name."""
    name = part.replace("-", "_")
    if not re.fullmatch(IDENT, name):
        return None
    return name + "_" if name in CPP_KEYWORDS else name


# ---- tokens ----------------------------------------------------------------


class Text:
    def __init__(self, value, line):
        self.value = value
        self.line = line


class Tag:
    """`{{ }}`, `{{! }}`, `{% %}` or `{# #}` with its trim marks."""

    def __init__(self, kind, code, line, trim_before, trim_after):
        self.kind = kind  # "out", "raw", "stmt", "comment"
        self.code = code
        self.line = line
        self.trim_before = trim_before
        self.trim_after = trim_after
        self.keyword = ""
        self.rest = ""
        if kind == "stmt":
            m = re.match(r"([a-z_]+)\s*(.*)$", code, re.S)
            if m:
                self.keyword, self.rest = m.group(1), m.group(2).strip()


def scan_code(source, start, close, path, line):
    """The end of C++ code starting at `start`: the index of `close` outside
    literals and brackets."""
    depth = 0
    i = start
    n = len(source)
    while i < n:
        c = source[i]
        if depth == 0 and source.startswith(close, i):
            return i
        if c == '"' or (c == "'" and not (i > 0 and source[i - 1].isalnum())):
            quote = c
            i += 1
            while i < n and source[i] != quote:
                if source[i] == "\\":
                    i += 1
                elif source[i] == "\n":
                    raise TemplateError(path, line, "unterminated literal in a tag")
                i += 1
            if i >= n:
                break
        elif c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth < 0:
                raise TemplateError(path, line, f"unbalanced '{c}' in a tag")
        i += 1
    raise TemplateError(path, line, f"tag is not closed with '{close}'")


def tokenize(source, path):
    tokens = []
    pos = 0
    line = 1
    opener = re.compile(r"\{\{|\{%|\{#")
    while True:
        m = opener.search(source, pos)
        if not m:
            if pos < len(source):
                tokens.append(Text(source[pos:], line))
            break
        if m.start() > pos:
            tokens.append(Text(source[pos:m.start()], line))
        line += source.count("\n", pos, m.start())
        start = m.end()
        trim_before = source.startswith("-", start)
        if trim_before:
            start += 1
        if m.group() == "{#":
            end = source.find("#}", start)
            if end < 0:
                raise TemplateError(path, line, "comment is not closed with '#}'")
            body = source[start:end]
            tag = Tag("comment", "", line, trim_before, body.endswith("-"))
            stop = end + 2
        else:
            kind = "stmt" if m.group() == "{%" else "out"
            if kind == "out" and source.startswith("!", start):
                kind = "raw"
                start += 1
            close = "%}" if kind == "stmt" else "}}"
            end = scan_code(source, start, close, path, line)
            code = source[start:end]
            trim_after = False
            stripped = code.rstrip()
            if stripped.endswith("-") and (len(stripped) == 1 or stripped[-2].isspace()):
                trim_after = True
                code = stripped[:-1]
            code = code.strip()
            if kind != "stmt" and not code:
                raise TemplateError(path, line, "empty expression")
            tag = Tag(kind, code, line, trim_before, trim_after)
            stop = end + 2
        tokens.append(tag)
        line += source.count("\n", m.start(), stop)
        pos = stop
    return tokens


DECLARATIONS = {"params", "import", "extends"}


def strip_start(text, count):
    text.line += text.value.count("\n", 0, count)
    text.value = text.value[count:]


def apply_trims(tokens):
    """`-` marks strip white space beside a tag; a comment or declaration
    alone on its line takes the line with it."""
    whole_lines = []
    for i, tok in enumerate(tokens):
        if not isinstance(tok, Tag):
            continue
        if not (tok.kind == "comment" or (tok.kind == "stmt" and tok.keyword in DECLARATIONS)):
            continue
        before = tokens[i - 1] if i > 0 else None
        after = tokens[i + 1] if i + 1 < len(tokens) else None
        starts = before is None or (isinstance(before, Text) and (
            re.search(r"\n[ \t]*$", before.value) or (i == 1 and re.fullmatch(r"[ \t]*", before.value))))
        ends = after is None or (isinstance(after, Text) and re.match(r"[ \t]*(\n|$)", after.value))
        if starts and ends:
            whole_lines.append(i)
    for i in whole_lines:
        if i > 0:
            tokens[i - 1].value = re.sub(r"[ \t]*$", "", tokens[i - 1].value)
        if i + 1 < len(tokens):
            strip_start(tokens[i + 1], re.match(r"[ \t]*\n?", tokens[i + 1].value).end())
    for i, tok in enumerate(tokens):
        if not isinstance(tok, Tag):
            continue
        if tok.trim_before and i > 0 and isinstance(tokens[i - 1], Text):
            tokens[i - 1].value = tokens[i - 1].value.rstrip()
        if tok.trim_after and i + 1 < len(tokens) and isinstance(tokens[i + 1], Text):
            value = tokens[i + 1].value
            strip_start(tokens[i + 1], len(value) - len(value.lstrip()))
    return tokens


# ---- tree ------------------------------------------------------------------


class Node:
    def __init__(self, kind, line, **fields):
        self.kind = kind
        self.line = line
        self.__dict__.update(fields)


class Template:
    def __init__(self, path, rel):
        self.path = path
        self.rel = rel  # "a/b.html"
        self.parts = []  # C++ names of the folders and the file
        self.params = ""
        self.params_line = 0
        self.imports = []
        self.extends = None  # Node("extends")
        self.body = []
        self.declared = []  # block names this template lets others fill
        self.fills = {}  # block name -> Node, when it extends a layout
        self.blocks = []  # the names of its Blocks struct
        self.calls = []  # component nodes
        self.literal_size = 0
        self.size_hint = None

    @property
    def qualified(self):
        return "::".join(self.parts)


class Parser:
    def __init__(self, template, tokens):
        self.t = template
        self.tokens = tokens
        self.pos = 0

    def error(self, line, message):
        return TemplateError(self.t.path, line, message)

    def parse(self):
        body, end = self.parse_body(set())
        if end is not None:
            raise self.error(end.line, f"'{end.keyword}' without an open statement")
        self.t.body = body
        if self.t.extends:
            self.check_child(body)

    def parse_body(self, ends):
        """Nodes up to a statement whose keyword is in `ends` (returned)."""
        nodes = []
        while self.pos < len(self.tokens):
            tok = self.tokens[self.pos]
            self.pos += 1
            if isinstance(tok, Text):
                if tok.value:
                    nodes.append(Node("text", tok.line, value=tok.value))
                continue
            if tok.kind == "comment":
                continue
            if tok.kind in ("out", "raw"):
                nodes.append(Node(tok.kind, tok.line, expr=tok.code))
                continue
            if tok.keyword in ends:
                return nodes, tok
            node = self.statement(tok)
            if node is not None:
                nodes.append(node)
        return nodes, None

    def expect_end(self, opener, ends):
        body, end = self.parse_body(ends)
        if end is None:
            raise self.error(opener.line, f"'{opener.keyword}' is not closed")
        return body, end

    def statement(self, tok):
        kw, rest, line = tok.keyword, tok.rest, tok.line
        if kw == "if":
            return self.parse_if(tok)
        if kw == "for":
            return self.parse_for(tok)
        if kw == "let":
            m = re.fullmatch(rf"({IDENT})\s*=(?!=)\s*(.+)", rest, re.S)
            if not m:
                raise self.error(line, "expected 'let <name> = <expression>'")
            self.check_local(line, m.group(1))
            return Node("let", line, name=m.group(1), expr=m.group(2).strip())
        if kw == "call":
            name, args = self.parse_invocation(line, rest, "call")
            node = Node("call", line, name=name, args=args, target=None)
            self.t.calls.append(node)
            return node
        if kw == "block":
            return self.parse_block(tok)
        if kw == "params":
            if self.t.params_line:
                raise self.error(line, "a template has one 'params'")
            if not rest:
                raise self.error(line, "'params' needs a parameter list")
            self.t.params, self.t.params_line = rest, line
            return None
        if kw == "import":
            m = re.fullmatch(r'"([^"\s]+)"', rest)
            if not m:
                raise self.error(line, "expected 'import \"path/to/header.hpp\"'")
            self.t.imports.append(m.group(1))
            return None
        if kw == "extends":
            if self.t.extends:
                raise self.error(line, "a template extends one layout")
            name, args = self.parse_invocation(line, rest, "extends", optional_args=True)
            self.t.extends = Node("extends", line, name=name, args=args, target=None)
            return None
        if kw in ("elif", "else", "endif", "endfor", "endblock"):
            raise self.error(line, f"'{kw}' without an open statement")
        if not kw:
            raise self.error(line, "empty statement")
        raise self.error(line, f"unknown statement '{kw}'")

    def check_local(self, line, name):
        if name == "loop" or name == "out" or name.startswith("tovrin_"):
            raise self.error(line, f"'{name}' is a reserved name")

    def parse_invocation(self, line, rest, keyword, optional_args=False):
        m = re.fullmatch(rf"({QUALIFIED})\s*(?:\((.*)\))?", rest, re.S)
        if not m or (m.group(2) is None and not optional_args):
            raise self.error(line, f"expected '{keyword} <template>(<arguments>)'")
        return m.group(1), (m.group(2) or "").strip()

    def parse_if(self, tok):
        if not tok.rest:
            raise self.error(tok.line, "'if' needs a condition")
        branches = []
        cond, cond_line = tok.rest, tok.line
        while True:
            body, end = self.expect_end(tok, {"elif", "else", "endif"})
            branches.append((cond, cond_line, body))
            if end.keyword == "elif":
                if not end.rest:
                    raise self.error(end.line, "'elif' needs a condition")
                cond, cond_line = end.rest, end.line
                continue
            if end.keyword == "else":
                if end.rest:
                    raise self.error(end.line, "'else' takes nothing after it")
                else_body, end2 = self.expect_end(tok, {"endif", "elif", "else"})
                if end2.keyword != "endif":
                    raise self.error(end2.line, f"'{end2.keyword}' after 'else'")
                return Node("if", tok.line, branches=branches, else_body=else_body, else_line=end.line)
            return Node("if", tok.line, branches=branches, else_body=None, else_line=0)

    def parse_for(self, tok):
        m = re.fullmatch(rf"({IDENT}(?:\s*,\s*{IDENT})*)\s+in\s+(.+)", tok.rest, re.S)
        if not m:
            raise self.error(tok.line, "expected 'for <name> in <range>'")
        names = [n.strip() for n in m.group(1).split(",")]
        for name in names:
            self.check_local(tok.line, name)
        body, end = self.expect_end(tok, {"else", "endfor"})
        else_body = None
        if end.keyword == "else":
            else_body, end = self.expect_end(tok, {"endfor", "else"})
            if end.keyword != "endfor":
                raise self.error(end.line, "'else' after 'else'")
        return Node("for", tok.line, names=names, range=m.group(2).strip(), body=body, else_body=else_body)

    def parse_block(self, tok):
        name = cpp_name(tok.rest) if re.fullmatch(rf"{IDENT}", tok.rest or "-") else None
        if not name:
            raise self.error(tok.line, "expected 'block <name>'")
        body, end = self.expect_end(tok, {"endblock"})
        if end.rest and end.rest != tok.rest:
            raise self.error(end.line, f"'endblock {end.rest}' closes block '{tok.rest}'")
        return Node("block", tok.line, name=name, body=body)

    def check_child(self, body):
        for node in body:
            if node.kind == "text" and not node.value.strip():
                continue
            if node.kind in ("block", "let"):
                continue
            line = node.line
            if node.kind == "text":
                line += node.value[: len(node.value) - len(node.value.lstrip())].count("\n")
            raise self.error(line, "a template that extends a layout holds only blocks and 'let' outside them")


def collect_blocks(template):
    """Declared blocks (the fills of a child are not declarations, but blocks
    inside them are) and the fills of a child."""
    declared = []

    def walk(nodes, top):
        for node in nodes:
            if node.kind == "block":
                if top and template.extends:
                    if node.name in template.fills:
                        raise TemplateError(template.path, node.line, f"block '{node.name}' is filled twice")
                    template.fills[node.name] = node
                else:
                    if node.name in declared:
                        raise TemplateError(template.path, node.line, f"block '{node.name}' is declared twice")
                    declared.append(node.name)
                walk(node.body, False)
            elif node.kind == "if":
                for _, _, body in node.branches:
                    walk(body, False)
                walk(node.else_body or [], False)
            elif node.kind == "for":
                walk(node.body, False)
                walk(node.else_body or [], False)

    walk(template.body, True)
    template.declared = declared


def literal_size(nodes):
    size = 0
    for node in nodes:
        if node.kind == "text":
            size += len(node.value.encode("utf-8"))
        elif node.kind == "if":
            size += sum(literal_size(b) for _, _, b in node.branches) + literal_size(node.else_body or [])
        elif node.kind == "for":
            size += literal_size(node.body) + literal_size(node.else_body or [])
        elif node.kind == "block":
            size += literal_size(node.body)
    return size


# ---- the template set --------------------------------------------------------


def load(root, rel):
    path = os.path.join(root, rel)
    t = Template(path, rel)
    pieces = rel[: -len(".html")].split("/")
    for piece in pieces:
        name = cpp_name(piece)
        if not name:
            raise TemplateError(path, 1, f"'{piece}' cannot be a C++ name (letters, digits, '_' and '-' only)")
        t.parts.append(name)
    with open(path, encoding="utf-8") as f:
        source = f.read()
    if source.endswith("\n"):
        source = source[:-1]
    Parser(t, apply_trims(tokenize(source, path))).parse()
    collect_blocks(t)
    if t.extends:
        t.literal_size = sum(literal_size(n.body) for n in t.fills.values())
    else:
        t.literal_size = literal_size(t.body)
    return t


def resolve(templates):
    by_name = {t.qualified: t for t in templates}
    folders = {"::".join(t.parts[:i]) for t in templates for i in range(1, len(t.parts))}
    errors = []
    for t in templates:
        if t.qualified in folders:
            errors.append(TemplateError(t.path, 1, f"'{t.qualified}' is both a template and a folder"))
        for call in t.calls:
            call.target = by_name.get(call.name)
            if call.target is None:
                errors.append(TemplateError(t.path, call.line, f"unknown component '{call.name}'"))
        if t.extends:
            t.extends.target = by_name.get(t.extends.name)
            if t.extends.target is None:
                errors.append(TemplateError(t.path, t.extends.line, f"unknown layout '{t.extends.name}'"))
    if errors:
        return errors

    def block_names(t, seen):
        if t.blocks:
            return t.blocks
        if t in seen:
            raise TemplateError(t.path, t.extends.line, "layouts extend each other in a cycle")
        names = list(t.declared)
        if t.extends:
            parent = t.extends.target
            inherited = block_names(parent, seen | {t})
            if not inherited:
                raise TemplateError(t.path, t.extends.line, f"'{parent.qualified}' declares no blocks to fill")
            for name, node in t.fills.items():
                if name not in inherited:
                    raise TemplateError(t.path, node.line, f"layout '{parent.qualified}' has no block '{name}'")
            names += [n for n in inherited if n not in names]
        t.blocks = names
        return names

    def size_hint(t, stack):
        if t.size_hint is not None:
            return t.size_hint
        if t in stack:
            return 0  # a component that calls itself
        total = t.literal_size
        for call in t.calls:
            total += size_hint(call.target, stack | {t})
        if t.extends:
            total += size_hint(t.extends.target, stack | {t})
        t.size_hint = total
        return total

    for t in templates:
        try:
            block_names(t, frozenset())
        except TemplateError as e:
            errors.append(e)
    if not errors:
        for t in templates:
            size_hint(t, frozenset())
    return errors


# ---- C++ -------------------------------------------------------------------


def c_string(text):
    """A C++ string literal (several adjacent ones, one per line of text)."""
    pieces = []
    current = []
    for byte in text.encode("utf-8"):
        c = chr(byte)
        if c == "\\":
            current.append("\\\\")
        elif c == '"':
            current.append('\\"')
        elif c == "\n":
            current.append("\\n")
            pieces.append("".join(current))
            current = []
        elif c == "\t":
            current.append("\\t")
        elif 0x20 <= byte < 0x7F:
            current.append(c)
        else:
            current.append(f"\\{byte:03o}")
    if current or not pieces:
        pieces.append("".join(current))
    return "\n".join(f'"{p}"' for p in pieces)


def line_path(path):
    return '"' + path.replace("\\", "\\\\").replace('"', '\\"') + '"'


class Writer:
    """Generated text that knows its own line numbers, for #line."""

    def __init__(self, path):
        self.path = path
        self.lines = []

    def add(self, text):
        self.lines.extend(text.split("\n"))

    def at(self, template, line):
        self.lines.append(f"#line {line} {line_path(template.path)}")

    def back(self):
        self.lines.append(f"#line {len(self.lines) + 2} {line_path(self.path)}")

    def text(self):
        return "\n".join(self.lines) + "\n"


class Generator:
    def __init__(self, t, namespace, prefix, out_dir):
        self.t = t
        self.namespace = namespace
        self.prefix = prefix
        self.out_dir = out_dir
        self.counter = 0

    def header_path(self, t):
        return "/".join(filter(None, [self.prefix, t.rel[: -len(".html")] + ".hpp"]))

    def full_name(self, t):
        return "::" + self.namespace + "::" + t.qualified

    def signature(self, w, head, declaration):
        """The parameter list of `render`, one parameter part per line."""
        t = self.t
        parts = [(f"{WEB}::HtmlBuffer& out", False)]
        if t.params:
            parts.append((t.params, True))
        if t.blocks:
            parts.append(("const Blocks& blocks" + (" = {}" if declaration else ""), False))
        w.add(head + "(")
        for i, (text, from_template) in enumerate(parts):
            tail = "," if i + 1 < len(parts) else (");" if declaration else ") {")
            if from_template:
                w.at(t, t.params_line)
            w.add(f"    {text}{tail}")
            if from_template:
                w.back()

    def header(self):
        t = self.t
        w = Writer(os.path.join(self.out_dir, self.header_path(t)))
        w.add(f"// Generated from {t.rel} by the template compiler; do not edit.")
        w.add("#pragma once")
        w.add("")
        w.add("#include <cstddef>")
        w.add("")
        w.add('#include "core/web/html.hpp"')
        for header in t.imports:
            w.add(f'#include "{header}"')
        w.add("")
        ns = "::".join([self.namespace] + t.parts[:-1])
        w.add(f"namespace {ns} {{")
        w.add("")
        w.add(f"struct {t.parts[-1]} {{")
        w.add(f"  static constexpr std::size_t size_hint = {t.size_hint};")
        if t.blocks:
            w.add("  struct Blocks {")
            for name in t.blocks:
                w.add(f"    {WEB}::Block {name};")
            w.add("  };")
        self.signature(w, "  static void render", True)
        w.add("};")
        w.add("")
        w.add(f"}}  // namespace {ns}")
        return w.text()

    def source(self):
        t = self.t
        w = Writer(os.path.join(self.out_dir, self.header_path(t)[: -len(".hpp")] + ".cpp"))
        w.add(f"// Generated from {t.rel} by the template compiler; do not edit.")
        w.add(f'#include "{self.header_path(t)}"')
        used = sorted({self.header_path(c.target) for c in t.calls} |
                      ({self.header_path(t.extends.target)} if t.extends else set()))
        used = [h for h in used if h != self.header_path(t)]
        for header in used:
            w.add(f'#include "{header}"')
        w.add("")
        w.add("#pragma GCC diagnostic ignored \"-Wunused-parameter\"")
        w.add("")
        ns = "::".join([self.namespace] + t.parts[:-1])
        w.add(f"namespace {ns} {{")
        w.add("")
        self.signature(w, f"void {t.parts[-1]}::render", False)
        w.add(f"  using {WEB}::write_escaped;")
        w.add(f"  using {WEB}::write_raw;")
        if t.extends:
            self.child_body(w)
        else:
            self.nodes(w, t.body, 1)
        w.add("}")
        w.add("")
        w.add(f"}}  // namespace {ns}")
        return w.text()

    def child_body(self, w):
        t = self.t
        parent = t.extends.target
        for node in t.body:
            if node.kind == "let":
                self.nodes(w, [node], 1)
        fills = {}
        for name, node in t.fills.items():
            var = f"tovrin_fill_{name}"
            fills[name] = var
            w.add(f"  auto {var} = [&]([[maybe_unused]] {WEB}::HtmlBuffer& out) {{")
            self.nodes(w, node.body, 2)
            w.add("  };")
        w.add(f"  {self.full_name(parent)}::Blocks tovrin_blocks;")
        for name in parent.blocks:
            if name in fills:
                fill = f"{WEB}::Block({fills[name]})"
                w.add(f"  tovrin_blocks.{name} = blocks.{name} ? blocks.{name} : {fill};")
            else:
                w.add(f"  tovrin_blocks.{name} = blocks.{name};")
        w.at(t, t.extends.line)
        args = t.extends.args + ", " if t.extends.args else ""
        w.add(f"  {self.full_name(parent)}::render(out, {args}tovrin_blocks);")
        w.back()

    def nodes(self, w, nodes, depth):
        pad = "  " * depth
        t = self.t
        for node in nodes:
            if node.kind == "text":
                w.add(f"{pad}out.literal({c_string(node.value)});")
            elif node.kind in ("out", "raw"):
                fn = "write_escaped" if node.kind == "out" else "write_raw"
                w.at(t, node.line)
                w.add(f"{pad}{fn}(out, ({node.expr}));")
                w.back()
            elif node.kind == "let":
                w.at(t, node.line)
                w.add(f"{pad}[[maybe_unused]] const auto& {node.name} = ({node.expr});")
                w.back()
            elif node.kind == "call":
                args = ", " + node.args if node.args else ""
                w.at(t, node.line)
                w.add(f"{pad}{self.full_name(node.target)}::render(out{args});")
                w.back()
            elif node.kind == "if":
                for i, (cond, line, body) in enumerate(node.branches):
                    w.at(t, line)
                    w.add(f"{pad}{'if' if i == 0 else '} else if'} ({cond}) {{")
                    w.back()
                    self.nodes(w, body, depth + 1)
                if node.else_body is not None:
                    w.add(f"{pad}}} else {{")
                    self.nodes(w, node.else_body, depth + 1)
                w.add(f"{pad}}}")
            elif node.kind == "for":
                self.counter += 1
                n = self.counter
                it, end, index = f"tovrin_it_{n}", f"tovrin_end_{n}", f"tovrin_index_{n}"
                w.add(f"{pad}{{")
                w.at(t, node.line)
                w.add(f"{pad}  auto&& tovrin_range_{n} = ({node.range});")
                w.add(f"{pad}  auto {it} = std::begin(tovrin_range_{n});")
                w.add(f"{pad}  const auto {end} = std::end(tovrin_range_{n});")
                w.back()
                if node.else_body is not None:
                    w.add(f"{pad}  if ({it} == {end}) {{")
                    self.nodes(w, node.else_body, depth + 2)
                    w.add(f"{pad}  }}")
                w.add(f"{pad}  for (std::size_t {index} = 0; {it} != {end}; ++{index}) {{")
                target = node.names[0] if len(node.names) == 1 else "[" + ", ".join(node.names) + "]"
                w.at(t, node.line)
                w.add(f"{pad}    [[maybe_unused]] auto&& {target} = *{it};")
                w.back()
                w.add(f"{pad}    ++{it};")
                w.add(f"{pad}    [[maybe_unused]] const {WEB}::Loop loop{{{index}, {index} == 0, {it} == {end}}};")
                self.nodes(w, node.body, depth + 2)
                w.add(f"{pad}  }}")
                w.add(f"{pad}}}")
            elif node.kind == "block":
                w.add(f"{pad}if (blocks.{node.name}) {{")
                w.add(f"{pad}  blocks.{node.name}(out);")
                w.add(f"{pad}}} else {{")
                self.nodes(w, node.body, depth + 1)
                w.add(f"{pad}}}")


def write_if_changed(path, text):
    """Unchanged outputs keep their time stamps, so their users do not rebuild."""
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = f"{path}.tmp-{os.getpid()}"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, path)


def find_templates(root):
    found = []
    for folder, dirs, files in os.walk(root):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(".html"):
                found.append(os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/"))
    return sorted(found)


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--root", required=True, help="the template folder")
    ap.add_argument("--out", required=True, help="the output folder (an include root)")
    ap.add_argument("--prefix", default="templates", help="folder of the outputs under --out")
    ap.add_argument("--namespace", default="tovrin::templates")
    ap.add_argument("--stamp", help="file touched after every successful run")
    ap.add_argument("--only", nargs="*", default=None,
                    help="write only these templates (folders or files under --root); the others are read "
                         "for the calls and layouts they answer, and written by the build of their own target")
    args = ap.parse_args(argv)

    root = os.path.abspath(args.root)
    rels = find_templates(root)
    prefix = args.prefix.strip("/")

    errors = []
    templates = []
    for rel in rels:
        try:
            templates.append(load(root, rel))
        except TemplateError as e:
            errors.append(e)
        except UnicodeDecodeError:
            errors.append(TemplateError(os.path.join(root, rel), 1, "not UTF-8 text"))
    if not errors:
        errors = resolve(templates)
    if errors:
        for e in errors:
            print(f"{e}", file=sys.stderr)
        return 1

    out = os.path.abspath(args.out)
    if args.only is not None:
        only = [o.strip("/") for o in args.only]
        for o in only:
            if not any(t.rel == o or t.rel.startswith(o + "/") for t in templates):
                print(f"{os.path.join(root, o)}: no templates there", file=sys.stderr)
                return 1
        templates = [t for t in templates if any(t.rel == o or t.rel.startswith(o + "/") for o in only)]
        rels = [t.rel for t in templates]
    for t in templates:
        g = Generator(t, args.namespace, prefix, out)
        base = os.path.join(out, g.header_path(t)[: -len(".hpp")])
        write_if_changed(base + ".hpp", g.header())
        write_if_changed(base + ".cpp", g.source())
    if args.stamp:
        digest = hashlib.sha256("\n".join(rels).encode()).hexdigest()
        os.makedirs(os.path.dirname(os.path.abspath(args.stamp)), exist_ok=True)
        with open(args.stamp, "w", encoding="utf-8") as f:
            f.write(digest + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
