// The global shortcut: Ctrl+Shift+CapsLock grabbed on the X server's root
// window through Xlib, which is opened at run time so that the program
// starts where there is none (Wayland without Xwayland, tests). Held only
// between a grab and its release.
#pragma once

#include <functional>

namespace tovrin::desktop::shell {

// Grabs the shortcut and calls on_press on the main thread at each press
// (not at the release of the keys). False when Xlib or the X server cannot
// be had, the grab is refused, or the shortcut is already held.
bool grab_shortcut(std::function<void()> on_press);

// Lets the shortcut go; false when it was not held. Callable from any
// thread.
bool release_shortcut();

}  // namespace tovrin::desktop::shell
