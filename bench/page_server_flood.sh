#!/usr/bin/env bash
# The window's requests while a local process floods the page server: with
# a thousand connections that it reopens as fast as they are dropped (at the
# server's own descriptor limit and at 128), and with connections that send
# request after request and read no answer (at its own limit and at 64). The
# flood tests of tests/e2e run for longer in the release build; it prints
# p50, p99 and max, and the attacker's reopened connections.
#   bench/page_server_flood.sh [seconds]   (default 20, for each run)
# Pin it to cores of its own, e.g. taskset -c 6-9 bench/page_server_flood.sh
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release -DTOVRIN_TESTS=ON >/dev/null
nice -n 5 cmake --build build/release -j3 --target e2e_tests tovrin-page-server >/dev/null
TOVRIN_FLOOD_SECONDS="${1:-20}" build/release/tests/e2e/e2e_tests \
  --gtest_filter='*PageServerFlood*:*PageServerUnreadAnswers*' 2>/dev/null |
  grep -E 'descriptor limit|ended under|killed by|exited with|OK|FAILED'
