#!/usr/bin/env bash
# Installs what the program needs, builds the release build and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release
cmake --build build/release
if [ -x build/release/desktop/tovrin-launcher ]; then
  exec build/release/desktop/tovrin-launcher "$@"
fi
exec build/release/core/tovrin-page-server "$@"
