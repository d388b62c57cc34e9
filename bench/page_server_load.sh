#!/usr/bin/env bash
# The page server under wrk beside nginx answering the same: the page
# server's not-found page (a signed-out page server's, launch cookie sent),
# which nginx answers with the same status, body and headers (its own
# Server, Date and Connection lines are the only ones it adds), a request id
# of the same form made for each request as the page server does, keep-alive
# without a request limit on both, and as many nginx worker processes as
# the page server has workers. Prints both answers' heads, then requests a
# second and p99 of each server per run, and min / median / max over the
# runs; the page server's resident memory before and after.
#   bench/page_server_load.sh [seconds] [connections] [runs]   (default 20, 64, 5)
# The servers run on the cores SERVER_CPU (default 0; a taskset list such as
# 2,3 or 2-3), wrk on WRK_CPU (default 1) with a thread per core. The page
# server has a worker per core it may run on, and nginx as many worker
# processes, so both get the same cores and the same number of workers.
# BEFORE=<build folder> (a release build of another commit) runs its page
# server too, in turns with this checkout's and nginx, on the same cores.
# BENCH_NICE (say -10, as root) runs the servers and wrk at that niceness, so
# that jobs of other users landing on these cores delay them less.
# Needs wrk and nginx (Debian: apt-get install wrk nginx-light).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
connections="${2:-64}"
runs="${3:-5}"
server_cpu="${SERVER_CPU:-0}"
wrk_cpu="${WRK_CPU:-1}"
before="${BEFORE:-}"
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
if [ -n "$before" ] && [ ! -x "$before/core/tovrin-page-server" ]; then
  echo "$before holds no core/tovrin-page-server" >&2
  exit 2
fi

cmake --preset release >/dev/null
# Off the benchmark cores, as every build on this machine.
nice -n 5 taskset -c 2-14 cmake --build build/release --target tovrin-page-server -j3 >/dev/null

. bench/lib.sh

mkfifo "$work/in"
sleep 100000 >"$work/in" &
pids+=($!)
declare -A server_of base_of cookie_of
start_server() {  # label, build folder
  local label=$1 boot
  mkdir -m 700 -p "$work/$label/state" "$work/$label/data"
  XDG_STATE_HOME="$work/$label/state" TOVRIN_DATA_DIR="$work/$label/data" \
    "${prio[@]}" taskset -c "$server_cpu" "$2/core/tovrin-page-server" <"$work/in" >"$work/$label/addresses" 2>/dev/null &
  server_of[$label]=$!
  pids+=("${server_of[$label]}")
  for _ in $(seq 50); do [ "$(wc -l <"$work/$label/addresses")" -ge 2 ] && break; sleep 0.1; done
  base_of[$label]=$(sed -n 1p "$work/$label/addresses")
  boot=$(sed -n 2p "$work/$label/addresses")
  cookie_of[$label]="Cookie: tovrin_launch=${boot##*/}"
  curl -s -o /dev/null "$boot"
}
labels=()
if [ -n "$before" ]; then
  start_server before "$before"
  labels+=(before)
fi
start_server after build/release
labels+=(after)

# The page and head nginx answers: the page server's, copied where nginx's
# workers (user nobody) can read them.
site="$work/site"
chmod 711 "$work"
mkdir -m 755 "$site"
curl -s -D "$work/after/head.txt" -o "$site/page.html" -H "${cookie_of[after]}" "${base_of[after]}/no/such/page"
chmod 644 "$site/page.html"
status=$(awk 'NR == 1 {print $2}' "$work/after/head.txt")
# Each header the page server sends, but those nginx writes itself.
headers=$(tr -d '\r' <"$work/after/head.txt" | awk -F': ' 'NR > 1 && NF >= 2 {
    name = tolower($1)
    if (name == "content-length" || name == "content-type" || name == "connection") next
    value = substr($0, length($1) + 3)
    if (name == "x-request-id") value = "$request_uuid"
    gsub(/"/, "\\\"", value)
    printf "    add_header %s \"%s\" always;\n", $1, value
  }')
content_type=$(tr -d '\r' <"$work/after/head.txt" | awk -F': ' 'tolower($1) == "content-type" {print substr($0, length($1) + 3)}')
port=$(free_port)
cat >"$work/nginx.conf" <<EOF
worker_processes $workers;
daemon off;
pid $work/nginx.pid;
error_log $work/nginx-error.log;
events { worker_connections 1024; }
http {
  access_log off;
  server_tokens off;
  etag off;
  keepalive_requests 1000000000;
  keepalive_timeout 75s;
  client_body_temp_path $work/body;
  proxy_temp_path $work/proxy;
  fastcgi_temp_path $work/fastcgi;
  uwsgi_temp_path $work/uwsgi;
  scgi_temp_path $work/scgi;
  types { }
  default_type "$content_type";
  # The page server's request ids are UUIDs: nginx's own, written as one.
  map \$request_id \$request_uuid {
    "~^(?<a>.{8})(?<b>.{4})(?<c>.{4})(?<d>.{4})(?<e>.{12})\$" "\$a-\$b-\$c-\$d-\$e";
  }
  server {
    listen 127.0.0.1:$port;
    root $site;
$headers
    error_page $status /page.html;
    location = /page.html { internal; }
    location / { return $status; }
  }
}
EOF
"${prio[@]}" taskset -c "$server_cpu" "$nginx_bin" -c "$work/nginx.conf" -p "$work" &
pids+=($!)
sleep 0.5
nginx_url="http://127.0.0.1:$port/no/such/page"

echo "the page server's answer:"
curl -s -D - -o "$work/ours.html" -H "${cookie_of[after]}" "${base_of[after]}/no/such/page" | tr -d '\r' | sed 's/^/  /'
echo "nginx's answer:"
curl -s -D - -o "$work/theirs.html" -H "X-Bench: 1" "$nginx_url" | tr -d '\r' | sed 's/^/  /'
if cmp -s "$work/ours.html" "$work/theirs.html"; then
  echo "the bodies are the same $(wc -c <"$work/ours.html") bytes"
else
  echo "the bodies differ: $(wc -c <"$work/ours.html") and $(wc -c <"$work/theirs.html") bytes" >&2
  exit 1
fi

rss() { awk '/VmRSS/ {print $2}' "/proc/${server_of[after]}/status"; }
run() {  # url, extra header -> requests a second, p99, errors
  "${prio[@]}" taskset -c "$wrk_cpu" wrk -t"$wrk_threads" -c"$connections" -d"${seconds}s" --latency -H "$2" "$1" |
    awk '/Requests\/sec/ {rps=$2} /^ +99%/ {p99=$2}
         /Socket errors/ {for (i = 3; i <= NF; i++) if ($i ~ /^[0-9]+,?$/) bad+=$i}
         END {print rps, p99, bad + 0}'
}
# p99 as wrk prints it (850.00us, 1.20ms) in milliseconds.
in_ms() { awk -v t="$1" 'BEGIN { v = t + 0; if (t ~ /us$/) v /= 1000; else if (t ~ /[^m]s$/) v *= 1000; printf "%.3f", v }'; }
spread() { sort -g | awk '{v[NR]=$1} END {printf "%.3f / %.3f / %.3f", v[1], (NR % 2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2), v[NR]}'; }
before_rss=$(rss)
echo "servers: $workers worker(s) each on cores $server_cpu; wrk: $wrk_threads thread(s) on cores $wrk_cpu, $connections connections, $seconds s a run"
printf '%-5s %-12s %12s %10s %8s %7s\n' run server requests/s p99 errors ratio
declare -A rates p99s ratios
for round in $(seq "$runs"); do
  read -r theirs theirs_p99 theirs_bad < <(run "$nginx_url" "X-Bench: 1")
  printf '%-5s %-12s %12s %10s %8s\n' "$round" nginx "$theirs" "$theirs_p99" "$theirs_bad"
  rates[nginx]+="$theirs "
  p99s[nginx]+="$(in_ms "$theirs_p99") "
  for label in "${labels[@]}"; do
    read -r ours ours_p99 ours_bad < <(run "${base_of[$label]}/no/such/page" "${cookie_of[$label]}")
    ratio=$(echo "$ours / $theirs" | bc -l)
    printf '%-5s %-12s %12s %10s %8s %7.2f\n' "$round" "page $label" "$ours" "$ours_p99" "$ours_bad" "$ratio"
    rates[$label]+="$ours "
    p99s[$label]+="$(in_ms "$ours_p99") "
    ratios[$label]+="$ratio "
  done
done
echo "over $runs runs, min / median / max:"
for label in nginx "${labels[@]}"; do
  name=$label
  [ "$label" = nginx ] || name="page server ($label)"
  printf '  %-20s requests/s %s, p99 %s ms' "$name" "$(printf '%s\n' ${rates[$label]} | spread)" "$(printf '%s\n' ${p99s[$label]} | spread)"
  [ "$label" = nginx ] || printf ', of nginx'"'"'s requests/s %s' "$(printf '%s\n' ${ratios[$label]} | spread)"
  printf '\n'
done
printf 'page server (after) resident memory %d KiB before, %d KiB after\n' "$before_rss" "$(rss)"
