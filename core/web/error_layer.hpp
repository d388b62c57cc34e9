// The page error layer: around the page groups, it replaces a response that
// carries a WebError by a redirect (sign-in, offline, update required) or by
// the error page.
#pragma once

#include "core/http/router.hpp"
#include "core/state/app_state.hpp"

namespace tovrin::core::web {

http::Layer render_errors(AppState& state);

}  // namespace tovrin::core::web
