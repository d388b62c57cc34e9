#!/usr/bin/env bash
# Peak memory of the key-value readers against their input, in the release
# build: a few shapes of Steam key-value text and of uncompressed KV3 blocks,
# each read by the reader alone (kv-reader-memory: the peak after reading the
# file and after parsing it) and through asset-info (read, parse, print).
#   bench/reader_memory.sh [MiB ...]   (default 40)
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -gt 0 ] || set -- 40
cmake --preset release >/dev/null
nice -n 5 cmake --build build/release -j3 --target asset-info kv-reader-memory >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '%-14s %9s %10s %7s %10s %7s\n' shape input-KiB reader-KiB ratio info-KiB ratio
for mib in "$@"; do
python3 - "$work" "$mib" <<'PY'
import struct, sys
work, mib = sys.argv[1], int(sys.argv[2])
size = mib * 1024 * 1024
shapes = {
    "pairs": '\t\t"730"\t\t"123456789"\n',
    "short-words": "a b\n",
    "braces": "{",
    "objects": '"k" { "a" "b" }\n',
    "long-values": '"key" "' + "x" * 200 + '"\n',
    "escapes": '"k\\"" "\\\\v\\n"\n',
}
for name, unit in shapes.items():
    with open(f"{work}/{name}.vdf", "w") as f:
        f.write(unit * (size // len(unit)))

# A version 1 KV3 block, uncompressed: byte lane, int lane, double lane,
# strings, types, trailer.
def kv3(path, byte_lane, ints, doubles, strings, types):
    body = bytearray(byte_lane)
    while len(body) % 4: body.append(0)
    body += struct.pack(f"<{len(ints)}i", *ints)
    while len(body) % 8: body.append(0)
    body += struct.pack(f"<{len(doubles)}d", *doubles)
    while len(body) % 8: body.append(0)
    for s in strings: body += s.encode() + b"\0"
    body += types + struct.pack("<I", 0xFFEEDD00)
    head = b"\x013VK" + bytes(16) + struct.pack("<5i", 0, len(byte_lane), len(ints), len(doubles), len(body))
    with open(path, "wb") as f:
        f.write(head + body)

keys = [f"m_key{k}" for k in range(1000)]
n = size // 5
# An array of nulls: one type byte per value.
kv3(f"{work}/nulls.kv3", b"", [0, size], [], [], b"\x08" + b"\x01" * size)
# An object of flags: a type byte and a key index per member.
kv3(f"{work}/members.kv3", b"", [len(keys), n] + [k % 1000 for k in range(n)], [], keys, b"\x09" + b"\x0d" * n)
# An array of strings: a type byte and a string index per value.
kv3(f"{work}/strings.kv3", b"", [len(keys), n] + [k % 1000 for k in range(n)], [], keys, b"\x08" + b"\x06" * n)
# A typed array of bytes: one byte per value.
kv3(f"{work}/byte-array.kv3", bytes(k % 251 for k in range(size)), [0, size], [], [], b"\x0a\x17")
# An array of empty arrays: a type byte and a count per value.
kv3(f"{work}/nested.kv3", b"", [0, n] + [0] * n, [], [], b"\x08" + b"\x08" * n)
PY
for f in "$work"/*.vdf "$work"/*.kv3; do
  size=$(( $(stat -c %s "$f") / 1024 ))
  read -r _ before after _ < <(build/release/bench/kv-reader-memory "${f##*.}" "$f")
  reader=$(( after - before ))
  info=$( { /usr/bin/time -f '%M' build/release/cs2-assets/asset-info "$f" >/dev/null; } 2>&1 | tail -1)
  printf '%-14s %9d %10d %7.1f %10d %7.1f\n' "$(basename "$f")" "$size" "$reader" \
    "$(echo "$reader / $size" | bc -l)" "$info" "$(echo "$info / $size" | bc -l)"
done
rm -f "$work"/*
done
