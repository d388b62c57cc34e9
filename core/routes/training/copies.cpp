/*
 * Carries out the posts that create a team's set or copy a set or an arena, and turns the
 * service's answer into an Outcome: a place to go with an optional flash, or a page error. Set and
 * team ids are parsed first, and one that cannot be read ends as not found without a call to the
 * service. Failed calls all go through refused, which needs a way back for each action.
 * open_libraries stands apart and lists the teams a page can offer as targets.
 */
#include "core/routes/training/copies.hpp"

#include "common/uuid.hpp"
#include "core/http/extract.hpp"
#include "core/views/form.hpp"
#include "core/views/team.hpp"
#include "core/web/service.hpp"

namespace tovrin::core::routes::training::copies {
namespace {

using contract::ApiClient;
using contract::Uuid;

// One list serves all the actions here, so it mixes set, team and arena codes. A new code the
// player should be able to read has to be added to it.
constexpr std::string_view kCodes[] = {"set.invalid",         "set.not_found",    "set.not_owner",
                                       "set.unknown_arenas",  "set.too_many_arenas", "team.not_found",
                                       "arena.not_found",     "arena.not_owner",  "arena.format_mismatch"};

std::optional<Uuid> team_of(std::string_view text) { return Uuid::parse_any(http::trim_white_space(text)); }

// Writes the parsed id, not the text that was posted. `tab` must have no query yet, since the
// question mark is always added.
std::string team_tab(std::string_view tab, const Uuid& team) {
  return std::string(tab) + "?team=" + team.text();
}

std::string arena_page(std::string_view id) { return "/dashboard/arenas/" + views::segment(id); }

}  // namespace

Outcome refused(const contract::ClientError& error, const std::optional<std::string>& next,
                std::string_view fallback) {
  if (auto key = views::refusal(error, kCodes)) return sets::back(std::move(key), next, fallback);
  return std::unexpected(web::WebError::from(error));
}

Task<Outcome> new_team_set(const AppState& state, contract::RequestContext ctx, std::string_view team,
                           std::string_view name) {
  auto id = team_of(team);
  if (!id) co_return std::unexpected(web::WebError::not_found());
  // Needs the parsed id, so it comes after that check; a bad name and a refusal by the service
  // both lead back to this tab.
  const std::string fallback = team_tab("/dashboard/team/sets", *id);
  const auto trimmed = http::trim_white_space(name);
  // Counted after trimming, so a name of spaces alone gives 0 and is turned away just like one of
  // 81 characters.
  const auto chars = http::char_count(trimmed);
  if (chars == 0 || chars > kNameChars) {
    sets::Ending ending{web::Flash("builder-error-name", true), fallback};
    co_return ending;
  }
  std::vector<common::json::Member> members;
  members.push_back({"Name", common::json::Value::from_string(std::string(trimmed))});
  // A new set starts with an empty list of arenas, not without the member.
  members.push_back({"ArenaIds", common::json::Value::array({})});
  auto created = co_await web::ask(state, &ApiClient::create_team_set, std::move(ctx), *id,
                                   common::json::Value::object(std::move(members)));
  // This action takes no `next`, so the team's tab is the only way back.
  if (!created) co_return refused(created.error(), std::nullopt, fallback);
  co_return sets::Ending{std::nullopt, "/dashboard/my-sets/" + created->id.text() + "?section=team"};
}

Task<Outcome> copy_set_to_team(const AppState& state, contract::RequestContext ctx, std::string_view id,
                               std::string_view team, std::optional<std::string> next) {
  auto set = Uuid::parse_any(id);
  if (!set) co_return std::unexpected(web::WebError::not_found());
  auto target = team_of(team);
  if (!target) co_return std::unexpected(web::WebError::not_found());
  auto copied = co_await web::ask(state, &ApiClient::copy_set, std::move(ctx), *set,
                                  contract::arenas::SetCopyRequest{*target});
  // `next` matters only for a refusal; a copy that succeeded leads to the target team's sets.
  if (!copied) co_return refused(copied.error(), next, "/dashboard/sets/" + set->text());
  co_return sets::back("flash-team-set-copied", std::nullopt, team_tab("/dashboard/team/sets", *target));
}

Task<Outcome> copy_arena_to_mine(const AppState& state, contract::RequestContext ctx, std::string_view id,
                                 std::optional<std::string> next) {
  // An arena id stays text and is not parsed as a Uuid; this copy serves both the request and the
  // way back.
  std::string arena(id);
  auto copied = co_await web::ask(state, &ApiClient::copy_arena, std::move(ctx), arena,
                                  contract::arenas::ArenaCopyRequest{std::nullopt});
  if (!copied) co_return refused(copied.error(), next, arena_page(arena));
  // Leads to the new copy by the id in the answer, not to the arena it was made from.
  co_return sets::Ending{web::Flash("flash-arena-copied-out"), arena_page(copied->id)};
}

Task<Outcome> copy_arena_to_team(const AppState& state, contract::RequestContext ctx, std::string_view id,
                                 std::string_view team, std::optional<std::string> next) {
  auto target = team_of(team);
  if (!target) co_return std::unexpected(web::WebError::not_found());
  std::string arena(id);
  auto copied = co_await web::ask(state, &ApiClient::copy_arena, std::move(ctx), arena,
                                  contract::arenas::ArenaCopyRequest{*target});
  if (!copied) co_return refused(copied.error(), next, arena_page(arena));
  co_return sets::Ending{web::Flash("flash-team-arena-copied"), team_tab("/dashboard/team/arenas", *target)};
}

Task<std::expected<std::vector<views::Choice>, web::WebError>> open_libraries(const AppState& state,
                                                                       contract::RequestContext ctx,
                                                                       const i18n::Localizer& l10n, bool wanted) {
  // Returns before the context is used, so an unwanted list costs no call.
  if (!wanted) co_return std::vector<views::Choice>{};
  auto answer = co_await web::ask(state, &ApiClient::my_teams, std::move(ctx));
  // Three results are told apart here: an error that web::optional lets through ends the call, a
  // read that counts as absent gives an empty list, and teams become choices.
  auto teams = CO_TRY(web::optional(std::move(answer), "the player's teams"));
  if (!teams) co_return std::vector<views::Choice>{};
  co_return views::team::choices(l10n, views::team::ordered(std::move(teams->teams)), std::nullopt);
}

}  // namespace tovrin::core::routes::training::copies
