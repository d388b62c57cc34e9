// The overlay's global shortcut, Ctrl+Shift+CapsLock: held only while the
// game runs, its press toggles the overlay.
#pragma once

#include <functional>
#include <memory>
#include <mutex>

namespace tovrin::desktop::game::shortcut {

// How the keys are held: the shell's grab on the X server in the program.
struct Keys {
  // Grabs the shortcut; on_press runs at each press. False when refused.
  std::function<bool(std::function<void()> on_press)> grab;
  std::function<bool()> release;
};

class Plugin {
 public:
  // Built with nothing held.
  Plugin(Keys keys, std::function<void()> on_press);

  // Logs "overlay shortcut registered", or the warning with the refusal.
  bool register_shortcut();
  // Lets it go when it is held; logs "overlay shortcut unregistered".
  void unregister_shortcut();
  bool registered() const;

 private:
  Keys keys_;
  std::function<void()> on_press_;
  mutable std::mutex mutex_;
  bool registered_ = false;
};

std::shared_ptr<Plugin> plugin(Keys keys, std::function<void()> on_press);

}  // namespace tovrin::desktop::game::shortcut
