#include "core/matches/overlay.hpp"

namespace tovrin::core::matches::overlay {

void Overlay::add(const std::string& id, const replay::file::MatchHeader& header) {
  std::size_t at = matches.size();
  matches.push_back(id);
  for (const auto& p : header.points.deaths) deaths.push_back({p, at});
  for (const auto& p : header.points.kills) kills.push_back({p, at});
  for (const auto& p : header.points.grenades) grenades.push_back({p, at});
}

}  // namespace tovrin::core::matches::overlay
