// Giving the cards and rows of one page their showcase posters: the asks
// of the page, one answer of the showcase for all of them, then one poster
// per card and row.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "contract/client/api_client.hpp"
#include "core/runtime/task.hpp"
#include "core/views/arena_row.hpp"
#include "core/views/cards.hpp"
#include "core/showcase/account.hpp"
#include "core/showcase/showcase.hpp"
#include "core/views/posters.hpp"

namespace tovrin::core {
struct AppState;
}

namespace tovrin::core::views::posters {

// The showcase can make pictures: it has its folder, its render helper
// reports a version, and rendering is on.
bool can_render(const AppState& state);

// The showcase's account of a page's caller; none without a token.
std::optional<showcase::Account> page_account(const contract::RequestContext& ctx);
// What the showcase's states and document calls use of the application.
showcase::Services showcase_services(const AppState& state);

// The showcase's states of a page's asks, for the player who just had
// their arenas from the service; none when signed out.
Task<std::optional<std::vector<ShowcaseState>>> ask_states(const AppState& state, const contract::RequestContext& ctx,
                                                           std::vector<Ask> asks);

// One ask per arena row (part lead for the first `leads` rows), one per
// lineup row, one per set card that has a first arena; in this order.
std::vector<Ask> asks(const std::vector<ArenaRow>& arenas, std::size_t leads,
                      const std::vector<LineupRow>& lineups, const std::vector<SetCard>& cards);

// Every card and row's poster from the answered states (part poster in
// every view); a set card without a first arena gets none.
void hand_out(const Posters& posters, std::vector<SetCard>& cards, std::vector<ArenaRow>& arenas,
              std::vector<LineupRow>& lineups);

// True when the showcase was asked and the posters handed out; false when
// nothing was changed (the page then loads no showcase script).
Task<bool> fill_arenas(const AppState& state, const contract::RequestContext& ctx, std::vector<SetCard>& cards,
                       std::vector<ArenaRow>& arenas, std::vector<LineupRow>& lineups, std::size_t leads);
Task<bool> fill(const AppState& state, const contract::RequestContext& ctx, std::vector<SetCard>& cards,
                std::vector<ArenaRow>& arenas, std::vector<LineupRow>& lineups);

}  // namespace tovrin::core::views::posters
