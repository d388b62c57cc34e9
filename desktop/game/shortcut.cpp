/*
 * Holds or releases the global shortcut through the two functions in Keys, and remembers under a
 * mutex whether it is held. Repeated calls in either direction are harmless: the second finds the
 * state already reached and does not call Keys again.
 */
#include "desktop/game/shortcut.hpp"

#include <utility>

#include "common/log.hpp"

namespace tovrin::desktop::game::shortcut {
namespace {
constexpr std::string_view kTarget = "tovrin_launcher::game::shortcut";
}

Plugin::Plugin(Keys keys, std::function<void()> on_press) : keys_(std::move(keys)), on_press_(std::move(on_press)) {}

bool Plugin::register_shortcut() {
  std::lock_guard lock(mutex_);
  if (registered_) return true;
  // An empty grab function counts as a refusal. registered_ stays false, so a later call tries
  // again.
  if (!keys_.grab || !keys_.grab(on_press_)) {
    common::log::warn(kTarget, "could not register the overlay shortcut",
                      {{"error", "Ctrl+Shift+CapsLock is taken by another program or the X server is not there"}});
    return false;
  }
  registered_ = true;
  common::log::info(kTarget, "overlay shortcut registered");
  return true;
}

void Plugin::unregister_shortcut() {
  std::lock_guard lock(mutex_);
  if (!registered_) return;
  // Cleared before the release is tried, so even after a failed release the next registration
  // grabs anew.
  registered_ = false;
  if (!keys_.release || !keys_.release()) {
    common::log::warn(kTarget, "could not unregister the overlay shortcut", {{"error", "the shortcut was not held"}});
    return;
  }
  common::log::info(kTarget, "overlay shortcut unregistered");
}

bool Plugin::registered() const {
  std::lock_guard lock(mutex_);
  return registered_;
}

std::shared_ptr<Plugin> plugin(Keys keys, std::function<void()> on_press) {
  return std::make_shared<Plugin>(std::move(keys), std::move(on_press));
}

}  // namespace tovrin::desktop::game::shortcut
