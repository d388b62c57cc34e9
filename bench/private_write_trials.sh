#!/usr/bin/env bash
# Kill -9 trials of the private writes in the release build, each followed
# by the next start's sweep: the shared atomic write under every temporary
# naming in use and two threads writing one path; the real page server
# killed while it saves a sign-in; a session vault and the server link's
# secrets file saved in a loop.
#   bench/private_write_trials.sh [trials]   (default 1000)
set -euo pipefail
cd "$(dirname "$0")/.."
trials="${1:-1000}"
cmake --preset release -DTOVRIN_TESTS=ON >/dev/null
nice -n 5 taskset -c 2-14 cmake --build build/release -j3 --target common_tests private-write-kills tovrin-page-server
TOVRIN_KILL_TRIALS="$trials" build/release/common/common_tests \
  --gtest_filter='PrivateFile.a_writer_killed_*:PrivateFile.threads_writing_*'
status=0
build/release/bench/private-write-kills sign-in build/release/core/tovrin-page-server "$trials" 2>/dev/null || status=1
build/release/bench/private-write-kills vault "$trials" || status=1
build/release/bench/private-write-kills secrets "$trials" || status=1
exit "$status"
