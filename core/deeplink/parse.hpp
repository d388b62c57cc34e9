// Links of the program's own schemes, tovrin:// and qorva://, that bring the
// player back from the system browser: a sign-in code, a streaming
// platform's answer to a creator connection, a team invite. Pure: no state,
// no input or output.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "contract/records/creators.hpp"

namespace tovrin::core::deeplink {

struct Auth {
  std::string code;  // never empty
  friend bool operator==(const Auth&, const Auth&) = default;
};

struct CreatorCallback {
  contract::creators::CreatorPlatform platform;
  // Each absent or not empty.
  std::optional<std::string> code;
  std::optional<std::string> state;
  std::optional<std::string> error;
  friend bool operator==(const CreatorCallback&, const CreatorCallback&) = default;
};

struct TeamJoin {
  std::string code;  // 16 ASCII letters, digits, "-" or "_"
  friend bool operator==(const TeamJoin&, const TeamJoin&) = default;
};

using DeepLink = std::variant<Auth, CreatorCallback, TeamJoin>;

// The link, or none when it is not one the program acts on.
std::optional<DeepLink> parse(std::string_view link);

// Exactly 16 bytes, each an ASCII letter, digit, "-" or "_".
bool is_invite_code(std::string_view text);

}  // namespace tovrin::core::deeplink
