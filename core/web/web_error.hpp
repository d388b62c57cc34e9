// The one error type of page handlers and page extractors. As a response
// it is the case's status with an empty body, carrying the error itself for
// the error layer (core/web/error_layer.hpp), which turns it into a
// redirect or an error page.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "contract/client/error.hpp"
#include "core/http/message.hpp"

namespace tovrin::core::web {

struct WebError {
  enum class Kind {
    SignedOut,       // 401: no session token, or the service refused it
    NotFound,        // 404: the service answered 404
    Unreachable,     // 503: a transport failure
    Unavailable,     // 503: the service answered 502, 503 or 504
    UpdateRequired,  // 426: the service refuses this version
    Internal,        // 500: anything else
  };
  Kind kind = Kind::Internal;
  std::optional<std::string> min_version;  // UpdateRequired: the problem's `min_version`

  static WebError signed_out() { return {Kind::SignedOut, std::nullopt}; }
  static WebError not_found() { return {Kind::NotFound, std::nullopt}; }
  static WebError unreachable() { return {Kind::Unreachable, std::nullopt}; }
  static WebError unavailable() { return {Kind::Unavailable, std::nullopt}; }
  static WebError update_required(std::optional<std::string> min_version) {
    return {Kind::UpdateRequired, std::move(min_version)};
  }
  static WebError internal() { return {Kind::Internal, std::nullopt}; }

  // A failed service call as a page failure. Only an answer with a problem
  // body gives SignedOut, NotFound or UpdateRequired; unreachable,
  // unavailable and unexpected answers are logged.
  static WebError from(const contract::ClientError& error);

  int status() const;
  // The status with an empty body; the error rides in the extensions,
  // replacing one already there.
  http::Response into_response() const;
  void attach_to(http::Response& response) const;

  friend bool operator==(const WebError&, const WebError&) = default;
};

// The WebError a response carries, taken out of it; none when it has none.
std::optional<WebError> take_web_error(http::Response& response);

namespace detail {
// Logs the warning of a page part left out.
void log_missing_part(const contract::ClientError& error, std::string_view part);
}  // namespace detail

// A part of a page that may be left out: the record, or none when its call
// failed (logged with `part`, a short plain-English name); a refused
// session (401) or a required update (426) with a problem body fails the
// whole page.
template <class T>
std::expected<std::optional<T>, WebError> optional(std::expected<T, contract::ClientError> result,
                                                   std::string_view part) {
  if (result) return std::optional<T>(std::move(*result));
  const auto& error = result.error();
  if (error.kind() == contract::ClientError::Kind::Api && (error.status() == 401 || error.status() == 426))
    return std::unexpected(WebError::from(error));
  detail::log_missing_part(error, part);
  return std::optional<T>();
}

}  // namespace tovrin::core::web
