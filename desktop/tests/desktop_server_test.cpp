// The game-server service with a self-hosted server: a real RCON server
// with the plugin's console on loopback, the set-up files in a temporary
// folder, and a token source whose answers the test chooses.
#include <gtest/gtest.h>

#include <condition_variable>
#include <stop_token>
#include <thread>

#include "common/log.hpp"
#include "cs2-local-server/token.hpp"
#include "cs2-server-link/paths.hpp"
#include "desktop/layer.hpp"
#include "desktop/server/desktop_server.hpp"
#include "desktop/setup/file_setup_store.hpp"
#include "tests/fakes/fake_rcon_server.hpp"
#include "tests/fakes/temp_dir.hpp"
#include "tests/fakes/waits.hpp"

namespace tovrin::desktop::server {
namespace {

namespace fs = std::filesystem;
namespace state = core::server::state;
namespace play_state = core::server::play_state;
using namespace std::chrono_literals;

// A fixed time, so that the expected token file can be compared as exact text. The tests that
// count fetches need it to lie ahead, since a token that is still valid is not renewed.
const Timestamp kExpiry = std::chrono::sys_days{std::chrono::year{2030} / 1 / 1};
// The console's info line without its target part, which the tests append: target=none, with
// player=1 before it where a player is on the server. The version in it is the one test_remote
// gives back.
constexpr std::string_view kInfo = "2 link=1 version=1.2.3 channel=stable platform=linux gamedata=3 map=de_mirage humans=0 ready=1 session=ready";

// Answers a fetch in one of three ways, checked in this order: held until stopped, failed with the
// chosen error, or a token. The service calls it from its own threads while the test reads the
// counts, so all of the state is under one mutex.
class FakeTokens final : public TokenSource {
 public:
  std::optional<std::uint64_t> session() const override {
    std::lock_guard lock(mutex_);
    return tag_;
  }
  std::string api_url() const override { return "http://127.0.0.1:9/"; }
  // The fetch is counted before it can block, so a test that sees the count rise knows that a held
  // fetch is under way.
  std::expected<FetchedToken, ServerError> fetch(std::stop_token stop) override {
    std::unique_lock lock(mutex_);
    ++fetches_;
    // The wait's condition is false at all times, so only a stop request ends it. The wait gives
    // up the mutex meanwhile, which lets the test read the counts during a held fetch.
    if (held_) {
      // As a service that takes the request and never answers.
      answer_.wait(lock, stop, [] { return false; });
      ++stopped_;
      return std::unexpected(ServerError::ApiUnreachable);
    }
    // The failure stays set, so every later fetch fails the same way until the test sets another
    // answer.
    if (failure_) return std::unexpected(*failure_);
    return FetchedToken{"T", tag_.value_or(0), kExpiry};
  }
  void hold() {
    std::lock_guard lock(mutex_);
    held_ = true;
  }
  int stopped() const {
    std::lock_guard lock(mutex_);
    return stopped_;
  }
  void sign_out() {
    std::lock_guard lock(mutex_);
    tag_.reset();
  }
  void fail_with(std::optional<ServerError> failure) {
    std::lock_guard lock(mutex_);
    failure_ = failure;
  }
  int fetches() const {
    std::lock_guard lock(mutex_);
    return fetches_;
  }

 private:
  mutable std::mutex mutex_;
  // The plain condition_variable has no wait that takes a stop token; this one has.
  std::condition_variable_any answer_;
  // Signed in from the start. The token carries the same tag as the session, and sign_out empties
  // it.
  std::optional<std::uint64_t> tag_ = 7;
  std::optional<ServerError> failure_;
  bool held_ = false;
  int fetches_ = 0;
  int stopped_ = 0;
};

// Opens nothing and keeps what it was asked to open, in order. Plays call it from a thread of
// their own, hence the mutex and the atomic flag.
class RecordingOpener final : public core::ports::Opener {
 public:
  // Affects only open_steam_connect; the other two calls succeed regardless.
  std::atomic<bool> works = true;
  std::expected<void, std::string> open(const std::string& a) override {
    std::lock_guard lock(mutex_);
    opened_.push_back(a);
    return {};
  }
  std::vector<std::string> opened() const {
    std::lock_guard lock(mutex_);
    return opened_;
  }
  std::expected<void, std::string> open_steam_install() override { return open("install"); }
  std::expected<void, std::string> open_steam_connect(const std::string& host, std::uint16_t port,
                                                      const std::optional<std::string>&) override {
    // Checked before anything is recorded, so a refused connect leaves no entry in opened(). The
    // join password is dropped, so a successful one is recorded as host and port alone.
    if (!works) return std::unexpected(std::string("no steam"));
    return open(host + ":" + std::to_string(port));
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> opened_;
};

// Plays without waiting: the plugin's target is ready once asked for.
class QuickClock final : public cs2_local_server::play::Clock {
 public:
  // Real time, so time limits keep their real length; only the sleeps are cut short.
  std::chrono::steady_clock::time_point now() override { return std::chrono::steady_clock::now(); }
  // The asked duration is ignored. The millisecond keeps a polling loop from spinning without a
  // pause.
  void sleep(std::chrono::nanoseconds) override { std::this_thread::sleep_for(1ms); }
};

// The plugin's console; a play makes its target ready.
struct Plugin {
  // Held while an answer is formed. A test that rewrites console.info between plays takes it too,
  // so that no answer reads a half-written line.
  std::mutex mutex;
  fakes::FakePlugin console;
  Plugin() { console.info = std::string(kInfo) + " target=none"; }
  fakes::RconReply answer(const std::string& command) {
    std::lock_guard lock(mutex);
    // The 11 characters replaced are "target=none". The line is changed before the console
    // answers, and stays ready afterwards, so a test that plays twice must put target=none back in
    // between.
    if (auto at = console.info.find("target=none"); command.starts_with("qorva_play ") && at != std::string::npos)
      console.info.replace(at, 11, "target=ready");
    return console.answer(command);
  }
};

// The order of the members matters. The RCON server's handler uses plugin through this, so rcon is
// declared last and destroyed first. The folder comes before the store that keeps its files there.
// The handles are shared, so a second service made in the same test sees the same store, tokens
// and opener.
struct Service : ::testing::Test {
  fakes::files::TempDir dir;
  std::shared_ptr<setup::FileSetupStore> store =
      std::make_shared<setup::FileSetupStore>(dir.path(), cs2_server_link::Channel::Nightly);
  std::shared_ptr<std::atomic<core::setup::Cs2Health>> health = std::make_shared<std::atomic<core::setup::Cs2Health>>(0);
  std::shared_ptr<FakeTokens> tokens = std::make_shared<FakeTokens>();
  std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
  // The layer lookup finds nothing, so the tests do not depend on what is installed on the
  // machine.
  std::shared_ptr<LayerAnswer> layer = std::make_shared<LayerAnswer>(
      [] { return std::optional<cs2_server_link::Layer>(); }, cs2_local_server::ServerPlatform::Linux);
  Plugin plugin;
  // The server accepts the password "x"; the tests use other ones to be refused. The port is asked
  // of the server with rcon.port() rather than fixed.
  fakes::FakeRconServer rcon{{"x"}, [this](const std::string& c) { return plugin.answer(c); }};

  // The rest period and the clock are replaced before the caller can start a worker or a play, so
  // no thread runs with the long waits. A rest of 20 ms lets a test see many rounds of the worker
  // in a fraction of a second.
  std::unique_ptr<DesktopServer> make() {
    DesktopServer::Handles handles{store, health, std::make_shared<core::ports::NoCs2Finder>(), opener, tokens, layer, nullptr};
    auto made = std::make_unique<DesktopServer>(core::LauncherConfig{}, std::move(handles));
    made->shared()->rest_period = 20ms;
    made->shared()->clock = std::make_shared<QuickClock>();
    return made;
  }

  // Saves a finished set-up in two steps: the address in the set-up file, the passwords apart from
  // it. clear_remote_secret can therefore take away the passwords and leave the address. Calling
  // it again replaces both.
  void choose(std::string password, std::optional<std::string> join = std::nullopt) {
    ASSERT_TRUE(store->update([this](core::setup::SetupFile& r) {
      r.cs2_folder = "/games/cs2";
      r.server = core::setup::RemoteServer{"127.0.0.1", rcon.port()};
      r.done = true;
    }));
    ASSERT_TRUE(store->save_remote_secret({std::move(password), std::move(join)}));
  }

  // The checks after it say what was seen where it never came.
  static void wait_for(const std::function<bool()>& done) { tovrin::fakes::eventually(done); }
};

// Matches by prefix because commands carry arguments after their name.
int count(const std::vector<std::string>& commands, std::string_view prefix) {
  int n = 0;
  for (const auto& c : commands) n += c.starts_with(prefix) ? 1 : 0;
  return n;
}

TEST_F(Service, reports_the_self_hosted_server_from_the_choice_its_tests_and_the_game_folder) {
  auto server = make();
  EXPECT_TRUE(std::holds_alternative<state::NotChosen>(server->state()));
  EXPECT_EQ(server->presence(std::nullopt), core::server::Presence::Away);
  choose("x");
  // The choice is complete, but no test has reached the server yet, so it is neither good nor bad.
  EXPECT_TRUE(std::holds_alternative<state::Starting>(server->state()));

  common::log::Capture capture;
  // The address and password equal the saved ones, so the result also counts for the state read
  // next.
  EXPECT_EQ(server->test_remote("127.0.0.1", rcon.port(), {"x", std::nullopt}), "1.2.3");
  EXPECT_TRUE(capture.contains("setup.remote: the connection was tested"));
  auto ok = server->state();
  ASSERT_TRUE(std::holds_alternative<state::RemoteOk>(ok));
  EXPECT_EQ(std::get<state::RemoteOk>(ok).version, "1.2.3");

  // The game folder's health outranks the good connection test: 2 reads as an update in progress,
  // and 0 lets the earlier result show again.
  health->store(2);
  auto updating = server->state();
  ASSERT_TRUE(std::holds_alternative<state::Failed>(updating));
  EXPECT_EQ(std::get<state::Failed>(updating).error, ServerError::Cs2Updating);
  health->store(0);

  // The address is still saved, but without its password the server counts as not chosen, and a
  // retest has nothing to connect with.
  store->clear_remote_secret();
  EXPECT_TRUE(std::holds_alternative<state::NotChosen>(server->state()));
  EXPECT_EQ(server->retest_remote(), std::unexpected(ServerError::Unreachable));
}

TEST_F(Service, a_test_with_a_bad_address_or_no_plugin_says_why) {
  auto server = make();
  // Some address parsers read this hexadecimal short form as 127.0.0.1. Here it is refused for its
  // form, before any connection.
  EXPECT_EQ(server->test_remote("0x7f.1", 27015, {"x", std::nullopt}), std::unexpected(ServerError::BadAddress));
  EXPECT_EQ(rcon.connections(), 0);
  plugin.console.loaded = false;
  plugin.console.probe = false;
  auto missing = server->test_remote("127.0.0.1", rcon.port(), {"x", std::nullopt});
  ASSERT_FALSE(missing) << *missing;
  EXPECT_EQ(core::server::code(missing.error()), "plugin_missing");
  // Both flags go back on so that the next test gets as far as reading the info line, whose link
  // number is then too new for this launcher.
  plugin.console.loaded = true;
  plugin.console.probe = true;
  plugin.console.info = "9 link=9 version=9.0.0";
  EXPECT_EQ(server->test_remote("127.0.0.1", rcon.port(), {"x", std::nullopt}), std::unexpected(ServerError::LauncherTooOld));
}

TEST_F(Service, a_refused_password_is_never_sent_again_and_the_saved_one_stays_refused_after_a_restart) {
  auto server = make();
  common::log::Capture capture;
  EXPECT_EQ(server->test_remote("127.0.0.1", rcon.port(), {"wrong", std::nullopt}),
            std::unexpected(ServerError::RefusedPassword));
  ASSERT_EQ(rcon.connections(), 1);
  auto events = capture.events();
  auto warning = std::find_if(events.begin(), events.end(), [](const auto& e) { return e.message.starts_with("setup.remote: the server refused"); });
  ASSERT_NE(warning, events.end());
  // Nothing has been saved yet, so the warning must not speak of a saved password.
  EXPECT_EQ(warning->fields, (std::vector<std::pair<std::string, std::string>>{{"code", "refused_password"}, {"saved", "false"}, {"kept", "false"}}));
  // The same address and password again: the refusal comes from memory, and the connection count
  // below stays at 1.
  EXPECT_EQ(server->test_remote("127.0.0.1", rcon.port(), {"wrong", std::nullopt}),
            std::unexpected(ServerError::RefusedPassword));
  EXPECT_EQ(rcon.connections(), 1);

  // A different password has not been refused yet, so it gets one try of its own, which brings the
  // connections to 2.
  choose("saved-wrong");
  EXPECT_EQ(server->retest_remote(), std::unexpected(ServerError::RefusedPassword));
  EXPECT_EQ(rcon.connections(), 2);
  // The refusal is written next to the password it belongs to, which is how it outlasts the
  // service.
  std::ifstream file(dir / "server-secret-nightly.json");
  std::string text((std::istreambuf_iterator<char>(file)), {});
  EXPECT_EQ(text, "{\"rcon_password\":\"saved-wrong\",\"refused\":true}\n");

  // The first service is destroyed before the next is made, as in a restart. What it held in
  // memory is gone, so the refusal can only come from the store.
  server.reset();
  auto again = make();
  auto problem = again->state();
  ASSERT_TRUE(std::holds_alternative<state::RemoteProblem>(problem));
  EXPECT_EQ(std::get<state::RemoteProblem>(problem).error, ServerError::RefusedPassword);
  EXPECT_EQ(again->retest_remote(), std::unexpected(ServerError::RefusedPassword));
  EXPECT_EQ(again->presence(std::nullopt), core::server::Presence::Away);
  // Still the two connections from before: neither the state, the retest nor the presence of the
  // new service tried the refused password.
  EXPECT_EQ(rcon.connections(), 2);
}

TEST_F(Service, the_worker_tests_the_server_delivers_the_token_file_and_clears_it_at_shutdown) {
  choose("x");
  auto server = make();
  common::log::Capture capture;
  server->start();
  // A second worker would fetch and send a token of its own, and the counts of one below would
  // fail.
  server->start();  // one worker
  wait_for([&] { return !plugin.console.tokens().empty(); });
  ASSERT_EQ(plugin.console.tokens().size(), 1u);
  EXPECT_EQ(plugin.console.tokens()[0], cs2_local_server::token::TokenFile::text("http://127.0.0.1:9/", "T", kExpiry));
  EXPECT_TRUE(capture.contains("server.start: the self-hosted server was asked"));
  wait_for([&] { return capture.contains("server.token: the token was sent"); });
  // Five rest periods, enough for a worker that renews too early to be caught.
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(tokens->fetches(), 1);  // valid for years: not renewed

  server->shutdown();
  EXPECT_TRUE(capture.contains("server.token: the token was cleared"));
  // The log line alone would not prove that the command reached the server.
  EXPECT_GE(count(rcon.commands(), "qorva_token clear"), 1);
  auto events = capture.events();
  auto stop = std::find_if(events.begin(), events.end(), [](const auto& e) { return e.message == "server.stop: what the launcher owns was stopped"; });
  ASSERT_NE(stop, events.end());
  EXPECT_EQ(stop->fields.at(0).second, "ok");

  // A later start begins a new worker.
  server->start();
  // The shutdown cleared the first token, so the new worker has to deliver one again; the
  // console's list keeps both.
  wait_for([&] { return plugin.console.tokens().size() == 2; });
  EXPECT_EQ(plugin.console.tokens().size(), 2u);
  server->shutdown();
}

// A token the service never answers: the shutdown ends the fetch of the
// worker (which it waits for, 8 s at most) and of a play (a thread of its
// own, which would still wait on it when the program has ended).
TEST_F(Service, the_shutdown_ends_a_token_fetch_the_service_holds) {
  choose("x");
  tokens->hold();
  // Both rounds share the fixture's token source, whose counts run on. Each round therefore
  // compares with the values it read at its start instead of with fixed numbers.
  for (const bool play : {false, true}) {
    SCOPED_TRACE(play ? "a play's fetch" : "the worker's fetch");
    auto server = make();
    common::log::Capture capture;
    const int before = tokens->fetches();
    if (play)
      ASSERT_EQ(server->play({std::nullopt, {core::ports::PlayArena{"arena-1", std::nullopt}}, false}),
                core::ports::Played{});
    else
      server->start();
    // The shutdown must meet a fetch that is already held; one that came earlier would prove
    // nothing about ending it.
    wait_for([&] { return tokens->fetches() > before; });
    ASSERT_EQ(tokens->fetches(), before + 1) << "no token was asked for";
    const int stopped = tokens->stopped();
    server->shutdown();
    // A play's thread may still be on its way out when the shutdown returns, so the count is
    // waited for.
    wait_for([&] { return tokens->stopped() > stopped; });
    EXPECT_EQ(tokens->stopped(), stopped + 1) << "the held fetch was not stopped";
    auto events = capture.events();
    auto stop = std::find_if(events.begin(), events.end(), [](const auto& e) { return e.message == "server.stop: what the launcher owns was stopped"; });
    ASSERT_NE(stop, events.end());
    EXPECT_EQ(stop->fields.at(0).second, "ok") << "the stop gave up on its worker";
    EXPECT_FALSE(capture.contains("server.token: the API did not give a token")) << "the stopped fetch was told as a failure";
  }
}

TEST_F(Service, an_unreachable_api_at_the_first_token_is_tried_six_times_quickly_then_left_for_300_s) {
  choose("x");
  tokens->fail_with(ServerError::ApiUnreachable);
  auto server = make();
  common::log::Capture capture;
  server->start();
  // One first try and six quick repeats make seven fetches.
  wait_for([&] { return tokens->fetches() >= 7; });
  std::this_thread::sleep_for(300ms);  // fifteen more rests
  EXPECT_EQ(tokens->fetches(), 7);
  std::vector<std::string> tries;
  // The second field is the number of the try. The seventh failure must not add this message, as
  // no quick repeat follows it.
  for (const auto& e : capture.events())
    if (e.message == "server.token: the first token did not get through; it is tried again shortly") tries.push_back(e.fields.at(1).second);
  EXPECT_EQ(tries, (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
  // The server itself can be reached; the state still reports a problem because no token could be
  // had for it.
  auto problem = server->state();
  ASSERT_TRUE(std::holds_alternative<state::RemoteProblem>(problem));
  EXPECT_EQ(std::get<state::RemoteProblem>(problem).error, ServerError::ApiUnreachable);
  server->shutdown();
}

TEST_F(Service, a_sign_out_ends_the_worker_after_clearing_its_token) {
  choose("x");
  auto server = make();
  common::log::Capture capture;
  server->start();
  wait_for([&] { return !plugin.console.tokens().empty(); });
  // The shutdown is not called here: the worker has to notice the empty session on its own, take
  // its token back from the server and end.
  tokens->sign_out();
  wait_for([&] { return capture.contains("server.token: the token was cleared"); });
  EXPECT_TRUE(capture.contains("server.token: the token was cleared"));
  // The worker leaves its slot only after it has logged the clearing, so this needs a wait of its
  // own. The slot is written by the worker's thread and may be read only under the lock.
  wait_for([&] {
    std::lock_guard lock(server->shared()->worker_lock);
    return server->shared()->worker == nullptr;
  });
  // Declared after server, so the lock is released before the service is destroyed at the end of
  // the test.
  std::lock_guard lock(server->shared()->worker_lock);
  EXPECT_EQ(server->shared()->worker, nullptr);
}

TEST_F(Service, a_worker_or_play_thread_that_cannot_start_leaves_nothing_behind) {
  choose("x");
  auto server = make();
  auto real = server->shared()->spawner;
  // Returns false without running or keeping the function, as when the system gives no thread.
  server->shared()->spawner = [](std::string_view, std::function<void()>) { return false; };
  server->start();
  {
    // The inner block ends the lock before play and start are called below.
    std::lock_guard lock(server->shared()->worker_lock);
    EXPECT_EQ(server->shared()->worker, nullptr);
  }
  // The request is still answered as played. What matters is the state after it: a play left as
  // running, with no thread to end it, would never settle.
  EXPECT_EQ(server->play({std::nullopt, {core::ports::PlayArena{"arena-1", std::nullopt}}, false}), core::ports::Played{});
  EXPECT_TRUE(std::holds_alternative<play_state::Idle>(server->play_state()));

  // With threads available again, a start must work. A slot still taken by the failed worker would
  // make it do nothing.
  server->shared()->spawner = real;
  server->start();
  wait_for([&] { return !plugin.console.tokens().empty(); });
  EXPECT_EQ(plugin.console.tokens().size(), 1u);
  const auto before = std::chrono::steady_clock::now();
  server->shutdown();
  // The limit lies below the 8 s that a shutdown waits for a worker at most, so waiting for one
  // that never ran would show.
  EXPECT_LT(std::chrono::steady_clock::now() - before, 5s);
}

TEST_F(Service, a_play_with_an_arena_id_of_65_bytes_fails_and_sends_nothing) {
  choose("x");
  auto server = make();
  EXPECT_EQ(server->play({std::nullopt, {core::ports::PlayArena{std::string(65, 'a'), std::nullopt}}, true}),
            core::ports::Played{});
  // Read without a wait: the id is judged inside play itself, before a thread or a connection is
  // needed.
  auto settled = server->play_state();
  ASSERT_TRUE(std::holds_alternative<play_state::Failed>(settled));
  EXPECT_EQ(std::get<play_state::Failed>(settled).error, ServerError::TargetNotFound);
  // Leaves time for a stray thread to connect, so that the zero counts mean something.
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(count(rcon.commands(), "qorva_play"), 0);
  EXPECT_EQ(rcon.connections(), 0);
}

TEST_F(Service, a_play_hands_token_and_target_and_the_next_one_reuses_the_held_token) {
  choose("x");
  auto server = make();
  const core::ports::PlayRequest request{std::nullopt, {core::ports::PlayArena{"arena-1", "lineup_2"}}, false};
  common::log::Capture capture;
  ASSERT_EQ(server->play(request), core::ports::Played{});
  wait_for([&] { return std::holds_alternative<play_state::Idle>(server->play_state()); });
  EXPECT_TRUE(capture.contains("server.play: the request ended"));
  EXPECT_EQ(count(rcon.commands(), "qorva_play"), 1) << ::testing::PrintToString(rcon.commands());
  EXPECT_EQ(tokens->fetches(), 1);

  {
    // The first play turned the target to ready. It is put back so that the second play has to
    // hand over its target and wait for it again.
    std::lock_guard lock(plugin.mutex);
    plugin.console.info = std::string(kInfo) + " target=none";
  }
  ASSERT_EQ(server->play(request), core::ports::Played{});
  // Both conditions are needed: the count shows that the second command arrived, and Idle that the
  // play has ended.
  wait_for([&] { return count(rcon.commands(), "qorva_play") == 2 && std::holds_alternative<play_state::Idle>(server->play_state()); });
  EXPECT_EQ(tokens->fetches(), 1);  // the held token, valid for years

  // The shutdown takes the held token back from the saved server.
  server->shutdown();
  auto events = capture.events();
  auto cleared = std::find_if(events.begin(), events.end(), [](const auto& e) { return e.message == "server.token: the token Play sent was cleared"; });
  ASSERT_NE(cleared, events.end());
  EXPECT_EQ(cleared->fields.at(0).second, "cleared");
  // No worker was started in this test, so the one clear command is for the token that the plays
  // shared.
  EXPECT_EQ(count(rcon.commands(), "qorva_token clear"), 1);
}

TEST_F(Service, a_launch_for_a_player_already_on_the_server_only_hands_the_target) {
  choose("x");
  auto server = make();
  {
    std::lock_guard lock(plugin.mutex);
    // The player's mark in the info line is what makes the presence below OnServer.
    plugin.console.info = std::string(kInfo) + " player=1 target=none";
  }
  EXPECT_EQ(server->presence(76561198000000001ull), core::server::Presence::OnServer);
  // The request asks for a launch, but with the player already there it must neither open Steam
  // nor leave a connect command.
  ASSERT_EQ(server->play({76561198000000001ull, {core::ports::PlayArena{"arena-1", std::nullopt}}, true}), core::ports::Played{});
  wait_for([&] { return std::holds_alternative<play_state::Idle>(server->play_state()) && count(rcon.commands(), "qorva_play") == 1; });
  // Time for a late call to the opener to show up before the checks that nothing was opened.
  std::this_thread::sleep_for(50ms);
  EXPECT_TRUE(std::holds_alternative<play_state::Idle>(server->play_state()));
  EXPECT_TRUE(opener->opened().empty());
  EXPECT_EQ(server->take_connect_command(), std::nullopt);
}

TEST_F(Service, a_launch_opens_steam_or_leaves_a_masked_connect_command) {
  choose("x", "s3cret");
  auto server = make();
  const core::ports::PlayRequest launch{std::nullopt, {core::ports::PlayArena{"arena-1", std::nullopt}}, true};
  ASSERT_EQ(server->play(launch), core::ports::Played{});
  wait_for([&] { return !opener->opened().empty(); });
  wait_for([&] { return std::holds_alternative<play_state::Idle>(server->play_state()); });
  EXPECT_EQ(opener->opened(), (std::vector<std::string>{"127.0.0.1:" + std::to_string(rcon.port())}));
  // Steam was asked to connect, but the console reports no player yet, so the player counts as on
  // the way.
  EXPECT_EQ(server->presence(std::nullopt), core::server::Presence::Joining);

  // From here Steam refuses, and the play must fall back to a command that the user enters.
  opener->works = false;
  {
    std::lock_guard lock(plugin.mutex);
    plugin.console.info = std::string(kInfo) + " target=none";
  }
  ASSERT_EQ(server->play(launch), core::ports::Played{});
  wait_for([&] { return std::holds_alternative<play_state::Connect>(server->play_state()); });
  auto command = server->take_connect_command();
  ASSERT_TRUE(command);
  EXPECT_EQ(command->full, "password s3cret; connect 127.0.0.1:" + std::to_string(rcon.port()));
  // The full text carries the join password because the game needs it; the masked one is for
  // showing and must not contain it.
  EXPECT_EQ(command->masked.find("s3cret"), std::string::npos);
  // Taking the command settles the play, so it is handed out once and the state returns to Idle.
  EXPECT_TRUE(std::holds_alternative<play_state::Idle>(server->play_state()));
}

TEST_F(Service, a_play_without_secrets_reopens_the_setup) {
  choose("x");
  // Leaves the set-up marked as done but without its passwords, the mismatch that a play has to
  // detect.
  store->clear_remote_secret();
  auto server = make();
  EXPECT_EQ(server->play({std::nullopt, {core::ports::PlayArena{"a", std::nullopt}}, true}),
            std::unexpected(core::ports::PlayProblem::NeedsSetup));
  // The play takes back the done mark in the saved file, so the need for a set-up is not lost with
  // the answer.
  EXPECT_FALSE(store->load().done);
}

TEST_F(Service, the_launch_kind_follows_the_join_password) {
  auto server = make();
  // A password of letters, digits, hyphen and underscore can go through Steam. One with a space,
  // or an empty one, needs the connect command. An empty password is not the same as none, which
  // starts the game directly.
  const std::pair<std::optional<std::string>, core::server::LaunchKind> rows[] = {
      {"abc-DEF_9", core::server::LaunchKind::StartGame},
      {"with space", core::server::LaunchKind::ConnectCommand},
      {"", core::server::LaunchKind::ConnectCommand},
      {std::nullopt, core::server::LaunchKind::StartGame},
  };
  for (const auto& [join, kind] : rows) {
    // The same service is used for all rows, so the kind has to follow the store's current
    // password and not one read when the service was made.
    choose("x", join);
    EXPECT_EQ(server->launch_kind(), kind) << join.value_or("(none)");
  }
}

}  // namespace
}  // namespace tovrin::desktop::server
