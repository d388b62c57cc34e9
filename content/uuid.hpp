// A UUID as the content records carry it: read from its text forms, written
// in the hyphenated lower-case form.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tovrin::content {

struct Uuid {
  std::array<std::uint8_t, 16> bytes{};

  // Hyphenated 8-4-4-4-12 (either case), 32 bare digits, braced or "urn:uuid:".
  static std::optional<Uuid> parse(std::string_view text);
  std::string to_string() const;
  friend bool operator==(const Uuid&, const Uuid&) = default;
};

}  // namespace tovrin::content
