// The global shortcut: Ctrl+Shift+CapsLock grabbed on the X server's root
// window through Xlib, which is opened at run time so that the program
// starts where there is none (Wayland without Xwayland, tests).
#pragma once

#include <functional>

namespace tovrin::desktop::shell {

// Grabs the shortcut and calls on_press on the main thread at each press.
// False when Xlib or the X server cannot be had, or the grab is refused.
bool grab_shortcut(std::function<void()> on_press);

}  // namespace tovrin::desktop::shell
