// Zones: upright boxes and cylinders an arena watches, with the role that
// says what entering or leaving one does. Target sets place targets inside
// them; the simulation judges a run by them.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "arena-format/records/shared_values.hpp"
#include "arena-format/records/record_table.hpp"

namespace arena_format::parts {

using common::V3;

enum class ZoneShape { Box, Cylinder };
enum class ZoneRole { Fail, Keep, Checkpoint, Finish, Wake, Marker };
enum class OnLeave { Fail, Push };

std::span<const std::string_view> variant_names(std::type_identity<ZoneShape>);
std::span<const std::string_view> variant_names(std::type_identity<ZoneRole>);
std::span<const std::string_view> variant_names(std::type_identity<OnLeave>);

struct Zone {
  std::string id;
  std::optional<std::string> name;
  std::optional<bool> enabled;
  ZoneShape shape = ZoneShape::Box;
  ZoneRole role = ZoneRole::Fail;
  std::optional<V3> min;
  std::optional<V3> max;
  std::optional<double> yaw;
  std::optional<V3> center;
  std::optional<double> radius;
  std::optional<double> height;
  std::optional<OnLeave> on_leave;
  KeptMembers kept;

  // Bounds included. A box without both corners and a cylinder without a
  // centre hold nothing; a cylinder's height is 128 and its radius 0 when
  // absent.
  bool contains(const V3& p) const;

  friend bool operator==(const Zone&, const Zone&) = default;
};
const RecordDesc& record_desc(std::type_identity<Zone>);

enum class Verdict { None, Fail, Win };

// What entering (`entered` true) or leaving a zone does to a run;
// `finish_wins` tells whether the arena is won by reaching a Finish zone.
Verdict zone_verdict(const Zone& zone, bool entered, bool finish_wins);

}  // namespace arena_format::parts
