#!/usr/bin/env bash
# A signed-in page under wrk: the page server, signed in against the fake web
# service with its sample records, answers one page over and over from warm
# caches; the processor time the page server spends per page (its user and
# system time over the run, divided by the pages answered), pages per second
# and p99; then, with perf, where that time goes. First the fake service
# alone takes FAKE_SECONDS (default 60, 0 for none) of wrk at the same
# number of connections, and must answer every request.
#   bench/signed_in_pages.sh [seconds] [connections] [runs] [path]
#     (default 20, 64, 3, /dashboard/sets)
# The page server runs on SERVER_CPU (default 2), the fake service on
# FAKE_CPU (default 3), wrk on WRK_CPU (default 4); PROFILE=0 leaves perf out.
# Needs wrk; perf for the profile (perf_event_paranoid 2 is enough: only the
# page server's own time, user space, is sampled).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
connections="${2:-64}"
runs="${3:-3}"
page="${4:-/dashboard/sets}"
server_cpu="${SERVER_CPU:-2}"
fake_cpu="${FAKE_CPU:-3}"
wrk_cpu="${WRK_CPU:-4}"
profile="${PROFILE:-1}"
command -v wrk >/dev/null || { echo "wrk is not installed" >&2; exit 2; }

cmake --preset release >/dev/null
nice -n 5 cmake --build build/release --target tovrin-page-server tovrin-fake-service -j3 >/dev/null

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A session the page server finds at start: the fake service knows it.
mkdir -m 700 -p "$work/state/qorva"
(umask 077 && printf 'session-1\n' >"$work/state/qorva/session-dev")
# Set-up put off, so the set-up gate lets the signed-in pages through.
(umask 077 && printf '{"version":1,"later":true}\n' >"$work/state/qorva/setup-dev.json")

fake_port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
taskset -c "$fake_cpu" build/release/tests/fakes/tovrin-fake-service "$fake_port" >"$work/fake.out" 2>&1 &
pids+=($!)
for _ in $(seq 50); do grep -q "sample records" "$work/fake.out" && break; sleep 0.1; done

fake_seconds="${FAKE_SECONDS:-60}"
if [ "$fake_seconds" -gt 0 ]; then
  taskset -c "$wrk_cpu" wrk -t1 -c"$connections" -d"${fake_seconds}s" "http://127.0.0.1:$fake_port/v1/sets" |
    awk -v s="$fake_seconds" -v c="$connections" '/Requests\/sec/ {rps=$2} /requests in/ {n=$1}
      /Non-2xx/ {bad+=$NF} /Socket errors/ {for (i = 3; i <= NF; i++) if ($i ~ /^[0-9]+,?$/) bad+=$i}
      END {printf "the fake service alone, %d connections for %d s: %d requests, %s a second, %d failed\n", c, s, n, rps, bad}'
  kill -0 "${pids[0]}" 2>/dev/null || { echo "the fake web service died" >&2; exit 1; }
fi

mkfifo "$work/in"
sleep 100000 >"$work/in" &
pids+=($!)
XDG_STATE_HOME="$work/state" TOVRIN_API_URL="http://127.0.0.1:$fake_port" TOVRIN_APP_URL="https://app.example" \
  LANGUAGE= LC_ALL=C.UTF-8 taskset -c "$server_cpu" build/release/core/tovrin-page-server <"$work/in" \
  >"$work/addresses" 2>/dev/null &
server_pid=$!
pids+=("$server_pid")
for _ in $(seq 50); do [ "$(wc -l <"$work/addresses")" -ge 2 ] && break; sleep 0.1; done
base=$(sed -n 1p "$work/addresses")
boot=$(sed -n 2p "$work/addresses")
cookie="Cookie: tovrin_launch=${boot##*/}"
curl -s -o /dev/null "$boot"

# Warm: the caches filled, and the page is the signed-in one.
for _ in $(seq 20); do curl -s -o /dev/null -H "$cookie" "$base$page"; done
status=$(curl -s -D "$work/head.txt" -o "$work/page.html" -w '%{http_code}' -H "$cookie" "$base$page")
if [ "$status" != 200 ] || ! grep -q 'action="/logout"' "$work/page.html"; then
  echo "$page did not answer a signed-in page (status $status, $(grep -i '^location' "$work/head.txt"))" >&2
  exit 1
fi
printf '%s: %d bytes, signed in\n' "$page" "$(wc -c <"$work/page.html")"

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
system_ticks() { awk '{print $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
run() {  # -> pages per second, p99, pages, failures
  taskset -c "$wrk_cpu" wrk -t1 -c"$connections" -d"${1}s" --latency -H "$cookie" "$base$page" |
    awk '/Requests\/sec/ {rps=$2} /^ +99%/ {p99=$2} /requests in/ {n=$1}
         /Non-2xx/ {bad+=$NF}
         /Socket errors/ {for (i = 3; i <= NF; i++) if ($i ~ /^[0-9]+,?$/) bad+=$i}
         END {print rps, p99, n, bad + 0}'
}
printf '%-5s %10s %9s %9s %12s %11s %9s\n' run pages/s p99 pages "cpu ms/page" "of it sys" fake/page
for round in $(seq "$runs"); do
  s0=$(ticks "$server_pid")
  k0=$(system_ticks "$server_pid")
  f0=$(ticks "${pids[0]}")
  read -r rps p99 pages bad < <(run "$seconds")
  s1=$(ticks "$server_pid")
  k1=$(system_ticks "$server_pid")
  f1=$(ticks "${pids[0]}")
  [ "$bad" = 0 ] || echo "round $round: $bad answers not 2xx or 3xx, or socket errors" >&2
  printf '%-5s %10s %9s %9s %12.3f %11.3f %9.3f\n' "$round" "$rps" "$p99" "$pages" \
    "$(echo "($s1 - $s0) * 1000 / $hz / $pages" | bc -l)" "$(echo "($k1 - $k0) * 1000 / $hz / $pages" | bc -l)" \
    "$(echo "($f1 - $f0) * 1000 / $hz / $pages" | bc -l)"
done
kill -0 "${pids[0]}" 2>/dev/null || { echo "the fake web service died" >&2; exit 1; }

[ "$profile" = 1 ] || exit 0
command -v perf >/dev/null || { echo "no perf: no profile" >&2; exit 0; }
# Where the time goes: samples of the page server's user-space time, each
# put in the group of the frame nearest its leaf that belongs to one (an
# allocation only where the leaf itself allocates or frees).
perf record -q -e cpu-clock:u -F 499 --call-graph dwarf,16384 -p "$server_pid" -o "$work/perf.data" \
  -- sleep "$seconds" >/dev/null 2>&1 &
perf_pid=$!
run "$seconds" >/dev/null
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
counts, total, frames = {}, 0, []
def flush():
    global total, frames
    if frames:
        g = group_of(frames)
        counts[g] = counts.get(g, 0) + 1
        total += 1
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
'
