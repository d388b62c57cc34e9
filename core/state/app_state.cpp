#include "core/state/app_state.hpp"

#include "contract/client/api_client.hpp"
#include "contract/http/http.hpp"
#include "core/content/media_cache.hpp"
#include "core/game_art/game_art.hpp"
#include "core/i18n/catalog.hpp"
#include "core/matches/download/address.hpp"
#include "core/matches/download/downloads.hpp"
#include "core/matches/download/stopped.hpp"
#include "core/matches/matches.hpp"
#include "core/ports/ports.hpp"
#include "core/session/session.hpp"
#include "core/session/session_file.hpp"
#include "core/showcase/showcase.hpp"
#include "core/state/system_locale.hpp"
#include "core/support/badge.hpp"
#include "core/support/draft.hpp"
#include "core/training/filters_cache.hpp"
#include "core/training/notice_cache.hpp"
#include "core/training/play_target.hpp"
#include "core/web/flash.hpp"
#include "i18n/texts.hpp"

namespace tovrin::core {
namespace {

constexpr std::chrono::seconds kSessionThrottle{1};
constexpr std::size_t kMediaTotalBytes = 64u * 1024 * 1024;
constexpr std::size_t kMediaItemBytes = 8u * 1024 * 1024;
constexpr std::chrono::seconds kMediaLifetime{2700};
constexpr std::chrono::seconds kMediaTimeLimit{30};

}  // namespace

AppState::AppState()
    : texts(std::make_shared<i18n::Texts>(catalog())),
      config(std::make_shared<const LauncherConfig>()),
      session(std::make_shared<session::Session>(
          std::make_shared<session::FileVault>("dev", std::nullopt), kSessionThrottle)),
      opener(std::make_shared<ports::NoOpener>()),
      updates(std::make_shared<ports::NoUpdates>()),
      editor(std::make_shared<ports::NoEditor>()),
      editor_installing(std::make_shared<std::atomic<bool>>(false)),
      game(std::make_shared<ports::NoGameStarter>()),
      setup(std::make_shared<ports::MemorySetupStore>()),
      cs2_finder(std::make_shared<ports::NoCs2Finder>()),
      folder_dialog(std::make_shared<ports::NoFolderDialog>()),
      game_server(std::make_shared<ports::NoGameServer>()),
      game_art(std::make_shared<game_art::GameArt>(std::make_shared<ports::NoGameArt>(), std::nullopt)),
      showcase(showcase::Showcase::create(std::make_shared<ports::NoRenderHelper>(),
                                          std::make_shared<ports::NoGameWatch>(), std::nullopt)),
      matches(matches::Matches::open(std::nullopt, std::make_shared<matches::NoReader>(),
                                     std::make_shared<matches::NoFolders>())),
      demo_picker(std::make_shared<ports::NoDemoPicker>()),
      support_sources(std::make_shared<ports::NoSupportSources>()),
      drafts(std::make_shared<support::Drafts>()),
      ticket_badge(std::make_shared<support::TicketBadge>()),
      filters(std::make_shared<training::FiltersCache>()),
      notices(std::make_shared<training::NoticeCache>()),
      clock(std::make_shared<ports::SystemClock>()),
      flash_slot(std::make_shared<detail::Locked<std::optional<web::Flash>>>()),
      launch_ask_slot(std::make_shared<detail::Locked<std::optional<training::PlayTarget>>>()),
      locale_slot(std::make_shared<detail::Locked<std::string, std::shared_mutex>>()),
      pending(std::make_shared<detail::Locked<Pending>>()),
      media_cache(std::make_shared<content::MediaCache>(kMediaTotalBytes, kMediaItemBytes, kMediaLifetime)) {
  locale_slot->value = "pl";
  if (auto client = matches::download::client(matches::download::user_agent(config->version)))
    downloads = matches::download::Downloads::open(std::nullopt, std::move(*client),
                                                   std::make_shared<matches::download::SystemResolver>());
}

std::expected<AppState, std::string> AppState::create(LauncherConfig config, std::shared_ptr<ports::TokenVault> vault,
                                                      std::shared_ptr<ports::Opener> opener,
                                                      std::shared_ptr<ports::Updates> updates) {
  auto api = contract::ApiClient::public_client(config.api_url, config.version);
  if (!api) return std::unexpected(api.error().display());
  contract::http::Settings media_settings;
  media_settings.timeout = kMediaTimeLimit;
  auto media = contract::http::Client::create(std::move(media_settings));
  if (!media) return std::unexpected(media.error().text);
  auto download_client = matches::download::client(matches::download::user_agent(config.version));
  if (!download_client) return std::unexpected(download_client.error().text);

  AppState state;
  state.api = std::make_shared<const contract::ApiClient>(std::move(*api));
  state.media_client = std::move(*media);
  state.downloads = matches::download::Downloads::open(std::nullopt, std::move(*download_client),
                                                       std::make_shared<matches::download::SystemResolver>());
  state.session = std::make_shared<session::Session>(std::move(vault), kSessionThrottle);
  state.session->restore();
  const auto system = state::system_locale();
  state.locale_slot->value = state::initial_locale(system);
  if (system) state.country = state::country_of(*system);
  state.config = std::make_shared<const LauncherConfig>(std::move(config));
  state.opener = std::move(opener);
  state.updates = std::move(updates);
  return state;
}

void AppState::flash(web::Flash message) const {
  std::lock_guard lock(flash_slot->lock);
  flash_slot->value = std::move(message);
}

std::optional<web::Flash> AppState::take_flash() const {
  std::lock_guard lock(flash_slot->lock);
  return std::exchange(flash_slot->value, std::nullopt);
}

void AppState::ask_launch(training::PlayTarget target) const {
  std::lock_guard lock(launch_ask_slot->lock);
  launch_ask_slot->value = std::move(target);
}

std::optional<training::PlayTarget> AppState::take_launch_ask() const {
  std::lock_guard lock(launch_ask_slot->lock);
  return std::exchange(launch_ask_slot->value, std::nullopt);
}

std::string AppState::locale() const {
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

AppState AppState::with_game_art(std::shared_ptr<ports::GameArtSource> source,
                                 std::optional<std::filesystem::path> data_folder) && {
  game_art = std::make_shared<game_art::GameArt>(std::move(source), data_folder);
  return std::move(*this);
}

AppState AppState::with_matches(std::shared_ptr<const matches::ReadDemo> reader,
                                std::shared_ptr<const matches::MatchFolders> folders,
                                std::optional<std::filesystem::path> data_folder) && {
  std::optional<std::filesystem::path> library;
  if (data_folder) library = *data_folder / "matches";
  matches = matches::Matches::open(std::move(library), std::move(reader), std::move(folders));
  return std::move(*this);
}

AppState AppState::with_demo_picker(std::shared_ptr<ports::DemoPicker> port) && {
  demo_picker = std::move(port);
  return std::move(*this);
}

AppState AppState::with_showcase(std::shared_ptr<ports::RenderHelper> helper, std::shared_ptr<ports::GameWatch> watch,
                                 std::optional<std::filesystem::path> data_folder) && {
  showcase = showcase::Showcase::create(std::move(helper), std::move(watch), std::move(data_folder));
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
