/*
 * Fetches what pages need beside their main list: the player's cleared arenas, the sets open to
 * the player's changes, arenas in a given order and one set's summary. Each function asks the
 * service and hands failures back in its result. Where a read is only an extra, a refused session
 * is still passed on, while other failures are logged and answered with less data.
 */
#include "core/routes/training/sets/reads.hpp"

#include <unordered_set>

#include "common/log.hpp"
#include "core/views/form.hpp"
#include "core/views/labels.hpp"
#include "core/web/service.hpp"
#include "i18n/localizer.hpp"

namespace tovrin::core::routes::training::sets {
namespace {

constexpr std::string_view kSetsTarget = "tovrin_launcher_core::routes::training::sets";

}  // namespace

// The kind is tested before the status, so a failure that is not an API answer does not count as a
// refused session.
bool refused_session(const ClientError& error) {
  return error.kind() == ClientError::Kind::Api && error.status() == 401;
}

// Three results are possible: an error for a refused session, an empty optional when the runs
// could not be read, and a Progress otherwise, empty if there are no runs.
Task<std::expected<std::optional<views::Progress>, web::WebError>> cleared_arenas(const AppState& state,
                                                                           contract::RequestContext ctx) {
  contract::arenas::RunListQuery query;
  query.limit = kRunsLimit;
  auto runs = co_await web::ask(state, &contract::ApiClient::my_runs, std::move(ctx), query);
  if (!runs) {
    if (refused_session(runs.error())) co_return std::unexpected(web::WebError::from(runs.error()));
    static common::log::Limited limited;  // once per request while the cause lasts
    limited.warn(kSetsTarget, "the player's runs could not be read", {{"error", runs.error().display()}});
    co_return std::optional<views::Progress>();
  }
  views::Progress progress;
  for (const auto& run : *runs) {
    // The first run of an arena adds it as not cleared, and one cleared run is enough: runs of
    // false, true, false leave true, whatever their order.
    auto& cleared = progress[run.arena_id];
    cleared = cleared || run.cleared;
  }
  co_return std::optional<views::Progress>(std::move(progress));
}

Task<std::expected<std::vector<views::OwnSet>, ClientError>> own_sets(const AppState& state, contract::RequestContext ctx) {
  contract::arenas::SetListQuery mine;
  mine.section = contract::arenas::ArenaSection::mine;
  mine.per_page = kOwnSetsPage;
  contract::arenas::SetListQuery teams;
  teams.section = contract::arenas::ArenaSection::team;
  teams.per_page = kOwnSetsPage;
  auto [own, team] = co_await when_all(web::ask(state, &contract::ApiClient::sets, ctx, mine),
                                       web::ask(state, &contract::ApiClient::sets, ctx, teams));
  // The player's own sets are required, so their failure ends the call; the teams' sets below are
  // an addition that may be missing.
  CO_TRY(own);
  std::vector<views::OwnSet> out;
  for (const auto& set : own->items)
    out.push_back({set.id.text(), set.name, set.team ? std::optional(set.team->id) : std::nullopt});
  if (!team) {
    if (refused_session(team.error())) co_return std::unexpected(std::move(team.error()));
    static common::log::Limited limited;  // once per request while the cause lasts
    limited.warn(kSetsTarget, "the teams' sets could not be read", {{"error", team.error().display()}});
    co_return out;
  }
  // A team's list can hold sets the player may not change, and those are dropped.
  for (const auto& set : team->items)
    if (set.may_change)
      out.push_back({set.id.text(), set.name, set.team ? std::optional(set.team->id) : std::nullopt});
  co_return out;
}

Task<std::expected<std::vector<ArenaSummary>, ClientError>> arenas_in_order(const AppState& state,
                                                                            contract::RequestContext ctx,
                                                                            std::vector<std::string> ids) {
  // Without ids there is nothing to ask for, so no list query with an empty id filter is sent.
  if (ids.empty()) co_return std::vector<ArenaSummary>{};
  std::string joined;
  // Ids past the limit are not asked for, so they are missing from the result too.
  for (std::size_t i = 0; i < ids.size() && i < kArenasAsked; ++i) {
    if (i > 0) joined += ',';
    joined += ids[i];
  }
  contract::arenas::ArenaListQuery query;
  query.ids = std::move(joined);
  // Matches the limit on the ids, so the arenas asked for fit on one page.
  query.per_page = static_cast<std::uint32_t>(kArenasAsked);
  auto list = CO_TRY(co_await web::ask(state, &contract::ApiClient::arenas, std::move(ctx), query));
  std::unordered_map<std::string, ArenaSummary> by_id;
  for (auto& arena : list.items) by_id.insert_or_assign(arena.id, std::move(arena));
  std::vector<ArenaSummary> out;
  // The order comes from the ids, not from the service's answer, and unknown ids are skipped.
  // Erasing an arena once it is moved out keeps a repeated id from returning an emptied entry: b,
  // a, b gives b, a.
  for (const auto& id : ids) {
    auto found = by_id.find(id);
    if (found == by_id.end()) continue;
    out.push_back(std::move(found->second));
    by_id.erase(found);
  }
  co_return out;
}

Task<std::expected<std::optional<contract::arenas::SetSummary>, ClientError>> summary_of(
    const AppState& state, contract::RequestContext ctx, contract::Uuid id) {
  contract::arenas::SetListQuery query;
  query.ids = id.text();
  query.per_page = 1;
  auto list = CO_TRY(co_await web::ask(state, &contract::ApiClient::sets, std::move(ctx), query));
  // The id is compared again, so a set other than the one asked for is not returned; without a
  // match the result is an empty optional, not an error.
  for (auto& set : list.items)
    if (set.id == id) co_return std::optional(std::move(set));
  co_return std::optional<contract::arenas::SetSummary>();
}

}  // namespace tovrin::core::routes::training::sets
