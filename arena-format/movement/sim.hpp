// The one-tick player movement step at the movement tick rate, against any
// world that answers box sweeps, and the key-choice and one-axis speed models
// built on it. Everything here is a pure function of its arguments.
#pragma once

#include <utility>

#include "arena-format/movement/geometry.hpp"
#include "arena-format/movement/params.hpp"

namespace arena_format::sim {

using movement::Params;

// A bot's way of moving, as the speed class of the movement model.
enum class Gait { Run, Walk, Crouch };

struct Trace {
  double fraction = 1;
  D3 end;
  D3 normal;  // zero when nothing was hit
  bool start_solid = false;
};

// The world as one operation: sweep a hull from start to end. A zero-length
// sweep asks whether the hull fits there.
class World {
 public:
  virtual ~World() = default;
  virtual Trace trace(const Hull& hull, const D3& start, const D3& end) const = 0;
};

// An endless horizontal plane at `height`.
class Floor final : public World {
 public:
  explicit Floor(double height = 0) : height(height) {}
  Trace trace(const Hull& hull, const D3& start, const D3& end) const override;
  double height;
};

struct PlayerState {
  D3 pos;
  D3 vel;
  double duck = 0;  // 0 standing to 1 fully ducked
  bool on_ground = false;
  bool ducked = false;  // the crouched hull is in use
  bool jump_held = false;
  friend bool operator==(const PlayerState&, const PlayerState&) = default;
};

// The keys of one tick; move amounts from -1 to 1, side 1 to the right.
struct Input {
  double forward = 0;
  double side = 0;
  double yaw = 0;  // degrees
  bool walk = false;
  bool duck = false;
  bool jump = false;
  friend bool operator==(const Input&, const Input&) = default;
};

// Both keys of a diagonal press this much of the strength.
inline constexpr double kDiagonal = 0.7071067811865476;

// A raw hit (fraction along start to end, plane normal, start inside) made
// into a trace that keeps the hull 1/32 unit off the plane.
Trace trace_from(const D3& start, const D3& end, const D3& normal, bool start_solid, double fraction);

const Hull& hull_of(const Params& params, const PlayerState& state);

// Slides the state's hull along its velocity for `time` seconds.
void try_player_move(const Params& params, const World& world, PlayerState& state, double time);

PlayerState step(const Params& params, const World& world, const PlayerState& state, const Input& input);

// Frees a state stuck in the world (lifting at most the step height in
// quarter units) and lands it on the floor at most `down` units below.
PlayerState settle(const Params& params, const World& world, const PlayerState& state, double down);

// The world-space move of an input as the step forms it, scaled by the
// smaller of its length and 1; zero below 1e-9.
D3 wish_vector(const Input& input);

// The key pair (forward, side) whose next tick on a flat floor comes closest
// to `wanted`; the input's move amounts are ignored.
std::pair<int, int> pick_keys(const Params& params, const PlayerState& state, const Input& input, const D3& wanted,
                              double strength);

// On the ground, the input with its analog move replaced by keys.
Input key_press(const Params& params, const PlayerState& state, const Input& input);

// The class's top speed and the reference speed of ground acceleration.
double class_cap(const Params& params, Gait gait);
double class_reference(const Params& params, Gait gait);

// The speed along one axis after one ground tick with `key` held along it.
double ground_speed_1d(const Params& params, Gait gait, double speed, double key);

// The counter-key that brakes hardest in one tick without reversing, and the
// speed after that tick.
std::pair<double, double> brake_1d(const Params& params, Gait gait, double speed);

}  // namespace arena_format::sim
