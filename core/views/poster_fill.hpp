// Giving the cards and rows of one page their showcase posters: the asks
// of the page, one answer of the showcase for all of them, then one poster
// per card and row.
#pragma once

#include <cstddef>
#include <vector>

#include "contract/client/api_client.hpp"
#include "core/runtime/task.hpp"
#include "core/views/arena_row.hpp"
#include "core/views/cards.hpp"
#include "core/views/posters.hpp"

namespace tovrin::core {
struct AppState;
}

namespace tovrin::core::views::posters {

// The showcase can make pictures: it has its folder and its render helper
// reports a version.
bool can_render(const AppState& state);

// One ask per arena row (part lead for the first `leads` rows), one per
// lineup row, one per set card that has a first arena; in this order.
std::vector<Ask> asks(const std::vector<ArenaRow>& arenas, std::size_t leads,
                      const std::vector<LineupRow>& lineups, const std::vector<SetCard>& cards);

// Every card and row's poster from the answered states (part poster in
// every view); a set card without a first arena gets none.
void hand_out(const Posters& posters, std::vector<SetCard>& cards, std::vector<ArenaRow>& arenas,
              std::vector<LineupRow>& lineups);

// The showcase's states of the asks, one per ask in order; none while the
// showcase cannot render, without a session token, or while it answers
// nothing (its render worker is not built yet).
Task<std::vector<ShowcaseState>> states(const AppState& state, const contract::RequestContext& ctx,
                                        std::vector<Ask> asks);

// True when the showcase was asked and the posters handed out; false when
// nothing was changed (the page then loads no showcase script).
Task<bool> fill_arenas(const AppState& state, const contract::RequestContext& ctx, std::vector<SetCard>& cards,
                       std::vector<ArenaRow>& arenas, std::vector<LineupRow>& lineups, std::size_t leads);
Task<bool> fill(const AppState& state, const contract::RequestContext& ctx, std::vector<SetCard>& cards,
                std::vector<ArenaRow>& arenas, std::vector<LineupRow>& lineups);

}  // namespace tovrin::core::views::posters
