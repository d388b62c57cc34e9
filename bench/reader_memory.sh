#!/usr/bin/env bash
# Peak memory of the key-value text reader against its input, through
# asset-info in the release build: a few shapes of 40 MiB each.
#   bench/reader_memory.sh [MiB]   (default 40)
set -euo pipefail
cd "$(dirname "$0")/.."
mib="${1:-40}"
cmake --preset release >/dev/null
cmake --build build/release --target asset-info >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$work" "$mib" <<'PY'
import sys
work, mib = sys.argv[1], int(sys.argv[2])
shapes = {
    "pairs": '\t\t"730"\t\t"123456789"\n',
    "short-words": "a b\n",
    "braces": "{",
    "objects": '"k" { "a" "b" }\n',
    "long-values": '"key" "' + "x" * 200 + '"\n',
}
for name, unit in shapes.items():
    with open(f"{work}/{name}.vdf", "w") as f:
        f.write(unit * (mib * 1024 * 1024 // len(unit)))
PY
printf '%-12s %10s %10s %7s\n' shape input-KiB peak-KiB ratio
for f in "$work"/*.vdf; do
  size=$(( $(stat -c %s "$f") / 1024 ))
  peak=$( { /usr/bin/time -f '%M' build/release/cs2-assets/asset-info "$f" >/dev/null; } 2>&1 | tail -1)
  printf '%-12s %10d %10d %7.1f\n' "$(basename "$f" .vdf)" "$size" "$peak" "$(echo "$peak / $size" | bc -l)"
done
