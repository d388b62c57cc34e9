// The render helper's check of a job's arena document before anything is
// opened or drawn: the write check, names the game can have, counts and
// lengths within fixed limits, no absurd numbers, and every position near
// the map; and the check that a lineup's recorded flight fits the lineup.
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "arena-format/arena/arena.hpp"
#include "common/json.hpp"

namespace cs2_render::helper::bounds {

// The opened map's box: minimum and maximum corners.
using MapBox = std::pair<std::array<float, 3>, std::array<float, 3>>;

inline constexpr double kHuge = 1e9;
inline constexpr double kOutside = 4096;
inline constexpr std::size_t kMaxBots = 64;
inline constexpr std::uint64_t kMaxCells = 1024;
inline constexpr double kMaxSeconds = 120;

struct Refused {
  enum class Kind : std::uint8_t {
    NotUtf8,
    NotValid,
    NoSpawn,
    BadName,
    TooManyBots,
    TooManyCells,
    Huge,
    AboveLimit,
    NotFinite,
    Outside,
    TooLong,
  };
  Kind kind;
  std::string text;
};

Refused not_utf8();

// The arena of the document, or the first rule it breaks.
std::expected<arena_format::arena::Arena, Refused> check(std::string_view text, const std::optional<MapBox>& box);

struct CheckedPoint {
  std::string path;
  double x = 0, y = 0, z = 0;
  bool position = true;
};

// The steps of check, in its order.
std::optional<Refused> limits(const arena_format::arena::Arena& arena, const common::json::Value& document,
                              const std::optional<MapBox>& box);
std::optional<Refused> walk(const common::json::Value& value, const std::string& path, std::string_view key,
                            std::vector<CheckedPoint>& points);
std::vector<CheckedPoint> computed_points(const arena_format::arena::Arena& arena);
bool is_agent_path(std::string_view text);

struct FlightRefused {
  std::string text;
};

// The lineup's flight when it starts at ReleasePos, ends near Target and
// stays near the map.
std::expected<arena_format::parts::Flight, FlightRefused> flight_agrees(const arena_format::parts::Lineup& lineup,
                                                                        const std::optional<MapBox>& box);

// How far a point lies outside the box, in single precision: the largest
// excess over the three axes, 0 inside.
float outside(const MapBox& box, float x, float y, float z);

}  // namespace cs2_render::helper::bounds
