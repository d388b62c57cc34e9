// The router of the pages without sign-in: the start page, sign-in and
// sign-out, the browser sign-in's wait, the language switch, the offline,
// licences, update-required and update pages. Merged into the public pages.
#pragma once

#include "core/http/router.hpp"
#include "core/state/app_state.hpp"

namespace tovrin::core::routes::signed_out {

http::Router signed_out_pages(AppState& state);

}  // namespace tovrin::core::routes::signed_out
