/*
 * Collects the poster asks of a page's cards and rows, sends them to the showcase in one call and
 * writes the answers back. fill_arenas drives this: it checks that rendering is possible, drops
 * repeated asks, awaits the states, pairs them with the same ask list by position and hands them
 * out. hand_out builds each ask anew, so it must use the same helpers as asks(), or the keys would
 * no longer match.
 */
#include "core/views/poster_fill.hpp"

#include "core/game_art/game_art.hpp"
#include "core/ports/ports.hpp"
#include "core/showcase/showcase.hpp"
#include "core/state/app_state.hpp"

namespace tovrin::core::views::posters {
namespace {

// The revision is part of the key, so a row with a revision and a set card of the same arena make
// two separate asks.
Ask arena_ask(const ArenaRow& row, Part part) { return {row.id, std::nullopt, row.revision, part}; }
Ask lineup_ask(const LineupRow& row) { return poster(row.arena_id, row.lineup_id, std::nullopt); }
std::optional<Ask> card_ask(const SetCard& card) {
  if (!card.first_arena) return std::nullopt;
  return poster(*card.first_arena, std::nullopt, std::nullopt);
}

}  // namespace

bool can_render(const AppState& state) { return state.showcase && state.showcase->can_render(); }

std::optional<showcase::Account> page_account(const contract::RequestContext& ctx) {
  if (!ctx.token) return std::nullopt;
  return showcase::Account(ctx, *ctx.token);
}

showcase::Services showcase_services(const AppState& state) {
  auto art = state.game_art;
  auto setup = state.setup;
  // Captures copies of the two handles, not the state, and reads the facts at each call instead of
  // fixing them now.
  auto game = [art, setup] {
    showcase::GameFacts facts;
    if (art) {
      facts.build = art->build();
      facts.install = art->source().install_root();
    }
    facts.ready = setup && setup->load().complete();
    return facts;
  };
  return {state.api, state.clock, std::move(game)};
}

Task<std::optional<std::vector<ShowcaseState>>> ask_states(const AppState& state, const contract::RequestContext& ctx,
                                                           std::vector<Ask> asks) {
  auto account = page_account(ctx);
  if (!account || !state.showcase) co_return std::nullopt;
  auto services = showcase_services(state);
  co_return co_await state.showcase->states(services, *account, std::move(asks), true);
}

std::vector<Ask> asks(const std::vector<ArenaRow>& arenas, std::size_t leads,
                      const std::vector<LineupRow>& lineups, const std::vector<SetCard>& cards) {
  std::vector<Ask> out;
  // With `leads` 2 and five rows, rows 0 and 1 ask for the lead part and rows 2 to 4 for the
  // poster part.
  for (std::size_t i = 0; i < arenas.size(); ++i) out.push_back(arena_ask(arenas[i], i < leads ? Part::lead : Part::poster));
  for (const auto& row : lineups) out.push_back(lineup_ask(row));
  for (const auto& card : cards)
    if (auto ask = card_ask(card)) out.push_back(std::move(*ask));
  return out;
}

void hand_out(const Posters& posters, std::vector<SetCard>& cards, std::vector<ArenaRow>& arenas,
              std::vector<LineupRow>& lineups) {
  // Asking with part poster still finds a state that was requested as lead, because the key leaves
  // the part out.
  for (auto& row : arenas) row.poster = posters.view("arena:" + row.id, arena_ask(row, Part::poster), row.map);
  for (auto& row : lineups)
    row.poster = posters.view("lineup:" + row.arena_id + ":" + row.lineup_id, lineup_ask(row), row.map);
  for (auto& card : cards) {
    auto ask = card_ask(card);
    card.poster = ask ? posters.view("set:" + card.id, *ask, card.maps) : std::nullopt;
  }
}

// Cards, rows, state and context are held by reference across the wait, so the caller must keep
// them alive until the task ends.
Task<bool> fill_arenas(const AppState& state, const contract::RequestContext& ctx, std::vector<SetCard>& cards,
                       std::vector<ArenaRow>& arenas, std::vector<LineupRow>& lineups, std::size_t leads) {
  if (!can_render(state)) co_return false;
  // Arena rows come first in the list, so where a set card repeats a row's key, the row's ask is
  // the one kept, lead part included.
  auto wanted = retain_first(asks(arenas, leads, lineups, cards));
  if (wanted.empty()) co_return false;
  // Passed as a copy, since the same list in the same order is needed below to pair with the
  // answer.
  auto states = co_await ask_states(state, ctx, wanted);
  if (!states) co_return false;
  hand_out(Posters::pair(wanted, std::move(*states)), cards, arenas, lineups);
  co_return true;
}

Task<bool> fill(const AppState& state, const contract::RequestContext& ctx, std::vector<SetCard>& cards,
                std::vector<ArenaRow>& arenas, std::vector<LineupRow>& lineups) {
  co_return co_await fill_arenas(state, ctx, cards, arenas, lineups, 0);
}

}  // namespace tovrin::core::views::posters
