// The main window: an undecorated webview window that shows only pages of
// the local page server. Other addresses go to the system browser; page
// scripts reach a few window commands through the page bridge, and only
// while the window shows this run's page server.
#pragma once

#include <expected>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "desktop/shell/dialog.hpp"

namespace tovrin::desktop::shell {

struct Sizes {
  int width = 1280;
  int height = 800;
  int min_width = 1024;
  int min_height = 680;
};

// Logical sizes of the primary screen, capped at 1280 x 800 and at least
// 1024 x 680 unless the screen is smaller.
Sizes screen_area();
// The rule for a screen of that logical size.
Sizes sizes_for(int logical_width, int logical_height);

struct MainWindow {
  std::string title;
  std::string first_url;  // the boot address
  std::string base_url;   // "http://127.0.0.1:<port>"
  Sizes sizes;
  // An address that is not the page server's; the page stays.
  std::function<void(const std::string& url)> open_outside;
  // A page other than the boot address finished loading.
  std::function<void()> page_loaded;
  // The window is gone.
  std::function<void()> destroyed;
  // Files of this computer were dropped on the window (on the main thread).
  std::function<void(std::vector<std::filesystem::path> files)> files_dropped;
  // What the chooser of a page's file field says (on the main thread).
  FieldTexts field_texts;
};

// On the main thread.
std::expected<void, std::string> open_main_window(MainWindow settings);

// Callable from any thread; they hand the work to the main loop.
// Points the window at url and brings it forward; "the launcher window is
// closed" when there is none, the parser's text when url is not a URL.
std::expected<void, std::string> navigate(const std::string& url);
// Points the window at url without bringing it forward.
std::expected<void, std::string> load(const std::string& url);
void show();
bool main_window_open();

}  // namespace tovrin::desktop::shell
