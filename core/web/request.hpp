// Small helpers of the page layer: the request id, the caller context of a
// service call made outside the page extractors, and where a player lands
// after a failure (the page of a form, the path back after signing in again,
// the path back from the offline page). `safe_back` is the test every
// redirect to a path that came from a page ("next", a return path) passes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "contract/client/api_client.hpp"
#include "core/http/message.hpp"

namespace tovrin::core::web {

// The first "x-request-id" when it holds only visible ASCII and tabs (an
// empty value gives empty text); none otherwise.
std::optional<std::string> request_id(const http::Headers& headers);

// A context with the token, the request id, `accept_language` and the
// visitor country; no client address or user agent.
contract::RequestContext api_context(std::string_view accept_language, std::optional<std::string> token,
                                     std::optional<std::string> request_id,
                                     std::optional<std::string> visitor_country);

// The path itself when it is a safe local path: not empty, starting with
// "/", with no "//", no backslash and no control character (C0, DEL, C1).
std::optional<std::string_view> safe_back(std::string_view path);
// The candidate when safe_back accepts it, else the fallback.
std::string back_or(const std::optional<std::string>& candidate, std::string_view fallback);

// The page that holds the form posting to `action` (fixed paths, or a
// leading part of the action).
std::string_view form_page(std::string_view action);
// A set page's action: the path up to its last "/", when that "/" stands
// after "/dashboard/sets/" or "/dashboard/my-sets/".
std::optional<std::string_view> set_action(std::string_view path);
// The lesson player's ".../sources" call: the lesson page's path.
std::optional<std::string_view> player_call(std::string_view path);

// Where to come back after signing in again: a safe path at or under
// "/dashboard" or "/team/join"; none otherwise.
std::optional<std::string> return_path(std::string_view method, std::string_view target);
// Where the offline page leads back: a safe local path, else "/dashboard".
std::string back_path(std::string_view method, std::string_view target);

}  // namespace tovrin::core::web
