#!/usr/bin/env bash
# Installs every Debian package the build and the tests need, then the
# browser-side packages from the committed lock file. Safe to run again.
set -euo pipefail

packages=(
  # toolchain: clang 19 builds every build and the package, with
  # libstdc++ 12 (build-essential); mold links the test programs so that
  # they run the libraries' copies of header code
  build-essential clang-19 cmake ninja-build ccache mold pkg-config python3 git
  # test and benchmark frameworks; clang's runtime for the sanitizers and
  # libFuzzer, and its symbolizer (llvm-symbolizer-19), which the
  # sanitizers' reports name their frames with
  libgtest-dev libgmock-dev libbenchmark-dev
  libclang-rt-19-dev llvm-19
  # the Clang headers of the include check (tools/include_check), which the
  # sanitizer build loads into every compile
  libclang-19-dev llvm-19-dev
  # runtime libraries
  libboost1.81-dev libboost-url1.81-dev
  libfmt-dev libspdlog-dev nlohmann-json3-dev
  libcurl4-openssl-dev libssl-dev libsodium-dev uuid-dev
  libicu-dev libcmark-gfm-dev libcmark-gfm-extensions-dev
  libre2-dev libhowardhinnant-date-dev
  libzstd-dev liblz4-dev libsnappy-dev libbrotli-dev libbz2-dev zlib1g-dev
  libprotobuf-dev protobuf-compiler
  libmeshoptimizer-dev libarchive-dev libzip-dev
  libpng-dev libjpeg62-turbo-dev libtbb-dev
  # GPU renderer: Vulkan headers and loader, the shader compiler, vector maths;
  # tests draw on Mesa's software device with the validation layers on
  libvulkan-dev glslc libglm-dev mesa-vulkan-drivers vulkan-validationlayers
  # the desktop program's window, webview, credential store and X keyboard
  libgtk-3-dev libwebkit2gtk-4.1-dev libsecret-1-dev libx11-dev
  # the desktop program's tests: a virtual screen, a session bus, window
  # queries, the credential store's daemon and its command-line client, a
  # window manager for the title bar's moves and double clicks, and the
  # accessibility bus with the system Python's client of it, which reads and
  # drives the file choosers (desktop/tests/chooser.py)
  xvfb xauth xdotool x11-utils dbus dbus-daemon dbus-bin gnome-keyring libsecret-tools openbox
  at-spi2-core gir1.2-atspi-2.0 python3-gi
  # the Debian package (scripts/package.sh): dpkg-shlibdeps and dpkg-deb;
  # rsvg-convert draws the package's PNG icons from the mark
  dpkg-dev librsvg2-bin
  # command-line peers the tests talk to
  zstd curl minisign
  # the loopback of the tests' own network namespaces (tests/isolated.sh)
  iproute2
  # cross-build of the console wrapper, and Wine to run it in its test
  gcc-mingw-w64-x86-64 wine64
  # browser tests of the page scripts: Chromium, and WebKitGTK's driver under Xvfb
  chromium webkit2gtk-driver xvfb xauth
  # lesson videos in WebKitGTK (GStreamer's MP4 demuxer and H.264 decoder),
  # and ffmpeg to make the tests' clip
  gstreamer1.0-plugins-good gstreamer1.0-libav ffmpeg
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  as_root apt-get update -q
  as_root apt-get install -y --no-install-recommends "${missing[@]}"
fi

here=$(cd "$(dirname "$0")/.." && pwd)

# The style sheet generator (Tailwind CSS 4) needs Node.js 20 or later.
# Debian 12's own nodejs is 18: where the machine has no newer one, Debian's
# npm installs the npm registry's `node` package (a Node.js binary) into
# .tools/node, which the build then finds on its own (cmake/browser_assets.cmake).
node_version="22.23.3"
tools_node=$here/.tools/node/node_modules/node/bin/node

major_of() {
  local version
  version=$("$1" --version 2>/dev/null) || return 0
  echo "$version" | sed -n 's/^v\([0-9]*\).*/\1/p'
}
new_enough() {
  local major
  major=$(major_of "$1")
  [ -n "$major" ] && [ "$major" -ge 20 ]
}

node=""
if [ -x "$tools_node" ] && [ "$("$tools_node" --version 2>/dev/null)" = "v$node_version" ]; then
  node=$tools_node
elif command -v node > /dev/null && new_enough node && command -v npm > /dev/null; then
  node=$(command -v node)
else
  if ! command -v npm > /dev/null; then
    export DEBIAN_FRONTEND=noninteractive
    as_root apt-get install -y --no-install-recommends npm
  fi
  found=$(node --version 2>/dev/null || echo none)
  rm -rf "$here/.tools/node"
  mkdir -p "$here/.tools"
  if npm install --prefix "$here/.tools/node" --no-audit --no-fund --no-save "node@$node_version" > "$here/.tools/node-install.log" 2>&1 \
      && new_enough "$tools_node"; then
    node=$tools_node
    echo "install-deps: the system's Node.js is $found; using Node.js v$node_version from the npm registry in .tools/node"
  else
    echo "install-deps: Node.js 20 or later is needed (found: $found), and Node.js v$node_version could not be installed from the npm registry into .tools/node:" >&2
    tail -n 20 "$here/.tools/node-install.log" >&2 || true
    exit 1
  fi
fi
export PATH="$(dirname "$node"):$PATH"

# The browser-side packages, again only when the lock file changed.
if [ -f "$here/package-lock.json" ]; then
  if [ ! -f "$here/node_modules/.package-lock.json" ] || [ "$here/package-lock.json" -nt "$here/node_modules/.package-lock.json" ]; then
    (cd "$here" && npm ci --no-audit --no-fund)
  fi
fi
