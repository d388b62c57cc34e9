#!/usr/bin/env bash
# The Debian package as a user meets it on a clean Debian 12, run on demand
# (not in CI: it needs root and the Debian archive, and takes minutes):
#   1. builds the package (scripts/package.sh) and the x tool of the tests,
#      and checks the program it holds with hardening-check (PIE, stack
#      protector, fortified functions, RELRO, immediate binding) and the
#      package with lintian (no error or warning);
#   2. makes a minimal Debian 12 root with debootstrap and installs the
#      package there with apt-get, Recommends included, as apt-get does;
#   3. starts the window as a user of that root, under Xvfb, in a private
#      network namespace, with a stand-in x-www-browser that records its
#      argument; checks the window's WM_CLASS and icon; presses the sign-in
#      button and sees the stand-in started with the service's sign-in page;
#      takes a screenshot and closes the window;
#   4. removes the package and checks that `xdg-mime query default` names,
#      for either link scheme, nothing that is gone.
#
#   sudo bash scripts/check-package.sh [build folder]   # or BUILD_DIR; build/release by default
#
# A relative build folder is taken in the checkout, an absolute one as it is.
#
# MIRROR is the Debian archive (http://deb.debian.org/debian by default).
# Installs debootstrap, the X tools it drives the window with, devscripts
# (hardening-check) and lintian when they are missing. The screenshot and the logs (its own, the program's output
# and the program's log file) go to <build>/check-package/; the last line
# says whether the check passed.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
build=${1:-${BUILD_DIR:-build/release}}
# A relative folder is the checkout's, as package.sh takes it.
case $build in /*) ;; *) build=$here/$build ;; esac
mirror=${MIRROR:-http://deb.debian.org/debian}
[ "$(id -u)" -eq 0 ] || { echo "check-package.sh: run it as root (debootstrap, chroot and namespaces need it)" >&2; exit 1; }

# Its own mount namespace: what it mounts goes when it ends, whatever happens.
if [ -z "${CHECK_PACKAGE_NS:-}" ]; then
  CHECK_PACKAGE_NS=1 exec unshare --mount --propagation private bash "$here/scripts/check-package.sh" "$@"
fi

out=$build/check-package
rm -rf "$out"
mkdir -p "$out"
log=$out/check.log
: > "$log"
say() { echo "check-package: $*" | tee -a "$log"; }
fail() { say "FAILED: $*"; exit 1; }
quietly() { "$@" >> "$log" 2>&1 || fail "$* (see $log)"; }

missing=()
for tool in debootstrap:debootstrap Xvfb:xvfb xdotool:xdotool xprop:x11-utils ip:iproute2 nsenter:util-linux \
            hardening-check:devscripts lintian:lintian; do
  command -v "${tool%%:*}" > /dev/null || missing+=("${tool#*:}")
done
if [ ${#missing[@]} -gt 0 ]; then
  say "installing ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive quietly apt-get install -y --no-install-recommends "${missing[@]}"
fi

say "building the package in $build"
deb=$(bash scripts/package.sh "$build" 2>> "$log" | tail -n 1) || fail "scripts/package.sh (see $log)"
quietly cmake --build "$build" --target desktop_x_tool
xtool=$build/desktop/desktop_x_tool
say "package $(basename "$deb"), commit $(git rev-parse --short HEAD), sha256 $(sha256sum "$deb" | cut -d' ' -f1)"

unpacked=$(mktemp -d)
dpkg-deb -x "$deb" "$unpacked"
# Debian 12's hardening flags (dpkg-buildflags, hardening=+all) have no
# control-flow protection, which hardening-check also asks for by default.
hardening-check --nocfprotection "$unpacked/usr/bin/tovrin-launcher" >> "$log" 2>&1 || fail "hardening-check (see $log)"
rm -rf "$unpacked"
say "hardening-check: PIE, stack protector, fortified functions, RELRO and immediate binding"
lintian --fail-on error,warning "$deb" >> "$log" 2>&1 || fail "lintian (see $log)"
say "lintian: no error or warning"

root=$(mktemp -d /var/tmp/tovrin-check-XXXXXX)
chmod 0755 "$root"  # its "/", which the user of the root must reach
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null || true; done
  wait 2> /dev/null || true
  # Nothing below the root may still be mounted when it is removed.
  umount --recursive "$root/proc" "$root/sys" "$root/dev" "$root/tmp/.X11-unix" 2> /dev/null || true
  if ! findmnt -rn -o TARGET | grep -q "^$root/"; then rm -rf --one-file-system "$root"; fi
}
trap cleanup EXIT
in_root() { chroot "$root" "$@"; }

say "making a minimal Debian 12 root from $mirror (minutes)"
quietly debootstrap --variant=minbase bookworm "$root" "$mirror"
cat > "$root/etc/apt/sources.list" << SOURCES
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb http://deb.debian.org/debian-security bookworm-security main
SOURCES
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
mount -t sysfs sys "$root/sys"
mount --rbind /dev "$root/dev"
quietly in_root apt-get update

say "installing the package with apt-get"
cp "$deb" "$root/tmp/"
DEBIAN_FRONTEND=noninteractive quietly in_root apt-get install -y "/tmp/$(basename "$deb")"
in_root dpkg-query -W -f='${Version}\n' tovrin-launcher >> "$log"
for need in /usr/bin/xdg-open /usr/bin/pkexec /usr/share/metainfo/net.tovrin.launcher.metainfo.xml \
            /usr/share/icons/hicolor/48x48/apps/net.tovrin.launcher.png \
            /usr/share/icons/hicolor/256x256/apps/net.tovrin.launcher.png; do
  [ -e "$root$need" ] || fail "$need is not installed"
done
# What the user's desktop would bring: a session bus. The stand-in browser
# is the system's x-www-browser, as a browser package would register one.
DEBIAN_FRONTEND=noninteractive quietly in_root apt-get install -y --no-install-recommends dbus-daemon
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >> /tmp/browsed\n' > "$root/usr/local/bin/stand-in-browser"
chmod 0755 "$root/usr/local/bin/stand-in-browser"
quietly in_root update-alternatives --install /usr/bin/x-www-browser x-www-browser /usr/local/bin/stand-in-browser 100
quietly in_root useradd --create-home --shell /bin/sh player
as_player() {
  in_root runuser -u player -- env -i HOME=/home/player USER=player PATH=/usr/local/bin:/usr/bin:/bin \
    LANG=C.UTF-8 XDG_RUNTIME_DIR=/tmp/runtime-player "$@"
}
in_root install -d -m 0700 -o player -g player /tmp/runtime-player

display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1920x1080x24 -nolisten tcp -noreset >> "$log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -S "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
[ -S "/tmp/.X11-unix/X$display" ] || fail "Xvfb did not start"
export DISPLAY=:$display
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"

# Waits up to $1 seconds for the command after it; the limits give a loaded
# machine room and measure no speed.
wait_for() {
  local limit=$1; shift
  for _ in $(seq $((limit * 5))); do "$@" > /dev/null 2>&1 && return 0; sleep 0.2; done
  return 1
}
the_window() { xdotool search --onlyvisible --name '^Velmora$' 2> /dev/null | head -1; }
window_up() { [ -n "$(the_window)" ]; }

say "starting the window in a private network namespace"
port=9222
unshare --net --pid --fork --kill-child --mount-proc="$root/proc" bash -c '
  ip link set lo up || exit 1
  exec chroot "$0" runuser -u player -- env -i HOME=/home/player USER=player PATH=/usr/local/bin:/usr/bin:/bin \
    LANG=C.UTF-8 XDG_RUNTIME_DIR=/tmp/runtime-player DISPLAY="$1" WEBKIT_INSPECTOR_HTTP_SERVER=127.0.0.1:"$2" \
    dbus-run-session -- tovrin-launcher' "$root" "$DISPLAY" "$port" > "$out/launcher.out" 2>&1 &
launcher=$!
pids+=($launcher)
wait_for 120 window_up || fail "no window; the program wrote: $(tail -n 20 "$out/launcher.out")"
page() { nsenter --net="/proc/$launcher/ns/net" -- python3 desktop/tests/inspector.py "127.0.0.1:$port" "$1"; }
at() { [ "$(page 'document.readyState + " " + location.pathname')" = "\"complete $1\"" ]; }
wait_for 60 at /login || fail "no sign-in page: $(page 'location.href' 2>&1)"

class=$(xprop -id "$(the_window)" WM_CLASS)
[ "$class" = 'WM_CLASS(STRING) = "net.tovrin.launcher", "net.tovrin.launcher"' ] || fail "the window's $class"
# GTK may set the window's icons after the window shows.
has_icon() { xprop -len 100000000 -id "$(the_window)" _NET_WM_ICON | grep -q 'Icon (48 x 48)'; }
wait_for 30 has_icon || fail "the window has no icon of 48 pixels: $(xprop -id "$(the_window)" _NET_WM_ICON 2>&1 | head -c 200)"
say "the window's WM_CLASS is net.tovrin.launcher, and it has the package's icon"

spot=$(page "(() => { const r = document.querySelector('form[action\$=\"/login/steam\"] button').getBoundingClientRect();
                      return Math.round(r.left + r.width / 2) + ' ' + Math.round(r.top + r.height / 2); })()" | tr -d '"')
[ -n "$spot" ] || fail "no sign-in button"
eval "$(xdotool getwindowgeometry --shell "$(the_window)")"
xdotool mousemove $((X + ${spot% *})) $((Y + ${spot#* })) click 1
browsed() { grep -q '/launcher/auth?challenge=' "$root/tmp/browsed"; }
wait_for 60 browsed || fail "the system browser did not start; the program wrote: $(tail -n 20 "$out/launcher.out")"
say "the sign-in button started x-www-browser with $(cat "$root/tmp/browsed")"
wait_for 60 at /login/steam || fail "the window did not go on to the waiting page: $(page 'location.href')"
sleep 1  # the window paints the loaded page a moment later
"$xtool" shot "$out/signed-in-waiting.png" >> "$log" || fail "no screenshot"
say "screenshot $out/signed-in-waiting.png"
"$xtool" close "$(the_window)"
wait "$launcher" || fail "the program ended with status $? after its window closed"
cp "$root"/home/player/.local/share/net.tovrin.launcher/logs/launcher.*.log "$out/" 2> /dev/null || true

handler() { as_player xdg-mime query default "x-scheme-handler/$1"; }
for scheme in tovrin qorva; do
  [ "$(handler $scheme)" = net.tovrin.launcher.desktop ] || fail "the $scheme handler is '$(handler $scheme)'"
done
[ ! -e "$root/home/player/.local/share/applications/tovrin-launcher.desktop" ] || fail "the program wrote an entry of its own"
say "the link schemes go to the package's desktop entry"

say "removing the package"
DEBIAN_FRONTEND=noninteractive quietly in_root apt-get remove -y tovrin-launcher
for scheme in tovrin qorva; do
  named=$(handler $scheme)
  [ -z "$named" ] && continue
  entry=$(find "$root/usr/share/applications" "$root/usr/local/share/applications" \
               "$root/home/player/.local/share/applications" -name "$named" 2> /dev/null | head -1)
  [ -n "$entry" ] || fail "xdg-mime names $named for $scheme://, which is gone"
  program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry" | head -1)
  in_root sh -c "command -v '$program'" > /dev/null || fail "$named, the $scheme:// handler, runs $program, which is gone"
done
say "after the removal xdg-mime names no handler that is gone"
say "PASSED"
