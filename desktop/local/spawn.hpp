// Named, detached threads of the game-server service.
#pragma once

#include <functional>
#include <string_view>

namespace tovrin::desktop::local {

// Starts `body` on a detached thread named `name` (cut to the system's 15
// bytes). When the thread cannot start, logs `failure` at error level with
// the system error and gives false.
bool spawn(std::string_view name, std::function<void()> body,
           std::string_view failure = "a thread of the local server did not start");

}  // namespace tovrin::desktop::local
