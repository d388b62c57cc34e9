// What the account pages share: their log target, counts as Fluent numbers,
// profile links, and the end of a form post that went through.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "contract/client/error.hpp"
#include "core/runtime/task.hpp"
#include "core/state/app_state.hpp"
#include "core/web/page.hpp"

namespace tovrin::core::routes::account {

inline constexpr std::string_view kLogTarget = "tovrin_launcher_core::routes::account";

// The size of a count, for a plural message.
inline std::uint64_t magnitude(std::int64_t n) {
  return n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
}

// A profile address from the service as a link: only one that begins with
// "https://"; anything else stays plain text on the page.
inline std::optional<std::string> profile_link(std::string_view url) {
  if (!url.starts_with("https://")) return std::nullopt;
  return std::string(url);
}

// Stores the flash and sends the player to the page (303).
Task<web::Page> flash_and_show(const AppState& state, std::string_view page, std::string_view flash);

// A removal that went through, or one the service answered 404 with a
// problem: the thing is gone either way.
bool gone(const std::expected<void, contract::ClientError>& removed);

}  // namespace tovrin::core::routes::account
