/*
 * Reads the player's teams from the web service and leaves the choice among them to the view; a
 * failed read becomes the page's error before anything is chosen.
 */
#include "core/routes/training/team_tabs.hpp"

#include "core/web/extractors.hpp"
#include "core/web/service.hpp"

namespace tovrin::core::routes::training::team {

Task<std::expected<std::optional<views::team::TeamTab>, web::WebError>> pick(const AppState& state, const web::PlayerPage& page,
                                                                std::string_view tab, std::string_view path,
                                                                std::optional<std::string_view> query) {
  auto teams = co_await web::ask(state, &contract::ApiClient::my_teams, page.context);
  if (!teams) co_return std::unexpected(web::WebError::from(teams.error()));
  // The path is put in the page language here, so the view receives an address ready to link.
  co_return views::team::pick(page.shell.l10n(), std::move(teams->teams), tab, page.shell.lang.href(path), query);
}

}  // namespace tovrin::core::routes::training::team
