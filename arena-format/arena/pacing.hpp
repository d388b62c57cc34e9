// How bots are fed to the player: how many at once, release delays, order,
// layouts, share, living limit, respawns. Only carried here; the simulation
// takes the shape defaults for absent members and the write check judges
// the ranges.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

#include "arena-format/records/shared_values.hpp"
#include "arena-format/records/record_table.hpp"

namespace arena_format::arena {

enum class Order { Random, Listed };
enum class LayoutPick { RandomOne, First };
enum class Respawn { Never, Endless };

std::span<const std::string_view> variant_names(std::type_identity<Order>);
std::span<const std::string_view> variant_names(std::type_identity<LayoutPick>);
std::span<const std::string_view> variant_names(std::type_identity<Respawn>);

struct Pacing {
  std::optional<std::int32_t> at_once;
  std::optional<common::NumRange> wait;  // seconds
  std::optional<double> after_kill;      // seconds
  std::optional<Order> order;
  std::optional<bool> together;
  std::optional<LayoutPick> layouts;
  std::optional<std::int32_t> spawn_percent;
  std::optional<std::int32_t> max_alive;  // 0: no limit
  std::optional<Respawn> respawn;
  std::optional<bool> wake_on_damage;
  std::optional<double> hold_timeout;  // seconds
  KeptMembers kept;
  friend bool operator==(const Pacing&, const Pacing&) = default;
};
const RecordDesc& record_desc(std::type_identity<Pacing>);

}  // namespace arena_format::arena
