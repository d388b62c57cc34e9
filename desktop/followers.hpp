// Background followers of the desktop program, each a detached task on the
// runtime that starts once the main window has shown its first page: the
// game-server session follower, the game install health check and the
// unread-ticket badge.
#pragma once

#include <expected>
#include <functional>
#include <memory>
#include <string>

#include "core/state/app_state.hpp"
#include "desktop/ready_flag.hpp"

namespace tovrin::core {
class Runtime;
}

namespace tovrin::desktop {

// Every 3 s while signed in: a self-hosted server's token work is kept
// running, and a local server with automatic start is started once per
// session.
void follow_session_for_server(core::Runtime& runtime, core::AppState state, std::shared_ptr<ReadyFlag> ready);

// Once a player is signed in (asked every 3 s), the remembered CS2 folder is
// checked; while Steam updates the game, again every 10 s.
void check_cs2(core::Runtime& runtime, core::AppState state, std::shared_ptr<ReadyFlag> ready);

// Every 2 s: a sign-in another program of the service stored in the vault
// takes the main window to the page it names.
void follow_editor_sign_in(core::Runtime& runtime, core::AppState state, std::shared_ptr<ReadyFlag> ready,
                           std::string base, std::function<std::expected<void, std::string>(const std::string&)> load);

// The unread-ticket badge, refreshed every 10 minutes while signed in, and at
// once on a sign-in; a doubling back-off from 30 s while the service fails.
void keep_tickets_fresh(core::Runtime& runtime, core::AppState state, std::shared_ptr<ReadyFlag> ready);

}  // namespace tovrin::desktop
