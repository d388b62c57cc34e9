// The row of an arena in a list: its facts, links, vote, poster and the
// player's progress, made from the service's summary; and the player's own
// sets it may be added to.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "contract/records/arenas.hpp"
#include "contract/records/training.hpp"
#include "core/views/posters.hpp"
#include "core/views/vote_view.hpp"

namespace tovrin::i18n {
class Localizer;
}

namespace tovrin::core::views {

// Arena id -> cleared at least once.
using Progress = std::unordered_map<std::string, bool>;

struct OwnSet {
  std::string id;
  std::string name;
  std::optional<contract::Uuid> team;
};

struct ArenaRow {
  std::string id;
  std::string name;
  std::string map;
  std::optional<std::string> category;
  std::string add_href;
  std::string report_href;
  std::optional<std::string> team;
  std::optional<std::string> author;
  std::string href;
  VoteView vote;
  std::optional<posters::PosterView> poster;
  std::optional<std::uint32_t> slot;
  std::optional<std::string_view> progress;
  std::int32_t revision = 0;
  bool cleared = false;
  bool mine = false;
  bool may_change = false;
  std::optional<contract::Uuid> team_id;
  contract::arenas::ArenaVisibility visibility{};

  // `prefix` is the page language's link prefix; `player` the Steam ID text.
  static ArenaRow make(std::string_view prefix, const i18n::Localizer& l10n, const contract::arenas::ArenaSummary& arena,
                       const contract::training::TrainingFilters* filters, const Progress* progress,
                       std::string_view player);
  // The sets this row may be added to.
  std::vector<OwnSet> targets(const std::vector<OwnSet>& sets) const;
};

}  // namespace tovrin::core::views
