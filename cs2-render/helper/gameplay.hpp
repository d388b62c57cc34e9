// An arena's gameplay clip: its reference run chosen, replayed once in the
// arena simulation to judge whether the recorded kills land (or why the arena
// gets no clip), cut and marked, then played back tick by tick as the
// moments the renderer draws through the recorded player's eyes.
#pragma once

#include <cstdint>
#include <deque>
#include <expected>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "arena-format/parts/solution.hpp"
#include "cs2-render/helper/protocol.hpp"
#include "cs2-render/scene/scene.hpp"
#include "cs2-render/sim/run/sim_run.hpp"

namespace arena_format::arena {
struct Arena;
}

namespace cs2_render::helper::gameplay {

using arena_format::parts::Solution;
using Json = nlohmann::ordered_json;

inline constexpr double kTicks = 64;
inline constexpr double kFps = 30;

struct Refusal {
  enum class Kind : std::uint8_t { Targets, KillsOff, EndsEarly, NoSolution, Stale };
  Kind kind;
  std::uint32_t landing = 0, kills = 0;  // KillsOff
  double end = 0, seconds = 0;           // EndsEarly
  std::string text() const;
};

struct Kill {
  std::string bot;
  double t = 0;
  bool headshot = false;
  std::optional<double> registered;
  std::optional<float> angle;  // degrees
  bool lands = false;
};

struct Seen {
  std::string bot;
  std::size_t variant = 0;
  Vec3 pos;
};

struct RunEnd {
  double at = 0;  // run time
  sim::pacing::Verdict verdict;
};

struct Report {
  std::vector<Kill> kills;
  std::optional<RunEnd> end;
  double seconds = 0;
  arena_format::arena::DifficultyChoice difficulty = arena_format::arena::DifficultyChoice::Easy;
};

struct Shown {
  std::vector<double> marks;
  std::vector<double> stills;
  std::uint32_t first = 0;
  std::uint32_t cut_frames = 0;
  std::uint32_t frames = 0;
};

// The judging state of one simulated reference run.
class Clear {
 public:
  static std::expected<Clear, std::string> create(const Json& document, const Solution& solution);

  void advance(const sim::Worlds& worlds);
  // The kills registered at the current tick, by index.
  std::vector<std::size_t> feed();
  // The run holds an ending verdict with a text.
  bool over() const;
  // Run time at the current tick.
  double now() const;
  std::uint64_t tick() const { return run.sim.tick; }
  std::uint64_t start_tick() const { return run.countdown_ticks; }

  sim::SimRun run;
  sim::Recording recording;
  std::vector<Kill> kills;
  std::vector<std::size_t> pending;
  std::deque<std::vector<Seen>> window;
  std::uint64_t end_tick = 0;

 private:
  float view_angle(const Seen& seen, std::size_t newest, bool headshot) const;
};

std::expected<Report, std::string> simulate(const Json& document, const Solution& solution, const sim::Worlds& worlds);
Shown shown(const Solution& solution, const std::vector<Kill>& kills);
protocol::Gameplay record(const Solution& solution, const Shown& shown);

// A planned clip: the reference run, its judging and what the clip shows.
struct Planned {
  Solution solution;
  Report report;
  Shown shown;
};

// The clip of an arena, or the text of why it gets none. `simulating` is
// called once before the reference run is simulated.
std::variant<Planned, std::string> plan(const arena_format::arena::Arena& arena, const Json& document,
                                        scene::Draw& draw, const std::function<void()>& simulating);

// A killed bot as it falls.
struct Body {
  scene::Figure figure;
  double died = 0;
  Vec3 push;  // horizontal, away from the player
  // Nothing outside [0, 1.85) seconds of age.
  std::optional<scene::Figure> at(double age) const;
};

class Playback {
 public:
  static std::expected<Playback, std::string> create(const Json& document, const Solution& solution,
                                                     const pose::viewmodel::LengthOf& view_length);
  // The moment at a tick counted from the run's start; never goes back.
  scene::Moment at_tick(std::uint64_t tick, float width, float height, const sim::Worlds& worlds, double t);

 private:
  std::optional<scene::Figure> figure_of(const sim::BotPose& pose) const;

  std::optional<Clear> clear_;
  std::vector<gpu::OverlayVertex> faces_;
  std::optional<pose::viewmodel::Track> track_;
  std::vector<Body> bodies_;
  std::uint8_t side_ = 0;
};

// The tick of a gameplay still at run time s.
std::uint64_t still_tick(double s);
// The tick of clip frame n.
std::uint64_t frame_tick(std::uint32_t n);

}  // namespace cs2_render::helper::gameplay
