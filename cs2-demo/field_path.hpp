// Field paths of entity updates: the prefix-coded ops that move a path from
// one changed field to the next, and the key a path gives a field.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "cs2-demo/bits.hpp"

namespace cs2_demo {

inline constexpr int kMaxDepth = 7;

struct FieldKey {
  uint8_t len = 0;
  std::array<uint16_t, kMaxDepth> p{};
  bool operator==(const FieldKey& o) const {
    return len == o.len && std::equal(p.begin(), p.begin() + len, o.p.begin());
  }
};

struct KeyHash {
  size_t operator()(const FieldKey& k) const {
    uint64_t h = 1469598103934665603ull ^ k.len;
    for (uint8_t i = 0; i < k.len; ++i) h = (h ^ k.p[i]) * 1099511628211ull;
    return static_cast<size_t>(h);
  }
};

struct FieldPath {
  std::array<int32_t, kMaxDepth> path{};
  int last = 0;
  void push() {
    if (++last >= kMaxDepth) bad("a field path is too deep");
    path[static_cast<size_t>(last)] = 0;
  }
  void pop(int64_t n) {
    if (n < 0 || n > last) bad("a field path pops past its root");
    for (int64_t i = 0; i < n; ++i) {
      path[static_cast<size_t>(last)] = 0;
      --last;
    }
  }
  int32_t& top() { return path[static_cast<size_t>(last)]; }
  FieldKey key() const {
    FieldKey k;
    k.len = static_cast<uint8_t>(last + 1);
    for (int i = 0; i <= last; ++i) {
      if (path[static_cast<size_t>(i)] < 0 || path[static_cast<size_t>(i)] > 0xFFFF) bad("a field path index is out of range");
      k.p[static_cast<size_t>(i)] = static_cast<uint16_t>(path[static_cast<size_t>(i)]);
    }
    return k;
  }
};

// Reads the paths of one entity update into `out` (emptied first).
void read_paths(BitReader& r, std::vector<FieldPath>& out);

}  // namespace cs2_demo
