// The account pages on the signed-in page server against the fake web
// service, in English.
#pragma once

#include <string>
#include <string_view>

#include "core/tests/signed_in_pages.hpp"

namespace tovrin::core::routes::account::testing {

inline std::size_t count(std::string_view text, std::string_view part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// The text from the first `from` on to the next `to` after it (empty when
// `from` is missing).
inline std::string between(std::string_view text, std::string_view from, std::string_view to) {
  const auto start = text.find(from);
  if (start == std::string_view::npos) return {};
  const auto end = text.find(to, start + from.size());
  return std::string(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

class AccountPages : public test_pages::SignedInPages {
 protected:
  AccountPages() { english = true; }
};

}  // namespace tovrin::core::routes::account::testing
