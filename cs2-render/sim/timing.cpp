/*
 * Works out when a bot reaches and leaves each path point, and how far along it is in between.
 * Timed timelines are computed directly from their keys. Others are walked by the route follower,
 * converted to a raw timing, and then warped so that arrivals fall on the key times. Raw timings
 * without a world are kept in a small per-thread memo, next to a counter of follower runs.
 */
#include "cs2-render/sim/timing.hpp"

#include <algorithm>
#include <compare>
#include <cmath>
#include <deque>

#include "cs2-render/sim/numbers.hpp"
#include "cs2-render/sim/path.hpp"

namespace cs2_render::sim {
namespace {

using arena_format::sim::Floor;
using arena_format::sim::PlayerState;

// The first three members are the lookup key. The path is not among them, so callers must pass the
// path that belongs to this timeline and start.
struct MemoEntry {
  Timeline timeline;
  Vec3 start;
  Params params;
  Timing timing;
};

constexpr std::size_t kMemoSize = 16;

// Being per thread, the memo and the counter need no lock, but one thread never sees another's
// entries.
thread_local std::deque<MemoEntry> memo;
thread_local std::size_t runs = 0;

// Segment i ends at key i and starts from the arrival and distance stored last, which the Timing
// defaults supply as 0 for the first one. The path must come from the same timeline, or the key
// index would not match its segments.
Timing timed_timing(const Timeline& timeline, const Path& path) {
  const std::vector<double> lengths = path.lengths();
  Timing t;
  const auto keys = timeline.pos();
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    const double prev = t.arrive[i];
    const double d = t.dist[i];
    const motion::PosKey& key = keys[i];
    // A key whose T lies before the previous arrival is reached at that arrival, so times never
    // run backwards.
    const double arrive = std::max(key.t, prev);
    double depart = arrive;
    // A cut or a segment without length keeps departure equal to arrival: the bot stays until then
    // and changes place at once. Otherwise the wait delays departure, but not past the arrival:
    // from 0 with T 2, a wait of 0.5 leaves at 0.5 and a wait of 3 at 2.
    if (lengths[i] > 1e-6 && !key.cut.value_or(false)) {
      const double wait = key.wait.value_or(0);
      depart = std::min(arrive, prev + (wait > 0 ? wait : 0.0));
    }
    t.depart.push_back(depart);
    t.curve.push_back({depart, d});
    t.curve.push_back({arrive, d + lengths[i]});
    t.arrive.push_back(arrive);
    t.dist.push_back(d + lengths[i]);
  }
  return t;
}

// A pause as a leg waits it: whole ticks, at most 60 s, nothing below 0.1 s.
double leg_pause(double seconds) {
  // Rounding comes first, so both limits apply to the rounded pause.
  double r = tick_rounded(seconds);
  if (r >= 60) r = 60;
  if (r < 0.1) r = 0;
  return r;
}

}  // namespace

double distance_at(const std::vector<Knot>& curve, double t) {
  if (curve.empty()) return 0;
  // Finds the first knot later than t, which needs knot times in rising order. With knots (2, 0)
  // and (2, 10), t = 2 passes both and gives 10.
  const auto k = static_cast<std::size_t>(
      std::upper_bound(curve.begin(), curve.end(), t, [](double x, const Knot& knot) { return x < knot.time; }) -
      curve.begin());
  if (k == 0) return curve.front().dist;
  if (k == curve.size()) return curve.back().dist;
  const Knot& a = curve[k - 1];
  const Knot& b = curve[k];
  if (a.time < b.time) return a.dist + (t - a.time) * (b.dist - a.dist) / (b.time - a.time);
  return b.dist;
}

Warp Warp::make(const Timing& raw, const std::vector<double>& times) {
  Warp w;
  for (std::size_t j = 0; j < raw.depart.size(); ++j) {
    // A segment without a wanted time aims for its raw arrival.
    const double want = j < times.size() ? times[j] : raw.arrive[j + 1];
    const double last = w.to.back();
    const double target = std::max(want, last);
    w.from.push_back(raw.depart[j]);
    // The wait keeps its raw length after the new arrival, unless the target comes sooner and cuts
    // it short.
    w.to.push_back(std::min(last + (raw.depart[j] - raw.arrive[j]), target));
    w.from.push_back(raw.arrive[j + 1]);
    w.to.push_back(target);
  }
  return w;
}

double Warp::map(double t) const {
  const std::size_t m = from.size();
  const auto k = static_cast<std::size_t>(std::upper_bound(from.begin(), from.end(), t) - from.begin());
  if (k == 0) return t;
  // Beyond the last arrival times keep its shift: if 3 became 5, then 4 becomes 6.
  if (k == m) return t + (to[m - 1] - from[m - 1]);
  const double a = from[k - 1];
  const double b = from[k];
  if (a < b) return to[k - 1] + (t - a) * (to[k] - to[k - 1]) / (b - a);
  return to[k];
}

Timing warp(const Timing& raw, const std::vector<double>& times) {
  const Warp w = Warp::make(raw, times);
  Timing out;
  out.dist = raw.dist;
  out.arrive.clear();
  for (std::size_t i = 0; i < w.to.size(); ++i) {
    // Even entries are arrivals and odd ones departures, following the order in which `make`
    // pushes them.
    if (i % 2 == 0) out.arrive.push_back(w.to[i]);
    else out.depart.push_back(w.to[i]);
  }
  out.curve.clear();
  for (const Knot& knot : raw.curve) out.curve.push_back({w.map(knot.time), knot.dist});
  out.problems = raw.problems;
  return out;
}

Timing timing_of(const follow::Run& run, const std::vector<double>& lengths) {
  Timing t;
  // The default first entry is cleared because the run's bounds supply the start as well; `dist`
  // keeps its 0, so lengths 10 and 20 give 0, 10, 30.
  t.arrive.clear();
  for (double b : run.bounds) t.arrive.push_back(round_micro(b));
  for (double s : run.starts) t.depart.push_back(round_micro(s));
  double sum = 0;
  for (double l : lengths) t.dist.push_back(sum += l);
  t.curve.clear();
  for (const follow::Tick& tick : run.ticks) t.curve.push_back({round_micro(tick.time), tick.along});
  t.problems = run.problems;
  return t;
}

follow::Run mover_run(const Mover& mover, const Path& path, const Vec3& start, const std::vector<double>& pauses,
                      const std::vector<follow::Event>& events, bool crouched, bool walking) {
  // Counted here, so a timing answered from the memo leaves the counter alone.
  ++runs;
  const std::vector<double> lengths = path.lengths();
  const std::vector<TakeOff> take_offs = path.take_offs(mover, pauses, walking);
  auto pause_at = [&](std::size_t i) { return i < pauses.size() ? leg_pause(pauses[i]) : 0.0; };
  follow::Course course;
  double before = 0;
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    follow::Leg leg;
    if (take_offs[i] && take_offs[i]->has_value()) {
      leg.jump = (*take_offs[i])->crouch;
      // The take-off is given within its segment while the course counts from the path's start: 5
      // into a segment that begins at 10 gives 15.
      leg.jump_at = before + (*take_offs[i])->distance;
    }
    leg.until = before + lengths[i];
    leg.wait = pause_at(i);
    // The bot halts at the end of the path, or where the next leg begins with a pause; leg_pause
    // has already turned anything shorter than 0.1 into 0.
    leg.stop = i + 1 == lengths.size() || pause_at(i + 1) >= 0.1;
    course.legs.push_back(leg);
    before += lengths[i];
  }
  course.events = events;
  course.hold = 0;
  course.duck = crouched;
  course.walk = walking;

  PlayerState state;
  state.duck = crouched ? 1 : 0;
  state.on_ground = true;
  state.ducked = crouched;
  const follow::Look look = [](double, const D3& direction) { return follow::yaw_of(direction); };
  // Without a world the route is a straight line as long as the whole path, on a flat floor at 0,
  // so bends and heights do not affect this walk.
  if (!mover.world) {
    const follow::Line route(before);
    const Floor floor(0);
    return follow::follow(mover.params, floor, route, 0, course, state, look);
  }
  std::vector<D3> points;
  std::vector<double> dist;
  std::vector<std::uint64_t> counts;
  for (double length : lengths) counts.push_back(sample_count(length * 0.25));
  bound_path_samples(counts);
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    const std::uint64_t n = counts[i];
    // The segment's end is left out because the next segment begins there, and the path's last
    // point is added after the loop. A count of 0 skips the body and with it the division.
    for (std::uint64_t k = 0; k < n; ++k) {
      const double s = path.cum[i] + static_cast<double>(k) * lengths[i] / static_cast<double>(n);
      points.push_back(widen(path.point_at(s)));
      dist.push_back(s);
    }
  }
  points.push_back(widen(path.points.back()));
  dist.push_back(path.total());
  const follow::Polyline route = follow::Polyline::measured(std::move(points), std::move(dist));
  state.pos = D3{start.x, start.y, start.z + 1.0};
  state = arena_format::sim::settle(mover.params, *mover.world, state, 24);
  return follow::follow(mover.params, *mover.world, route, 0, course, state, look);
}

std::pair<follow::Run, Timing> port_run(const Timeline& timeline, const Path& path, const Vec3& start,
                                        const Mover& mover) {
  std::vector<follow::Event> events;
  std::vector<double> at;
  for (const motion::BoolKey& key : timeline.crouch()) {
    events.push_back({follow::AtTime{key.t}, key.v, std::nullopt});
    at.push_back(key.t);
  }
  for (const motion::BoolKey& key : timeline.walk()) {
    events.push_back({follow::AtTime{key.t}, std::nullopt, key.v});
    at.push_back(key.t);
  }
  std::vector<std::size_t> order(events.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Sorting is stable, so at equal times crouch events stay before walk events and keys keep their
  // document order. strong_order ranks even times that are not numbers, where a plain < would
  // break the sort's ordering rule.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return std::strong_order(at[a], at[b]) < 0;
  });
  std::vector<follow::Event> sorted;
  for (std::size_t i : order) sorted.push_back(events[i]);
  follow::Run run = mover_run(mover, path, start, pauses_of(timeline), sorted, value_at_start(timeline.crouch()),
                              value_at_start(timeline.walk()));
  Timing t = timing_of(run, path.lengths());
  return {std::move(run), std::move(t)};
}

Timing raw_timing(const Timeline& timeline, const Path& path, const Vec3& start, const Mover& mover) {
  // Runs in a world bypass the memo, whose entries do not record which world they were walked in.
  if (mover.world) return port_run(timeline, path, start, mover).second;
  for (const MemoEntry& entry : memo)
    if (entry.timeline == timeline && entry.start == start && entry.params == mover.params) return entry.timing;
  Timing t = port_run(timeline, path, start, mover).second;
  if (memo.size() >= kMemoSize) memo.pop_front();
  memo.push_back({timeline, start, mover.params, t});
  return t;
}

Timing timeline_timing(const Timeline& timeline, const Path& path, const Vec3& start, const Mover& mover) {
  if (timeline.timed()) return timed_timing(timeline, path);
  return warp(raw_timing(timeline, path, start, mover), timeline.times(Track::Pos));
}

std::size_t follower_runs() { return runs; }

}  // namespace cs2_render::sim
