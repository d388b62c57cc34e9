// The one error type of page handlers. As a response it is the case's
// status with no body, carrying the error for the error layer.
#pragma once

#include <optional>
#include <string>

#include "contract/client/error.hpp"
#include "core/http/router.hpp"
#include "core/state/app_state.hpp"

namespace tovrin::core::web {

struct WebError {
  enum class Kind { SignedOut, NotFound, UpdateRequired, ServiceUnavailable, ServiceUnreachable, Internal };
  Kind kind = Kind::Internal;
  std::optional<std::string> min_version;  // update required: the service's minimum

  static WebError not_found() { return {Kind::NotFound, std::nullopt}; }
  static WebError internal() { return {Kind::Internal, std::nullopt}; }
  static WebError signed_out() { return {Kind::SignedOut, std::nullopt}; }
  // A failed service call as a page failure; unreachable, unavailable and
  // unexpected answers are logged.
  static WebError from(const contract::ClientError& error);

  int status() const;
  http::Response into_response() const;
};

// The page error layer: a response that carries a WebError becomes an
// error page of its status.
http::Layer render_errors(const AppState& state);

}  // namespace tovrin::core::web
