#include "core/routes/account/overview.hpp"

#include "common/log.hpp"
#include "core/routes/account/common.hpp"
#include "core/caches/filters_cache.hpp"
#include "core/views/poster_fill.hpp"
#include "core/web/extractors.hpp"
#include "core/web/service.hpp"
#include "templates/account/overview.hpp"

namespace tovrin::core::routes::account {
namespace {

constexpr std::size_t kShownSets = 3;

}  // namespace

contract::arenas::SetListQuery overview_sets_query() {
  contract::arenas::SetListQuery query;
  query.section = contract::arenas::ArenaSection::official;
  query.sort = contract::arenas::SetSort::recommended;
  query.page = 1;
  query.per_page = kShownSets;
  return query;
}

Task<web::Page> overview(AppState& state, http::Request& request) {
  auto page = CO_TRY(co_await web::PlayerPage::from(state, request));
  auto [filters, listed] = co_await when_all(
      state.filters->get(*state.api, page.context),
      web::ask(state, &contract::ApiClient::sets, page.context, overview_sets_query()));

  OverviewPage model;
  // Any failure of the list, a refused session included, only leaves the
  // sets out: the rest of the page needs nothing of it.
  if (!listed) {
    common::log::warn(kLogTarget, "failed to fetch the official sets for the overview",
                      {{"err", listed.error().display()}});
  } else {
    const auto& l10n = page.shell.l10n();
    for (const auto& set : listed->items) {
      if (model.sets.size() == kShownSets) break;
      model.sets.push_back(views::SetCard::make(l10n, set, filters.get(), page.me.steam.steam_id64));
    }
  }
  std::vector<views::ArenaRow> no_rows;
  std::vector<views::LineupRow> no_lineups;
  page.shell.showcase = co_await views::posters::fill(state, page.context, model.sets, no_rows, no_lineups);

  model.shell = std::move(page.shell);
  model.me = std::move(page.me);
  model.localizer = model.shell.lang.localizer;
  co_return CO_TRY(web::render_page<templates::account::overview>(model));
}

}  // namespace tovrin::core::routes::account
