// The map pictures of set cards, from the map-art cache.
#pragma once

#include <vector>

#include "core/runtime/task.hpp"
#include "core/views/cards.hpp"

namespace tovrin::core::game_art {
class GameArt;
}

namespace tovrin::core::views {

// Every card with a map asks the cache for that map's picture, one card
// after another; with a picture and a known build its `map_art` is the
// picture's page address, else none. Cards without a map are left as they
// are. Never fails.
Task<void> with_art(game_art::GameArt& art, std::vector<SetCard>& cards);

}  // namespace tovrin::core::views
