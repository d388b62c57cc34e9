#!/usr/bin/env bash
# Installs what the program needs, builds the release build and opens the
# launcher's window. A build without a service address (a development
# build) calls the service at http://localhost:8000: the fake web service
# with its sample records then runs there for as long as the window is open.
set -euo pipefail
cd "$(dirname "$0")/.."

fake=0
if [ -z "${TOVRIN_API_URL:-}" ] && ! grep -qs '^TOVRIN_API_URL:[A-Z]*=..*' build/release/CMakeCache.txt; then
  fake=1
  echo "Development build without a service address: starting the fake web service with sample records on http://127.0.0.1:8000 and pointing the launcher at it."
fi

bash scripts/install-deps.sh
cmake --preset release
# Only the programs started below; the tests build with the sanitize preset.
cmake --build build/release --target tovrin-launcher tovrin-fake-service

if [ "$fake" = 1 ]; then
  build/release/tests/fakes/tovrin-fake-service 8000 &
  fake_pid=$!
  trap 'kill "$fake_pid" 2>/dev/null || true' EXIT
fi
build/release/desktop/tovrin-launcher "$@"
