// Compiling a bot's variant into motion steps: the bot as the compilers
// read it (`BotIn`), the compiled plan with its notes, the floor lookups the
// compilers share, and `compile`, which picks the variant's one source
// (recipe, keys or recording) and hands it to its compiler.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "arena-format/motion/steps.hpp"
#include "arena-format/movement/sim.hpp"
#include "cs2-render/vec.hpp"

namespace cs2_render::sim {

namespace motion = arena_format::motion;
using arena_format::bot::OnSightMode;
using arena_format::sim::World;

// A step holding one of the step kinds.
inline motion::Step step_of(motion::Step::Content content) { return motion::Step{std::move(content)}; }

struct BotIn {
  std::string weapon;  // class name
  D3 pos;
  double yaw = 0;  // degrees
  OnSightMode on_sight = OnSightMode::Fight;

  // Nothing when the bot's "Pos" is no {"X", "Y", "Z"} point.
  static std::optional<BotIn> of(const nlohmann::ordered_json& bot);
};

struct AtTime {
  double seconds = 0;
  friend bool operator==(const AtTime&, const AtTime&) = default;
};
struct AtPlace {
  Vec3 point;
  friend bool operator==(const AtPlace&, const AtPlace&) = default;
};
using NoteAt = std::variant<AtTime, AtPlace>;

// A problem that leaves a playable plan.
struct Note {
  std::string code;
  std::string text;
  std::optional<NoteAt> at;
  friend bool operator==(const Note&, const Note&) = default;
};

struct Compiled {
  motion::Motion motion;
  std::vector<Note> notes;
  friend bool operator==(const Compiled&, const Compiled&) = default;
};

// The floor under a point by the rifle's standing hull, or nothing.
std::optional<double> floor_z(const World* world, const D3& point);

// The line from start to end at most 8 units apart horizontally, its inner
// points dropped onto a floor found within 48 units.
std::vector<D3> sample_line(const D3& start, const D3& end, const World* world);

// The bot and one element of its "Variants"; the world is the map's
// collision world when it is loaded.
std::expected<Compiled, std::string> compile(const nlohmann::ordered_json& bot,
                                             const nlohmann::ordered_json& variant, const World* world);

}  // namespace cs2_render::sim
