// What the pages without sign-in share: their page frame, built from the
// application state (taking the pending flash), and the rendering of their
// templates into an answer.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "core/http/message.hpp"
#include "core/state/app_state.hpp"
#include "core/web/html.hpp"
#include "core/web/lang.hpp"
#include "core/web/request.hpp"
#include "core/web/page.hpp"
#include "core/web/shell.hpp"

namespace tovrin::core::routes {

// The page language of this request: the application's over the current texts.
web::Lang page_lang(const AppState& state);

// The frame without a signed-in player; takes the pending flash.
web::Shell signed_out_shell(const AppState& state, const http::Request& request);

// 200 with the page, or the internal error when the template failed (logged
// as "template failed to render").
web::Page answer(std::expected<std::string, web::TemplateError> rendered);

// The path when safe_back accepts it, else the fallback.
std::string back_or(const std::optional<std::string>& candidate, std::string_view fallback);

// The context of a service call of this request.
contract::RequestContext api_context(const AppState& state, std::string_view language,
                                     std::optional<std::string> token, const http::Request* request);

}  // namespace tovrin::core::routes
