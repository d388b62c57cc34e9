// Stopping the game server and the render helper before a sign-out, a reset
// of the game set-up or after a refused session.
#pragma once

#include <chrono>
#include <memory>

#include "core/runtime/task.hpp"

namespace tovrin::core::ports {
class GameServer;
}
namespace tovrin::core::showcase {
class Showcase;
}

namespace tovrin::core::server {

// Well inside a page request's 30 s limit, so the page that waits still
// answers with its flash and redirect.
inline constexpr std::chrono::seconds kShutdownWait{5};

// Runs the GameServer port's shutdown and the showcase's end of the render
// helper at once on the blocking pool and waits for both, at most `wait`;
// work still running then goes on in the background. Never fails: a job
// that throws is logged.
Task<void> shutdown(std::shared_ptr<ports::GameServer> game_server, std::shared_ptr<showcase::Showcase> showcase,
                    std::chrono::nanoseconds wait = kShutdownWait);

}  // namespace tovrin::core::server
