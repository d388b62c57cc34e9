/*
 * Gathers the results the arena pages draw from and turns service records into view models. The
 * two loaders await all their tasks together and pack the results without judging them, so the
 * caller must check each one before using it. The row, card and label builders run afterwards, on
 * the loaded answers and a dictionary pointer that may be null.
 */
#include "core/routes/training/arenas/parts.hpp"

#include "core/views/labels.hpp"

namespace tovrin::core::routes::training::arenas {

Task<ArenaListParts> load_list_parts(Task<Filters> filters,
                                     Task<std::expected<contract::arenas::ArenaListResponse, ClientError>> arenas,
                                     Task<std::expected<std::optional<views::Progress>, web::WebError>> progress,
                                     Task<std::expected<std::vector<views::OwnSet>, ClientError>> own_sets) {
  // The results come back in argument order and fill the struct by position, so the arguments, the
  // bindings and the fields of ArenaListParts have to change together.
  auto [f, a, p, o] = co_await when_all(std::move(filters), std::move(arenas), std::move(progress), std::move(own_sets));
  co_return ArenaListParts{std::move(f), std::move(a), std::move(p), std::move(o)};
}

Task<ArenaPageParts> load_page_parts(Task<Filters> filters,
                                     Task<std::expected<contract::training::LineupListResponse, ClientError>> lineups,
                                     Task<std::expected<contract::arenas::SetListResponse, ClientError>> sets,
                                     Task<std::expected<std::optional<views::Progress>, web::WebError>> progress,
                                     Task<std::expected<std::vector<views::OwnSet>, ClientError>> own_sets,
                                     Task<std::expected<std::vector<views::Choice>, web::WebError>> libraries) {
  // The same positional rule holds here for the fields of ArenaPageParts.
  auto [f, l, s, p, o, t] = co_await when_all(std::move(filters), std::move(lineups), std::move(sets),
                                              std::move(progress), std::move(own_sets), std::move(libraries));
  co_return ArenaPageParts{std::move(f), std::move(l), std::move(s), std::move(p), std::move(o), std::move(t)};
}

std::vector<views::ArenaRow> list_rows(std::string_view prefix, const i18n::Localizer& l10n,
                                       const std::vector<contract::arenas::ArenaSummary>& arenas,
                                       const contract::training::TrainingFilters* filters,
                                       const views::Progress* progress, std::string_view player) {
  std::vector<views::ArenaRow> rows;
  rows.reserve(arenas.size());
  for (const auto& arena : arenas) rows.push_back(views::ArenaRow::make(prefix, l10n, arena, filters, progress, player));
  return rows;
}

std::vector<views::SetCard> set_cards(const i18n::Localizer& l10n,
                                      const std::optional<contract::arenas::SetListResponse>& sets,
                                      const contract::training::TrainingFilters* filters, std::string_view player) {
  std::vector<views::SetCard> cards;
  // A missing answer and an answer without items both give an empty vector, so a caller that must
  // tell them apart has to look at sets itself.
  if (!sets) return cards;
  for (const auto& set : sets->items) cards.push_back(views::SetCard::make(l10n, set, filters, player));
  return cards;
}

std::vector<std::string> tag_labels(const contract::arenas::ArenaSummary& arena,
                                    const contract::training::TrainingFilters* filters) {
  std::vector<std::string> out;
  for (const auto& tag : arena.tags) {
    // The category is compared by raw tag, before the label lookup; an arena without a category
    // keeps all its tags here.
    if (arena.category && tag == *arena.category) continue;
    std::string label = views::dictionary_label(filters ? &filters->tags : nullptr, tag);
    // Compares labels, not tags, and only with the last one kept. With category a, the tags b, a,
    // b give b once, since the skipped a leaves no entry between them; b, c, b with distinct
    // labels stays three.
    if (!out.empty() && out.back() == label) continue;
    out.push_back(std::move(label));
  }
  return out;
}

}  // namespace tovrin::core::routes::training::arenas
