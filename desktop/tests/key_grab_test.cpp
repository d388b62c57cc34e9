// The overlay shortcut's grab on real X servers: it is made on the server
// the launcher's window is on, whatever $DISPLAY says and whatever that
// display's name has come to lead to, and a signal that interrupts its
// reader's wait does not end it. Runs under tests/xvfb.sh and
// tests/isolated.sh, where X is reached through its socket files only.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <thread>

#include "common/spawn.hpp"
#include "desktop/shell/grab_display.hpp"
#include "desktop/shell/key_grab.hpp"

// Last: Xlib's macros (None, Bool, Status) would break what follows them.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <gtk/gtk.h>

// GTK, GLib and D-Bus keep memory to the program's end on purpose: with two
// frames kept of each allocation, a suppression of their modules matches
// only what they allocated themselves.
extern "C" const char* __asan_default_options() { return "malloc_context_size=2"; }
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libgtk-3.so\nleak:libgdk-3.so\nleak:libglib-2.0.so\nleak:libgobject-2.0.so\nleak:libdbus-1.so\n"
         "leak:libfontconfig.so\n";
}

namespace {

namespace fs = std::filesystem;
namespace shell = tovrin::desktop::shell;
using namespace std::chrono_literals;

// Turns the main loop (where presses arrive) until `done` holds, or fails
// after a bound far past what a loaded machine takes.
bool turn_until(const std::function<bool()>& done, std::chrono::seconds limit = 30s) {
  for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    if (done()) return true;
    std::this_thread::sleep_for(10ms);
  }
  return done();
}

// Where X's socket file of a display ":<n>" lies.
fs::path socket_of(const std::string& display) { return "/tmp/.X11-unix/X" + display.substr(1); }

// A descriptor bound to the abstract socket address of `display`'s server,
// or -1 where that is taken (the server is in this network namespace).
int abstract_socket(const std::string& display, bool connect) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string name = socket_of(display).string();
  std::memcpy(address.sun_path + 1, name.data(), name.size());
  const auto size = static_cast<socklen_t>(sizeof(sa_family_t) + 1 + name.size());
  auto* at = reinterpret_cast<sockaddr*>(&address);
  if ((connect ? ::connect(fd, at, size) : ::bind(fd, at, size)) == 0) return fd;
  ::close(fd);
  return -1;
}

// Whether the server of `display` is reached past its file, by its abstract
// socket, as clients in its own network namespace reach it.
bool reached_past_its_file(const std::string& display) {
  int fd = abstract_socket(display, true);
  if (fd >= 0) ::close(fd);
  return fd >= 0;
}

// Another X server of this test's own, ended with it. It picks a free number
// by the abstract socket addresses of this network namespace, where the
// window's server's is held for the while, so that it takes another.
struct OtherServer {
  pid_t pid = -1;
  std::string display;

  explicit OtherServer(const std::string& beside) {
    const int held = abstract_socket(beside, false);
    start();
    if (held >= 0) ::close(held);
  }
  void start() {
    int out[2];
    if (::pipe(out) != 0) return;
    common::Command command("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-noreset", "-screen", "0", "640x480x24"});
    command.output = out[1];
    command.error = common::kDevNull;
    auto started = common::spawn(command);
    ::close(out[1]);
    if (started) {
      pid = *started;
      // It writes its number once it takes connections.
      std::string number;
      pollfd wait{out[0], POLLIN, 0};
      char c = 0;
      while (number.find('\n') == std::string::npos && ::poll(&wait, 1, 60000) > 0 && ::read(out[0], &c, 1) == 1)
        number += c;
      if (number.find('\n') != std::string::npos) display = ":" + number.substr(0, number.find('\n'));
    }
    ::close(out[0]);
  }
  ~OtherServer() {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
  }
};

bool g_refused = false;
int note_error(Display*, XErrorEvent*) {
  g_refused = true;
  return 0;
}

// Whether another client holds Ctrl+Shift+CapsLock on the server `name`
// leads to: a grab of it from here is refused.
bool held_on(const std::string& name) {
  Display* display = XOpenDisplay(name.c_str());
  if (!display) return false;
  Window root = DefaultRootWindow(display);
  KeyCode code = XKeysymToKeycode(display, XK_Caps_Lock);
  g_refused = false;
  auto previous = XSetErrorHandler(&note_error);
  XGrabKey(display, code, ControlMask | ShiftMask, root, True, GrabModeAsync, GrabModeAsync);
  XSync(display, False);
  const bool held = g_refused;
  if (!held) XUngrabKey(display, code, ControlMask | ShiftMask, root);
  XSync(display, False);
  XSetErrorHandler(previous);
  XCloseDisplay(display);
  return held;
}

// The keys pressed and let go on the server `name` leads to, as a keyboard does.
void press_on(const std::string& name) {
  Display* display = XOpenDisplay(name.c_str());
  ASSERT_NE(display, nullptr) << name;
  for (KeySym key : {XK_Control_L, XK_Shift_L, XK_Caps_Lock})
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), True, CurrentTime);
  for (KeySym key : {XK_Caps_Lock, XK_Shift_L, XK_Control_L})
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), False, CurrentTime);
  XSync(display, False);
  XCloseDisplay(display);
}

std::set<std::string> threads() {
  std::set<std::string> out;
  for (const auto& entry : fs::directory_iterator("/proc/self/task")) out.insert(entry.path().filename().string());
  return out;
}

std::atomic<int> g_signals{0};
void count_signal(int) { ++g_signals; }

class KeyGrab : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!std::getenv("DISPLAY") || !gtk_init_check(nullptr, nullptr)) return;
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_widget_show(window_);
    shell::grab_on_display_of(window_);
    display_ = gdk_display_get_name(gtk_widget_get_display(window_));
  }

  void SetUp() override {
    if (!window_) GTEST_SKIP() << "no X server here: the test runs under tests/xvfb.sh";
    ASSERT_FALSE(held_on(display_)) << "the shortcut is held before the test";
  }
  void TearDown() override {
    shell::release_shortcut();
    if (window_) ::setenv("DISPLAY", display_.c_str(), 1);
  }

  static inline GtkWidget* window_ = nullptr;
  static inline std::string display_;
};

TEST_F(KeyGrab, is_made_on_the_windows_server_whatever_DISPLAY_names) {
  OtherServer other(display_);
  ASSERT_FALSE(other.display.empty()) << "no second X server";
  ::setenv("DISPLAY", other.display.c_str(), 1);
  int presses = 0;
  ASSERT_TRUE(shell::grab_shortcut([&] { ++presses; }));
  EXPECT_TRUE(held_on(display_)) << "the window's server " << display_;
  EXPECT_FALSE(held_on(other.display)) << "$DISPLAY's server " << other.display;
  press_on(display_);
  EXPECT_TRUE(turn_until([&] { return presses == 1; })) << presses << " presses seen";
  EXPECT_TRUE(shell::release_shortcut());
  EXPECT_FALSE(held_on(display_));
}

TEST_F(KeyGrab, is_refused_where_the_windows_display_name_leads_to_another_server) {
  if (reached_past_its_file(display_)) GTEST_SKIP() << "X is reached by its abstract socket here, which no file replaces";
  OtherServer other(display_);
  ASSERT_FALSE(other.display.empty()) << "no second X server";
  // As a server of the same number in another network namespace does: its
  // socket takes the place of the window's server's. Put back at the end.
  const fs::path ours = socket_of(display_);
  const fs::path kept = ours.string() + ".kept";
  ASSERT_EQ(::link(ours.c_str(), kept.c_str()), 0) << std::strerror(errno);
  ASSERT_EQ(::rename(socket_of(other.display).c_str(), ours.c_str()), 0) << std::strerror(errno);
  const bool grabbed = shell::grab_shortcut([] {});
  const bool held_there = held_on(display_);  // the name now leads to the other server
  ::rename(kept.c_str(), ours.c_str());
  EXPECT_FALSE(grabbed);
  EXPECT_FALSE(held_there) << "the keys are held on the server the name leads to now";
  EXPECT_FALSE(held_on(display_)) << "the keys are held on the window's server";
}

TEST_F(KeyGrab, outlives_a_signal_that_interrupts_its_readers_wait) {
  struct sigaction action {};
  action.sa_handler = &count_signal;
  ::sigemptyset(&action.sa_mask);
  struct sigaction previous {};
  ASSERT_EQ(::sigaction(SIGUSR1, &action, &previous), 0);
  const auto before = threads();
  int presses = 0;
  ASSERT_TRUE(shell::grab_shortcut([&] { ++presses; }));
  std::set<std::string> started;
  for (const auto& tid : threads())
    if (!before.contains(tid)) started.insert(tid);
  ASSERT_EQ(started.size(), 1u) << "the grab's reader among the new threads";
  const std::string reader = *started.begin();

  press_on(display_);
  ASSERT_TRUE(turn_until([&] { return presses == 1; })) << presses << " presses seen";
  // Once the reader waits in poll (system call 7), the signal interrupts it.
  auto in_poll = [&] {
    std::ifstream file("/proc/self/task/" + reader + "/syscall");
    std::string call;
    return (file >> call) && call == "7";
  };
  ASSERT_TRUE(turn_until(in_poll)) << "the reader never waited in poll";
  const int signals = g_signals;
  ASSERT_EQ(::syscall(SYS_tgkill, ::getpid(), std::stoi(reader), SIGUSR1), 0);
  ASSERT_TRUE(turn_until([&] { return g_signals > signals; })) << "the signal was not handled";

  press_on(display_);
  EXPECT_TRUE(turn_until([&] { return presses == 2; })) << presses << " presses seen after the signal";
  EXPECT_TRUE(shell::release_shortcut());
  ::sigaction(SIGUSR1, &previous, nullptr);
}

}  // namespace
