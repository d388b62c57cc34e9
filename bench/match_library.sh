#!/usr/bin/env bash
# The match library at scale: a library of COUNT matches (default 1,000:
# the synthetic eight-round match under distinct ids, NOTES notes on each,
# default 3), and the page server signed in against the fake web service
# over it. Measures, each RUNS times (default 3) with a fresh page server:
#   start-up   the page server's processor time and wall time from its start
#              until it listens and its library is open and idle, beside the
#              same start over an empty library (the difference is the
#              library's own start-up work);
#   list page  GET /dashboard/matches, processor time and wall time: the
#              first after the start, then a page of PAGES more (default 20;
#              the mean processor time, the median wall time);
#   filter     the same list filtered by map (GET ...?map=de_dust2);
#   forget     POST /dashboard/matches/{id}/forget of one match;
#   memory     the page server's peak resident memory (VmHWM) at the end.
#   bench/match_library.sh [count] [notes] [runs]
# BEFORE=<build folder> (a release build of another commit) measures its
# page server too, in turns with this checkout's, over copies of the same
# library. The page server runs on SERVER_CPU (default 2), the fake service
# on FAKE_CPU (default 3). The library is written once per run of the bench
# (about 40 s for 1,000 matches, 165 MB).
set -euo pipefail
cd "$(dirname "$0")/.."
count="${1:-1000}"
notes="${2:-3}"
runs="${3:-3}"
pages="${PAGES:-20}"
server_cpu="${SERVER_CPU:-2}"
fake_cpu="${FAKE_CPU:-3}"
before="${BEFORE:-}"
if [ -n "$before" ] && [ ! -x "$before/core/tovrin-page-server" ]; then
  echo "$before holds no core/tovrin-page-server" >&2
  exit 2
fi

cmake --preset release >/dev/null
nice -n 5 cmake --build build/release --target tovrin-page-server tovrin-fake-service match-library-writer -j3 >/dev/null

. bench/lib.sh

start_fake "$fake_cpu"

start=$(date +%s.%N)
build/release/bench/match-library-writer "$work/library" "$count" "$notes" >"$work/ids"
printf 'a library of %d matches with %d notes each: %s, written in %.1f s\n' "$count" "$notes" \
  "$(du -sh "$work/library" | cut -f1)" "$(echo "$(date +%s.%N) - $start" | bc -l)"
mkdir -p "$work/empty"

hz=$(getconf CLK_TCK)
cpu_ms() { awk -v hz="$hz" '{printf "%.0f", ($14 + $15) * 1000 / hz}' "/proc/$1/stat"; }
now_ms() { date +%s%3N; }
server_pid=""
holder=""
base=""
cookie=""
started=""
# A page server of a build over a data folder, signed in, its library open
# and idle; sets server_pid, base and cookie, and started to its start-up
# processor and wall milliseconds.
start_server() {  # build folder, data folder
  local state="$work/state-$RANDOM" t0 boot
  mkdir -m 700 -p "$state/qorva"
  (umask 077 && printf 'session-1\n' >"$state/qorva/session-dev")
  (umask 077 && printf '{"version":1,"later":true}\n' >"$state/qorva/setup-dev.json")
  rm -f "$work/in"
  mkfifo "$work/in"
  sleep 100000 >"$work/in" &
  holder=$!
  pids+=("$holder")
  t0=$(now_ms)
  XDG_STATE_HOME="$state" TOVRIN_DATA_DIR="$2" TOVRIN_API_URL="http://127.0.0.1:$fake_port" \
    TOVRIN_APP_URL="https://app.example" LANGUAGE= LC_ALL=C.UTF-8 \
    taskset -c "$server_cpu" "$1/core/tovrin-page-server" <"$work/in" >"$work/addresses" 2>/dev/null &
  server_pid=$!
  pids+=("$server_pid")
  for _ in $(seq 600); do [ "$(wc -l <"$work/addresses")" -ge 2 ] && break; sleep 0.01; done
  base=$(sed -n 1p "$work/addresses")
  boot=$(sed -n 2p "$work/addresses")
  cookie="Cookie: tovrin_launch=${boot##*/}"
  curl -s -o /dev/null "$boot"
  for _ in $(seq 600); do
    curl -s -H "$cookie" "$base/dashboard/matches/status" | grep -q '"busy":false' && break
    sleep 0.01
  done
  started="$(cpu_ms "$server_pid") $(($(now_ms) - t0))"
}
stop_server() {
  kill "$server_pid" "$holder" 2>/dev/null || true
  wait "$server_pid" "$holder" 2>/dev/null || true
}
# The processor and wall milliseconds of the first request, then the mean
# processor and the median wall milliseconds of $pages more.
measure() {  # curl arguments...
  local c0 t0 i cpu=() wall=()
  c0=$(cpu_ms "$server_pid")
  t0=$(date +%s%N)
  curl -s -o "$work/page.html" -H "$cookie" "$@"
  printf '%s %.1f ' "$(($(cpu_ms "$server_pid") - c0))" "$(echo "($(date +%s%N) - $t0) / 1000000" | bc -l)"
  for i in $(seq "$pages"); do
    c0=$(cpu_ms "$server_pid")
    t0=$(date +%s%N)
    curl -s -o /dev/null -H "$cookie" "$@"
    wall+=($((($(date +%s%N) - t0) / 1000)))
    cpu+=($(($(cpu_ms "$server_pid") - c0)))
  done
  # Processor time in whole ticks: the mean over the requests is the finer figure.
  printf '%s\n' "${cpu[@]}" | awk -v n="$pages" '{s += $1} END {printf "%.1f ", s / n}'
  printf '%s\n' "${wall[@]}" | sort -n | awk '{v[NR]=$1} END {printf "%.1f\n", v[int((NR+1)/2)] / 1000}'
}

labels=(after)
[ -n "$before" ] && labels=(before after)
declare -A folder_of=([after]=build/release [before]=$before)
printf '%-7s %-4s %17s %17s %17s %17s %18s %17s %6s %9s\n' build run "start ms cpu/wall" "empty cpu/wall" \
  "first list" "list ms cpu/wall" "filter ms cpu/wall" "forget ms cpu/wall" "rows" "peak MiB"
for round in $(seq "$runs"); do
  for label in "${labels[@]}"; do
    start_server "${folder_of[$label]}" "$work/empty"
    read -r empty_cpu empty_wall <<<"$started"
    stop_server
    rm -rf "$work/data"
    cp -a "$work/library" "$work/data"
    start_server "${folder_of[$label]}" "$work/data"
    read -r start_cpu start_wall <<<"$started"
    read -r first_cpu first_wall list_cpu list_wall < <(measure "$base/dashboard/matches")
    rows=$({ grep -o 'href="/dashboard/matches/[0-9a-f]\{32\}"' "$work/page.html" || true; } | sort -u | wc -l)
    read -r _ _ filter_cpu filter_wall < <(measure "$base/dashboard/matches?map=de_dust2")
    id=$(sed -n "$((round * 7 % count + 1))p" "$work/ids")
    c0=$(cpu_ms "$server_pid")
    t0=$(date +%s%N)
    status=$(curl -s -o /dev/null -w '%{http_code}' -H "$cookie" -H "Origin: $base" \
      --data "next=/dashboard/matches" "$base/dashboard/matches/$id/forget")
    forget_wall=$(echo "($(date +%s%N) - $t0) / 1000000" | bc -l)
    forget_cpu=$(($(cpu_ms "$server_pid") - c0))
    [ "$status" = 303 ] || [ "$status" = 302 ] || echo "$label round $round: the forget answered $status" >&2
    peak=$(awk '/VmHWM/ {printf "%.1f", $2 / 1024}' "/proc/$server_pid/status")
    stop_server
    printf '%-7s %-4s %17s %17s %17s %17s %18s %17s %6s %9s\n' "$label" "$round" "$start_cpu / $start_wall" \
      "$empty_cpu / $empty_wall" "$first_cpu / $first_wall" "$list_cpu / $list_wall" "$filter_cpu / $filter_wall" \
      "$forget_cpu / $(printf '%.1f' "$forget_wall")" "$rows" "$peak"
  done
done
echo "processor times in ticks of $((1000 / hz)) ms (the list and filter figures are the mean over $pages requests);"
echo "wall times: start-up until the library is open and idle, the median request, the one forget"
