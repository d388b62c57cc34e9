// The overlay pages' handlers under "/overlay", and their error layer: a
// failure becomes a notice page of the overlay's frame, never a redirect,
// and a page slower than 25 s the error notice with 408.
#pragma once

#include <chrono>
#include <expected>
#include <memory>

#include "core/http/router.hpp"
#include "core/routes/overlay/pages.hpp"
#include "core/runtime/task.hpp"
#include "core/state/app_state.hpp"
#include "core/web/extractors.hpp"
#include "core/web/page.hpp"

namespace tovrin::core::routes::overlay {

inline constexpr std::chrono::seconds kOverlayTimeLimit{25};

// GET /overlay: the list, ?tab=bootcamps for the bootcamps.
Task<web::Page> list(AppState& state, http::Request& request);
// GET /overlay/play/{kind}/{id}: the connect page of a routine or bootcamp.
Task<web::Page> connect(AppState& state, http::Request& request);
// Any other path under /overlay/.
Task<web::Page> not_found(AppState& state, http::Request& request);

// The notice page of a kind, with this status; the bare status when it
// cannot be drawn.
http::Response notice_with(const AppState& state, const web::Lang& lang, NoticeKind kind, int status);

// The player, or the notice that stands for the failed sign-in.
std::expected<std::unique_ptr<web::WebSession>, NoticeKind> viewer(std::expected<web::WebSession, web::WebError> session);

// The status of a kind's notice after a failed player lookup.
int lookup_status(NoticeKind kind);

// Innermost around the overlay routes.
http::Layer render_errors(AppState& state, std::chrono::nanoseconds limit = kOverlayTimeLimit);

}  // namespace tovrin::core::routes::overlay
