// The marks of one map across library matches: where the player died,
// where the player's victims stood and where the player's grenades went.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "replay/file.hpp"

namespace tovrin::core::matches::overlay {

// One point of a match file, with the position of its match in `matches`
// and its seconds into the round (from the round's first tick, to tenths).
struct Mark {
  replay::file::Point point;
  std::size_t match = 0;
  std::optional<double> t;
  bool operator==(const Mark&) const = default;
};

struct GrenadeMark {
  replay::file::GrenadePoint point;
  std::size_t match = 0;
  std::optional<double> t;
  bool operator==(const GrenadeMark&) const = default;
};

// The seconds from the round's first tick to the tick, to tenths; none
// without that round, for tick 0, a tick before the round, or no tick rate.
std::optional<double> time_into_round(const replay::file::MatchHeader& header, std::uint32_t round,
                                      std::uint32_t tick);

struct Overlay {
  std::string map;
  std::vector<std::string> matches;
  std::vector<Mark> deaths, kills;
  std::vector<GrenadeMark> grenades;
  std::uint64_t skipped = 0, left_out = 0;

  // Appends the id, then the header's deaths, kills and grenades as marks.
  void add(const std::string& id, const replay::file::MatchHeader& header);
  // A copy keeping the marks of one side; all of them without a side.
  Overlay on_side(std::optional<replay::file::Side> side) const;
};

struct OverlayMap {
  std::string map;
  std::uint64_t own = 0;
  bool operator==(const OverlayMap&) const = default;
};

}  // namespace tovrin::core::matches::overlay
