// The launcher without a window as a process, signed in, against the fake
// web service and fake game servers on loopback: what a player does on the
// set-up and game pages reaches the game-server service and its files.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include "common/minisign.hpp"
#include "core/tests/raw_http.hpp"
#include "cs2-local-server/tests/release_feed.hpp"
#include "cs2-local-server/tests/synthetic.hpp"
#include "cs2-local-server/token.hpp"
#include "cs2-server-link/setup_file.hpp"
#include "cs2-server-link/state_file.hpp"
#include "cs2-server-link/word.hpp"
#include "desktop/support_sources.hpp"
#include "desktop/tests/headless_player.hpp"
#include "tests/e2e/child_process.hpp"
#include "tests/fakes/fake_rcon_server.hpp"
#include "tests/fakes/fake_web_service.hpp"
#include "tests/fakes/fixtures.hpp"
#include "tests/fakes/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using tovrin::fakes::FakePlugin;
using tovrin::fakes::FakeRconServer;
using tovrin::fakes::FakeResponse;
using tovrin::fakes::FakeWebService;

using tovrin::fakes::files::read_text;
using tovrin::fakes::files::write_text;

unsigned mode(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return 0;
  return st.st_mode & 0777;
}

// A message of the base language's catalogue.
std::string text_of(const std::string& key) {
  std::ifstream in(TOVRIN_SOURCE_DIR "/locales/pl/launcher.ftl");
  for (std::string line; std::getline(in, line);)
    if (line.starts_with(key + " = ")) return line.substr(key.size() + 3);
  return "(no " + key + ")";
}

int count(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

std::string form(std::uint16_t port, const std::string& password) {
  return "host=127.0.0.1&port=" + std::to_string(port) + "&rcon=" + password + "&join=&public_ack=1";
}

using Player = tovrin::desktop::testing::HeadlessPlayer;
using tovrin::desktop::testing::wait_for;

struct Service {
  FakeWebService web;
  Service() {
    ::setenv("TOVRIN_TEST_API_URL", web.base_url().c_str(), 1);
    tovrin::fakes::serve_samples(web);
    web.set("POST", "/v1/auth/gameserver/token",
            FakeResponse::json(200, R"({"token":"T","expires_at":"2030-01-01T00:00:00Z"})"));
  }
};

struct Console {
  std::mutex mutex;
  FakePlugin plugin;
  Console() { plugin.info = "2 link=1 version=1.2.3 ready=1"; }
  tovrin::fakes::RconReply answer(const std::string& command) {
    std::lock_guard lock(mutex);
    return plugin.answer(command);
  }
};

TEST_F(Player, saves_a_tested_self_hosted_server_and_the_worker_delivers_the_token) {
  Service service;
  Console console;
  FakeRconServer rcon({"x"}, [&console](const std::string& c) { return console.answer(c); });
  start();

  auto tested = post("/setup/server/remote/test", form(rcon.port(), "x"));
  ASSERT_EQ(tested.status, 200) << "the server's test: " << tested.ended << " "
                                << tested.header("location").value_or("");
  EXPECT_NE(tested.body.find(R"(data-test-result="ok")"), std::string::npos);
  std::string ok = text_of("setup-remote-ok");
  ok.replace(ok.find("{ $version }"), 12, "1.2.3");
  EXPECT_NE(tested.body.find(ok), std::string::npos) << ok;

  auto saved = post("/setup/server/remote", form(rcon.port(), "x"));
  EXPECT_EQ(saved.status, 303) << "the server's save: " << saved.ended;
  EXPECT_EQ(saved.header("location"), "/dashboard");
  auto file = cs2_server_link::setup_file::read(state / "setup-nightly.json");
  ASSERT_TRUE(file);
  EXPECT_TRUE(file->done);
  ASSERT_TRUE(file->server);
  EXPECT_EQ(std::get<cs2_server_link::setup_file::Remote>(*file->server),
            (cs2_server_link::setup_file::Remote{"127.0.0.1", rcon.port()}));
  EXPECT_EQ(read_text(state / "server-secret-nightly.json"), "{\"rcon_password\":\"x\"}\n");
  EXPECT_EQ(mode(state / "setup-nightly.json"), 0600u);
  EXPECT_EQ(mode(state / "server-secret-nightly.json"), 0600u);

  auto status = get("/dashboard/game/status?next=%2Fdashboard%2Fsets");
  ASSERT_EQ(status.status, 200) << "the game's status: " << status.ended;
  EXPECT_NE(status.body.find(R"(data-state="remote_ok")"), std::string::npos) << status.body;
  const auto launch = status.body.find(R"(action="/dashboard/game/launch")");
  const auto retest = status.body.find(R"(action="/dashboard/game/server/test")");
  ASSERT_NE(launch, std::string::npos) << status.body;
  ASSERT_NE(retest, std::string::npos);
  EXPECT_LT(launch, retest);
  EXPECT_NE(status.body.find(text_of("game-launch"), launch), std::string::npos);
  EXPECT_GE(count(status.body, R"(name="next" value="/dashboard/sets")"), 2);
  auto elsewhere = get("/dashboard/game/status?next=%2F%2Fx");
  EXPECT_GE(count(elsewhere.body, R"(name="next" value="/dashboard/game")"), 2) << elsewhere.body;

  // The session follower starts the token worker; its first round delivers.
  ASSERT_TRUE(wait_for([&] { return !console.plugin.tokens().empty(); })) << "the console never got a token; the log:\n"
                                                                          << logged();
  const std::string text = cs2_local_server::token::TokenFile::text(
      service.web.base_url(), "T",
      std::chrono::sys_days{std::chrono::year{2030} / 1 / 1});
  EXPECT_EQ(console.plugin.tokens().front(), text);
  const auto commands = rcon.commands();
  EXPECT_NE(std::find(commands.begin(), commands.end(), "qorva_token set " + cs2_server_link::word::encode_bytes(text)),
            commands.end());
  // The worker logs the delivery once the console has answered, which may
  // come after the console holds the token.
  EXPECT_TRUE(logs_show("server.token: the token was sent"));
}

TEST_F(Player, a_refused_password_is_tried_once_and_stays_refused_across_a_restart) {
  Service service;
  Console console;
  FakeRconServer rcon({"other"}, [&console](const std::string& c) { return console.answer(c); });
  start();
  const std::string refused = text_of("server-error-refused-password");
  auto first = post("/setup/server/remote/test", form(rcon.port(), "x"));
  EXPECT_NE(first.body.find(refused), std::string::npos) << first.body;
  EXPECT_EQ(rcon.connections(), 1);
  auto second = post("/setup/server/remote/test", form(rcon.port(), "x"));
  EXPECT_NE(second.body.find(refused), std::string::npos);
  EXPECT_EQ(rcon.connections(), 1);

  // The page does not save a refused password; a server whose password
  // changed after it was saved refuses the saved one.
  choose_saved(rcon.port());
  restart();
  ASSERT_TRUE(wait_for([&] { return read_text(state / "server-secret-nightly.json").find("refused") != std::string::npos; }))
      << "the saved password was never marked refused: " << read_text(state / "server-secret-nightly.json")
      << "; the log:\n"
      << logged();
  EXPECT_EQ(read_text(state / "server-secret-nightly.json"), "{\"rcon_password\":\"x\",\"refused\":true}\n");
  const int seen = rcon.connections();
  const std::string not_tried = "server.start: the server's password was refused before; not tried";
  const int refusals = count(logged(), not_tried);

  restart();
  auto status = get("/dashboard/game/status");
  EXPECT_NE(status.body.find(R"(data-state="remote_problem")"), std::string::npos) << status.body;
  EXPECT_NE(status.body.find("title=\"" + refused + "\""), std::string::npos) << status.body;
  EXPECT_EQ(status.body.find(R"(action="/dashboard/game/launch")"), std::string::npos);
  // The session follower's first round meets the refusal; stopping the
  // program lets that round end.
  ASSERT_TRUE(wait_for([&] { return count(logged(), not_tried) > refusals; }))
      << "after the second start, the log never showed \"" << not_tried << "\" again; it holds:\n"
      << logged();
  program.reset();
  EXPECT_EQ(rcon.connections(), seen);
}

// A service address where nothing answers: a loopback port held without
// listening, so that nothing else takes it meanwhile.
struct Down {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  Down() {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0)
      ADD_FAILURE() << "no port to hold";
    ::setenv("TOVRIN_TEST_API_URL", ("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port))).c_str(), 1);
  }
  ~Down() { ::close(fd); }
  Down(const Down&) = delete;
  Down& operator=(const Down&) = delete;
};

TEST_F(Player, the_first_token_is_retried_six_times_while_the_service_is_down) {
  Down service;
  Console console;
  FakeRconServer rcon({"x"}, [&console](const std::string& c) { return console.answer(c); });
  choose_saved(rcon.port());
  start();
  const std::string retry = "server.token: the first token did not get through; it is tried again shortly";
  // The seventh failure is the last: stopping the program after it ends
  // the worker's round.
  const std::string failed = "server.token: the API did not give a token";
  ASSERT_TRUE(wait_for([&] { return count(logged(), failed) >= 7; }, 30s + tovrin::fakes::kPatience))
      << "the seventh failure never came; the log:\n"
      << logged();
  program.reset();
  const std::string text = logged();
  EXPECT_EQ(count(text, retry), 6);
  for (int n = 1; n <= 6; ++n) EXPECT_NE(text.find(retry + " code=retry tries=" + std::to_string(n)), std::string::npos) << n;
  // One worker rest (5 s) between tries: the lines' times of day, to the
  // second (a day's end between two comes round to the next day's start).
  std::vector<long> seconds;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (line.find(retry) != std::string::npos)
      seconds.push_back(std::stol(line.substr(11, 2)) * 3600 + std::stol(line.substr(14, 2)) * 60 + std::stol(line.substr(17, 2)));
  for (std::size_t i = 1; i < seconds.size(); ++i)
    EXPECT_GE((seconds[i] - seconds[i - 1] + 86400) % 86400, 4) << i << ": " << text;
  EXPECT_EQ(count(text, failed), 7);
  EXPECT_TRUE(console.plugin.tokens().empty());
}

// A reader that stops reading the program's standard output while a page
// asks for Steam's install: once the pipe takes no more "open" lines, the
// page is still answered (no worker of the blocking pool waits on the
// reader), and SIGTERM ends the program with status 0.
TEST_F(Player, a_page_that_opens_steam_is_answered_while_standard_output_is_not_read) {
  Service service;
  start();
  const int room = ::fcntl(program->stdout_fd(), F_SETPIPE_SZ, 4096);
  ASSERT_GT(room, 0) << "the pipe's size could not be set";
  const std::string line = "open steam://install/730\n";
  const int fit = room / static_cast<int>(line.size());
  for (int i = 0; i < fit; ++i) {
    const auto pressed = post("/setup/cs2/install", "");
    ASSERT_EQ(pressed.status, 303) << "press " << i << " of " << fit << ": " << pressed.ended;
  }
  int held = 0;
  ASSERT_TRUE(wait_for([&] {
    return ::ioctl(program->stdout_fd(), FIONREAD, &held) == 0 && held == fit * static_cast<int>(line.size());
  })) << "the lines that fit never came: " << held << " of " << fit * line.size() << " bytes";
  // Its line does not fit.
  const auto pressed = post("/setup/cs2/install", "");
  EXPECT_EQ(pressed.status, 303) << pressed.ended;

  program->terminate();
  const auto how = program->end_within(120s);
  if (!how) program->kill_now();
  EXPECT_EQ(how.value_or("still running 120 s after SIGTERM"), "exited with 0") << read_text(log);
}

// A service that takes the connection and never answers the language
// registry, the player and the saved server's token: SIGTERM while all are
// held ends the program at once, without waiting them out (the registry's
// refresh logs its failure when it meets its time limit; the runtime,
// blocking work it waited out; the game server's stop, a worker it gave up
// on).
TEST_F(Player, sigterm_while_the_service_holds_its_requests_ends_without_waiting_them_out) {
  Service service;
  Console console;
  FakeRconServer rcon({"x"}, [&console](const std::string& c) { return console.answer(c); });
  choose_saved(rcon.port());
  FakeResponse held;
  held.cut = FakeResponse::Cut::Stall;
  service.web.set("GET", "/v1/i18n/locales", held);
  service.web.set("GET", "/v1/me", held);
  service.web.set("POST", "/v1/auth/gameserver/token", held);
  start();
  const auto asked = [&](const std::string& path) {
    for (const auto& r : service.web.requests())
      if (r.path == path) return true;
    return false;
  };
  for (const std::string path : {"/v1/i18n/locales", "/v1/me", "/v1/auth/gameserver/token"})
    ASSERT_TRUE(wait_for([&] { return asked(path); }, 60s)) << path << " was never asked:\n" << logged();
  program->terminate();
  const auto how = program->end_within(120s);
  if (!how) program->kill_now();
  EXPECT_EQ(how.value_or("still running 120 s after SIGTERM"), "exited with 0") << read_text(log);
  const std::string text = logged() + read_text(log);
  EXPECT_EQ(text.find("reading the language registry failed"), std::string::npos)
      << "the end waited out the registry's request:\n" << text;
  EXPECT_EQ(text.find("blocking work did not end in time"), std::string::npos)
      << "the end waited out blocking work:\n" << text;
  EXPECT_NE(text.find("server.stop: what the launcher owns was stopped code=ok"), std::string::npos)
      << "the game server's stop gave up on its token worker:\n" << text;
}

// A thread of the process other than its first that does not block
// SIGTERM, by /proc's account; none when there is none.
std::optional<pid_t> thread_leaving_sigterm(pid_t pid) {
  std::error_code ec;
  for (const auto& task : fs::directory_iterator(fs::path("/proc") / std::to_string(pid) / "task", ec)) {
    const pid_t tid = std::stoi(task.path().filename().string());
    if (tid == pid) continue;
    std::istringstream status(read_text(task.path() / "status"));
    for (std::string line; std::getline(status, line);)
      if (line.starts_with("SigBlk:") && ((std::stoull(line.substr(7), nullptr, 16) >> (SIGTERM - 1)) & 1) == 0)
        return tid;
  }
  return std::nullopt;
}

// SIGTERM ends the program with status 0 whichever of its threads takes it:
// sent as soon as its addresses are out, when the first thread may not wait
// for it yet, and sent to a thread that leaves it unblocked, as those that
// libraries start while they load, before the program's own code, do.
TEST_F(Player, sigterm_ends_the_program_cleanly_whichever_thread_takes_it) {
  Service service;
  struct Row {
    const char* what;
    bool to_a_thread_leaving_it;
  };
  const Row rows[] = {
      {"sent to the process as soon as its addresses are out", false},
      {"sent to a thread that leaves it unblocked", true},
  };
  for (const auto& row : rows) {
    start(false);
    const pid_t pid = program->pid();
    std::string sent = "to the process";
    const auto tid = row.to_a_thread_leaving_it ? thread_leaving_sigterm(pid) : std::nullopt;
    if (tid) {
      ASSERT_EQ(::syscall(SYS_tgkill, pid, *tid, SIGTERM), 0) << row.what << ": " << std::strerror(errno);
      sent = "to thread " + std::to_string(*tid);
    } else {
      if (row.to_a_thread_leaving_it) sent += " (no thread but the first leaves it unblocked)";
      program->terminate();
    }
    const auto how = program->end_within(120s);
    if (!how) program->kill_now();
    EXPECT_EQ(how.value_or("still running 120 s after SIGTERM"), "exited with 0")
        << row.what << ", " << sent << "; its standard error:\n"
        << read_text(log);
  }
}

TEST_F(Player, a_play_with_an_arena_id_of_65_bytes_sends_no_play_command) {
  Service service;
  Console console;
  FakeRconServer rcon({"x"}, [&console](const std::string& c) { return console.answer(c); });
  choose_saved(rcon.port());
  start();
  auto pressed = post("/dashboard/play", "arena=" + std::string(65, 'a') + "&launch=1");
  EXPECT_EQ(pressed.status, 303) << pressed.ended << " " << pressed.body;
  ASSERT_TRUE(logs_show("server.play: the request ended"));
  EXPECT_NE(logged().find("server.play: the request ended code=target_not_found"), std::string::npos);
  const auto commands = rcon.commands();
  EXPECT_TRUE(std::none_of(commands.begin(), commands.end(), [](const std::string& c) { return c.starts_with("qorva_play"); }));
}

}  // namespace

// ---- the local server ----

namespace {

// A plugin release signed now with the test build's own key. Its archives
// are answered only once the test lets them go, so that the preparation
// shows its download step for as long as the test looks at it, however
// slow the machine.
struct Feed {
  FakeWebService web;
  tovrin::fakes::ReleaseSigner signer{SERVER_TEST_PLUGIN_PUBLIC, SERVER_TEST_PLUGIN_SECRET};
  std::mutex mutex;
  std::condition_variable gone;
  bool held = true;

  explicit Feed(const fs::path& folder) {
    ::setenv("TOVRIN_TEST_RELEASE_URL", web.base_url().c_str(), 1);
    cs2_local_server::testing::Release release;
    release.channel = release.signed_channel = release.manifest_channel = "nightly";
    release.signed_by = &signer;
    release.write(folder);
    web.set_file("GET", release.address("latest.json"), 200, folder / "latest.json");
    std::map<std::string, std::string> archives;
    for (const auto& name : {release.served_archive_name, release.metamod_name})
      archives[release.address("files/" + name)] = read_text(folder / name);
    web.set_handler([this, archives](const tovrin::fakes::RecordedRequest& request) -> std::optional<FakeResponse> {
      const auto archive = archives.find(request.path);
      if (request.method != "GET" || archive == archives.end()) return std::nullopt;
      std::unique_lock lock(mutex);
      gone.wait(lock, [this] { return !held; });
      return FakeResponse{200, {}, archive->second};
    });
  }
  ~Feed() {
    let_go();
    web.stop();
  }
  Feed(const Feed&) = delete;
  Feed& operator=(const Feed&) = delete;

  void let_go() {
    {
      std::lock_guard lock(mutex);
      held = false;
    }
    gone.notify_all();
  }
};

struct LocalPlayer : Player {
  void SetUp() override {
    Player::SetUp();
    write_text(root / "home" / ".steam" / "sdk64" / "steamclient.so", "so");
    cs2_local_server::testing::make_install(root / "cs2", FAKE_CS2_SERVER);
    ::unsetenv("FAKE_CS2_IGNORE_QUIT");
  }
  void TearDown() override { ::unsetenv("FAKE_CS2_IGNORE_QUIT"); }

  // Prepares the addons through the page and starts the server; the port,
  // or nothing once a step failed, which it reports with what it last saw.
  // The feed's archives are let go once the page has shown a step.
  std::optional<int> prepare_and_start(Feed& feed) {
    auto chosen = post("/setup/server/local", "");
    EXPECT_EQ(chosen.status, 303) << "the local server's choice: " << chosen.ended;
    std::vector<int> currents;
    std::string last_page;
    const bool prepared = wait_for([&] {
      auto page = get("/setup/server/local");
      last_page = page.status == 0 ? page.ended : page.body;
      if (page.status == 303) return page.header("location") == std::optional<std::string>("/dashboard");
      const std::string marker = R"(data-step-state=")";
      int row = 0;
      for (auto at = page.body.find(marker); at != std::string::npos; at = page.body.find(marker, at + 1), ++row)
        if (page.body.compare(at + marker.size(), 8, "current\"") == 0 && (currents.empty() || currents.back() != row))
          currents.push_back(row);
      if (!currents.empty()) feed.let_go();
      return false;
    }, 2 * tovrin::fakes::kPatience);  // some thirty files written through, each of which a busy disk holds
    if (!prepared) {
      ADD_FAILURE() << "the preparation never led to the dashboard; its page last showed:\n"
                    << last_page << "\nthe log:\n"
                    << logged();
      return std::nullopt;
    }
    EXPECT_FALSE(currents.empty());
    if (!currents.empty()) {
      EXPECT_EQ(currents.front(), 0) << "the download comes first";
    }
    EXPECT_TRUE(std::is_sorted(currents.begin(), currents.end())) << ::testing::PrintToString(currents);
    steps_seen = currents;
    EXPECT_TRUE(cs2_server_link::setup_file::read(state / "setup-nightly.json")->done);

    const auto started = post("/dashboard/game/server/start", "next=%2Fdashboard");
    EXPECT_EQ(started.status, 303) << "the server's start: " << started.ended;
    std::optional<int> port;
    std::string last_status;
    const bool ready = wait_for([&] {
      auto status = get("/dashboard/game/status");
      last_status = status.status == 0 ? status.ended : status.body;
      if (status.body.find(R"(data-state="ready")") == std::string::npos) return false;
      static const std::regex address("127\\.0\\.0\\.1:([0-9]+)");
      std::smatch m;
      if (std::regex_search(status.body, m, address)) port = std::stoi(m[1]);
      return true;
    }, 30s + tovrin::fakes::kPatience);
    if (!ready)
      ADD_FAILURE() << "the server never showed as ready; its status last showed:\n"
                    << last_status << "\nthe log:\n"
                    << logged();
    else if (!port)
      ADD_FAILURE() << "the ready server's status names no address:\n" << last_status;
    return port;
  }
  std::vector<int> steps_seen;
};

TEST_F(LocalPlayer, prepares_starts_and_stops_the_local_server_with_quit) {
  Service service;
  Feed feed(root / "release");
  start();
  auto port = prepare_and_start(feed);
  ASSERT_TRUE(port);
  std::cerr << "steps seen as current: " << ::testing::PrintToString(steps_seen) << "\n";
  EXPECT_GE(*port, 27015);
  EXPECT_LE(*port, 27114);
  EXPECT_EQ(mode(state / "server-nightly.json"), 0600u);

  // A support bundle scrubs the running server's RCON password and token.
  {
    auto record = cs2_server_link::state_file::read(state / "server-nightly.json");
    ASSERT_TRUE(record);
    ASSERT_FALSE(record->rcon_password.empty());
    tovrin::desktop::support_sources::DesktopSupport support(std::nullopt, state / "server-nightly.json", nullptr,
                                                             nullptr);
    std::vector<std::string> secrets;
    const bool both = wait_for([&] {
      secrets = support.secrets();
      return secrets.size() == 2;
    });
    EXPECT_TRUE(both) << "the support bundle's secrets: " << ::testing::PrintToString(secrets);
    ASSERT_FALSE(secrets.empty());
    EXPECT_EQ(secrets.front(), record->rcon_password);
    if (secrets.size() == 2) {
      EXPECT_NE(read_text(record->token_file()).find(secrets[1]), std::string::npos);
    }
  }

  // An arena id one byte too long never reaches the server's console.
  const auto played = post("/dashboard/play", "arena=" + std::string(65, 'a') + "&launch=1");
  EXPECT_EQ(played.status, 303) << "the play: " << played.ended;
  ASSERT_TRUE(logs_show("server.play: the request on the local server ended"));
  EXPECT_NE(logged().find("server.play: the request on the local server ended code=target_not_found"), std::string::npos);
  EXPECT_EQ(read_text(state / "server-nightly" / "server.log").find("received qorva_play"), std::string::npos);

  const auto stopped = post("/dashboard/game/server/stop", "next=%2Fdashboard");
  EXPECT_EQ(stopped.status, 303) << "the server's stop: " << stopped.ended;
  ASSERT_TRUE(logs_show("server.stop: the server was stopped"));
  EXPECT_NE(logged().find("server.stop: the server was stopped code=ok result=quit"), std::string::npos) << logged();
  EXPECT_NE(read_text(state / "server-nightly" / "server.log").find("fake cs2: received quit"), std::string::npos);
}

TEST_F(LocalPlayer, a_server_that_ignores_quit_is_ended_after_8_s) {
  ::setenv("FAKE_CS2_IGNORE_QUIT", "1", 1);
  Service service;
  Feed feed(root / "release");
  start();
  ASSERT_TRUE(prepare_and_start(feed));
  const auto asked = std::chrono::steady_clock::now();
  const auto stopped = post("/dashboard/game/server/stop", "next=%2Fdashboard");
  EXPECT_EQ(stopped.status, 303) << "the server's stop: " << stopped.ended;
  ASSERT_TRUE(logs_show("server.stop: the server was stopped", 8s + tovrin::fakes::kPatience));
  EXPECT_GE(std::chrono::steady_clock::now() - asked, 7s);
  EXPECT_NE(logged().find("server.stop: the server was stopped code=ok result=ended"), std::string::npos) << logged();
}

}  // namespace

#include "cs2-local-server/procs.hpp"
#include "cs2-server-link/private_file.hpp"
#include "cs2-server-link/state_file.hpp"

namespace {

TEST_F(LocalPlayer, an_update_stops_the_running_server_before_the_program_is_replaced) {
  Service service;
  Feed feed(root / "release");
  // A release one step up on the build's loopback feed over TLS, signed
  // with its updater key; the install replaces a copy of the test build.
  write_text(root / "package", "the new program");
  const tovrin::fakes::ReleaseSigner signer{SERVER_TEST_UPDATER_PUBLIC, SERVER_TEST_UPDATER_SECRET};
  const std::string signature = signer.sign(root / "package", "version:99.0.0");
  const std::string encoded = common::minisign::encode_base64_text(signature);
  write_text(root / "feed.json", R"({"version":"v99.0.0","notes":"n","pub_date":"2026-12-01T10:00:00Z",)"
                                 R"("platforms":{"linux-x86_64":{"url":"{base}package","signature":")" + encoded +
                                     R"("}}})");
  // Its certificate in this run's own folder, which the test build trusts.
  const fs::path ca = root / "feed-ca.pem";
  ::setenv("TOVRIN_TEST_UPDATE_CA", ca.c_str(), 1);
  ChildProcess feed_host(FEED_HOST, {"0", (root / "feed.json").string(), ca.string(), (root / "package").string()});
  ASSERT_TRUE(feed_host.started());
  const std::string said = feed_host.read_line().value_or("");
  const std::string opening = "release feed on ";
  ASSERT_TRUE(said.starts_with(opening)) << said;
  ::setenv("TOVRIN_TEST_UPDATE_URL", said.substr(opening.size()).c_str(), 1);

  program_path = (root / "tovrin-launcher").string();
  fs::copy_file(SERVER_TEST_PATH, program_path);
  start();
  ASSERT_TRUE(logs_show("update available version=99.0.0"));
  ASSERT_TRUE(prepare_and_start(feed));
  const auto record = cs2_server_link::state_file::read(state / "server-nightly.json");
  ASSERT_TRUE(record && record->server_pid);

  const auto pressed = post("/update", "next=%2Fdashboard");
  EXPECT_EQ(pressed.status, 303) << "the update's press: " << pressed.ended;
  EXPECT_EQ(pressed.header("location"), std::optional<std::string>("/update?next=%2Fdashboard"));
  ASSERT_TRUE(logs_show("update installed; restarting", 8s + tovrin::fakes::kPatience));
  EXPECT_EQ(read_text(program_path), "the new program");
  // The server was asked to quit and had ended before the file was replaced.
  const std::string text = logged();
  const auto stopping = text.find("stopping the game server and the render helper before the update is installed");
  const auto stopped = text.find("server.stop: the local server's shutdown ended code=ok");
  const auto installed = text.find("update installed; restarting");
  ASSERT_NE(stopping, std::string::npos) << text;
  ASSERT_NE(stopped, std::string::npos) << text;
  EXPECT_LT(stopping, stopped);
  EXPECT_LT(stopped, installed);
  EXPECT_NE(read_text(state / "server-nightly" / "server.log").find("fake cs2: received quit"), std::string::npos);
  EXPECT_NE(::kill(static_cast<pid_t>(*record->server_pid), 0), 0) << "the server still runs";
}

}  // namespace


namespace {

TEST_F(LocalPlayer, a_server_the_editor_takes_over_is_let_go_and_the_setup_keeps_what_it_does_not_know) {
  Service service;
  Feed feed(root / "release");
  write_text(state / "setup-nightly.json",
        R"({"version":1,"editor_theme":"dark","cs2":{"root":")" + (root / "cs2").string() + R"("}})");
  start();
  ASSERT_TRUE(prepare_and_start(feed));

  // The arena editor, a program of its own name, rewrites the state file.
  const fs::path editor_program = root / "qorva-editor";
  fs::copy_file("/bin/sleep", editor_program);
  ChildProcess editor(editor_program.string(), {"600"});
  ASSERT_TRUE(editor.started());
  auto record = cs2_server_link::state_file::read(state / "server-nightly.json");
  ASSERT_TRUE(record && record->server_pid);
  int editor_pid = -1;
  wait_for([&] {
    for (const auto& entry : fs::directory_iterator("/proc")) {
      std::error_code ec;
      if (fs::read_symlink(entry.path() / "exe", ec) == editor_program) editor_pid = std::stoi(entry.path().filename().string());
    }
    return editor_pid > 0;
  });
  ASSERT_GT(editor_pid, 0) << "the editor among the processes";
  auto procs = cs2_local_server::state_file::SysProcs::for_this_computer();
  record->owner = cs2_server_link::Owner::Editor;
  record->owner_pid = static_cast<std::uint32_t>(editor_pid);
  record->owner_started_at = procs->start_time(record->owner_pid);
  record->started_at += 1s;
  auto text = cs2_server_link::state_file::text(*record);
  ASSERT_TRUE(text);
  ASSERT_TRUE(cs2_server_link::private_file::write_replacing(state / "server-nightly.json", *text));

  ASSERT_TRUE(logs_show("code=not_owner"));
  EXPECT_NE(logged().find("server.stop: another program owns the server now; it was let go code=not_owner"), std::string::npos);
  EXPECT_EQ(logged().find("server.stop: the server was stopped"), std::string::npos);
  EXPECT_EQ(::kill(static_cast<pid_t>(*record->server_pid), 0), 0) << "the server still runs";

  // A change of the set-up keeps the member only the editor knows.
  EXPECT_EQ(post("/dashboard/game/autostart", "autostart=on").status, 303);
  const std::string setup = read_text(state / "setup-nightly.json");
  EXPECT_NE(setup.find(R"("editor_theme": "dark")"), std::string::npos) << setup;
  EXPECT_NE(setup.find(R"("autostart": true)"), std::string::npos) << setup;
  ::kill(static_cast<pid_t>(*record->server_pid), SIGKILL);
}

}  // namespace

namespace {

TEST_F(LocalPlayer, the_preparation_page_reloads_itself_in_chromium_and_lands_on_the_dashboard) {
  if (!fs::exists("/usr/bin/chromium")) GTEST_SKIP() << "no Chromium";
  Service service;
  Feed feed(root / "release");
  start(false);
  const fs::path shots = fs::path(TOVRIN_BINARY_DIR) / "e2e-artefacts";
  fs::create_directories(shots);
  ChildProcess browser(TOVRIN_NODE, {TOVRIN_SOURCE_DIR "/desktop/tests/local_progress.mjs", boot_url, shots.string()});
  ASSERT_TRUE(browser.started());
  // The preparation stays at its download until the browser has seen the
  // page reload itself (or gave up waiting for it).
  auto reloaded = browser.read_line();
  ASSERT_TRUE(reloaded) << "the browser gave no first line ("
                        << browser.end_within(10s).value_or("still running 10 s after its output closed")
                        << "); the log:\n"
                        << logged();
  std::cerr << *reloaded << "\n";
  feed.let_go();
  auto line = browser.read_line();
  ASSERT_TRUE(line) << "the browser gave no second line ("
                    << browser.end_within(10s).value_or("still running 10 s after its output closed")
                    << "); the log:\n"
                    << logged();
  std::cerr << *line << "\n";
  EXPECT_NE(line->find(R"("landed":true)"), std::string::npos) << *line;
  // The dashboard home is not built yet: its not-found answer is the only
  // error a page may show.
  const std::regex error_entry(R"re("(/[^":]*): ([^"]*)")re");
  for (auto it = std::sregex_iterator(line->begin(), line->end(), error_entry); it != std::sregex_iterator(); ++it)
    EXPECT_EQ((*it)[1].str(), "/dashboard") << (*it)[0].str();
  EXPECT_GE(count(*line, R"("/setup/server/local")"), 2) << "the page reloads itself: " << *line;
  EXPECT_NE(line->find("current"), std::string::npos) << *line;
  EXPECT_TRUE(fs::exists(shots / "local-progress.png"));
}

}  // namespace
