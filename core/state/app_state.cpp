/*
 * Gives access to the small mutable values every copy of the state shares, and puts services in
 * place while the state is being set up. The slot methods are const because they change what a
 * shared handle points to and not the handle, so a change made through one copy is seen by all.
 * The with_ methods replace the handles themselves and so affect only the state they are called
 * on.
 */
#include "core/state/app_state.hpp"

#include "core/ports/play_target.hpp"
#include "core/state/flash.hpp"

namespace tovrin::core {

void AppState::flash(web::Flash message) const {
  std::lock_guard lock(flash_slot->lock);
  flash_slot->value = std::move(message);
}

std::optional<web::Flash> AppState::take_flash() const {
  std::lock_guard lock(flash_slot->lock);
  // Reading and emptying happen under one lock, so two requests at once cannot both get the same
  // message.
  return std::exchange(flash_slot->value, std::nullopt);
}

void AppState::ask_launch(ports::PlayTarget target) const {
  std::lock_guard lock(launch_ask_slot->lock);
  launch_ask_slot->value = std::move(target);
}

std::optional<ports::PlayTarget> AppState::take_launch_ask() const {
  std::lock_guard lock(launch_ask_slot->lock);
  // As with the message, the first taker gets the target and later ones get nothing until another
  // is asked for.
  return std::exchange(launch_ask_slot->value, std::nullopt);
}

std::string AppState::locale() const {
  // Readers share the lock and leave with a copy, so a later set_locale cannot change text already
  // in use.
  std::shared_lock lock(locale_slot->lock);
  return locale_slot->value;
}

void AppState::set_locale(std::string_view code) const {
  std::unique_lock lock(locale_slot->lock);
  locale_slot->value = std::string(code);
}

bool AppState::overlay_fullscreen() const {
  return with_pending([](const Pending& p) { return p.overlay_fullscreen; });
}

void AppState::set_overlay_fullscreen(bool on) const {
  with_pending([on](Pending& p) { p.overlay_fullscreen = on; });
}

// Callable only on a temporary or moved state, which is moved on into the result, so calls can be
// chained and the old object should not be used afterwards.
AppState AppState::with_editor(std::shared_ptr<ports::Editor> port) && {
  editor = std::move(port);
  return std::move(*this);
}

AppState AppState::with_setup(std::shared_ptr<ports::SetupStore> store, std::shared_ptr<ports::Cs2Finder> finder) && {
  setup = std::move(store);
  cs2_finder = std::move(finder);
  return std::move(*this);
}

AppState AppState::with_folder_dialog(std::shared_ptr<ports::FolderDialog> port) && {
  folder_dialog = std::move(port);
  return std::move(*this);
}

AppState AppState::with_game_art(std::shared_ptr<game_art::GameArt> service) && {
  game_art = std::move(service);
  return std::move(*this);
}

AppState AppState::with_matches(std::shared_ptr<matches::Matches> library) && {
  matches = std::move(library);
  return std::move(*this);
}

AppState AppState::with_demo_picker(std::shared_ptr<ports::DemoPicker> port) && {
  demo_picker = std::move(port);
  return std::move(*this);
}

AppState AppState::with_showcase(std::shared_ptr<showcase::Showcase> service) && {
  showcase = std::move(service);
  return std::move(*this);
}

AppState AppState::with_downloads(std::shared_ptr<matches::download::Downloads> value) && {
  downloads = std::move(value);
  return std::move(*this);
}

AppState AppState::with_game_server(std::shared_ptr<ports::GameServer> port) && {
  game_server = std::move(port);
  return std::move(*this);
}

AppState AppState::with_game(std::shared_ptr<ports::GameStarter> port) && {
  game = std::move(port);
  return std::move(*this);
}

AppState AppState::with_support_sources(std::shared_ptr<ports::SupportSources> port) && {
  support_sources = std::move(port);
  return std::move(*this);
}

}  // namespace tovrin::core
