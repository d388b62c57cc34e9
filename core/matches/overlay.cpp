/*
 * Turns match headers into marks on one map and filters those marks by side. Adding a match
 * appends its id first, so each mark made from it carries that id's position in the list.
 * Filtering by side copies the whole id list, even ids left without marks, so the positions still
 * point at the right match.
 */
#include "core/matches/overlay.hpp"

#include <cmath>

namespace tovrin::core::matches::overlay {
namespace {

template <class M>
std::vector<M> kept(const std::vector<M>& marks, replay::file::Side side) {
  std::vector<M> out;
  for (const auto& mark : marks)
    if (mark.point.side == side) out.push_back(mark);
  return out;
}

}  // namespace

std::optional<double> time_into_round(const replay::file::MatchHeader& header, std::uint32_t round,
                                      std::uint32_t tick) {
  const auto at = header.round_index(round);
  if (!at || tick == 0 || header.tick_rate == 0) return std::nullopt;
  const auto from = header.rounds[*at].from;
  if (tick < from) return std::nullopt;
  // The subtraction is unsigned, so the check above must come first. At 64 ticks a second, tick
  // 1100 in a round from 1000 gives 1.5625, rounded to 1.6.
  const double seconds = static_cast<double>(tick - from) / static_cast<double>(header.tick_rate);
  return std::round(seconds * 10.0) / 10.0;
}

void Overlay::add(const std::string& id, const replay::file::MatchHeader& header) {
  std::size_t at = matches.size();
  matches.push_back(id);
  for (const auto& p : header.points.deaths) deaths.push_back({p, at, time_into_round(header, p.round, p.tick)});
  for (const auto& p : header.points.kills) kills.push_back({p, at, time_into_round(header, p.round, p.tick)});
  for (const auto& p : header.points.grenades)
    grenades.push_back({p, at, time_into_round(header, p.round, p.tick)});
}

Overlay Overlay::on_side(std::optional<replay::file::Side> side) const {
  if (!side) return *this;
  Overlay out{map, matches, kept(deaths, *side), kept(kills, *side), kept(grenades, *side), skipped, left_out};
  return out;
}

}  // namespace tovrin::core::matches::overlay
