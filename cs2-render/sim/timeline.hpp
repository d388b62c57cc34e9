// A bot variant's keyframe timeline as the simulation reads it afresh from
// the variant's JSON: twelve key tracks and three settings, with the key
// lookup that the path, timing, baking and compile steps share.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "arena-format/motion/timeline.hpp"

namespace cs2_render::sim {

namespace motion = arena_format::motion;

// Track numbers of `Timeline::times`.
enum class Track { Pos, Yaw, Pitch, Walk, Crouch, OnSight, Air, Alive, Health, Weapon, Fire, Throws };

// Keys stay in document order; nothing sorts or checks them.
struct Timeline {
  // Every member but "Fps" as the document gives it (absent stays absent, so
  // equality also tells a given member from an absent one).
  motion::Timeline keys;
  // "Fps": any whole number that fits 32 unsigned bits.
  std::optional<std::uint32_t> fps;

  // The variant's "Timeline"; nothing when it is absent, null, no object,
  // or when any member or key does not read.
  static std::optional<Timeline> from_variant(const nlohmann::ordered_json& variant);

  std::span<const motion::PosKey> pos() const { return track(keys.pos); }
  std::span<const motion::YawKey> yaw() const { return track(keys.yaw); }
  std::span<const motion::NumKey> pitch() const { return track(keys.pitch); }
  std::span<const motion::BoolKey> walk() const { return track(keys.walk); }
  std::span<const motion::BoolKey> crouch() const { return track(keys.crouch); }
  std::span<const motion::OnSightKey> on_sight() const { return track(keys.on_sight); }
  std::span<const motion::BoolKey> air() const { return track(keys.air); }
  std::span<const motion::BoolKey> alive() const { return track(keys.alive); }
  std::span<const motion::NumKey> health() const { return track(keys.health); }
  std::span<const motion::StrKey> weapon() const { return track(keys.weapon); }
  std::span<const motion::EvKey> fire() const { return track(keys.fire); }
  std::span<const motion::ThrowKey> throws() const { return track(keys.throws); }
  double hold() const { return keys.hold.value_or(0); }
  std::uint32_t frame_rate() const { return fps.value_or(30); }
  bool timed() const { return keys.timed.value_or(false); }

  // The T of every key of one track, in stored order.
  std::vector<double> times(Track track) const;

  friend bool operator==(const Timeline&, const Timeline&) = default;

 private:
  template <class K>
  static std::span<const K> track(const std::optional<std::vector<K>>& keys) {
    if (!keys) return {};
    return *keys;
  }
};

// The key in force at t: the last of the leading keys with T <= t + 1e-9,
// none when the first key is later or the track is empty.
template <class K>
const K* in_force(std::span<const K> keys, double t) {
  if (keys.empty() || keys[0].t > t + 1e-9) return nullptr;
  std::size_t i = 0;
  while (i + 1 < keys.size() && keys[i + 1].t <= t + 1e-9) ++i;
  return &keys[i];
}

// (t - a) / (b - a) clamped to [0, 1]; 1 when the span has no length.
double key_fraction(double t, double a, double b);

// The pitch keys' value at t: from 0 at time 0 up to the first key, linear
// between keys, the last key's after it; 0 without keys.
double pitch_at(std::span<const motion::NumKey> keys, double t);

// The V of the key in force at 0, false when there is none.
inline bool value_at_start(std::span<const motion::BoolKey> keys) {
  const motion::BoolKey* key = in_force(keys, 0.0);
  return key && key->v;
}

}  // namespace cs2_render::sim
