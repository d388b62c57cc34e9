#!/usr/bin/env bash
# Runs a command on a virtual X server of its own. Xvfb takes a free display
# number itself (-displayfd), so tests started at once never pick the same
# one (as xvfb-run -a may), and each sees only its own windows.
#   xvfb.sh [-s "<Xvfb arguments>"] <command> [argument...]
set -uo pipefail
server_args=(-screen 0 1280x1024x24)
if [ "${1:-}" = -s ]; then
  read -ra server_args <<< "$2"
  shift 2
fi

number=$(mktemp)
trap 'rm -f "$number"' EXIT
Xvfb -displayfd 3 -nolisten tcp "${server_args[@]}" 3> "$number" > /dev/null 2>&1 &
server=$!
trap 'kill "$server" 2> /dev/null; wait "$server" 2> /dev/null; rm -f "$number"' EXIT
trap 'exit 143' TERM INT HUP
# Xvfb writes the number once it takes connections; a loaded machine may
# take a while.
for _ in $(seq 600); do
  [ -s "$number" ] && break
  kill -0 "$server" 2> /dev/null || { echo "xvfb.sh: Xvfb did not start" >&2; exit 1; }
  sleep 0.05
done
[ -s "$number" ] || { echo "xvfb.sh: Xvfb gave no display in 30 s" >&2; exit 1; }
export DISPLAY=":$(tr -d '\n' < "$number")"
"$@"
