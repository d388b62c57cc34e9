/*
 * Answers the overlays page and the JSON points that belong to it. Both handlers look the map up
 * in the library's own list before they ask for its overlay, but they treat an unknown map
 * differently: the page falls back to the first listed map, the points are a 404. The side filter
 * is applied to the overlay afterwards, so it does not affect which map is loaded.
 */
#include <algorithm>
#include <utility>

#include "core/caches/filters_cache.hpp"
#include "core/game_art/game_art.hpp"
#include "core/matches/matches.hpp"
#include "core/routes/matches/handlers.hpp"
#include "core/routes/matches/overlay.hpp"
#include "core/routes/matches/pages.hpp"
#include "core/routes/matches/shared.hpp"
#include "core/web/extractors.hpp"
#include "templates/matches/overlays.hpp"

namespace tovrin::core::routes::matches {
namespace {

bool listed(const std::vector<core::matches::overlay::OverlayMap>& maps, const std::string& map) {
  return std::any_of(maps.begin(), maps.end(), [&](const auto& entry) { return entry.map == map; });
}

}  // namespace

Task<web::Page> overlays(AppState& state, http::Request& request) {
  auto page = CO_TRY(co_await web::PlayerPage::from(state, request));
  co_await for_player(state, page.me);
  const auto query = OverlayQuery::from_query(http::query_of(request));
  const auto maps = state.matches->overlay_maps();
  OverlaysPage model{std::move(page.shell), std::move(page.me), std::nullopt};
  // Without maps the view stays none and the page is still rendered; front() below relies on this
  // check.
  if (!maps.empty()) {
    const std::string map = listed(maps, query.map) ? query.map : maps.front().map;
    auto overlay = co_await state.matches->overlay(map);
    auto filters = co_await state.filters->get(*state.api, page.context);
    // The localizer comes from the model, since page.shell has been moved into it.
    model.view = OverlayView::make(model.shell.l10n(), maps, *overlay, query, filters.get());
    auto radar = co_await state.game_art->radar(map);
    if (radar) {
      auto info = state.game_art->radar_info_url(map);
      auto picture = state.game_art->radar_url(map);
      // The radar needs both addresses, description and picture; with one missing, the page goes
      // without it.
      if (info && picture) model.view->radar = std::pair{std::move(*info), std::move(*picture)};
    }
  }
  co_return CO_TRY(web::render_page<templates::matches::overlays>(model));
}

Task<web::Page> overlay_points(AppState& state, http::Request& request) {
  if (!signed_in(state)) co_return http::Response::empty(401);
  const auto query = OverlayQuery::from_query(http::query_of(request));
  // No other map is put in place of the asked one, so a caller never gets marks of a map it did
  // not name.
  if (query.map.empty() || !listed(state.matches->overlay_maps(), query.map)) co_return http::Response::empty(404);
  auto overlay = co_await state.matches->overlay(query.map);
  co_return json(200, to_json(overlay->on_side(query.side)));
}

}  // namespace tovrin::core::routes::matches
