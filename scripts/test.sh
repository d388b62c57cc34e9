#!/usr/bin/env bash
# Installs what the tests need, builds the sanitizer build (clang, ASan and
# UBSan, the fuzz targets with libFuzzer) and runs every test, each fuzz
# target for its own short time among them. The steps before the tests
# print their times.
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
testdata=$(cd .. && pwd)/shared/testdata
if [ ! -d "$testdata" ]; then
  echo "test.sh: $testdata is absent, so the tests that read real game files and demos skip"
fi
# Twice as many tests as cores: many of them mostly wait (servers, time-outs).
# ctest's own last lines give the tests' time.
ctest --test-dir build/sanitize --output-on-failure -j "$(( $(nproc) * 2 ))" --timeout 600
