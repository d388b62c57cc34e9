// A header that leans on its includer for <map>.
#pragma once

inline int entries() {
  std::map<int, int> m;  // refused
  return static_cast<int>(m.size());
}
