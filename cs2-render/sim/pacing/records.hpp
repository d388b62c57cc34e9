// The records the pacing of a simulated run shares: a bot's running motion
// (`Plan`) and the factory that makes one (`Plans`), the hold fall-back, a
// bot inside a run (`RunBot`) with its phase, the rolls that vary it, the
// moments the event run reads and the verdicts that end or mark a run.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "arena-format/arena/pacing.hpp"
#include "arena-format/arena/rules.hpp"
#include "arena-format/bots/bot.hpp"
#include "arena-format/movement/rng.hpp"
#include "cs2-render/vec.hpp"

namespace cs2_render::sim::pacing {

using arena_format::Rng;
using arena_format::bot::Bot;
using arena_format::bot::OnSightMode;
namespace motion = arena_format::motion;

struct HoldLook {
  bool at_point = false;
  Vec3 point;
  float yaw = 0;
  float pitch = 0;
  friend bool operator==(const HoldLook&, const HoldLook&) = default;
};

struct PlanPose {
  Vec3 pos;
  float yaw = 0;
  float pitch = 0;
  bool crouch = false;
  bool walk = false;
};

// One running motion of one bot; snapshots copy it through boxed_clone.
class Plan {
 public:
  virtual ~Plan() = default;
  virtual void tick(double now, double step) = 0;
  virtual PlanPose pose() const = 0;
  virtual OnSightMode on_sight() const = 0;
  virtual bool done() const = 0;
  virtual bool moved() const = 0;
  virtual HoldLook hold_look() const = 0;
  virtual void stop(double now) = 0;
  virtual void resume(double now) = 0;
  virtual std::unique_ptr<Plan> boxed_clone() const = 0;
};

struct PlanRequest {
  std::optional<std::size_t> variant;
  const Bot* bot = nullptr;
  std::size_t index = 0;
  std::pair<float, float> offset{0, 0};
  double speed = 1;
  double reach = 0;
  double waits = 0.25;
  Rng rng;
  std::uint64_t activation = 0;
  Vec3 pos;
  float yaw = 0;
  bool again = false;
};

class Plans {
 public:
  virtual ~Plans() = default;
  virtual std::unique_ptr<Plan> create(const PlanRequest& request) = 0;
};

// The bot stands where it is.
class HoldPlan final : public Plan {
 public:
  HoldLook look;
  Vec3 pos;
  float yaw = 0;
  float pitch = 0;
  bool crouch = false;
  bool walk = false;
  bool finished = false;

  void tick(double, double) override { finished = true; }
  PlanPose pose() const override { return {pos, yaw, pitch, crouch, walk}; }
  OnSightMode on_sight() const override { return OnSightMode::Fight; }
  bool done() const override { return finished; }
  bool moved() const override { return false; }
  HoldLook hold_look() const override { return look; }
  void stop(double) override {}
  void resume(double) override {}
  std::unique_ptr<Plan> boxed_clone() const override { return std::make_unique<HoldPlan>(*this); }
};

class HoldPlans final : public Plans {
 public:
  std::unique_ptr<Plan> create(const PlanRequest& request) override;
};

// The stance a variant's steps start in: Pose steps before anything but
// Weapon and Look; each only where given.
void stance_scan(const std::vector<motion::Step>& steps, bool& crouch, bool& walk);
// The first Look before anything but Weapon, Pose and OnSight; else no
// point, the fallback yaw, pitch 0.
HoldLook look_scan(const std::vector<motion::Step>& steps, float fallback_yaw);
// A Look step's look: at its point when it has one; pitch 0 when absent.
HoldLook look_of(const motion::LookStep& look);
// The steps of a bot's variant's compiled motion, when it has one.
const std::vector<motion::Step>* variant_steps(const Bot& bot, std::optional<std::size_t> variant);

// An owned plan that copies by cloning.
class PlanBox {
 public:
  PlanBox() = default;
  explicit PlanBox(std::unique_ptr<Plan> plan) : plan_(std::move(plan)) {}
  PlanBox(const PlanBox& other) : plan_(other.plan_ ? other.plan_->boxed_clone() : nullptr) {}
  PlanBox(PlanBox&&) noexcept = default;
  PlanBox& operator=(const PlanBox& other) {
    if (this != &other) plan_ = other.plan_ ? other.plan_->boxed_clone() : nullptr;
    return *this;
  }
  PlanBox& operator=(PlanBox&&) noexcept = default;
  explicit operator bool() const { return plan_ != nullptr; }
  Plan* operator->() const { return plan_.get(); }
  void reset() { plan_.reset(); }

 private:
  std::unique_ptr<Plan> plan_;
};

enum class Phase : std::uint8_t { Idle, Released, Before, Moving, Holding, Reacting, Fighting, Lost, Gone };
const char* phase_name(Phase phase);
// Released, Moving, Holding, Reacting, Fighting or Lost.
bool active_phase(Phase phase);

enum class MomentKind : std::uint8_t { Released, Started, Spotted, Played, Died, Held };

struct BotMoment {
  double at = 0;
  MomentKind kind = MomentKind::Released;
  std::optional<std::size_t> variant;
};

struct Moment {
  std::optional<std::size_t> variant;
  std::string bot;
  double at = 0;
  std::size_t index = 0;
  MomentKind kind = MomentKind::Released;
};

using arena_format::arena::AfterFail;

struct Verdict {
  std::string text;
  std::string code;
  bool ends = false;
  std::uint8_t failed = 0;  // 0 a win, 1 a fail, 2 a restart
  AfterFail after = AfterFail::Restart;
};

struct Tuning {
  std::array<double, 2> reaction{0, 0};  // slow, fast
  double turn_speed = 0;
  double recent = 2.0;
  double lost_grace = 0.5;
  double crouch_percent = 0;
  std::uint8_t difficulty = 4;
  bool can_utility = true;
};

struct ActivationRolls {
  std::optional<std::size_t> variant;
  std::uint64_t activation = 0;
  double start_delay = 0;
  double start_extra = 0;
  std::pair<float, float> offset{0, 0};
  double speed = 1;
  double reach = 0;
  Rng rng;

  static ActivationRolls roll_as(std::uint64_t seed, const Bot& bot, const arena_format::arena::Pacing& pacing,
                                 std::uint64_t activation, bool named, std::size_t named_index);
};

struct RunSetup {
  std::vector<std::size_t> chosen;
  std::vector<std::size_t> order;
  std::size_t spawn = 0;
  double together_wait = 0;
  std::int32_t layout = 0;

  static RunSetup roll(const std::vector<Bot>& bots, const arena_format::arena::Pacing& pacing,
                       std::size_t spawn_count, std::uint64_t seed);
};

// One row of the difficulty table, or a blend of two.
struct TuningRow {
  double reaction_slow = 0;
  double reaction_fast = 0;
  double turn_speed = 0;
};
TuningRow difficulty_row(std::uint8_t difficulty);
Tuning tuning_from_numbers(const TuningRow& row, std::uint8_t difficulty,
                           const std::optional<arena_format::arena::Skill>& arena_skill,
                           const std::optional<arena_format::arena::Skill>& bot_skill);
Tuning tuning_smart(const std::optional<arena_format::arena::Skill>& arena_skill,
                    const std::optional<arena_format::arena::Skill>& bot_skill, double elo);

struct ThrowAim {
  double since = 0;
  float pitch = 0;
  float yaw = 0;
};

struct RunBot {
  Bot bot;
  arena_format::arena::Pacing pacing;
  Tuning tuning;
  std::size_t index = 0;
  std::uint64_t seed = 0;

  bool present = false;
  bool spawned_once = false;
  bool taken_out = false;
  Phase phase = Phase::Gone;
  double phase_since = 0;

  bool released = false;
  bool in_turn = false;
  double release_at = 0;
  std::optional<double> started;

  std::optional<std::size_t> variant;
  std::optional<ActivationRolls> rolls;
  std::pair<float, float> offset{0, 0};
  bool crouch_on_spot = false;

  PlanBox plan;
  double plan_started = 0;
  bool has_moved = false;

  bool before_pending = false;
  std::vector<motion::Step> steps;
  std::size_t step_index = 0;
  double wait_until = std::numeric_limits<double>::quiet_NaN();
  std::optional<ThrowAim> throw_aim;

  Vec3 pos;
  float yaw = 0;
  float pitch = 0;
  bool crouch = false;
  bool walk = false;
  float look_yaw = 0;
  float look_pitch = 0;

  HoldLook hold_look;
  double hold_since = 0;
  bool hold_after_plan = false;

  std::optional<double> first_seen;
  double last_seen = -std::numeric_limits<double>::infinity();
  double shoot_at = 0;
  double lost_at = 0;
  bool seen = false;

  std::vector<BotMoment> moments;
  std::vector<std::string> notes;

  const std::string& id() const { return bot.id; }
  bool in_play() const { return present && active_phase(phase); }
  bool alive() const { return present && phase != Phase::Gone; }
};

}  // namespace cs2_render::sim::pacing
