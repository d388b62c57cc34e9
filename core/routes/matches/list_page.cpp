/*
 * Answers the match list page by joining the service's matches with the library's entries. The
 * service is asked first and its answer steers the rest: the downloads are told which matches they
 * can offer, then the rows are joined and turned into the page's model. A service failure other
 * than a lost sign-in does not stop the page: the library's entries are still listed, and
 * Reported::unknown marks the gap. Map art comes last, since it is looked up by the maps of the
 * finished rows.
 */
#include <chrono>
#include <utility>

#include "common/log.hpp"
#include "contract/client/api_client.hpp"
#include "core/caches/filters_cache.hpp"
#include "core/game_art/game_art.hpp"
#include "core/matches/matches.hpp"
#include "core/routes/matches/handlers.hpp"
#include "core/routes/matches/list.hpp"
#include "core/routes/matches/pages.hpp"
#include "core/routes/matches/shared.hpp"
#include "core/web/dashboard.hpp"
#include "core/web/extractors.hpp"
#include "core/web/service.hpp"
#include "templates/matches/list.hpp"

namespace tovrin::core::routes::matches {
namespace {

struct ServiceList {
  std::vector<ApiMatch> matches;
  Reported reported = Reported::unknown;
};

// A 401 becomes an error, which ends the caller's request through CO_TRY. Another failure is
// logged and comes back as an empty list that is still unknown.
Task<std::expected<ServiceList, web::WebError>> reported(const AppState& state, contract::RequestContext context) {
  contract::matches::PlayerMatchQuery query;
  query.limit = 100;
  auto answer = co_await web::ask(state, &contract::ApiClient::my_matches, std::move(context), query);
  if (!answer) {
    if (answer.error().status() == 401)
      co_return std::unexpected(web::WebError::signed_out());
    common::log::warn(core::matches::kTarget, "the player's matches could not be asked for",
                      {{"error", answer.error().display()}});
    co_return ServiceList{};
  }
  ServiceList out;
  for (const auto& item : answer->items)
    if (auto match = ApiMatch::of(item)) out.matches.push_back(std::move(*match));
  // next_before is set when older matches exist past this answer, so the up to 100 matches here
  // are then just the newest part.
  out.reported = answer->next_before ? Reported::newest : Reported::complete;
  co_return out;
}

// "/game/maps/<map>/art.png?b=<build>" when the game has the map's art.
Task<std::optional<std::string>> art_of(const AppState& state, std::string map) {
  if (!is_map_name(map) || !state.game_art->build()) co_return std::nullopt;
  auto picture = co_await state.game_art->map_art(map);
  if (!picture) co_return std::nullopt;
  co_return state.game_art->map_art_url(map);
}

}  // namespace

Task<web::Page> index(AppState& state, http::Request& request) {
  auto page = CO_TRY(co_await web::PlayerPage::from(state, request));
  co_await for_player(state, page.me);
  ListContext context;
  context.filters = ListFilters::from_query(http::query_of(request));
  auto [filters, listed] = co_await when_all(state.filters->get(*state.api, page.context), reported(state, page.context));
  CO_TRY(listed);
  // An unknown answer has an empty list, which would read as a player without matches, so remember
  // is not called with it.
  if (listed->reported != Reported::unknown && state.downloads) {
    std::vector<std::pair<common::Uuid, std::string>> remembered;
    for (const auto& match : listed->matches)
      if (match.downloadable()) remembered.emplace_back(match.id, match.source_match_id);
    state.downloads->remember(remembered);
  }
  context.downloads = DownloadFacts::gather(state.downloads.get(), *state.matches, listed->matches);
  const auto rows = join::join(state.matches->entries(), listed->matches);
  context.picking = state.with_pending([](const Pending& pending) { return pending.picking; });
  context.status = state.matches->status();
  context.usage = state.matches->usage();
  const auto settings = state.matches->settings();
  context.budget_bytes = settings.budget_bytes;
  context.watch_downloads = settings.watch_downloads;
  context.now = std::chrono::time_point_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now());
  // A borrowed pointer: filters has to stay alive until ListView::make has run.
  context.filters_data = filters.get();
  context.reported = listed->reported;
  auto list = ListView::make(page.shell.l10n(), rows, context);
  // The shell is moved from here, so the list above had to use its localizer first.
  MatchesPage model{std::move(page.shell), std::move(page.me), std::move(list), dashboard::nav_item("matches")};
  for (auto& row : model.list.rows)
    if (row.map) row.art = co_await art_of(state, *row.map);
  co_return CO_TRY(web::render_page<templates::matches::list>(model));
}

}  // namespace tovrin::core::routes::matches
