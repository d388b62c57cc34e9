// A UUID as records and paths carry it: read from its text forms, written in
// the hyphenated lower-case form.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace common {

struct Uuid {
  std::array<std::uint8_t, 16> bytes{};

  // The 36-character hyphenated 8-4-4-4-12 form, either letter case.
  static std::optional<Uuid> parse(std::string_view text);
  // Any standard spelling: the hyphenated form, 32 bare digits, hyphenated
  // in braces, or behind "urn:uuid:" (either case).
  static std::optional<Uuid> parse_any(std::string_view text);
  // Lower-case hyphenated form.
  std::string text() const;

  auto operator<=>(const Uuid&) const = default;
};

}  // namespace common
