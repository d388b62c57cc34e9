#include "core/support/badge_refresh.hpp"

#include <algorithm>
#include <utility>

#include "common/log.hpp"
#include "contract/client/api_client.hpp"
#include "core/session/session.hpp"
#include "core/support/badge.hpp"

namespace tovrin::core::support {
namespace {

constexpr std::string_view kTarget = "tovrin_launcher_core::support::badge";

}  // namespace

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
    guard->off = false;
    return Done{};
  }
  const auto& error = answer.error();
  const auto status = error.status();
  auto empty = [&] {
    guard->count = 0;
    guard->shown = false;
    guard->off = true;
    return Done{};
  };
  if (status == 401 || status == 403 || status == 404) return empty();
  if (status == 503 && error.problem() && error.problem()->code == "support.disabled") return empty();
  if (error.kind() == contract::ClientError::Kind::Transport || (status && *status >= 500 && *status <= 599))
    return Failed{error};
  common::log::warn(kTarget, "the unread tickets were refused", {{"error", error.display()}});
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

Task<void> keep_fresh(std::shared_ptr<TicketBadge> ticket_badge, std::shared_ptr<const contract::client::ApiClient> api,
                      std::shared_ptr<session::Session> session, std::function<std::string()> language,
                      std::optional<std::string> country, std::chrono::seconds period) {
  // How often the session is looked at while the loop waits: a read of a
  // token in memory, no request.
  constexpr std::chrono::seconds kLook{1};
  std::uint32_t failures = 0;
  std::chrono::seconds wait{0};
  // The session as the last pass began: a sign-in during that pass, or
  // just after it, ends the wait at once.
  auto seen = session->memory();
  while (true) {
    for (auto left = wait; left > std::chrono::seconds::zero() && session->memory() == seen; left -= kLook)
      co_await sleep_for(std::min(left, kLook));
    seen = session->memory();
    Refreshed outcome = Skipped{};
    if (session->signed_in())
      co_await blocking([&](std::stop_token stop) {
        outcome = refresh(*ticket_badge, *api, *session, language(), country, std::move(stop));
      });
    if (const auto* failed = std::get_if<Failed>(&outcome)) {
      if (failures < UINT32_MAX) ++failures;
      if (failures == 1)
        common::log::warn(kTarget, "the unread tickets could not be counted", {{"error", failed->error.display()}});
      else
        common::log::debug(kTarget, "the unread tickets could not be counted",
                           {{"error", failed->error.display()}, {"failures", std::to_string(failures)}});
    } else {
      failures = 0;
    }
    wait = badge::next_wait(outcome, failures, period);
  }
}

}  // namespace tovrin::core::support
