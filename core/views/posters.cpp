/*
 * Keeps the showcase's answers under the keys of their asks and turns an answer into the poster
 * element of a card or row. Asks and states are joined by position in pair, then looked up by key
 * in view, so cards with the same ask share one state. A picture address is added only when the
 * state names a poster still that is done; otherwise the element carries just its status and tile.
 */
#include "core/views/posters.hpp"

#include <algorithm>

#include "core/views/form.hpp"

namespace tovrin::core::views::posters {

Ask poster(std::string arena, std::optional<std::string> lineup, std::optional<std::int32_t> revision) {
  return {std::move(arena), std::move(lineup), revision, Part::poster};
}

std::vector<Ask> retain_first(std::vector<Ask> asks) {
  std::vector<Ask> kept;
  for (auto& ask : asks) {
    bool seen = std::any_of(kept.begin(), kept.end(), [&](const Ask& k) { return k.key() == ask.key(); });
    // The first ask with a key keeps its part: a later poster ask does not replace a lead one.
    if (!seen) kept.push_back(std::move(ask));
  }
  return kept;
}

Posters Posters::pair(const std::vector<Ask>& asks, std::vector<ShowcaseState> states) {
  Posters posters;
  // Stops at the shorter list: with three asks and two states, the third ask has no state and view
  // gives none for it.
  for (std::size_t i = 0; i < asks.size() && i < states.size(); ++i)
    posters.states_.insert_or_assign(asks[i].key(), std::move(states[i]));
  return posters;
}

const ShowcaseState* Posters::find(const Ask& ask) const {
  auto found = states_.find(ask.key());
  return found == states_.end() ? nullptr : &found->second;
}

std::optional<PosterView> Posters::view(std::string slot, const Ask& ask, std::string_view tile) const {
  auto found = states_.find(ask.key());
  if (found == states_.end()) return std::nullopt;
  const ShowcaseState& state = found->second;
  Ask as_poster = ask;
  // Changed on a copy, so the serialised ask names the poster part even when the caller passed a
  // lead ask.
  as_poster.part = Part::poster;
  PosterView view{std::move(slot), showcase::state::to_json(as_poster), std::string(showcase::state::word(state.status)),
                  std::nullopt, std::string(tile)};
  if (state.key && state.poster) {
    auto still = std::find_if(state.stills.begin(), state.stills.end(),
                              [&](const StillState& s) { return s.id == *state.poster; });
    // An empty lineup id has no address of its own: no picture rather than
    // an address with an empty segment.
    const bool addressable = !ask.lineup || !ask.lineup->empty();
    if (still != state.stills.end() && still->done && addressable) {
      // Arena "a1", lineup "b2", key "k" and poster "p" give "/showcase/lineup/a1/b2/k/p".
      std::string picture = ask.lineup ? "/showcase/lineup/" + segment(ask.arena) + "/" + segment(*ask.lineup)
                                       : "/showcase/arena/" + segment(ask.arena);
      picture += "/" + segment(*state.key) + "/" + segment(*state.poster);
      view.url = std::move(picture);
    }
  }
  return view;
}

}  // namespace tovrin::core::views::posters
