// Semantic Versioning 2.0.0 versions and their precedence, for the
// self-updater's "is the release newer" test. Build metadata breaks a tie
// last, a version without it being the lesser.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin::desktop::updates {

struct Version {
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  std::uint64_t patch = 0;
  std::vector<std::string> pre;    // dot-separated identifiers
  std::vector<std::string> build;  // dot-separated identifiers

  // Strict form; leading "v" characters are dropped first.
  static std::optional<Version> parse(std::string_view text);
  // The normalised text (no leading "v").
  std::string text() const;

  friend std::strong_ordering operator<=>(const Version& a, const Version& b);
  friend bool operator==(const Version& a, const Version& b) { return (a <=> b) == 0; }
};

}  // namespace tovrin::desktop::updates
