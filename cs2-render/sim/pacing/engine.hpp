// The pacing engine and the bot brain: which bots are in play, who is let
// go by what, and how each bot moves, holds, notices the player, reacts and
// aims. The engine owns the run's bots and the moment log the event run
// turns into game events.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "cs2-render/sim/pacing/records.hpp"

namespace cs2_render::sim::pacing {

struct Sight {
  Vec3 target;
  bool present = false;
  bool visible = false;
};

namespace brain {

void spawn(RunBot& b, std::uint64_t activation, double now);
void activate_as(RunBot& b, std::uint64_t activation, bool named, std::size_t named_index);
void start_plan(RunBot& b, bool again, Plans& plans, double now);
bool play_variant(RunBot& b, bool named, std::size_t named_index, Plans& plans, double now);
void name_variant(RunBot& b, std::size_t named_index, double now);
void replay(RunBot& b, Plans& plans, double now);
void kill(RunBot& b, double now);
void note(RunBot& b, std::string text);
bool is_holder(const RunBot& b);
void tick(RunBot& b, const Sight& sight, Plans& plans, double now, double dt);

}  // namespace brain

using SightOf = std::function<Sight(const RunBot&, double)>;
using TuningOf = std::function<Tuning(const Bot&)>;

// The key a bot's release waits for; none for the turn queue and events.
std::optional<std::string> release_key(const Bot& bot);

class Engine {
 public:
  arena_format::arena::Pacing pacing;
  std::optional<double> last_kill;
  RunSetup setup;
  std::vector<RunBot> bots;
  std::vector<std::size_t> queue;
  std::vector<Moment> moments;
  std::vector<std::string> spawned;
  std::vector<std::string> notes;
  std::set<std::string> fired;
  std::uint64_t seed = 0;
  std::uint64_t respawns = 0;
  bool started = false;

  static Engine create(const std::vector<Bot>& arena_bots, const std::optional<arena_format::arena::Pacing>& pacing,
                       std::size_t spawn_count, std::uint64_t seed, const TuningOf& tuning_of);

  void start(double now);
  void tick(const SightOf& sight_of, Plans& plans, double now, double dt);
  void fire(const std::string& key, double now);
  void hurt(std::string_view id, double now);
  void killed(std::string_view id, double now);
  bool release_now(std::string_view id, bool named, std::size_t named_index, bool use_delay, double now,
                   double delay);
  bool take_out(std::string_view id, double now);
  bool enable_bot(const Bot& bot, std::size_t index, const Tuning& tuning, double now);

  void release_bot(std::size_t i, bool in_turn, double now, double delay);
  std::vector<std::size_t> release_in_turn(double now);
  void spawn_initial(double now);
  void spawn_bot(std::size_t i, std::uint64_t activation, double now);
  void drain(std::size_t i);
  void note(std::string text);

  RunBot* get(std::string_view id);
  std::optional<std::size_t> index_of(std::string_view id) const;

 private:
  RunBot make_bot(const Bot& bot, std::size_t index, const Tuning& tuning) const;
  double release_delay(const Bot& bot) const;
  void leave_queue(std::size_t i);
  bool endless() const;
};

}  // namespace cs2_render::sim::pacing
