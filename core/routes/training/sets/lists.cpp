/*
 * Builds one page of a set list for the official sets, the community or a team, told apart by
 * section and tab. The request's filters shape the service query, the sets that come back become
 * cards, and art and posters are then filled in on those cards. The base path feeds the links of
 * the filter bar and pager, while the slug picks the navigation entry.
 */
#include "core/routes/training/sets/lists.hpp"

#include "core/caches/filters_cache.hpp"
#include "core/views/map_art.hpp"
#include "core/views/poster_fill.hpp"
#include "core/web/extractors.hpp"
#include "core/web/page.hpp"
#include "core/web/service.hpp"
#include "i18n/localizer.hpp"
#include "templates/training/set-list.hpp"

namespace tovrin::core::routes::training::sets {

using contract::arenas::ArenaSection;

Task<web::Page> list(AppState& state, web::PlayerPage page, const http::Request& request, ArenaSection section,
                     std::optional<views::team::TeamTab> tab) {
  std::string_view base = "/dashboard/sets";
  std::string_view slug = "sets";
  // The tab is tested before the section, so a team's library keeps its own path and entry
  // whatever section is passed.
  if (tab) {
    base = "/dashboard/team/sets";
    slug = "team";
  } else if (section == ArenaSection::community) {
    base = "/dashboard/community";
    slug = "community";
  }
  const auto& l10n = page.shell.l10n();
  const views::CatalogFilters filters = views::CatalogFilters::from_query(http::query_of(request));
  auto asked = filters.set_query(section);
  if (tab) asked.team = tab->team;

  auto [dictionaries, answer] = co_await when_all(state.filters->get(*state.api, page.context),
                                                  web::ask(state, &contract::ApiClient::sets, page.context, asked));
  CO_TRY(answer);

  SetsPage model;
  model.shell = std::move(page.shell);
  model.me = std::move(page.me);
  const std::string player = model.me.steam.steam_id64;
  for (const auto& set : answer->items) {
    model.cards.push_back(views::SetCard::make(l10n, set, dictionaries.get(), player));
    // The query was narrowed to one team, so naming it on every card would only repeat it.
    if (tab) model.cards.back().show_team = false;
  }
  co_await views::with_art(*state.game_art, model.cards);
  // The poster fill takes three kinds of rows; empty lists stand in for the two this page does not
  // have.
  std::vector<views::ArenaRow> no_rows;
  std::vector<views::LineupRow> no_lineups;
  model.shell.showcase = co_await views::posters::fill(state, page.context, model.cards, no_rows, no_lineups);

  const bool filtered =
      !filters.q.empty() || !filters.map.empty() || !filters.categories.empty() || !filters.tags.empty();
  // Filters come first in the choice: a team's library filtered down to nothing gets the filtered
  // text, not the one for an empty library.
  if (model.cards.empty())
    model.empty = l10n.t(filtered ? "sets-empty-filtered" : tab ? "team-library-empty" : "sets-empty");

  const std::string link = model.shell.lang.href(base);
  model.bar = views::filters::FilterBar::for_sets(l10n, link, filters, dictionaries.get(), section);
  if (answer->total > 0) model.bar.count = l10n.tn("sets-count", {{"count", answer->total}});
  // When the tab carries a team, the bar has to keep it as well, or applying a filter would lose
  // the team.
  if (tab && tab->carried) model.bar = views::filters::FilterBar::keeping(std::move(model.bar), "team", tab->carried->text());

  model.pager = views::Pager::build(l10n, filters.page, answer->total, views::kListPageSize, [&](std::uint32_t n) {
    // Changing the page on a copy keeps the other filters in every pager link; tab->keep then adds
    // what the team's list needs.
    views::CatalogFilters at = filters;
    at.page = n;
    std::string href = at.href(link);
    return tab ? tab->keep(href) : href;
  });

  model.nav = slug;
  model.nav_item = dashboard::nav_item(slug);
  if (model.nav_item == nullptr) co_return web::WebError::not_found();
  if (section == ArenaSection::community && !tab) {
    model.community_tab = "sets";
    model.community = true;
  }
  // The tab is moved away only here, after its last use above.
  model.team = std::move(tab);
  model.next = request.path;
  co_return CO_TRY(web::render_page<templates::training::set_list>(model));
}

}  // namespace tovrin::core::routes::training::sets
