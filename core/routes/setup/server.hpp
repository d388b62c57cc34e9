// The wizard's server step: the choice page, the local choice, the local
// server's preparation page; and what the self-hosted pages share with them.
#pragma once

#include <optional>
#include <string>

#include "core/http/message.hpp"
#include "core/runtime/task.hpp"
#include "core/state/app_state.hpp"
#include "core/web/page.hpp"

namespace tovrin::core::routes::setup {

// 303 to "/setup/cs2" while no CS2 folder is saved.
std::optional<http::Response> needs_cs2(const AppState& state);
// The web site's guide to running one's own server.
std::string instructions_url(const AppState& state);

// GET "/setup/server", POST and GET "/setup/server/local".
Task<web::Page> server_show(AppState& state, http::Request& request);
Task<web::Page> choose_local(AppState& state, http::Request& request);
Task<web::Page> progress(AppState& state, http::Request& request);

}  // namespace tovrin::core::routes::setup
