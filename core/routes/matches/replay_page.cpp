/*
 * Answers the request for one match's replay page. The path's id picks a library entry, its header
 * is read only once the match is ready, and both go with the filters and the library's status into
 * the view. A view without a frame is rendered as it is; one with a frame first gets its game path
 * and, where found, its radar.
 */
#include <memory>
#include <optional>
#include <utility>

#include "core/caches/filters_cache.hpp"
#include "core/game_art/game_art.hpp"
#include "core/matches/matches.hpp"
#include "core/routes/matches/handlers.hpp"
#include "core/routes/matches/pages.hpp"
#include "core/routes/matches/shared.hpp"
#include "core/web/extractors.hpp"
#include "templates/matches/replay.hpp"

namespace tovrin::core::routes::matches {

Task<web::Page> replay(AppState& state, http::Request& request) {
  auto page = CO_TRY(co_await web::PlayerPage::from(state, request));
  const std::string id(request.param("id").value_or(""));
  co_await for_player(state, page.me);
  auto entry = state.matches->entry(id);
  if (!entry) co_return web::WebError::not_found();
  std::shared_ptr<const replay::file::MatchHeader> header;
  if (entry->state == core::matches::index::State::ready) header = co_await state.matches->header(id);
  auto filters = co_await state.filters->get(*state.api, page.context);
  const auto status = state.matches->status();
  // The localizer comes from the page's shell, so this must run before the shell is moved into the
  // model.
  ReplayView view = ReplayView::make(page.shell.l10n(), *entry, header.get(), filters.get(), status.revision);
  if (view.frame) {
    view.frame->game_path = state.matches->game_path(id);
    if (header) {
      auto radar = co_await state.game_art->radar(header->map);
      if (radar) {
        auto info = state.game_art->radar_info_url(header->map);
        auto picture = state.game_art->radar_url(header->map);
        if (info && picture) view.frame->radar = std::pair{std::move(*info), std::move(*picture)};
      }
    }
  }
  const ReplayPage model{std::move(page.shell), std::move(view)};
  co_return CO_TRY(web::render_page<templates::matches::replay>(model));
}

}  // namespace tovrin::core::routes::matches
