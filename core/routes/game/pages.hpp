// The game area's page models: the game page and the status fragment.
#pragma once

#include <optional>
#include <string>

#include "contract/records/me.hpp"
#include "core/web/game_status.hpp"
#include "core/web/shell.hpp"

namespace tovrin::core::routes::game {

struct GamePage {
  web::Shell shell;
  contract::me::Me me;
  web::GameStatus game_status;  // the shell's, so card and pill agree
  std::optional<std::string> cs2_folder;
  std::optional<std::string> remote_address;  // host:port of a self-hosted server
  std::optional<std::string> server_home;     // the local server's home folder
  std::optional<std::string> showcase_size;   // present when the showcase card is drawn
  bool showcase_on = false;
  bool local = false;
  bool autostart = false;
};

// The pill and the card, without a frame; the shell's status is filled.
struct StatusFragment {
  web::Shell shell;
};

}  // namespace tovrin::core::routes::game
