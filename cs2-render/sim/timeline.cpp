/*
 * Reads a bot's keyframe timeline out of variant JSON and evaluates its keys. Reading is all or
 * nothing: the frame rate is taken out first, the remaining members are parsed together, and a
 * failure in either yields no timeline. Lookups walk the keys in stored order and cope with equal
 * or falling times.
 */
#include "cs2-render/sim/timeline.hpp"

#include <algorithm>

#include "arena-format/records/ordered_json.hpp"

namespace cs2_render::sim {

std::optional<Timeline> Timeline::from_variant(const nlohmann::ordered_json& variant) {
  if (!variant.is_object()) return std::nullopt;
  auto member = variant.find("Timeline");
  if (member == variant.end() || member->is_null() || !member->is_object()) return std::nullopt;
  // Works on a copy because "Fps" is removed before the rest is parsed, and the caller's document
  // must stay as it is.
  nlohmann::ordered_json copy = *member;
  Timeline out;
  if (auto fps = copy.find("Fps"); fps != copy.end()) {
    if (!fps->is_null()) {
      auto read = arena_format::json_road::read_u32(*fps);
      if (!read) return std::nullopt;
      out.fps = *read;
    }
    // A null "Fps" is erased as well, so it ends up equal to an absent one. The value has to be
    // read before this, since erasing invalidates the iterator.
    copy.erase(fps);
  }
  auto keys = arena_format::read_json<motion::Timeline>(copy);
  if (!keys) return std::nullopt;
  out.keys = std::move(*keys);
  return out;
}

namespace {

// An absent track adds nothing, so `times` gives the same empty list for an absent track and an
// empty one.
template <class K>
void times_of(const std::optional<std::vector<K>>& keys, std::vector<double>& out) {
  if (!keys) return;
  for (const K& key : *keys) out.push_back(key.t);
}

}  // namespace

double key_fraction(double t, double a, double b) {
  // Covers keys with equal or falling times: it avoids dividing by zero and settles on the later
  // key's value.
  if (a >= b) return 1;
  return std::clamp((t - a) / (b - a), 0.0, 1.0);
}

double pitch_at(std::span<const motion::NumKey> keys, double t) {
  if (keys.empty()) return 0;
  if (t < keys[0].t) return key_fraction(t, 0, keys[0].t) * keys[0].v;
  // The first key later than t ends the search. With keys (T 1, V 10) and (T 3, V 30), t = 2 gives
  // 10 + 0.5 * 20 = 20.
  for (std::size_t k = 1; k < keys.size(); ++k)
    if (t < keys[k].t)
      return keys[k - 1].v + key_fraction(t, keys[k - 1].t, keys[k].t) * (keys[k].v - keys[k - 1].v);
  return keys.back().v;
}

std::vector<double> Timeline::times(Track track) const {
  std::vector<double> out;
  switch (track) {
    case Track::Pos: times_of(keys.pos, out); break;
    case Track::Yaw: times_of(keys.yaw, out); break;
    case Track::Pitch: times_of(keys.pitch, out); break;
    case Track::Walk: times_of(keys.walk, out); break;
    case Track::Crouch: times_of(keys.crouch, out); break;
    case Track::OnSight: times_of(keys.on_sight, out); break;
    case Track::Air: times_of(keys.air, out); break;
    case Track::Alive: times_of(keys.alive, out); break;
    case Track::Health: times_of(keys.health, out); break;
    case Track::Weapon: times_of(keys.weapon, out); break;
    case Track::Fire: times_of(keys.fire, out); break;
    case Track::Throws: times_of(keys.throws, out); break;
  }
  return out;
}

}  // namespace cs2_render::sim
