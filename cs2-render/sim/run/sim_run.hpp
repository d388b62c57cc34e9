// A simulated run of one arena document at 64 ticks per second, for the
// gameplay clips of the render helper: the bots, the pacing, the event rows
// and the judging around the player's recorded frames. It goes back in time
// through snapshots taken every 5 s, accepts the kills of the filmed player
// and hands the renderer one pose per bot. Deterministic: the same document,
// seed, difficulty, Elo, recording and inputs give the same ticks.
#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "arena-format/records/kept_json.hpp"
#include "cs2-render/bvh.hpp"
#include "cs2-render/sim/events/run.hpp"
#include "cs2-render/sim/pacing/run.hpp"
#include "cs2-render/sim/run/preview_plans.hpp"
#include "cs2-render/sim/run/recording.hpp"

namespace cs2_render::sim {

inline constexpr double kTicksPerSecond = 64;
inline constexpr std::uint64_t kSnapshotEvery = 320;

struct Sim {
  pacing::Run pacing;
  events::Run events;
  std::map<std::string, Vec3> last_pos;
  std::map<std::string, float> walked;
  std::uint64_t tick = 0;
  std::size_t next_input = 0;
  bool live = false;
};

struct Input {
  events::GameEvent event;
};

struct Worlds {
  const Bvh* world = nullptr;  // always given
  const Bvh* sight = nullptr;
};

struct BotPose {
  std::string name;
  std::size_t index = 0;
  Vec3 pos;
  float look_yaw = 0;
  float look_pitch = 0;
  Vec3 velocity;
  float walked = 0;
  bool crouch = false;
  pacing::Phase phase = pacing::Phase::Gone;
};

class SimRun {
 public:
  arena_format::arena::Arena arena;
  std::vector<arena_format::JsonValue> bots;
  Sim sim;
  std::vector<Sim> snapshots;
  std::vector<std::pair<std::uint64_t, Input>> inputs;
  std::optional<std::string> spawn_id;
  std::optional<Recording> recording;
  BakedCache baked;
  std::vector<BotPose> poses;
  std::uint64_t seed = 0;
  double elo = 1000;
  std::uint8_t choice = 1;
  double time = 0;
  double countdown = 1;
  std::uint64_t countdown_ticks = 64;
  std::optional<Vec3> spawn;
  bool check_sight = true;

  static std::expected<SimRun, std::string> create(const nlohmann::ordered_json& document, std::uint64_t seed,
                                                   std::uint8_t choice, std::optional<Recording> recording,
                                                   bool check_sight, double elo);
  static Sim fresh(const arena_format::arena::Arena& arena, std::uint64_t seed, std::uint8_t choice, double elo);

  void advance(const Worlds& worlds);
  bool bot_died(const std::string& name, bool headshot);
  void update_poses();

 private:
  void run_tick(const Worlds& worlds);
};

// Calls `with` once while the document's props stand in both trees, with the
// worlds a run traces: a tree without triangles falls back to the other.
void in_scene(Bvh& world, Bvh& sight, const nlohmann::ordered_json& document,
              const std::function<void(const Worlds&)>& with);
// One advance as the scene gives it.
void advance_in_scene(SimRun& run, Bvh& world, Bvh& sight, const nlohmann::ordered_json& document);

}  // namespace cs2_render::sim
