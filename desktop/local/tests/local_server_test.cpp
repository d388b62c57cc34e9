// The local server's handle and worker against the fake dedicated server in
// a synthetic CS2 install, with a test HOME and state folder.
#include "desktop/local/local_server.hpp"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>

#include "common/log.hpp"
#include "cs2-local-server/procs.hpp"
#include "cs2-local-server/tests/synthetic.hpp"
#include "cs2-server-link/private_file.hpp"
#include "cs2-server-link/state_file.hpp"
#include "desktop/layer.hpp"
#include "desktop/local/tests/loopback.hpp"
#include "desktop/local/token_source.hpp"
#include "cs2-local-server/tests/release_feed.hpp"
#include "tests/fakes/fake_web_service.hpp"

namespace tovrin::desktop::local {
namespace {

namespace srv = core::server;
using cs2_local_server::testing::TempDir;
using cs2_local_server::testing::read_text;
using cs2_local_server::testing::write_text;
using namespace std::chrono_literals;

class Tokens final : public server::TokenSource {
 public:
  std::atomic<bool> signed_in{true};
  std::optional<std::uint64_t> session() const override {
    if (!signed_in) return std::nullopt;
    return 7;
  }
  std::string api_url() const override { return "http://127.0.0.1:9"; }
  // Held: as a service that takes the request and never answers.
  std::atomic<bool> held{false};
  std::atomic<int> asked{0};
  std::atomic<int> stopped{0};
  std::expected<server::FetchedToken, srv::ServerError> fetch(std::stop_token stop) override {
    ++asked;
    if (held) {
      std::mutex mutex;
      std::condition_variable_any answer;
      std::unique_lock lock(mutex);
      answer.wait(lock, stop, [] { return false; });
      ++stopped;
      return std::unexpected(srv::ServerError::ApiUnreachable);
    }
    if (!signed_in) return std::unexpected(srv::ServerError::SignedOut);
    auto now = std::chrono::time_point_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now());
    return server::FetchedToken{"game-token-1", 7, now + 3h};
  }
};

// Answers the saved folder's health as told.
class Finder final : public core::ports::Cs2Finder {
 public:
  explicit Finder(core::setup::Cs2Health health) : health_(health) {}
  core::ports::Cs2Scan scan() const override { return core::ports::scan::NoSteam{}; }
  std::expected<core::ports::Cs2Install, core::ports::FolderProblem> check_folder(const fs::path&) const override {
    return std::unexpected(core::ports::FolderProblem::NoPak);
  }
  core::setup::Cs2Health check_saved(const fs::path&) const override { return health_; }

 private:
  core::setup::Cs2Health health_;
};

using cs2_local_server::testing::signer;

bool eventually(const std::function<bool()>& done, std::chrono::seconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    if (done()) return true;
    std::this_thread::sleep_for(50ms);
  }
  return done();
}

std::optional<std::string> field(const common::log::Event& e, std::string_view key) {
  for (const auto& [k, v] : e.fields)
    if (k == key) return v;
  return std::nullopt;
}

bool logged(const common::log::Capture& log, std::string_view message, std::string_view key, std::string_view value) {
  for (const auto& e : log.events())
    if (e.message == message && field(e, key) == std::string(value)) return true;
  return false;
}

// Running, and not a zombie waiting for its parent.
bool alive(pid_t pid) {
  const std::string stat = read_text(fs::path("/proc") / std::to_string(pid) / "stat");
  const auto close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z';
}

// Opens every Steam link it is given, and keeps them.
class Opener final : public core::ports::Opener {
 public:
  std::expected<void, std::string> open(const std::string&) override { return {}; }
  std::expected<void, std::string> open_steam_install() override { return {}; }
  std::expected<void, std::string> open_steam_connect(const std::string& host, std::uint16_t port,
                                                      const std::optional<std::string>&) override {
    std::lock_guard lock(mutex);
    links.push_back(host + ":" + std::to_string(port));
    return {};
  }
  std::vector<std::string> opened() {
    std::lock_guard lock(mutex);
    return links;
  }

 private:
  std::mutex mutex;
  std::vector<std::string> links;
};

class Game final : public GameProbe {
 public:
  std::atomic<bool> up{false};
  bool running() override { return up; }
};

struct Options {
  bool ignore_quit = false;
  // Serve a release signed now instead of having the addons in place.
  bool feed = false;
  core::setup::Cs2Health health = 0;
  // Steam links open, and the game's process is what the test says.
  bool opens = false;
};

struct Machine {
  TempDir dir;
  fs::path cs2 = cs2_local_server::testing::make_install(dir / "cs2", FAKE_CS2_SERVER);
  fs::path state = dir / "state";
  fs::path home = state / "server-nightly";
  fs::path state_file = state / "server-nightly.json";
  std::shared_ptr<core::ports::MemorySetupStore> store = std::make_shared<core::ports::MemorySetupStore>();
  std::shared_ptr<Tokens> tokens = std::make_shared<Tokens>();
  std::shared_ptr<Opener> opener = std::make_shared<Opener>();
  std::shared_ptr<Game> game = std::make_shared<Game>();
  std::unique_ptr<LocalServer> server;

  std::optional<tovrin::fakes::FakeWebService> web;

  explicit Machine(Options options = {}) {
    write_text(dir / "user/.steam/sdk64/steamclient.so", "so");
    ::setenv("HOME", (dir / "user").c_str(), 1);
    if (options.ignore_quit) ::setenv("FAKE_CS2_IGNORE_QUIT", "1", 1);
    else ::unsetenv("FAKE_CS2_IGNORE_QUIT");
    core::LauncherConfig config;
    config.channel = core::Channel::Staging;
    config.version = "1.2.3";
    // Without a feed nothing listens there: a feed check fails quietly.
    config.release_url = "http://127.0.0.1:9/";
    config.plugin_public_key = signer().key_line();
    if (options.feed) {
      web.emplace();
      cs2_local_server::testing::Release release;
      release.channel = release.signed_channel = release.manifest_channel = "nightly";
      release.publish(dir / "release", *web);
      config.release_url = web->base_url();
      config.plugin_public_key = signer().key_file();
    } else {
      cs2_local_server::testing::install_addons(home);
    }
    store->update([&](core::setup::SetupFile& f) {
      f.cs2_folder = cs2;
      f.server = core::setup::LocalServer{options.feed};
      f.later = options.feed;
      f.done = !options.feed;
    });
    LocalServer::Parts parts{store,
                             state,
                             std::make_shared<Finder>(options.health),
                             tokens,
                             options.opens ? std::shared_ptr<core::ports::Opener>(opener)
                                           : std::make_shared<core::ports::NoOpener>(),
                             std::make_shared<LayerAnswer>([] { return std::nullopt; },
                                                           cs2_local_server::ServerPlatform::Linux),
                             game,
                             {}};
    auto made = LocalServer::for_this_computer(config, std::move(parts));
    if (made) server = std::move(*made);
  }
  ~Machine() {
    if (server) server->shutdown();
    server.reset();
    ::unsetenv("FAKE_CS2_IGNORE_QUIT");
  }

  std::optional<std::uint16_t> ready_port() const {
    auto s = server->state();
    if (auto* r = std::get_if<srv::state::Ready>(&s)) return r->port;
    return std::nullopt;
  }
  bool reaches_ready() {
    server->start();
    return eventually([&] { return ready_port().has_value(); }, 60s);
  }
  std::string server_log() const { return read_text(home / "server.log"); }
};

TEST(LocalServer, needs_a_feed_and_a_state_folder) {
  core::LauncherConfig config;
  config.channel = core::Channel::Dev;
  LocalServer::Parts parts;
  parts.state_dir = "/tmp";
  EXPECT_EQ(LocalServer::for_this_computer(config, parts).error(), srv::UnavailableReason::NoFeed);
  config.channel = core::Channel::Stable;
  config.release_url = "  ///  ";
  config.plugin_public_key = signer().key_line();
  EXPECT_EQ(LocalServer::for_this_computer(config, parts).error(), srv::UnavailableReason::NoFeed);
  config.release_url = "ftp://x";
  EXPECT_EQ(LocalServer::for_this_computer(config, parts).error(), srv::UnavailableReason::NoFeed);
  config.release_url = "https://cdn.test/rel/";
  config.plugin_public_key = "not a key";
  EXPECT_EQ(LocalServer::for_this_computer(config, parts).error(), srv::UnavailableReason::NoFeed);
  config.plugin_public_key = signer().key_line();
  parts.state_dir.reset();
  EXPECT_EQ(LocalServer::for_this_computer(config, parts).error(), srv::UnavailableReason::NoFeed);
}

TEST(LocalServer, starts_plays_only_checked_ids_and_stops_with_quit) {
  common::log::Capture log;
  Machine m;
  ASSERT_TRUE(m.server);
  ASSERT_TRUE(m.reaches_ready()) << common::log::format_line(log.events().back());
  const auto port = *m.ready_port();
  EXPECT_GE(port, 27015);
  EXPECT_LE(port, 27114);
  struct stat st {};
  ASSERT_EQ(::stat(m.state_file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  auto record = cs2_server_link::state_file::read(m.state_file);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->host + ":" + std::to_string(record->port), "127.0.0.1:" + std::to_string(port));

  // An arena id of 65 bytes never reaches the server.
  core::ports::PlayRequest bad{std::nullopt, {core::ports::PlayArena{std::string(65, 'a'), std::nullopt}}, false};
  m.server->play(bad);
  auto played = m.server->play_state();
  ASSERT_TRUE(std::holds_alternative<srv::play_state::Failed>(played));
  EXPECT_EQ(std::get<srv::play_state::Failed>(played).error, srv::ServerError::TargetNotFound);
  core::ports::PlayRequest bad_lineup{std::nullopt, {core::ports::PlayArena{"arena-1", std::string("x;quit")}}, false};
  m.server->play(bad_lineup);
  EXPECT_EQ(std::get<srv::play_state::Failed>(m.server->play_state()).error, srv::ServerError::TargetNotFound);

  EXPECT_EQ(m.server_log().find("received qorva_play"), std::string::npos);

  // A good one is played; with no way to open the game here the page gets
  // the connect command.
  core::ports::PlayRequest good{std::nullopt, {core::ports::PlayArena{"arena-1", std::string("lineup_2")}}, true};
  m.server->play(good);
  ASSERT_TRUE(eventually([&] { return std::holds_alternative<srv::play_state::Connect>(m.server->play_state()); }, 30s))
      << m.server_log();
  EXPECT_NE(m.server_log().find("fake cs2: received qorva_play arena"), std::string::npos) << m.server_log();
  auto command = m.server->take_connect_command();
  ASSERT_TRUE(command);
  EXPECT_EQ(command->full, "connect 127.0.0.1:" + std::to_string(port));
  EXPECT_EQ(command->masked, command->full);
  EXPECT_TRUE(std::holds_alternative<srv::play_state::Idle>(m.server->play_state()));
  EXPECT_FALSE(m.server->take_connect_command());
  EXPECT_EQ(m.server->presence(), srv::Presence::Joining);

  m.server->stop();
  ASSERT_TRUE(eventually([&] { return std::holds_alternative<srv::state::Stopped>(m.server->state()); }, 20s));
  EXPECT_TRUE(logged(log, "server.stop: the server was stopped", "result", "quit"));
  EXPECT_FALSE(fs::exists(m.state_file));
  EXPECT_EQ(m.server->presence(), srv::Presence::Away);
  const std::string output = m.server_log();
  EXPECT_NE(output.find("fake cs2: received quit"), std::string::npos) << output;
  EXPECT_EQ(output.find("game-token-1"), std::string::npos);
}

TEST(LocalServer, a_server_that_ignores_quit_is_ended) {
  common::log::Capture log;
  Machine m({.ignore_quit = true});
  ASSERT_TRUE(m.server);
  ASSERT_TRUE(m.reaches_ready());
  auto record = cs2_server_link::state_file::read(m.state_file);
  ASSERT_TRUE(record && record->server_pid);
  m.server->stop();
  ASSERT_TRUE(eventually([&] { return logged(log, "server.stop: the server was stopped", "why", "stop"); }, 30s));
  EXPECT_TRUE(logged(log, "server.stop: the server was stopped", "result", "ended"));
  EXPECT_NE(m.server_log().find("fake cs2: received quit"), std::string::npos);
  EXPECT_TRUE(eventually([&] { return !alive(static_cast<pid_t>(*record->server_pid)); }, 5s));
}

// A token the service never answers while the server starts: the shutdown
// ends the task's fetch, so it waits out nothing.
TEST(LocalServer, the_shutdown_ends_a_token_fetch_the_service_holds) {
  common::log::Capture log;
  Machine m;
  ASSERT_TRUE(m.server);
  m.tokens->held = true;
  m.server->start();
  ASSERT_TRUE(eventually([&] { return m.tokens->asked > 0; }, 60s)) << "the start never asked for a token";
  m.server->shutdown();
  EXPECT_EQ(m.tokens->stopped, 1) << "the held fetch was not stopped";
  EXPECT_TRUE(logged(log, "server.stop: the local server's shutdown ended", "code", "ok"));
  EXPECT_TRUE(std::holds_alternative<srv::state::Stopped>(m.server->state()));
}

TEST(LocalServer, prepares_from_a_signed_feed_starts_by_itself_and_repairs) {
  common::log::Capture log;
  Machine m({.feed = true});
  ASSERT_TRUE(m.server);
  m.server->prepare();
  ASSERT_TRUE(eventually([&] { return logged(log, "setup.addons: the addons are installed", "code", "ok"); }, 60s));
  EXPECT_TRUE(logged(log, "setup.addons: the addons are installed", "saved", "true"));
  const auto setup = m.store->load();
  EXPECT_TRUE(setup.done);
  EXPECT_FALSE(setup.later);
  EXPECT_EQ(cs2_local_server::feed::current_addons(cs2_local_server::ServerPlatform::Linux, m.home)->text(), "1.0.0-gd3");
  const auto asked = m.web->requests();
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.front().path, "/plugins/nightly/latest.json");
  EXPECT_EQ(asked.front().header("user-agent"), "qorva-launcher/1.2.3 (linux)");

  // The set-up starts its server by itself once prepared; the feed was read a
  // moment ago, so the start does not ask it again.
  ASSERT_TRUE(eventually([&] { return m.ready_port().has_value(); }, 60s));
  EXPECT_EQ(m.web->requests().size(), asked.size());

  // A repair stops the server, downloads the addons afresh and starts again.
  m.server->repair();
  ASSERT_TRUE(eventually([&] { return logged(log, "setup.addons: the installed addons were removed", "code", "removed"); }, 30s));
  EXPECT_TRUE(logged(log, "server.stop: the server was stopped", "why", "repair"));
  ASSERT_TRUE(eventually([&] { return m.ready_port().has_value(); }, 60s));
  EXPECT_GT(m.web->requests().size(), asked.size());
  EXPECT_EQ(cs2_local_server::feed::current_addons(cs2_local_server::ServerPlatform::Linux, m.home)->text(), "1.0.0-gd3");
}

TEST(LocalServer, a_start_that_cannot_go_on_shows_why) {
  struct Case {
    const char* name;
    Options options;
    std::function<void(Machine&)> arrange;
    srv::ServerError error;
  };
  const std::vector<Case> cases = {
      {"signed out", {}, [](Machine& m) { m.tokens->signed_in = false; }, srv::ServerError::SignedOut},
      {"cs2 updating", {.health = 2}, [](Machine&) {}, srv::ServerError::Cs2Updating},
      {"cs2 gone", {.health = 1}, [](Machine&) {}, srv::ServerError::Cs2Missing},
      {"no cs2 folder", {}, [](Machine& m) { m.store->update([](core::setup::SetupFile& f) { f.cs2_folder.reset(); }); },
       srv::ServerError::Cs2Missing},
      {"a newer program's state file", {},
       // Replaced whole, as a program writes it: the server's own first look
       // may run while it is written.
       [](Machine& m) {
         ASSERT_TRUE(cs2_server_link::private_file::write_replacing(m.state_file, "{\"version\":2,\"phase\":\"running\"}"));
       },
       srv::ServerError::NewerProgram},
  };
  for (const auto& c : cases) {
    common::log::Capture log;
    Machine m(c.options);
    ASSERT_TRUE(m.server) << c.name;
    c.arrange(m);
    m.server->start();
    ASSERT_TRUE(eventually([&] { return std::holds_alternative<srv::state::Failed>(m.server->state()); }, 20s)) << c.name;
    EXPECT_EQ(std::get<srv::state::Failed>(m.server->state()).error, c.error) << c.name;
    EXPECT_TRUE(logged(log, "server.start: the server was not started", "code", srv::code(c.error))) << c.name;
    EXPECT_FALSE(logged(log, "server.start: the server was started", "code", "spawned")) << c.name;
    if (c.options.health == 1) {
      EXPECT_FALSE(m.store->load().cs2_folder) << c.name;
      EXPECT_TRUE(logged(log, "server.start: the remembered CS2 folder is gone", "saved", "true"));
    }
  }
}

TEST(LocalServer, a_running_server_writes_the_token_and_stops_at_sign_out) {
  common::log::Capture log;
  Machine m;
  ASSERT_TRUE(m.server);
  ASSERT_TRUE(m.reaches_ready());
  auto record = cs2_server_link::state_file::read(m.state_file);
  ASSERT_TRUE(record);
  const std::string token_file = read_text(record->token_file());
  EXPECT_NE(token_file.find("\"token\":\"game-token-1\""), std::string::npos) << token_file;
  EXPECT_NE(token_file.find("\"api_url\":\"http://127.0.0.1:9\""), std::string::npos) << token_file;

  m.tokens->signed_in = false;
  // The stop is logged before its state is shown and its token file goes.
  ASSERT_TRUE(eventually([&] { return logged(log, "server.stop: the server was stopped", "why", "signed_out"); }, 20s));
  EXPECT_TRUE(eventually([&] { return std::holds_alternative<srv::state::Stopped>(m.server->state()); }, 20s));
  EXPECT_TRUE(eventually([&] { return !fs::exists(record->token_file()); }, 20s));
  EXPECT_FALSE(fs::exists(m.state_file));
}

// A program that passes for the arena editor: a copy of sleep under its name.
struct Editor {
  pid_t pid = -1;
  explicit Editor(const fs::path& folder) {
    const fs::path program = folder / "qorva-editor";
    fs::copy_file("/bin/sleep", program, fs::copy_options::overwrite_existing);
    pid = ::fork();
    if (pid == 0) {
      ::execl(program.c_str(), "qorva-editor", "600", static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  ~Editor() {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }
};

TEST(LocalServer, a_server_the_editor_now_owns_is_let_go_not_ended) {
  common::log::Capture log;
  Machine m;
  ASSERT_TRUE(m.server);
  ASSERT_TRUE(m.reaches_ready());
  auto record = cs2_server_link::state_file::read(m.state_file);
  ASSERT_TRUE(record && record->server_pid);
  const pid_t server_pid = static_cast<pid_t>(*record->server_pid);

  Editor editor(m.dir.path());
  std::this_thread::sleep_for(100ms);
  auto procs = cs2_local_server::state_file::SysProcs::for_this_computer();
  record->owner = cs2_server_link::Owner::Editor;
  record->owner_pid = static_cast<std::uint32_t>(editor.pid);
  record->owner_started_at = procs->start_time(record->owner_pid);
  record->started_at += 1s;
  auto text = cs2_server_link::state_file::text(*record);
  ASSERT_TRUE(text);
  ASSERT_TRUE(cs2_server_link::private_file::write_replacing(m.state_file, *text));

  ASSERT_TRUE(eventually([&] { return logged(log, "server.stop: another program owns the server now; it was let go", "code", "not_owner"); }, 20s));
  EXPECT_FALSE(logged(log, "server.stop: the server was stopped", "code", "ok"));
  // Still the same server, answering its password.
  auto link = cs2_server_link::Rcon::connect(record->host, record->port, record->rcon_password, 2000ms);
  ASSERT_TRUE(link);
  EXPECT_TRUE(cs2_server_link::plugin::info(*link));
  EXPECT_TRUE(eventually([&] { return m.ready_port() == record->port; }, 10s));

  // Taken over again, it is this launcher's to stop at its shutdown.
  ASSERT_TRUE(eventually([&] { return logged(log, "server.start: the editor's server was taken over", "code", "taken_over"); }, 20s));
  m.server->shutdown();
  EXPECT_TRUE(eventually([&] { return !alive(server_pid); }, 10s));
  if (alive(server_pid)) ::kill(server_pid, SIGKILL);
}

// A free port on the loopback address, as the system hands one out.
std::uint16_t free_port() {
  auto [fd, port] = testing::bind_loopback();
  ::close(fd);
  return port;
}

TEST(LocalServer, an_ownerless_server_of_another_home_is_watched_not_ended) {
  common::log::Capture log;
  Machine m;
  ASSERT_TRUE(m.server);
  const std::uint16_t port = free_port();
  const pid_t fake = ::fork();
  if (fake == 0) {
    // (void)!: the fortified glibc of the release build warns of an unread result.
    (void)!::freopen("/dev/null", "r", stdin);
    (void)!::freopen("/dev/null", "w", stdout);
    ::execl(FAKE_CS2_SERVER, "cs2", "-port", std::to_string(port).c_str(), "+rcon_password", "elsewhere-pw",
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ASSERT_TRUE(eventually([&] { return cs2_server_link::Rcon::connect("127.0.0.1", port, "elsewhere-pw", 500ms).has_value(); }, 20s));
  // Its owner is gone, and its home is not the launcher's.
  auto now = std::chrono::time_point_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now());
  auto record = cs2_server_link::ServerState::starting(cs2_server_link::Owner::Editor, 0x7ffffffe,
                                                       cs2_server_link::Layout::Home, "127.0.0.1", port, "elsewhere-pw",
                                                       m.dir / "elsewhere", now);
  record.phase = cs2_server_link::Phase::Running;
  fs::create_directories(m.state);
  ASSERT_TRUE(cs2_server_link::private_file::write_replacing(m.state_file, *cs2_server_link::state_file::text(record)));

  m.server->start();
  ASSERT_TRUE(eventually([&] { return m.ready_port() == port; }, 20s));
  EXPECT_TRUE(logged(log, "server.start: a server another program started is used", "owner", "Editor"));
  EXPECT_FALSE(logged(log, "server.stop: a server whose owner is gone was stopped", "code", "owner_gone"));
  EXPECT_TRUE(cs2_server_link::Rcon::connect("127.0.0.1", port, "elsewhere-pw", 500ms).has_value());
  EXPECT_EQ(::waitpid(fake, nullptr, WNOHANG), 0);
  ::kill(fake, SIGKILL);
  ::waitpid(fake, nullptr, 0);
}

TEST(LocalServer, a_play_that_opened_the_game_follows_it_until_it_closes) {
  common::log::Capture log;
  Machine m({.opens = true});
  ASSERT_TRUE(m.server);
  ASSERT_TRUE(m.reaches_ready());
  const auto port = *m.ready_port();
  core::ports::PlayRequest launch{std::nullopt, {core::ports::PlayArena{"arena-1", std::nullopt}}, true};
  m.server->play(launch);
  ASSERT_TRUE(eventually([&] { return logged(log, "server.play: the request on the local server ended", "code", "ok"); }, 30s));
  EXPECT_TRUE(std::holds_alternative<srv::play_state::Idle>(m.server->play_state()));
  EXPECT_FALSE(m.server->take_connect_command());
  EXPECT_EQ(m.opener->opened(), (std::vector<std::string>{"127.0.0.1:" + std::to_string(port)}));
  EXPECT_EQ(m.server->presence(), srv::Presence::Joining);

  // The game comes up, then closes before it reaches the server.
  m.game->up = true;
  std::this_thread::sleep_for(6s);
  m.game->up = false;
  ASSERT_TRUE(eventually([&] { return logged(log, "server.play: the game closed before it joined; the connect is not sent again", "code", "game_closed"); }, 15s));
  EXPECT_EQ(m.opener->opened().size(), 1u);
}

}  // namespace
}  // namespace tovrin::desktop::local
