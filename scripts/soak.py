#!/usr/bin/env python3
"""Runs one CTest test again and again, to find a test that fails now and then.

    scripts/soak.py [options] <test>

<test> is a CTest name of a built build (`ctest --test-dir build/<build> -N`
lists them): a suite of a GoogleTest program, a desktop case or a browser
suite or part. `--cases` picks cases of a browser suite by name (a regular
expression, as TOVRIN_CASES does in a part's environment), `--gtest-filter`
cases of a GoogleTest suite (`ShowcaseRoutes.*` runs one process for its
suite: `--gtest-filter 'ShowcaseRoutes.one_case'`). The test runs as
CTest would run it (its command, environment and time limit), N times in all,
K at once, pinned to the cores given. Each run's output is kept in the
output folder while it runs; a passing run's is removed unless --keep-all.
At the end it prints how many runs failed and where their output is, and it
exits 1 when any did.

Run it under the load CI meets (docs/testing.md, "Finding a test that fails
now and then"): the rest of the machine building the program and running its
browser suites, not a processor load alone.
"""
import argparse
import json
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SYMBOLIZER = "/usr/lib/llvm-19/bin/llvm-symbolizer"


def fail(message):
    print(f"soak.py: {message}", file=sys.stderr)
    sys.exit(2)


def ctest_entry(build, name):
    """The test's command, environment, folder and time limit, as CTest has them."""
    try:
        shown = subprocess.run(
            ["ctest", "--test-dir", build, "--show-only=json-v1", "-R", f"^{re.escape(name)}$"],
            check=True, capture_output=True, text=True)
    except subprocess.CalledProcessError as error:
        fail(f"ctest could not list the tests of {build}: {error.stderr.strip()}")
    tests = [t for t in json.loads(shown.stdout).get("tests", []) if t.get("name") == name]
    if not tests:
        fail(f"{build} has no test named {name} (ctest --test-dir {build} -N lists them)")
    test = tests[0]
    if not test.get("command"):
        fail(f"{name} has no command in {build}: is the build complete?")
    properties = {p["name"]: p["value"] for p in test.get("properties", [])}
    environment = {}
    for entry in properties.get("ENVIRONMENT", []):
        key, _, value = entry.partition("=")
        environment[key] = value
    skip = properties.get("SKIP_REGULAR_EXPRESSION", [])
    return {
        "skip": [re.compile(p) for p in (skip if isinstance(skip, list) else [skip])],
        "skip_status": properties.get("SKIP_RETURN_CODE"),
        "command": test["command"],
        "environment": environment,
        "folder": properties.get("WORKING_DIRECTORY") or os.path.dirname(test["command"][0]),
        "timeout": float(properties.get("TIMEOUT") or 1500),
    }


def run_environment(entry, cases):
    environment = dict(os.environ)
    # As scripts/test.sh runs the tests.
    environment.setdefault("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=0")
    environment.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
    if os.path.exists(SYMBOLIZER):
        environment.setdefault("ASAN_SYMBOLIZER_PATH", SYMBOLIZER)
        environment.setdefault("UBSAN_SYMBOLIZER_PATH", SYMBOLIZER)
    environment.update(entry["environment"])
    if cases is not None:
        environment["TOVRIN_CASES"] = cases
        environment.pop("TOVRIN_OTHER_CASES", None)
    return environment


def own_artefacts(shared, folder):
    """A run's own artefact folder that still finds what the build wrote there
    (the pages a suite reads): each entry of the shared one linked in."""
    os.makedirs(folder, exist_ok=True)
    if os.path.isdir(shared):
        for name in os.listdir(shared):
            os.symlink(os.path.join(shared, name), os.path.join(folder, name))
    return folder


def skipped_run(entry, status, log):
    """A run that ran no case: CTest's own skip, or GoogleTest or node's runner
    passing none."""
    if entry["skip_status"] is not None and status == int(entry["skip_status"]):
        return True
    with open(log, errors="replace") as file:
        output = file.read()
    # The cases left out by --cases say so; only the others' skips count.
    output = re.sub(r"^.* # SKIP (in another part|its cases are in other parts)$", "", output, flags=re.M)
    if status == 0 and any(p.search(output) for p in entry["skip"]):
        return True
    return status == 0 and re.search(r"^(# pass 0|\[  PASSED  \] 0 tests\.)$", output, re.M) is not None


class Soak:
    def __init__(self, args, entry):
        self.args = args
        self.entry = entry
        self.lock = threading.Lock()
        self.next = 0
        self.results = []
        self.running = set()

    def take(self):
        with self.lock:
            if self.next >= self.args.runs:
                return None
            self.next += 1
            return self.next

    def one(self, number):
        args, entry = self.args, self.entry
        folder = os.path.join(args.output, f"run-{number:04d}")
        os.makedirs(folder)
        environment = run_environment(entry, args.cases)
        if "TOVRIN_ARTEFACTS_DIR" in environment:
            environment["TOVRIN_ARTEFACTS_DIR"] = own_artefacts(
                environment["TOVRIN_ARTEFACTS_DIR"], os.path.join(folder, "artefacts"))
        command = list(entry["command"])
        if args.gtest_filter is not None:
            command = [a for a in command if not a.startswith("--gtest_filter=")] + [f"--gtest_filter={args.gtest_filter}"]
        if args.cores:
            command = ["taskset", "-c", args.cores] + command
        began = time.monotonic()
        with open(os.path.join(folder, "output.log"), "wb") as log:
            process = subprocess.Popen(command, cwd=entry["folder"], env=environment, stdin=subprocess.DEVNULL,
                                       stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
            with self.lock:
                self.running.add(process)
            try:
                status = process.wait(timeout=entry["timeout"])
                how = f"status {status}" if status >= 0 else f"signal {-status}"
            except subprocess.TimeoutExpired:
                # As CTest does at its time limit: the whole group.
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()
                status, how = -1, f"out of its {entry['timeout']:.0f} s"
            finally:
                with self.lock:
                    self.running.discard(process)
        seconds = time.monotonic() - began
        passed = status == 0
        skipped = skipped_run(entry, status, os.path.join(folder, "output.log"))
        with self.lock:
            self.results.append((number, passed and not skipped, seconds, folder, skipped))
            done = len(self.results)
            failed = sum(1 for r in self.results if not r[1] and not r[4])
        if (passed or skipped) and not args.keep_all:
            shutil.rmtree(folder, ignore_errors=True)
        verdict = "SKIPPED (it ran no case)" if skipped else "passed" if passed else f"FAILED ({how}): {folder}/output.log"
        print(f"run {number}/{args.runs}: {verdict} in {seconds:.1f} s"
              f" ({done} done, {failed} failed)", flush=True)

    def worker(self):
        while (number := self.take()) is not None:
            self.one(number)


def stopped(signum, frame):
    raise KeyboardInterrupt


def main():
    parser = argparse.ArgumentParser(description="Runs one CTest test again and again.")
    parser.add_argument("test", help="the CTest name")
    parser.add_argument("--build", default="release", help="build folder under build/, or a path (default: release)")
    parser.add_argument("-n", "--runs", type=int, default=20, help="runs in all (default 20)")
    parser.add_argument("-j", "--at-once", type=int, default=1, help="runs at once (default 1: one after another)")
    parser.add_argument("--cores", help="the cores every run is pinned to, as taskset -c takes them (e.g. 0,1 or 2-5)")
    parser.add_argument("--cases", help="a browser suite's cases, a regular expression (TOVRIN_CASES)")
    parser.add_argument("--gtest-filter", help="a GoogleTest program's cases, as --gtest_filter takes them")
    parser.add_argument("--output", help="where each run's output is kept (default: a new folder under /tmp)")
    parser.add_argument("--keep-all", action="store_true", help="keep the output of the runs that passed too")
    args = parser.parse_args()
    if args.runs < 1 or args.at_once < 1:
        fail("--runs and --at-once take a number of at least 1")
    build = args.build if os.sep in args.build else os.path.join(ROOT, "build", args.build)
    if not os.path.isdir(build):
        fail(f"{build} is no build folder: build it first (cmake --preset <name> && cmake --build build/<name>)")
    if args.cases is not None:
        try:
            re.compile(args.cases)
        except re.error as error:
            fail(f"--cases is no regular expression: {error}")
    if args.cores and subprocess.run(["taskset", "-c", args.cores, "true"]).returncode != 0:
        fail(f"taskset takes no cores {args.cores}")
    entry = ctest_entry(build, args.test)
    args.output = os.path.abspath(args.output) if args.output else tempfile.mkdtemp(prefix="soak-")
    os.makedirs(args.output, exist_ok=True)
    if os.listdir(args.output):
        fail(f"{args.output} is not empty")
    picked = f", cases /{args.cases}/" if args.cases is not None else ""
    if args.gtest_filter is not None:
        picked += f", cases {args.gtest_filter}"
    pinned = f" on cores {args.cores}" if args.cores else ""
    print(f"soak.py: {args.test}{picked} of {build}, {args.runs} runs, {args.at_once} at once{pinned};"
          f" output in {args.output}", flush=True)

    soak = Soak(args, entry)
    # A stop sent to the script cuts its runs too, as an interrupt does: each
    # run has a session of its own, which a signal to the script never reaches.
    signal.signal(signal.SIGTERM, stopped)
    workers = [threading.Thread(target=soak.worker, daemon=True) for _ in range(min(args.at_once, args.runs))]
    began = time.monotonic()
    for worker in workers:
        worker.start()
    try:
        for worker in workers:
            worker.join()
    except KeyboardInterrupt:
        with soak.lock:
            for process in soak.running:
                os.killpg(process.pid, signal.SIGKILL)
        print(f"soak.py: stopped; the runs under way were cut; their output is in {args.output}", file=sys.stderr)
        sys.exit(130)

    results = sorted(soak.results)
    failures = [r for r in results if not r[1] and not r[4]]
    skips = [r for r in results if r[4]]
    times = [r[2] for r in results]
    skipped = f", {len(skips)} ran no case" if skips else ""
    print(f"soak.py: {args.test}{picked}: {len(failures)} of {len(results)} runs failed{skipped}"
          f" in {time.monotonic() - began:.0f} s; a run took {min(times):.1f} s at least,"
          f" {statistics.median(times):.1f} s in the middle, {max(times):.1f} s at most")
    for number, _, seconds, folder, _ in failures:
        print(f"  run {number} failed after {seconds:.1f} s: {folder}/output.log")
    # A soak that ran nothing shows nothing.
    sys.exit(1 if failures or skips else 0)


if __name__ == "__main__":
    main()
