#!/usr/bin/env bash
# Whole-program tests of tovrin-launcher: each case runs the program under
# Xvfb with a private D-Bus session and private home folders, and reads its
# windows with xdotool and its log file.
#   desktop_e2e.sh <case> <launcher> <fake service> <x tool> <artefact folder>
set -uo pipefail
case_name=$1 launcher=$2 fake=$3 xtool=$4 artefacts=$5
here=$(cd "$(dirname "$0")" && pwd)

if [ -z "${TOVRIN_E2E_WORK:-}" ]; then
  # Private folders for the program and for what the session bus starts.
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  export TOVRIN_E2E_WORK=$work
  export HOME=$work/home XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state
  export XDG_CACHE_HOME=$work/cache XDG_RUNTIME_DIR=$work/run NO_AT_BRIDGE=1
  mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_STATE_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  screen=1920x1080x24
  [ "$case_name" = small_screen ] && screen=960x540x24
  case $case_name in folder_dialog|file_field) screen=1024x680x24 ;; esac
  # The file field's chooser is read and driven through the accessibility
  # bus, which GTK then joins.
  [ "$case_name" = file_field ] && unset NO_AT_BRIDGE
  # The game watch and the carry-over read the whole process table, and the
  # fakes take ports: each case sees only its own processes and its own
  # loopback where namespaces can be had (X and D-Bus are reached by their
  # socket files).
  # -noreset: an X server whose last client leaves resets, and refuses the
  # connections that come meanwhile; the cases' short xdotool clients leave
  # while the program starts.
  # The case's bound, far past what a loaded machine takes.
  timeout "${TOVRIN_E2E_SECONDS:-300}" "$here/../../tests/xvfb.sh" -s "-screen 0 $screen -noreset" dbus-run-session -- \
    "$here/../../tests/isolated.sh" "$0" "$@"
  exit $?
fi

work=$TOVRIN_E2E_WORK
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  [ -n "${log_dir:-}" ] && cat "$log_dir"/launcher.*.log 2>/dev/null
  # What the program wrote itself: a sanitizer's report among it.
  [ -s "${work:-}/launcher.out" ] && { echo "== the program wrote:"; tail -n 60 "$work/launcher.out"; }
  exit 1
}
export TOVRIN_LOG=debug
# GTK and WebKit keep memory to the end on purpose; the libraries' own tests
# look for leaks.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
log_dir=$XDG_DATA_HOME/net.tovrin.launcher/logs

# Waits up to $1 seconds for the command after it to succeed. The limits
# give a loaded machine room; they measure no speed. A wait that takes long
# says so, so that a case that runs out of its time shows where it was.
waited() { [ $((SECONDS - $1)) -lt 10 ] || echo "waited $((SECONDS - $1)) s for: ${*:2}"; }
wait_for() {
  local limit=$1 began=$SECONDS; shift
  for _ in $(seq $((limit * 5))); do "$@" && { waited "$began" "$@"; return 0; }; sleep 0.2; done
  echo "gave up after $((SECONDS - began)) s on: $*"
  return 1
}
# The same by the clock, for checks that take a while themselves (a script
# run in the page through the inspector).
wait_secs() {
  local end=$((SECONDS + $1)) began=$SECONDS; shift
  while [ "$SECONDS" -lt "$end" ]; do "$@" && { waited "$began" "$@"; return 0; }; sleep 0.5; done
  "$@" && return 0
  echo "gave up after $((SECONDS - began)) s on: $*"
  return 1
}
log_has() { grep -qF -- "$1" "$log_dir"/launcher.*.log 2>/dev/null; }
the_window() { xdotool search --onlyvisible --name '^Velmora$' 2>/dev/null | head -1; }
window_up() { [ -n "$(the_window)" ]; }

# The fake web service on a free port, for the test build that the cases
# which start it run (it calls the address TOVRIN_TEST_API_URL gives); its
# arguments go to the service (--replay-rate <bytes a second>).
start_service() {
  local port
  port=$(free_port)
  "$fake" "$port" "$@" > "$work/fake.out" 2>&1 &
  pids+=($!)
  # It makes its samples as it starts, which on a loaded machine may take a
  # while (15 s for the release build on two cores beside stress-ng).
  wait_secs 180 grep -q 'sample records' "$work/fake.out" || fail "the fake web service did not start: $(cat "$work/fake.out")"
  export TOVRIN_TEST_API_URL=http://127.0.0.1:$port
}
# What the case sees of its X server, for a failure's message.
x_seen() {
  echo "DISPLAY=$DISPLAY; X sockets: $(ls /tmp/.X11-unix 2> /dev/null | tr '\n' ' ')"
  if xdpyinfo > /dev/null 2>&1; then echo "the display answers"; else echo "the display does not answer"; fi
  echo "its mark: $(xprop -root TOVRIN_X_MARK 2>&1), the test's: ${TOVRIN_X_MARK:-none}"
}
# Before the tools press keys or the mouse: they reach the case's own X
# server (tests/xvfb.sh marked its root window) and see the launcher's
# window there, so what they press reaches the launcher.
on_our_x() {
  [ "$(xprop -root TOVRIN_X_MARK 2> /dev/null)" = "TOVRIN_X_MARK(STRING) = \"${TOVRIN_X_MARK:-}\"" ] \
    || fail "the tools reach another X server than the case's own: $(x_seen)"
  local shown
  shown=$(xprop -id "$(the_window)" _NET_WM_PID 2> /dev/null | sed -n 's/.* = //p')
  [ "$shown" = "$launcher_pid" ] || fail "the tools see no window of the launcher (process $launcher_pid) but '$shown': $(x_seen)"
}
start_launcher() {
  "$launcher" "$@" > "$work/launcher.out" 2>&1 &
  launcher_pid=$!
  pids+=($launcher_pid)
  wait_for 60 window_up || fail "no window; the program wrote: $(tail -n 20 "$work/launcher.out")
$(x_seen)"
}
# The session a player signed in before leaves for the launcher's start;
# with "later", the first-run setup put off as well.
keep_session() {
  mkdir -p -m 700 "$XDG_STATE_HOME/qorva"
  (umask 077 && printf 'session-1\n' > "$XDG_STATE_HOME/qorva/session-dev")
  [ "${1:-}" != later ] || printf '{"version":1,"later":true}\n' > "$XDG_STATE_HOME/qorva/setup-dev.json"
}
# Closes the window as a window manager would; sets exit_code.
close_and_wait() {
  "$xtool" close "$(the_window)"
  exit_code=0
  wait "$launcher_pid" || exit_code=$?
}
# The page is read and clicked through WebKit's remote inspector, with the
# system's Python: a version manager's wrapper would start slowly each time.
py=/usr/bin/python3
[ -x "$py" ] || py=python3
free_port() { "$py" -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
# Starts the launcher with WebKit's inspector on a port of its own and waits
# for its first page; page <script> then runs a script there and prints its
# answer.
start_inspected() {
  port=$(free_port)
  WEBKIT_INSPECTOR_HTTP_SERVER=127.0.0.1:$port start_launcher
  wait_for 60 log_has "the launcher window shows its first page" || fail "no page"
}
page() { "$py" "$here/inspector.py" "127.0.0.1:$port" "$1"; }
geometry() { xdotool getwindowgeometry "$(the_window)" | sed -n 's/.*Geometry: //p'; }
# A GTK file chooser of the launcher read and driven through the
# accessibility bus (chooser.py), and the X window that has the keyboard.
drive_chooser() { timeout 120 "$py" "$here/chooser.py" "$@" 2>&1; }
x_focus() {
  local focus top
  focus=$(xdotool getwindowfocus -f 2> /dev/null)
  top=$(xdotool getwindowfocus 2> /dev/null)
  case $focus in
    ''|0) echo "no window" ;;
    1) echo "the window under the pointer (PointerRoot)" ;;
    *) echo "window $focus${top:+, in the window $top '$(xdotool getwindowname "$top" 2> /dev/null)'}" ;;
  esac
}
# The desktop's browser for the sign-in: a script that loads the page it is
# given and follows the sign-in page's button as a browser does with a link
# of a scheme it does not show: it hands it to xdg-open. What it was given
# is kept in $work/browsed.
use_signing_browser() {
  mkdir -p "$XDG_DATA_HOME/applications"
  cat > "$work/browser.sh" <<EOS
#!/bin/sh
printf '%s\\n' "\$1" >> "$work/browsed"
link=\$(curl -fsS "\$1" | sed -n 's/.*id="sign-in" href="\\([^"]*\\)".*/\\1/p')
[ -n "\$link" ] && exec xdg-open "\$link"
EOS
  chmod +x "$work/browser.sh"
  printf '[Desktop Entry]\nType=Application\nName=Browser\nExec=%s %%u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;\n' \
    "$work/browser.sh" > "$XDG_DATA_HOME/applications/browser.desktop"
  printf '[Default Applications]\nx-scheme-handler/http=browser.desktop\nx-scheme-handler/https=browser.desktop\n' \
    > "$XDG_CONFIG_HOME/mimeapps.list"
}
# On the sign-in page: a click of the mouse on the sign-in button, where the
# window shows it; then the session file holds the service's token.
press_sign_in() {
  spot=$(page "(() => { const r = document.querySelector('form[action\$=\"/login/steam\"] button').getBoundingClientRect();
                        return Math.round(r.left + r.width / 2) + ' ' + Math.round(r.top + r.height / 2); })()" | tr -d '"')
  [ -n "$spot" ] || fail "no sign-in button"
  eval "$(xdotool getwindowgeometry --shell "$(the_window)")"
  on_our_x
  xdotool mousemove $((X + ${spot% *})) $((Y + ${spot#* })) click 1
  wait_for 30 grep -q '/launcher/auth?challenge=' "$work/browsed" 2>/dev/null || fail "no browser opened"
  signed_in() { [ "$(cat "$XDG_STATE_HOME/qorva/session-dev" 2>/dev/null)" = session-1 ]; }
  wait_for 30 signed_in || fail "not signed in; the browser was given $(cat "$work/browsed")"
}

# On the match list, with page and at of the case: the download button of
# the sample Valve match ($valve), pressed after the script's answer.
to_matches() {
  page "location.href = location.origin + '/dashboard/matches'; true" > /dev/null
  wait_secs 60 at /dashboard/matches || fail "no match list: $(page 'location.href')"
}
press_download() {
  page "(() => { const b = document.querySelector('li[data-download=\"$valve\"] form[action\$=\"/dashboard/matches/download\"] button');
                 if (b) setTimeout(() => b.click(), 100); return !!b; })()" | grep -qx true || fail "no download button"
}

case $case_name in
  sign_in_page)
    start_service
    start_launcher
    wait_for 60 log_has "the launcher window shows its first page" || fail "no page"
    # A loaded machine may paint the page a while after it has loaded.
    styled() {
      shot=$("$xtool" shot "$artefacts/sign-in.png") || fail "no screenshot"
      [ "${shot#colours }" -gt 50 ]
    }
    wait_for 30 styled || fail "the window shows a bare page ($shot)"
    log_has "launcher starting version=0.2.0-dev channel=Dev" || fail "no start line"
    close_and_wait
    [ "$exit_code" = 0 ] || fail "exit code $exit_code after closing the window"
    ;;
  large_screen)
    start_launcher
    [ "$(geometry)" = 1280x800 ] || fail "geometry $(geometry)"
    xprop -id "$(the_window)" _MOTIF_WM_HINTS | grep -q '0x2, 0x0, 0x0' || fail "decorated: $(xprop -id "$(the_window)" _MOTIF_WM_HINTS)"
    xprop -id "$(the_window)" WM_NORMAL_HINTS | grep -q 'minimum size: 1024 by 680' || fail "minimum: $(xprop -id "$(the_window)" WM_NORMAL_HINTS)"
    ;;
  window_identity)
    # Docks match a window to its desktop entry by WM_CLASS; the icon comes
    # from the theme, here the build's own hicolor folder.
    export XDG_DATA_DIRS=$(dirname "$launcher")/share:/usr/share
    start_launcher
    class=$(xprop -id "$(the_window)" WM_CLASS)
    [ "$class" = 'WM_CLASS(STRING) = "net.tovrin.launcher", "net.tovrin.launcher"' ] || fail "$class"
    grep -qx 'StartupWMClass=net.tovrin.launcher' "$here/../shell/net.tovrin.launcher.desktop" || fail "the entry names another class"
    # (-len: xprop cuts long properties short, and the 256 pixel icon comes first.)
    # GTK sets the icon once it has read the theme, which may come after the window.
    has_icon() { xprop -len 100000000 -id "$(the_window)" _NET_WM_ICON | grep -q "Icon ($1 x $1)"; }
    wait_secs 30 has_icon 48 || fail "no icon of 48 pixels"
    ;;
  small_screen)
    start_launcher
    [ "$(geometry)" = 960x540 ] || fail "geometry $(geometry)"
    xprop -id "$(the_window)" WM_NORMAL_HINTS | grep -q 'minimum size: 960 by 540' || fail "minimum: $(xprop -id "$(the_window)" WM_NORMAL_HINTS)"
    ;;
  second_start)
    start_launcher
    wait_for 60 log_has "the launcher window shows its first page" || fail "no page"
    before=$(grep -c 'started processing request.*path=/login ' "$log_dir"/launcher.*.log)
    timeout 30 "$launcher" tovrin://team/join/ABCDEFGHIJKLMNOP > "$work/second.out" 2>&1 || fail "the second start failed"
    [ "$(xdotool search --onlyvisible --name '^Velmora$' | wc -l)" = 1 ] || fail "a second window"
    # Signed out, the invite keeps its page for after the sign-in and shows the sign-in page.
    more() { [ "$(grep -c 'started processing request.*path=/login ' "$log_dir"/launcher.*.log)" -gt "$before" ]; }
    wait_for 20 more || fail "the link did not reach the first start"
    # The same through the desktop's link opener, as a browser hands it on
    # (xdg-open here runs without a desktop environment).
    before=$(grep -c 'started processing request.*path=/login ' "$log_dir"/launcher.*.log)
    timeout 30 xdg-open tovrin://team/join/ABCDEFGHIJKLMNOP > "$work/xdg.out" 2>&1 || fail "xdg-open failed: $(cat "$work/xdg.out")"
    wait_for 20 more || fail "the link xdg-open was given did not reach the first start"
    ;;
  render_helper)
    # Its input held open until it has said hello (a loaded machine may
    # take a while to start it); then the end of the input ends it.
    mkfifo "$work/helper.in"
    timeout 120 "$launcher" --render-helper < "$work/helper.in" > "$work/helper.out" 2> "$work/launcher.out" &
    helper=$!
    exec 7> "$work/helper.in"
    said() { [ -s "$work/helper.out" ] && head -1 "$work/helper.out" | grep -q .; }
    wait_for 60 said || fail "no hello from the render helper"
    [ -z "$(xdotool search --name '^Velmora$' 2>/dev/null)" ] || fail "a window"
    exec 7>&-
    status=0
    wait "$helper" || status=$?
    [ "$status" = 0 ] || fail "the render helper ended with $status at the end of its input (124: not at all)"
    out=$(head -1 "$work/helper.out")
    echo "$out" | grep -q '^{"hello":{"protocol":1,"renderer":8,' || fail "hello: $out"
    ;;
  data_carry_over)
    mkdir -p "$XDG_DATA_HOME/com.qorva.launcher/matches"
    echo match > "$XDG_DATA_HOME/com.qorva.launcher/matches/x"
    start_launcher
    [ -f "$XDG_DATA_HOME/net.tovrin.launcher/matches/x" ] || fail "not moved"
    log_has "carried over the old data" || fail "no log line"
    ;;
  editor_in_place)
    # While the previous program runs, its data is read where it is: the
    # arena editor it installed starts from its folder.
    old=$XDG_DATA_HOME/com.qorva.launcher
    mkdir -p "$old/editor" "$work/old"
    printf '#!/bin/sh\ntouch "%s/editor-started"\n' "$work" > "$old/editor/qorva-editor"
    chmod +x "$old/editor/qorva-editor"
    cp /bin/sleep "$work/old/tovrin"
    "$work/old/tovrin" 150 &
    pids+=($!)
    start_service
    keep_session later
    start_inspected
    page "(() => { const f = document.createElement('form'); f.method = 'post'; f.action = '/editor/open';
                   document.body.append(f); setTimeout(() => f.submit(), 100); return true; })()" > /dev/null \
      || fail "no form sent"
    wait_for 20 test -f "$work/editor-started" || fail "the editor in the previous program's folder did not start"
    [ ! -e "$XDG_DATA_HOME/net.tovrin.launcher/editor" ] || fail "the editor folder moved"
    ;;
  outside_links)
    # A recording handler of web addresses, as the desktop's default.
    mkdir -p "$XDG_DATA_HOME/applications"
    printf '#!/bin/sh\nprintf "%%s\\n" "$1" >> "%s/opened"\n' "$work" > "$work/record.sh"
    chmod +x "$work/record.sh"
    printf '[Desktop Entry]\nType=Application\nName=Recorder\nExec=%s %%u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;\n' \
      "$work/record.sh" > "$XDG_DATA_HOME/applications/recorder.desktop"
    printf '[Default Applications]\nx-scheme-handler/http=recorder.desktop\nx-scheme-handler/https=recorder.desktop\n' \
      > "$XDG_CONFIG_HOME/mimeapps.list"
    touch "$work/opened"
    # Links are clicked in the page through WebKit's remote inspector.
    start_inspected
    first=$(page 'location.href') || fail "the page cannot be reached: $first"
    base=${first%/login\"}
    base=${base#\"}
    click() {
      page "(() => { const a = document.createElement('a'); a.href = '$1'; a.target = '$2';
                     document.body.append(a); a.click(); a.remove(); return true; })()" > /dev/null || fail "no click on $1"
    }
    # href, target, what the handler receives (empty: nothing opens)
    cases=(
      "$base/licences|_blank|"
      "/licences|_blank|"
      "https://example.org/a?b=1|_self|https://example.org/a?b=1"
      "HTTPS://Example.org/Up|_self|https://example.org/Up"
      "http://127.0.0.1:65000/other-port|_self|http://127.0.0.1:65000/other-port"
      "https://example.org/new|_blank|https://example.org/new"
    )
    for c in "${cases[@]}"; do
      IFS='|' read -r href target expected <<< "$c"
      click "$href" "$target"
      # An outside link clicked after it shows that the click was handled.
      click "https://example.org/after" _self
      wait_for 20 grep -qx "https://example.org/after" "$work/opened" || fail "nothing reached the handler after $href"
      opened=$(grep -vx "https://example.org/after" "$work/opened")
      [ "$opened" = "$expected" ] || fail "$href ($target) opened '$opened', not '$expected'"
      : > "$work/opened"
      [ "$(page 'location.href')" = "$first" ] || fail "the page moved after $href: $(page 'location.href')"
      [ "$(xdotool search --onlyvisible --name '^Velmora$' | wc -l)" = 1 ] || fail "a second window after $href"
    done
    ;;
  update_offer)
    # The test build reads its release feed on loopback over TLS; the feed
    # offers a release one step up, signed now with the build's throwaway key.
    printf 'the new program' > "$work/package"
    minisign -S -s "$TOVRIN_FEED_KEY" -m "$work/package" -x "$work/package.minisig" -t "version:0.3.0" > /dev/null \
      || fail "the package could not be signed"
    # ({base} is the feed's own address, on a port it finds free.)
    printf '{"version":"v0.3.0","notes":"n","pub_date":"2026-12-01T10:00:00Z","platforms":{"linux-x86_64":{"url":"{base}package","signature":"%s"}}}' \
      "$(base64 -w0 "$work/package.minisig")" > "$work/feed.json"
    # The test build trusts the certificate TOVRIN_TEST_UPDATE_CA names: this
    # run's own feed host's.
    export TOVRIN_TEST_UPDATE_CA=$work/feed-ca.pem
    "$TOVRIN_FEED_HOST" 0 "$work/feed.json" "$TOVRIN_TEST_UPDATE_CA" "$work/package" > "$work/feed.out" 2>&1 &
    pids+=($!)
    wait_secs 180 grep -q 'release feed on' "$work/feed.out" || fail "the release feed did not start: $(cat "$work/feed.out")"
    export TOVRIN_TEST_UPDATE_URL=$(sed -n 's/^release feed on //p' "$work/feed.out")
    # Signed in against the fake web service: the session file as the vault
    # keeps it, holding the token the service hands out.
    start_service
    keep_session
    # The install replaces the program file: a copy of the test build runs.
    cp "$launcher" "$work/tovrin-launcher"
    launcher=$work/tovrin-launcher
    port=$(free_port)
    WEBKIT_INSPECTOR_HTTP_SERVER=127.0.0.1:$port start_launcher
    wait_for 60 log_has "update available version=0.3.0" || fail "no update offered"
    ! log_has "update check failed" || fail "a check failed"
    wait_for 60 log_has "the launcher window shows its first page" || fail "no page"
    # A signed-in page opened after the offer shows its banner, in the page's
    # language (the set-up wizard's: set-up is not done in a fresh state).
    origin=$(page 'location.origin') || fail "the page cannot be reached: $origin"
    page "location.href = $origin + '/setup/cs2'; true" > /dev/null || fail "no move to a signed-in page"
    on_sets() { [ "$(page 'document.readyState + " " + location.pathname')" = '"complete /setup/cs2"' ]; }
    wait_for 30 on_sets || fail "no signed-in page: $(page 'location.href')"
    banner=$(page "(() => { const form = document.querySelector('form[action\$=\"/update\"]');
                            return form ? form.parentElement.querySelector('span').textContent : ''; })()")
    lang=$(page 'document.documentElement.lang' | tr -d '"')
    text=$(sed -n 's/^launcher-update-available = //p' "$here/../../locales/$lang/launcher.ftl")
    [ -n "$text" ] || fail "no banner text for the page's language '$lang'"
    expected=$("$py" -c 'import json, sys; print(json.dumps(sys.argv[1].replace("{ $version }", "0.3.0")))' "$text")
    [ "$banner" = "$expected" ] || fail "the banner says $banner, not $expected"
    # Update now: the game server and the render helper are stopped before
    # the program file is replaced, then the program starts again (here the
    # "new program" is no program, so the restart ends it).
    # (Pressed after the script's answer: the page that leaves drops the inspector.)
    page "(() => { const form = document.querySelector('form[action\$=\"/update\"]');
                   if (form) setTimeout(() => form.requestSubmit(), 100); return !!form; })()" | grep -qx true \
      || fail "no update button"
    exit_code=0
    wait "$launcher_pid" || exit_code=$?
    [ "$(cat "$launcher")" = "the new program" ] || fail "the program file was not replaced"
    order=$(grep -oE "stopping the game server and the render helper before the update is installed|update installed; restarting" \
      "$log_dir"/launcher.*.log | tr '\n' '|')
    [ "$order" = "stopping the game server and the render helper before the update is installed|update installed; restarting|" ] \
      || fail "the install went: $order"
    ;;
  browser_sign_in)
    # The sign-in of a development build against the fake web service, as
    # after scripts/run.sh: a click on the window's sign-in button opens the
    # system browser at the fake's sign-in page; its button's tovrin://auth
    # link reaches the program through the desktop.
    use_signing_browser
    start_service
    start_inspected
    at() { [ "$(page 'document.readyState + " " + location.pathname')" = "\"complete $1\"" ]; }
    wait_for 30 at /login || fail "no sign-in page: $(page 'location.href')"
    press_sign_in
    # Set-up is not done in a fresh state: a signed-in window shows its first step.
    wait_for 30 at /setup/cs2 || fail "the window shows $(page 'location.href')"
    sleep 1  # the window paints the loaded page a moment later
    "$xtool" shot "$artefacts/browser-sign-in.png" > /dev/null || fail "no screenshot"
    ;;
  dev_replay)
    # The development build's road to the replay viewer, as after
    # scripts/run.sh: signed in through the browser, the sample match's
    # demo downloaded from the development service's replay host (which a
    # development build reaches on loopback once told its port), read into
    # the library, and its replay opened. First the replay host's port leads
    # nowhere: the download stops, and its row says why.
    use_signing_browser
    start_service
    replay_port=$(sed -n 's/.*replay host on port \([0-9]*\).*/\1/p' "$work/fake.out")
    [ -n "$replay_port" ] || fail "the service names no replay host: $(cat "$work/fake.out")"
    mkdir -p -m 700 "$XDG_STATE_HOME/qorva"
    printf '{"version":1,"later":true}\n' > "$XDG_STATE_HOME/qorva/setup-dev.json"
    valve=12345678-1234-4234-8234-123456789abd
    port=$(free_port)
    nowhere=$(free_port)
    while [ "$nowhere" = "$port" ]; do nowhere=$(free_port); done
    TOVRIN_REPLAY_PORT=$nowhere WEBKIT_INSPECTOR_HTTP_SERVER=127.0.0.1:$port start_launcher
    wait_for 60 log_has "the launcher window shows its first page" || fail "no page"
    page() { "$py" "$here/inspector.py" "127.0.0.1:$port" "$1" 2>/dev/null; }
    at() { [ "$(page 'document.readyState + " " + location.pathname')" = "\"complete $1\"" ]; }
    wait_secs 60 at /login || fail "no sign-in page: $(page 'location.href')"
    press_sign_in
    wait_secs 60 at /dashboard || fail "no dashboard after the sign-in: $(page 'location.href')"
    row_state() { page "document.querySelector('li[data-download=\"$valve\"]')?.dataset.state ?? ''" | tr -d '"'; }
    to_matches
    press_download
    # Four attempts, 22 s of pauses between them.
    stopped() { [ "$(row_state)" = download_stopped ]; }
    wait_secs 120 stopped || fail "the download did not stop: $(row_state)"
    log_has "demo downloads go to the development service's replay host on loopback" || fail "no loopback replay host"
    lang=$(page 'document.documentElement.lang' | tr -d '"')
    reason=$(sed -n 's/^matches-note-stopped-connection = //p' "$here/../../locales/$lang/matches.ftl")
    [ -n "$reason" ] || fail "no reason text for the page's language '$lang'"
    note=$(page "document.querySelector('li[data-download=\"$valve\"] .match-state > p')?.textContent ?? ''")
    expected=$("$py" -c 'import json, sys; print(json.dumps(sys.argv[1]))' "$reason")
    [ "$note" = "$expected" ] || fail "the stopped row says $note, not $expected"
    sleep 1  # the window paints the loaded page a moment later
    "$xtool" shot "$artefacts/dev-download-stopped.png" > /dev/null || fail "no screenshot"
    close_and_wait

    # Again with the development service's replay host.
    TOVRIN_REPLAY_PORT=$replay_port WEBKIT_INSPECTOR_HTTP_SERVER=127.0.0.1:$port start_launcher
    wait_secs 90 at /dashboard || fail "not signed in after a restart: $(page 'location.href')"
    to_matches
    press_download
    # Three rounds of real density: seconds to check and read, more under
    # the sanitizers on a busy machine. The page reloads itself as the work
    # moves on.
    # Once read, the row is the library's match (the only one), joined with the service's.
    ready_id() { page "document.querySelector('li[data-match][data-state=\"ready\"]')?.dataset.match ?? ''" | tr -d '"'; }
    read_in() { id=$(ready_id); [ -n "$id" ]; }
    wait_secs 240 read_in || fail "the downloaded match was not read: $(row_state)"
    log_has "a demo was downloaded and checked" || fail "no download logged"
    sleep 1
    "$xtool" shot "$artefacts/dev-match-row.png" > /dev/null || fail "no screenshot"
    # A moment of live play in the first round, after its first kill.
    page "location.href = location.origin + '/dashboard/matches/$id?round=1&t=40.0'; true" > /dev/null
    wait_secs 60 at "/dashboard/matches/$id" || fail "no replay page: $(page 'location.href')"
    loaded() { [ "$(page "document.querySelector('[data-replay-loading]')?.hidden === true")" = true ]; }
    wait_secs 120 loaded || fail "the replay did not load: $(page "document.querySelector('[data-replay-error]')?.hidden")"
    # Rounds, the players on the radar, the timeline; and the page's JSON
    # of a round, with the tracks of ten players.
    # A loaded machine may draw the radar's first frame a while after the
    # page has loaded: looked at until it shows all, for a while.
    replay_seen() {
      seen=$(page "(() => {
      const root = document.querySelector('[data-replay]');
      const canvas = root.querySelector('[data-replay-canvas]');
      const style = getComputedStyle(document.documentElement);
      const rgb = (name) => { const v = style.getPropertyValue(name).trim(); return [1, 3, 5].map((k) => parseInt(v.slice(k, k + 2), 16)); };
      const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      const count = (c) => { let n = 0; for (let i = 0; i < data.length; i += 4)
        if (data[i + 3] > 200 && Math.abs(data[i] - c[0]) < 12 && Math.abs(data[i + 1] - c[1]) < 12 && Math.abs(data[i + 2] - c[2]) < 12) n++;
        return n; };
      window.__round = null;
      fetch(root.dataset.roundsUrl + '1.json').then((r) => r.json()).then((j) => {
        window.__round = j.players.filter((p) => p && p.x.length > 1 && p.x.some((x) => x !== p.x[0])).length; });
      return [root.querySelectorAll('[data-replay-round]').length, root.querySelectorAll('.rp-pl').length,
              count(rgb('--color-side-ct')) > 50, count(rgb('--color-side-t')) > 50,
              Number(root.querySelector('[data-replay-lanes]').getAttribute('aria-valuemax')) > 0,
              root.querySelector('[data-replay-error]').hidden].join(' ');
    })()")
      [ "$seen" = '"3 10 true true true true"' ]
    }
    wait_secs 120 replay_seen || fail "the replay shows (rounds, players, CT drawn, T drawn, timeline, no error) ${seen:-nothing: the page did not answer}"
    round_json() { moving=$(page 'window.__round'); [ "$moving" != null ] && [ -n "$moving" ]; }
    wait_secs 120 round_json || fail "no round JSON"
    [ "$moving" = 10 ] || fail "the round's JSON holds $moving moving players, not 10"
    sleep 1
    "$xtool" shot "$artefacts/dev-replay.png" > /dev/null || fail "no screenshot"
    ;;
  close_during_download)
    # The window closed while a demo downloads from a slow replay host: the
    # program ends at once with status 0, keeps what came whole, and the
    # next start continues the download where it stopped.
    start_service --replay-rate 200000
    replay_port=$(sed -n 's/.*replay host on port \([0-9]*\).*/\1/p' "$work/fake.out")
    [ -n "$replay_port" ] || fail "the service names no replay host: $(cat "$work/fake.out")"
    keep_session later
    valve=12345678-1234-4234-8234-123456789abd
    downloads=$XDG_DATA_HOME/net.tovrin.launcher/matches/downloads
    port=$(free_port)
    page() { "$py" "$here/inspector.py" "127.0.0.1:$port" "$1" 2>/dev/null; }
    at() { [ "$(page 'document.readyState + " " + location.pathname')" = "\"complete $1\"" ]; }
    kept() { stat -c %s "$downloads"/valve-*.dem.bz2.part 2>/dev/null || echo 0; }
    # Closes the window and checks the end: status 0, and at once: the
    # download on the blocking pool heeds the end, so the runtime's end does
    # not wait out its bound for blocking work (which it would say in the
    # log). A time would measure the machine: a loaded one takes seconds
    # for the end that heeds, and one that waits out the bound ends in 4 s.
    close_at_once() {
      local began=$(date +%s%N)
      close_and_wait
      echo "closing the window $1 ended the program in $((($(date +%s%N) - began) / 1000000)) ms"
      [ "$exit_code" = 0 ] || fail "exit code $exit_code after closing the window $1"
      ! log_has "blocking work did not end in time after the end was asked for" \
        || fail "the program's end waited out blocking work after its window closed $1"
    }
    TOVRIN_REPLAY_PORT=$replay_port WEBKIT_INSPECTOR_HTTP_SERVER=127.0.0.1:$port start_launcher
    wait_for 60 log_has "the launcher window shows its first page" || fail "no page"
    wait_secs 60 at /dashboard || fail "not signed in: $(page 'location.href')"
    to_matches
    press_download
    began() { [ "$(kept)" -gt 0 ]; }
    wait_secs 60 began || fail "the download did not begin: $(grep 'replay host was asked' "$work/fake.out")"
    close_at_once "during a download"
    part=$(kept)
    [ "$part" -gt 0 ] || fail "no partial download kept"
    "$py" -c 'import json, sys; [json.load(open(f)) for f in sys.argv[1:]]' "$downloads"/valve-*.json \
      || fail "the download's meta file is not whole: $(ls "$downloads")"
    ! ls -a "$downloads" | grep -q '\.tmp-' || fail "a temporary was left: $(ls -a "$downloads")"

    TOVRIN_REPLAY_PORT=$replay_port WEBKIT_INSPECTOR_HTTP_SERVER=127.0.0.1:$port start_launcher
    wait_secs 90 at /dashboard || fail "not signed in after a restart: $(page 'location.href')"
    to_matches
    press_download
    continued() { grep -q "range=bytes=$part-\$" "$work/fake.out"; }
    wait_secs 60 continued || fail "the download did not continue from byte $part: $(grep 'replay host was asked' "$work/fake.out")"
    close_at_once "during the continued download"
    ;;
  title_bar)
    # Under a window manager, as on a desktop: the page's title bar moves the
    # window by a drag and maximises and restores it by a double click.
    openbox --sm-disable > "$work/openbox.out" 2>&1 &
    pids+=($!)
    wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
    wait_for 30 wm_up || fail "no window manager: $(cat "$work/openbox.out")"
    start_inspected
    win=$(the_window)
    place() { eval "$(xdotool getwindowgeometry --shell "$win")"; echo "$X,$Y ${WIDTH}x$HEIGHT"; }
    sized() { [ "$(place | cut -d' ' -f2)" = "$1" ]; }
    maximized() { xprop -id "$win" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_HORZ; }
    painted() { [ "$(page 'document.readyState')" = '"complete"' ]; }
    wait_for 30 painted || fail "the page did not load"
    eval "$(xdotool getwindowgeometry --shell "$win")"
    x0=$X y0=$Y
    on_our_x
    # A press that does not move is no drag; the move starts once it does.
    # The window manager moves the window by the pointer's travel after the
    # page has asked for the move, which a loaded machine may ask late: the
    # pointer goes on until the window has moved or 15 s have passed.
    moved() { eval "$(xdotool getwindowgeometry --shell "$win")"; [ $((X - x0)) -ge 30 ] && [ $((Y - y0)) -ge 30 ]; }
    xdotool mousemove $((x0 + 400)) $((y0 + 16)) mousedown 1 sleep 0.3 mousemove $((x0 + 420)) $((y0 + 30))
    for step in $(seq 60); do
      sleep 0.25
      xdotool mousemove $((x0 + 420 + step * 4)) $((y0 + 30 + step * 4))
      moved && break
    done
    xdotool mouseup 1
    wait_for 20 moved || fail "the drag did not move the window: $(place), from $x0,$y0"
    eval "$(xdotool getwindowgeometry --shell "$win")"
    # Each pair comes soon after the last, at the same place in the window
    # once it is restored: the engine counts them as a third and fourth click.
    for delay in 60 200; do
      sleep 0.5
      xdotool mousemove $((X + 400)) $((Y + 16)) click --repeat 2 --delay $delay 1
      wait_for 20 maximized || fail "a double click ${delay} ms apart did not maximise: $(place)"
      wait_for 20 sized 1920x1080 || fail "maximised to $(place)"
      shown() { [ "$(page 'document.documentElement.hasAttribute("data-maximized")')" = true ]; }
      wait_for 20 shown || fail "the title bar does not show the restore button"
      "$xtool" shot "$artefacts/title-bar-maximised.png" > /dev/null || fail "no screenshot"
      sleep 0.5
      xdotool mousemove 400 16 click --repeat 2 --delay $delay 1
      restored() { ! maximized; }
      wait_for 20 restored || fail "a double click ${delay} ms apart did not restore"
      wait_for 20 sized 1280x800 || fail "restored to $(place)"
      eval "$(xdotool getwindowgeometry --shell "$win")"
    done
    ;;
  first_page)
    # The main window comes up with its first page drawn: read again and
    # again from when it is on the screen, it never shows one colour alone.
    # The overlay window is made only once the main window shows its first
    # page; and the main window's pages may not send events.
    "$xtool" first-frame Velmora 120 > "$work/first-frame.out" 2>&1 &
    watcher=$!
    port=$(free_port)
    WEBKIT_INSPECTOR_HTTP_SERVER=127.0.0.1:$port start_launcher
    watched=0
    wait "$watcher" || watched=$?
    if [ "$watched" != 0 ]; then
      # On a loaded machine the page may take past the window's own bound,
      # after which the window comes up bare and says so; the page must
      # then follow.
      log_has "the window comes up before its first page is drawn" ||
        fail "the window came up bare: $(cat "$work/first-frame.out")"
      wait_for 60 log_has "the launcher window shows its first page" ||
        fail "the window came up bare at its bound, and its page never followed: $(cat "$work/first-frame.out")"
      echo "the first page took past the window's bound, which came up bare: $(cat "$work/first-frame.out")"
    fi
    echo "the window's first readings: $(cat "$work/first-frame.out")"
    wait_for 60 log_has "the overlay window is made" || fail "no overlay window"
    line_of() { grep -nF -- "$1" "$log_dir"/launcher.*.log | head -1 | cut -d: -f1; }
    shown=$(line_of "the launcher window shows its first page")
    made=$(line_of "the overlay window is made")
    [ -n "$shown" ] && [ "$shown" -lt "$made" ] || fail "the overlay window was made at log line $made, the first page shown at ${shown:-none}"
    post() {
      page "(() => { window.__answer = null;
        window.webkit.messageHandlers.tovrin.postMessage($1).then(
          (v) => { window.__answer = 'answered ' + JSON.stringify(v); },
          (e) => { window.__answer = 'refused ' + e.message; });
        return true; })()" > /dev/null || fail "no message posted"
      answered() { answer=$(page 'window.__answer'); [ "$answer" != null ]; }
      wait_for 30 answered || fail "no answer to $1"
    }
    post '{command: "is_maximized"}'
    [ "$answer" = '"answered false"' ] || fail "is_maximized: $answer"
    post '{command: "emit", event: "overlay:show-main"}'
    [ "$answer" = '"refused refused"' ] || fail "emit from the main window: $answer"
    ! log_has "the overlay asks for the launcher window" || fail "the main window's event reached the program"
    ;;
  vault_move)
    # The Secret Service of gnome-keyring, with a login keyring unlocked.
    printf 'test' | gnome-keyring-daemon --foreground --unlock --components=secrets > "$work/keyring.out" 2>&1 &
    pids+=($!)
    # Asked before this daemon holds the service's name, the bus would start
    # another in its place (a loaded machine gives it the time), whose
    # keyring is locked: the store then waits for a prompt and fails.
    secrets_up() {
      dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2> /dev/null | grep -q 'boolean true'
    }
    wait_for 30 secrets_up || fail "the keyring daemon did not start: $(cat "$work/keyring.out")"
    printf 'old-token-1' | timeout 20 secret-tool store --label=old service tovrin-launcher username dev \
      || fail "the old entry could not be stored: $(cat "$work/keyring.out")"
    timeout 10 secret-tool lookup service tovrin-launcher username dev > /dev/null || fail "the old entry is not there"
    start_launcher
    session=$XDG_STATE_HOME/qorva/session-dev
    wait_for 20 test -f "$session" || fail "no session file"
    grep -q 'old-token-1' "$session" || fail "the session file does not hold the token"
    [ "$(stat -c %a "$session")" = 600 ] || fail "session file mode $(stat -c %a "$session")"
    ! timeout 10 secret-tool lookup service tovrin-launcher username dev > /dev/null || fail "the old entry is still there"
    ;;
  overlay)
    # The overlay's shortcut is held only while a game client runs: a
    # program named cs2 ($TOVRIN_FAKE_GAME), not one started as a server.
    mkdir -p "$work/game"
    cp "$TOVRIN_FAKE_GAME" "$work/game/cs2"
    # Signed in against the fake web service, so that the list shows cards.
    start_service
    keep_session
    start_launcher
    wait_for 60 log_has "the launcher window shows its first page" || fail "no page"
    overlay_window() { xdotool search --onlyvisible --name '^qorva overlay$' 2>/dev/null | head -1; }
    overlay_up() { [ -n "$(overlay_window)" ]; }
    overlay_down() { ! overlay_up; }
    free_keys() { "$xtool" grab ctrl+shift+caps > /dev/null; }
    count() { grep -cF -- "$1" "$log_dir"/launcher.*.log 2>/dev/null; }
    free_keys || fail "the shortcut is held without the game"
    # A server stays beside the game to the end (an ending process can
    # look like a game client for a moment): the game's end must still be
    # seen while it runs. Another test's game on this computer would count
    # too: then the server's case is left out.
    server=
    if ! pgrep -x cs2 > /dev/null; then
      "$work/game/cs2" -dedicated &
      server=$!
      pids+=($server)
    fi
    # The keys are free, so a press without the game reaches no grab.
    on_our_x
    xdotool key ctrl+shift+Caps_Lock
    overlay_down || fail "the overlay showed without the game"

    "$work/game/cs2" &
    game=$!
    pids+=($game)
    # The watch looks every 2 s; a loaded machine may take longer.
    wait_for 60 log_has "overlay shortcut registered" || fail "the shortcut was not registered"
    log_has "CS2 started" || fail "the game's start was not logged"
    ! free_keys || fail "the shortcut is free while the game runs"
    on_our_x
    xdotool key ctrl+shift+Caps_Lock
    wait_for 60 overlay_up || fail "the shortcut did not show the overlay"
    eval "$(xdotool getwindowgeometry --shell "$(overlay_window)")"
    [ "$X,$Y ${WIDTH}x$HEIGHT" = "0,0 1920x1080" ] || fail "the overlay covers $X,$Y ${WIDTH}x$HEIGHT"
    xprop -id "$(overlay_window)" _MOTIF_WM_HINTS | grep -q '0x2, 0x0, 0x0' || fail "the overlay is decorated"
    states=$(xprop -id "$(overlay_window)" _NET_WM_STATE)
    for state in _NET_WM_STATE_ABOVE _NET_WM_STATE_SKIP_TASKBAR; do
      echo "$states" | grep -q "$state" || fail "the overlay's states are $states"
    done
    painted() {
      shot=$("$xtool" shot "$artefacts/overlay-list.png") || fail "no screenshot"
      [ "${shot#colours }" -gt 50 ]
    }
    wait_for 30 painted || fail "the overlay shows a bare page ($shot)"
    sleep 1  # the panel fades in after the bar
    "$xtool" shot "$artefacts/overlay-list.png" > /dev/null || fail "no screenshot"
    # Escape in its page hides it.
    xdotool key Escape
    wait_for 30 overlay_down || fail "Escape did not hide the overlay"

    # The connect page hides it by itself, 5.5 s after it loads: shown 3 s
    # after it was asked for (it loads after that), gone some seconds later
    # (a loaded machine may load it late).
    xdotool key ctrl+shift+Caps_Lock
    wait_for 60 overlay_up || fail "the shortcut did not show the overlay again"
    before=$(count "path=/overlay/play/")
    # The first routine card, left in the list's first row.
    xdotool mousemove 520 420 click 1
    loaded() { [ "$(count "path=/overlay/play/")" -gt "$before" ]; }
    wait_for 30 loaded || fail "no connect page was asked for"
    asked=$(date +%s%N)
    sleep 3
    overlay_up || fail "the connect page hid the overlay within 3 s"
    "$xtool" shot "$artefacts/overlay-connect.png" > /dev/null || fail "no screenshot"
    wait_for 30 overlay_down || fail "the connect page did not hide the overlay"
    echo "the connect page hid the overlay $(( ($(date +%s%N) - asked) / 1000000 )) ms after it was asked for"

    # The game ends: the shortcut goes, and the keys are free again.
    xdotool key ctrl+shift+Caps_Lock
    wait_for 60 overlay_up || fail "no overlay before the game ends"
    kill "$game"
    wait "$game" 2>/dev/null
    # The watch looks every 2 s; a loaded machine may take longer. The
    # dedicated server still runs: were it counted as the game, nothing
    # would stop.
    wait_for 60 log_has "overlay shortcut unregistered" \
      || fail "the shortcut was not unregistered${server:+ (the dedicated server, still running, may count as the game)}"
    log_has "CS2 stopped" || fail "the game's end was not logged"
    [ -z "$server" ] || kill -0 "$server" 2> /dev/null || fail "the dedicated server ended before the game's end was seen"
    wait_for 20 overlay_down || fail "the overlay stayed after the game ended"
    free_keys || fail "the shortcut is held after the game ended"
    [ "$(count "overlay shortcut registered")" = 1 ] || fail "registered $(count "overlay shortcut registered") times"
    ;;
  folder_dialog)
    # The CS2 folder's dialog on a screen of the window's minimum size, with
    # no window manager to keep it there: titled in the page's language, and
    # within the screen. Closed as a window manager closes it, it gives no
    # folder and the step stands.
    start_service
    keep_session
    start_inspected
    at() { [ "$(page 'document.readyState + " " + location.pathname')" = "\"complete $1\"" ]; }
    # Set-up is not done in a fresh state: the window shows its first step.
    wait_secs 60 at /setup/cs2 || fail "no CS2 step: $(page 'location.href')"
    # The step as a new document, in the language given: the document an
    # action left is marked, and a new one is not.
    step_in() { [ "$(page '(window.__left ? "the page left" : document.readyState) + " " + location.pathname + " " + document.documentElement.lang')" = "\"complete /setup/cs2 $1\"" ]; }
    for lang in de pl; do
      page "(() => { window.__left = true;
                     fetch('/locale', { method: 'POST', body: new URLSearchParams({ locale: '$lang', next: '/setup/cs2' }),
                                        redirect: 'manual', credentials: 'same-origin' }).then(() => location.reload());
                     return true; })()" > /dev/null || fail "no language switch"
      wait_secs 60 step_in "$lang" || fail "the step did not load again in $lang: $(page 'location.href + " " + document.documentElement.lang')"
      title=$(sed -n 's/^setup-cs2-pick-title = //p' "$here/../../locales/$lang/launcher.ftl")
      [ -n "$title" ] || fail "no dialog title for the page's language '$lang'"
      # The reloaded step has the button as it comes from the server.
      # (Pressed after the script's answer: the page that leaves drops the inspector.)
      page "(() => { const b = document.querySelector('form[action\$=\"/setup/cs2/pick\"] button');
                     window.__left = true; if (b) setTimeout(() => b.click(), 100); return !!b; })()" | grep -qx true \
        || fail "no button to choose the folder on $(page 'location.href')"
      closed=$(grep -cF "setup.cs2: the folder dialog closed code=cancelled" "$log_dir"/launcher.*.log)
      chooser() { xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -1; }
      chooser_up() { [ -n "$(chooser)" ]; }
      wait_for 60 chooser_up || fail "no dialog titled '$title': $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' '|')"
      # Its size settles once it is shown.
      inside() {
        eval "$(xdotool getwindowgeometry --shell "$(chooser)")"
        [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le 1024 ] && [ $((Y + HEIGHT)) -le 680 ] && [ "$WIDTH" -ge 400 ]
      }
      wait_for 30 inside || fail "the dialog stands at $X,$Y ${WIDTH}x$HEIGHT on a 1024x680 screen"
      sleep 1  # the dialog paints its folders a moment later
      "$xtool" shot "$artefacts/folder-dialog-$lang.png" > /dev/null || fail "no screenshot"
      "$xtool" close "$(chooser)"
      chooser_down() { ! chooser_up; }
      wait_for 30 chooser_down || fail "the dialog stayed open"
      logged() { [ "$(grep -cF "setup.cs2: the folder dialog closed code=cancelled" "$log_dir"/launcher.*.log)" -gt "$closed" ]; }
      wait_for 30 logged || fail "no closing logged"
      # The answer's redirect loads the step again: a new document.
      wait_secs 60 step_in "$lang" || fail "the window shows $(page 'location.href')"
    done
    ;;
  file_field)
    # The ticket's screenshot field opens the program's own chooser, not
    # WebKit's: titled in the page's language, transient for the window and
    # over it on a screen of the window's minimum size, with no window
    # manager to place it. A file chosen in it reaches the page; closed as a
    # window manager closes it, it gives none.
    start_service
    keep_session later
    # Files a program opened before, which a chooser's first view lists
    # (GTK's recent files): pictures of two kinds and a text.
    "$xtool" shot "$HOME/picture.png" > /dev/null || fail "no picture"
    printf '<svg xmlns="http://www.w3.org/2000/svg"/>\n' > "$HOME/drawing.svg"
    cp "$HOME/drawing.svg" "$HOME/LOGO.SVG"
    echo notes > "$HOME/notes.txt"
    recent=$(drive_chooser recent "$HOME/picture.png" "$HOME/drawing.svg" "$HOME/LOGO.SVG" "$HOME/notes.txt") \
      || fail "no list of recent files: $recent"
    start_inspected
    main=$(the_window)
    # A picture to attach: the screen as it stands.
    "$xtool" shot "$HOME/window shot.png" > /dev/null || fail "no picture to attach"
    form_in() { [ "$(page '(window.__left ? "the page left" : document.readyState) + " " + location.pathname + " " + document.documentElement.lang')" = "\"complete /dashboard/tickets/new $1\"" ]; }
    chips() { page "[...document.querySelectorAll('[data-shots-list] .chip > span')].map((s) => s.textContent).join('|')"; }
    for lang in de pl; do
      page "(() => { window.__left = true;
                     fetch('/locale', { method: 'POST', body: new URLSearchParams({ locale: '$lang', next: '/dashboard/tickets/new' }),
                                        redirect: 'manual', credentials: 'same-origin' })
                       .then(() => { location.href = location.origin + '/dashboard/tickets/new'; });
                     return true; })()" > /dev/null || fail "no language switch"
      wait_secs 60 form_in "$lang" || fail "no ticket form in $lang: $(page 'location.href + " " + document.documentElement.lang')"
      before=$(chips)
      title=$(sed -n 's/^launcher-files-dialog-title-many = //p' "$here/../../locales/$lang/launcher.ftl")
      [ -n "$title" ] || fail "no chooser title for the page's language '$lang'"
      # Clicked within the script, whose emulated gesture a file field needs:
      # a timer forwards it only for a second, which a loaded machine misses.
      page "(() => { const field = document.querySelector('[data-shots-input]');
                     if (field) field.click(); return !!field; })()" | grep -qx true \
        || fail "no screenshot field on $(page 'location.href')"
      chooser() { xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -1; }
      chooser_up() { [ -n "$(chooser)" ]; }
      wait_for 60 chooser_up || fail "no chooser titled '$title': $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' '|')"
      over=$(xprop -id "$(chooser)" WM_TRANSIENT_FOR | sed -n 's/.*window id # //p')
      [ "$over" = "$(printf '0x%x' "$main")" ] || fail "the chooser is transient for '$over', not for the window $(printf '0x%x' "$main")"
      # Its size and place settle once it is shown: within the screen, its
      # middle on the window's.
      inside() {
        eval "$(xdotool getwindowgeometry --shell "$(chooser)")"
        [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le 1024 ] && [ $((Y + HEIGHT)) -le 680 ] && [ "$WIDTH" -ge 400 ] &&
          [ $(((2 * X + WIDTH - 1024) / 2)) -ge -1 ] && [ $(((2 * X + WIDTH - 1024) / 2)) -le 1 ] &&
          [ $(((2 * Y + HEIGHT - 680) / 2)) -ge -1 ] && [ $(((2 * Y + HEIGHT - 680) / 2)) -le 1 ]
      }
      wait_for 30 inside || fail "the chooser stands at $X,$Y ${WIDTH}x$HEIGHT over a 1024x680 window"
      sleep 1  # the chooser paints its places a moment later
      "$xtool" shot "$artefacts/file-field-$lang.png" > /dev/null || fail "no screenshot"
      chooser_down() { ! chooser_up; }
      if [ "$lang" = de ]; then
        # Its location field given the path through the accessibility bus,
        # as a screen reader gives it: no key to lose. It opens once the
        # chooser has read the field whole and enabled its button.
        accept=$(sed -n 's/^launcher-files-dialog-accept = //p' "$here/../../locales/$lang/launcher.ftl")
        chose=$(drive_chooser choose "$title" "$accept" "$HOME/window shot.png") || fail "the file could not be chosen: $chose"
        wait_for 60 chooser_down || fail "the chooser stayed open after a file was chosen ($chose): $(drive_chooser state "$title"); the keyboard is with $(x_focus)"
        attached() { [ "$(chips)" = '"window shot.png"' ]; }
        [ "$before" = '""' ] || fail "the form holds $before before a file was chosen"
        wait_secs 60 attached || fail "the chosen file did not reach the page: $(chips)"
        log_has "a page's file chooser closed code=picked files=1" || fail "no choice logged"
      else
        "$xtool" close "$(chooser)"
        wait_for 30 chooser_down || fail "the chooser stayed open"
        wait_for 30 log_has "a page's file chooser closed code=cancelled" || fail "no closing logged"
        [ "$(chips)" = "$before" ] || fail "a closed chooser attached $(chips), beside $before"
      fi
    done

    # Under a window manager, as on a desktop, a field whose accept attribute
    # names a MIME type and an extension: the frame the window manager draws
    # around its chooser (a title bar, borders) stands over the middle of the
    # window, and the chooser's first view lists the recent files of either
    # kind, whatever the case of their names, and no other.
    openbox --sm-disable > "$work/openbox.out" 2>&1 &
    pids+=($!)
    wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
    wait_for 30 wm_up || fail "no window manager: $(cat "$work/openbox.out")"
    closed=$(grep -cF "a page's file chooser closed code=cancelled" "$log_dir"/launcher.*.log)
    page "(() => { const field = document.createElement('input');
                   Object.assign(field, { type: 'file', multiple: true, accept: 'image/png,.SVG' });
                   document.body.append(field); field.click(); return true; })()" > /dev/null \
      || fail "no field made on $(page 'location.href')"
    wait_for 60 chooser_up || fail "no chooser titled '$title' under the window manager: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' '|')"
    wanted="LOGO.SVG|drawing.svg|picture.png|window shot.png|"
    listed() { shown=$(drive_chooser rows "$title" | LC_ALL=C sort | tr '\n' '|'); [ "$shown" = "$wanted" ]; }
    wait_secs 60 listed || fail "the chooser of a field taking 'image/png,.SVG' lists '$shown', not '$wanted'"
    # The window's place (xwininfo's, as xdotool adds the frame's offset to
    # it) and the frame's widths the window manager gives it, once it has.
    framed() {
      eval "$(xwininfo -id "$(chooser)" | sed -n 's/^ *Absolute upper-left \([XY]\): *\(-\{0,1\}[0-9]*\)$/\1=\2/p
                                                  s/^ *Width: *\([0-9]*\)$/WIDTH=\1/p; s/^ *Height: *\([0-9]*\)$/HEIGHT=\1/p')"
      extents=$(xprop -id "$(chooser)" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ,)
      [ -n "$extents" ] || return 1
      read -r left right top bottom <<< "$extents"
      margins="$((X - left)) $((1024 - X - WIDTH - right)) $((Y - top)) $((680 - Y - HEIGHT - bottom))"
      read -r l r t b <<< "$margins"
      [ "$l" -ge 0 ] && [ "$r" -ge 0 ] && [ "$t" -ge 0 ] && [ "$b" -ge 0 ] &&
        [ $((l - r)) -ge -1 ] && [ $((l - r)) -le 1 ] && [ $((t - b)) -ge -1 ] && [ $((t - b)) -le 1 ]
    }
    wait_for 30 framed || fail "the chooser's frame (${extents:-none yet}: left, right, top, bottom) over a 1024x680 window leaves margins of ${margins:-?} (left, right, top, bottom) around its window at $X,$Y ${WIDTH}x$HEIGHT"
    sleep 1  # the chooser paints its places a moment later
    "$xtool" shot "$artefacts/file-field-framed-$lang.png" > /dev/null || fail "no screenshot"
    "$xtool" close "$(chooser)"
    wait_for 30 chooser_down || fail "the chooser stayed open under the window manager"
    logged() { [ "$(grep -cF "a page's file chooser closed code=cancelled" "$log_dir"/launcher.*.log)" -gt "$closed" ]; }
    wait_for 30 logged || fail "no closing logged under the window manager"
    ;;
  *) fail "unknown case $case_name" ;;
esac
echo "PASS: $case_name"
