/*
 * Reads arenas, sets and runs from the web service and shapes arenas into rows. Each reader is a
 * coroutine that goes through web::ask() and decides which failures its caller can do without:
 * unread runs or team sets cost a log line and some data, but a refused session is passed on.
 * ArenaRow::make() looks arenas up in a Progress such as cleared_arenas() builds, and
 * ArenaRow::targets() filters a list of the kind own_sets() returns.
 */
#include "core/training/sets/reads.hpp"

#include <unordered_set>

#include "common/log.hpp"
#include "core/training/form.hpp"
#include "core/training/labels.hpp"
#include "core/web/service.hpp"
#include "i18n/localizer.hpp"

namespace tovrin::core::training::sets {
namespace {

constexpr std::string_view kTarget = "tovrin_launcher_core::routes::training::sets";

}  // namespace

// Tells an API answer of 401 from other failures, so that the readers which log and go on still
// return this one.
bool refused_session(const ClientError& error) {
  return error.kind() == ClientError::Kind::Api && error.status() == 401;
}

ArenaRow ArenaRow::make(std::string_view prefix, const i18n::Localizer& l10n, const ArenaSummary& arena,
                        const contract::training::TrainingFilters* filters, const Progress* progress,
                        std::string_view player) {
  ArenaRow row;
  const std::string path = std::string(prefix) + "/dashboard/arenas/" + segment(arena.id);
  row.id = arena.id;
  row.name = arena.name;
  row.map = map_label(filters, arena.map);
  if (arena.category) row.category = category_label(filters, *arena.category);
  row.add_href = path + "/add-to-set";
  row.report_href = path + "/report";
  if (arena.team) {
    // A team with no name, or a blank one, is shown under the translated title.
    row.team = arena.team->name && not_blank(*arena.team->name) ? *arena.team->name : l10n.t("team-title");
    row.author = arena.author_name;
    row.team_id = arena.team->id;
  }
  row.href = path;
  row.vote = VoteView::arena(arena, player);
  // Without a Progress the row says nothing about runs. With one, a missing entry means not
  // played, and an entry says whether some run cleared the arena.
  if (progress != nullptr) {
    auto found = progress->find(arena.id);
    if (found == progress->end()) row.progress = "set-arena-not-played";
    else if (found->second) row.progress = "set-arena-cleared";
    else row.progress = "set-arena-not-cleared";
    row.cleared = found != progress->end() && found->second;
  }
  row.revision = arena.revision;
  row.mine = arena.owner && *arena.owner == player;
  // The owner may change the arena even when the service's own flag is false.
  row.may_change = row.mine || arena.may_change;
  row.visibility = arena.visibility;
  return row;
}

std::vector<OwnSet> ArenaRow::targets(const std::vector<OwnSet>& sets) const {
  std::vector<OwnSet> out;
  for (const auto& set : sets) {
    // A team's arena is offered only sets of that same team. An arena without a team fits every
    // set once it is published, and before that only sets without a team.
    bool offered = team_id ? set.team == team_id
                           : visibility == contract::arenas::ArenaVisibility::published || !set.team;
    if (offered) out.push_back(set);
  }
  return out;
}

Task<std::expected<std::optional<Progress>, web::WebError>> cleared_arenas(const AppState& state,
                                                                           contract::RequestContext ctx) {
  contract::arenas::RunListQuery query;
  query.limit = kRunsLimit;
  auto runs = co_await web::ask(state, &contract::ApiClient::my_runs, std::move(ctx), query);
  if (!runs) {
    // The error result is kept for a refused session; other failures give an empty optional, which
    // a caller can tell from a Progress with no runs.
    if (refused_session(runs.error())) co_return std::unexpected(web::WebError::from(runs.error()));
    static common::log::Limited limited;  // once per request while the cause lasts
    limited.warn(kTarget, "the player's runs could not be read", {{"error", runs.error().display()}});
    co_return std::optional<Progress>();
  }
  Progress progress;
  for (const auto& run : *runs) {
    auto& cleared = progress[run.arena_id];
    // A new arena starts at false, which already records that it was played. Runs of false, true,
    // false leave it true, so a later failure does not undo a clear.
    cleared = cleared || run.cleared;
  }
  co_return std::optional<Progress>(std::move(progress));
}

Task<std::expected<std::vector<OwnSet>, ClientError>> own_sets(const AppState& state, contract::RequestContext ctx) {
  contract::arenas::SetListQuery mine;
  mine.section = contract::arenas::ArenaSection::mine;
  mine.per_page = kOwnSetsPage;
  contract::arenas::SetListQuery teams;
  teams.section = contract::arenas::ArenaSection::team;
  teams.per_page = kOwnSetsPage;
  // Both requests are awaited together, and both are given ctx, so neither call may move it. The
  // player's own sets are required: if they fail, the result is that error even when the team sets
  // arrived.
  auto [own, team] = co_await when_all(web::ask(state, &contract::ApiClient::sets, ctx, mine),
                                       web::ask(state, &contract::ApiClient::sets, ctx, teams));
  CO_TRY(own);
  std::vector<OwnSet> out;
  for (const auto& set : own->items)
    out.push_back({set.id.text(), set.name, set.team ? std::optional(set.team->id) : std::nullopt});
  if (!team) {
    if (refused_session(team.error())) co_return std::unexpected(std::move(team.error()));
    static common::log::Limited limited;  // once per request while the cause lasts
    limited.warn(kTarget, "the teams' sets could not be read", {{"error", team.error().display()}});
    co_return out;
  }
  // Team sets come after the player's own, and those the player may not change are left out.
  for (const auto& set : team->items)
    if (set.may_change)
      out.push_back({set.id.text(), set.name, set.team ? std::optional(set.team->id) : std::nullopt});
  co_return out;
}

Task<std::expected<std::vector<ArenaSummary>, ClientError>> arenas_in_order(const AppState& state,
                                                                            contract::RequestContext ctx,
                                                                            std::vector<std::string> ids) {
  if (ids.empty()) co_return std::vector<ArenaSummary>{};
  std::string joined;
  // At most kArenasAsked ids are sent, the same number as the page size, so one page can hold the
  // whole answer. Ids past that limit were not asked for.
  for (std::size_t i = 0; i < ids.size() && i < kArenasAsked; ++i) {
    if (i > 0) joined += ',';
    joined += ids[i];
  }
  contract::arenas::ArenaListQuery query;
  query.ids = std::move(joined);
  query.per_page = static_cast<std::uint32_t>(kArenasAsked);
  auto list = CO_TRY(co_await web::ask(state, &contract::ApiClient::arenas, std::move(ctx), query));
  std::unordered_map<std::string, ArenaSummary> by_id;
  for (auto& arena : list.items) by_id.insert_or_assign(arena.id, std::move(arena));
  std::vector<ArenaSummary> out;
  // Follows the order of ids, not of the answer, and skips an id that has no arena. Erasing each
  // arena once used keeps a repeated id from pushing a moved-from record: a, b, a gives a, b.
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
  // The id is compared again rather than taking the first item on trust; no match gives an empty
  // optional, not an error.
  for (auto& set : list.items)
    if (set.id == id) co_return std::optional(std::move(set));
  co_return std::optional<contract::arenas::SetSummary>();
}

}  // namespace tovrin::core::training::sets
