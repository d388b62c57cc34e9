#!/usr/bin/env bash
# How many log lines a signed-in page server writes while the service is out
# of reach and the window asks for a page that calls it, request after
# request: wrk against a training page, the service's address a closed port.
#   bench/unreachable_log.sh [requests] [connections]   (default 100000, 16)
# The server runs on SERVER_CPU (default 2), wrk on WRK_CPU (default 3).
set -euo pipefail
cd "$(dirname "$0")/.."
wanted="${1:-100000}"
connections="${2:-16}"
command -v wrk >/dev/null || { echo "wrk is not installed" >&2; exit 2; }
cmake --preset release >/dev/null
nice -n 5 cmake --build build/release -j3 --target tovrin-page-server >/dev/null

work=$(mktemp -d)
server_pid=""
holder=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  [ -n "$holder" ] && kill "$holder" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# Signed in: a session file with a token, and no service at that address.
mkdir -m 700 -p "$work/state/qorva"
(umask 077 && echo "bench-token" >"$work/state/qorva/session-dev")
# Set-up put off, so the set-up gate lets the page through to its service call.
(umask 077 && printf '{"version":1,"later":true}\n' >"$work/state/qorva/setup-dev.json")
closed=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
mkfifo "$work/in"
sleep 100000 >"$work/in" &
holder=$!
XDG_STATE_HOME="$work/state" TOVRIN_API_URL="http://127.0.0.1:$closed" \
  taskset -c "${SERVER_CPU:-2}" build/release/core/tovrin-page-server <"$work/in" >"$work/addresses" 2>"$work/log" &
server_pid=$!
for _ in $(seq 50); do [ "$(wc -l <"$work/addresses")" -ge 2 ] && break; sleep 0.1; done
base=$(sed -n 1p "$work/addresses")
token=$(sed -n 2p "$work/addresses" | sed 's|.*/||')
curl -s -o /dev/null "$(sed -n 2p "$work/addresses")"
cookie="Cookie: tovrin_launch=$token"
before=$(wc -l <"$work/log")
status=$(curl -s -o /dev/null -w '%{http_code} %{redirect_url}' -H "$cookie" "$base/dashboard/sets")
echo "one request: $status"
done_requests=0
while [ "$done_requests" -lt "$wanted" ]; do
  n=$(taskset -c "${WRK_CPU:-3}" wrk -t1 -c"$connections" -d5s -H "$cookie" "$base/dashboard/sets" |
    awk '/requests in/ {print $1}')
  done_requests=$((done_requests + n))
done
after=$(wc -l <"$work/log")
echo "$((done_requests + 1)) requests against an unreachable service: $((after - before)) log lines"
sed -n "$((before + 1)),\$p" "$work/log" | cut -c1-200
