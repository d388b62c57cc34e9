// How a failed call of the service's ticket API becomes what the player
// sees: tickets switched off (a page of its own, the badge off), a refusal
// a form shows beside the input, the service out of reach, or the page
// frame's own error handling.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "contract/client/error.hpp"
#include "contract/problem.hpp"
#include "contract/records/me.hpp"
#include "core/state/app_state.hpp"
#include "core/web/extractors.hpp"
#include "core/web/page.hpp"
#include "core/web/web_error.hpp"

namespace tovrin::core::routes::tickets {

inline constexpr std::string_view kLogTarget = "tovrin_launcher_core::routes::tickets";

namespace refusal {
struct Off {};  // 503 "support.disabled"
struct Rejected {  // 409, 413, 415, 422 or 429 with a problem
  std::uint16_t status = 0;
  contract::Problem problem;
  std::optional<std::uint64_t> retry_after;
};
struct Unavailable {  // no answer, or a 5xx
  contract::ClientError error;
};
struct Other {  // what the page frame makes of the rest
  web::WebError error;
};
}  // namespace refusal
using Refusal = std::variant<refusal::Off, refusal::Rejected, refusal::Unavailable, refusal::Other>;

Refusal classify(contract::ClientError error);

// The notice page shown in place of a ticket page.
struct OffPage {
  web::Shell shell;
  contract::me::Me me;
  std::string title;
  std::string text;
  std::string_view nav = "tickets";
};

// The failure answer of a ticket page without a form: the off page, the
// 429 notice, or a page failure.
web::Page refused(const AppState& state, contract::ClientError error, web::PlayerPage page);
// Tickets switched off: the badge off, and the off page with 503.
web::Page off(const AppState& state, web::PlayerPage page);
web::Page notice(web::PlayerPage page, int status, std::string title, std::string text);

// A rendered page as a handler's answer.
web::Page answered(std::expected<http::Response, web::WebError> rendered);

}  // namespace tovrin::core::routes::tickets
