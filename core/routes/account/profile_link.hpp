// A profile address from the service as a link: only one that begins with
// "https://"; anything else stays plain text on the page.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tovrin::core::routes::account {

inline std::optional<std::string> profile_link(std::string_view url) {
  if (!url.starts_with("https://")) return std::nullopt;
  return std::string(url);
}

}  // namespace tovrin::core::routes::account
