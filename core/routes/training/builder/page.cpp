/*
 * Builds the set builder's page: one coroutine reads the data, fills a BuilderPage and renders it.
 * The set document and its summary have to come first, because the arena ids, the right to edit
 * and the team that shapes the search are all taken from them. The helpers walk the ids in set
 * order and look each one up among the summaries, so an arena without a summary keeps its place in
 * the list.
 */
#include "core/routes/training/builder/page.hpp"

#include <algorithm>

#include "core/caches/filters_cache.hpp"
#include "core/http/extract.hpp"
#include "core/routes/training/builder/access.hpp"
#include "core/routes/training/sets/actions.hpp"
#include "core/routes/training/sets/reads.hpp"
#include "core/views/labels.hpp"
#include "core/web/extractors.hpp"
#include "core/web/page.hpp"
#include "core/web/service.hpp"
#include "i18n/localizer.hpp"
#include "templates/training/builder.hpp"

namespace tovrin::core::routes::training::builder {
namespace {

using contract::arenas::ArenaSummary;

// The result points into `arenas`, so it must not outlive that vector or a change to it.
const ArenaSummary* summary_for(const std::vector<ArenaSummary>& arenas, std::string_view id) {
  auto found = std::find_if(arenas.begin(), arenas.end(), [&](const auto& a) { return a.id == id; });
  return found == arenas.end() ? nullptr : &*found;
}

}  // namespace

// Gives exactly one pair per id, repeated ids included, so that render can compare the regrouped
// ids with the list itself.
std::vector<std::pair<std::string, std::string>> with_maps(const std::vector<std::string>& ids,
                                                           const std::vector<ArenaSummary>& arenas) {
  std::vector<std::pair<std::string, std::string>> out;
  out.reserve(ids.size());
  for (const auto& id : ids) {
    const auto* arena = summary_for(arenas, id);
    out.emplace_back(id, arena ? arena->map : std::string());
  }
  return out;
}

std::vector<ItemRow> item_rows(const std::vector<std::string>& ids, const std::vector<ArenaSummary>& arenas,
                               const contract::training::TrainingFilters* filters,
                               const std::vector<std::string>& blocked) {
  std::vector<ItemRow> out;
  out.reserve(ids.size());
  const std::size_t last = ids.empty() ? 0 : ids.size() - 1;
  for (std::size_t index = 0; index < ids.size(); ++index) {
    ItemRow row;
    row.index = index;
    row.id = ids[index];
    if (const auto* arena = summary_for(arenas, row.id)) {
      row.name = arena->name;
      row.map_label = views::map_label(filters, arena->map);
      if (arena->category) row.category_label = views::category_label(filters, *arena->category);
    } else {
      // An arena without a summary shows its id as its name and can still be moved.
      row.name = row.id;
      row.missing = true;
    }
    row.blocked = std::find(blocked.begin(), blocked.end(), row.id) != blocked.end();
    // With three ids, row 0 can only go down, to 1, and row 2 only up, to 1. Row 2 still gets
    // `down_to` 3, past the end, so a target counts only together with its flag.
    row.can_up = index > 0;
    row.up_to = index > 0 ? index - 1 : 0;
    row.can_down = index < last;
    row.down_to = index + 1;
    out.push_back(std::move(row));
  }
  return out;
}

// The maps a, "", a, b, a give 2: the blank is skipped, so the second a is no change, then b and
// the last a count one each.
std::size_t map_changes(const std::vector<std::pair<std::string, std::string>>& pairs) {
  std::size_t changes = 0;
  const std::string* before = nullptr;
  for (const auto& [id, map] : pairs) {
    if (map.empty()) continue;
    if (before != nullptr && *before != map) ++changes;
    before = &map;
  }
  return changes;
}

Task<web::Page> render(const AppState& state, web::PlayerPage page, contract::Uuid id,
                       std::optional<std::string_view> query, View view) {
  auto [read, listed] = co_await when_all(document_of(state, page.context, id), sets::summary_of(state, page.context, id));
  // Tested before CO_TRY, which would end the page with the error; other failures of the read do
  // end there.
  if (!read && read.error().kind == web::WebError::Kind::NotFound)
    co_return sets::answer(state, sets::back("error-set-not_found", std::nullopt, "/dashboard/my-sets"));
  auto document = CO_TRY(std::move(read));
  CO_TRY(listed);
  const auto& summary = *listed;
  // A read that succeeded may still hold no summary, and then nobody but the owner in the document
  // gets through.
  if (!owns(document, page.me.steam.steam_id64) && !(summary && summary->may_change))
    co_return web::WebError::not_found();

  const std::vector<std::string> ids = views::arena_ids(document);
  const auto& team = summary ? summary->team : std::optional<contract::teams::TeamRef>();
  ArenaSearch search = ArenaSearch::from_query(query);
  // Keeps the section to one the finder offers: `mine` is dropped for a team's set and `team` for
  // any other, both becoming `published`. This has to happen before api_query and selects use the
  // search.
  if (team) {
    search.team = team->id;
    if (search.section == ArenaSection::mine) search.section = ArenaSection::published;
  } else if (search.section == ArenaSection::team) {
    search.section = ArenaSection::published;
  }
  auto [dictionaries, arenas, found] =
      co_await when_all(state.filters->get(*state.api, page.context), sets::arenas_in_order(state, page.context, ids),
                        web::ask(state, &contract::ApiClient::arenas, page.context, search.api_query()));
  // The dictionaries are not checked here: without them the page is still shown, with the finder
  // marked unavailable.
  CO_TRY(arenas);
  CO_TRY(found);
  const auto revision = revision_of(document);
  if (!revision) co_return web::WebError::internal();

  BuilderPage model;
  // From here on the shell and the player live in the model, so the ownership test and the reads
  // have to stay above the moves.
  model.shell = std::move(page.shell);
  model.me = std::move(page.me);
  const auto& l10n = model.shell.l10n();
  const auto* filters = dictionaries.get();
  const std::string base = builder_path(id);
  if (team) {
    const bool named = team->name && views::not_blank(*team->name);
    model.team = TeamLink{named ? *team->name : l10n.t("team-title"), "/dashboard/team/sets?team=" + team->id.text()};
  }
  model.nav = team ? "team" : "my-sets";
  model.next = model.shell.path;
  model.name = views::text_of(document, "Name").value_or("");
  model.published = summary && summary->visibility == contract::arenas::ArenaVisibility::published;
  model.changes_required = summary && summary->changes_required;
  model.view_href = model.shell.lang.href("/dashboard/sets/" + id.text());
  model.set_href = model.shell.lang.href(base);
  model.revision = *revision;
  // The caller's notice wins over the one about required changes.
  if (view.notice) model.notice = l10n.t(*view.notice);
  else if (model.changes_required) model.notice = l10n.t("builder-changes-required");
  model.items = item_rows(ids, *arenas, filters, view.blocked);
  model.arena_count = l10n.tn("set-arenas", {{"count", ids.size()}});
  const auto pairs = with_maps(ids, *arenas);
  if (auto changes = map_changes(pairs); changes > 0)
    model.map_changes = l10n.tn("builder-map-changes", {{"count", changes}});
  // Offered only when grouping would alter the order: ids 1, 2, 3 on maps a, b, a become 1, 3, 2,
  // while maps a, a, b stay as they are.
  model.can_group = group_by_map(pairs) != ids;
  if (view.typed) {
    model.typed = std::move(*view.typed);
    model.stored = Typed::of(document);
  } else {
    model.typed = Typed::of(document);
  }
  // What a save keeps: the description trimmed.
  const auto kept = http::field_chars(http::trim_white_space(model.typed.description));
  model.description_count = l10n.tn("builder-description-count", {{"count", kept}, {"max", kDescriptionChars}});
  model.description_count_forms =
      l10n.plural_forms("builder-description-count", "count", "{count}", {{"max", kDescriptionChars}});
  model.errors = std::move(view.errors);
  model.finder.action = model.set_href;
  model.finder.q = search.q;
  model.finder.selects = search.selects(l10n, filters);
  model.finder.unavailable = filters == nullptr;
  model.finder.label = "builder-find-title";
  model.found = found_rows(found->items, filters, ids);
  // `base` has no language prefix, unlike `set_href`, so the pager's links get it here.
  const std::string prefix = model.shell.lang.prefix;
  model.pager = views::Pager::build(l10n, search.page, found->total, kFoundPerPage,
                                    [&](std::uint32_t n) { return prefix + search.href(base, n); });
  // A page number past the last one finds no rows though the total is above zero; the pager goes
  // then too.
  if (model.found.empty()) model.pager.reset();
  auto response = CO_TRY(web::render_page<templates::training::builder>(model));
  response.status = view.status;
  co_return response;
}

}  // namespace tovrin::core::routes::training::builder
