// The core without a window, for tests: serves the pages on loopback, prints
// its base and boot addresses, prints "open <address>" for each address it
// is asked to open outside, and carries out the deep links it reads on
// standard input, printing "show <path>" for the page each leads to (or
// "ignored" for a text that is no link of the program). SIGINT or SIGTERM
// ends it, with status 0, whether its standard input is still open or not
// and whether its standard output is read or not.
//
// TOVRIN_API_URL and TOVRIN_APP_URL, when set, replace the build's service
// and web-site bases, so tests can point it at a fake service. Support
// bundles read the log files of the folder TOVRIN_SUPPORT_LOGS names and
// scrub the secrets listed one a line in the file TOVRIN_SUPPORT_SECRETS
// names; there is no local server. At start it reads the set-up and secrets
// files of its state folder into its store in memory (and never writes
// them), so a test can start from any set-up; and TOVRIN_DATA_DIR, when set,
// is its data folder (the map-art cache, the match library and its
// downloads, and the showcase's folder; demos are read with the demo
// reader, what an earlier run left queued from the start, no folder is
// watched; there is no render helper). In a
// development build, TOVRIN_REPLAY_PORT makes every replay host's name lead
// to that port of 127.0.0.1, where a test's replay host listens.
#include <poll.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

#include "common/line_output.hpp"
#include "common/log.hpp"
#include "common/program.hpp"
#include "core/game_art/game_art.hpp"
#include "core/i18n/refresh.hpp"
#include "core/matches/download/downloads.hpp"
#include "core/matches/download/stopped.hpp"
#include "core/matches/matches.hpp"
#include "core/showcase/showcase.hpp"
#include "replay/intake.hpp"
#include "cs2-server-link/paths.hpp"
#include "cs2-server-link/secrets_file.hpp"
#include "cs2-server-link/setup_file.hpp"
#include "core/app/state.hpp"
#include "core/bridge/local_server.hpp"
#include "core/config/launcher_config.hpp"
#include "core/deeplink/handle.hpp"
#include "core/ports/ports.hpp"
#include "core/routes/matches/background.hpp"
#include "core/routes/routes.hpp"
#include "core/runtime/runtime.hpp"
#include "core/session/session_file.hpp"
#include "core/state/app_state.hpp"
#include "core/support/bundle.hpp"
#include "i18n/registry_client.hpp"
#include "i18n/texts.hpp"

namespace {

// Opens nothing: tells the test what it was asked to open.
class PrintingOpener final : public tovrin::core::ports::Opener {
 public:
  explicit PrintingOpener(common::LineOutput& out) : out_(out) {}
  std::expected<void, std::string> open(const std::string& address) override {
    out_.print("open " + address);
    return {};
  }
  std::expected<void, std::string> open_steam_install() override { return open("steam://install/730"); }
  std::expected<void, std::string> open_steam_connect(const std::string& host, std::uint16_t port,
                                                      const std::optional<std::string>&) override {
    return open("steam://connect/" + host + ":" + std::to_string(port));
  }

 private:
  common::LineOutput& out_;
};

// The support sources of a program without a desktop, from the environment.
class EnvironmentSupport final : public tovrin::core::ports::SupportSources {
 public:
  std::vector<std::filesystem::path> log_files() const override {
    const char* folder = std::getenv("TOVRIN_SUPPORT_LOGS");
    if (folder == nullptr) return {};
    return tovrin::core::support::bundle::log_files_in(folder);
  }
  std::optional<tovrin::core::ports::LocalServerFacts> local_server() const override { return std::nullopt; }
  std::vector<std::string> secrets() const override {
    std::vector<std::string> out;
    const char* file = std::getenv("TOVRIN_SUPPORT_SECRETS");
    if (file == nullptr) return out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) out.push_back(line);
    return out;
  }
};

// The match library's reader: the demo reader itself.
class DemoReader final : public tovrin::core::matches::ReadDemo {
 public:
  std::expected<replay::MatchFile, replay::ReadError> read(const std::filesystem::path& demo,
                                                           tovrin::core::matches::Player player,
                                                           std::stop_token stop) const override {
    return replay::read_demo(demo, player, nullptr, stop);
  }
};

void strip_trailing_slashes(std::string& text) {
  while (!text.empty() && text.back() == '/') text.pop_back();
}

cs2_server_link::Channel link_channel(tovrin::core::Channel channel) {
  switch (channel) {
    case tovrin::core::Channel::Dev: return cs2_server_link::Channel::Dev;
    case tovrin::core::Channel::Staging: return cs2_server_link::Channel::Nightly;
    case tovrin::core::Channel::Stable: return cs2_server_link::Channel::Stable;
  }
  return cs2_server_link::Channel::Stable;
}

tovrin::core::setup::SetupFile core_setup(const cs2_server_link::setup_file::SetupFile& file) {
  namespace setup = tovrin::core::setup;
  setup::SetupFile record;
  record.cs2_folder = file.cs2_root;
  if (file.server) {
    if (const auto* local = std::get_if<cs2_server_link::setup_file::Local>(&*file.server)) {
      record.server = setup::LocalServer{local->autostart};
    } else if (const auto* remote = std::get_if<cs2_server_link::setup_file::Remote>(&*file.server)) {
      record.server = setup::RemoteServer{remote->host, remote->port};
    }
  }
  record.later = file.later;
  record.done = file.done;
  return record;
}

// The set-up and secrets files of the state folder, read once into memory.
std::shared_ptr<tovrin::core::ports::MemorySetupStore> read_setup(tovrin::core::Channel channel) {
  auto store = std::make_shared<tovrin::core::ports::MemorySetupStore>();
  const auto folder = tovrin::core::session::service_folder();
  if (!folder) return store;
  if (auto file = cs2_server_link::setup_file::read(cs2_server_link::paths::setup_path(*folder, link_channel(channel)))) {
    store->update([record = core_setup(*file)](tovrin::core::setup::SetupFile& kept) { kept = record; });
  }
  if (auto secrets =
          cs2_server_link::secrets_file::read(cs2_server_link::paths::secrets_path(*folder, link_channel(channel)))) {
    store->save_remote_secret({secrets->rcon_password, secrets->join_password});
  }
  return store;
}

// Serves until SIGINT or SIGTERM; the program's exit status.
int serve(tovrin::core::Runtime& runtime, tovrin::core::AppState& state, common::LineOutput& out,
          const sigset_t& stop_signals) {
  using namespace tovrin::core;
  // Made before the server takes connections, which may take every
  // descriptor left as soon as its address is out.
  const int stop = ::signalfd(-1, &stop_signals, SFD_CLOEXEC);
  if (stop < 0) {
    std::perror("signalfd");
    return 1;
  }
  auto server = bridge::start(runtime, routes::build_router(state));
  if (!server) {
    std::fprintf(stderr, "could not start the page server: %s\n", server.error().message.c_str());
    ::close(stop);
    return 1;
  }
  out.print(server->base_url);
  out.print(server->boot_url);

  // Deep links, a line each, until SIGINT or SIGTERM, which end it whether
  // standard input is still open or not.
  auto follow = [&](const std::string& line) {
    if (line.empty()) return;
    auto link = deeplink::parse(line);
    if (!link) {
      out.print("ignored");
      return;
    }
    out.print("show " + runtime.run(deeplink::handle(state, std::move(*link))));
  };
  std::string pending;
  bool input = true;
  for (;;) {
    pollfd waits[2] = {{stop, POLLIN, 0}, {input ? 0 : -1, POLLIN, 0}};
    if (::poll(waits, 2, -1) < 0) {
      if (errno == EINTR) continue;
      std::perror("poll");
      return 1;
    }
    if (waits[0].revents != 0) break;
    if (waits[1].revents == 0) continue;
    char buffer[4096];
    const ssize_t n = ::read(0, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) {
      // The last line may end without a line break.
      follow(std::exchange(pending, {}));
      input = false;
      continue;
    }
    pending.append(buffer, static_cast<std::size_t>(n));
    for (auto end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
      const std::string line = pending.substr(0, end);
      pending.erase(0, end + 1);
      follow(line);
    }
  }
  ::close(stop);
  return 0;
}

}  // namespace

int main() {
  common::start_program();
  using namespace tovrin::core;
  if (const char* level = std::getenv("TOVRIN_LOG")) {
    common::log::set_level(common::log::parse_level(level, common::log::Level::Info));
  }
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
  // Every line goes out through it, the lines of the blocking pool too, so
  // that neither the loop below nor the pool waits on a reader that stopped
  // reading. Made after the mask, so that its thread leaves SIGINT and
  // SIGTERM to the loop; first, so that it goes last.
  common::LineOutput out;

  LauncherConfig config = LauncherConfig::from_build();
  config.api_url = LauncherConfig::resolve(true, "TOVRIN_API_URL", config.api_url).value_or(config.api_url);
  config.app_url = LauncherConfig::resolve(true, "TOVRIN_APP_URL", config.app_url).value_or(config.app_url);
  strip_trailing_slashes(config.api_url);
  strip_trailing_slashes(config.app_url);
  session::sweep_service_folder();
  auto vault = std::make_shared<session::FileVault>(session::FileVault::for_channel(config.channel));
  vault->make_private();
  auto made = app::create_state(std::move(config), vault, std::make_shared<PrintingOpener>(out),
                               std::make_shared<ports::NoUpdates>());
  if (!made) {
    std::fprintf(stderr, "could not make the application state: %s\n", made.error().c_str());
    return 1;
  }
  AppState state = std::move(*made).with_support_sources(std::make_shared<EnvironmentSupport>());
  auto finder = state.cs2_finder;
  state = std::move(state).with_setup(read_setup(state.config->channel), std::move(finder));
  const char* data = std::getenv("TOVRIN_DATA_DIR");
  const bool library = data && *data;
  if (library) {
    state = std::move(state).with_game_art(
        std::make_shared<game_art::GameArt>(std::make_shared<ports::NoGameArt>(), std::filesystem::path(data)));
    state = std::move(state).with_matches(app::open_matches(
        std::make_shared<DemoReader>(), std::make_shared<matches::NoFolders>(), std::filesystem::path(data)));
    state = std::move(state).with_showcase(showcase::Showcase::create(
        std::make_shared<ports::NoRenderHelper>(), std::make_shared<ports::NoGameWatch>(), std::filesystem::path(data)));
    auto client = matches::download::client(matches::download::user_agent(state.config->version));
    if (!client) {
      std::fprintf(stderr, "could not make the downloads' client: %s\n", client.error().text.c_str());
      return 1;
    }
    state = std::move(state).with_downloads(
        matches::download::Downloads::open(std::filesystem::path(data) / "matches" / "downloads", std::move(*client),
                                           app::replay_resolver(*state.config)));
  }
  // After the state, so that it ends first: the work it lets finish at
  // the end still reads the state.
  Runtime runtime(Runtime::Options{.end_process_when_overdue = true});
  // Pages are in the base language until the service's registry arrives.
  keep_fresh(runtime, state.texts, tovrin::i18n::registry_fetch(*state.api));
  // What an earlier run left queued is read, as the launcher reads it.
  if (library) routes::matches::keep_scanning(runtime, state);
  return runtime.end_with(serve(runtime, state, out, stop_signals));
}
