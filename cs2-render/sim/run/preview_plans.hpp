// The plan factory of a simulated run: compiles a bot's variant from the
// document, plays it once ahead of time with the activation's variation, and
// hands back a plan that replays the sampled motion. Results are cached in
// the run, keyed by everything that can change them; what cannot be
// previewed falls back to the hold plan.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "arena-format/records/kept_json.hpp"
#include "cs2-render/sim/bake.hpp"
#include "cs2-render/sim/compile.hpp"
#include "cs2-render/sim/pacing/records.hpp"

namespace cs2_render::sim {

// The variant is part of the key: a variant named by an event keeps the
// activation number and may leave the generator as another variant would.
struct PlanKey {
  std::size_t index = 0;
  std::optional<std::size_t> variant;
  std::uint64_t activation = 0;
  std::uint64_t rng = 0;
  std::array<std::int32_t, 3> pos{};
  std::array<std::int32_t, 2> offset{};
  friend auto operator<=>(const PlanKey&, const PlanKey&) = default;
};
PlanKey plan_key(const pacing::PlanRequest& request);

struct BakedRun {
  std::shared_ptr<const Motion> motion;
  double start = 0;
  std::optional<pacing::HoldLook> look;
};

// An entry without a value: the request cannot be previewed.
using BakedCache = std::map<PlanKey, std::shared_ptr<const BakedRun>>;

struct BotTuning {
  std::size_t index = 0;
  bool can_utility = true;
  std::uint8_t difficulty = 4;
};

class PreviewPlans final : public pacing::Plans {
 public:
  PreviewPlans(std::span<const arena_format::JsonValue> bots, BakedCache& baked, std::vector<BotTuning> tunings,
               const World* world)
      : bots_(bots), baked_(baked), tunings_(std::move(tunings)), world_(world) {}
  std::unique_ptr<pacing::Plan> create(const pacing::PlanRequest& request) override;

 private:
  std::shared_ptr<const BakedRun> bake(const pacing::PlanRequest& request);
  std::span<const arena_format::JsonValue> bots_;
  BakedCache& baked_;
  std::vector<BotTuning> tunings_;
  const World* world_;
};

class BakedPlan final : public pacing::Plan {
 public:
  double t = 0;
  std::shared_ptr<const BakedRun> baked;
  Vec3 home;
  OnSightMode own_on_sight = OnSightMode::Fight;
  bool stopped = false;

  void tick(double now, double step) override;
  pacing::PlanPose pose() const override;
  OnSightMode on_sight() const override;
  bool done() const override;
  bool moved() const override;
  pacing::HoldLook hold_look() const override;
  void stop(double) override { stopped = true; }
  void resume(double) override { stopped = false; }
  std::unique_ptr<pacing::Plan> boxed_clone() const override { return std::make_unique<BakedPlan>(*this); }

 private:
  double end() const;
  std::size_t frame() const;
};

namespace last_look {
struct NoLook {};
// Nothing: no step decides; NoLook: the motion ends in a recording.
using Found = std::optional<std::variant<NoLook, pacing::HoldLook>>;
Found find(const std::vector<motion::Step>& steps);
}  // namespace last_look

}  // namespace cs2_render::sim
