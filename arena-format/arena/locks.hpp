// The practice settings an arena fixes for the trainee, listed in the root's
// "Locks" in written order, repetitions included.
#pragma once

#include <span>
#include <string_view>
#include <type_traits>

namespace arena_format::arena {

enum class PracticeLock {
  Difficulty,
  AtOnce,
  Wait,
  Repeat,
  Weapon,
  HeadshotOnly,
  XRay,
  ShowPath,
  Impacts,
  SprayPattern,
  InfiniteAmmo,
  NoSpread,
  Blood,
  Hud,
  TargetSize,
};
std::span<const std::string_view> variant_names(std::type_identity<PracticeLock>);

}  // namespace arena_format::arena
