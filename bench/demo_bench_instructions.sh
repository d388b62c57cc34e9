#!/usr/bin/env bash
# Instructions of one read of each demo, and of the generated match read and
# read and converted, counted by callgrind in demo-bench's own timed reads
# (its digest taken out, the demo's destruction in).
#
#   bench/demo_bench_instructions.sh <demo-bench> [demo ...]
#   FULL_MATCH_TICKS=153600 bench/demo_bench_instructions.sh <demo-bench> --full-match
#
# For a demo: the first read in the process, and a read after it (what each
# further read of a program costs, the schema of the build known by then),
# which is the count of two reads less that of one. For the generated match:
# its first read, then its read and conversion. Needs valgrind; the counts
# do not depend on the machine's load.
set -euo pipefail

bench=${1:?usage: demo_bench_instructions.sh <demo-bench> [demo ...|--full-match]}
shift
[ $# -gt 0 ] || set -- "$(dirname "$0")/../../shared/testdata/demo/cs2"/*.dem
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Collection runs inside once() but not inside the digest; a dump after each
# timed() series (of one read) holds that read alone.
count() {
  valgrind --tool=callgrind --callgrind-out-file="$out/cg" \
    --toggle-collect='*::once(*' --toggle-collect='cs2_demo::testing::digest*' \
    --dump-after='*::timed(*' "$bench" "$@" >"$out/log" 2>&1 || {
    tail -5 "$out/log" >&2
    return 1
  }
}
summary() { sed -n 's/^summary: //p' "$out/cg.$1"; }
# The same until `dumps` dumps are written, then ends the run (what the
# bench does after them is not counted).
count_until() {
  local dumps=$1
  shift
  valgrind --tool=callgrind --callgrind-out-file="$out/cg" \
    --toggle-collect='*::once(*' --toggle-collect='cs2_demo::testing::digest*' \
    --dump-after='*::timed(*' "$bench" "$@" >"$out/log" 2>&1 &
  local run=$!
  while kill -0 "$run" 2>/dev/null && ! grep -q '^totals:' "$out/cg.$dumps" 2>/dev/null; do sleep 1; done
  kill "$run" 2>/dev/null || true
  wait "$run" 2>/dev/null || true
  grep -q '^totals:' "$out/cg.$dumps" 2>/dev/null || {
    tail -5 "$out/log" >&2
    return 1
  }
}

for demo in "$@"; do
  if [ "$demo" = --full-match ]; then
    count_until 2 --full-match 1 "${FULL_MATCH_TICKS:-153600}"
    printf '%14s  generated match of %s ticks, read\n' "$(summary 1)" "${FULL_MATCH_TICKS:-153600}"
    printf '%14s  generated match of %s ticks, read and converted\n' "$(summary 2)" "${FULL_MATCH_TICKS:-153600}"
  else
    count "$demo" 1
    first=$(summary 1)
    rm -f "$out"/cg*
    count "$demo" 2
    printf '%14s  %s, first read\n' "$first" "$(basename "$demo")"
    printf '%14s  %s, a read after it\n' "$(($(summary 1) - first))" "$(basename "$demo")"
  fi
  rm -f "$out"/cg*
done
