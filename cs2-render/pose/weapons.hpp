// The built-in weapon table: the label, the world model and the way a
// figure holds each weapon class. Used by the posing, the view models and
// the arena simulation's preview texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cs2_render::pose::weapons {

enum class Hold : std::uint8_t { Rifle = 0, Pistol = 1, Knife = 2 };

struct Weapon {
  std::string_view class_name;
  std::string_view label;
  std::string_view model;
  Hold hold;
};

// The row of exactly this class (no case folding, no trimming).
const Weapon* find(std::string_view class_name);
// The row's label, or the class itself when the table lacks it.
std::string_view label(std::string_view class_name);
// The model drawn for the class in the hands of `character_model`; a
// counter-terrorist character gets the counter-terrorist default knife.
std::optional<std::string> model_for(std::string_view class_name, std::string_view character_model);

}  // namespace cs2_render::pose::weapons
