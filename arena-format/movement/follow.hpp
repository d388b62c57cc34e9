// The route follower: drives one player along a route with real movement
// keys, the way a bot must, and records every tick. Waits, runs looking
// ahead, presses late enough to stop on a spot, brakes with counter-keys,
// jumps at a distance and switches walking or ducking on events.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include "arena-format/movement/keys.hpp"
#include "arena-format/movement/sim.hpp"

namespace arena_format::sim::follow {

class Route {
 public:
  virtual ~Route() = default;
  virtual double len() const = 0;
  virtual D3 point(double d) const = 0;
  // The distance along the route nearest to pos, looking near the hint.
  virtual double project(const D3& pos, double hint) const = 0;
};

// From the origin along +x; a length below 0 acts as 0.
class Line final : public Route {
 public:
  explicit Line(double length) : length_(length) {}
  double len() const override { return length_; }
  D3 point(double d) const override;
  double project(const D3& pos, double hint) const override;

 private:
  double length_;
};

class Polyline final : public Route {
 public:
  Polyline() = default;
  // Distances measured in three dimensions from the first point.
  static Polyline make(std::vector<D3> points);
  // Both lists as given; lists of different lengths keep their common part.
  static Polyline measured(std::vector<D3> points, std::vector<double> dist);

  double len() const override;
  D3 point(double d) const override;
  double project(const D3& pos, double hint) const override;

  const std::vector<D3>& points() const { return points_; }
  const std::vector<double>& dist() const { return dist_; }

 private:
  std::size_t segment_at(double d) const;
  std::vector<D3> points_;
  std::vector<double> dist_;
};

struct Leg {
  double wait = 0;   // seconds, clamped to [0, 60]
  double until = 0;  // distance along the route where the leg ends
  bool stop = false;
  std::optional<double> dur;
  std::optional<bool> jump;  // true: a crouch jump
  double jump_at = 0;
};

struct AtWait {
  std::size_t leg = 0;
  double after = 0;
};
struct AtDistance {
  std::size_t leg = 0;
  double distance = 0;
};
struct AtTime {
  double seconds = 0;
};

struct Event {
  std::variant<AtWait, AtDistance, AtTime> when;
  std::optional<bool> duck;
  std::optional<bool> walk;
};

struct Course {
  std::vector<Leg> legs;
  std::vector<Event> events;
  double hold = 0;  // clamped to [0, 60]
  bool duck = false;
  bool walk = false;
};

struct Tick {
  double time = 0;
  double along = 0;
  PlayerState state;
  Input input;  // as pressed, before the latency
};

struct Problem {
  enum class Kind { Stuck, TimedOut };
  Kind kind = Kind::Stuck;
  std::size_t leg = 0;
  D3 pos;  // Stuck only
  double time = 0;
};

struct Run {
  std::vector<Tick> ticks;
  std::vector<double> starts;
  std::vector<double> bounds;
  std::vector<double> event_times;
  std::vector<Problem> problems;
};

// The view yaw for a time and the direction moved, braked or last moved in.
using Look = std::function<double(double time, const D3& direction)>;

Run follow(const Params& params, const World& world, const Route& route, double start_time, const Course& course,
           const PlayerState& start, const Look& look);
// The same through the caller's key queue, which keeps its final state.
Run follow_keys(const Params& params, const World& world, const Route& route, double start_time,
                const Course& course, const PlayerState& start, const Look& look, Keys& keys);

double yaw_of(const D3& direction);

}  // namespace arena_format::sim::follow
