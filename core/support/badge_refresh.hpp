// One refresh of the unread-ticket badge from the service, the wait before
// the next one (the period after a pass that finished, at most 30 s while
// signed out, a doubling back-off from 30 s after failures), and the loop of
// them that keeps the badge fresh while the program runs.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <variant>

#include "contract/client/error.hpp"
#include "core/runtime/task.hpp"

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

// The refresh loop, never ending: a pass at once, then one after each wait
// that next_wait gives, or as soon as the session holds another token than
// the last pass saw (a sign-in, whichever way its token came). A pass while
// signed out asks nothing. `language` gives each pass's page language.
Task<void> keep_fresh(std::shared_ptr<TicketBadge> ticket_badge, std::shared_ptr<const contract::client::ApiClient> api,
                      std::shared_ptr<session::Session> session, std::function<std::string()> language,
                      std::optional<std::string> country, std::chrono::seconds period);

}  // namespace tovrin::core::support
