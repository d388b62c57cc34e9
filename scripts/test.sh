#!/usr/bin/env bash
# Installs what the tests need, builds the program twice and runs every test
# on each build, both compiled by clang 19: the sanitizer build (ASan and
# UBSan, the fuzz targets with libFuzzer) and the release build (optimised:
# what run.sh opens and the package holds). Each browser suite
# runs on one build: Chromium's on the sanitizer build (label "sanitize"),
# whose servers' faults the sanitizers report; WebKitGTK's, the engine the
# program ships, the node suites and the checks of the build's own tools on
# the release build (label "release"). The release build compiles beside
# the sanitizer build and its tests at the lowest priority, in the time
# they leave free. Each step prints its time.
set -euo pipefail
cd "$(dirname "$0")/.."
step_start=$SECONDS
step_done() {
  echo "test.sh: $1 took $((SECONDS - step_start)) s"
  step_start=$SECONDS
}
bash scripts/install-deps.sh
# The two builds configure side by side: most of the time goes to checks
# that each runs on one core.
configure_log=$(mktemp)
cmake --preset release > "$configure_log" 2>&1 &
configure_pid=$!
configured=0
cmake --preset sanitize || configured=$?
wait "$configure_pid" || configured=$?
cat "$configure_log"
rm -f "$configure_log"
if [ "$configured" -ne 0 ]; then
  echo "test.sh: configuring a build failed" >&2
  exit 1
fi
step_done "installing and configuring"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# The symbolizer of the compiler's own version (install-deps.sh installs
# it): a report names its frames.
symbolizer=/usr/lib/llvm-19/bin/llvm-symbolizer
if [ ! -x "$symbolizer" ]; then
  echo "test.sh: $symbolizer is missing: run scripts/install-deps.sh" >&2
  exit 1
fi
export ASAN_SYMBOLIZER_PATH="${ASAN_SYMBOLIZER_PATH:-$symbolizer}"
export UBSAN_SYMBOLIZER_PATH="${UBSAN_SYMBOLIZER_PATH:-$symbolizer}"
testdata=$(cd .. && pwd)/shared/testdata
if [ ! -d "$testdata" ]; then
  echo "test.sh: $testdata is absent, so the tests that read real game files and demos skip"
fi

# Arguments go to ctest (a filter such as -R); one that matches no test in
# either build fails the run. A build none of whose tests is chosen is not built.
sanitize_args=(-LE '^release$' "$@")
release_args=(-LE '^sanitize$' "$@")
chosen() { ctest --test-dir "build/$1" -N "${@:2}" | sed -n 's/^Total Tests: //p'; }
sanitize_count=$(chosen sanitize "${sanitize_args[@]}")
sanitize_count=${sanitize_count:-0}
release_count=$(chosen release "${release_args[@]}")
release_count=${release_count:-0}
if [ "$sanitize_count" -eq 0 ] && [ "$release_count" -eq 0 ]; then
  echo "test.sh: no test matches: $*" >&2
  exit 1
fi

# Many tests mostly wait (servers, time-outs), so more tests run than there
# are cores: twice as many beside the release build, which takes the time
# they leave; three times as many on their own. ctest's own last lines give
# the tests' time.
run_tests() {
  ctest --test-dir "build/$1" --output-on-failure --no-tests=error -j "$(( $(nproc) * $2 ))" --timeout 600 "${@:3}"
}

status=0
release_log=build/release/build.log
release_pid=
trap '[ -z "$release_pid" ] || kill "$release_pid" 2>/dev/null || true' EXIT
if [ "$sanitize_count" -gt 0 ]; then
  if [ "$release_count" -gt 0 ]; then
    nice -n 19 cmake --build build/release > "$release_log" 2>&1 &
    release_pid=$!
  fi
  cmake --build build/sanitize
  step_done "the sanitizer build (the release build compiling beside it)"
  echo "test.sh: the sanitizer build's tests"
  run_tests sanitize 2 "${sanitize_args[@]}" || status=$?
  step_done "the sanitizer build's tests (the release build compiling beside them)"
fi
if [ "$release_count" -gt 0 ]; then
  if [ -n "$release_pid" ]; then
    # Nothing of the run is left for the build to give way to: the rest of
    # it compiles at the usual priority, not behind the machine's other work
    # (where the system lets a process take its priority back).
    descendants() { local p; for p in $(ps -o pid= --ppid "$1"); do echo "$p"; descendants "$p"; done; }
    renice -n 0 -p "$release_pid" $(descendants "$release_pid") > /dev/null 2>&1 || true
    built=0
    wait "$release_pid" || built=$?
    release_pid=
    if [ "$built" -ne 0 ]; then
      tail -n 200 "$release_log"
      echo "test.sh: the release build failed (the whole log: $release_log)" >&2
      exit 1
    fi
    tail -n 1 "$release_log"
  else
    cmake --build build/release
  fi
  step_done "the rest of the release build"
  echo "test.sh: the release build's tests"
  run_tests release 3 "${release_args[@]}" || status=$?
  step_done "the release build's tests"
fi
exit "$status"
