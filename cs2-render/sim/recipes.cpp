/*
 * Compiles a bot's recipe into motion steps, with a sampled path where the bot walks.
 * RecipeCompiler fixes the facing angle when built, and run picks the routine for the recipe's
 * kind. Routines that walk call walk_line first, because it sets both the path and the last index
 * that move and back steps refer to. A jump peek that can't be planned falls back to the wide
 * swing and leaves a note saying why.
 */
#include "cs2-render/sim/recipes.hpp"

#include <cmath>

#include "arena-format/movement/jump.hpp"
#include "cs2-render/sim/numbers.hpp"

namespace cs2_render::sim::recipes {
namespace {

using arena_format::bot::RecipeKind;
using arena_format::common::NumRange;
using arena_format::common::V3;
using arena_format::movement::Params;
using arena_format::sim::Floor;
using arena_format::sim::PlayerState;

constexpr double kRadToDeg = 57.29577951308232;

motion::Step step_of(motion::Step::Content content) { return motion::Step{std::move(content)}; }

D3 d3(const V3& v) { return {v.x, v.y, v.z}; }

// Four decimals, ties away from zero.
double round_reach(double v) { return std::round(v * 10000) / 10000; }

std::vector<std::array<double, 3>> rounded(const std::vector<D3>& line) {
  std::vector<std::array<double, 3>> out;
  out.reserve(line.size());
  for (const D3& p : line) out.push_back({round2(p.x), round2(p.y), round2(p.z)});
  return out;
}

motion::Step move_of(std::uint32_t last, motion::Gait gait, std::optional<motion::Until> until) {
  return step_of(motion::MoveStep{{0, last}, gait, std::move(until), {}});
}

motion::Step wait_of(const NumRange& s) { return step_of(motion::WaitStep{s, {}}); }

motion::Step pose_of(std::optional<bool> crouch, std::optional<bool> walk) {
  return step_of(motion::PoseStep{crouch, walk, {}});
}

// Serves one compile only: it keeps references to the bot and recipe, and done moves the result
// out.
class RecipeCompiler {
 public:
  RecipeCompiler(const BotIn& bot, const arena_format::bot::Recipe& recipe, const World* world)
      : bot_(bot), recipe_(recipe), world_(world) {
    double yaw = bot.yaw;
    if (recipe.aim) {
      const double dx = recipe.aim->x - bot.pos.x;
      const double dy = recipe.aim->y - bot.pos.y;
      // The bot faces the aim point unless that is within 1 unit horizontally, where the direction
      // means little; then its own yaw stays. An aim 100 units along +y gives 90.
      if (std::sqrt(dx * dx + dy * dy) > 1) yaw = std::atan2(dy, dx) * kRadToDeg;
    }
    psi_ = round2(yaw);
  }

  std::expected<Compiled, std::string> run() {
    const RecipeKind kind = recipe_.kind;
    const bool swings = kind == RecipeKind::Wide || kind == RecipeKind::Jiggle || kind == RecipeKind::Shoulder ||
                        kind == RecipeKind::Turtle || kind == RecipeKind::JumpPeek;
    // swing_line and jump_peek dereference To without a test of their own, so this check must come
    // before the switch.
    if (swings && !recipe_.to) return std::unexpected(std::string("its swing has no end (To)"));
    switch (kind) {
      case RecipeKind::Wide: return wide();
      case RecipeKind::Jiggle:
      case RecipeKind::Shoulder: return peeks(kind == RecipeKind::Shoulder);
      case RecipeKind::Turtle: {
        swing_line();
        // The crouch pose comes before any move, which makes preview_at start the bot already
        // crouched.
        out_.motion.steps = {pose_of(true, std::nullopt), look(), sight(), move_of(last_, motion::Gait::Crouch, {})};
        return done();
      }
      case RecipeKind::Hold:
        out_.motion.steps = {look(), sight()};
        return done();
      case RecipeKind::Wackamole:
        // Starts crouched and stands up once the sight step is past; no path is needed.
        out_.motion.steps = {pose_of(true, std::nullopt), look(), sight(), pose_of(false, std::nullopt)};
        out_.motion.start_extra = recipe_.extra_wait.value_or(NumRange{0.2, 0.4});
        return done();
      case RecipeKind::Sidestep: return sidestep();
      case RecipeKind::JumpPeek: return jump_peek();
    }
    return done();
  }

 private:
  const BotIn& bot_;
  const arena_format::bot::Recipe& recipe_;
  const World* world_;
  double psi_ = 0;
  std::vector<D3> line_;
  std::uint32_t last_ = 0;
  Compiled out_;

  motion::Step look() const {
    motion::LookStep step;
    step.yaw = psi_;
    step.at = recipe_.aim;
    return step_of(std::move(step));
  }
  motion::Step sight() const { return step_of(bot_.on_sight); }
  motion::Step back() const { return step_of(motion::BackStep{{0, last_}, motion::Gait::Run, {}}); }

  void walk_line(const D3& to) {
    line_ = sample_line(bot_.pos, to, world_);
    // Path indices are inclusive, so moves over 0 to last_ cover the whole line. This relies on
    // sample_line giving at least one point.
    last_ = static_cast<std::uint32_t>(line_.size() - 1);
    out_.motion.path = rounded(line_);
  }
  void swing_line() { walk_line(d3(*recipe_.to)); }

  std::expected<Compiled, std::string> done() { return std::move(out_); }

  std::expected<Compiled, std::string> wide() {
    swing_line();
    out_.motion.steps = {look(), sight(), move_of(last_, motion::Gait::Run, {})};
    return done();
  }

  std::expected<Compiled, std::string> peeks(bool shoulder) {
    swing_line();
    // Shoulder peeks default to fewer, shorter trips with longer waits between them than jiggles;
    // ranges set in the recipe win.
    const NumRange count = recipe_.count.value_or(shoulder ? NumRange{1, 2} : NumRange{1, 3});
    const NumRange out = recipe_.out.value_or(shoulder ? NumRange{0.1, 0.2} : NumRange{0.15, 0.35});
    const NumRange wait = recipe_.wait.value_or(shoulder ? NumRange{0.5, 1.0} : NumRange{0.25, 0.6});
    motion::Until until;
    until.time = out;
    motion::RepeatStep repeat;
    repeat.count = count;
    // With a count of 2 the bot runs out, returns and waits, twice, before the final move below
    // takes it to the end of the line.
    repeat.steps = {move_of(last_, motion::Gait::Run, until), back(), wait_of(wait)};
    auto& steps = out_.motion.steps;
    steps = {look(), sight()};
    // The bot ignores what it sees during the repeated peeks. Its own sight mode is restored after
    // them, ahead of the final swing.
    if (shoulder) steps.push_back(step_of(OnSightMode::Ignore));
    steps.push_back(step_of(std::move(repeat)));
    if (shoulder) steps.push_back(sight());
    steps.push_back(move_of(last_, motion::Gait::Run, {}));
    return done();
  }

  std::expected<Compiled, std::string> sidestep() {
    const NumRange side = recipe_.side.value_or(NumRange{16, 48});
    // Signs only choose the side, so the distances use absolute values: both 16 to 48 and -48 to
    // -16 give near 16 and far 48.
    const double near = std::fmin(std::fabs(side.low), std::fabs(side.high));
    const double far = std::fmax(std::fabs(side.low), std::fabs(side.high));
    // The sign of the sum decides the side, so a range across zero goes toward its larger half:
    // -10 to 30 sums to 20 and adds 90 degrees, which is the left.
    const double angle = (side.low + side.high >= 0 ? psi_ + 90 : psi_ - 90) * arena_format::sim::kDegToRad;
    D3 end{bot_.pos.x + far * std::cos(angle), bot_.pos.y + far * std::sin(angle), bot_.pos.z};
    // The end follows the ground only over a height difference under 48 units; beyond that it
    // keeps the bot's height.
    if (auto f = floor_z(world_, end); f && std::fabs(*f - bot_.pos.z) < 48) end.z = *f;
    walk_line(end);
    // The path is laid to the far distance and the move may stop at a fraction of it. For 16 to 48
    // that is 0.3333 to 1. A far of 0 would divide by zero, so it uses 1.
    const double r = far > 0 ? round_reach(near / far) : 1;
    motion::Until until;
    until.reach = NumRange{r, 1};
    out_.motion.steps = {look(), sight(), wait_of(recipe_.wait.value_or(NumRange{0.4, 1.2})),
                         move_of(last_, motion::Gait::Run, until), back()};
    return done();
  }

  std::expected<Compiled, std::string> jump_peek() {
    const V3& to = *recipe_.to;
    const D3& pos = bot_.pos;
    const double dx = to.x - pos.x;
    const double dy = to.y - pos.y;
    const double d = std::sqrt(dx * dx + dy * dy);
    // The test comes before any planning, and the fallback builds its own path.
    if (d < 24) {
      out_.notes.push_back({"jump_short", "its swing is under 24 u: it swings wide instead of jumping", std::nullopt});
      return wide();
    }
    const Params params = Params::for_weapon(bot_.weapon);
    const Floor flat(pos.z);
    const World& world = world_ ? *world_ : static_cast<const World&>(flat);
    // Without a world both ends sit on the flat floor at the bot's height, so To's z is ignored.
    const D3 target{to.x, to.y, world_ ? to.z : pos.z};
    PlayerState start;
    start.pos = pos;
    start.on_ground = true;
    const double inverse = 1 / d;
    const D3 dir = std::isfinite(inverse) ? D3{dx * inverse, dy * inverse, 0} : D3{};
    const bool crouch = recipe_.crouch_jump.value_or(false);
    auto plan = [&](bool walk) {
      return arena_format::sim::jump::plan_jump_looking(params, world, start, target, psi_, crouch, walk);
    };
    // Splits the landing error into a part along the jump, at most 2 units, and a part across it,
    // at most 8. With the jump along +x, a miss of 1.5 and -6 passes, while 3 and 0 fails.
    auto accepted = [&](const auto& p) {
      if (!p) return false;
      const double ex = p->landing.x - to.x;
      const double ey = p->landing.y - to.y;
      return std::fabs(ex * dir.x + ey * dir.y) <= 2 && std::fabs(ex * dir.y - ey * dir.x) <= 8;
    };
    auto run = plan(false);
    bool walked = false;
    // A running take-off is preferred; walking is tried only when the run fails or lands too far
    // off.
    if (!accepted(run)) {
      run = plan(true);
      walked = true;
    }
    if (accepted(run)) {
      // The step starts at the planned take-off point, not at the bot's position, with its height
      // taken from a nearby floor. The step holds both ends itself, so no path is set.
      D3 from{run->takeoff.x, run->takeoff.y, pos.z};
      if (auto f = floor_z(world_, from); f && std::fabs(*f - pos.z) < 48) from.z = *f;
      motion::JumpStep jump;
      jump.from = {round2(from.x), round2(from.y), round2(from.z)};
      jump.to = {round2(to.x), round2(to.y), round2(to.z)};
      if (crouch) jump.crouch = true;
      auto& steps = out_.motion.steps;
      steps = {look(), sight()};
      // The walk pose must precede the jump, since the accepted plan was made at walking speed.
      if (walked) steps.push_back(pose_of(std::nullopt, true));
      steps.push_back(step_of(std::move(jump)));
      return done();
    }
    // run now holds the walking attempt, so the running one is planned again for its error. If
    // that plan exists but missed the end, there is no error text and the note goes without a
    // reason.
    const auto again = plan(false);
    const std::string reason = again ? std::string() : " (" + again.error().text() + ")";
    out_.notes.push_back({"jump_no_room", "its jump peek can't land on its end from a run-up" + reason +
                                              ": it swings wide instead",
                          AtPlace{narrow(d3(to))}});
    return wide();
  }
};

}  // namespace

std::expected<Compiled, std::string> compile(const BotIn& bot, const arena_format::bot::Recipe& recipe,
                                             const World* world) {
  return RecipeCompiler(bot, recipe, world).run();
}

}  // namespace cs2_render::sim::recipes
