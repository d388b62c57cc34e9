/*
 * Builds set cards and lineup rows from the service's summaries, by lookups and string work alone.
 * Dictionary keys become labels, counts become localized phrases, and optional facts are filled
 * only when they apply. Posters are not known from a summary and stay empty.
 */
#include "core/views/cards.hpp"

#include "core/views/form.hpp"
#include "core/views/labels.hpp"
#include "i18n/localizer.hpp"

namespace tovrin::core::views {

SetCard SetCard::make(const i18n::Localizer& l10n, const contract::arenas::SetSummary& set,
                      const contract::training::TrainingFilters* filters, std::string_view player) {
  SetCard card;
  card.id = set.id.text();
  card.href = "/dashboard/sets/" + card.id;
  card.save = card.href + "/save";
  card.unsave = card.href + "/unsave";
  card.edit = "/dashboard/my-sets/" + card.id;
  card.name = set.name;
  std::vector<std::string> labels;
  for (const auto& map : set.maps) labels.push_back(map_label(filters, map));
  card.maps = maps_text(labels);
  // At most the first three categories are kept, in the service's order: of five, the last two are
  // dropped.
  for (std::size_t i = 0; i < set.categories.size() && i < 3; ++i)
    card.categories.push_back(category_label(filters, set.categories[i]));
  card.arenas = l10n.tn("set-arenas", {{"count", set.arena_count}});
  card.saves = l10n.tn("set-saves", {{"count", set.saves}});
  card.vote = VoteView::set(set, player);
  if (set.description && not_blank(*set.description)) card.description = set.description;
  // The map's id is given only when there is a single one, so a set on two maps has none.
  if (set.maps.size() == 1) card.map = set.maps.front();
  // A set without a team that is not official names its owner; a team's set names its author and
  // team instead.
  if (!set.team && !set.official) card.owner_name = set.owner_name;
  if (set.team) {
    card.author_name = set.author_name;
    card.team_title = set.team->name && not_blank(*set.team->name) ? *set.team->name : l10n.t("team-title");
  }
  if (!set.arena_ids.empty()) card.first_arena = set.arena_ids.front();
  card.official = set.official;
  card.saved = set.saved;
  card.yours = set.owner && *set.owner == player;
  // The player's own sets can always be edited; others only if the service allows it.
  card.editable = card.yours || set.may_change;
  // A team's set is never marked private, even when its visibility says so.
  card.private_ = !set.team && set.visibility == contract::arenas::ArenaVisibility::private_;
  card.changes_required = set.changes_required;
  return card;
}

LineupRow LineupRow::make(const contract::training::LineupSummary& lineup,
                          const contract::training::TrainingFilters* filters) {
  LineupRow row;
  row.arena_id = lineup.arena_id;
  row.lineup_id = lineup.lineup_id;
  // An absent or blank name falls back to the arena's, so the row is not left with a blank title
  // on that account.
  row.title = lineup.name && not_blank(*lineup.name) ? *lineup.name : lineup.arena_name;
  // The filters may be null when they could not be loaded; the lookup then gets a null dictionary.
  row.grenade = dictionary_label(filters ? &filters->grenades : nullptr, lineup.grenade);
  row.technique = dictionary_label(filters ? &filters->techniques : nullptr, lineup.technique);
  row.arena_name = lineup.arena_name;
  row.map = map_label(filters, lineup.map);
  row.href = "/dashboard/lineups/" + segment(lineup.arena_id) + "/" + segment(lineup.lineup_id);
  if (!lineup.official) row.owner_name = lineup.owner_name;
  row.official = lineup.official;
  return row;
}

}  // namespace tovrin::core::views
