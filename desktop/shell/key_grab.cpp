#include "desktop/shell/key_grab.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <dlfcn.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "common/hex.hpp"
#include "common/log.hpp"
#include "common/random.hpp"
#include "desktop/shell/app.hpp"
#include "desktop/shell/grab_display.hpp"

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
  decltype(&XInternAtom) intern_atom;
  decltype(&XGetWindowProperty) get_window_property;
  decltype(&XChangeProperty) change_property;
  decltype(&XFree) free;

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
               get(set_error_handler, "XSetErrorHandler") && get(intern_atom, "XInternAtom") &&
               get(get_window_property, "XGetWindowProperty") && get(change_property, "XChangeProperty") &&
               get(free, "XFree") && get(open_display, "XOpenDisplay");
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

constexpr std::string_view kTarget = "tovrin_launcher::shell";
// The property that marks the launcher's window for the grab's connection.
constexpr const char* kMarkName = "_TOVRIN_SHORTCUT_MARK";

// The launcher window's X server, as grab_on_display_of noted it.
struct Target {
  std::string display;  // empty: no X window noted
  Window window = 0;
  std::string mark;
};

Xlib g_x{};
std::mutex g_mutex;  // over g_grab and g_target
Grab* g_grab = nullptr;
Target g_target;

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

// Whether the connection reaches the server of the noted window: the
// window is there and carries the mark. A window of that number missing
// comes back as an error event, which note_error takes.
bool shows_mark(Display* display, const Target& target) {
  Atom name = g_x.intern_atom(display, kMarkName, True);
  if (name == 0) return false;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  const int read = g_x.get_window_property(display, target.window, name, 0, 64, False, XA_STRING, &type, &format,
                                           &count, &left, &data);
  const bool same = read == Success && !g_refused && data && format == 8 &&
                    std::string_view(reinterpret_cast<const char*>(data), count) == target.mark;
  if (data) g_x.free(data);
  return same;
}

void read_presses(Grab* grab, std::function<void()> on_press) {
  pollfd fds[2] = {{g_x.connection_number(grab->display), POLLIN, 0}, {grab->stop[0], POLLIN, 0}};
  while (true) {
    while (g_x.pending(grab->display) > 0) {
      XEvent event;
      g_x.next_event(grab->display, &event);
      if (event.type == KeyPress) post(on_press);
    }
    // A signal handled on this thread interrupts the wait, not the grab.
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[1].revents) return;
    if (fds[0].revents & (POLLHUP | POLLERR)) return;
  }
}

}  // namespace

void grab_on_display_of(GtkWidget* widget) {
  GdkDisplay* display = gtk_widget_get_display(widget);
  GdkWindow* window = gtk_widget_get_window(widget);
  if (!GDK_IS_X11_DISPLAY(display) || !window) return;
  std::array<std::uint8_t, 16> bytes{};
  if (!common::random_bytes(bytes)) return;
  const std::string mark = common::hex_lower(bytes);
  std::lock_guard lock(g_mutex);
  if (!g_x.load()) return;
  // Set on GDK's own connection, on the main thread as GDK wants, and on
  // the server before a grab may look for it.
  Display* xdisplay = gdk_x11_display_get_xdisplay(display);
  const Window xwindow = GDK_WINDOW_XID(window);
  g_x.change_property(xdisplay, xwindow, g_x.intern_atom(xdisplay, kMarkName, False), XA_STRING, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(mark.data()), static_cast<int>(mark.size()));
  g_x.sync(xdisplay, False);
  g_target = {gdk_display_get_name(display), xwindow, mark};
}

bool grab_shortcut(std::function<void()> on_press) {
  std::lock_guard lock(g_mutex);
  if (g_grab || !g_x.load()) return false;
  Display* display = g_x.open_display(g_target.display.empty() ? nullptr : g_target.display.c_str());
  if (!display) return false;
  KeyCode code = g_x.keysym_to_keycode(display, XK_Caps_Lock);
  if (code == 0) {
    g_x.close_display(display);
    return false;
  }
  // Another program's grab, and a window that is not there, come back as
  // error events, not results. The handler is Xlib's one for every
  // connection: GDK's comes back after.
  g_refused = false;
  auto previous = g_x.set_error_handler(&note_error);
  if (!g_target.display.empty() && !shows_mark(display, g_target)) {
    g_x.set_error_handler(previous);
    g_x.close_display(display);
    common::log::warn(kTarget, "the shortcut's connection reaches another X server than the launcher window's",
                      {{"display", g_target.display}});
    return false;
  }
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
