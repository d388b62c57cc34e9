#!/usr/bin/env bash
# Builds the Debian package of the program from a release build:
# <build>/tovrin-launcher_<version>_<arch>.deb, with the package form "deb"
# recorded in its program file, so that updates go through the system's
# package installer. Needs what scripts/install-deps.sh installs.
#
#   bash scripts/package.sh [build folder]     # or BUILD_DIR=<folder>; build/release by default
#
# A folder without a build is configured as the release preset configures
# one (clang 19, optimised); an existing build must be one of clang 19's, and
# only what the package holds, and is out of date, is built. JOBS sets the build jobs (4 by default). Two runs on one
# commit give the same bytes: every date in the package is the last
# commit's (SOURCE_DATE_EPOCH, unless it is given).
# TOVRIN_MAINTAINER names the package's maintainer ("Name <address>").
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
build=${1:-${BUILD_DIR:-build/release}}
jobs=${JOBS:-4}
name=tovrin-launcher
maintainer=${TOVRIN_MAINTAINER:-"Tovrin launcher maintainers <maintainers@users.noreply.c-seed-e2b7cdcb.example>"}
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake --preset release -B "$build" > /dev/null
fi
cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
if [ "$(cache_value CMAKE_BUILD_TYPE)" != Release ] || [ "$(cache_value TOVRIN_SANITIZE)" = ON ]; then
  echo "package.sh: $build is not a release build (build type $(cache_value CMAKE_BUILD_TYPE), sanitizers $(cache_value TOVRIN_SANITIZE))" >&2
  exit 1
fi
# The package holds what the release preset builds: clang 19's code.
compiler=$(sed -n 's/^set(CMAKE_CXX_COMPILER_\(ID\|VERSION\) "\(.*\)")$/\2/p' "$build"/CMakeFiles/*/CMakeCXXCompiler.cmake | paste -sd ' ')
case "$compiler" in
  "Clang 19."*) ;;
  *) echo "package.sh: $build is built by ${compiler:-an unknown compiler}, not clang 19 as the release preset builds it" >&2
     exit 1 ;;
esac
cmake --build "$build" --target tovrin-launcher desktop_icons -j"$jobs"

version=$(cache_value TOVRIN_BUILD_VERSION)
# Debian sorts "~" before everything, as semantic versioning sorts a
# pre-release before its release: 0.2.0-staging.127 becomes 0.2.0~staging.127,
# a development build's 0.2.0-dev becomes 0.2.0~dev.
deb_version=${version/-/\~}
arch=$(dpkg --print-architecture)
out=$build/${name}_${deb_version}_${arch}.deb

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# dpkg-shlibdeps reads debian/control and expects the files under debian/<package>.
root=$work/debian/$name
DESTDIR=$root cmake --install "$build" --prefix /usr > /dev/null
program=$root/usr/bin/$name
# As Debian's own packages are stripped; the form's section stays.
strip --remove-section=.comment --remove-section=.note "$program"
python3 cmake/packaging_form.py "$program" deb
gzip -9n "$root/usr/share/man/man1/$name.1"

doc=$root/usr/share/doc/$name
mkdir -p "$doc"
{
  cat cmake/packaging/copyright
  # Each licence's text as the build embedded it, indented as the format asks.
  for licence in "OFL-1.1 node_modules/@fontsource/inter/LICENSE" "MIT node_modules/tailwindcss/LICENSE" \
                 "ISC node_modules/world-atlas/LICENSE"; do
    set -- $licence
    printf '\nLicense: %s\n' "$1"
    sed -e 's/[[:space:]]*$//' -e 's/^$/./' -e 's/^/ /' "$2"
  done
} > "$doc/copyright"
date=$(LC_ALL=C date -u -R -d "@$SOURCE_DATE_EPOCH")
printf '%s (%s) unstable; urgency=medium\n\n  * Release %s.\n\n -- %s  %s\n' \
  "$name" "$deb_version" "$version" "$maintainer" "$date" | gzip -9n > "$doc/changelog.gz"

find "$root" -type d -exec chmod 0755 {} +
find "$root" -type f -exec chmod 0644 {} +
chmod 0755 "$program"

# Depends: the shared libraries the program links, the two it opens while
# running (Xlib for the shortcut keys, the Vulkan loader for the render
# helper), xdg-open, which takes web addresses to the system's browser
# where the desktop names no handler, and ca-certificates, the CA bundle
# against which libcurl checks the service and the release feed (libcurl4
# only recommends it). Recommends: pkexec, through which the program's
# updates run apt-get; the polkit agent that asks for the password comes
# with the user's desktop.
mkdir -m 0755 "$root/DEBIAN"
printf 'Source: %s\n\nPackage: %s\nArchitecture: any\n' "$name" "$name" > "$work/debian/control"
shlibs=$(cd "$work" && dpkg-shlibdeps -O "debian/$name/usr/bin/$name" | sed -n 's/^shlibs:Depends=//p')
[ -n "$shlibs" ] || { echo "dpkg-shlibdeps found no libraries" >&2; exit 1; }

cat > "$root/DEBIAN/control" <<CONTROL
Package: $name
Version: $deb_version
Architecture: $arch
Maintainer: $maintainer
Installed-Size: $(du -sk --exclude=DEBIAN "$root" | cut -f1)
Depends: $shlibs, libx11-6, libvulkan1, xdg-utils, ca-certificates
Recommends: pkexec
Suggests: polkit-1-auth-agent
Section: misc
Priority: optional
Description: desktop program of the Velmora training service for CS2
 The Tovrin launcher signs players and coaches in to Velmora, an online
 training service for Counter-Strike 2, runs its training sets on a local
 or self-hosted game server, replays demos and shows an overlay in the
 game. It handles tovrin:// and qorva:// links from the browser.
CONTROL
(cd "$root" && find usr -type f -print0 | sort -z | xargs -0 md5sum) > "$root/DEBIAN/md5sums"
chmod 0644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"

# Every file and folder dated as the commit; one compressor thread, as the
# threaded compressor's output depends on the machine's cores.
find "$root" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +
dpkg-deb --root-owner-group --threads-max=1 --build "$root" "$out" > /dev/null
echo "$out"
