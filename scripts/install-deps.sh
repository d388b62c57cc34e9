#!/usr/bin/env bash
# Installs every Debian package the build and the tests need, then the
# browser-side packages from the committed lock file. Safe to run again.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build ccache mold pkg-config python3 git
  # test and benchmark frameworks; clang 16 with its runtime for libFuzzer
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-16 libclang-rt-16-dev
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
  # queries, the credential store's daemon and its command-line client, and a
  # window manager for the title bar's moves and double clicks
  xvfb xauth xdotool x11-utils dbus dbus-daemon gnome-keyring libsecret-tools openbox
  # command-line peers the tests talk to
  zstd curl minisign
  # cross-build of the console wrapper, and Wine to run it in its test
  gcc-mingw-w64-x86-64 wine64
  # browser tests of the page scripts: Chromium, and WebKitGTK's driver under Xvfb
  chromium webkit2gtk-driver xvfb xauth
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

# The style sheet generator (Tailwind CSS 4) needs Node.js 20 or later;
# Debian 12's own nodejs is 18, so the machine's newer Node.js is used.
node_major=$(node --version 2>/dev/null | sed -n 's/^v\([0-9]*\).*/\1/p')
if [ -z "$node_major" ] || [ "$node_major" -lt 20 ] || ! command -v npm >/dev/null; then
  echo "install-deps: Node.js 20 or later with npm is needed (found: $(node --version 2>/dev/null || echo none))" >&2
  exit 1
fi

here=$(cd "$(dirname "$0")/.." && pwd)
if [ -f "$here/package-lock.json" ]; then
  (cd "$here" && npm ci --no-audit --no-fund)
fi
