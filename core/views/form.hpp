// Helpers shared by the form actions of the training section: the flash
// key of a refused service call and the percent-encoding of one address
// segment.
#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "contract/client/error.hpp"

namespace tovrin::core::views {

// The flash key of a refused form action: "error-rate_limited" for a 429
// problem answer, else the error key of the first listed problem code the
// answer carries (compared exactly); none for anything else.
std::optional<std::string> refusal(const contract::ClientError& error, std::span<const std::string_view> codes);
inline std::optional<std::string> refusal(const contract::ClientError& error,
                                          std::initializer_list<std::string_view> codes) {
  return refusal(error, std::span<const std::string_view>(codes.begin(), codes.size()));
}

// One address segment: letters, digits and "-._~" kept, every other byte %XX.
std::string segment(std::string_view text);

}  // namespace tovrin::core::views
