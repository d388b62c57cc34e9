/*
 * Replays a recorded solution in the arena simulation to judge its kills, cuts the clip from it,
 * and replays it again to draw it. The plan function picks the solution whose rules revision
 * matches the arena's, has simulate judge it, and hands the kills to shown for the frame numbers.
 * Both replays are a Clear stepped the same way: feed registers the kills that are due, then
 * advance simulates one tick. That order matters, since feed looks at the bots as they stood
 * before the tick that follows. Playback keeps its Clear between calls and only moves it forward,
 * turning bot poses, fallen bodies and shots into scene moments.
 */
#include "cs2-render/helper/gameplay.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include <nlohmann/json.hpp>

#include "arena-format/arena/arena.hpp"
#include "arena-format/write/revision.hpp"
#include "cs2-render/faces.hpp"
#include "cs2-render/gunfire.hpp"
#include "cs2-render/helper/shots.hpp"
#include "cs2-render/sim/events/run.hpp"

namespace cs2_render::helper::gameplay {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr std::size_t kWindow = 16;
constexpr std::size_t kShots = 40;
constexpr double kBodyTime = 1.85;

// The negated test also sends NaN to 0. The upper bound is 2^64, the first double the cast could
// not hold.
std::uint64_t saturating_ticks(double ticks) {
  if (!(ticks > 0)) return 0;
  if (ticks >= 1.8446744073709552e19) return std::numeric_limits<std::uint64_t>::max();
  return static_cast<std::uint64_t>(ticks);
}

std::uint32_t saturating_u32(double v) {
  if (!(v > 0)) return 0;
  if (v >= 4294967295.0) return std::numeric_limits<std::uint32_t>::max();
  return static_cast<std::uint32_t>(v);
}

double round_away(double v) { return std::round(v); }

// The flash and kick weight of a shot of that age.
double weight(double age) {
  if (age < 0) return 0;
  if (age < 0.025) return age / 0.025;
  // The weight climbs from 0 to 1 over the first 25 ms, then decays with a time constant of 0.09
  // s: at an age of 0.115 s it is exp(-1), about 0.37.
  return std::exp((age - 0.025) / -0.09);
}

bool dead(const sim::pacing::RunBot& b) { return b.phase == sim::pacing::Phase::Gone; }

// About a unit axis through the origin by radians, column-major.
Mat4 rotation(const Vec3& k, float a) {
  const float c = std::cos(a), s = std::sin(a), t = 1 - c;
  return {t * k.x * k.x + c,       t * k.x * k.y + s * k.z, t * k.x * k.z - s * k.y, 0,
          t * k.x * k.y - s * k.z, t * k.y * k.y + c,       t * k.y * k.z + s * k.x, 0,
          t * k.x * k.z + s * k.y, t * k.y * k.z - s * k.x, t * k.z * k.z + c,       0,
          0,                       0,                       0,                       1};
}

std::string difficulty_name(arena_format::arena::DifficultyChoice d) {
  const auto names = variant_names(std::type_identity<arena_format::arena::DifficultyChoice>{});
  const auto i = static_cast<std::size_t>(d);
  // A value outside the named choices gives an empty name instead of reading past the list.
  return i < names.size() ? std::string(names[i]) : std::string();
}

}  // namespace

std::string Refusal::text() const {
  switch (kind) {
    case Kind::Targets: return "the arena has targets";
    case Kind::KillsOff: return fmt::format("{} of {} kills land on their bot", landing, kills);
    case Kind::EndsEarly: return fmt::format("the simulated run ends at {:.1f} s of the clear's {:.1f} s", end, seconds);
    case Kind::NoSolution: return "the arena has no solution";
    case Kind::Stale: return "every solution is stale";
  }
  return "";
}

std::expected<Clear, std::string> Clear::create(const Json& document, const Solution& solution) {
  auto recording = sim::Recording::of(solution.recording);
  if (!recording) return std::unexpected(recording.error());
  if (!(std::isfinite(solution.seconds) && solution.seconds >= 0))
    return std::unexpected(fmt::format("the clear's Seconds {} is not a time", sim::events::number_text(solution.seconds)));
  std::vector<Kill> kills;
  for (const auto& k : solution.kills) {
    // A NaN time would break the ordering the sort below relies on, so times that are not finite
    // are refused first.
    if (!std::isfinite(k.t)) return std::unexpected(fmt::format("the kill of {} has no time", k.bot));
    kills.push_back(Kill{k.bot, k.t, k.headshot.value_or(false), std::nullopt, std::nullopt, false});
  }
  // Time order is what lets feed stop at the first future kill, and it makes front and back the
  // earliest and latest kills. Kills at equal times keep their recorded order.
  std::stable_sort(kills.begin(), kills.end(), [](const Kill& a, const Kill& b) { return a.t < b.t; });
  auto run = sim::SimRun::create(document, solution.seed, static_cast<std::uint8_t>(solution.difficulty), *recording,
                                 true, solution.elo.value_or(1000));
  if (!run) return std::unexpected(run.error());
  Clear clear;
  clear.run = std::move(*run);
  clear.recording = std::move(*recording);
  // The run lasts 3 s past the clear's seconds or past one second after the last kill, whichever
  // is later, up to 124 s. With 20 s and a last kill at 21.5 s, the span is 25.5 s, or 1632 ticks.
  const double last = kills.empty() ? 1 : kills.back().t + 1;
  const double span = std::min(124.0, std::fmax(solution.seconds, last) + 3);
  const std::uint64_t ticks = saturating_ticks(std::ceil(span * kTicks));
  const std::uint64_t start = clear.start_tick();
  // The sum stops at the largest tick instead of wrapping, which would put the end before the
  // start.
  clear.end_tick = ticks > std::numeric_limits<std::uint64_t>::max() - start ? std::numeric_limits<std::uint64_t>::max()
                                                                              : start + ticks;
  clear.kills = std::move(kills);
  // Pending holds indexes into the sorted kills, so that list must not be reordered from here on.
  for (std::size_t i = 0; i < clear.kills.size(); ++i) clear.pending.push_back(i);
  return clear;
}

double Clear::now() const {
  // Each tick is converted before the subtraction, so the time is negative during the countdown;
  // an unsigned difference would wrap.
  return (static_cast<double>(run.sim.tick) - static_cast<double>(start_tick())) / kTicks;
}

bool Clear::over() const {
  const auto& verdict = run.sim.pacing.verdict;
  return verdict && verdict->ends && !verdict->text.empty();
}

void Clear::advance(const sim::Worlds& worlds) {
  // The time is set to the middle of the current tick, so rounding cannot move it into a
  // neighbouring one.
  run.time = (static_cast<double>(run.sim.tick) + 0.5) / kTicks;
  run.advance(worlds);
  // The window holds at most 16 ticks of sightings, a quarter of a second, oldest first.
  if (window.size() >= kWindow) window.pop_front();
  std::vector<Seen> seen;
  for (const auto& b : run.sim.pacing.engine.bots)
    if (b.present && !dead(b)) seen.push_back(Seen{b.id(), b.variant.value_or(0), b.pos});
  window.push_back(std::move(seen));
}

float Clear::view_angle(const Seen& seen, std::size_t newest, bool headshot) const {
  // The argument newest counts ticks back from the last window entry, which belongs to the tick
  // before the current one. With the start at 100, the tick at 200 and newest 0, the time is 99 /
  // 64 s.
  const double at = (static_cast<double>(run.sim.tick) - 1 - static_cast<double>(newest) -
                     static_cast<double>(start_tick())) / kTicks;
  const sim::RecFrame frame = recording.at(at);
  const Vec3 eye = recording.eye(at);
  const float y = frame.yaw * static_cast<float>(kPi / 180), p = frame.pitch * static_cast<float>(kPi / 180);
  // Recorded pitch is positive downwards, hence the negated sine for the height.
  const Vec3 view = normalize_or_zero({std::cos(p) * std::cos(y), std::cos(p) * std::sin(y), -std::sin(p)});
  // The aim point lies 62 units above the bot's position for a headshot and 40 otherwise. If it
  // coincides with the eye, the direction is zero and the angle comes out as 90 degrees.
  const Vec3 aim = normalize_or_zero(seen.pos + Vec3{0, 0, headshot ? 62.0f : 40.0f} - eye);
  // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN.
  return std::acos(std::clamp(dot(view, aim), -1.0f, 1.0f)) * 57.29578f;
}

std::vector<std::size_t> Clear::feed() {
  std::vector<std::size_t> registered;
  if (!run.sim.live || over()) return registered;
  const double t_now = now();
  for (auto it = pending.begin(); it != pending.end();) {
    Kill& kill = kills[*it];
    // The kills still pending are in time order, so nothing after this one is due either. The
    // small margin absorbs rounding in the tick time.
    if (kill.t > t_now + 1e-9) break;
    if (!run.bot_died(kill.bot, kill.headshot)) {
      // A kill the simulation does not accept is tried again on each tick for one second of run
      // time, then dropped. It stays in kills without a registered time and counts as not landing.
      if (t_now - kill.t > 1) {
        it = pending.erase(it);
      } else {
        ++it;
      }
      continue;
    }
    kill.registered = t_now;
    // The bot must appear in the newest window entry; otherwise the kill gets no angle and cannot
    // land.
    const Seen* latest = nullptr;
    if (!window.empty())
      for (const Seen& s : window.back())
        if (s.bot == kill.bot) latest = &s;
    if (latest) {
      // The smallest angle over the window counts, so an aim that was on the bot up to 16 ticks
      // earlier still lands. Sightings of the same bot under another variant are left out.
      std::optional<float> best;
      for (std::size_t i = 0; i < window.size(); ++i) {
        const std::size_t newest = window.size() - 1 - i;
        for (const Seen& s : window[i])
          if (s.bot == latest->bot && s.variant == latest->variant) {
            const float a = view_angle(s, newest, kill.headshot);
            // IEEE total order: a NaN angle never wins over a number.
            if (!best || (!std::isnan(a) && (std::isnan(*best) || a < *best))) best = a;
          }
      }
      kill.angle = best;
    }
    // Exactly 10 degrees still lands; a missing or NaN angle does not.
    kill.lands = kill.angle && *kill.angle <= 10;
    registered.push_back(*it);
    it = pending.erase(it);
  }
  return registered;
}

std::expected<Report, std::string> simulate(const Json& document, const Solution& solution, const sim::Worlds& worlds) {
  auto clear = Clear::create(document, solution);
  if (!clear) return std::unexpected(clear.error());
  while (clear->tick() < clear->end_tick && !clear->over()) {
    clear->feed();
    clear->advance(worlds);
  }
  Report report;
  report.kills = clear->kills;
  report.seconds = solution.seconds;
  report.difficulty = solution.difficulty;
  const auto& pacing = clear->run.sim.pacing;
  // Only the latest ending verdict counts. If it has no text the report has no end, even when an
  // earlier one had some. Its time is shifted by the pacing start and the countdown to become run
  // time.
  for (auto it = pacing.verdicts.rbegin(); it != pacing.verdicts.rend(); ++it)
    if (it->second.ends) {
      if (!it->second.text.empty())
        report.end = RunEnd{it->first + pacing.started_at - static_cast<double>(clear->start_tick()) / kTicks, it->second};
      break;
    }
  return report;
}

Shown shown(const Solution& solution, const std::vector<Kill>& kills) {
  Shown s;
  // At most 45 s are shown, which is 1350 frames; a length that is not finite gives none.
  s.frames = std::isfinite(solution.seconds) ? saturating_u32(std::floor(std::min(45.0, std::max(0.0, solution.seconds)) * kFps)) : 0;
  s.cut_frames = std::min<std::uint32_t>(s.frames, 150);
  if (!kills.empty()) {
    // The cut opens 3.5 s before the first kill and lasts up to 150 frames. For a kill at 10 s in
    // a 20 s clip, the first frame is 195 of a permitted 0 to 450, so the cut runs from 6.5 s to
    // 11.5 s.
    const double first = round_away((kills.front().t - 3.5) * kFps);
    s.first = static_cast<std::uint32_t>(std::clamp(first, 0.0, static_cast<double>(s.frames - s.cut_frames)));
  }
  for (const Kill& k : kills)
    if (k.t >= 0 && k.t * kFps < s.frames) s.marks.push_back(k.t);
  if (!s.marks.empty()) {
    // Stills are taken a quarter second before the first and last marks, so a single mark gives a
    // single still.
    s.stills.push_back(std::max(s.marks.front() - 0.25, 0.0));
    if (s.marks.size() >= 2) s.stills.push_back(std::max(s.marks.back() - 0.25, 0.0));
  }
  return s;
}

protocol::Gameplay record(const Solution& solution, const Shown& shown) {
  protocol::Gameplay g;
  g.frames = shown.frames;
  g.fps = static_cast<std::uint32_t>(kFps);
  g.seconds = solution.seconds;
  g.cut = {shown.first, shown.cut_frames};
  g.marks = shown.marks;
  g.difficulty = difficulty_name(solution.difficulty);
  // This counts the recorded kills, including those too late to have a mark in the clip.
  g.kills = static_cast<std::uint32_t>(std::min<std::size_t>(solution.kills.size(), std::numeric_limits<std::uint32_t>::max()));
  return g;
}

std::variant<Planned, std::string> plan(const arena_format::arena::Arena& arena, const Json& document,
                                        scene::Draw& draw, const std::function<void()>& simulating) {
  using K = Refusal::Kind;
  if (!arena.solutions || arena.solutions->empty()) return Refusal{K::NoSolution}.text();
  const auto revision = arena_format::revision::compute(arena);
  const Solution* chosen = nullptr;
  // When no revision can be computed, nothing is chosen and the arena is reported as stale.
  // Otherwise the first matching solution wins.
  if (revision)
    for (const auto& s : *arena.solutions)
      if (s.rules_revision == *revision) {
        chosen = &s;
        break;
      }
  if (!chosen) return Refusal{K::Stale}.text();
  if (simulating) simulating();
  // The result is filled in by the callback, so an empty one means the callback never ran.
  std::optional<std::expected<Report, std::string>> judged;
  draw.propped(document, [&](const sim::Worlds& worlds) { judged = simulate(document, *chosen, worlds); });
  if (!judged) return std::string("the reference run was not simulated");
  if (!*judged) return judged->error();
  const Report& report = **judged;
  if (arena.targets && !arena.targets->empty()) return Refusal{K::Targets}.text();
  const auto n = static_cast<std::uint32_t>(report.kills.size());
  const auto k = static_cast<std::uint32_t>(std::count_if(report.kills.begin(), report.kills.end(), [](const Kill& x) { return x.lands; }));
  // At least 80 percent of the kills must land, tested in whole numbers: 4 of 5 passes as 20
  // against 20, 3 of 5 fails as 15 against 20. A run without kills passes.
  if (std::uint64_t{5} * k < std::uint64_t{4} * n) {
    Refusal r{K::KillsOff};
    r.landing = k;
    r.kills = n;
    return r.text();
  }
  if (arena.bots && !arena.bots->empty() && report.end && report.end->at < chosen->seconds - 1) {
    Refusal r{K::EndsEarly};
    r.end = report.end->at;
    r.seconds = chosen->seconds;
    return r.text();
  }
  return Planned{*chosen, report, shown(*chosen, report.kills)};
}

std::optional<scene::Figure> Body::at(double age) const {
  if (!(age >= 0 && age < kBodyTime)) return std::nullopt;
  scene::Figure f = figure;
  // The axis is horizontal and square to the push, so a positive turn tips the body's top away
  // from the player. A zero push gives no axis and the body stays upright.
  const Vec3 axis = normalize_or_zero(cross(Vec3{0, 0, 1}, push));
  if (axis != Vec3{}) {
    // The body reaches its full quarter turn after 0.35 s and then lies still until it disappears.
    const float turn = static_cast<float>(std::min(age / 0.35, 1.0) * kPi / 2);
    f.place = rotation(axis, turn);
  }
  return f;
}

std::expected<Playback, std::string> Playback::create(const Json& document, const Solution& solution,
                                                      const pose::viewmodel::LengthOf& view_length) {
  auto clear = Clear::create(document, solution);
  if (!clear) return std::unexpected(clear.error());
  Playback p;
  const auto& arena = clear->run.arena;
  p.track_ = pose::viewmodel::track(arena.player ? &*arena.player : nullptr, solution.recording, view_length);
  p.faces_ = faces::arena_faces(arena);
  p.side_ = arena.player && arena.player->team == arena_format::arena::Team::CT ? 1 : 0;
  // The arena reference above points into this clear, so the move has to come after its last use.
  p.clear_ = std::move(*clear);
  return p;
}

std::optional<scene::Figure> Playback::figure_of(const sim::BotPose& pose) const {
  const auto& arena = clear_->run.arena;
  if (!arena.bots || pose.index >= arena.bots->size()) return std::nullopt;
  const auto& bot = (*arena.bots)[pose.index];
  scene::Figure f;
  f.model = scene::bot_model(bot);
  f.weapon = scene::bot_item(arena, bot);
  const std::uint64_t tick = clear_->tick();
  // The poses come from the tick already simulated, one behind the counter; the test keeps tick 0
  // from wrapping.
  f.time = static_cast<double>(tick > 0 ? tick - 1 : 0) / kTicks;
  f.pos = {pose.pos.x, pose.pos.y, pose.pos.z};
  f.yaw = pose.look_yaw;
  f.pitch = pose.look_pitch;
  f.crouch = pose.crouch ? 1.0f : 0.0f;
  f.velocity = {pose.velocity.x, pose.velocity.y, 0};
  f.distance = pose.walked;
  return f;
}

scene::Moment Playback::at_tick(std::uint64_t tick, float width, float height, const sim::Worlds& worlds, double t) {
  Clear& clear = *clear_;
  const std::uint64_t start = clear.start_tick();
  // Running one past the requested tick leaves the poses of that tick itself. A smaller tick than
  // before simulates nothing.
  const std::uint64_t target = start + tick + 1;
  while (clear.tick() < target && clear.tick() < clear.end_tick && !clear.over()) {
    for (std::size_t i : clear.feed()) {
      const Kill& kill = clear.kills[i];
      for (const auto& pose : clear.run.poses) {
        if (pose.name != kill.bot || pose.phase == sim::pacing::Phase::Gone) continue;
        if (auto figure = figure_of(pose)) {
          const Vec3 eye = clear.recording.eye(*kill.registered);
          // The position is copied out because the figure is moved into the body in the next
          // statement.
          const Vec3 pos{figure->pos[0], figure->pos[1], figure->pos[2]};
          bodies_.push_back(Body{std::move(*figure), *kill.registered, normalize_or_zero(Vec3{pos.x - eye.x, pos.y - eye.y, 0})});
        }
        break;
      }
    }
    clear.advance(worlds);
  }

  scene::Moment m;
  // This clock follows the requested tick, so it keeps running after the simulation has stopped.
  const double clock = static_cast<double>(start + tick) / kTicks;
  const bool over = clear.over();
  for (const auto& pose : clear.run.poses) {
    if (pose.phase == sim::pacing::Phase::Gone) continue;
    auto figure = figure_of(pose);
    if (!figure) continue;
    figure->time = clock;
    // Once the run is over the poses no longer change, so the figures must not keep a walking
    // speed.
    if (over) {
      figure->velocity = {0, 0, 0};
      figure->distance = 0;
    }
    m.figures.push_back(std::move(*figure));
  }
  std::erase_if(bodies_, [&](const Body& b) { return t - b.died >= kBodyTime; });
  for (const Body& b : bodies_)
    if (auto f = b.at(t - b.died)) m.figures.push_back(std::move(*f));
  m.faces = faces_;

  float kick = 0;
  if (track_) {
    const auto shots = track_->shots_until(t);
    // Only the last 40 shots are used, but each keeps its index in the whole list: of 50 shots,
    // indexes 10 to 49 are passed on.
    const std::size_t first = shots.size() > kShots ? shots.size() - kShots : 0;
    double kicked = 0;
    for (std::size_t i = first; i < shots.size(); ++i) {
      const auto& [at, weapon] = shots[i];
      const sim::RecFrame frame = clear.recording.at(at);
      const float p = std::clamp(-frame.pitch * static_cast<float>(kPi / 180), -1.55f, 1.55f);
      const float y = shots::wrap_yaw(frame.yaw) * static_cast<float>(kPi / 180);
      const double age = t - at;
      m.fired.push_back(gunfire::Fired{weapon, static_cast<float>(age), static_cast<std::uint32_t>(i),
                                       clear.recording.eye(at),
                                       {std::cos(p) * std::cos(y), std::cos(p) * std::sin(y), std::sin(p)}});
      kicked += gunfire::kick_degrees(weapon) * weight(age);
    }
    // The kicks of overlapping shots add up, capped at 4 degrees.
    kick = static_cast<float>(std::min(kicked, 4.0));
  }
  m.kick = kick;

  const sim::RecFrame frame = clear.recording.at(t);
  // The kick is taken off before the sign is flipped, so it lifts the view: a recorded pitch of 10
  // with a kick of 2 looks 8 degrees down.
  m.camera = Camera{width, height, clear.recording.eye(t), shots::wrap_yaw(frame.yaw),
                    std::clamp(-(frame.pitch - kick) * static_cast<float>(kPi / 180), -1.55f, 1.55f), shots::kFov};
  m.view = 0;
  m.side = side_;
  if (track_ && !track_->changes.empty()) {
    const auto& changes = track_->changes;
    // This finds the last change at or before t; before the first change, the first one is used.
    auto after = std::upper_bound(changes.begin(), changes.end(), t,
                                  [](double v, const pose::viewmodel::Change& c) { return v < c.time; });
    const auto& key = after == changes.begin() ? changes.front() : *std::prev(after);
    if (key.weapon) {
      double elapsed = std::isfinite(key.time) ? t - key.time : std::max(t, 0.0);
      auto motion = key.motion;
      // A motion past its length, or without one, becomes idle, timed from the motion's end. A 1.2
      // s motion begun at 5 s is 0.8 s into idle at 7 s.
      if (motion != pose::viewmodel::Motion::Idle && !(key.length && *key.length > elapsed)) {
        motion = pose::viewmodel::Motion::Idle;
        elapsed -= key.length.value_or(0);
      }
      m.view_weapon = key.weapon;
      m.view_motion = motion;
      m.view_time = elapsed;
    }
  }
  return m;
}

// The margin keeps a time that rounding left just below a whole tick from dropping to the tick
// before.
std::uint64_t still_tick(double s) { return saturating_ticks(std::floor(std::max(s, 0.0) * kTicks + 1e-9)); }

// Widening comes before the product, so large frame numbers do not overflow. The division rounds
// down: frame 1 is tick 2, frame 15 is tick 32.
std::uint64_t frame_tick(std::uint32_t n) { return std::uint64_t{n} * 64 / 30; }

}  // namespace cs2_render::helper::gameplay
