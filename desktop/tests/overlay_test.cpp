/*
 * Checks the overlay's show and hide cycle, first on the overlay alone and then wired to the
 * shortcut and the game watch. A toggle on a hidden window places it, loads the page and leaves
 * the show pending; page_loaded then shows it, and another toggle, pending or shown, hides it. The
 * follower turns game starts and ends into grabs and releases of the shortcut, and hides the
 * overlay when a run ends. The window and the keys are in-memory fakes, so a page counts as loaded
 * only when a test reports it.
 */
#include <gtest/gtest.h>

#include "desktop/game/overlay.hpp"

#include <chrono>
#include <thread>

#include "core/app/state.hpp"
#include "core/state/flash.hpp"
#include "core/runtime/runtime.hpp"
#include "desktop/game/watch.hpp"

namespace tovrin::desktop::game::overlay {
namespace {

using shell::Area;
using Result = std::expected<void, std::string>;

// An overlay window in memory: what is shown, where, and at which page.
class FakeWindow final : public Window {
 public:
  bool shown = false;
  bool focused = false;
  int shows = 0;
  std::optional<Area> placed;
  std::vector<std::string> loads;
  // The two default areas differ, so the area placed tells which monitor was used. Each answer can
  // fail, hold an area, or succeed with none.
  std::expected<std::optional<Area>, std::string> pointer = std::optional<Area>(Area{1920, 0, 2560, 1440});
  std::expected<std::optional<Area>, std::string> primary = std::optional<Area>(Area{0, 0, 1920, 1080});
  bool visibility_fails = false;
  bool load_fails = false;

  std::expected<bool, std::string> visible() override {
    if (visibility_fails) return std::unexpected(std::string("no answer"));
    return shown;
  }
  Result show() override {
    shown = true;
    ++shows;
    return {};
  }
  Result focus() override {
    focused = true;
    return {};
  }
  Result hide() override {
    shown = focused = false;
    return {};
  }
  Result place(Area area) override {
    placed = area;
    return {};
  }
  Result load(const std::string& url) override {
    if (load_fails) return std::unexpected(std::string("no view"));
    loads.push_back(url);
    return {};
  }
  std::expected<std::optional<Area>, std::string> monitor_under_pointer() override { return pointer; }
  std::expected<std::optional<Area>, std::string> primary_monitor() override { return primary; }
};

constexpr const char* kPage = "http://127.0.0.1:5000/overlay";

struct Shown {
  core::AppState state = core::app::default_state();
  std::shared_ptr<FakeWindow> window = std::make_shared<FakeWindow>();
  display::DisplayMode mode = display::DisplayMode::Unknown;
  // Built last, as it uses the members above. The function reads mode anew at each call, so a test
  // can change it between toggles; it points back at this object, which must therefore stay where
  // it is.
  Overlay overlay{kPage, state, [this] { return mode; }};
  Shown() { overlay.attach(window); }
};

TEST(Overlay, a_toggle_loads_the_list_over_the_pointers_monitor_and_shows_it_once_loaded) {
  Shown s;
  s.overlay.toggle();
  EXPECT_TRUE(s.overlay.pending());
  EXPECT_FALSE(s.window->shown);
  EXPECT_EQ(s.window->placed, (Area{1920, 0, 2560, 1440}));
  EXPECT_EQ(s.window->loads, (std::vector<std::string>{kPage}));
  s.overlay.page_loaded();
  EXPECT_TRUE(s.window->shown);
  EXPECT_TRUE(s.window->focused);
  EXPECT_FALSE(s.overlay.pending());
  // A page opened inside the overlay shows nothing again.
  s.overlay.page_loaded();
  EXPECT_EQ(s.window->shows, 1);
  s.overlay.toggle();
  EXPECT_FALSE(s.window->shown);
  EXPECT_EQ(s.window->loads.size(), 1u);
}

TEST(Overlay, a_toggle_while_the_page_loads_hides_it_and_the_late_load_shows_nothing) {
  Shown s;
  s.overlay.toggle();
  // The second toggle cancels the pending show, so the page_loaded that follows finds nothing to
  // show.
  s.overlay.toggle();
  EXPECT_FALSE(s.overlay.pending());
  s.overlay.page_loaded();
  EXPECT_FALSE(s.window->shown);
  EXPECT_EQ(s.window->shows, 0);
  // The next press shows it again from a fresh load.
  s.overlay.toggle();
  s.overlay.page_loaded();
  EXPECT_TRUE(s.window->shown);
  EXPECT_EQ(s.window->loads.size(), 2u);
}

TEST(Overlay, the_primary_monitor_stands_in_when_the_pointer_gives_none) {
  struct Case {
    std::expected<std::optional<Area>, std::string> pointer;
    std::expected<std::optional<Area>, std::string> primary;
    std::optional<Area> placed;
    bool loads;
  };
  const Area primary{0, 0, 1920, 1080};
  // A pointer that fails and one that gives no area both fall back to the primary monitor. If that
  // succeeds without an area, the page still loads where the window is; if it fails, the toggle
  // ends before the load and nothing is pending.
  const Case cases[] = {
      {std::unexpected(std::string("no pointer")), std::optional<Area>(primary), primary, true},
      {std::optional<Area>(), std::optional<Area>(primary), primary, true},
      {std::optional<Area>(), std::optional<Area>(), std::nullopt, true},  // kept where it was
      {std::optional<Area>(), std::unexpected(std::string("no display")), std::nullopt, false},
  };
  for (const auto& c : cases) {
    Shown s;
    s.window->pointer = c.pointer;
    s.window->primary = c.primary;
    s.overlay.toggle();
    EXPECT_EQ(s.window->placed, c.placed);
    EXPECT_EQ(!s.window->loads.empty(), c.loads);
    EXPECT_EQ(s.overlay.pending(), c.loads);
  }
}

TEST(Overlay, failures_leave_it_hidden_and_ready_for_the_next_press) {
  Shown s;
  s.window->load_fails = true;
  s.overlay.toggle();
  EXPECT_FALSE(s.overlay.pending());
  s.window->load_fails = false;
  // The toggle needs to know whether the window is visible, so a failed answer ends it with no
  // load. The next toggle loads normally, so neither failure left anything behind that blocks it.
  s.window->visibility_fails = true;
  s.overlay.toggle();
  EXPECT_TRUE(s.window->loads.empty());
  s.window->visibility_fails = false;
  s.overlay.toggle();
  EXPECT_EQ(s.window->loads.size(), 1u);

  Overlay without{kPage, s.state, {}};
  without.toggle();  // no window: logged, nothing else
  without.hide_to_game();
  EXPECT_FALSE(without.pending());
}

TEST(Overlay, each_show_stores_the_games_display_mode_for_the_pages) {
  Shown s;
  // The expected value changes at each step, so one left over from the step before would fail.
  // Unknown counts as not fullscreen.
  for (auto [mode, full] : {std::pair{display::DisplayMode::Fullscreen, true}, {display::DisplayMode::Windowed, false},
                            {display::DisplayMode::Fullscreen, true}, {display::DisplayMode::Unknown, false}}) {
    s.mode = mode;
    s.overlay.toggle();
    EXPECT_EQ(s.state.overlay_fullscreen(), full) << display::debug_name(mode);
    // Without this hide the next toggle would hide the overlay instead of showing it.
    s.overlay.hide_to_game();
  }
}

// Keys that grab as told, and count.
struct Keys {
  bool grants = true;
  int grabs = 0;
  int releases = 0;
  std::function<void()> press;
  shortcut::Keys keys() {
    return {[this](std::function<void()> on_press) {
              ++grabs;
              // The press is stored only when the grab is granted, so a test can call it only
              // after a successful grab.
              if (grants) press = std::move(on_press);
              return grants;
            },
            [this] {
              ++releases;
              return true;
            }};
  }
};

TEST(OverlayShortcut, is_held_while_the_game_runs_and_a_refusal_is_flashed_once_per_run) {
  Keys keys;
  keys.grants = false;
  auto state = core::app::default_state();
  auto plugin = shortcut::plugin(keys.keys(), [] {});
  int hides = 0;
  Follow follow(plugin, [&] { ++hides; }, state);
  follow(false);  // no change from the start
  EXPECT_EQ(keys.grabs, 0);
  // Each run sends true twice, yet the grab is tried only at the change: three runs give three
  // grabs and three hides, though none was granted.
  for (int run = 0; run < 3; ++run) {
    follow(true);
    follow(true);
    follow(false);
  }
  EXPECT_EQ(keys.grabs, 3);
  EXPECT_EQ(keys.releases, 0);  // never held
  EXPECT_EQ(hides, 3);
  auto flash = state.take_flash();
  ASSERT_TRUE(flash);
  EXPECT_EQ(flash->key, "flash-error-overlay-shortcut");
  EXPECT_FALSE(state.take_flash());

  keys.grants = true;
  follow(true);
  EXPECT_TRUE(plugin->registered());
  EXPECT_FALSE(plugin->register_shortcut() && keys.grabs != 4);  // held once
  follow(false);
  EXPECT_FALSE(plugin->registered());
  EXPECT_EQ(keys.releases, 1);
  EXPECT_FALSE(state.take_flash());
}

TEST(OverlayShortcut, the_press_toggles_the_overlay_and_its_pages_events_reach_it) {
  auto state = core::app::default_state();
  core::Runtime runtime{core::Runtime::Options{.workers = 1, .blocking_threads = 1}};
  auto watch = GameWatchState::create();
  auto window = std::make_shared<FakeWindow>();
  WindowEvents events;
  std::string built_at;
  Keys keys;
  int mains = 0;
  StartArgs args;
  args.base_url = "http://127.0.0.1:5000";
  args.state = state;
  args.watch = watch;
  args.runtime = &runtime;
  // Keeps the events handed to the window, so the test can play the page's part and report loads,
  // messages and close requests itself.
  args.make_window = [&](const std::string& url, WindowEvents given) -> std::expected<std::shared_ptr<Window>, std::string> {
    built_at = url;
    events = std::move(given);
    return window;
  };
  args.keys = keys.keys();
  args.detect = [] { return display::DisplayMode::Windowed; };
  // Runs posted work at once on the calling thread, so no main loop is needed.
  args.post = [](std::function<void()> fn) { fn(); };
  args.show_main = [&] { ++mains; };
  auto started = start(args);
  ASSERT_TRUE(started) << started.error();
  EXPECT_EQ(built_at, kPage);
  EXPECT_FALSE(started->shortcut->registered());

  watch->write(true);
  // The shortcut follows the watch's change with a delay, so it is polled every 10 ms for up to
  // about 5 seconds. keys.press is empty until the grab.
  for (int i = 0; i < 500 && !started->shortcut->registered(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(started->shortcut->registered());
  keys.press();
  events.page_loaded();
  EXPECT_TRUE(window->shown);
  events.emit("overlay:hide");
  EXPECT_FALSE(window->shown);
  keys.press();
  events.page_loaded();
  events.close_requested();  // refused: hidden instead
  EXPECT_FALSE(window->shown);
  events.emit("overlay:show-main");
  EXPECT_EQ(mains, 1);

  keys.press();
  events.page_loaded();
  watch->write(false);
  for (int i = 0; i < 500 && started->shortcut->registered(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // The release and the hide are awaited separately, as seeing the first does not prove that the
  // second has happened.
  for (int i = 0; i < 500 && window->shown; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(started->shortcut->registered());
  EXPECT_FALSE(window->shown);

  args.base_url = "not an address";
  // The earlier start filled this. Once cleared, it shows that a bad base address is refused
  // before a window is made.
  built_at.clear();
  EXPECT_FALSE(start(args));
  EXPECT_TRUE(built_at.empty());
}

}  // namespace
}  // namespace tovrin::desktop::game::overlay
