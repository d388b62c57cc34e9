#include "core/routes/training/lineups/lists.hpp"

#include "core/caches/filters_cache.hpp"
#include "core/game_art/game_art.hpp"
#include "core/views/poster_fill.hpp"
#include "core/web/extractors.hpp"
#include "core/web/page.hpp"
#include "core/web/service.hpp"
#include "i18n/localizer.hpp"
#include "templates/training/lineups.hpp"

namespace tovrin::core::routes::training::lineups {

Task<std::optional<radar::MapView>> map_view(const AppState& state, const i18n::Localizer& l10n,
                                             std::string_view prefix, std::string map,
                                             std::span<const contract::training::LineupSummary> lineups,
                                             const std::optional<std::string>& chosen, const radar::MapView::Link& link) {
  // The map goes into picture links: only a map id reaches them.
  if (!views::filters::is_map_id(map)) co_return std::nullopt;
  const auto found = co_await state.game_art->radar(map);
  if (!found) co_return std::nullopt;
  const auto picture = [&](std::string_view level) -> std::optional<std::string> {
    auto url = state.game_art->radar_level_url(map, level);
    if (!url) return std::nullopt;
    return std::string(prefix) + *url;
  };
  co_return radar::MapView::make(l10n, found->info, picture, lineups, chosen, link);
}

Task<web::Page> list(AppState& state, web::PlayerPage page, LineupFilters filters,
                     std::optional<views::team::TeamTab> tab) {
  std::string_view slug = "lineups";
  if (filters.section_fixed) slug = filters.section == ArenaSection::team ? "team" : "community";
  const auto& l10n = page.shell.l10n();

  const auto asked = filters.api_query();
  auto [dictionaries, answer] =
      co_await when_all(state.filters->get(*state.api, page.context),
                        web::ask(state, &contract::ApiClient::lineups, page.context, asked));
  auto listed = CO_TRY(web::optional(std::move(answer), "lineups"));
  const std::vector<contract::training::LineupSummary> none;
  const auto& items = listed ? listed->items : none;
  const std::uint64_t total = listed ? listed->total : 0;

  LineupsPage model;
  model.shell = std::move(page.shell);
  model.me = std::move(page.me);
  const std::string& prefix = model.shell.lang.prefix;
  for (const auto& item : items) {
    model.rows.push_back(views::LineupRow::make(item, dictionaries.get()));
    model.rows.back().current = filters.lineup && *filters.lineup == radar::key_of(item);
  }
  std::vector<views::SetCard> no_cards;
  std::vector<views::ArenaRow> no_rows;
  model.shell.showcase = co_await views::posters::fill(state, page.context, no_cards, no_rows, model.rows);
  if (!filters.map.empty()) {
    const radar::MapView::Link link = [&](const contract::training::LineupSummary&, std::string_view key) {
      return prefix + filters.href_with(filters.page, key);
    };
    model.map = co_await map_view(state, l10n, prefix, filters.map, items, filters.lineup, link);
  }

  if (model.rows.empty())
    model.empty = l10n.t(!listed ? "search-group-failed" : filters.filtered() ? "lineups-empty-filtered" : "lineups-empty");
  model.bar = filters.bar(l10n, model.shell.lang.href(filters.base_path), dictionaries.get());
  if (total > 0) model.bar.count = l10n.tn("lineups-count", {{"count", total}});
  model.pager = views::Pager::build(l10n, filters.page, total, kLineupsPage,
                                    [&](std::uint32_t n) { return prefix + filters.href_with(n, std::nullopt); });

  model.nav = slug;
  model.nav_item = dashboard::nav_item(slug);
  if (model.nav_item == nullptr) co_return web::WebError::not_found();
  if (slug == "community") model.community_tab = "lineups";
  model.team = std::move(tab);
  co_return CO_TRY(web::render_page<templates::training::lineups>(model));
}

Task<web::Page> index(AppState& state, web::PlayerPage page, std::optional<std::string_view> query) {
  auto filters = LineupFilters::from_query(query);
  co_return co_await list(state, std::move(page), std::move(filters), std::nullopt);
}

Task<web::Page> community(AppState& state, web::PlayerPage page, std::optional<std::string_view> query) {
  auto filters = LineupFilters::from_query(query);
  filters.base_path = "/dashboard/community/lineups";
  filters.section = ArenaSection::community;
  filters.section_fixed = true;
  co_return co_await list(state, std::move(page), std::move(filters), std::nullopt);
}

Task<web::Page> team_list(AppState& state, web::PlayerPage page, views::team::TeamTab tab,
                          std::optional<std::string_view> query) {
  auto filters = LineupFilters::from_query(query);
  filters.base_path = "/dashboard/team/lineups";
  filters.section = ArenaSection::team;
  filters.section_fixed = true;
  filters.team = tab.team;
  filters.team_tab = tab.carried;
  co_return co_await list(state, std::move(page), std::move(filters), std::move(tab));
}

}  // namespace tovrin::core::routes::training::lineups
