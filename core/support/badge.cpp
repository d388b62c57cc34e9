#include "core/support/badge.hpp"

#include "core/session/session.hpp"

namespace tovrin::core::support {

void TicketBadge::set_for(session::Session& session, const std::optional<std::string>& token, std::uint32_t count) {
  std::lock_guard lock(lock_);
  if (!token || session.token() != token) return;
  value_.count = count;
  value_.shown = true;
  value_.off = false;
}

void TicketBadge::read_one_for(session::Session& session, const std::optional<std::string>& token) {
  std::lock_guard lock(lock_);
  if (!token || session.token() != token) return;
  if (value_.count > 0) --value_.count;
  value_.shown = true;
  value_.off = false;
}

}  // namespace tovrin::core::support
