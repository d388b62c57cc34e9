// Handing the keyboard back to the game when the overlay goes.
#pragma once

namespace tovrin::desktop::game::focus {

// On Linux the window manager gives the focus back once the overlay is
// hidden; this only says so in the log.
void return_to_game();

}  // namespace tovrin::desktop::game::focus
