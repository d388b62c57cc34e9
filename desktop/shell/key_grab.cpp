#include "desktop/shell/key_grab.hpp"

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <dlfcn.h>
#include <poll.h>
#include <unistd.h>

#include <mutex>
#include <thread>

#include "desktop/shell/app.hpp"

namespace tovrin::desktop::shell {
namespace {

struct Xlib {
  decltype(&XOpenDisplay) open_display;
  decltype(&XCloseDisplay) close_display;
  decltype(&XDefaultRootWindow) root_window;
  decltype(&XKeysymToKeycode) keysym_to_keycode;
  decltype(&XGrabKey) grab_key;
  decltype(&XUngrabKey) ungrab_key;
  decltype(&XSync) sync;
  decltype(&XPending) pending;
  decltype(&XNextEvent) next_event;
  decltype(&XConnectionNumber) connection_number;
  decltype(&XSetErrorHandler) set_error_handler;

  bool load() {
    if (open_display) return true;
    void* lib = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return false;
    auto get = [lib](auto& fn, const char* name) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(::dlsym(lib, name));
      return fn != nullptr;
    };
    bool all = get(close_display, "XCloseDisplay") && get(root_window, "XDefaultRootWindow") &&
               get(keysym_to_keycode, "XKeysymToKeycode") && get(grab_key, "XGrabKey") &&
               get(ungrab_key, "XUngrabKey") && get(sync, "XSync") && get(pending, "XPending") &&
               get(next_event, "XNextEvent") && get(connection_number, "XConnectionNumber") &&
               get(set_error_handler, "XSetErrorHandler") && get(open_display, "XOpenDisplay");
    if (!all) open_display = nullptr;
    return all;
  }
};

// The shortcut holds whatever the lock keys' state is.
constexpr unsigned kLocks[] = {0u, unsigned(LockMask), unsigned(Mod2Mask), unsigned(LockMask | Mod2Mask)};
constexpr unsigned kModifiers = ControlMask | ShiftMask;

struct Grab {
  Display* display = nullptr;
  KeyCode code = 0;
  int stop[2] = {-1, -1};  // written to end the reader
  std::thread reader;
};

Xlib g_x{};
std::mutex g_mutex;  // over g_grab
Grab* g_grab = nullptr;

bool g_refused = false;
int note_error(Display*, XErrorEvent*) {
  g_refused = true;
  return 0;
}

void ungrab(Display* display, KeyCode code) {
  Window root = g_x.root_window(display);
  for (unsigned locks : kLocks) g_x.ungrab_key(display, code, kModifiers | locks, root);
  g_x.sync(display, False);
}

void read_presses(Grab* grab, std::function<void()> on_press) {
  pollfd fds[2] = {{g_x.connection_number(grab->display), POLLIN, 0}, {grab->stop[0], POLLIN, 0}};
  while (true) {
    while (g_x.pending(grab->display) > 0) {
      XEvent event;
      g_x.next_event(grab->display, &event);
      if (event.type == KeyPress) post(on_press);
    }
    if (::poll(fds, 2, -1) < 0) return;
    if (fds[1].revents) return;
    if (fds[0].revents & (POLLHUP | POLLERR)) return;
  }
}

}  // namespace

bool grab_shortcut(std::function<void()> on_press) {
  std::lock_guard lock(g_mutex);
  if (g_grab || !g_x.load()) return false;
  Display* display = g_x.open_display(nullptr);
  if (!display) return false;
  KeyCode code = g_x.keysym_to_keycode(display, XK_Caps_Lock);
  if (code == 0) {
    g_x.close_display(display);
    return false;
  }
  // Another program's grab comes back as an error event, not a result.
  // The handler is Xlib's one for every connection: GDK's comes back after.
  g_refused = false;
  auto previous = g_x.set_error_handler(&note_error);
  Window root = g_x.root_window(display);
  for (unsigned locks : kLocks)
    g_x.grab_key(display, code, kModifiers | locks, root, True, GrabModeAsync, GrabModeAsync);
  g_x.sync(display, False);
  g_x.set_error_handler(previous);
  auto* grab = new Grab{display, code, {-1, -1}, {}};
  if (g_refused || ::pipe(grab->stop) != 0) {
    ungrab(display, code);
    g_x.close_display(display);
    delete grab;
    return false;
  }
  grab->reader = std::thread(read_presses, grab, std::move(on_press));
  g_grab = grab;
  return true;
}

bool release_shortcut() {
  std::lock_guard lock(g_mutex);
  if (!g_grab) return false;
  Grab* grab = g_grab;
  g_grab = nullptr;
  char byte = 0;
  [[maybe_unused]] auto written = ::write(grab->stop[1], &byte, 1);
  grab->reader.join();
  ungrab(grab->display, grab->code);
  g_x.close_display(grab->display);
  ::close(grab->stop[0]);
  ::close(grab->stop[1]);
  delete grab;
  return true;
}

}  // namespace tovrin::desktop::shell
