// What the pages without sign-in and the deep links share: the page
// language, return paths and the context of a service call.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "core/http/message.hpp"
#include "core/state/app_state.hpp"
#include "core/web/lang.hpp"
#include "core/web/request.hpp"

namespace tovrin::core::routes {

// The page language of this request: the application's over the current texts.
web::Lang page_lang(const AppState& state);

// The path when safe_back accepts it, else the fallback.
std::string back_or(const std::optional<std::string>& candidate, std::string_view fallback);

// The context of a service call of this request.
contract::RequestContext api_context(const AppState& state, std::string_view language,
                                     std::optional<std::string> token, const http::Request* request);

}  // namespace tovrin::core::routes
