// The movement parameters of one weapon in hand, built from the movement
// table. A plain value read by every movement operation.
#pragma once

#include <array>
#include <expected>
#include <string>
#include <string_view>

#include "arena-format/movement/geometry.hpp"
#include "arena-format/movement/table.hpp"

namespace arena_format::movement {

struct Params {
  double tick = 0;
  double accelerate = 0;
  double friction = 0;
  double stop_speed = 0;
  double air_accelerate = 0;
  double air_max_wishspeed = 0;
  double gravity = 0;
  double jump_impulse = 0;
  double max_speed = 0;
  double standable_normal = 0;
  double step_height = 0;
  sim::Hull hull_standing;
  sim::Hull hull_crouched;
  double eye_standing = 0;
  double eye_crouched = 0;
  double walk_factor = 0;
  double crouch_factor = 0;
  double duck_down_time = 0;
  double duck_up_time = 0;
  double jump_tick_gravity = 0;
  double air_duck_lift = 0;
  double input_latency = 0;
  double weapon_speed = 0;
  double top_weapon_speed = 0;
  bool accelerate_uses_weapon_speed = false;

  // The parameters of `weapon` from `table`. An unknown weapon moves at the
  // rifle's speed. Fails only for a table that lacks a console variable
  // movement reads: "cs-movement.json has no cvar {name}".
  static std::expected<Params, std::string> make(const MovementTable& table, std::string_view weapon, bool scoped);
  // The same, usable in constant evaluation.
  static constexpr std::expected<Params, Text> build(const MovementTable& table, std::string_view weapon,
                                                     bool scoped);
  // From the calling thread's table; never fails for the carried table.
  static Params for_weapon(std::string_view weapon);
  // weapon_ak47 unscoped, built once per thread.
  static Params rifle();

  friend constexpr bool operator==(const Params&, const Params&) = default;
};

// The table's weapon class that unknown names fall back to.
inline constexpr std::string_view kFallbackWeapon = "weapon_ak47";

constexpr std::expected<Params, Text> Params::build(const MovementTable& table, std::string_view weapon,
                                                    bool scoped) {
  Params p;
  if (const WeaponSpeed* found = table.weapons.find(weapon)) {
    p.weapon_speed = scoped && found->scoped ? *found->scoped : found->speed;
  } else if (const WeaponSpeed* rifle = table.weapons.find(kFallbackWeapon)) {
    p.weapon_speed = rifle->speed;
  } else if (const Entry* max = table.cvars.find("sv_maxspeed")) {
    p.weapon_speed = max->value;
  } else {
    return std::unexpected(Text("cs-movement.json has no cvar sv_maxspeed"));
  }
  for (const auto& [name, speed] : table.weapons.entries)
    if (speed.speed > p.top_weapon_speed) p.top_weapon_speed = speed.speed;
  p.tick = 1 / table.tick_rate.value;

  constexpr std::array<std::string_view, 10> names{
      "sv_accelerate", "sv_accelerate_use_weapon_speed", "sv_friction",    "sv_stopspeed", "sv_airaccelerate",
      "sv_air_max_wishspeed", "sv_gravity",            "sv_jump_impulse", "sv_maxspeed",  "sv_standable_normal"};
  std::array<double, 10> values{};
  for (std::size_t i = 0; i < names.size(); ++i) {
    const Entry* cvar = table.cvars.find(names[i]);
    if (!cvar) return std::unexpected(Text("cs-movement.json has no cvar ") + names[i]);
    values[i] = cvar->value;
  }
  p.accelerate = values[0];
  p.accelerate_uses_weapon_speed = values[1] != 0;
  p.friction = values[2];
  p.stop_speed = values[3];
  p.air_accelerate = values[4];
  p.air_max_wishspeed = values[5];
  p.gravity = values[6];
  p.jump_impulse = values[7];
  p.max_speed = values[8];
  p.standable_normal = values[9];

  auto hull = [](const Hull& h) {
    return sim::Hull{{h.mins[0], h.mins[1], h.mins[2]}, {h.maxs[0], h.maxs[1], h.maxs[2]}};
  };
  p.step_height = table.step_height.value;
  p.hull_standing = hull(table.hull.standing);
  p.hull_crouched = hull(table.hull.crouched);
  p.eye_standing = table.eye_height.standing.value;
  p.eye_crouched = table.eye_height.crouched.value;
  p.walk_factor = table.speed_factor.walk.value;
  p.crouch_factor = table.speed_factor.crouch.value;
  p.duck_down_time = table.duck.down.value;
  p.duck_up_time = table.duck.up.value;
  p.jump_tick_gravity = table.jump_tick_gravity.value;
  p.air_duck_lift = table.air_duck_lift.value;
  p.input_latency = table.input_latency.value;
  return p;
}

}  // namespace arena_format::movement
