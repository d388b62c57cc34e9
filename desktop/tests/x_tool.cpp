// A test tool for the program's windows under Xvfb: asks a window to close
// the way a window manager does (WM_DELETE_WINDOW), or saves the screen as
// a PNG file and tells how many colours it holds, or tells whether another
// program holds Ctrl+Shift+CapsLock (exit 0 and "free" when it could be
// grabbed here, 1 and "taken" when not), or watches a window come up: from
// when a window of that name is on the screen until it shows a page (more
// than two colours), it reads the window again and again and counts the
// readings of one colour alone, the bare window, other than the bare
// screen's own before the window drew (exit 0 when there were none, 1 when
// there were, 2 when no page came in the seconds given).
//   x_tool close <window id>
//   x_tool shot <file.png>
//   x_tool grab ctrl+shift+caps
//   x_tool first-frame <window name> <seconds>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <png.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <unordered_set>
#include <vector>

#include "common/program.hpp"

namespace {

int close_window(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
  return 0;
}

int save_screen(Display* display, const char* file) {
  Window root = DefaultRootWindow(display);
  XWindowAttributes attrs;
  XGetWindowAttributes(display, root, &attrs);
  XImage* image = XGetImage(display, root, 0, 0, attrs.width, attrs.height, AllPlanes, ZPixmap);
  if (!image) return 1;
  FILE* out = std::fopen(file, "wb");
  if (!out) return 1;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) return 1;
  png_init_io(png, out);
  png_set_IHDR(png, info, attrs.width, attrs.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row(static_cast<std::size_t>(attrs.width) * 3);
  std::unordered_set<unsigned long> colours;
  for (int y = 0; y < attrs.height; ++y) {
    for (int x = 0; x < attrs.width; ++x) {
      unsigned long pixel = XGetPixel(image, x, y);
      colours.insert(pixel);
      row[x * 3] = static_cast<png_byte>((pixel & image->red_mask) >> 16);
      row[x * 3 + 1] = static_cast<png_byte>((pixel & image->green_mask) >> 8);
      row[x * 3 + 2] = static_cast<png_byte>(pixel & image->blue_mask);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(out);
  XDestroyImage(image);
  // How many colours the screen shows: a bare window has one or two.
  std::printf("colours %zu\n", colours.size());
  return 0;
}

bool g_refused = false;
int note_error(Display*, XErrorEvent*) {
  g_refused = true;
  return 0;
}

int try_grab(Display* display) {
  Window root = DefaultRootWindow(display);
  KeyCode code = XKeysymToKeycode(display, XK_Caps_Lock);
  XSetErrorHandler(&note_error);
  XGrabKey(display, code, ControlMask | ShiftMask, root, True, GrabModeAsync, GrabModeAsync);
  XSync(display, False);
  const bool taken = g_refused;
  if (!taken) XUngrabKey(display, code, ControlMask | ShiftMask, root);
  XSync(display, False);
  std::printf("%s\n", taken ? "taken" : "free");
  return taken ? 1 : 0;
}

// A top-level window of that name on the screen.
Window shown_window(Display* display, const char* name) {
  Window root = DefaultRootWindow(display), parent = 0, found = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, root, &root, &parent, &children, &count)) return 0;
  for (unsigned i = 0; i < count && !found; ++i) {
    XWindowAttributes attrs;
    char* title = nullptr;
    if (XGetWindowAttributes(display, children[i], &attrs) && attrs.map_state == IsViewable &&
        XFetchName(display, children[i], &title) && title && std::strcmp(title, name) == 0)
      found = children[i];
    if (title) XFree(title);
  }
  if (children) XFree(children);
  return found;
}

// How many colours the window shows, counted up to three, and the first.
int colours_of(Display* display, Window window, unsigned long& first) {
  XWindowAttributes attrs;
  if (!XGetWindowAttributes(display, window, &attrs) || attrs.map_state != IsViewable) return -1;
  XImage* image = XGetImage(display, window, 0, 0, attrs.width, attrs.height, AllPlanes, ZPixmap);
  if (!image) return -1;
  std::unordered_set<unsigned long> seen;
  first = XGetPixel(image, 0, 0);
  for (int y = 0; y < attrs.height && seen.size() < 3; ++y)
    for (int x = 0; x < attrs.width && seen.size() < 3; ++x) seen.insert(XGetPixel(image, x, y));
  XDestroyImage(image);
  return static_cast<int>(seen.size());
}

bool g_gone = false;
int note_gone(Display*, XErrorEvent*) {
  g_gone = true;
  return 0;
}

int watch_first_frame(Display* display, const char* name, const char* seconds) {
  using clock = std::chrono::steady_clock;
  const auto end = clock::now() + std::chrono::seconds(std::strtol(seconds, nullptr, 10));
  XSetErrorHandler(&note_gone);
  // Until the window draws, the screen shows there what it showed before
  // (the bare screen of the X server), which is no frame of the window's.
  unsigned long before = 0;
  const int screen_colours = colours_of(display, DefaultRootWindow(display), before);
  Window window = 0;
  while (!window && clock::now() < end) {
    window = shown_window(display, name);
    if (!window) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  long readings = 0, bare = 0;
  unsigned long colour = 0, bare_colour = 0;
  while (window && clock::now() < end) {
    g_gone = false;
    const int colours = colours_of(display, window, colour);
    XSync(display, False);
    if (g_gone || colours < 0) break;
    ++readings;
    if (colours == 1 && !(screen_colours == 1 && colour == before) && !bare++) bare_colour = colour;
    if (colours > 2) {
      std::printf("readings %ld, bare %ld (#%06lx)\n", readings, bare, bare_colour);
      return bare == 0 ? 0 : 1;
    }
    // Leaves the program room to draw on a machine of few cores.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  std::printf("no page: %s, readings %ld, bare %ld\n", window ? "the window showed none" : "no window", readings, bare);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  common::start_program();
  if (argc != 3 && !(argc == 4 && std::strcmp(argv[1], "first-frame") == 0)) {
    std::fprintf(stderr,
                 "usage: %s close <window id> | shot <file.png> | grab ctrl+shift+caps | first-frame <name> <seconds>\n",
                 argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 1;
  int status = 2;
  if (std::strcmp(argv[1], "first-frame") == 0)
    status = watch_first_frame(display, argv[2], argv[3]);
  else if (std::strcmp(argv[1], "close") == 0)
    status = close_window(display, static_cast<Window>(std::strtoul(argv[2], nullptr, 0)));
  else if (std::strcmp(argv[1], "shot") == 0)
    status = save_screen(display, argv[2]);
  else if (std::strcmp(argv[1], "grab") == 0)
    status = try_grab(display);
  XCloseDisplay(display);
  return status;
}
