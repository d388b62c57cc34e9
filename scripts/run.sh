#!/usr/bin/env bash
# Installs what the program needs, builds the release build and opens the
# launcher's window. A build without a service address (a development
# build) calls the service at http://localhost:8000: the development service
# with its sample records (and a replay host with the sample match's demo)
# then runs there for as long as the window is open.
# On a machine without a default browser, or as root (where browsers refuse
# to start), the window's sign-in button opens a stand-in browser that signs
# the sample player in.
set -euo pipefail
cd "$(dirname "$0")/.."

fake=0
if [ -z "${TOVRIN_API_URL:-}" ] && ! grep -qs '^TOVRIN_API_URL:[A-Z]*=..*' build/release/CMakeCache.txt; then
  fake=1
  echo "Development build without a service address: starting the development service with sample records on http://127.0.0.1:8000 and pointing the launcher at it."
fi

bash scripts/install-deps.sh
cmake --preset release
# Only the programs started below; scripts/test.sh builds the rest.
cmake --build build/release --target tovrin-launcher tovrin-fake-service

launcher=$PWD/build/release/desktop/tovrin-launcher

# Whether the desktop names a program for web addresses, as the launcher's
# opener looks it up.
has_browser() {
  [ -n "$(xdg-mime query default x-scheme-handler/https 2>/dev/null)" ] ||
    [ -n "$(xdg-settings get default-web-browser 2>/dev/null)" ]
}

if [ "$fake" = 1 ]; then
  fake_out=$(mktemp)
  build/release/tests/fakes/tovrin-fake-service 8000 > "$fake_out" 2>&1 &
  fake_pid=$!
  trap 'kill "$fake_pid" 2>/dev/null || true; rm -f "$fake_out"' EXIT
  # The window must not talk to whatever else holds the port.
  for _ in $(seq 100); do
    grep -q 'sample records' "$fake_out" && break
    if ! kill -0 "$fake_pid" 2>/dev/null; then
      cat "$fake_out" >&2
      echo "The development service could not start on port 8000 (is another program using it?)." >&2
      exit 1
    fi
    sleep 0.1
  done
  # The window's demo downloads go to the service's own replay host, which a
  # development build reaches on loopback only when told its port.
  TOVRIN_REPLAY_PORT=$(sed -n 's/.*replay host on port \([0-9]*\).*/\1/p' "$fake_out")
  export TOVRIN_REPLAY_PORT

  if [ "$(id -u)" -eq 0 ] || ! has_browser; then
    # The stand-in browser loads the page it is given and follows the
    # sign-in page's button as a browser hands on a tovrin:// link: to the
    # launcher, whose running window takes it. It is the desktop's browser
    # for this window only (the search paths below), never for the user's.
    stand_in=$PWD/build/release/dev-browser
    mkdir -p "$stand_in/applications" "$stand_in/config"
    cat > "$stand_in/browser.sh" <<EOS
#!/bin/sh
link=\$(curl -fsS "\$1" | sed -n 's/.*id="sign-in" href="\\([^"]*\\)".*/\\1/p')
if [ -n "\$link" ]; then exec "$launcher" "\$link"; fi
echo "The development build's stand-in browser does not show \$1; open it in a browser of your own." >&2
EOS
    chmod +x "$stand_in/browser.sh"
    exec_path=$(printf '%s' "$stand_in/browser.sh" | sed 's/[\\"`$]/\\\\&/g')
    printf '[Desktop Entry]\nType=Application\nName=Stand-in browser of the development build\nExec="%s" %%u\nNoDisplay=true\nMimeType=x-scheme-handler/http;x-scheme-handler/https;\n' \
      "$exec_path" > "$stand_in/applications/tovrin-dev-browser.desktop"
    printf '[Default Applications]\nx-scheme-handler/http=tovrin-dev-browser.desktop\nx-scheme-handler/https=tovrin-dev-browser.desktop\n' \
      | tee "$stand_in/config/mimeapps.list" > "$stand_in/applications/mimeapps.list"
    export XDG_DATA_DIRS="$stand_in:${XDG_DATA_DIRS:-/usr/local/share:/usr/share}"
    export XDG_CONFIG_DIRS="$stand_in/config:${XDG_CONFIG_DIRS:-/etc/xdg}"
    if [ "$(id -u)" -eq 0 ]; then why="Running as root, where browsers do not start"; else why="No default browser"; fi
    echo "$why: the sign-in button opens a stand-in browser that signs in as the sample player."
  fi
fi

# A second start hands its arguments (a tovrin:// link) to the running
# window over the session bus; without one, the window gets a bus of its own.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && [ ! -S "${XDG_RUNTIME_DIR:-/run/user/$(id -u)}/bus" ] &&
  command -v dbus-run-session > /dev/null; then
  dbus-run-session -- "$launcher" "$@"
else
  "$launcher" "$@"
fi
