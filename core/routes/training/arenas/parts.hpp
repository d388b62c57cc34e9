// The parts the arena lists and the arena page load together before they
// draw anything, each part's failure kept in its own result; and the rows,
// cards and tag labels made from what they loaded.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contract/client/api_client.hpp"
#include "core/caches/filters_cache.hpp"
#include "core/runtime/task.hpp"
#include "core/views/arena_row.hpp"
#include "core/views/cards.hpp"
#include "core/views/catalog_filters.hpp"
#include "core/web/web_error.hpp"

namespace tovrin::i18n {
class Localizer;
}

namespace tovrin::core::routes::training::arenas {

using contract::ClientError;
using caches::Filters;

// What one page of an arena list needs, in the order it is judged.
struct ArenaListParts {
  Filters filters;
  std::expected<contract::arenas::ArenaListResponse, ClientError> arenas;
  std::expected<std::optional<views::Progress>, web::WebError> progress;
  std::expected<std::vector<views::OwnSet>, ClientError> own_sets;
};

// What the arena page needs once its arena is known.
struct ArenaPageParts {
  Filters filters;
  std::expected<contract::training::LineupListResponse, ClientError> lineups;
  std::expected<contract::arenas::SetListResponse, ClientError> sets;
  std::expected<std::optional<views::Progress>, web::WebError> progress;
  std::expected<std::vector<views::OwnSet>, ClientError> own_sets;
  std::expected<std::vector<views::Choice>, web::WebError> libraries;
};

// Runs the parts at once and gives every result when the last has ended;
// a failed part stops none of the others.
Task<ArenaListParts> load_list_parts(Task<Filters> filters,
                                     Task<std::expected<contract::arenas::ArenaListResponse, ClientError>> arenas,
                                     Task<std::expected<std::optional<views::Progress>, web::WebError>> progress,
                                     Task<std::expected<std::vector<views::OwnSet>, ClientError>> own_sets);
Task<ArenaPageParts> load_page_parts(Task<Filters> filters,
                                     Task<std::expected<contract::training::LineupListResponse, ClientError>> lineups,
                                     Task<std::expected<contract::arenas::SetListResponse, ClientError>> sets,
                                     Task<std::expected<std::optional<views::Progress>, web::WebError>> progress,
                                     Task<std::expected<std::vector<views::OwnSet>, ClientError>> own_sets,
                                     Task<std::expected<std::vector<views::Choice>, web::WebError>> libraries);

// One row per arena, in the answer's order; `prefix` is the page
// language's link prefix and `player` the player's Steam ID.
std::vector<views::ArenaRow> list_rows(std::string_view prefix, const i18n::Localizer& l10n,
                                       const std::vector<contract::arenas::ArenaSummary>& arenas,
                                       const contract::training::TrainingFilters* filters,
                                       const views::Progress* progress, std::string_view player);
// One card per set of the answer; none without an answer.
std::vector<views::SetCard> set_cards(const i18n::Localizer& l10n,
                                      const std::optional<contract::arenas::SetListResponse>& sets,
                                      const contract::training::TrainingFilters* filters, std::string_view player);
// The arena's tags as shown: the category left out, each tag's label from
// the dictionary, a tag repeating the one before it shown once.
std::vector<std::string> tag_labels(const contract::arenas::ArenaSummary& arena,
                                    const contract::training::TrainingFilters* filters);

}  // namespace tovrin::core::routes::training::arenas
