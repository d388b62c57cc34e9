// What a play request asks for: a set, or an arena with an optional lineup.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "common/uuid.hpp"

namespace tovrin::core::ports {

struct PlaySet {
  common::Uuid id;
  friend bool operator==(const PlaySet&, const PlaySet&) = default;
};
struct PlayArena {
  std::string arena;
  std::optional<std::string> lineup;
  friend bool operator==(const PlayArena&, const PlayArena&) = default;
};

struct PlayTarget {
  std::variant<PlaySet, PlayArena> what;
  friend bool operator==(const PlayTarget&, const PlayTarget&) = default;
};

}  // namespace tovrin::core::ports
