/*
 * Decides whether an arena document is within what the renderer accepts, and reports the first
 * reason to refuse it. The text is read twice: as a typed arena for names, counts and derived
 * positions, and as a plain JSON tree in which each number can be checked under its key. Both feed
 * one list of positions that is held against the map's box when there is one. A lineup's recorded
 * flight has its own check, which shares the same distance measure.
 */
#include "cs2-render/helper/bounds.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "arena-format/check/validate.hpp"
#include "common/quoted.hpp"
#include "cs2-render/helper/protocol.hpp"
#include "cs2-render/sim/events/run.hpp"

namespace cs2_render::helper::bounds {
namespace {

namespace json = common::json;
using arena_format::common::V3;
using K = Refused::Kind;
using sim::events::number_text;

Refused refuse(K kind, std::string text) { return Refused{kind, std::move(text)}; }

bool game_name_char(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; }

// An empty name fails, and so does one with capitals, dots or slashes; is_agent_path relies on the
// slash rule.
bool game_name(std::string_view s) { return !s.empty() && std::all_of(s.begin(), s.end(), game_name_char); }

Refused bad_name(std::string_view label, std::string_view name) {
  return refuse(K::BadName, fmt::format("{} {} is not a name the game has", label, common::quoted(name)));
}

// The largest magnitude a number under the key may have.
std::optional<double> limit_of(std::string_view key) {
  // Keys are matched exactly and case counts. A key not listed here has no limit of its own, just
  // the general kHuge one in walk.
  if (key == "Size") return 256;
  if (key == "Radius" || key == "Height" || key == "StandRadius") return 4096;
  if (key == "Spacing") return 1024;
  if (key == "EyeHeight") return 128;
  return std::nullopt;
}

double number_of(const json::Value& v) {
  // A number too large for a double reads as infinite.
  if (auto d = json::double_of(v.text)) return *d;
  // Keeps the sign; either infinity then fails the kHuge test in walk.
  return v.text.starts_with('-') ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
}

const json::Value* numeric_member(const json::Value& object, std::string_view name) {
  const json::Value* v = object.find(name);
  return v && v->kind == json::Kind::Number ? v : nullptr;
}

CheckedPoint point(std::string path, const V3& p) { return CheckedPoint{std::move(path), p.x, p.y, p.z, true}; }

}  // namespace

Refused not_utf8() { return refuse(K::NotUtf8, "the document is not UTF-8 text"); }

// Validation comes first, so limits can work on a well-formed arena. All validator messages are
// joined into one refusal.
std::expected<arena_format::arena::Arena, Refused> check(std::string_view text, const std::optional<MapBox>& box) {
  auto checked = arena_format::validate::check(text);
  if (!checked) {
    std::string joined;
    for (const auto& m : checked.error()) {
      if (!joined.empty()) joined += "; ";
      joined += m;
    }
    return std::unexpected(refuse(K::NotValid, "not a valid arena: " + joined));
  }
  // The second reading keeps member names and number texts, which walk needs for its paths and
  // limits.
  auto document = protocol::read_json(text);
  if (!document) return std::unexpected(refuse(K::NotValid, "not a valid arena: " + document.error()));
  if (auto refused = limits(checked->arena, *document, box)) return std::unexpected(std::move(*refused));
  return std::move(checked->arena);
}

// The order matters: the cell count is capped before computed_points runs, because that makes one
// point for each cell. Names and counts are also cheaper to refuse than a full walk.
std::optional<Refused> limits(const arena_format::arena::Arena& arena, const json::Value& document,
                              const std::optional<MapBox>& box) {
  if (!game_name(arena.map) || arena.map.size() > 64) return bad_name("Map", arena.map);
  // A bot with no agent or an empty one is accepted; just a non-empty path is checked.
  if (arena.bots)
    for (const auto& bot : *arena.bots)
      if (bot.agent && !bot.agent->empty() && !is_agent_path(*bot.agent)) return bad_name("Agent", *bot.agent);
  if (!arena.player || !arena.player->spawns || arena.player->spawns->empty())
    return refuse(K::NoSpawn, "the arena has no player spawn");
  const std::size_t bots = arena.bots ? arena.bots->size() : 0;
  if (bots > kMaxBots) return refuse(K::TooManyBots, fmt::format("{} bots (at most {})", bots, kMaxBots));
  std::uint64_t cells = 0;
  if (arena.targets)
    for (const auto& set : *arena.targets)
      if (set.grid) {
        const std::uint64_t n = set.grid->cells();
        // The sum sticks at the maximum when it would overflow. Plain addition could wrap round to
        // a small total and pass the limit.
        cells = n > std::numeric_limits<std::uint64_t>::max() - cells ? std::numeric_limits<std::uint64_t>::max() : cells + n;
      }
  if (cells > kMaxCells) return refuse(K::TooManyCells, fmt::format("{} target cells (at most {})", cells, kMaxCells));
  // The comparison is negated so that a NaN length is refused as well.
  if (arena.solutions)
    for (const auto& s : *arena.solutions)
      if (!(s.seconds <= kMaxSeconds))
        return refuse(K::TooLong, fmt::format("solution {} lasts {} s (at most {})", s.id, number_text(s.seconds),
                                              number_text(kMaxSeconds)));
  std::vector<CheckedPoint> points;
  // The root path is empty, so messages name places like ".Walls[0]".
  if (auto refused = walk(document, "", "", points)) return refused;
  std::vector<CheckedPoint> positions;
  for (auto& p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
      return refuse(K::NotFinite, p.path + " is not a finite position");
    // Sizes and velocities must be finite too, but they are not places and skip the box test.
    if (p.position) positions.push_back(std::move(p));
  }
  // Derived points join after the finite test; `outside` returns infinity for a non-finite one,
  // which the box test refuses.
  for (auto& p : computed_points(arena)) positions.push_back(std::move(p));
  if (box)
    for (const auto& p : positions) {
      const float d = outside(*box, static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z));
      if (!(d <= kOutside))
        return refuse(K::Outside, fmt::format("{} is more than {} units outside the map", p.path, number_text(kOutside)));
    }
  return std::nullopt;
}

// Goes depth first and stops at the first refusal. `path` is built up for messages, while `key` is
// the nearest member name. Arrays pass their key on, so a number in a list under "Radius" has the
// Radius limit.
std::optional<Refused> walk(const json::Value& value, const std::string& path, std::string_view key,
                            std::vector<CheckedPoint>& points) {
  switch (value.kind) {
    case json::Kind::Number: {
      // A seed isn't a measure, so its size is not limited.
      if (key == "Seed") return std::nullopt;
      const double d = number_of(value);
      // Negated so that NaN and the infinities from number_of are refused.
      if (!(std::fabs(d) < kHuge)) return refuse(K::Huge, fmt::format("{} is {} or more", path, number_text(kHuge)));
      if (auto limit = limit_of(key); limit && std::fabs(d) > *limit)
        return refuse(K::AboveLimit, path + " is larger than the stills allow");
      return std::nullopt;
    }
    case json::Kind::Array:
      for (std::size_t i = 0; i < value.items.size(); ++i)
        if (auto refused = walk(value.items[i], fmt::format("{}[{}]", path, i), key, points)) return refused;
      return std::nullopt;
    case json::Kind::Object: {
      // An object counts as a point only when X, Y and Z are all present as numbers. Its members
      // are still walked afterwards, so each coordinate is also held to kHuge.
      const json::Value *x = numeric_member(value, "X"), *y = numeric_member(value, "Y"), *z = numeric_member(value, "Z");
      if (x && y && z)
        points.push_back({path, number_of(*x), number_of(*y), number_of(*z), !(key.ends_with("Velocity") || key == "Size")});
      for (const auto& m : value.members)
        if (auto refused = walk(m.value, fmt::format("{}.{}", path, m.name), m.name, points)) return refused;
      return std::nullopt;
    }
    default: return std::nullopt;
  }
}

// Collects positions that the document implies but doesn't state, so that they get the same box
// test as written ones. The path texts describe how each was derived.
std::vector<CheckedPoint> computed_points(const arena_format::arena::Arena& arena) {
  std::vector<CheckedPoint> out;
  const auto* zones = arena.zones ? &*arena.zones : nullptr;
  // Returns the first zone with the id, or null when there is none; the target set then adds no
  // zone points.
  auto zone_named = [&](const std::string& id) -> const arena_format::parts::Zone* {
    if (!zones) return nullptr;
    for (const auto& z : *zones)
      if (z.id == id) return &z;
    return nullptr;
  };
  if (arena.targets)
    for (std::size_t i = 0; i < arena.targets->size(); ++i) {
      const auto& set = (*arena.targets)[i];
      if (set.grid)
        for (std::uint64_t c = 0; c < set.grid->cells(); ++c)
          out.push_back(point(fmt::format(".Targets[{}].Grid cell {}", i, c), set.grid->cell_pos(c)));
      const auto* zone = set.zone ? zone_named(*set.zone) : nullptr;
      if (!zone) continue;
      // The point is the middle of the zone's floor: the mean of x and y with the lower z. Without
      // both corners the centre is used as it stands.
      std::optional<V3> at;
      if (zone->min && zone->max)
        at = V3{(zone->min->x + zone->max->x) / 2, (zone->min->y + zone->max->y) / 2, std::fmin(zone->min->z, zone->max->z)};
      else if (zone->center)
        at = zone->center;
      if (!at) continue;
      // Without a height range both ends are 64 above the floor, and the two points coincide.
      const double low = set.height ? set.height->low : 64, high = set.height ? set.height->high : 64;
      out.push_back(point(fmt::format(".Targets[{}] zone target (min)", i), V3{at->x, at->y, at->z + low}));
      out.push_back(point(fmt::format(".Targets[{}] zone target (max)", i), V3{at->x, at->y, at->z + high}));
    }
  if (arena.lineups)
    for (std::size_t i = 0; i < arena.lineups->size(); ++i) {
      const auto& l = (*arena.lineups)[i];
      if (!l.stand_pos) continue;
      out.push_back(point(fmt::format(".Lineups[{}] head", i),
                          V3{l.stand_pos->x, l.stand_pos->y, l.stand_pos->z + l.eye_height.value_or(64)}));
    }
  if (arena.walls)
    for (std::size_t i = 0; i < arena.walls->size(); ++i) {
      const auto& w = (*arena.walls)[i];
      // Takes the higher end of the wall plus its height: ends at z 0 and 32 with the default 128
      // give a top at 160.
      out.push_back(point(fmt::format(".Walls[{}] top", i),
                          V3{w.from.x, w.from.y, std::fmax(w.from.z, w.to.z) + w.height.value_or(128)}));
    }
  if (zones)
    for (std::size_t i = 0; i < zones->size(); ++i) {
      const auto& z = (*zones)[i];
      std::optional<V3> at;
      if (z.min && z.max)
        at = V3{(z.min->x + z.max->x) / 2, (z.min->y + z.max->y) / 2, (z.min->z + z.max->z) / 2};
      else if (z.center)
        at = V3{z.center->x, z.center->y, z.center->z + (z.height ? *z.height / 2 : 0)};
      if (at) out.push_back(point(fmt::format(".Zones[{}] centre", i), *at));
    }
  return out;
}

// Accepts one folder and one file name between prefix and suffix: "agents/models/a/b.vmdl" passes.
// With "agents/models/a/b/c.vmdl" the second part is "b/c", and its slash fails game_name.
bool is_agent_path(std::string_view text) {
  constexpr std::string_view prefix = "agents/models/", suffix = ".vmdl";
  if (!text.starts_with(prefix) || !text.ends_with(suffix) || text.size() < prefix.size() + suffix.size()) return false;
  const std::string_view middle = text.substr(prefix.size(), text.size() - prefix.size() - suffix.size());
  const std::size_t slash = middle.find('/');
  if (slash == std::string_view::npos) return false;
  return game_name(middle.substr(0, slash)) && game_name(middle.substr(slash + 1));
}

// Measures the largest overshoot on a single axis, not the straight distance: for a box from 0 to
// 100 on each axis, (110, 130, 50) gives 30. A point inside gives 0.
float outside(const MapBox& box, float x, float y, float z) {
  const float v[3] = {x, y, z};
  float worst = 0;
  for (int a = 0; a < 3; ++a) {
    if (!std::isfinite(v[a])) return std::numeric_limits<float>::infinity();
    worst = std::max({worst, box.first[a] - v[a], v[a] - box.second[a]});
  }
  return worst;
}

// Returns a copy of the flight if its points stay near the map and its ends fit the lineup. A
// missing flight and an empty path give the same refusal.
std::expected<arena_format::parts::Flight, FlightRefused> flight_agrees(const arena_format::parts::Lineup& lineup,
                                                                        const std::optional<MapBox>& box) {
  const FlightRefused none{"the lineup has no recorded flight"};
  if (!lineup.flight) return std::unexpected(none);
  if (!lineup.release_pos) return std::unexpected(FlightRefused{"the lineup has a flight but no ReleasePos"});
  const auto& path = lineup.flight->path;
  if (path.empty()) return std::unexpected(none);
  for (std::size_t i = 0; i < path.size(); ++i) {
    // Elements 1 to 3 of a sample are its position. Element 0 must be finite too but takes no part
    // in the distances.
    const auto& s = path[i];
    bool fine = std::all_of(s.begin(), s.end(), [](double v) { return std::isfinite(v); });
    if (fine && box)
      fine = outside(*box, static_cast<float>(s[1]), static_cast<float>(s[2]), static_cast<float>(s[3])) <= kOutside;
    if (!fine)
      return std::unexpected(
          FlightRefused{fmt::format("the flight's point {} is more than {} units outside the map", i, number_text(kOutside))});
  }
  auto distance = [](const std::array<double, 4>& s, const V3& p) {
    return std::sqrt((s[1] - p.x) * (s[1] - p.x) + (s[2] - p.y) * (s[2] - p.y) + (s[3] - p.z) * (s[3] - p.z));
  };
  const double start = distance(path.front(), *lineup.release_pos);
  // Negated, here and for the end, so that a NaN distance is refused.
  if (!(start <= 32))
    return std::unexpected(FlightRefused{fmt::format("the flight starts {:.0f} units from ReleasePos (at most 32)", start)});
  if (lineup.target) {
    const double end = distance(path.back(), *lineup.target);
    // A radius gets 32 units of slack, so 100 allows 132; without one the limit is 72. A lineup
    // without a target has no check on its end.
    const double reach = lineup.radius ? *lineup.radius + 32 : 72;
    if (!(end <= reach))
      return std::unexpected(FlightRefused{fmt::format("the flight ends {:.0f} units from Target, beyond its Radius", end)});
  }
  return *lineup.flight;
}

}  // namespace cs2_render::helper::bounds
