#!/usr/bin/env bash
# Runs a test in a PID and a network namespace of its own where the machine
# allows them (as root, or as a user in a user namespace mapped back to that
# user): the test sees only its own processes, and has a loopback of its
# own, so no port and no process of anything else on the machine (another
# test, scripts/run.sh, a game) reaches it. Unix sockets are files: the X
# server and the session bus outside are still reached. Where namespaces
# cannot be had the test runs as it is, and says so. With TOVRIN_HOSTS_FILE
# set, that file stands in for /etc/hosts inside the namespace (never
# outside it).
#   isolated.sh <program> [argument...]
#   isolated.sh --check    exits 0 where namespaces can be had
set -uo pipefail

if [ "$(id -u)" -eq 0 ]; then
  isolate=(unshare --pid --fork --mount-proc --net --kill-child)
  as_self=()
else
  isolate=(unshare --user --map-root-user --pid --fork --mount-proc --net --kill-child)
  # Back to the user's own id inside, so that file modes mean what they do outside.
  as_self=(unshare --user "--map-user=$(id -u)" "--map-group=$(id -g)")
fi

can_isolate() { "${isolate[@]}" ip link set lo up 2> /dev/null; }

if [ "${1:-}" = --check ]; then
  can_isolate
  exit $?
fi

if can_isolate; then
  # The shell stays the namespace's first process, which reaps the orphans
  # of the test's children as init does; a fresh network namespace starts
  # with its loopback down.
  "${isolate[@]}" bash -c 'ip link set lo up || exit 1
    if [ -n "${TOVRIN_HOSTS_FILE:-}" ]; then mount --bind "$TOVRIN_HOSTS_FILE" /etc/hosts || exit 1; fi
    "$@" & wait $!' isolated "${as_self[@]}" "$@" &
  # unshare holds off the signals that end a test (a time-out's), and the
  # namespace's first process ignores them: they end the whole namespace.
  trap 'kill -KILL $! 2> /dev/null' TERM INT HUP
  while :; do
    wait $!
    status=$?
    kill -0 $! 2> /dev/null || exit $status
  done
fi
echo "isolated.sh: no namespaces here: $(basename "$1")${2:+ $2} runs unisolated, beside the machine's other processes and ports" >&2
exec "$@"
