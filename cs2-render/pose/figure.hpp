// The characters of one picture as the poser takes them, the draw batches
// it hands the renderer, and what the scene and the arena simulation read
// of an arena document's bots.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "arena-format/bots/vocab.hpp"

namespace cs2_render::pose {

using Mat4 = std::array<float, 16>;  // column-major
inline constexpr Mat4 kIdentity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

struct Figure {
  std::string model;                  // agent model game path
  std::optional<std::string> weapon;  // weapon class held
  std::array<float, 3> pos{};         // feet, world units
  float yaw = 0;                      // degrees about +Z
  float pitch = 0;                    // degrees, the aim angle
  float crouch = 0;                   // 0 standing to 1 crouched
  std::array<float, 3> velocity{};
  float distance = 0;  // units travelled, the phase of walk and run cycles
  double time = 0;     // seconds, the phase of idle cycles
  Mat4 place = kIdentity;  // applied after the yaw, before the move to pos
};

enum class ModelKind : std::uint8_t { Agent, Weapon };

// One instanced draw: `count` instances of `model`, each with the model's
// bone count of consecutive matrices.
struct SkinBatch {
  std::string model;
  std::uint32_t count = 0;
  friend bool operator==(const SkinBatch&, const SkinBatch&) = default;
};

// The agent model a bot wears: its "Agent", else the team's default.
std::string bot_agent(const nlohmann::ordered_json& bot);

// The bot's "Engage"."OnSight", or Fight when absent or unreadable.
arena_format::bot::OnSightMode engage_on_sight(const nlohmann::ordered_json& bot);

}  // namespace cs2_render::pose
