#include "core/app/state.hpp"

#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <shared_mutex>
#include <string_view>

#include "contract/client/api_client.hpp"
#include "contract/http/http.hpp"
#include "common/log.hpp"
#include "contract/records/support.hpp"
#include "core/caches/filters_cache.hpp"
#include "core/caches/notice_cache.hpp"
#include "core/content/media_cache.hpp"
#include "core/game_art/game_art.hpp"
#include "core/i18n/catalog.hpp"
#include "core/matches/download/address.hpp"
#include "core/matches/download/downloads.hpp"
#include "core/matches/download/stopped.hpp"
#include "core/matches/matches.hpp"
#include "core/ports/play_target.hpp"
#include "core/ports/ports.hpp"
#include "core/session/session.hpp"
#include "core/session/session_file.hpp"
#include "core/showcase/showcase.hpp"
#include "core/state/flash.hpp"
#include "core/state/system_locale.hpp"
#include "core/support/badge.hpp"
#include "core/support/draft.hpp"
#include "i18n/texts.hpp"

namespace tovrin::core::app {
namespace {

constexpr std::chrono::seconds kSessionThrottle{1};
// The total holds eight pictures of the largest kept size: 64 MiB against 8 MiB each.
constexpr std::size_t kMediaTotalBytes = 64u * 1024 * 1024;
constexpr std::size_t kMediaItemBytes = 8u * 1024 * 1024;
// 45 minutes.
constexpr std::chrono::seconds kMediaLifetime{2700};
constexpr std::chrono::seconds kMediaTimeLimit{30};
// A picture larger than this is not read on (one over kMediaItemBytes is served, not kept).
constexpr std::size_t kMediaBodyBytes = 64u * 1024 * 1024;

// TOVRIN_REPLAY_PORT: 1 to 65535 in decimal digits, nothing else.
std::optional<std::uint16_t> replay_port() {
  // Read from the environment on each call, so nothing is remembered between calls.
  const char* text = std::getenv("TOVRIN_REPLAY_PORT");
  if (text == nullptr) return std::nullopt;
  const std::string_view digits(text);
  // Wider than the 16-bit result, so that 70000 still parses and is then turned down by the range
  // check; a number too large even for unsigned comes back as an error.
  unsigned port = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
  // The empty check comes first because front() on an empty view is undefined. Comparing end with
  // the end of the text refuses trailing characters: "8080x" parses as 8080 but stops at the x.
  // Leading zeros pass, so "080" gives 80.
  if (digits.empty() || digits.front() == '+' || error != std::errc() || end != digits.data() + digits.size() ||
      port == 0 || port > 65535)
    return std::nullopt;
  // The range check above makes this narrowing lossless.
  return static_cast<std::uint16_t>(port);
}

}  // namespace

AppState default_state() {
  AppState state;
  state.texts = std::make_shared<i18n::Texts>(catalog());
  state.config = std::make_shared<const LauncherConfig>();
  state.session = std::make_shared<session::Session>(std::make_shared<session::FileVault>("dev", std::nullopt),
                                                     kSessionThrottle);
  state.opener = std::make_shared<ports::NoOpener>();
  state.updates = std::make_shared<ports::NoUpdates>();
  state.editor = std::make_shared<ports::NoEditor>();
  // Held by pointer because an atomic can't be copied, while every copy of the state has to see
  // the same flag.
  state.editor_installing = std::make_shared<std::atomic<bool>>(false);
  state.game = std::make_shared<ports::NoGameStarter>();
  state.setup = std::make_shared<ports::MemorySetupStore>();
  state.cs2_finder = std::make_shared<ports::NoCs2Finder>();
  state.folder_dialog = std::make_shared<ports::NoFolderDialog>();
  state.game_server = std::make_shared<ports::NoGameServer>();
  state.game_art = std::make_shared<game_art::GameArt>(std::make_shared<ports::NoGameArt>(), std::nullopt);
  state.showcase = showcase::Showcase::create(std::make_shared<ports::NoRenderHelper>(),
                                              std::make_shared<ports::NoGameWatch>(), std::nullopt);
  state.matches = matches::Matches::open(std::nullopt, std::make_shared<matches::NoReader>(),
                                         std::make_shared<matches::NoFolders>());
  state.demo_picker = std::make_shared<ports::NoDemoPicker>();
  state.support_sources = std::make_shared<ports::NoSupportSources>();
  state.drafts = std::make_shared<support::Drafts>();
  state.ticket_badge = std::make_shared<support::TicketBadge>();
  state.filters = std::make_shared<caches::FiltersCache>();
  state.notices = std::make_shared<caches::NoticeCache>();
  state.clock = std::make_shared<ports::SystemClock>();
  state.flash_slot = std::make_shared<detail::Locked<std::optional<web::Flash>>>();
  state.launch_ask_slot = std::make_shared<detail::Locked<std::optional<ports::PlayTarget>>>();
  state.locale_slot = std::make_shared<detail::Locked<std::string, std::shared_mutex>>();
  state.pending = std::make_shared<detail::Locked<Pending>>();
  state.media_cache = std::make_shared<content::MediaCache>(kMediaTotalBytes, kMediaItemBytes, kMediaLifetime);
  // The starting locale; create_state overwrites it with one derived from the system's.
  state.locale_slot->value = "pl";
  // This function has no way to report an error, so if the client can't be made, downloads is left
  // as AppState initialises it. create_state treats the same failure as fatal.
  if (auto client = matches::download::client(matches::download::user_agent(state.config->version)))
    state.downloads = matches::download::Downloads::open(std::nullopt, std::move(*client),
                                                         std::make_shared<matches::download::SystemResolver>());
  return state;
}

// Everything that can return an error runs first, so a failure leaves before any state is built or
// the session restored. The error is the display text of whichever client could not be created.
std::expected<AppState, std::string> create_state(LauncherConfig config, std::shared_ptr<ports::TokenVault> vault,
                                                  std::shared_ptr<ports::Opener> opener,
                                                  std::shared_ptr<ports::Updates> updates) {
  auto api = contract::ApiClient::public_client(config.api_url, config.version);
  if (!api) return std::unexpected(api.error().display());
  contract::http::Settings media_settings;
  media_settings.timeout = kMediaTimeLimit;
  media_settings.max_redirects = 10;
  media_settings.max_body_bytes = kMediaBodyBytes;
  auto media = contract::http::Client::create(std::move(media_settings));
  if (!media) return std::unexpected(media.error().text);
  // Made from the caller's version, whereas the client in default_state carries the version of a
  // default LauncherConfig.
  auto download_client = matches::download::client(matches::download::user_agent(config.version));
  if (!download_client) return std::unexpected(download_client.error().text);

  // The assignments below replace defaults; whatever is not assigned, such as the game starter,
  // setup store and matches, stays as default_state made it.
  AppState state = default_state();
  state.api = std::make_shared<const contract::ApiClient>(std::move(*api));
  state.media_client = std::move(*media);
  state.downloads = matches::download::Downloads::open(std::nullopt, std::move(*download_client),
                                                       std::make_shared<matches::download::SystemResolver>());
  state.session = std::make_shared<session::Session>(std::move(vault), kSessionThrottle);
  // Must follow the assignment above, so that the restore works on the caller's vault and not on
  // the default "dev" one.
  state.session->restore();
  const auto system = state::system_locale();
  state.locale_slot->value = state::initial_locale(system);
  // Without a system locale the country keeps its default, while initial_locale still picks a
  // language.
  if (system) state.country = state::country_of(*system);
  // Moved only here, since the clients above still read api_url and version from it.
  state.config = std::make_shared<const LauncherConfig>(std::move(config));
  state.opener = std::move(opener);
  state.updates = std::move(updates);
  return state;
}

std::shared_ptr<const matches::download::ResolveHost> replay_resolver(const LauncherConfig& config) {
  // Both conditions are required: a Dev build pointed at a remote service, or another channel on
  // loopback, gets the system resolver even when the port is set.
  const bool development = config.channel == Channel::Dev && contract::support::is_loopback_url(config.api_url);
  // With the variable at 9000 and both development conditions met, the result is
  // LoopbackReplayHosts(9000); an unset or malformed port falls through to the system resolver.
  if (const auto port = replay_port(); port && development) {
    common::log::info("tovrin_launcher_core::matches::download",
                      "demo downloads go to the development service's replay host on loopback",
                      {{"port", std::to_string(*port)}});
    return std::make_shared<matches::download::LoopbackReplayHosts>(*port);
  }
  return std::make_shared<matches::download::SystemResolver>();
}

std::shared_ptr<matches::Matches> open_matches(std::shared_ptr<const matches::ReadDemo> reader,
                                               std::shared_ptr<const matches::MatchFolders> folders,
                                               std::optional<std::filesystem::path> data_folder) {
  // Stays empty when there is no data folder, which opens the matches without a library path, as
  // default_state does. A data folder of /data gives /data/matches.
  std::optional<std::filesystem::path> library;
  if (data_folder) library = *data_folder / "matches";
  return matches::Matches::open(std::move(library), std::move(reader), std::move(folders));
}

}  // namespace tovrin::core::app
