/*
 * Builds one page of an arena list for the general, community and team lists. The entry points
 * parse the query, the community and team ones also force their section, and all hand over to the
 * shared list body. That body loads the arenas, filter dictionaries, progress and own sets
 * together, then fills the model from the results. A failed load of arenas, progress or own sets
 * ends the page. The page's shell and player move into the model early, so later steps read them
 * there.
 */
#include "core/routes/training/arenas/lists.hpp"

#include "core/caches/filters_cache.hpp"
#include "core/routes/training/arenas/parts.hpp"
#include "core/routes/training/sets/reads.hpp"
#include "core/views/poster_fill.hpp"
#include "core/web/extractors.hpp"
#include "core/web/page.hpp"
#include "core/web/service.hpp"
#include "i18n/localizer.hpp"
#include "templates/training/arenas.hpp"

namespace tovrin::core::routes::training::arenas {

using contract::arenas::ArenaSection;

namespace {

std::string_view empty_key(const views::ArenaFilters& filters) {
  const auto& f = filters.filters;
  // Filters are tested before the section, so a community list narrowed by map gets
  // arenas-empty-filtered, not arenas-empty-community. The page number does not count as a filter.
  if (!f.q.empty() || !f.map.empty() || !f.categories.empty() || !f.tags.empty() || filters.section)
    return "arenas-empty-filtered";
  if (filters.list_section == ArenaSection::team) return "team-library-empty";
  if (filters.list_section == ArenaSection::community) return "arenas-empty-community";
  return "arenas-empty";
}

}  // namespace

Task<web::Page> list(AppState& state, web::PlayerPage page, views::ArenaFilters filters,
                     std::optional<views::team::TeamTab> tab, std::string_view base) {
  std::string_view slug = "arenas";
  if (filters.list_section == ArenaSection::community) slug = "community";
  else if (filters.list_section == ArenaSection::team) slug = "team";
  const auto& l10n = page.shell.l10n();

  auto asked = filters.arena_query();
  // The team goes into the query alone; filters stays as parsed for the bar and the pager links.
  if (tab) asked.team = tab->team;
  auto parts = co_await load_list_parts(state.filters->get(*state.api, page.context),
                                        web::ask(state, &contract::ApiClient::arenas, page.context, asked),
                                        sets::cleared_arenas(state, page.context),
                                        sets::own_sets(state, page.context));
  // Checked in this order, so when several loads fail the arenas' error is the one returned.
  CO_TRY(parts.arenas);
  CO_TRY(parts.progress);
  CO_TRY(parts.own_sets);
  const auto* dictionaries = parts.filters.get();
  const auto& answer = *parts.arenas;

  ArenasPage model;
  model.shell = std::move(page.shell);
  model.me = std::move(page.me);
  // Null when progress loaded but holds no value; otherwise it points into parts, which has to
  // stay alive while the rows are made.
  const views::Progress* cleared = *parts.progress ? &**parts.progress : nullptr;
  model.rows = list_rows(model.shell.lang.prefix, l10n, answer.items, dictionaries, cleared,
                         model.me.steam.steam_id64);
  // The poster fill also takes set cards and lineups; this page has neither, so it gets empty
  // lists.
  std::vector<views::SetCard> no_cards;
  std::vector<views::LineupRow> no_lineups;
  model.shell.showcase = co_await views::posters::fill(state, page.context, no_cards, model.rows, no_lineups);

  const std::string action = model.shell.lang.href(base);
  model.bar = views::filters::FilterBar::for_arenas(l10n, action, filters, dictionaries);
  if (answer.total > 0) model.bar.count = l10n.tn("arenas-count", {{"count", answer.total}});
  if (tab && tab->carried)
    model.bar = views::filters::FilterBar::keeping(std::move(model.bar), "team", tab->carried->text());
  // Goes by the rows, not the total: an answer with total 40 but no items on the asked page shows
  // both the count and the empty text.
  if (model.rows.empty()) model.empty = l10n.t(empty_key(filters));
  model.pager = views::Pager::build(l10n, filters.filters.page, answer.total, views::kListPageSize,
                                    [&](std::uint32_t n) {
                                      std::string href = filters.on_page(n).href(action);
                                      return tab ? tab->keep(href) : href;
                                    });

  model.nav = slug;
  model.nav_item = dashboard::nav_item(slug);
  if (model.nav_item == nullptr) co_return web::WebError::not_found();
  if (slug == "community") model.community_tab = "arenas";
  // The result was checked above, so it can be dereferenced; tab moves only now because the bar
  // and the pager read it.
  model.targets = std::move(*parts.own_sets);
  model.team = std::move(tab);
  co_return CO_TRY(web::render_page<templates::training::arenas>(model));
}

Task<web::Page> index(AppState& state, web::PlayerPage page, std::optional<std::string_view> query) {
  auto filters = views::ArenaFilters::from_query(query);
  co_return co_await list(state, std::move(page), std::move(filters), std::nullopt, "/dashboard/arenas");
}

Task<web::Page> community(AppState& state, web::PlayerPage page, std::optional<std::string_view> query) {
  auto filters = views::ArenaFilters::from_query(query);
  // Drops a section set by the query; left in place, it would make empty_key report a filtered
  // list.
  filters.section.reset();
  filters.list_section = ArenaSection::community;
  co_return co_await list(state, std::move(page), std::move(filters), std::nullopt, "/dashboard/community/arenas");
}

Task<web::Page> team_list(AppState& state, web::PlayerPage page, views::team::TeamTab tab,
                          std::optional<std::string_view> query) {
  auto filters = views::ArenaFilters::from_query(query);
  filters.section.reset();
  filters.list_section = ArenaSection::team;
  co_return co_await list(state, std::move(page), std::move(filters), std::move(tab), "/dashboard/team/arenas");
}

}  // namespace tovrin::core::routes::training::arenas
