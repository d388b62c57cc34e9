// The wizard's entry, its put-off, and the CS2 folder step.
#pragma once

#include <expected>
#include <filesystem>

#include "core/http/message.hpp"
#include "core/runtime/task.hpp"
#include "core/setup/folder.hpp"
#include "core/state/app_state.hpp"
#include "core/web/page.hpp"

namespace tovrin::core::routes::setup {

// GET "/setup": 303 to the step the saved set-up calls for.
Task<web::Page> index(AppState& state, http::Request& request);
// POST "/setup/later": set-up put off.
Task<web::Page> later(AppState& state, http::Request& request);
// GET and POST "/setup/cs2", POST "/setup/cs2/pick" and "/setup/cs2/install".
Task<web::Page> cs2_show(AppState& state, http::Request& request);
Task<web::Page> cs2_choose(AppState& state, http::Request& request);
Task<web::Page> cs2_pick(AppState& state, http::Request& request);
Task<web::Page> cs2_install(AppState& state, http::Request& request);

// The folder dialog and check; a refused folder flashes "setup-cs2-not-cs2".
Task<std::expected<core::setup::Picked, server::JobFailed>> pick_folder(AppState& state);
// The folder saved; false (and "server-error-write-denied" flashed) when not kept.
bool save_folder(AppState& state, const std::filesystem::path& folder);

}  // namespace tovrin::core::routes::setup
