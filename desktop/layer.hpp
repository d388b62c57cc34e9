// The one shared answer to whether the game on this computer runs inside a
// CrossOver bottle, and in which: the bottle search runs only where the game
// runs inside a bottle (never on this program's platform, Linux), and its
// last result is kept for the opener and the game-server service.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "cs2-local-server/feed.hpp"
#include "cs2-server-link/layer.hpp"

namespace tovrin::core::ports {
class SetupStore;
}

namespace tovrin::desktop {

class LayerAnswer {
 public:
  using Finder = std::function<std::optional<cs2_server_link::Layer>()>;

  LayerAnswer(Finder finder, cs2_local_server::ServerPlatform platform) : finder_(std::move(finder)), platform_(platform) {}

  // This computer's answer: the platform Linux, and a finder over HOME and
  // the CS2 folder of the set-up store. Refreshed once before it is returned.
  static std::shared_ptr<LayerAnswer> for_this_computer(std::shared_ptr<core::ports::SetupStore> store);

  // True when no bottle is needed, or one is needed and found now.
  bool refresh();
  // The bottle found by the last refresh; never searches.
  std::optional<cs2_server_link::Layer> layer() const;
  // Whether the game runs only inside a bottle here.
  bool bottle_only() const { return platform_ == cs2_local_server::ServerPlatform::Crossover; }

 private:
  Finder finder_;
  cs2_local_server::ServerPlatform platform_;
  mutable std::mutex mutex_;
  std::optional<cs2_server_link::Layer> cached_;
};

}  // namespace tovrin::desktop
