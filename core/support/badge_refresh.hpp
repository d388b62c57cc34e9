// One refresh of the unread-ticket badge from the service, and the wait
// before the next one: the period after a pass that finished, at most 30 s
// while signed out, a doubling back-off from 30 s after failures.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <variant>

#include "contract/client/error.hpp"

namespace tovrin::contract::client {
class ApiClient;
}
namespace tovrin::core::session {
class Session;
}

namespace tovrin::core::support {

class TicketBadge;

struct Done {};
struct Skipped {};
struct Failed {
  contract::ClientError error;
};
using Refreshed = std::variant<Done, Skipped, Failed>;

// Blocking: one request to the service while signed in, in the page
// language and with the visitor country; it ends at once when stop is
// requested (a failure, which leaves the badge as it was).
Refreshed refresh(TicketBadge& badge, const contract::client::ApiClient& api, session::Session& session,
                  std::string_view language, const std::optional<std::string>& country, std::stop_token stop);

namespace badge {
std::chrono::seconds next_wait(const Refreshed& outcome, std::uint32_t failures, std::chrono::seconds period);
}

}  // namespace tovrin::core::support
