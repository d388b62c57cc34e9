#!/usr/bin/env bash
# Runs a command on a virtual X server of its own. Xvfb takes a free display
# number itself (-displayfd), unique only among the servers of one network
# namespace (their abstract sockets): a server of another namespace may take
# the same number and replace the socket file /tmp/.X11-unix/X<N>, through
# which clients in a namespace of their own (tests/isolated.sh) reach X. So
# where the machine allows a mount namespace, the server and the command get
# a /tmp/.X11-unix of their own that no other server writes to. The root
# window carries a mark, TOVRIN_X_MARK, by which the command's tools can tell
# that they reach this server.
#   xvfb.sh [-s "<Xvfb arguments>"] <command> [argument...]
set -uo pipefail
server_args=(-screen 0 1280x1024x24)
if [ "${1:-}" = -s ]; then
  read -ra server_args <<< "$2"
  shift 2
fi

if [ -z "${TOVRIN_XVFB_INSIDE:-}" ]; then
  if [ "$(id -u)" -eq 0 ]; then
    private=(unshare --mount --propagation private)
  else
    private=(unshare --user --map-root-user --mount --propagation private)
  fi
  own_folder='mkdir -p /tmp/.X11-unix && mount -t tmpfs -o mode=1777,size=1m tovrin-x11 /tmp/.X11-unix'
  if "${private[@]}" sh -c "$own_folder" 2> /dev/null; then
    # Inside, as the user again once the folder is mounted, so that file
    # modes mean what they do outside.
    TOVRIN_XVFB_INSIDE=$(id -u):$(id -g) exec "${private[@]}" "$0" -s "${server_args[*]}" "$@"
  fi
  echo "xvfb.sh: no mount namespace here: the X server's socket file is the machine's /tmp/.X11-unix, which another server may replace" >&2
else
  mkdir -p /tmp/.X11-unix && mount -t tmpfs -o mode=1777,size=1m tovrin-x11 /tmp/.X11-unix \
    || { echo "xvfb.sh: no socket folder of its own" >&2; exit 1; }
fi
as_self=()
if [ -n "${TOVRIN_XVFB_INSIDE:-}" ] && [ "${TOVRIN_XVFB_INSIDE%%:*}" != "$(id -u)" ]; then
  as_self=(unshare --user "--map-user=${TOVRIN_XVFB_INSIDE%%:*}" "--map-group=${TOVRIN_XVFB_INSIDE#*:}")
fi
unset TOVRIN_XVFB_INSIDE

# A server whose last client leaves resets, and refuses the connections that
# come meanwhile, and forgets the mark.
[[ " ${server_args[*]} " == *" -noreset "* ]] || server_args+=(-noreset)

number=$(mktemp)
said=$(mktemp)
trap 'rm -f "$number" "$said"' EXIT
Xvfb -displayfd 3 -nolisten tcp "${server_args[@]}" 3> "$number" > "$said" 2>&1 &
server=$!
trap 'kill "$server" 2> /dev/null; wait "$server" 2> /dev/null; rm -f "$number" "$said"' EXIT
trap 'exit 143' TERM INT HUP
# Xvfb writes the number once it takes connections; a loaded machine may
# take a while.
for (( end = SECONDS + 60; SECONDS < end; )); do
  [ -s "$number" ] && break
  kill -0 "$server" 2> /dev/null || { echo "xvfb.sh: Xvfb did not start: $(tail -n 5 "$said")" >&2; exit 1; }
  sleep 0.05
done
[ -s "$number" ] || { echo "xvfb.sh: Xvfb gave no display in 60 s: $(tail -n 5 "$said")" >&2; exit 1; }
export DISPLAY=":$(tr -d '\n' < "$number")"
TOVRIN_X_MARK=$(od -An -N8 -tx8 /dev/urandom | tr -d ' \n')
export TOVRIN_X_MARK
xprop -root -f TOVRIN_X_MARK 8s -set TOVRIN_X_MARK "$TOVRIN_X_MARK" || { echo "xvfb.sh: the display $DISPLAY takes no mark" >&2; exit 1; }
"${as_self[@]}" "$@"
