/*
 * Compiles a keyed timeline into a plan of moves, jumps, waits, looks and pose changes along a
 * polyline. keyed builds the path and its timing, writes the opening steps for the start, and
 * gathers later keys as events sorted by time. Walker then goes through the path segment by
 * segment, weaving those events between the movement steps it appends to the same step list, and
 * builds the polyline whose indices the move steps refer to. That order matters: the steps and the
 * line are complete only once walk has returned.
 */
#include "cs2-render/sim/keyed.hpp"

#include <algorithm>
#include <cmath>
#include <compare>
#include <cstdio>
#include <deque>

#include "cs2-render/sim/numbers.hpp"
#include "cs2-render/sim/path.hpp"
#include "cs2-render/sim/timing.hpp"

namespace cs2_render::sim {
namespace {

struct Ev {
  double time = 0;
  motion::Step step;
};

// Sets both ends of the wait to the same value, so its length is fixed.
motion::Step wait_of(double seconds) {
  const double v = round4(seconds);
  return step_of(motion::WaitStep{{v, v}, {}});
}

// A target point takes precedence over pitch, and a pitch within 1e-6 of zero is left unset.
motion::Step look_of(double yaw, const std::optional<arena_format::common::V3>& at, double pitch) {
  motion::LookStep look;
  look.yaw = round2(yaw);
  if (at) look.at = at;
  else if (std::fabs(pitch) > 1e-6) look.pitch = round2(pitch);
  return step_of(std::move(look));
}

motion::Step pose_of(std::optional<bool> crouch, std::optional<bool> walk) {
  return step_of(motion::PoseStep{crouch, walk, {}});
}

// Reads as false when no key is in force yet.
bool value_at(std::span<const motion::BoolKey> keys, double x) {
  const motion::BoolKey* key = in_force(keys, x);
  return key && key->v;
}

std::string whole(double x, const char* format) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, x);
  return buf;
}

double gap(const D3& a, const D3& b) { return (a - b).length(); }

// Keeps references to the timeline, path and step list, so these must outlive it. The event queue
// is its own and is used up by walk, which makes a walker good for one walk.
class Walker {
 public:
  Walker(const Timeline& timeline, const Path& path, const World* world, std::vector<motion::Step>& steps,
         std::deque<Ev> events)
      : timeline_(timeline), path_(path), world_(world), steps_(steps), events_(std::move(events)) {}

  // Needs at least one arrival time, since the segment count subtracts one from their number and
  // the closing waits start at the last one.
  std::vector<Note> walk(const BotIn& bot, const std::vector<TakeOff>& jumps) {
    D3 first = bot.pos;
    if (auto f = floor_z(world_, first); f && std::fabs(*f - first.z) < 48) first.z = *f;
    line_.push_back(first);
    for (std::size_t d = 0; d + 1 < path_.cum.size(); ++d)
      counts_.push_back(sample_count((path_.cum[d + 1] - path_.cum[d]) * 0.125 - 1e-9));
    bound_path_samples(counts_);
    const Timing& timing = path_.timing;
    const auto keys = timeline_.pos();
    std::vector<Note> notes;
    // Takes the smallest of the three sizes, so every index used below exists even when the timing
    // covers fewer segments than there are keys.
    const std::size_t segments = std::min({timing.depart.size(), timing.arrive.size() - 1, keys.size()});
    for (std::size_t d = 0; d < segments; ++d) {
      const double arrive = timing.arrive[d];
      const double next = timing.arrive[d + 1];
      // Whatever falls due by the time of arrival goes ahead of the wait at this key.
      pop_while([&](const Ev& e) { return e.time <= arrive + 1e-6; });
      const double wait = keys[d].wait.value_or(0);
      if (wait > 1e-6) {
        const double end = arrive + wait;
        double prev = arrive;
        // Events during a pause split it: arriving at 2 s with a 3 s wait and an event at 3.5 s
        // gives a wait of 1.5, the event's step and another wait of 1.5. An event within 1e-6 of
        // the end is left for the segment that follows.
        while (!events_.empty() && events_.front().time < end - 1e-6) {
          if (events_.front().time - prev > 1e-6) steps_.push_back(wait_of(events_.front().time - prev));
          prev = events_.front().time;
          take();
        }
        steps_.push_back(wait_of(end - prev));
      }
      const TakeOff jump = d < jumps.size() ? jumps[d] : TakeOff{};
      if (jump && jump->has_value()) {
        jump_segment(d, **jump, next);
        continue;
      }
      // A jump that was asked for but can't be made leaves a note, and the segment is walked
      // instead.
      if (jump) {
        notes.push_back({"jump_unreachable",
                         "its jump to key " + std::to_string(d + 1) + " can't be done: " + jump->error().text(),
                         AtTime{next}});
      }
      walk_segment(d, next);
    }
    // Events after the last arrival play standing still, each after a wait for the time since the
    // one before it.
    double prev = timing.arrive.back();
    while (!events_.empty()) {
      if (events_.front().time - prev > 1e-6) steps_.push_back(wait_of(events_.front().time - prev));
      prev = events_.front().time;
      take();
    }
    return notes;
  }

  const std::vector<D3>& line() const { return line_; }

 private:
  const Timeline& timeline_;
  const Path& path_;
  const World* world_;
  std::vector<motion::Step>& steps_;
  std::deque<Ev> events_;
  std::vector<D3> line_;
  std::vector<std::uint64_t> counts_;  // samples per segment

  void take() {
    steps_.push_back(std::move(events_.front().step));
    events_.pop_front();
  }

  // Stops at the first event that fails the test, so it relies on the queue being sorted by time.
  template <class Pred>
  void pop_while(Pred pred) {
    while (!events_.empty() && pred(events_.front())) take();
  }

  double dist(double t) const { return distance_at(path_.timing.curve, t); }

  // Crouch wins when both crouch and walk are on.
  motion::Gait gait_at(double x) const {
    if (value_at(timeline_.crouch(), x)) return motion::Gait::Crouch;
    if (value_at(timeline_.walk(), x)) return motion::Gait::Walk;
    return motion::Gait::Run;
  }

  // The whole move gets one gait, read at the given time. Callers pass the middle of the move's
  // time span, so a key right on its boundary doesn't decide it.
  void move(std::size_t from, std::size_t to, double at) {
    motion::MoveStep step;
    step.path = {static_cast<std::uint32_t>(from), static_cast<std::uint32_t>(to)};
    step.gait = gait_at(at);
    steps_.push_back(step_of(std::move(step)));
  }

  // The polyline index of a point: the last one when it lies within 1e-6.
  std::size_t add_point(const D3& p) {
    if (gap(p, line_.back()) <= 1e-6) return line_.size() - 1;
    line_.push_back(p);
    return line_.size() - 1;
  }

  // Writes one jump step for the segment, with no move step for the run-up; only the landing point
  // joins the polyline.
  void jump_segment(std::size_t d, const TakeOffAt& take_off, double next) {
    const D3 p0 = widen(path_.points[d]);
    const D3 p1 = widen(path_.points[d + 1]);
    D3 dir{p1.x - p0.x, p1.y - p0.y, 0};
    const double flat = dir.horizontal_length();
    dir = flat > 0 ? D3{dir.x / flat, dir.y / flat, 0} : D3{};
    // The take-off point lies the given distance along the flat direction: from (0, 0) towards
    // (30, 40) the direction is (0.6, 0.8), so a distance of 10 gives (6, 8). If both points share
    // x and y the direction is zero and it stays at the first one.
    D3 from{p0.x + dir.x * take_off.distance, p0.y + dir.y * take_off.distance, p0.z};
    if (auto f = floor_z(world_, from); f && std::fabs(*f - p0.z) < 48) from.z = *f;
    const double limit = path_.cum[d] + take_off.distance - 0.001;
    // Events reached before the take-off point go ahead of the jump. The others due before the
    // next arrival follow it, since a jump step can't be split.
    pop_while([&](const Ev& e) { return e.time < next - 1e-6 && dist(e.time) < limit; });
    motion::JumpStep jump;
    jump.from = {round2(from.x), round2(from.y), round2(from.z)};
    jump.to = {round2(p1.x), round2(p1.y), round2(p1.z)};
    if (take_off.crouch) jump.crouch = true;
    steps_.push_back(step_of(std::move(jump)));
    add_point(p1);
    pop_while([&](const Ev& e) { return e.time < next - 1e-6; });
  }

  // Adds the segment's samples to the polyline, then cuts the walk at the sample nearest to each
  // event. The index and along lists run in parallel: polyline index and path distance of the same
  // sample.
  void walk_segment(std::size_t d, double next) {
    const double s0 = path_.cum[d];
    const double s1 = path_.cum[d + 1];
    const std::uint64_t n = counts_[d];
    std::size_t l = line_.size() - 1;
    std::vector<std::size_t> index{l};
    std::vector<double> along{s0};
    for (std::uint64_t m = 1; m <= n; ++m) {
      const double s = s0 + static_cast<double>(m) * (s1 - s0) / static_cast<double>(n);
      D3 p;
      if (m < n) {
        p = widen(path_.point_at(s));
        if (auto f = floor_z(world_, p); f && std::fabs(*f - p.z) < 48) p.z = *f;
      } else {
        // The last sample is the key's own point and isn't moved to the floor.
        p = widen(path_.points[d + 1]);
      }
      index.push_back(add_point(p));
      along.push_back(s);
    }
    double prev = path_.timing.depart[d];
    while (!events_.empty() && events_.front().time < next - 1e-6) {
      const double t = events_.front().time;
      const double want = dist(t);
      // Picks the sample closest to where the event happens; a tie goes to the earlier one. With
      // samples at 0, 8 and 16, an event at 11 lands on 8.
      std::size_t best = 0;
      for (std::size_t i = 1; i < along.size(); ++i)
        if (std::fabs(along[i] - want) < std::fabs(along[best] - want)) best = i;
      const std::size_t k = index[best];
      // An event at or behind the last cut adds no move, so the walk never goes backwards. The
      // previous time then stays too, and the next move's gait is read over the full span since
      // the last cut.
      if (l < k) {
        move(l, k, (prev + t) / 2);
        l = k;
        prev = t;
      }
      take();
    }
    const std::size_t k = index.back();
    if (l < k) move(l, k, (prev + next) / 2);
  }
};

}  // namespace

Compiled keyed(const BotIn& bot, const Timeline& timeline, const World* world) {
  const Mover mover{world, Params::for_weapon(bot.weapon)};
  const Vec3 start = narrow(bot.pos);
  Path path = geometry(timeline, start);
  // Timing is worked out from the finished geometry, so the path has to be built first.
  path.timing = timeline_timing(timeline, path, start, mover);

  std::vector<Note> notes;
  for (const follow::Problem& problem : path.timing.problems) {
    const std::string key = std::to_string(problem.leg + 1);
    if (problem.kind == follow::Problem::Kind::Stuck) {
      notes.push_back({"stuck",
                       "gets stuck on the way to key " + key + " near " + whole(problem.pos.x, "%.0f") + " " +
                           whole(problem.pos.y, "%.0f") + " " + whole(problem.pos.z, "%.0f") + " (" +
                           whole(problem.time, "%.1f") + " s in): a wall or a step too high",
                       AtTime{problem.time}});
    } else {
      notes.push_back({"too_long", "runs past " + whole(problem.time, "%.0f") + " s from key " + key +
                                       " on: it was cut there",
                       std::nullopt});
    }
  }

  const auto yaws = timeline.yaw();
  const auto pitches = timeline.pitch();
  std::vector<motion::Step> steps;
  const motion::YawKey* first_yaw = nullptr;
  for (const motion::YawKey& key : yaws)
    if (key.t <= 1e-6) {
      first_yaw = &key;
      break;
    }
  // The opening look comes from the first yaw key at the start, or else from the bot's own yaw.
  if (first_yaw) steps.push_back(look_of(first_yaw->v, first_yaw->at, pitch_at(pitches, 0)));
  else steps.push_back(look_of(bot.yaw, std::nullopt, pitch_at(pitches, 0)));
  steps.push_back(step_of(bot.on_sight));
  const bool crouch0 = value_at(timeline.crouch(), 0);
  const bool walk0 = value_at(timeline.walk(), 0);
  if (crouch0) steps.push_back(pose_of(true, walk0 ? std::optional<bool>(true) : std::nullopt));
  else if (walk0) steps.push_back(pose_of(std::nullopt, true));
  for (const motion::StrKey& key : timeline.weapon())
    if (key.t <= 1e-6) steps.push_back(step_of(key.v));

  // Only keys later than 1e-6 s are queued, because the opening steps above already speak for the
  // start.
  std::vector<Ev> events;
  for (const motion::YawKey& key : yaws)
    if (key.t > 1e-6) events.push_back({key.t, look_of(key.v, key.at, pitch_at(pitches, key.t))});
  for (const motion::OnSightKey& key : timeline.on_sight())
    if (key.t > 1e-6) events.push_back({key.t, step_of(key.v)});
  for (const motion::StrKey& key : timeline.weapon())
    if (key.t > 1e-6) events.push_back({key.t, step_of(key.v)});
  for (const motion::BoolKey& key : timeline.crouch())
    if (key.t > 1e-6) events.push_back({key.t, pose_of(key.v, std::nullopt)});
  for (const motion::BoolKey& key : timeline.walk())
    if (key.t > 1e-6) events.push_back({key.t, pose_of(std::nullopt, key.v)});

  // Pitch reaches the plan only inside look steps, and later looks are made only at yaw keys. A
  // later pitch key without a yaw key within 1e-6 s is therefore counted for the note.
  std::size_t dropped = 0;
  for (const motion::NumKey& key : pitches) {
    bool kept = false;
    for (const motion::YawKey& yaw : yaws)
      if (std::fabs(yaw.t - key.t) <= 1e-6) kept = true;
    if (key.t <= 1e-6 && !yaws.empty()) kept = true;
    if (!kept) ++dropped;
  }
  if (dropped > 0) {
    notes.push_back({"pitch_dropped",
                     std::to_string(dropped) + " look pitch key" + (dropped == 1 ? "" : "s") +
                         " without a look yaw key at the same time " + (dropped == 1 ? "is" : "are") +
                         " left out of its plan (key the yaw there too)",
                     std::nullopt});
  }
  // Events at equal times keep the order gathered above: look, on-sight, weapon, crouch, walk. The
  // strong order ranks every double, even NaN, which a plain less-than would not.
  std::stable_sort(events.begin(), events.end(),
                   [](const Ev& a, const Ev& b) { return std::strong_order(a.time, b.time) < 0; });

  Walker walker(timeline, path, world, steps, std::deque<Ev>(std::make_move_iterator(events.begin()),
                                                             std::make_move_iterator(events.end())));
  const std::vector<TakeOff> jumps =
      path.take_offs(mover, pauses_of(timeline), value_at_start(timeline.walk()));
  for (Note& note : walker.walk(bot, jumps)) notes.push_back(std::move(note));

  Compiled out;
  out.motion.steps = std::move(steps);
  // The polyline is attached only if some step moves along it. Jump steps carry their own
  // coordinates, so a plan of only jumps and waits has no path.
  const bool walks = std::any_of(out.motion.steps.begin(), out.motion.steps.end(), [](const motion::Step& s) {
    return s.kind() == motion::Step::Kind::Move || s.kind() == motion::Step::Kind::Back;
  });
  if (walks) {
    std::vector<std::array<double, 3>> line;
    for (const D3& p : walker.line()) line.push_back({round2(p.x), round2(p.y), round2(p.z)});
    out.motion.path = std::move(line);
  }
  out.notes = std::move(notes);
  return out;
}

}  // namespace cs2_render::sim
