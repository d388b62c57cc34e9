#include "desktop/shell/key_grab.hpp"

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <dlfcn.h>
#include <poll.h>

#include <thread>

#include "desktop/shell/app.hpp"

namespace tovrin::desktop::shell {
namespace {

struct Xlib {
  decltype(&XOpenDisplay) open_display;
  decltype(&XDefaultRootWindow) root_window;
  decltype(&XKeysymToKeycode) keysym_to_keycode;
  decltype(&XGrabKey) grab_key;
  decltype(&XSelectInput) select_input;
  decltype(&XSync) sync;
  decltype(&XPending) pending;
  decltype(&XNextEvent) next_event;
  decltype(&XConnectionNumber) connection_number;
  decltype(&XSetErrorHandler) set_error_handler;

  bool load() {
    void* lib = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return false;
    auto get = [lib](auto& fn, const char* name) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(::dlsym(lib, name));
      return fn != nullptr;
    };
    return get(open_display, "XOpenDisplay") && get(root_window, "XDefaultRootWindow") &&
           get(keysym_to_keycode, "XKeysymToKeycode") && get(grab_key, "XGrabKey") &&
           get(select_input, "XSelectInput") && get(sync, "XSync") && get(pending, "XPending") &&
           get(next_event, "XNextEvent") && get(connection_number, "XConnectionNumber") &&
           get(set_error_handler, "XSetErrorHandler");
  }
};

bool g_refused = false;
int note_error(Display*, XErrorEvent*) {
  g_refused = true;
  return 0;
}

}  // namespace

bool grab_shortcut(std::function<void()> on_press) {
  static Xlib x{};
  if (!x.load()) return false;
  Display* display = x.open_display(nullptr);
  if (!display) return false;
  Window root = x.root_window(display);
  KeyCode code = x.keysym_to_keycode(display, XK_Caps_Lock);
  if (code == 0) return false;
  // Another program's grab comes back as an error event, not a result.
  x.set_error_handler(&note_error);
  // The shortcut holds whatever the lock keys' state is.
  for (unsigned locks : {0u, unsigned(LockMask), unsigned(Mod2Mask), unsigned(LockMask | Mod2Mask)})
    x.grab_key(display, code, ControlMask | ShiftMask | locks, root, True, GrabModeAsync, GrabModeAsync);
  x.sync(display, False);
  if (g_refused) return false;
  std::thread([display, on_press = std::move(on_press)] {
    pollfd p{x.connection_number(display), POLLIN, 0};
    while (true) {
      while (x.pending(display) > 0) {
        XEvent event;
        x.next_event(display, &event);
        if (event.type == KeyPress) post(on_press);
      }
      if (::poll(&p, 1, -1) < 0) return;
      if (p.revents & (POLLHUP | POLLERR)) return;
    }
  }).detach();
  return true;
}

}  // namespace tovrin::desktop::shell
