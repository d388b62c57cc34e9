// Walls, points and guide paths: the simple marks an arena places on its
// map. A wall is an upright band on the line between two positions and is
// crossed by moving through that band.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "arena-format/records/shared_values.hpp"
#include "arena-format/records/record_table.hpp"

namespace arena_format::parts {

using common::V3;

enum class WallRole { Fail, Marker };
enum class PointRole { Wake, Marker };

std::span<const std::string_view> variant_names(std::type_identity<WallRole>);
std::span<const std::string_view> variant_names(std::type_identity<PointRole>);

struct Wall {
  std::string id;
  std::optional<std::string> name;
  std::optional<bool> enabled;
  V3 from;
  V3 to;
  std::optional<double> height;
  std::optional<WallRole> role;
  KeptMembers kept;
  friend bool operator==(const Wall&, const Wall&) = default;
};
const RecordDesc& record_desc(std::type_identity<Wall>);

struct Point {
  std::string id;
  std::optional<std::string> name;
  std::optional<bool> enabled;
  V3 pos;
  std::optional<double> radius;
  std::optional<PointRole> role;
  KeptMembers kept;
  friend bool operator==(const Point&, const Point&) = default;
};
const RecordDesc& record_desc(std::type_identity<Point>);

struct GuidePath {
  std::string id;
  std::optional<std::string> name;
  std::optional<bool> enabled;
  std::vector<V3> points;
  KeptMembers kept;
  friend bool operator==(const GuidePath&, const GuidePath&) = default;
};
const RecordDesc& record_desc(std::type_identity<GuidePath>);

// A move of more than this in one tick is a teleport and crosses nothing.
inline constexpr float kMaxCrossingStep = 160.0f;

// Whether moving from `prev` to `cur` in one tick crosses the wall's band,
// in 32-bit arithmetic as the simulation does. A disabled wall, a wall
// whose ends lie under 1 unit apart, a first tick (no `prev`) and a
// teleport cross nothing.
bool crosses(const Wall& wall, const std::optional<V3>& prev, const V3& cur);

// A crossing fails the run unless the wall is a Marker.
bool crossing_fails(const Wall& wall);

}  // namespace arena_format::parts
