#!/usr/bin/env bash
# A signed-in page under wrk: the page server, signed in against the fake web
# service with its sample records, answers one page over and over from warm
# caches; the processor time the page server spends per page (its user and
# system time over the run, divided by the pages answered), pages per second,
# p99, and the service calls and new connections to the service per page
# (counted by a relay between the page server and the fake service,
# bench/counting_proxy.py); then, with perf, where that time goes. First the
# fake service alone takes FAKE_SECONDS (default 60, 0 for none) of wrk at
# the same number of connections, and must answer every request.
#   bench/signed_in_pages.sh [seconds] [connections] [runs] [path]
#     (default 20, 64, 3, /dashboard/sets)
# BEFORE=<build folder> (a release build of another commit, say main's)
# measures that page server too, in turns with this checkout's on the same
# core, so that both see the same load.
# The page server runs on SERVER_CPU (default 2), the fake service on
# FAKE_CPU (default 3), wrk on WRK_CPU (default 4), the relay on RELAY_CPU
# (default 5); PROFILE=0 leaves perf out.
# Needs wrk (Debian: apt-get install wrk); perf for the profile
# (perf_event_paranoid 2 is enough: only the page server's own time, user
# space, is sampled).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
connections="${2:-64}"
runs="${3:-3}"
page="${4:-/dashboard/sets}"
server_cpu="${SERVER_CPU:-2}"
fake_cpu="${FAKE_CPU:-3}"
wrk_cpu="${WRK_CPU:-4}"
relay_cpu="${RELAY_CPU:-5}"
profile="${PROFILE:-1}"
before="${BEFORE:-}"
command -v wrk >/dev/null || { echo "wrk is not installed" >&2; exit 2; }
if [ -n "$before" ] && [ ! -x "$before/core/tovrin-page-server" ]; then
  echo "$before holds no core/tovrin-page-server" >&2
  exit 2
fi

cmake --preset release >/dev/null
nice -n 5 cmake --build build/release --target tovrin-page-server tovrin-fake-service -j3 >/dev/null

. bench/lib.sh

start_fake "$fake_cpu"

fake_seconds="${FAKE_SECONDS:-60}"
if [ "$fake_seconds" -gt 0 ]; then
  taskset -c "$wrk_cpu" wrk -t1 -c"$connections" -d"${fake_seconds}s" "http://127.0.0.1:$fake_port/v1/sets" |
    awk -v s="$fake_seconds" -v c="$connections" '/Requests\/sec/ {rps=$2} /requests in/ {n=$1}
      /Non-2xx/ {bad+=$NF} /Socket errors/ {for (i = 3; i <= NF; i++) if ($i ~ /^[0-9]+,?$/) bad+=$i}
      END {printf "the fake service alone, %d connections for %d s: %d requests, %s a second, %d failed\n", c, s, n, rps, bad}'
  kill -0 "$fake_pid" 2>/dev/null || { echo "the fake web service died" >&2; exit 1; }
fi

mkfifo "$work/in"
sleep 100000 >"$work/in" &
pids+=($!)

# One page server of a build, with its own state folder and relay:
# the label names its page server, relay, base address and cookie.
declare -A server_of relay_of base_of cookie_of
start_server() {  # label, build folder
  local label=$1 build=$2 state="$work/$1/state" relay_port
  # A session the page server finds at start: the fake service knows it.
  mkdir -m 700 -p "$state/qorva" "$work/$label/data"
  (umask 077 && printf 'session-1\n' >"$state/qorva/session-dev")
  # Set-up put off, so the set-up gate lets the signed-in pages through.
  (umask 077 && printf '{"version":1,"later":true}\n' >"$state/qorva/setup-dev.json")
  relay_port=$(free_port)
  taskset -c "$relay_cpu" python3 bench/counting_proxy.py "$relay_port" "$fake_port" >"$work/$label/relay.out" &
  relay_of[$label]=$!
  pids+=("${relay_of[$label]}")
  for _ in $(seq 50); do grep -q ready "$work/$label/relay.out" && break; sleep 0.1; done
  XDG_STATE_HOME="$state" TOVRIN_DATA_DIR="$work/$label/data" TOVRIN_API_URL="http://127.0.0.1:$relay_port" \
    TOVRIN_APP_URL="https://app.example" LANGUAGE= LC_ALL=C.UTF-8 \
    taskset -c "$server_cpu" "$build/core/tovrin-page-server" <"$work/in" >"$work/$label/addresses" 2>/dev/null &
  server_of[$label]=$!
  pids+=("${server_of[$label]}")
  for _ in $(seq 50); do [ "$(wc -l <"$work/$label/addresses")" -ge 2 ] && break; sleep 0.1; done
  base_of[$label]=$(sed -n 1p "$work/$label/addresses")
  local boot
  boot=$(sed -n 2p "$work/$label/addresses")
  cookie_of[$label]="Cookie: tovrin_launch=${boot##*/}"
  curl -s -o /dev/null "$boot"
  # Warm: the caches filled, and the page is the signed-in one.
  for _ in $(seq 20); do curl -s -o /dev/null -H "${cookie_of[$label]}" "${base_of[$label]}$page"; done
  local status
  status=$(curl -s -D "$work/$label/head.txt" -o "$work/$label/page.html" -w '%{http_code}' \
    -H "${cookie_of[$label]}" "${base_of[$label]}$page")
  if [ "$status" != 200 ] || ! grep -q 'action="/logout"' "$work/$label/page.html"; then
    echo "$label: $page did not answer a signed-in page (status $status, $(grep -i '^location' "$work/$label/head.txt"))" >&2
    exit 1
  fi
  printf '%s: %s, %d bytes, signed in\n' "$label" "$page" "$(wc -c <"$work/$label/page.html")"
}
labels=(after)
start_server after build/release
if [ -n "$before" ]; then
  labels=(before after)
  start_server before "$before"
fi

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
system_ticks() { awk '{print $15}' "/proc/$1/stat"; }
relay_counts() {  # -> connections requests
  local out="$work/$1/relay.out" n
  n=$(wc -l <"$out")
  kill -USR1 "${relay_of[$1]}"
  for _ in $(seq 50); do [ "$(wc -l <"$out")" -gt "$n" ] && break; sleep 0.05; done
  tail -n1 "$out"
}
hz=$(getconf CLK_TCK)
run() {  # label, seconds -> pages per second, p99, pages, failures
  taskset -c "$wrk_cpu" wrk -t1 -c"$connections" -d"${2}s" --latency -H "${cookie_of[$1]}" "${base_of[$1]}$page" |
    awk '/Requests\/sec/ {rps=$2} /^ +99%/ {p99=$2} /requests in/ {n=$1}
         /Non-2xx/ {bad+=$NF}
         /Socket errors/ {for (i = 3; i <= NF; i++) if ($i ~ /^[0-9]+,?$/) bad+=$i}
         END {print rps, p99, n, bad + 0}'
}
echo "$connections connections, $seconds s a run; page server on core $server_cpu, fake service on $fake_cpu, wrk on $wrk_cpu, relay on $relay_cpu"
printf '%-7s %-4s %10s %9s %9s %12s %11s %9s %11s %10s\n' build run pages/s p99 pages "cpu ms/page" "of it sys" \
  fake/page calls/page conns/page
declare -A per_page
for round in $(seq "$runs"); do
  for label in "${labels[@]}"; do
    server_pid=${server_of[$label]}
    s0=$(ticks "$server_pid")
    k0=$(system_ticks "$server_pid")
    f0=$(ticks "$fake_pid")
    read -r c0 r0 < <(relay_counts "$label")
    read -r rps p99 pages bad < <(run "$label" "$seconds")
    s1=$(ticks "$server_pid")
    k1=$(system_ticks "$server_pid")
    f1=$(ticks "$fake_pid")
    read -r c1 r1 < <(relay_counts "$label")
    [ "$bad" = 0 ] || echo "$label round $round: $bad answers not 2xx or 3xx, or socket errors" >&2
    cpu=$(echo "($s1 - $s0) * 1000 / $hz / $pages" | bc -l)
    per_page[$label]+="$cpu "
    printf '%-7s %-4s %10s %9s %9s %12.3f %11.3f %9.3f %11.2f %10.3f\n' "$label" "$round" "$rps" "$p99" "$pages" "$cpu" \
      "$(echo "($k1 - $k0) * 1000 / $hz / $pages" | bc -l)" "$(echo "($f1 - $f0) * 1000 / $hz / $pages" | bc -l)" \
      "$(echo "($r1 - $r0) / $pages" | bc -l)" "$(echo "($c1 - $c0) / $pages" | bc -l)"
  done
done
for label in "${labels[@]}"; do
  printf '%s\n' ${per_page[$label]} | sort -g |
    awk -v l="$label" '{v[NR]=$1} END {printf "%s: processor time per page min %.3f, median %.3f, max %.3f ms over %d runs\n",
      l, v[1], (NR % 2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2), v[NR], NR}'
done
kill -0 "$fake_pid" 2>/dev/null || { echo "the fake web service died" >&2; exit 1; }

[ "$profile" = 1 ] || exit 0
command -v perf >/dev/null || { echo "no perf: no profile" >&2; exit 0; }
# Where the time goes: samples of the page server's user-space time, each
# put in the group of the frame nearest its leaf that belongs to one (an
# allocation only where the leaf itself allocates or frees).
perf record -q -e cpu-clock:u -F 499 --call-graph dwarf,16384 -p "${server_of[after]}" -o "$work/perf.data" \
  -- sleep "$seconds" >/dev/null 2>&1 &
perf_pid=$!
run after "$seconds" >/dev/null
wait "$perf_pid" || true
perf script -i "$work/perf.data" -F ip,sym,dso 2>/dev/null | python3 -c '
import re, sys
allocation = re.compile(r"^(malloc|free|cfree|calloc|realloc|_int_malloc|_int_free|_int_realloc|malloc_consolidate|"
                        r"tcache_|unlink_chunk|sysmalloc|operator new|operator delete|__libc_(malloc|free|calloc|realloc)|"
                        r"__GI___libc_(malloc|free|calloc|realloc))")
groups = [
    ("curl, the service calls", r"libcurl|libssl|libcrypto|libnghttp|libz\.so|libbrotli|libpsl|libidn|tovrin::contract::http::"),
    ("JSON", r"common::json|tovrin::contract::json|tovrin::contract::client::decode|from_json|to_json"),
    ("templates, escaping", r"tovrin::templates::|HtmlBuffer|tovrin::core::web::render"),
    ("localisation (Fluent, ICU)", r"tovrin::i18n|libicu"),
    ("URLs (Boost.URL)", r"boost::urls|libboost_url"),
    ("HTTP server (Beast, routing)", r"boost::beast|tovrin::core::bridge|tovrin::core::http::"),
    ("runtime (tasks, Asio)", r"tovrin::core::detail::|boost::asio|tovrin::core::Runtime"),
    ("the page code and the API client", r"tovrin::"),
]
groups = [(name, re.compile(rx)) for name, rx in groups]
def group_of(frames):
    if frames and allocation.search(frames[0][0]): return "allocation"
    for sym, dso in frames:
        for name, rx in groups:
            if rx.search(sym) or rx.search(dso): return name
    return "other (libc, libstdc++)"
counts, total, frames, leaves, within = {}, 0, [], {}, {}
def flush():
    global total, frames
    if frames:
        g = group_of(frames)
        counts[g] = counts.get(g, 0) + 1
        total += 1
        leaf = frames[0][0][:90]
        leaves[leaf] = leaves.get(leaf, 0) + 1
        # Inclusive: each function of the project once per sample.
        for sym in {s for s, _ in frames if s.startswith("tovrin::")}:
            name = re.sub(r"\(.*", "", sym)[:90]
            within[name] = within.get(name, 0) + 1
    frames = []
for line in sys.stdin:
    line = line.strip()
    if not line:
        flush()
        continue
    m = re.match(r"[0-9a-f]+ (.*) \((.*)\)$", line)
    if m: frames.append((m.group(1), m.group(2)))
flush()
if not total:
    print("no samples")
    sys.exit(0)
print("where the page server'"'"'s user time goes (%d samples):" % total)
for name, n in sorted(counts.items(), key=lambda kv: -kv[1]):
    print("  %-36s %5.1f %%" % (name, 100.0 * n / total))
print("the functions samples end in, the first 12:")
for name, n in sorted(leaves.items(), key=lambda kv: -kv[1])[:12]:
    print("  %5.1f %%  %s" % (100.0 * n / total, name))
print("the project'"'"'s functions with their callees, the first 16:")
for name, n in sorted(within.items(), key=lambda kv: -kv[1])[:16]:
    print("  %5.1f %%  %s" % (100.0 * n / total, name))
'
