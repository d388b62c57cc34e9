// The set-up gate: the innermost layer of the signed-in pages. A request
// goes on only when set-up was put off, or when the CS2 folder, a server
// and the finished server step are all saved; otherwise it is answered
// 303 to "/setup" and its handler does not run (a form posted meanwhile
// does nothing).
#pragma once

#include "core/http/router.hpp"
#include "core/ports/setup_file.hpp"
#include "core/state/app_state.hpp"

namespace tovrin::core::setup {

// `later`, or a complete set-up.
inline bool lets_in(const SetupFile& setup) { return setup.later || setup.complete(); }

// Reads the set-up store once per request, nothing else.
http::Layer require(AppState& state);

}  // namespace tovrin::core::setup
