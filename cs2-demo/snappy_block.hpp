// Snappy blocks of the demo's commands and string tables, bounded in size.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace cs2_demo {

// Unpacks into `out`, whose storage is reused; throws Bad.
void unsnappy(std::span<const uint8_t> in, std::string& out);
inline std::string unsnappy(std::span<const uint8_t> in) {
  std::string out;
  unsnappy(in, out);
  return out;
}

}  // namespace cs2_demo
