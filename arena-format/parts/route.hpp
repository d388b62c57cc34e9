// Routes: recorded paths through the map that the player is to follow; the
// win rule RoutesPassed counts them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "arena-format/motion/frames.hpp"
#include "arena-format/records/record_table.hpp"

namespace arena_format::parts {

enum class RouteGhostMode { Race, Loop, Off };
std::span<const std::string_view> variant_names(std::type_identity<RouteGhostMode>);

struct Route {
  std::string id;
  std::optional<std::string> name;
  std::optional<bool> enabled;
  std::optional<motion::Frames> recording;
  std::optional<double> tolerance;
  std::optional<double> finish_radius;
  std::optional<std::int32_t> pass_score;
  std::optional<RouteGhostMode> ghost;
  KeptMembers kept;
  friend bool operator==(const Route&, const Route&) = default;
};
const RecordDesc& record_desc(std::type_identity<Route>);

}  // namespace arena_format::parts
