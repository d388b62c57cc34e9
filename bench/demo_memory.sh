#!/usr/bin/env bash
# Peak resident memory of whole demo-info runs (read, convert, write the
# match file, print the summary) on the generated full match of real
# density, plain and packed as zstd, gzip and bzip2, in the release build:
#   bench/demo_memory.sh [ticks]   (default 153600, 40 minutes at 64 ticks)
# DEMO_CPU (default 2) is the core demo-info runs on. Needs the zstd, gzip,
# bzip2 and GNU time programs (Debian: zstd, gzip, bzip2, time).
set -euo pipefail
cd "$(dirname "$0")/.."
ticks="${1:-153600}"
cpu="${DEMO_CPU:-2}"
for tool in zstd gzip bzip2 /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 2; }
done
cmake --preset release -DTOVRIN_TESTS=ON >/dev/null
nice -n 5 cmake --build build/release -j3 --target demo-bench demo-info >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/release/bench/demo-bench --write-match "$work/match.dem" "$ticks" >/dev/null
zstd -q -3 -k "$work/match.dem"
gzip -6 -k "$work/match.dem"
bzip2 -k "$work/match.dem"
printf '%-14s %10s %10s %8s\n' file file-KiB peak-KiB seconds
for f in match.dem match.dem.zst match.dem.gz match.dem.bz2; do
  read -r peak seconds < <({ /usr/bin/time -f '%M %e' taskset -c "$cpu" build/release/replay/demo-info \
    "$work/$f" "$work/out.match.zst" >/dev/null; } 2>&1 | tail -1)
  printf '%-14s %10d %10d %8.2f\n' "$f" $(( $(stat -c %s "$work/$f") / 1024 )) "$peak" "$seconds"
done
