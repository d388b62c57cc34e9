// Which of the player's teams a team library tab shows, and the teams as
// choices of a select (the tab's team switch, the copy-to-team forms).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contract/records/teams.hpp"
#include "core/views/catalog_filters.hpp"

namespace tovrin::i18n {
class Localizer;
}

namespace tovrin::core::views::team {

using contract::teams::Team;

// Owned teams first, each group in the service's order.
std::vector<Team> ordered(std::vector<Team> teams);
// The team named by the query's first "team" pair (any UUID form, trimmed)
// when the player is in it, else the first team; none without teams.
const Team* chosen(const std::vector<Team>& teams, std::optional<std::string_view> query);
// The display name of the team's first owner-flagged member; empty without one.
std::string_view owner_name(const Team& team);
// "team-unnamed" with the owner's display name: what a team without a name is called.
std::string unnamed(const i18n::Localizer& l10n, const Team& team);
// The team's name, or its unnamed form.
std::string label(const i18n::Localizer& l10n, const Team& team);
// One choice per team, in order; `shown` marks one chosen.
std::vector<Choice> choices(const i18n::Localizer& l10n, const std::vector<Team>& teams,
                            std::optional<contract::Uuid> shown);

// The state of one team library tab.
struct TeamTab {
  std::vector<Choice> choices;  // empty with fewer than two teams
  std::string href;
  std::string tab;  // "sets", "arenas" or "lineups"
  contract::Uuid team;
  std::optional<contract::Uuid> carried;  // set with two or more teams

  // The link with "team=<carried>" appended, or unchanged.
  std::string keep(std::string_view link) const;
  // "?team=<carried>", or empty.
  std::string carry() const;
};

// The tab of the chosen team, or none when the player is in no team.
std::optional<TeamTab> pick(const i18n::Localizer& l10n, std::vector<Team> teams, std::string_view tab,
                            std::string href, std::optional<std::string_view> query);

}  // namespace tovrin::core::views::team
