#!/usr/bin/env bash
# Runs every fuzz target until it has made ten million executions or the
# given minutes have passed, two at a time, in the fuzz build (libFuzzer).
# The corpus grows in build/fuzz/fuzz/<target>/corpus, findings land in
# .../found; each target's line says how many executions it made.
#   scripts/fuzz.sh [minutes] [parallel] [executions]   (defaults: 60, 2, 10000000)
# Give it cores of its own: taskset -c 2-5 scripts/fuzz.sh 60 4
set -euo pipefail
cd "$(dirname "$0")/.."
minutes="${1:-60}"
parallel="${2:-2}"
executions="${3:-10000000}"
seconds=$((minutes * 60))
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target fuzz_targets -j "$parallel"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
list=build/fuzz/fuzz/targets.tsv
logs=build/fuzz/fuzz/logs
mkdir -p "$logs"

run_one() {
  local name=$1 kind=$2 program=$3 seeds=$4
  local out=build/fuzz/fuzz/$name
  local status=0
  if [ "$kind" = libfuzzer ]; then
    "$program" -runs="$executions" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$out/found/" "$out/corpus" $seeds >"$logs/$name.log" 2>&1 || status=$?
    runs=$(grep -a 'stat::number_of_executed_units' "$logs/$name.log" | tail -1 | awk '{print $2}')
  else
    "$program" --seconds "$seconds" --runs "$executions" --timeout 30 --found "$out/found" $seeds >"$logs/$name.log" 2>&1 || status=$?
    runs=$(grep -a 'mutated runs' "$logs/$name.log" | sed 's/.* \([0-9]*\) mutated runs.*/\1/')
  fi
  if [ "$status" -eq 0 ]; then
    echo "$name ($kind): ${runs:-?} executions, clean"
  else
    echo "$name ($kind): FAILED (status $status), see $logs/$name.log"
  fi
  return "$status"
}
failed=0
while IFS=$'\t' read -r name kind program seeds; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || failed=1; done
  run_one "$name" "$kind" "$program" "$seeds" &
done <"$list"
while [ "$(jobs -rp | wc -l)" -gt 0 ]; do wait -n || failed=1; done
exit "$failed"
