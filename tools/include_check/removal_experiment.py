#!/usr/bin/env python3
"""Removes each #include of each project file in turn and asks two things:
does the file compiled alone break (its own compile command without the
precompiled headers and outside its unity batch; a header through a
one-line file that includes it), and does the sanitizer build refuse it
(the file's unity batch, up to and including the file, with the
precompiled headers and the include check)? Optionally, clang-tidy's
misc-include-cleaner on the same file beside the same removal.

Run by hand over a configured and built sanitizer build, never in CI: the
whole tree is some ten thousand trials. Results go to a JSON-lines file one
trial a line, so that a run can stop and go on where it stopped.

    tools/include_check/removal_experiment.py run [-j 4] [--only REGEX] [--tidy]
    tools/include_check/removal_experiment.py summary
    tools/include_check/removal_experiment.py cost [--largest 4] [--plugin other.so]
    tools/include_check/removal_experiment.py scan [--plugin other.so]
    tools/include_check/removal_experiment.py tidy-cost [--files 40]

Each trial reads the edited file through a clang VFS overlay, so the tree is
never changed and trials run side by side."""

import argparse
import collections
import json
import os
import random
import re
import resource
import shlex
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ProcessPoolExecutor, as_completed

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "../.."))
BUILD = os.path.join(ROOT, "build/sanitize")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"][^>"]+[>"])')
DIAGNOSTIC = re.compile(r"^(/[^:\s]+):(\d+):\d+: (error|fatal error): (.*)$")
CHECK_MESSAGE = "includes do not reach"
SKIPPED = ("tools/include_check/", "tools/tests/include_check/", "cmake/")
TIDY = "clang-tidy-19"
HEADER_UNITS = 4
NOOP_SAMPLE = 10


def tool_flags(args):
    """The compile's arguments without output, precompiled headers or the
    check, and the ones of the check."""
    plain, check, pch = [], [], []
    i = 0
    while i < len(args):
        a = args[i]
        if a in ("-o", "-MF", "-MT", "-MQ"):
            i += 2
            continue
        if a in ("-c", "-MD", "-MMD"):
            i += 1
            continue
        if a.startswith("-fplugin="):
            check.append(a)
            i += 1
            continue
        if a == "-Xclang" and i + 1 < len(args):
            b = args[i + 1]
            if b == "-detailed-preprocessing-record":
                check += [a, b]
                i += 2
                continue
            if b in ("-include-pch", "-include") and i + 3 < len(args):
                pch += args[i:i + 4]
                i += 4
                continue
        plain.append(a)
        i += 1
    return plain, check, pch


def without_forced_include(flags):
    out, i = [], 0
    while i < len(flags):
        if flags[i] == "-include" and flags[i + 1].endswith("cmake/std_warnings.hpp"):
            i += 2
            continue
        out.append(flags[i])
        i += 1
    return out


class Tree:
    def __init__(self, build):
        self.build = build
        commands = json.load(open(os.path.join(build, "compile_commands.json")))
        self.units = {}  # main file -> unit
        self.member_of = {}  # source -> (unit file, index)
        for entry in commands:
            args = shlex.split(entry["command"])
            out = args[args.index("-o") + 1]
            flags, check, pch = tool_flags(args[:-1] if args[-1] == entry["file"] else
                                           [a for a in args if a != entry["file"]])
            members = [entry["file"]]
            if "/Unity/unity_" in entry["file"]:
                members = re.findall(r'^#include "([^"]+)"', open(entry["file"]).read(), re.M)
            unit = {"file": entry["file"], "dir": entry["directory"], "out": out, "flags": flags, "args": args,
                    "check": check, "pch": pch, "members": members}
            self.units[entry["file"]] = unit
            for i, m in enumerate(members):
                self.member_of.setdefault(m, (entry["file"], i))
        self.deps = self._deps()
        self._member_deps = None
        self.costs = {}

    def member_deps(self, jobs=4):
        """Batch member -> the project files it reads compiled alone."""
        if self._member_deps is None:
            name = os.path.join(self.build, "include_removals.deps.json")
            if os.path.exists(name):
                self._member_deps = {k: set(v) for k, v in json.load(open(name)).items()}
            else:
                with ProcessPoolExecutor(jobs) as pool:
                    found = dict(pool.map(member_deps, [self.build] * len(self.member_of), list(self.member_of)))
                with open(name, "w") as f:
                    json.dump(found, f)
                self._member_deps = {k: set(v) for k, v in found.items()}
        return self._member_deps

    def _deps(self):
        """Object -> the project files it reads (ninja's record)."""
        text = subprocess.run(["ninja", "-C", self.build, "-t", "deps"], capture_output=True, text=True).stdout
        deps, current = {}, None
        for line in text.splitlines():
            if not line.startswith(" ") and line.strip():
                current = os.path.normpath(os.path.join(self.build, line.split(":")[0]))
                deps[current] = set()
            elif line.strip() and current:
                path = os.path.normpath(os.path.join(self.build, line.strip()))
                if path.startswith(ROOT + "/") and not path.startswith(self.build + "/"):
                    deps[current].add(path)
        return deps

    def units_reading(self, header):
        found = []
        for unit in self.units.values():
            obj = os.path.normpath(os.path.join(unit["dir"], unit["out"]))
            if header in self.deps.get(obj, ()):
                found.append(unit)
        return found


def project_files():
    listed = subprocess.run(["git", "-C", ROOT, "ls-files", "*.cpp", "*.hpp", "*.h", "*.cc"], capture_output=True,
                            text=True, check=True).stdout.split()
    return [os.path.join(ROOT, f) for f in listed if not f.startswith(SKIPPED)]


def include_lines(path):
    found = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, start=1):
            m = INCLUDE.match(line)
            if m:
                found.append((number, m.group(1)))
    return found


def overlay(scratch, path, text):
    """A VFS overlay that shows `text` as `path`."""
    edited = os.path.join(scratch, "edited" + os.path.splitext(path)[1])
    with open(edited, "w", encoding="utf-8") as f:
        f.write(text)
    name = os.path.join(scratch, "overlay.yaml")
    with open(name, "w") as f:
        json.dump({"version": 0, "use-external-names": False,
                   "roots": [{"type": "file", "name": path, "external-contents": edited}]}, f)
    return ["-ivfsoverlay", name]


def run(args, cwd):
    start = time.monotonic()
    r = subprocess.run(args, cwd=cwd, capture_output=True, text=True, errors="replace")
    return r.returncode, r.stdout + r.stderr, time.monotonic() - start


def diagnostics(output):
    found = []
    for line in output.splitlines():
        m = DIAGNOSTIC.match(line)
        if m:
            found.append((os.path.normpath(m.group(1)), int(m.group(2)), m.group(4)))
    return found


def plan(tree, path):
    """How a file is compiled alone and where the build compiles it."""
    if path in tree.member_of:
        unit_file, index = tree.member_of[path]
        unit = tree.units[unit_file]
        return {"alone": (unit, path), "built": [(unit, index)]}
    units = tree.units_reading(path)
    if not units:
        return None
    # A header: built in every unit that reads it. The cheapest first:
    # the batch cut after the first member that reads it.
    built = []
    for unit in units:
        for i, member in enumerate(unit["members"]):
            if member == path or member in tree.member_of and reads(tree, member, path):
                built.append((unit, i))
                break
        else:
            built.append((unit, len(unit["members"]) - 1))
    # By what the prefix took to check before any removal, where known.
    built.sort(key=lambda b: (tree.costs.get((b[0]["file"], b[1]), 1000 + b[1]), len(b[0]["members"])))
    return {"alone": (built[0][0], None), "built": built}


def reads(tree, member, header):
    """Whether a batch member, compiled alone, reads `header`."""
    return header in tree.member_deps()[member]


def member_deps(build, member):
    tree = _tree(build)
    unit = tree.units[tree.member_of[member][0]]
    r = subprocess.run([*unit["flags"], "-Wno-deprecated-declarations", "-M", member], cwd=unit["dir"],
                       capture_output=True, text=True, errors="replace")
    return member, sorted(os.path.normpath(p) for p in r.stdout.replace("\\\n", " ").split()[1:]
                          if p.startswith(ROOT + "/"))


GUARD = re.compile(r"^\s*#\s*pragma\s+once|^\s*#\s*ifndef\s+(\w+)\s*\n\s*#\s*define\s+\1\b", re.M)


def guarded(path, cache={}):
    if path not in cache:
        try:
            text = open(path, encoding="utf-8", errors="replace").read()
        except OSError:
            text = ""
        cache[path] = bool(GUARD.search(text))
    return cache[path]


def noop_lines(build, path):
    """The include lines of a file compiled alone that change nothing: a
    guarded header that an earlier include of the same file has already
    entered, so the compiler skips the line. Removing one leaves the
    preprocessed text as it is, and the header in the file's reach."""
    tree = _tree(build)
    header = path if path not in tree.member_of else None
    unit = plan(tree, path)["alone"][0]
    flags = [*without_forced_include(unit["flags"]), "-Wno-deprecated-declarations"]
    with tempfile.TemporaryDirectory(prefix="include-noop-") as scratch:
        main = path
        if header:
            main = os.path.join(scratch, "alone.cpp")
            with open(main, "w") as f:
                f.write('#include "%s"\n' % os.path.relpath(header, ROOT))
        r = subprocess.run([*flags, "-E", "-H", "-fshow-skipped-includes", "-o", os.devnull, main], cwd=unit["dir"],
                           capture_output=True, text=True, errors="replace")
    children = collections.defaultdict(set)
    top = []  # the file's own includes, in order
    stack = []
    for line in r.stderr.splitlines():
        m = re.match(r"^(\.+) (.*)$", line)
        if not m:
            continue
        depth, included = len(m.group(1)), os.path.realpath(m.group(2))
        del stack[depth - 1:]
        if stack:
            children[stack[-1]].add(included)
        stack.append(included)
        if depth == (2 if header else 1):
            top.append(included)
    if header:
        top = top  # the header's own includes sit at depth 2
    seen = set()
    entered_before = []

    def close(start):
        todo = [start]
        while todo:
            node = todo.pop()
            if node not in seen:
                seen.add(node)
                todo.extend(children[node])

    for included in top:
        entered_before.append(included in seen)
        close(included)
    # Match the file's include lines to the compiler's, by name, in order.
    found, at = [], 0
    for number, spelled in include_lines(path):
        name = spelled[1:-1]
        for i in range(at, len(top)):
            if top[i].endswith("/" + name):
                if entered_before[i] and guarded(top[i]):
                    found.append(number)
                at = i + 1
                break
    return path, found


def compile_alone(unit, path, header, scratch, extra, forced=False):
    flags = unit["flags"] if forced else [*without_forced_include(unit["flags"]), "-Wno-deprecated-declarations"]
    if header:
        main = os.path.join(scratch, "alone.cpp")
        with open(main, "w") as f:
            f.write('#include "%s"\n' % os.path.relpath(header, ROOT))
    else:
        main = path
    return run([*flags, "-fsyntax-only", *extra, main], unit["dir"])


class Prefixes:
    """The members of a batch before the one under trial, precompiled once
    for all of a file's trials on top of the build's own precompiled
    headers, which the trial's compile then reads as it reads those."""

    def __init__(self, scratch):
        self.scratch = scratch
        self.made = {}

    def pch(self, unit, index):
        key = (unit["file"], index)
        if key not in self.made:
            name = os.path.join(self.scratch, f"prefix-{len(self.made)}")
            with open(name + ".hxx", "w") as f:
                f.write("".join('#include "%s"\n' % m for m in unit["members"][:index]))
            r = subprocess.run([*unit["flags"], *unit["check"][1:], *unit["pch"], "-x", "c++-header", "-Xclang",
                                "-emit-pch", "-o", name + ".pch", name + ".hxx"], cwd=unit["dir"], capture_output=True,
                               text=True, errors="replace")
            if r.returncode != 0:
                raise RuntimeError(f"the batch before {unit['members'][index]} does not compile:\n{r.stderr[:2000]}")
            self.made[key] = ["-Xclang", "-include-pch", "-Xclang", name + ".pch"]
        return self.made[key]


def compile_built(unit, index, scratch, extra, plugins, prefixes):
    """The unit up to and including its index-th member, syntax only, with
    the builds of the check under trial."""
    pch = prefixes.pch(unit, index) if index > 0 else unit["pch"]
    check = [*("-fplugin=" + path for _, path, _ in plugins), *unit["check"][1:]]
    return run([*unit["flags"], *check, *pch, "-fsyntax-only", "-ferror-limit=0", *extra, unit["members"][index]],
               unit["dir"])


def tidy(unit, path, header, scratch, extra, pch):
    """misc-include-cleaner on the file as CI would run it, file by file:
    compiled alone, or alone after the precompiled headers."""
    flags = [*without_forced_include(unit["flags"]), "-Wno-deprecated-declarations"]
    if header:
        flags = [*flags[:1], "-x", "c++-header", *flags[1:]]
    if pch:
        flags += [*unit["check"][1:], *unit["pch"]]
    # clang-tidy reads its main file past the compiler's overlay: it takes one of its own.
    overlay_file = extra[extra.index("-ivfsoverlay") + 1]
    return run([TIDY, "--quiet", "--checks=-*,misc-include-cleaner", "--vfsoverlay=" + overlay_file, path, "--",
                *flags[1:]], unit["dir"])


def tidy_findings(output, path):
    """What it refuses: a missing include, or an error of the compile."""
    found = set()
    for line in output.splitlines():
        m = re.match(r"^(/[^:\s]+):(\d+):\d+: (warning|error): (.*)$", line)
        if m and os.path.normpath(m.group(1)) == path and (m.group(3) == "error" or "no header providing" in m.group(4)):
            found.add((int(m.group(2)), m.group(3) + ": " + m.group(4)))
    return sorted(found)


def verdict(output, path, tag, tags):
    """What one build of the check refused in the file; the others' refusals
    carry their tags."""
    mine = [d for d in diagnostics(output) if d[0] == path]

    def its(message):
        return message.startswith(tag) if tag else not any(message.startswith(t) for t in tags if t)

    other = [d for d in diagnostics(output) if d[0] != path and (CHECK_MESSAGE not in d[2] or its(d[2]))]
    return {
        "check": sum(1 for d in mine if CHECK_MESSAGE in d[2] and its(d[2])),
        "hard": sum(1 for d in mine if CHECK_MESSAGE not in d[2]),
        "check_elsewhere": sum(1 for d in other if CHECK_MESSAGE in d[2]),
        "hard_elsewhere": sum(1 for d in other if CHECK_MESSAGE not in d[2]),
        "elsewhere": sorted({d[0] for d in other}),
        "first": next((d[2] for d in mine if its(d[2]) or CHECK_MESSAGE not in d[2]), None),
        "first_elsewhere": next((f"{d[0]}:{d[1]}: {d[2]}" for d in other), None),
        "crashed": "PLEASE submit a bug report" in output,
    }


def tidy_trial(build, path, number, text):
    """misc-include-cleaner alone on a trial, both ways CI could run it."""
    tree = _tree(build)
    p = plan(tree, path)
    header = path if path not in tree.member_of else None
    result = {"file": os.path.relpath(path, ROOT), "line": number, "tidy": {}}
    with tempfile.TemporaryDirectory(prefix="include-trial-") as scratch:
        extra = overlay(scratch, path, removed(text, number))
        for mode in ("alone", "pch"):
            rc, out, seconds = tidy(p["alone"][0], path, header, scratch, extra, mode == "pch")
            result["tidy"][mode] = {"findings": tidy_findings(out, path), "s": round(seconds, 2), "rc": rc}
    return result


def tidy_trials(build, path, numbers, text):
    return [tidy_trial(build, path, number, text) for number in numbers]


def removed(text, number):
    lines = text.splitlines(keepends=True)
    if number is not None:
        lines[number - 1] = "\n"
    return "".join(lines)


def file_trials(build, path, numbers, text, plugins, with_tidy):
    with tempfile.TemporaryDirectory(prefix="include-trials-") as scratch:
        prefixes = Prefixes(scratch)
        return [trial(build, path, number, text, plugins, with_tidy, prefixes) for number in numbers]


def trial(build, path, number, text, plugins, with_tidy, prefixes):
    tree = _tree(build)
    p = plan(tree, path)
    header = path if path not in tree.member_of else None
    with tempfile.TemporaryDirectory(prefix="include-trial-") as scratch:
        extra = overlay(scratch, path, removed(text, number))
        unit, _ = p["alone"]
        rc, out, seconds = compile_alone(unit, path, header, scratch, extra)
        result = {"file": os.path.relpath(path, ROOT), "line": number, "alone": rc == 0, "alone_s": round(seconds, 2),
                  "alone_first": next((d[2] for d in diagnostics(out)), None), "built": {}}
        # The builds of the check under trial load side by side into one
        # compile. The build refuses if any unit that compiles the file
        # refuses it; a header that breaks alone is tried in a few more
        # units while some build of the check has not refused it.
        units = p["built"][:HEADER_UNITS] if header and not result["alone"] else p["built"][:1]
        tags = [tag for _, _, tag in plugins]
        for unit, index in units:
            rc, out, seconds = compile_built(unit, index, scratch, extra, plugins, prefixes)
            for name, _, tag in plugins:
                if name in result["built"] and refused_by(result["built"][name]):
                    continue
                v = verdict(out, path, tag, tags)
                v.update(unit=os.path.relpath(unit["file"], BUILD), built_s=round(seconds, 2), rc=rc)
                result["built"][name] = v
            if all(refused_by(v) for v in result["built"].values()):
                break
        if with_tidy:
            result["tidy"] = {}
            for mode in ("alone", "pch"):
                rc, out, seconds = tidy(p["alone"][0], path, header, scratch, extra, mode == "pch")
                result["tidy"][mode] = {"findings": tidy_findings(out, path), "s": round(seconds, 2), "rc": rc}
    return result


_trees = {}


def _tree(build):
    if build not in _trees:
        _trees[build] = Tree(build)
    return _trees[build]


def load_results(name):
    done = {}
    if os.path.exists(name):
        with open(name) as f:
            for line in f:
                r = json.loads(line)
                done[(r["file"], r["line"])] = r
    return done


def no_ops(options, tree):
    """File -> its include lines that change nothing compiled alone (cached)."""
    name = os.path.join(options.build, "include_removals.noops.json")
    if os.path.exists(name):
        return json.load(open(name))
    paths = [f for f in project_files() if plan(tree, f) is not None]
    with ProcessPoolExecutor(options.jobs) as pool:
        found = {os.path.relpath(p, ROOT): n for p, n in pool.map(noop_lines, [options.build] * len(paths), paths)}
    with open(name, "w") as f:
        json.dump(found, f)
    return found


def plugins_of(options):
    """name=path[@tag] for each build of the check; a tag starts each of
    that build's messages, and one build may go without."""
    found = []
    for given in options.plugin:
        name, _, path = given.partition("=") if "=" in given else (given, "", given)
        path, _, tag = path.partition("@")
        found.append((name, os.path.abspath(path), tag))
    return found


def command_run(options):
    tree = _tree(options.build)
    tree.member_deps(options.jobs)
    files = [f for f in project_files() if re.search(options.only, os.path.relpath(f, ROOT))]
    if options.every_file:
        files = files[::options.every_file]
    done = load_results(options.results)
    for (f, n), r in done.items():
        path = os.path.join(ROOT, f)
        if n is None and path in tree.member_of and r["built"]:
            unit_file, index = tree.member_of[path]
            tree.costs[(unit_file, index)] = r["alone_s"] + (1 if index else 0)
    noops = no_ops(options, tree)
    tidy_done = load_results(options.tidy_results) if options.tidy_only else {}
    jobs = []
    skipped = collections.Counter()
    for path in files:
        if plan(tree, path) is None:
            skipped["not compiled by this build"] += 1
            continue
        text = open(path, encoding="utf-8").read()
        rel = os.path.relpath(path, ROOT)
        numbers = [None] if options.baseline else [None, *[n for n, _ in include_lines(path)]]
        # Lines that change nothing are tried one in NOOP_SAMPLE, to show it.
        # (misc-include-cleaner may refuse them: each is tried there.)
        numbers = [n for n in numbers if options.tidy_only or n not in noops.get(rel, ()) or
                   noops[rel].index(n) % NOOP_SAMPLE == 0]
        numbers = [n for n in numbers if (rel, n) not in (tidy_done if options.tidy_only else done)]
        if options.sample:
            numbers = numbers[::options.sample]
        if numbers:
            jobs.append((path, numbers, text))
    # In a fixed random order, so that a run stopped early is a sample of the whole tree.
    random.Random(95).shuffle(jobs)
    print(f"{len(jobs)} files, {sum(len(n) for _, n, _ in jobs)} trials to run; skipped: {dict(skipped)}", flush=True)
    plugins = plugins_of(options) or [("build", next(iter(tree.units.values()))["check"][0][len("-fplugin="):], "")]
    with open(options.tidy_results if options.tidy_only else options.results, "a") as out, \
            ProcessPoolExecutor(options.jobs) as pool:
        if options.tidy_only:
            futures = [pool.submit(tidy_trials, options.build, p, n, t) for p, n, t in jobs]
        else:
            futures = [pool.submit(file_trials, options.build, p, n, t, plugins, options.tidy) for p, n, t in jobs]
        trials = 0
        for i, future in enumerate(as_completed(futures), start=1):
            try:
                results = future.result()
            except RuntimeError as e:
                print(e, flush=True)
                continue
            for r in results:
                out.write(json.dumps(r) + "\n")
            out.flush()
            trials += len(results)
            if i % 10 == 0:
                print(f"{i}/{len(jobs)} files, {trials} trials {time.strftime('%H:%M:%S')}", flush=True)


def refused_by(verdict):
    """Whether that build of the check, in that unit, refuses the build."""
    return bool(verdict["check"] or verdict["hard"] or verdict.get("check_elsewhere") or
                verdict.get("hard_elsewhere"))


def command_summary(options):
    results = load_results(options.results)
    noops = json.load(open(os.path.join(options.build, "include_removals.noops.json")))
    baseline = {f: r for (f, n), r in results.items() if n is None}
    names = sorted({name for r in results.values() for name in r["built"]})
    for name in names:
        broken = {f for f, r in baseline.items() if not r["alone"] or name not in r["built"] or
                  refused_by(r["built"][name])}
        counts = collections.Counter()
        lists = collections.defaultdict(list)
        for (f, n), r in sorted(results.items(), key=lambda kv: (kv[0][0], kv[0][1] or 0)):
            if n is None or f in broken or f not in baseline or name not in r["built"]:
                continue
            b = r["built"][name]
            breaks = not r["alone"]
            hard = b["hard"] or b.get("hard_elsewhere")
            if breaks and hard:
                kind = "breaks alone; the build fails without the check"
            elif breaks and refused_by(b):
                kind = "breaks alone, hidden in the build; caught"
                if not b["check"]:
                    counts["(caught in another file)"] += 1
            elif breaks:
                kind = "breaks alone, hidden in the build; missed"
            elif b["check"]:
                kind = "compiles alone; refused (false refusal)"
            elif refused_by(b):
                kind = "compiles alone; another file refused"
            else:
                kind = "compiles alone; passes"
            counts[kind] += 1
            lists[kind].append(f"{f}:{n} | {r.get('alone_first')!s:.110} | {b.get('first')!s:.160} | "
                               f"{b.get('first_elsewhere')!s:.200}")
        print(f"== {name}: {len(baseline)} files, {len(broken)} refused before any removal")
        for f in sorted(broken):
            r = baseline[f]
            print(f"  {f}: alone {r['alone']} ({r.get('alone_first')!s:.100}), built {r['built'].get(name)}")
        for k, v in sorted(counts.items()):
            print(f"  {k}: {v}")
        for kind in options.show:
            print(f"  -- {kind}")
            for line in lists[kind]:
                print("    " + line)
    tried = [(f, n) for f, ns in noops.items() for n in ns if (f, n) in results and results[(f, n)]["built"]]
    passing = [k for k in tried if results[k]["alone"] and all(not refused_by(v) for v in results[k]["built"].values())]
    print(f"== lines that change nothing alone: {sum(len(v) for v in noops.values())}, tried {len(tried)}, "
          f"passing alone and in every build of the check {len(passing)}")
    for k in sorted(set(tried) - set(passing)):
        print(f"  {k}: {results[k]}")
    tidy_summary(options)
    alone = [r["alone_s"] for r in baseline.values()]
    print(f"baseline seconds: alone {sum(alone):.0f}")
    for name in names:
        built = [r["built"][name]["built_s"] for r in baseline.values() if name in r["built"]]
        print(f"baseline seconds: {name}, built prefixes {sum(built):.0f}")


def tidy_summary(options):
    """misc-include-cleaner's trials stand on their own: compiled alone, its
    run says whether the file breaks (errors of the compile)."""
    trials = load_results(options.tidy_results)
    if not trials:
        return

    def breaks(r):
        return any(m.startswith("error:") for _, m in r["tidy"]["alone"]["findings"])

    base = {f: r for (f, n), r in trials.items() if n is None and not breaks(r)}
    for mode in ("alone", "pch"):
        counts = collections.Counter()
        missed = []
        for (f, n), r in trials.items():
            if n is None or f not in base:
                continue
            new = set(map(tuple, r["tidy"][mode]["findings"])) - set(map(tuple, base[f]["tidy"][mode]["findings"]))
            broken = breaks(r)
            counts[("breaks alone" if broken else "compiles alone", "refused" if new else "passes")] += 1
            if broken and not new:
                missed.append(f"{f}:{n}")
        print(f"== misc-include-cleaner, {mode}: {len(base)} files, "
              f"{sum(1 for r in base.values() if r['tidy'][mode]['findings'])} with missing includes found before "
              f"any removal ({sum(len(r['tidy'][mode]['findings']) for r in base.values())} findings)")
        for k, v in sorted(counts.items()):
            print(f"  {k}: {v}")
        if "tidy missed" in options.show:
            for line in missed:
                print("    " + line)
        seconds = [r["tidy"][mode]["s"] for r in base.values()]
        print(f"  per file: {sum(seconds) / len(seconds):.2f} s ({len(seconds)} files, {sum(seconds):.0f} s)")


def command_cost(options):
    """Peak memory and processor time of the largest batches, compiled as
    the build compiles them, with the check, without it, and with another
    build of the plugin if given."""
    tree = _tree(options.build)
    log = {}
    with open(os.path.join(options.build, ".ninja_log")) as f:
        for line in f:
            if line.startswith("#"):
                continue
            start, end, _, out, _ = line.rstrip("\n").split("\t")
            log[out] = int(end) - int(start)
    units = sorted(tree.units.values(), key=lambda u: -log.get(u["out"], 0))[:options.largest]
    plugins = [("without the check", [])]
    for unit in units[:1]:
        plugins.append(("with the check", unit["check"]))
    for other in options.plugin:
        other = other.partition("=")[2] or other
        plugins.append((other, ["-fplugin=" + os.path.abspath(other), "-Xclang", "-detailed-preprocessing-record"]))
    for unit in units:
        # Side by side, round after round, so that the load of the machine
        # falls alike on each.
        for _ in range(options.repeat):
            for name, check in plugins:
                with tempfile.TemporaryDirectory(prefix="include-cost-") as scratch:
                    pch = unit["pch"] if check else plain_pch(tree, unit, scratch)
                    what = ["-fsyntax-only"] if options.syntax else ["-c", "-o", os.path.join(scratch, "out.o")]
                    r = subprocess.run(["/usr/bin/time", "-v", *unit["flags"], *check, *pch, *what, unit["file"]],
                                       cwd=unit["dir"], capture_output=True, text=True)
                fields = dict(line.strip().rsplit(": ", 1) for line in r.stderr.splitlines() if ": " in line)
                cpu = float(fields["User time (seconds)"]) + float(fields["System time (seconds)"])
                peak = int(fields["Maximum resident set size (kbytes)"]) / 1024 / 1024
                print(f"{os.path.relpath(unit['file'], options.build)}\t{name}\trc {r.returncode}\t"
                      f"{cpu:.1f} CPU-s\t{fields['Elapsed (wall clock) time (h:mm:ss or m:ss)']} wall\t"
                      f"{peak:.2f} GB peak", flush=True)


def scan_unit(build, unit_file, plugin):
    unit = _tree(build).units[unit_file]
    check = unit["check"] if not plugin else ["-fplugin=" + plugin, *unit["check"][1:]]
    rc, out, seconds = run([*unit["flags"], *check, *unit["pch"], "-fsyntax-only", "-ferror-limit=0", unit["file"]],
                           unit["dir"])
    return unit_file, rc, out, seconds


def command_scan(options):
    """Every unit of the build through the check, syntax only: what it
    refuses in the tree as it stands."""
    tree = _tree(options.build)
    plugin = plugins_of(options)[0][1] if options.plugin else None
    units = [u for u in tree.units if not u.endswith("cmake_pch.hxx.cxx")]
    total = 0.0
    refused = collections.Counter()
    with ProcessPoolExecutor(options.jobs) as pool:
        for unit_file, rc, out, seconds in pool.map(scan_unit, [options.build] * len(units), units,
                                                    [plugin] * len(units)):
            total += seconds
            for line in out.splitlines():
                if ": error: " in line and line not in refused:
                    print(line, flush=True)
                if ": error: " in line:
                    refused[line] += 1
    print(f"{len(units)} units, {total:.0f} s, {len(refused)} refusals", flush=True)


def cpu_run(args, cwd):
    """Processor seconds of a child, user and system."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    r = subprocess.run(args, cwd=cwd, capture_output=True, text=True, errors="replace")
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return r.returncode, after.ru_utime + after.ru_stime - before.ru_utime - before.ru_stime


def command_tidy_cost(options):
    """Processor time of misc-include-cleaner a file, beside the file's
    syntax check alone, on files drawn at random, one after another."""
    tree = _tree(options.build)
    files = [f for f in project_files() if plan(tree, f) is not None]
    random.Random(95).shuffle(files)
    totals = collections.Counter()
    for path in files[:options.files]:
        header = path if path not in tree.member_of else None
        unit = plan(tree, path)["alone"][0]
        with tempfile.TemporaryDirectory(prefix="include-cost-") as scratch:
            extra = overlay(scratch, path, open(path, encoding="utf-8").read())
            flags = [*without_forced_include(unit["flags"]), "-Wno-deprecated-declarations"]
            main = path
            if header:
                main = os.path.join(scratch, "alone.cpp")
                with open(main, "w") as f:
                    f.write('#include "%s"\n' % os.path.relpath(header, ROOT))
            _, alone = cpu_run([*flags, "-fsyntax-only", main], unit["dir"])
            tidy_flags = [*flags[:1], "-x", "c++-header", *flags[1:]] if header else flags
            config = [TIDY, "--quiet", "--checks=-*,misc-include-cleaner", path, "--"]
            _, plain = cpu_run([*config, *tidy_flags[1:]], unit["dir"])
            _, pch = cpu_run([*config, *tidy_flags[1:], *unit["check"][1:], *unit["pch"]], unit["dir"])
        totals.update(files=1, alone=alone, tidy=plain, tidy_pch=pch)
        print(f"{os.path.relpath(path, ROOT)}\talone {alone:.1f}\ttidy {plain:.1f}\ttidy after the headers {pch:.1f}",
              flush=True)
    n = totals["files"]
    print(f"{n} files: syntax alone {totals['alone'] / n:.2f} CPU-s a file, misc-include-cleaner alone "
          f"{totals['tidy'] / n:.2f}, after the precompiled headers {totals['tidy_pch'] / n:.2f}")


def plain_pch(tree, unit, scratch):
    """The unit's precompiled headers built again without the check, which
    a compile without it cannot read."""
    made = unit["pch"][3]
    for pch_unit in tree.units.values():
        if os.path.normpath(os.path.join(pch_unit["dir"], pch_unit["out"])) == made:
            break
    else:
        raise SystemExit(f"no compile makes {made}")
    out = os.path.join(scratch, "plain.pch")
    args = pch_unit["args"]
    args = [a for i, a in enumerate(args) if not a.startswith("-fplugin=") and a != "-detailed-preprocessing-record"
            and not (a == "-Xclang" and i + 1 < len(args) and args[i + 1] == "-detailed-preprocessing-record")]
    args[args.index("-o") + 1] = out
    subprocess.run(args, cwd=pch_unit["dir"], check=True)
    return [*unit["pch"][:3], out, *unit["pch"][4:]]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("command", choices=["run", "summary", "cost", "scan", "tidy-cost"])
    parser.add_argument("--build", default=BUILD)
    parser.add_argument("--results", default=os.path.join(BUILD, "include_removals.jsonl"))
    parser.add_argument("-j", "--jobs", type=int, default=4)
    parser.add_argument("--only", default="", help="files whose path matches this")
    parser.add_argument("--tidy", action="store_true", help="run misc-include-cleaner beside each trial")
    parser.add_argument("--show", action="append", default=[], help="list the trials of a kind")
    parser.add_argument("--largest", type=int, default=4, help="cost: how many of the longest batches")
    parser.add_argument("--plugin", action="append", default=[],
                        help="run: name=path of a build of the check (several may be given); cost: another one too")
    parser.add_argument("--baseline", action="store_true", help="run: only the files as they are")
    parser.add_argument("--sample", type=int, default=0, help="run: every n-th trial only")
    parser.add_argument("--every-file", type=int, default=0, help="run: every n-th file only")
    parser.add_argument("--tidy-only", action="store_true", help="run: only misc-include-cleaner, to --tidy-results")
    parser.add_argument("--tidy-results", default=os.path.join(BUILD, "include_removals.tidy.jsonl"))
    parser.add_argument("--repeat", type=int, default=1)
    parser.add_argument("--files", type=int, default=40, help="tidy-cost: how many files")
    parser.add_argument("--syntax", action="store_true", help="cost: syntax only, where the check runs")
    options = parser.parse_args()
    {"run": command_run, "summary": command_summary, "cost": command_cost, "scan": command_scan, "tidy-cost": command_tidy_cost}[options.command](options)


if __name__ == "__main__":
    sys.exit(main())
