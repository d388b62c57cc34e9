/*
 * Builds the page of a single arena. It first finds the arena by id, since its team, owner and
 * visibility decide what the following queries ask for. The lineups, sets, progress, own sets and
 * team libraries are then loaded together, and the model is filled from them. Lineups, sets and
 * own sets may be missing without ending the page, while a failure of progress or libraries ends
 * it. The stage and the posters come from the showcase once the arena's row and the cards exist.
 */
#include "core/routes/training/arenas/show.hpp"

#include <algorithm>

#include "core/caches/filters_cache.hpp"
#include "core/routes/training/arenas/parts.hpp"
#include "core/routes/training/copies.hpp"
#include "core/routes/training/sets/reads.hpp"
#include "core/showcase/documents.hpp"
#include "core/showcase/inner.hpp"
#include "core/showcase/showcase.hpp"
#include "core/views/form.hpp"
#include "core/views/labels.hpp"
#include "core/views/map_art.hpp"
#include "core/views/poster_fill.hpp"
#include "core/web/extractors.hpp"
#include "core/web/page.hpp"
#include "core/web/service.hpp"
#include "i18n/localizer.hpp"
#include "templates/training/arena.hpp"

namespace tovrin::core::routes::training::arenas {

using contract::arenas::ArenaSection;
using contract::arenas::ArenaSummary;

namespace {

// The stage of the arena: none unless the showcase can render for this
// player and answers a state. The owner of an arena whose held document has
// no clear recorded against its rules is told so.
Task<std::optional<showcase::StageView>> arena_stage(const AppState& state, const contract::RequestContext& ctx,
                                                     const i18n::Localizer& l10n, const ArenaSummary& arena, bool own,
                                                     const views::ArenaRow& row,
                                                     const std::optional<std::string>& view) {
  const auto account = views::posters::page_account(ctx);
  if (!views::posters::can_render(state) || !account) co_return std::nullopt;
  // A single ask, so the states checked for emptiness below are read only at the front.
  std::vector<views::posters::Ask> asks{{arena.id, std::nullopt, arena.revision, views::posters::Part::all}};
  auto states = co_await views::posters::ask_states(state, ctx, std::move(asks));
  if (!states || states->empty()) co_return std::nullopt;
  bool no_solution = false;
  // The held document is looked up only for the owner and only when the showcase has this arena as
  // shown for the account. If no document is held, no_solution stays false: the notice needs a
  // document that lacks a usable solution.
  if (own && state.showcase->inner()->shown(account->digest, arena.id)) {
    const auto held = co_await state.showcase->held_document(arena.id, arena.revision);
    no_solution = held && held->usable_solution() == nullptr;
  }
  co_return showcase::arena(l10n, states->front(), arena.revision, row.map, view, no_solution, "/dashboard/game");
}

}  // namespace

Task<web::Page> show(AppState& state, web::PlayerPage page, std::string id, std::optional<std::string_view> query) {
  const auto& l10n = page.shell.l10n();
  // The arena is read through the list query, narrowed to one id and one item.
  contract::arenas::ArenaListQuery one;
  one.ids = id;
  one.per_page = 1;
  auto listed = CO_TRY(co_await web::ask(state, &contract::ApiClient::arenas, page.context, one));
  // The id is matched again instead of taking the first item, so an answer holding some other
  // arena ends as not found.
  auto found = std::find_if(listed.items.begin(), listed.items.end(), [&](const ArenaSummary& a) { return a.id == id; });
  if (found == listed.items.end()) co_return web::WebError::not_found();
  const ArenaSummary arena = std::move(*found);

  const std::string player = page.me.steam.steam_id64;
  // An arena without an owner is nobody's own.
  const bool own = arena.owner && *arena.owner == player;
  const bool published = arena.visibility == contract::arenas::ArenaVisibility::published;
  // True only for a team's arena whose author is the player; it decides the offer to copy the
  // arena to the player's own.
  const bool added_by_player = arena.team && arena.author && *arena.author == player;

  contract::training::LineupListQuery lineups;
  contract::arenas::SetListQuery sets;
  // A team arena limits both queries to that team. Otherwise an unpublished arena asks for lineups
  // in the player's own section but still for published sets, and a published one leaves the
  // lineup section at its default.
  if (arena.team) {
    lineups.section = sets.section = ArenaSection::team;
    lineups.team = sets.team = arena.team->id;
  } else {
    if (!published) lineups.section = ArenaSection::mine;
    sets.section = ArenaSection::published;
  }
  lineups.arena = sets.arena = arena.id;
  lineups.per_page = kArenaLineups;
  sets.per_page = kArenaSets;

  auto parts = co_await load_page_parts(state.filters->get(*state.api, page.context),
                                        web::ask(state, &contract::ApiClient::lineups, page.context, lineups),
                                        web::ask(state, &contract::ApiClient::sets, page.context, sets),
                                        sets::cleared_arenas(state, page.context),
                                        sets::own_sets(state, page.context),
                                        copies::open_libraries(state, page.context, l10n, own));
  // These results become optional values: a failure that web::optional tolerates leaves an empty
  // one, and an error it passes on still ends the page.
  auto lineup_list = CO_TRY(web::optional(std::move(parts.lineups), "arena lineups"));
  auto set_list = CO_TRY(web::optional(std::move(parts.sets), "sets with the arena"));
  auto own_sets = CO_TRY(web::optional(std::move(parts.own_sets), "own sets"));
  CO_TRY(parts.progress);
  CO_TRY(parts.libraries);
  const auto* dictionaries = parts.filters.get();

  ArenaPage model;
  // Only the shell and the player are moved out of page; its context is still needed by the calls
  // below.
  model.shell = std::move(page.shell);
  model.me = std::move(page.me);
  model.sets = set_cards(l10n, set_list, dictionaries, player);
  co_await views::with_art(*state.game_art, model.sets);
  const views::Progress* cleared = *parts.progress ? &**parts.progress : nullptr;
  // Has to come before the stage, which takes its map from this row.
  model.arena = views::ArenaRow::make(model.shell.lang.prefix, l10n, arena, dictionaries, cleared, player);
  model.tags = tag_labels(arena, dictionaries);
  const auto view = showcase::view_of(query);
  model.stage = co_await arena_stage(state, page.context, l10n, arena, own, model.arena, view);
  if (lineup_list)
    for (const auto& lineup : lineup_list->items) model.lineups.push_back(views::LineupRow::make(lineup, dictionaries));
  std::vector<views::ArenaRow> no_rows;
  // The fill is awaited even when a stage exists, because the set cards and lineups need their
  // posters too; either result turns the showcase on.
  const bool answered = co_await views::posters::fill(state, page.context, model.sets, no_rows, model.lineups);
  model.shell.showcase = model.stage.has_value() || answered;

  // A blank brief is left unset, just like a missing one.
  if (arena.brief && views::not_blank(*arena.brief)) model.brief = arena.brief;
  if (!arena.official) model.owner_name = arena.owner_name;
  // The text carries the full total, not the number left over; a total equal to kArenaSets adds no
  // line.
  if (set_list && set_list->total > kArenaSets)
    model.sets_more = l10n.tn("arena-sets-more", {{"count", set_list->total}});
  model.vote = views::VoteView::arena(arena, player);
  // Missing own sets become an empty list with no failure flag, unlike lineups and sets.
  model.own_sets = own_sets ? std::move(*own_sets) : std::vector<views::OwnSet>{};
  model.teams = std::move(*parts.libraries);
  model.copy_to_team = "/dashboard/arenas/" + views::segment(arena.id) + "/copy-to-team";
  model.section = arena.team ? "team" : "arenas";
  model.nav = dashboard::nav_item(model.section);
  if (model.nav == nullptr) co_return web::WebError::not_found();
  model.official = arena.official;
  // Lets the template tell a failed load from an arena that has no lineups; the next line does the
  // same for sets.
  model.lineups_failed = !lineup_list;
  model.sets_failed = !set_list;
  model.copy_to_mine = added_by_player;
  co_return CO_TRY(web::render_page<templates::training::arena>(model));
}

}  // namespace tovrin::core::routes::training::arenas
