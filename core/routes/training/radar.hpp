// The radar view of grenade lineups: each lineup with a standing and a
// landing point drawn as a throw on the picture of the map level that holds
// its standing point. Built per request by the lineup lists and the lineup
// page; every number is a ready-to-print text in the picture's coordinates.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "contract/records/training.hpp"
#include "core/ports/records.hpp"

namespace tovrin::i18n {
class Localizer;
}

namespace tovrin::core::routes::training::radar {

using contract::training::LineupSummary;

struct Spot {
  std::string x;
  std::string y;
};

struct Throw {
  std::string key;  // "<arena id>:<lineup id>", as the list rows' data-lineup
  std::string title;
  Spot stand;   // the ring
  Spot target;  // the dot
  std::string href;
  bool chosen = false;
};

struct LevelView {
  std::string name;
  std::string label;  // empty for a map of one level
  std::string picture;
  std::vector<Throw> throws;
};

struct MapView {
  std::string width;
  std::string height;
  std::vector<LevelView> levels;  // the highest first

  // A level's picture link from its name; none leaves the level out.
  using Picture = std::function<std::optional<std::string>(std::string_view level)>;
  // The link of one lineup's throw, given its key.
  using Link = std::function<std::string(const LineupSummary& lineup, std::string_view key)>;

  // None when no level has a picture, or when the radar cannot place
  // anything: a scale that is not a finite number above 0, an origin that
  // is not finite, or a width or height of 0. Lineups without both points
  // are left out.
  static std::optional<MapView> make(const i18n::Localizer& l10n, const ports::RadarInfo& info,
                                     const Picture& picture, std::span<const LineupSummary> lineups,
                                     const std::optional<std::string>& chosen, const Link& link);
};

// "<arena id>:<lineup id>".
std::string key_of(const LineupSummary& lineup);

// One digit after the point, rounded on the exact value with a tie to the
// even digit, as printf's "%.1f": 175.2, -4.0.
std::string one_decimal(double value);
// The shortest text that reads back as the same value, without exponent:
// 1024, 511.5.
std::string plain_number(double value);

}  // namespace tovrin::core::routes::training::radar
