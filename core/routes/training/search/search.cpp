/*
 * Builds the search page: the query string becomes a SearchQuery, and unless its text is empty,
 * the searched groups are read along with the filter dictionaries. A refused session in one of
 * those reads ends the request, and when no group could be read the first failure becomes the
 * error page. With at least one success the page is built, and a failed group is marked as such.
 * Arena results bring two further reads, the player's progress and sets. The rows are made near
 * the end, and art and posters are filled in after them because both work on finished rows.
 */
#include "core/routes/training/search/search.hpp"

#include <limits>

#include "common/log.hpp"
#include "core/caches/filters_cache.hpp"
#include "core/state/app_state.hpp"
#include "core/views/map_art.hpp"
#include "core/views/poster_fill.hpp"
#include "core/web/extractors.hpp"
#include "core/web/service.hpp"
#include "i18n/localizer.hpp"
#include "templates/training/search.hpp"

namespace tovrin::core::routes::training::search {
namespace {

constexpr std::string_view kSearchTarget = "tovrin_launcher_core::routes::training::search";

using contract::ApiClient;
using contract::ClientError;
using contract::RequestContext;

// A group's read: none when the group is not searched.
template <class R>
using Read = std::optional<std::expected<R, ClientError>>;

// Query and context are taken by value, so the coroutine owns them while it is suspended. With
// "group=arenas" this one ends at once without a service call, and the empty outer optional stays
// distinct from a failed read.
Task<Read<contract::arenas::SetListResponse>> read_sets(const AppState& state, RequestContext ctx, SearchQuery q) {
  if (!q.searches(SearchGroup::sets)) co_return std::nullopt;
  auto answer = co_await web::ask(state, &ApiClient::sets, std::move(ctx), q.sets());
  co_return answer;
}
Task<Read<contract::arenas::ArenaListResponse>> read_arenas(const AppState& state, RequestContext ctx,
                                                             SearchQuery q) {
  if (!q.searches(SearchGroup::arenas)) co_return std::nullopt;
  auto answer = co_await web::ask(state, &ApiClient::arenas, std::move(ctx), q.arenas());
  co_return answer;
}
Task<Read<contract::training::LineupListResponse>> read_lineups(const AppState& state, RequestContext ctx,
                                                                 SearchQuery q) {
  if (!q.searches(SearchGroup::lineups)) co_return std::nullopt;
  auto answer = co_await web::ask(state, &ApiClient::lineups, std::move(ctx), q.lineups());
  co_return answer;
}

// The pointer leads into the read and must not outlive it. Null covers two cases, a group that was
// not searched and one that succeeded, so null alone does not mean success.
template <class R>
const ClientError* failure_of(const Read<R>& read) {
  return read && !*read ? &read->error() : nullptr;
}
template <class R>
bool refused(const Read<R>& read) {
  const ClientError* failure = failure_of(read);
  return failure != nullptr && sets::refused_session(*failure);
}
// The first test asks the optional, the second the expected inside it. A group that was not
// searched counts as not succeeded.
template <class R>
bool succeeded(const Read<R>& read) {
  return read && *read;
}

std::string_view title_of(SearchGroup group) {
  switch (group) {
    case SearchGroup::sets: return "search-group-sets";
    case SearchGroup::arenas: return "search-group-arenas";
    case SearchGroup::lineups: return "search-group-lineups";
  }
  // Reached only for a value outside the enumerators; it gives every path a return value.
  return "search-group-sets";
}

// The group's view from its read; `make` turns one item into its row.
template <class Row, class R, class Make>
GroupView<Row> group_view(const i18n::Localizer& l10n, const SearchQuery& query, SearchGroup group,
                          const Read<R>& read, Make make) {
  GroupView<Row> view;
  view.title = l10n.t(title_of(group));
  // Stays 0 for a failed or unsearched group, which also keeps the link to more results away.
  std::uint64_t total = 0;
  if (read && !*read) {
    // A static in a template exists once per instantiation, so each group limits its own warnings
    // and one failing group does not silence another.
    static common::log::Limited limited;  // once per request while the cause lasts
    limited.warn(kSearchTarget, "a search group could not be read", {{"error", read->error().display()}});
    view.failed = true;
  } else if (read) {
    for (const auto& item : (*read)->items) view.rows.push_back(make(item));
    total = (*read)->total;
  }
  // The total is unsigned and the number formatter is given a signed value, so a total beyond the
  // signed maximum is held at that maximum instead of turning negative.
  constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  view.count = l10n.number(static_cast<std::int64_t>(std::min(total, kMax)));
  // The link needs more results than the preview holds: a total of 6 gives none, a total of 7
  // gives one. Inside a chosen group the pager does this work.
  if (total >= kPreviewSize + 1 && !query.group) view.more = query.href(group, 1);
  // A group searched without a result is hidden, but a failed one stays visible so that the
  // failure is not mistaken for an empty result.
  view.shown = read.has_value() && (!view.rows.empty() || view.failed);
  return view;
}

}  // namespace

Task<web::Page> index(AppState& state, http::Request& request) {
  auto player = CO_TRY(co_await web::PlayerPage::from(state, request));
  const SearchQuery query = SearchQuery::from_query(request.query);
  // Has to happen before the next statement, which moves the shell out of player.
  player.shell.search = query.q;
  SearchPage page{std::move(player.shell), std::move(player.me), query.q, {}, {}, {}, {}, {}, {}, {}, {}, false};
  const i18n::Localizer& l10n = page.shell.l10n();
  const web::Lang& lang = page.shell.lang;
  // An empty text asks the service for no results: the page goes out with its groups empty and
  // with neither a heading nor a text about missing results.
  if (query.q.empty()) co_return CO_TRY(web::render_page<templates::training::search>(page));

  const RequestContext& ctx = player.context;
  // Groups that are not searched finish here without a call, so one await serves both the preview
  // and a single group.
  auto [filters, set_read, arena_read, lineup_read] =
      co_await when_all(state.filters->get(*state.api, ctx), read_sets(state, ctx, query), read_arenas(state, ctx, query),
                        read_lineups(state, ctx, query));
  // Tested before partial results are accepted: a 401 in one group signs the player out even when
  // the other groups were read.
  if (refused(set_read) || refused(arena_read) || refused(lineup_read))
    co_return web::WebError::signed_out();
  if (!succeeded(set_read) && !succeeded(arena_read) && !succeeded(lineup_read)) {
    // The order is fixed as sets, arenas, lineups. If sets were not searched and both others
    // failed, the arenas' error would decide the page.
    for (const ClientError* failure : {failure_of(set_read), failure_of(arena_read), failure_of(lineup_read)})
      if (failure != nullptr) co_return web::WebError::from(*failure);
    // A query searches at least one group, and a searched group that did not succeed has a
    // failure, so this is a backstop.
    co_return web::WebError::internal();
  }

  // Progress and the player's sets are read for arena rows only, so a search that finds no arenas
  // spares those calls.
  std::optional<views::Progress> progress;
  if (succeeded(arena_read) && !(*arena_read)->items.empty()) {
    auto [cleared, own] = co_await when_all(sets::cleared_arenas(state, ctx), sets::own_sets(state, ctx));
    // cleared_arenas reports an error only for a refused session. Other failures come back as an
    // empty optional and the page goes on without progress.
    progress = CO_TRY(std::move(cleared));
    if (own) {
      page.targets = std::move(*own);
    } else if (sets::refused_session(own.error())) {
      co_return web::WebError::from(own.error());
    } else {
      // Any failure but a refused session just leaves the targets empty; the search results are
      // still shown.
      static common::log::Limited limited;  // once per request while the cause lasts
      limited.warn(kSearchTarget, "the teams' sets could not be read", {{"error", own.error().display()}});
    }
  }

  // The pager needs the chosen group's total, so that group must have been read. The dereferences
  // in the switch below rely on this condition.
  if (query.group && ((*query.group == SearchGroup::sets && succeeded(set_read)) ||
                      (*query.group == SearchGroup::arenas && succeeded(arena_read)) ||
                      (*query.group == SearchGroup::lineups && succeeded(lineup_read)))) {
    std::uint64_t total = 0;
    switch (*query.group) {
      case SearchGroup::sets: total = (*set_read)->total; break;
      case SearchGroup::arenas: total = (*arena_read)->total; break;
      case SearchGroup::lineups: total = (*lineup_read)->total; break;
    }
    const SearchGroup group = *query.group;
    // The callback turns a page number into a link that keeps the text, the group and the vote
    // order.
    page.pager = views::Pager::build(l10n, query.page, total, kGroupPageSize,
                              [&](std::uint32_t n) { return lang.href(query.href(group, n)); });
  }

  // A borrowed pointer: filters must stay alive until the rows below are made.
  const contract::training::TrainingFilters* dictionaries = filters.get();
  const std::string player_id = page.me.steam.steam_id64;
  page.sets = group_view<views::SetCard>(l10n, query, SearchGroup::sets, set_read, [&](const auto& set) {
    return views::SetCard::make(l10n, set, dictionaries, player_id);
  });
  // Null says that progress is unknown, which differs from an empty Progress, where the runs were
  // read but there were none.
  const views::Progress* known = progress ? &*progress : nullptr;
  page.arenas = group_view<views::ArenaRow>(l10n, query, SearchGroup::arenas, arena_read, [&](const auto& arena) {
    return views::ArenaRow::make(lang.prefix, l10n, arena, dictionaries, known, player_id);
  });
  page.lineups = group_view<views::LineupRow>(l10n, query, SearchGroup::lineups, lineup_read, [&](const auto& lineup) {
    return views::LineupRow::make(lineup, dictionaries);
  });

  // Map pictures of the set cards come with the game art; then the posters.
  co_await views::with_art(*state.game_art, page.sets.rows);
  page.shell.showcase = co_await views::posters::fill(state, ctx, page.sets.rows, page.arenas.rows, page.lineups.rows);

  page.heading = l10n.ts("search-heading", {{"q", query.q}});
  // A failed group counts as shown, so this text appears only when every searched group was read
  // and none had rows.
  if (!page.sets.shown && !page.arenas.shown && !page.lineups.shown)
    page.empty = l10n.ts("search-none", {{"q", query.q}});
  // Leads from one group back to the preview of all three, with the same text and order.
  if (query.group) page.all_results = lang.href(query.href(std::nullopt, 1));
  page.voted = query.voted;
  co_return CO_TRY(web::render_page<templates::training::search>(page));
}

}  // namespace tovrin::core::routes::training::search
