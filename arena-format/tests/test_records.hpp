// Small records and enums shaped like the arena's, for the tests of the
// record tables, the readers and the writers.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "arena-format/records/record_table.hpp"

namespace arena_format::testing {

enum class BombSite { A, B };
std::span<const std::string_view> variant_names(std::type_identity<BombSite>);

enum class Team { T, CT, Any };
std::span<const std::string_view> variant_names(std::type_identity<Team>);

enum class OnLost { Hold, Resume, Rush };
std::span<const std::string_view> variant_names(std::type_identity<OnLost>);

// Name, Wait and an optional path of number triples, keeping what it does
// not know.
struct Walker {
  std::string name;
  double wait = 0;
  std::optional<std::vector<std::array<double, 3>>> path;
  KeptMembers kept;
  friend bool operator==(const Walker&, const Walker&) = default;
};
const RecordDesc& record_desc(std::type_identity<Walker>);

// X, Y and Z, skipping other members; numbers reported as floating.
struct Point3 {
  double x = 0, y = 0, z = 0;
  friend bool operator==(const Point3&, const Point3&) = default;
};
const RecordDesc& record_desc(std::type_identity<Point3>);

struct Leaf {
  std::int32_t count = 0;
  std::optional<BombSite> site;
  std::optional<Team> team;
  std::optional<OnLost> on_lost;
  std::optional<std::uint64_t> seed;
  std::optional<JsonValue> any;
  std::optional<bool> enabled;
  KeptMembers kept;
  friend bool operator==(const Leaf&, const Leaf&) = default;
};
const RecordDesc& record_desc(std::type_identity<Leaf>);

struct Holder {
  std::vector<Leaf> leaves;
  std::optional<std::vector<Point3>> points;
  std::optional<Point3> at;
  std::optional<std::vector<std::string>> tags;
  std::optional<std::vector<std::array<double, 4>>> quads;
  std::int32_t format = 2;
  KeptMembers kept;
  friend bool operator==(const Holder&, const Holder&) = default;
};
const RecordDesc& record_desc(std::type_identity<Holder>);

}  // namespace arena_format::testing
