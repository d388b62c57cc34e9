// The marks of one map across library matches: where the player died,
// where the player's victims stood and where the player's grenades went.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "replay/file.hpp"

namespace tovrin::core::matches::overlay {

// One point of a match file, with the position of its match in `matches`.
struct Mark {
  replay::file::Point point;
  std::size_t match = 0;
  bool operator==(const Mark&) const = default;
};

struct GrenadeMark {
  replay::file::GrenadePoint point;
  std::size_t match = 0;
  bool operator==(const GrenadeMark&) const = default;
};

struct Overlay {
  std::string map;
  std::vector<std::string> matches;
  std::vector<Mark> deaths, kills;
  std::vector<GrenadeMark> grenades;
  std::uint64_t skipped = 0, left_out = 0;

  // Appends the id, then the header's deaths, kills and grenades as marks.
  void add(const std::string& id, const replay::file::MatchHeader& header);
};

struct OverlayMap {
  std::string map;
  std::uint64_t own = 0;
  bool operator==(const OverlayMap&) const = default;
};

}  // namespace tovrin::core::matches::overlay
