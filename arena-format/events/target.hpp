// Target sets: where shootable targets appear during a run (inside a zone or
// in the cells of a grid), how many, how long they stand and how they move;
// and the target counters event conditions may name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include "arena-format/records/shared_values.hpp"
#include "arena-format/records/record_table.hpp"

namespace arena_format::targets {

using common::NumRange;
using common::V3;

struct TargetGrid {
  V3 origin;
  std::optional<double> yaw;
  std::int32_t rows = 0;
  std::int32_t cols = 0;
  std::optional<double> spacing;
  KeptMembers kept;

  // max(Rows, 0) x max(Cols, 0).
  std::uint64_t cells() const;
  // The centre of a cell: rows of Cols cells centred on Origin across the
  // grid's facing, stacked upward by Spacing (32 when absent).
  V3 cell_pos(std::uint64_t index) const;

  friend bool operator==(const TargetGrid&, const TargetGrid&) = default;
};
const RecordDesc& record_desc(std::type_identity<TargetGrid>);

struct TargetMove {
  double speed = 0;
  double span = 0;
  std::optional<double> yaw;
  KeptMembers kept;
  friend bool operator==(const TargetMove&, const TargetMove&) = default;
};
const RecordDesc& record_desc(std::type_identity<TargetMove>);

struct TargetSet {
  std::string id;
  std::optional<std::string> name;
  std::optional<bool> enabled;
  std::optional<std::string> zone;
  std::optional<TargetGrid> grid;
  std::optional<double> size;
  std::optional<NumRange> height;
  std::optional<std::int32_t> at_once;
  std::optional<std::int32_t> total;
  std::optional<double> respawn;
  std::optional<double> lifetime;
  std::optional<TargetMove> move;
  std::optional<std::string> color;
  KeptMembers kept;
  friend bool operator==(const TargetSet&, const TargetSet&) = default;
};
const RecordDesc& record_desc(std::type_identity<TargetSet>);

// "targetsHit", "targetsMissed", and the same followed by "." and a set Id.
struct TargetValue {
  struct AllHit {
    friend bool operator==(const AllHit&, const AllHit&) = default;
  };
  struct AllMissed {
    friend bool operator==(const AllMissed&, const AllMissed&) = default;
  };
  struct SetHit {
    std::string set;
    friend bool operator==(const SetHit&, const SetHit&) = default;
  };
  struct SetMissed {
    std::string set;
    friend bool operator==(const SetMissed&, const SetMissed&) = default;
  };
  std::variant<AllHit, AllMissed, SetHit, SetMissed> value;

  static std::optional<TargetValue> parse(std::string_view text);
  friend bool operator==(const TargetValue&, const TargetValue&) = default;
};

}  // namespace arena_format::targets
