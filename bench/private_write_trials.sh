#!/usr/bin/env bash
# Kill -9 trials of the atomic private write, and two threads writing one
# path, in the release build:
#   bench/private_write_trials.sh [trials]   (default 1000)
set -euo pipefail
cd "$(dirname "$0")/.."
trials="${1:-1000}"
cmake --preset release -DTOVRIN_TESTS=ON >/dev/null
cmake --build build/release --target common_tests
TOVRIN_KILL_TRIALS="$trials" build/release/common/common_tests \
  --gtest_filter='PrivateFile.a_writer_killed_*:PrivateFile.threads_writing_*'
