// Grenade lineups: where a player stands, how the throw is aimed and made,
// where the grenade should land, and once recorded its flight.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "arena-format/records/shared_values.hpp"
#include "arena-format/motion/throw.hpp"
#include "arena-format/records/record_table.hpp"

namespace arena_format::parts {

using common::V3;

// The recorded flight: samples of (seconds since release, x, y, z) and the
// detonation time.
struct Flight {
  std::vector<std::array<double, 4>> path;
  double det = 0;
  KeptMembers kept;
  friend bool operator==(const Flight&, const Flight&) = default;
};
const RecordDesc& record_desc(std::type_identity<Flight>);

struct Lineup {
  std::string id;
  std::optional<std::string> name;
  std::optional<bool> enabled;
  std::optional<std::string> grenade;
  std::optional<V3> start_pos;
  std::optional<double> start_yaw;
  std::optional<V3> stand_pos;
  std::optional<double> throw_pitch;
  std::optional<double> throw_yaw;
  std::optional<double> eye_height;
  std::optional<motion::Technique> technique;
  std::optional<V3> target;
  std::optional<double> radius;
  std::optional<double> aim_distance;
  std::optional<V3> release_pos;
  std::optional<V3> release_velocity;
  std::optional<Flight> flight;
  std::optional<double> stand_radius;
  std::optional<bool> ghost;
  std::optional<motion::ThrowClick> click;
  std::optional<std::string> note;
  KeptMembers kept;
  friend bool operator==(const Lineup&, const Lineup&) = default;
};
const RecordDesc& record_desc(std::type_identity<Lineup>);

}  // namespace arena_format::parts
