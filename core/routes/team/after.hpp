// The end of every team action: its one service call's outcome as a flash
// and the redirect to the team page, or the failure of the request.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "contract/client/error.hpp"
#include "core/state/app_state.hpp"

namespace tovrin::core::web {
class Page;
}

namespace tovrin::core::routes::team {

// The service's code a refusal shows as a flash: of a 422 the first
// "name.invalid" or "role.invalid" among its field errors (fields in name
// order), else its code; of a 429 "rate_limited"; of any other status one
// of the team refusals. None for every other failure.
std::optional<std::string> refusal_code(const contract::ClientError& error);

// A success flashes `success`; a refusal flashes its code's message (or
// "error-unknown"); both redirect (303) to the team page. Any other failure
// is the request's failure.
web::Page after(const AppState& state, const std::expected<void, contract::ClientError>& outcome,
                std::string_view success);

}  // namespace tovrin::core::routes::team
