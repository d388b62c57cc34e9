// The keys of keyframe tracks: each marks a time "T" in seconds and, on most
// tracks, a value from that time on. `StrKey`, `EvKey` and `ThrowKey` are
// also the keys of a recording's "Weapon", "Fire" and "Throws" lists.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "arena-format/bots/vocab.hpp"
#include "arena-format/records/shared_values.hpp"
#include "arena-format/records/record_table.hpp"

namespace arena_format::motion {

struct PosKey {
  double t = 0;
  common::V3 v;
  std::optional<bool> smooth;
  std::optional<double> wait;
  std::optional<bool> cut;
  std::optional<bool> jump;
  std::optional<bool> crouch_jump;
  KeptMembers kept;
  friend bool operator==(const PosKey&, const PosKey&) = default;
};
const RecordDesc& record_desc(std::type_identity<PosKey>);

struct YawKey {
  double t = 0;
  double v = 0;
  std::optional<common::V3> at;
  KeptMembers kept;
  friend bool operator==(const YawKey&, const YawKey&) = default;
};
const RecordDesc& record_desc(std::type_identity<YawKey>);

// Pitch and health tracks.
struct NumKey {
  double t = 0;
  double v = 0;
  KeptMembers kept;
  friend bool operator==(const NumKey&, const NumKey&) = default;
};
const RecordDesc& record_desc(std::type_identity<NumKey>);

// Walk, crouch, air and alive tracks.
struct BoolKey {
  double t = 0;
  bool v = false;
  KeptMembers kept;
  friend bool operator==(const BoolKey&, const BoolKey&) = default;
};
const RecordDesc& record_desc(std::type_identity<BoolKey>);

struct OnSightKey {
  double t = 0;
  bot::OnSightMode v = bot::OnSightMode::Fight;
  KeptMembers kept;
  friend bool operator==(const OnSightKey&, const OnSightKey&) = default;
};
const RecordDesc& record_desc(std::type_identity<OnSightKey>);

// A weapon switch: the weapon name held from T on.
struct StrKey {
  double t = 0;
  std::string v;
  KeptMembers kept;
  friend bool operator==(const StrKey&, const StrKey&) = default;
};
const RecordDesc& record_desc(std::type_identity<StrKey>);

// A shot.
struct EvKey {
  double t = 0;
  KeptMembers kept;
  friend bool operator==(const EvKey&, const EvKey&) = default;
};
const RecordDesc& record_desc(std::type_identity<EvKey>);

// A grenade thrown at T; its flight as [t, x, y, z] samples.
struct ThrowKey {
  double t = 0;
  std::string item;
  std::optional<std::vector<std::array<double, 4>>> path;
  std::optional<double> det;
  std::optional<double> end;
  KeptMembers kept;
  friend bool operator==(const ThrowKey&, const ThrowKey&) = default;
};
const RecordDesc& record_desc(std::type_identity<ThrowKey>);

}  // namespace arena_format::motion
