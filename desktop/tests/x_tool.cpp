// A test tool for the program's windows under Xvfb: asks a window to close
// the way a window manager does (WM_DELETE_WINDOW), or saves the screen as
// a PNG file and tells how many colours it holds, or tells whether another
// program holds Ctrl+Shift+CapsLock (exit 0 and "free" when it could be
// grabbed here, 1 and "taken" when not).
//   x_tool close <window id>
//   x_tool shot <file.png>
//   x_tool grab ctrl+shift+caps
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_set>
#include <vector>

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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s close <window id> | shot <file.png> | grab ctrl+shift+caps\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 1;
  int status = 2;
  if (std::strcmp(argv[1], "close") == 0)
    status = close_window(display, static_cast<Window>(std::strtoul(argv[2], nullptr, 0)));
  else if (std::strcmp(argv[1], "shot") == 0)
    status = save_screen(display, argv[2]);
  else if (std::strcmp(argv[1], "grab") == 0)
    status = try_grab(display);
  XCloseDisplay(display);
  return status;
}
