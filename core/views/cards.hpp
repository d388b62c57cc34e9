// The card of a training set and the row of a grenade lineup, shared by
// every training list, made from the service's summaries.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contract/records/arenas.hpp"
#include "contract/records/training.hpp"
#include "core/views/posters.hpp"
#include "core/views/vote_view.hpp"

namespace tovrin::i18n {
class Localizer;
}

namespace tovrin::core::views {

// The display values of one set, filled by make() except for map_art, poster and show_team, which
// keep their defaults for the caller to change.
struct SetCard {
  std::string id;
  std::string href;
  std::string save;
  std::string unsave;
  std::string edit;
  std::string name;
  std::string maps;
  std::vector<std::string> categories;
  // A counted phrase in the page's language, not a bare number; the same goes for saves.
  std::string arenas;
  std::string saves;
  VoteView vote;
  std::optional<std::string> map_art;
  std::optional<std::string> description;
  // The id of the set's one map, absent for none or several, whereas maps holds the labels as one
  // text.
  std::optional<std::string> map;
  // Never present together with author_name: this one needs a set without a team, the other a set
  // with one.
  std::optional<std::string> owner_name;
  std::optional<std::string> author_name;
  std::optional<std::string> team_title;
  std::optional<std::string> first_arena;
  std::optional<posters::PosterView> poster;
  bool official = false;
  bool saved = false;
  bool yours = false;
  // True for each set that is yours, and for others the player may change.
  bool editable = false;
  bool show_team = true;
  bool private_ = false;
  bool changes_required = false;

  // `player` is the signed-in player's Steam ID text.
  static SetCard make(const i18n::Localizer& l10n, const contract::arenas::SetSummary& set,
                      const contract::training::TrainingFilters* filters, std::string_view player);
};

// A lineup is addressed by its arena's id and its own id together; href is made from both.
struct LineupRow {
  std::string arena_id;
  std::string lineup_id;
  std::string title;
  std::string grenade;
  std::string technique;
  std::string arena_name;
  std::string map;
  std::string href;
  std::optional<std::string> owner_name;
  std::optional<posters::PosterView> poster;
  bool official = false;
  // make() leaves this false and the poster empty.
  bool current = false;

  static LineupRow make(const contract::training::LineupSummary& lineup,
                        const contract::training::TrainingFilters* filters);
};

}  // namespace tovrin::core::views
