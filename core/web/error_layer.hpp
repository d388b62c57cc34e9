// The page error layer: around the page groups, it replaces a response that
// carries a WebError by a redirect (sign-in, offline, update required) or by
// the error page.
#pragma once

#include <optional>
#include <string>

#include "core/http/router.hpp"
#include "core/runtime/task.hpp"
#include "core/state/app_state.hpp"

namespace tovrin::core::web {

struct Lang;
struct WebError;

http::Layer render_errors(AppState& state);

// The service refused the session's token: it is marked expired and, unless
// the player already signed in again (a newer token is held), the game
// server and the render helper are stopped and "flash-session-expired" is
// kept for the next page. True when the session ended so.
Task<bool> end_refused_session(const AppState& state, const std::string& token);

// The error page of a not-found, unavailable or internal error, with the
// request id for the last two; the bare status when it cannot be drawn.
http::Response error_page(const WebError& error, std::optional<std::string> request_id, Lang lang);

}  // namespace tovrin::core::web
