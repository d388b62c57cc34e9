/*
 * Builds the radar's printable data from a radar description and a list of lineups. MapView::make
 * checks the geometry, orders the levels from the highest down, keeps those with a picture, and
 * then files each lineup that has both points under one of the kept levels. The coordinates and
 * the picture size go through one shared divisor, so they stay in the same units.
 */
#include "core/routes/training/radar.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <numeric>

#include "core/views/labels.hpp"
#include "i18n/localizer.hpp"

namespace tovrin::core::routes::training::radar {
namespace {

// The range is half open, so a height on a shared border belongs to one level: with 0 to 100 and
// 100 to 200, z = 100 falls in the second.
bool holds(const ports::RadarLevel& level, double z) { return level.min_z <= z && z < level.max_z; }

// The IEEE 754 total order of doubles, as an integer order of their bits.
std::int64_t total_order_key(double value) {
  std::int64_t bits = 0;
  static_assert(sizeof bits == sizeof value);
  std::memcpy(&bits, &value, sizeof bits);
  // Negative doubles grow in magnitude as their bits grow, so flipping the bits below the sign
  // reverses them: -2.0 sorts below -1.0, and -0.0 gets -1, just below 0.0. Even a NaN has a fixed
  // place, which keeps the sort's comparison valid.
  return bits < 0 ? bits ^ std::numeric_limits<std::int64_t>::max() : bits;
}

}  // namespace

std::string key_of(const LineupSummary& lineup) { return lineup.arena_id + ":" + lineup.lineup_id; }

std::string one_decimal(double value) {
  // The largest double has 309 digits before the point, so 400 characters leave room for sign,
  // point, decimal and terminator.
  char text[400];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

std::string plain_number(double value) {
  char text[400];
  auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  if (error != std::errc{}) return {};
  // to_chars writes no terminator, so the string is cut at end.
  return std::string(text, end);
}

std::optional<MapView> MapView::make(const i18n::Localizer& l10n, const ports::RadarInfo& info,
                                     const Picture& picture, std::span<const LineupSummary> lineups,
                                     const std::optional<std::string>& chosen, const Link& link) {
  // Placing a point divides by the scale: anything but a finite positive
  // scale, a finite origin and a picture with an area gives no numbers.
  const auto [origin_x, origin_y] = info.origin;
  if (!std::isfinite(info.scale) || info.scale <= 0 || !std::isfinite(origin_x) || !std::isfinite(origin_y) ||
      info.width == 0 || info.height == 0)
    return std::nullopt;

  // Indices are sorted instead of the levels, because the height lookup below works in the
  // description's own order. Levels with equal tops keep that order.
  std::vector<std::size_t> order(info.levels.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return total_order_key(info.levels[a].max_z) > total_order_key(info.levels[b].max_z);
  });

  MapView view;
  std::vector<std::size_t> index_of;  // each view's place in the description's levels
  for (std::size_t i : order) {
    auto link_of_picture = picture(info.levels[i].name);
    if (!link_of_picture) continue;
    view.levels.push_back({info.levels[i].name, {}, std::move(*link_of_picture), {}});
    // Pushed in step with view.levels; a skipped level must be missing from both.
    index_of.push_back(i);
  }
  // Also what makes the front() fallback below valid.
  if (view.levels.empty()) return std::nullopt;

  // Counts the levels that have a picture: a map of three with one picture missing is labelled
  // upper and lower.
  if (view.levels.size() == 2) {
    view.levels[0].label = l10n.t("lineups-level-upper");
    view.levels[1].label = l10n.t("lineups-level-lower");
  } else if (view.levels.size() > 2) {
    for (auto& level : view.levels) level.label = level.name;
  }
  const double divisor = view.levels.size() >= 2 ? 2.0 : 1.0;

  // Gives null for a level without a picture. The pointers stay valid because view.levels no
  // longer grows after this point.
  const auto view_of_level = [&](std::size_t level) -> LevelView* {
    for (std::size_t v = 0; v < index_of.size(); ++v)
      if (index_of[v] == level) return &view.levels[v];
    return nullptr;
  };
  // The y axis is turned over, as map y grows upwards and picture y downwards. With origin (-2000,
  // 3000), scale 5 and one level, (-1500, 2000) becomes 100.0, 200.0; with two levels, 50.0,
  // 100.0.
  const auto spot = [&](const contract::Point& point) {
    return Spot{one_decimal((point[0] - origin_x) / info.scale / divisor),
                one_decimal((origin_y - point[1]) / info.scale / divisor)};
  };

  for (const auto& lineup : lineups) {
    if (!lineup.stand || !lineup.target) continue;
    std::string key = key_of(lineup);
    const double z = (*lineup.stand)[2];
    // Stays 0 when no level holds the height; when ranges overlap, the first in the description
    // wins.
    std::size_t level = 0;
    for (std::size_t i = 0; i < info.levels.size(); ++i)
      if (holds(info.levels[i], z)) {
        level = i;
        break;
      }
    LevelView* into = view_of_level(level);
    // A level without a picture falls back to the description's first level, then to the highest
    // one shown.
    if (into == nullptr) into = view_of_level(0);
    if (into == nullptr) into = &view.levels.front();

    Throw shot;
    shot.title = lineup.name && views::not_blank(*lineup.name) ? *lineup.name : lineup.arena_name;
    shot.stand = spot(*lineup.stand);
    shot.target = spot(*lineup.target);
    shot.href = link(lineup, key);
    shot.chosen = chosen && *chosen == key;
    // Moved last, since the link and the chosen test above still read key.
    shot.key = std::move(key);
    into->throws.push_back(std::move(shot));
  }

  // Uses the same divisor as the points: a width of 1023 on two levels prints as 511.5.
  view.width = plain_number(info.width / divisor);
  view.height = plain_number(info.height / divisor);
  return view;
}

}  // namespace tovrin::core::routes::training::radar
