#include "core/support/badge_refresh.hpp"

#include <algorithm>
#include <utility>

#include "common/log.hpp"
#include "contract/client/api_client.hpp"
#include "core/session/session.hpp"
#include "core/support/badge.hpp"

namespace tovrin::core::support {

Refreshed refresh(TicketBadge& badge, const contract::client::ApiClient& api, session::Session& session,
                  std::string_view language, const std::optional<std::string>& country, std::stop_token stop) {
  auto token = session.token();
  if (!token) return Skipped{};
  const auto generation = badge.generation();
  contract::client::RequestContext ctx;
  ctx.token = token;
  ctx.accept_language = std::string(language);
  ctx.visitor_country = country;
  ctx.stop = std::move(stop);
  auto answer = api.support_tickets(ctx);
  // A sign-in or sign-out meanwhile makes the answer stale.
  const auto now = session.memory();
  auto guard = badge.lock();
  if (guard->generation != generation || now != token) return Skipped{};
  if (answer) {
    guard->count = answer->unread_count;
    guard->shown = true;
    return Done{};
  }
  const auto& error = answer.error();
  const auto status = error.status();
  auto empty = [&] {
    guard->count = 0;
    guard->shown = false;
    return Done{};
  };
  if (status == 401 || status == 403 || status == 404) return empty();
  if (status == 503 && error.problem() && error.problem()->code == "support.disabled") return empty();
  if (error.kind() == contract::ClientError::Kind::Transport || (status && *status >= 500 && *status <= 599))
    return Failed{error};
  common::log::warn("tovrin_launcher_core::support::badge", "the unread tickets were refused",
                    {{"error", error.display()}});
  return Done{};
}

namespace badge {

std::chrono::seconds next_wait(const Refreshed& outcome, std::uint32_t failures, std::chrono::seconds period) {
  constexpr std::chrono::seconds kShort{30};
  if (std::holds_alternative<Done>(outcome)) return period;
  if (std::holds_alternative<Skipped>(outcome)) return std::min(period, kShort);
  const std::uint32_t doublings = std::min<std::uint32_t>(std::max<std::uint32_t>(failures, 1) - 1, 16);
  const std::chrono::seconds backoff = kShort * (std::int64_t{1} << doublings);
  return period >= backoff ? backoff : period;
}

}  // namespace badge
}  // namespace tovrin::core::support
