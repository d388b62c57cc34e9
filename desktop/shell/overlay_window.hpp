// The in-game overlay's window: an undecorated, transparent webview window
// kept above the others, without a taskbar entry, built hidden and never
// destroyed. It shows only pages of the local page server; other addresses
// are refused without opening anything. Everything here runs on the main
// thread.
#pragma once

#include <expected>
#include <functional>
#include <optional>
#include <string>

#include "desktop/shell/dialog.hpp"

namespace tovrin::desktop::shell {

struct OverlaySettings {
  std::string title;
  std::string first_url;
  std::string base_url;  // "http://127.0.0.1:<port>"
  // A page finished loading.
  std::function<void()> page_loaded;
  // The window manager asked to close the window; it stays.
  std::function<void()> close_requested;
  // A page asked for an event ("overlay:hide", ...).
  std::function<void(const std::string& event)> emit;
  // What the chooser of a page's file field says.
  FieldTexts field_texts;
};

struct Area {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const Area&, const Area&) = default;
};

std::expected<void, std::string> open_overlay_window(OverlaySettings settings);

bool overlay_exists();
std::expected<bool, std::string> overlay_visible();
std::expected<void, std::string> show_overlay();
std::expected<void, std::string> focus_overlay();
std::expected<void, std::string> hide_overlay();
// Position and size in the screen's pixels.
std::expected<void, std::string> place_overlay(Area area);
std::expected<void, std::string> load_overlay(const std::string& url);

// The monitor under the pointer; none when the point is on no monitor.
std::expected<std::optional<Area>, std::string> monitor_under_pointer();
// None when the screen names no primary monitor.
std::expected<std::optional<Area>, std::string> primary_monitor();

}  // namespace tovrin::desktop::shell
