/*
 * Builds the shared bottle answer and keeps it current: the finder loads the set-up store at each
 * search, so a changed CS2 folder counts from the next refresh on.
 */
#include "desktop/layer.hpp"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/ports/ports.hpp"
#include "cs2-assets/install/install.hpp"

namespace tovrin::desktop {

std::shared_ptr<LayerAnswer> LayerAnswer::for_this_computer(std::shared_ptr<core::ports::SetupStore> store) {
  std::optional<std::filesystem::path> home;
  if (const char* value = std::getenv("HOME"); value && *value) home = value;
  // A missing home, store or CS2 folder ends the search early and counts as no bottle.
  auto finder = [home, store = std::move(store)]() -> std::optional<cs2_server_link::Layer> {
    if (!home || !store) return std::nullopt;
    auto cs2 = store->load().cs2_folder;
    if (!cs2) return std::nullopt;
    cs2_assets::RealFs fs;
    auto found = cs2_server_link::layer::find(fs, *home, *cs2);
    if (auto* layer = std::get_if<cs2_server_link::Layer>(&found)) return *layer;
    return std::nullopt;
  };
  auto answer = std::make_shared<LayerAnswer>(std::move(finder), cs2_local_server::ServerPlatform::Linux);
  answer->refresh();
  return answer;
}

bool LayerAnswer::refresh() {
  if (platform_ != cs2_local_server::ServerPlatform::Crossover) return true;
  // The search runs before the lock is taken, so layer() never waits for it. A search that finds
  // nothing also clears the bottle kept before.
  auto found = finder_();
  const bool ok = found.has_value();
  std::lock_guard lock(mutex_);
  cached_ = std::move(found);
  return ok;
}

std::optional<cs2_server_link::Layer> LayerAnswer::layer() const {
  std::lock_guard lock(mutex_);
  return cached_;
}

}  // namespace tovrin::desktop
