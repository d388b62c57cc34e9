/*
 * Shows the overlay in two steps: a press places the window and loads its page, and the window
 * appears only when the page reports that it has loaded. The pending flag joins the two steps, and
 * clearing it cancels a show under way. Follow turns changes in the game's running state into
 * holding or releasing the shortcut, and start() wires window, shortcut and watch together.
 */
#include "desktop/game/overlay.hpp"

#include <boost/url/parse.hpp>

#include <utility>

#include "common/log.hpp"
#include "core/state/flash.hpp"
#include "desktop/game/focus.hpp"
#include "desktop/game/watch.hpp"

namespace tovrin::desktop::game::overlay {
namespace {

constexpr std::string_view kTarget = "tovrin_launcher::game::overlay";

void could_not_show(const std::string& error) {
  common::log::warn(kTarget, "could not show the overlay", {{"error", error}});
}

}  // namespace

Overlay::Overlay(std::string page_url, core::AppState state, std::function<display::DisplayMode()> detect)
    : page_url_(std::move(page_url)), state_(std::move(state)), detect_(std::move(detect)) {}

void Overlay::toggle() {
  if (!window_) {
    common::log::warn(kTarget, "the overlay window is gone");
    return;
  }
  auto visible = window_->visible();
  if (!visible) {
    common::log::warn(kTarget, "could not read the overlay's visibility", {{"error", visible.error()}});
    return;
  }
  // A show still waiting for its page counts as visible, so a second press during the load cancels
  // it.
  if (*visible || pending_.load()) {
    hide_to_game();
    return;
  }
  if (auto shown = show(); !shown) could_not_show(shown.error());
}

std::expected<void, std::string> Overlay::show() {
  const auto mode = detect_ ? detect_() : display::DisplayMode::Unknown;
  common::log::debug(kTarget, "CS2 display mode", {{"mode", std::string(display::debug_name(mode))}});
  state_.set_overlay_fullscreen(mode == display::DisplayMode::Fullscreen);

  std::optional<Area> target;
  auto under = window_->monitor_under_pointer();
  if (!under)
    common::log::warn(kTarget, "could not find the monitor under the cursor", {{"error", under.error()}});
  else
    target = *under;
  // Reached both when the lookup failed and when the pointer is on no monitor. With no primary
  // monitor either, the window is shown without being placed.
  if (!target) {
    auto primary = window_->primary_monitor();
    if (!primary) return std::unexpected(primary.error());
    target = *primary;
  }
  if (target)
    if (auto placed = window_->place(*target); !placed) return placed;

  // Set before the load, since a page_loaded that arrived first would find it false and drop the
  // show. A failed load takes it back, or the next press would hide instead of show.
  pending_.store(true);
  if (auto loaded = window_->load(page_url_); !loaded) {
    pending_.store(false);
    return loaded;
  }
  return {};
}

void Overlay::hide() {
  // Cleared even without a window, so a page that finishes loading later does not bring the
  // overlay up.
  pending_.store(false);
  if (!window_) return;
  if (auto hidden = window_->hide(); !hidden)
    common::log::warn(kTarget, "could not hide the overlay", {{"error", hidden.error()}});
}

void Overlay::hide_to_game() {
  if (window_) {
    auto visible = window_->visible();
    if (visible && *visible) {
      focus::return_to_game();
      hide();
      return;
    }
  }
  if (pending_.load()) focus::return_to_game();
  hide();
}

void Overlay::page_loaded() {
  // The exchange lets one show be used up once. Loads nobody asked to show, such as the hidden
  // window's first page, stop here.
  if (!pending_.exchange(false) || !window_) return;
  auto shown = window_->show();
  if (shown) shown = window_->focus();
  if (!shown) could_not_show(shown.error());
}

Follow::Follow(std::shared_ptr<shortcut::Plugin> shortcut, std::function<void()> hide, core::AppState state)
    : shortcut_(std::move(shortcut)), hide_(std::move(hide)), state_(std::move(state)) {}

void Follow::operator()(bool running) {
  // last_ starts false, so a first report of "not running" does nothing.
  if (running == last_) return;
  last_ = running;
  if (running) {
    // The exchange runs only after a refusal, and warned_ is not set back, so one Follow flashes
    // at most once across several game starts.
    if (!shortcut_->register_shortcut() && !warned_.exchange(true))
      state_.flash(core::web::Flash("flash-error-overlay-shortcut"));
    return;
  }
  shortcut_->unregister_shortcut();
  hide_();
}

}  // namespace tovrin::desktop::game::overlay

namespace tovrin::desktop::game {

std::expected<overlay::Started, std::string> start(overlay::StartArgs args) {
  using namespace overlay;
  const std::string url = args.base_url + "/overlay";
  if (auto parsed = boost::urls::parse_absolute_uri(url); !parsed) return std::unexpected(parsed.error().message());

  auto shown = std::make_shared<Overlay>(url, args.state, args.detect);
  // The callbacks hold weak pointers because the overlay owns the window; a strong one kept by the
  // window would form a cycle.
  std::weak_ptr<Overlay> weak = shown;
  WindowEvents events;
  events.page_loaded = [weak] {
    if (auto o = weak.lock()) o->page_loaded();
  };
  events.close_requested = [weak] {
    if (auto o = weak.lock()) o->hide_to_game();
  };
  events.emit = [weak, show_main = args.show_main](const std::string& event) {
    auto o = weak.lock();
    if (!o) return;
    if (event == "overlay:hide") o->hide_to_game();
    else if (event == "overlay:show-main" && show_main) show_main();
  };
  auto window = args.make_window(url, std::move(events));
  if (!window) return std::unexpected(window.error());
  shown->attach(std::move(*window));

  auto keys = std::make_shared<shortcut::Plugin>(args.keys, [weak] {
    if (auto o = weak.lock()) o->toggle();
  });
  // Shared because Follow holds an atomic and cannot be copied, while std::function needs a
  // copyable callable. The overlay is looked up inside the posted work, so one that is gone by
  // then is skipped.
  auto follow = std::make_shared<Follow>(keys, [weak, post = args.post] {
    post([weak] {
      if (auto o = weak.lock()) o->hide();
    });
  }, args.state);
  watch::follow(*args.runtime, args.watch, [follow](bool running) { (*follow)(running); });
  return Started{std::move(shown), std::move(keys)};
}

}  // namespace tovrin::desktop::game
