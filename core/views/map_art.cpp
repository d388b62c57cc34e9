/*
 * Awaits the art cache for each card that names a map, and clears the card's old address when no
 * picture comes back.
 */
#include "core/views/map_art.hpp"

#include <string>

#include "core/game_art/game_art.hpp"

namespace tovrin::core::views {

Task<void> with_art(game_art::GameArt& art, std::vector<SetCard>& cards) {
  for (auto& card : cards) {
    if (!card.map) continue;
    std::string map = *card.map;
    const game_art::Picture picture = co_await art.map_art(map);
    card.map_art = picture ? art.map_art_url(map) : std::nullopt;
  }
}

}  // namespace tovrin::core::views
