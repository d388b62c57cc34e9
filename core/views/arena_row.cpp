/*
 * Turns an arena summary into the texts, links and flags of a list row, without asking the service
 * for anything. targets() relies on the team and visibility that make() stored, so it is meant for
 * a filled row.
 */
#include "core/views/arena_row.hpp"

#include "core/views/form.hpp"
#include "core/views/labels.hpp"
#include "i18n/localizer.hpp"

namespace tovrin::core::views {

ArenaRow ArenaRow::make(std::string_view prefix, const i18n::Localizer& l10n, const contract::arenas::ArenaSummary& arena,
                        const contract::training::TrainingFilters* filters, const Progress* progress,
                        std::string_view player) {
  ArenaRow row;
  const std::string path = std::string(prefix) + "/dashboard/arenas/" + segment(arena.id);
  row.id = arena.id;
  row.name = arena.name;
  row.map = map_label(filters, arena.map);
  if (arena.category) row.category = category_label(filters, *arena.category);
  row.add_href = path + "/add-to-set";
  row.report_href = path + "/report";
  if (arena.team) {
    row.team = arena.team->name && not_blank(*arena.team->name) ? *arena.team->name : l10n.t("team-title");
    row.author = arena.author_name;
    row.team_id = arena.team->id;
  }
  row.href = path;
  row.vote = VoteView::arena(arena, player);
  // Without a progress map the row shows no progress at all. With one, a missing id means not
  // played, and the stored flag tells cleared from not cleared.
  if (progress != nullptr) {
    auto found = progress->find(arena.id);
    // Literals are needed here, since the field is a string_view and owns no text.
    if (found == progress->end()) row.progress = "set-arena-not-played";
    else if (found->second) row.progress = "set-arena-cleared";
    else row.progress = "set-arena-not-cleared";
    row.cleared = found != progress->end() && found->second;
  }
  row.revision = arena.revision;
  row.mine = arena.owner && *arena.owner == player;
  row.may_change = row.mine || arena.may_change;
  row.visibility = arena.visibility;
  return row;
}

std::vector<OwnSet> ArenaRow::targets(const std::vector<OwnSet>& sets) const {
  std::vector<OwnSet> out;
  for (const auto& set : sets) {
    // A team's arena goes only into sets of that same team. Any other arena fits every set once
    // published, and until then only sets without a team.
    bool offered = team_id ? set.team == team_id
                           : visibility == contract::arenas::ArenaVisibility::published || !set.team;
    if (offered) out.push_back(set);
  }
  return out;
}

}  // namespace tovrin::core::views
