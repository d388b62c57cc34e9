// The one shared state of the core, handed to every page handler, layer and
// background task. Every member is a shared handle (the country a short
// copied text), so copies see the same services, caches and slots. It builds
// nothing: core/app/ makes the state (app::create_state, or
// app::default_state for a core without a desktop); the desktop then puts
// its port adapters in place with the with_* setters before the router is
// built, and no member is replaced after that.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <utility>

#include "core/config/launcher_config.hpp"
#include "core/state/pending.hpp"

namespace tovrin::contract::client {
class ApiClient;
}
namespace tovrin::contract::http {
class Client;
}
namespace tovrin::i18n {
class Texts;
}

namespace tovrin::core {
namespace web {
struct Flash;
}
namespace caches {
class FiltersCache;
class NoticeCache;
}  // namespace caches
namespace session {
class Session;
}
namespace ports {
struct PlayTarget;
class Opener;
class Updates;
class Editor;
class GameStarter;
class SetupStore;
class Cs2Finder;
class FolderDialog;
class GameServer;
class DemoPicker;
class SupportSources;
class Clock;
}  // namespace ports
namespace matches {
class Matches;
namespace download {
class Downloads;
}
}  // namespace matches
namespace game_art {
class GameArt;
}
namespace showcase {
class Showcase;
}
namespace support {
class Drafts;
class TicketBadge;
}  // namespace support
namespace content {
class MediaCache;
}

namespace detail {
// A value behind its own lock, held for a copy or a swap only.
template <class T, class Mutex = std::mutex>
struct Locked {
  mutable Mutex lock;
  T value{};
};
}  // namespace detail

struct AppState {
  std::shared_ptr<const contract::client::ApiClient> api;
  std::shared_ptr<i18n::Texts> texts;
  std::shared_ptr<const LauncherConfig> config;
  std::shared_ptr<session::Session> session;
  std::shared_ptr<ports::Opener> opener;
  std::shared_ptr<ports::Updates> updates;
  std::shared_ptr<ports::Editor> editor;
  std::shared_ptr<std::atomic<bool>> editor_installing;
  std::shared_ptr<ports::GameStarter> game;
  std::shared_ptr<ports::SetupStore> setup;
  std::shared_ptr<ports::Cs2Finder> cs2_finder;
  std::shared_ptr<ports::FolderDialog> folder_dialog;
  std::shared_ptr<ports::GameServer> game_server;
  std::shared_ptr<game_art::GameArt> game_art;
  std::shared_ptr<showcase::Showcase> showcase;
  std::shared_ptr<matches::Matches> matches;
  std::shared_ptr<matches::download::Downloads> downloads;
  std::shared_ptr<ports::DemoPicker> demo_picker;
  std::shared_ptr<ports::SupportSources> support_sources;
  std::shared_ptr<support::Drafts> drafts;
  std::shared_ptr<support::TicketBadge> ticket_badge;
  std::shared_ptr<caches::FiltersCache> filters;
  std::shared_ptr<caches::NoticeCache> notices;
  std::shared_ptr<ports::Clock> clock;
  std::shared_ptr<detail::Locked<std::optional<web::Flash>>> flash_slot;
  std::shared_ptr<detail::Locked<std::optional<ports::PlayTarget>>> launch_ask_slot;
  std::shared_ptr<detail::Locked<std::string, std::shared_mutex>> locale_slot;
  std::shared_ptr<detail::Locked<Pending>> pending;
  std::shared_ptr<const contract::http::Client> media_client;
  std::shared_ptr<content::MediaCache> media_cache;
  std::optional<std::string> country;  // the visitor country, two upper-case letters

  // The slots' operations below need the slots in place (app/ puts them).

  // The one-shot message for the next page; a second replaces the first.
  void flash(web::Flash message) const;
  std::optional<web::Flash> take_flash() const;
  void ask_launch(ports::PlayTarget target) const;
  std::optional<ports::PlayTarget> take_launch_ask() const;
  // The page language code. set_locale does not check it: callers choose.
  std::string locale() const;
  void set_locale(std::string_view code) const;
  bool overlay_fullscreen() const;
  void set_overlay_fullscreen(bool on) const;
  // Runs fn on Pending under its lock; fn must not block.
  template <class F>
  decltype(auto) with_pending(F&& fn) const {
    std::lock_guard guard(pending->lock);
    return std::forward<F>(fn)(pending->value);
  }

  // The desktop's adapters, and the services made over them (core/app/),
  // in place of the defaults, before the router is built.
  AppState with_editor(std::shared_ptr<ports::Editor> port) &&;
  AppState with_setup(std::shared_ptr<ports::SetupStore> store, std::shared_ptr<ports::Cs2Finder> finder) &&;
  AppState with_folder_dialog(std::shared_ptr<ports::FolderDialog> port) &&;
  AppState with_game_art(std::shared_ptr<game_art::GameArt> service) &&;
  AppState with_matches(std::shared_ptr<matches::Matches> library) &&;
  AppState with_demo_picker(std::shared_ptr<ports::DemoPicker> port) &&;
  AppState with_showcase(std::shared_ptr<showcase::Showcase> service) &&;
  AppState with_downloads(std::shared_ptr<matches::download::Downloads> downloads) &&;
  AppState with_game_server(std::shared_ptr<ports::GameServer> port) &&;
  AppState with_game(std::shared_ptr<ports::GameStarter> port) &&;
  AppState with_support_sources(std::shared_ptr<ports::SupportSources> port) &&;
};

}  // namespace tovrin::core
