// The in-game overlay over CS2: its window shown over the monitor under the
// pointer on the shortcut, hidden again by the shortcut, by its pages'
// "overlay:hide" or when the game stops; and the shortcut held only while
// the game runs. The window is reached through `Window`, the shell's
// overlay window in the program.
#pragma once

#include <atomic>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/state/app_state.hpp"
#include "desktop/game/display.hpp"
#include "desktop/game/shortcut.hpp"
#include "desktop/shell/overlay_window.hpp"

namespace tovrin::core {
class Runtime;
}

namespace tovrin::desktop::game {
class GameWatchState;
}

namespace tovrin::desktop::game::overlay {

using shell::Area;

// The overlay window's operations, on the main thread.
class Window {
 public:
  virtual ~Window() = default;
  virtual std::expected<bool, std::string> visible() = 0;
  virtual std::expected<void, std::string> show() = 0;
  virtual std::expected<void, std::string> focus() = 0;
  virtual std::expected<void, std::string> hide() = 0;
  virtual std::expected<void, std::string> place(Area area) = 0;
  virtual std::expected<void, std::string> load(const std::string& url) = 0;
  // None when the pointer is on no monitor.
  virtual std::expected<std::optional<Area>, std::string> monitor_under_pointer() = 0;
  // None when there is no primary monitor.
  virtual std::expected<std::optional<Area>, std::string> primary_monitor() = 0;
};

// What the window tells the overlay.
struct WindowEvents {
  std::function<void()> page_loaded;
  std::function<void()> close_requested;
  std::function<void(const std::string& event)> emit;
};
// Builds the window at the page address, hidden.
using WindowMaker =
    std::function<std::expected<std::shared_ptr<Window>, std::string>(const std::string& url, WindowEvents events)>;

// The overlay's state: a show under way until its page has loaded. On the
// main thread, except `pending`.
class Overlay {
 public:
  // `detect` reads the game's display mode at each show.
  Overlay(std::string page_url, core::AppState state, std::function<display::DisplayMode()> detect);
  void attach(std::shared_ptr<Window> window) { window_ = std::move(window); }

  // The shortcut's action.
  void toggle();
  void hide();
  // Hides, and hands the focus back when it was showing or about to.
  void hide_to_game();
  // A page of the window finished loading.
  void page_loaded();
  bool pending() const { return pending_.load(); }

 private:
  std::expected<void, std::string> show();

  std::string page_url_;
  core::AppState state_;
  std::function<display::DisplayMode()> detect_;
  std::shared_ptr<Window> window_;
  std::atomic<bool> pending_{false};
};

// The game watch's follower: the shortcut while the game runs, the flash
// "flash-error-overlay-shortcut" at most once per run when it is refused,
// and the overlay hidden when the game stops (through `hide`, which hands
// the work to the main thread).
class Follow {
 public:
  Follow(std::shared_ptr<shortcut::Plugin> shortcut, std::function<void()> hide, core::AppState state);
  void operator()(bool running);

 private:
  std::shared_ptr<shortcut::Plugin> shortcut_;
  std::function<void()> hide_;
  core::AppState state_;
  bool last_ = false;
  std::atomic<bool> warned_{false};
};

struct Started {
  std::shared_ptr<Overlay> overlay;
  std::shared_ptr<shortcut::Plugin> shortcut;
};

struct StartArgs {
  std::string base_url;  // the page server's, without a trailing "/"
  core::AppState state;
  std::shared_ptr<GameWatchState> watch;
  core::Runtime* runtime = nullptr;
  WindowMaker make_window;
  shortcut::Keys keys;
  std::function<display::DisplayMode()> detect;
  // Runs work on the main thread.
  std::function<void(std::function<void()>)> post;
  // "overlay:show-main": the start-up code's answer.
  std::function<void()> show_main;
};

}  // namespace tovrin::desktop::game::overlay

namespace tovrin::desktop::game {

// Builds the overlay window at "<base>/overlay", hidden, and follows the
// game watch; an error when the address does not parse or the window
// cannot be built (then nothing follows the game).
std::expected<overlay::Started, std::string> start(overlay::StartArgs args);

}  // namespace tovrin::desktop::game
