// A UUID as records and paths carry it: read from its text forms, written in
// the hyphenated lower-case form.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace common {

struct Uuid {
  std::array<std::uint8_t, 16> bytes{};

  // The 36-character hyphenated 8-4-4-4-12 form, either letter case.
  static std::optional<Uuid> parse(std::string_view text);
  // Any standard spelling: the hyphenated form, 32 bare digits, hyphenated
  // in braces, or behind "urn:uuid:" (either case).
  static std::optional<Uuid> parse_any(std::string_view text);
  // A fresh random UUID (version 4), or the error of the random source. The
  // kernel's bytes are drawn a page at a time per thread.
  static std::expected<Uuid, std::error_code> random();
  // Lower-case hyphenated form.
  std::string text() const;

  auto operator<=>(const Uuid&) const = default;
};

}  // namespace common
