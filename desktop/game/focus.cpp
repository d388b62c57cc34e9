/*
 * Does nothing but write a debug line; no window or focus is touched.
 */
#include "desktop/game/focus.hpp"

#include "common/log.hpp"

namespace tovrin::desktop::game::focus {

void return_to_game() {
  common::log::debug("tovrin_launcher::game::focus", "returning to CS2 is left to the window manager");
}

}  // namespace tovrin::desktop::game::focus
