#!/usr/bin/env bash
# Installs what the tests need, builds the sanitizer build and runs every
# test (each fuzz target there only briefly, under our driver); then builds
# the fuzz targets with libFuzzer and runs each for its own short time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset sanitize
cmake --build build/sanitize
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
testdata=$(cd .. && pwd)/shared/testdata
if [ ! -d "$testdata" ]; then
  echo "test.sh: $testdata is absent, so the tests that read real game files and demos skip"
fi
# Twice as many tests as cores: many of them mostly wait (servers, time-outs).
ctest --test-dir build/sanitize --output-on-failure -j "$(( $(nproc) * 2 ))" --timeout 600

# The short runs take an unoptimised build, which compiles in a third of the
# time; scripts/fuzz.sh's long runs take the optimised `fuzz` preset.
cmake --preset fuzz-ci
cmake --build build/fuzz-ci --target fuzz_targets
ctest --test-dir build/fuzz-ci --output-on-failure -j "$(nproc)" -L fuzz --timeout 300
