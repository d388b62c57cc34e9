/*
 * Picks the team a library tab shows and prepares the links that keep that choice. pick orders the
 * teams before it consults the query, so the fallback to the first team lands on an owned one if
 * there is any. With two or more teams the shown id is also carried, and keep and carry add it to
 * links; with a single team, links stay as they are.
 */
#include "core/views/team.hpp"

#include <algorithm>

#include "common/uuid.hpp"
#include "core/http/extract.hpp"
#include "i18n/localizer.hpp"

namespace tovrin::core::views::team {

std::vector<Team> ordered(std::vector<Team> teams) {
  // The stable form keeps the order inside both groups: A, B (owned), C, D (owned) becomes B, D,
  // A, C.
  std::stable_partition(teams.begin(), teams.end(), [](const Team& t) { return t.i_own; });
  return teams;
}

// The result points into `teams`, so it holds only while that vector lives unchanged.
const Team* chosen(const std::vector<Team>& teams, std::optional<std::string_view> query) {
  if (teams.empty()) return nullptr;
  if (query) {
    auto pairs = http::parse_urlencoded(*query);
    if (pairs) {
      // Only the first "team" pair counts: if its value is malformed or names another team, a
      // later pair is not tried.
      auto first = std::find_if(pairs->begin(), pairs->end(), [](const auto& p) { return p.first == "team"; });
      if (first != pairs->end()) {
        if (auto id = contract::Uuid::parse_any(http::trim_white_space(first->second))) {
          auto found = std::find_if(teams.begin(), teams.end(), [&](const Team& t) { return t.id == *id; });
          if (found != teams.end()) return &*found;
        }
      }
    }
  }
  return &teams.front();
}

std::string_view owner_name(const Team& team) {
  for (const auto& member : team.members)
    if (member.owner) return member.display_name;
  return {};
}

std::string unnamed(const i18n::Localizer& l10n, const Team& team) {
  return l10n.ts("team-unnamed", {{"owner", owner_name(team)}});
}

std::string label(const i18n::Localizer& l10n, const Team& team) { return team.name ? *team.name : unnamed(l10n, team); }

std::vector<Choice> choices(const i18n::Localizer& l10n, const std::vector<Team>& teams,
                            std::optional<contract::Uuid> shown) {
  std::vector<Choice> out;
  for (const auto& t : teams) out.push_back({t.id.text(), label(l10n, t), shown && t.id == *shown});
  return out;
}

std::string TeamTab::keep(std::string_view link) const {
  if (!carried) return std::string(link);
  return filters::with_pair(link, "team", carried->text());
}

// Starts with "?", so it fits only an address without a query; keep also handles links that have
// one.
std::string TeamTab::carry() const { return carried ? "?team=" + carried->text() : std::string(); }

std::optional<TeamTab> pick(const i18n::Localizer& l10n, std::vector<Team> teams, std::string_view tab,
                            std::string href, std::optional<std::string_view> query) {
  auto sorted = ordered(std::move(teams));
  const Team* shown = chosen(sorted, query);
  if (shown == nullptr) return std::nullopt;
  TeamTab out;
  if (sorted.size() >= 2) {
    out.choices = choices(l10n, sorted, shown->id);
    out.carried = shown->id;
  }
  out.href = std::move(href);
  out.tab = std::string(tab);
  out.team = shown->id;
  return out;
}

}  // namespace tovrin::core::views::team
