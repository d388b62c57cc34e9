#!/usr/bin/env bash
# The page server under wrk, beside nginx serving the same not-found page
# on the same machine: requests per second, p99 latency, and the server's
# resident memory before and after the run.
#   bench/page_server_load.sh [seconds] [connections] [runs]   (default 20, 64, 1)
# The servers run on the cores SERVER_CPU (default 0; a taskset list such as
# 2,3 or 2-3), wrk on WRK_CPU (default 1) with a thread per core. The page
# server has a worker per core it may run on, and nginx as many worker
# processes, so both get the same cores and the same number of workers.
# BENCH_NICE (say -10, as root) runs both servers and wrk at that niceness, so
# that jobs of other users landing on these cores delay them less.
# Needs wrk and nginx (Debian: apt-get install wrk nginx-light).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
connections="${2:-64}"
runs="${3:-1}"
server_cpu="${SERVER_CPU:-0}"
wrk_cpu="${WRK_CPU:-1}"
# The number of cores in a taskset list ("2,4-5" is three).
count_cpus() {
  local n=0 part
  IFS=, read -ra parts <<<"$1"
  for part in "${parts[@]}"; do
    if [[ $part == *-* ]]; then n=$((n + ${part#*-} - ${part%-*} + 1)); else n=$((n + 1)); fi
  done
  echo "$n"
}
workers=$(count_cpus "$server_cpu")
wrk_threads=$(count_cpus "$wrk_cpu")
prio=()
[ -n "${BENCH_NICE:-}" ] && prio=(nice -n "$BENCH_NICE")
command -v wrk >/dev/null || { echo "wrk is not installed" >&2; exit 2; }
nginx_bin=$(command -v nginx || echo /usr/sbin/nginx)
[ -x "$nginx_bin" ] || { echo "nginx is not installed" >&2; exit 2; }

cmake --preset release >/dev/null
# Off the benchmark cores, as every build on this machine.
nice -n 5 taskset -c 2-14 cmake --build build/release --target tovrin-page-server -j3 >/dev/null

work=$(mktemp -d)
server_pid=""
nginx_pid=""
holder=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  [ -n "$nginx_pid" ] && kill "$nginx_pid" 2>/dev/null || true
  [ -n "$holder" ] && kill "$holder" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

mkfifo "$work/in"
sleep 100000 >"$work/in" &
holder=$!
"${prio[@]}" taskset -c "$server_cpu" build/release/core/tovrin-page-server <"$work/in" >"$work/addresses" 2>/dev/null &
server_pid=$!
for _ in $(seq 50); do [ "$(wc -l <"$work/addresses")" -ge 2 ] && break; sleep 0.1; done
base=$(sed -n 1p "$work/addresses")
token=$(sed -n 2p "$work/addresses" | sed 's|.*/||')
cookie="Cookie: tovrin_launch=$token"
curl -s -o /dev/null "$(sed -n 2p "$work/addresses")"

# The page the server answers, served by nginx byte for byte.
curl -s -H "$cookie" "$base/no/such/page" >"$work/page.html"
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
cat >"$work/nginx.conf" <<EOF
worker_processes $workers;
daemon off;
pid $work/nginx.pid;
error_log $work/nginx-error.log;
events { worker_connections 1024; }
http {
  access_log off;
  client_body_temp_path $work/body;
  proxy_temp_path $work/proxy;
  fastcgi_temp_path $work/fastcgi;
  uwsgi_temp_path $work/uwsgi;
  scgi_temp_path $work/scgi;
  server {
    listen 127.0.0.1:$port;
    root $work;
    location / { default_type text/html; try_files /page.html =404; }
  }
}
EOF
"${prio[@]}" taskset -c "$server_cpu" "$nginx_bin" -c "$work/nginx.conf" -p "$work" &
nginx_pid=$!
sleep 0.5

rss() { awk '/VmRSS/ {print $2}' "/proc/$server_pid/status"; }
run() {  # url, extra header
  "${prio[@]}" taskset -c "$wrk_cpu" wrk -t"$wrk_threads" -c"$connections" -d"${seconds}s" --latency -H "$2" "$1" |
    awk '/Requests\/sec/ {rps=$2} /^ +99%/ {p99=$2} END {print rps, p99}'
}
before=$(rss)
echo "page server and nginx: $workers worker(s) on cores $server_cpu; wrk: $wrk_threads thread(s) on cores $wrk_cpu"
printf '%-12s %12s %10s %12s %10s %7s\n' run page-server p99 nginx p99 ratio
ratios=()
for round in $(seq "$runs"); do
  read -r ours ours_p99 < <(run "$base/no/such/page" "$cookie")
  read -r theirs theirs_p99 < <(run "http://127.0.0.1:$port/no/such/page" "X-Bench: 1")
  ratio=$(echo "$ours / $theirs" | bc -l)
  ratios+=("$ratio")
  printf '%-12s %12s %10s %12s %10s %7.2f\n' "$round" "$ours" "$ours_p99" "$theirs" "$theirs_p99" "$ratio"
done
printf '%s\n' "${ratios[@]}" | sort -g |
  awk '{v[NR]=$1} END {printf "ratio min %.2f, median %.2f, max %.2f over %d runs\n", v[1], (NR % 2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2), v[NR], NR}'
after=$(rss)
printf 'page-server resident memory %d KiB before, %d KiB after\n' "$before" "$after"
