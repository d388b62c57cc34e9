#!/usr/bin/env bash
# Installs what the tests need, builds the sanitizer build (clang, ASan and
# UBSan, the fuzz targets with libFuzzer) and runs every test, each fuzz
# target for its own short time among them. Each step prints its time.
set -euo pipefail
cd "$(dirname "$0")/.."
step_start=$SECONDS
step_done() {
  echo "test.sh: $1 took $((SECONDS - step_start)) s"
  step_start=$SECONDS
}
bash scripts/install-deps.sh
cmake --preset sanitize
step_done "installing and configuring"
cmake --build build/sanitize
step_done "the build"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# The symbolizer of the compiler's own version (install-deps.sh installs
# it): a report names its frames.
symbolizer=/usr/lib/llvm-16/bin/llvm-symbolizer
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
# Twice as many tests as cores: many of them mostly wait (servers, time-outs).
# ctest's own last lines give the tests' time. Arguments go to ctest (a
# filter such as -R); one that matches no test fails the run.
status=0
ctest --test-dir build/sanitize --output-on-failure --no-tests=error -j "$(( $(nproc) * 2 ))" --timeout 600 "$@" || status=$?
step_done "the tests"
exit "$status"
