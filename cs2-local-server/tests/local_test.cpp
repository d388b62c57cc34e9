/*
 * Runs start() from request to stopped server against a fake CS2 program, and checks what each
 * step leaves behind. A start picks a port, records its claim in the state file, builds the home,
 * launches the program and adds its pid to the record; a failure on the way has to leave no state
 * file. The long first test follows one server through its command line, RCON, log masking and
 * shutdown, so its steps depend on their order. The CrossOver test builds a command without
 * launching it.
 */
#include "cs2-local-server/local.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <set>
#include <thread>

#include "contract/records/values.hpp"
#include "cs2-local-server/token.hpp"
#include "cs2-server-link/paths.hpp"
#include "cs2-server-link/rcon.hpp"
#include "synthetic.hpp"

namespace cs2_local_server::local {
namespace {

using testing::read_text;
using testing::TempDir;
using testing::write_text;
using namespace std::chrono_literals;
namespace link_state = cs2_server_link::state_file;

// The system's answer, less the ports a test declares taken.
class Ports final : public port::PortProbe {
 public:
  std::set<std::uint16_t> tcp_taken, udp_taken;
  bool all_taken = false;
  // A port is free only if the test has not declared it taken and the system agrees. A port in
  // real use on the machine is thus skipped as well, which can shift the expected number.
  bool tcp_free(std::uint16_t p) override { return !all_taken && !tcp_taken.count(p) && system.tcp_free(p); }
  bool udp_free(std::uint16_t p) override { return !all_taken && !udp_taken.count(p) && system.udp_free(p); }
  port::SystemPorts system;
};

// A request that can succeed once install_addons has run on home(); the constructor leaves that
// step out so that a test can see NoAddons. The member dir must stay before cs2, whose initializer
// uses it. Both path helpers repeat the names that start() derives from the Stable channel.
struct StartSetup {
  TempDir dir;
  fs::path cs2 = testing::make_install(dir / "cs2", FAKE_CS2_SERVER);
  StartRequest request;
  StartSetup() {
    write_text(dir / "user/.steam/sdk64/steamclient.so", "so");
    request.user_home = dir / "user";
    request.state_dir = dir / "state";
    request.cs2_install = cs2;
    request.map = "de_mirage";
    request.channel = cs2_server_link::Channel::Stable;
  }
  fs::path home() const { return request.state_dir / "server-stable"; }
  fs::path state_path() const { return request.state_dir / "server-stable.json"; }
};

// Returns only lines that end in a newline: "a\nb" gives just "a". An unfinished last line is
// dropped.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (auto nl = text.find('\n'); nl != std::string::npos; nl = text.find('\n', start)) {
    out.push_back(text.substr(start, nl - start));
    start = nl + 1;
  }
  return out;
}

// Polls every 50 ms and asks once more after the limit, so a condition met during the last sleep
// still counts. The condition may do work of its own, such as ticking the server.
bool wait_for(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    if (done()) return true;
    std::this_thread::sleep_for(50ms);
  }
  return done();
}

TEST(LocalStart, starts_the_server_with_its_exact_command_and_keeps_secrets_out_of_sight) {
  StartSetup s;
  testing::install_addons(s.home());
  const std::string start_token = "tok-given-at-start-0001";
  const auto expiry = *tovrin::contract::parse_rfc3339("2030-01-01T00:00:00Z");
  s.request.token = token::TokenFile::text("https://api.test/", start_token, expiry);
  Ports ports;
  // The chosen port must be free for both TCP and UDP. TCP rules out 27015 to 27020 and UDP rules
  // out 27021, which leaves 27022 as the first candidate.
  ports.tcp_taken = {27015, 27016, 27017, 27018, 27019, 27020};
  ports.udp_taken = {27021};
  process::SystemLauncher launcher;
  auto procs = state_file::SysProcs::made(std::nullopt);
  auto started = start(ServerPlatform::Linux, launcher, ports, procs, s.request);
  ASSERT_TRUE(started) << reason_word(started.error());
  auto& [server, state] = *started;
  const std::string pw = state.rcon_password;
  EXPECT_EQ(state.port, 27022);
  EXPECT_EQ(pw.size(), 24u);
  ASSERT_TRUE(state.server_pid);
  EXPECT_EQ(*state.server_pid, server.pid());

  // The state file, to the byte.
  EXPECT_EQ(read_text(s.state_path()), *link_state::text(state));
  EXPECT_EQ(testing::mode_of(s.state_path()), 0600u);
  EXPECT_EQ(state.host, "127.0.0.1");
  EXPECT_EQ(state.layout, cs2_server_link::Layout::Home);
  EXPECT_EQ(state.phase, cs2_server_link::Phase::Starting);
  EXPECT_EQ(state.owner_pid, static_cast<std::uint32_t>(::getpid()));

  // The password reaches the server only through its private file.
  const fs::path cfg = s.home() / "game/csgo/cfg/qorva_rcon.cfg";
  EXPECT_EQ(read_text(cfg), "rcon_password \"" + pw + "\"\n");
  EXPECT_EQ(testing::mode_of(cfg), 0600u);
  // The child writes its arguments some time after start() has returned, so the file has to be
  // awaited before it is read.
  ASSERT_TRUE(wait_for([&] { return fs::exists(s.home() / "args.txt"); }));
  EXPECT_EQ(lines_of(read_text(s.home() / "args.txt")),
            (std::vector<std::string>{"-dedicated", "-usercon", "-insecure", "-ip", "127.0.0.1", "-port", "27022",
                                      "-maxplayers", "64", "+sv_lan", "1", "+sv_hibernate_when_empty", "0", "+exec",
                                      "qorva_rcon.cfg", "+map", "de_mirage"}));
  // Other users of the machine can often read a process's command line, so the password must not
  // be in it.
  EXPECT_EQ(server.command().find(pw), std::string::npos);
  EXPECT_TRUE(fs::is_symlink(s.home() / "game/csgo/pak01_dir.vpk"));
  EXPECT_FALSE(fs::is_symlink(s.home() / "game/cs2.sh"));
  EXPECT_NE(read_text(s.home() / "game/csgo/gameinfo.gi").find("Game\tcsgo/addons/metamod"), std::string::npos);
  EXPECT_EQ(read_text(state.token_file()), *s.request.token);
  EXPECT_EQ(testing::mode_of(state.token_file()), 0600u);

  // The server answers over RCON with the generated password.
  ASSERT_TRUE(wait_for([&] { return read_text(s.home() / "server.log").find("listening") != std::string::npos; }));
  auto link = cs2_server_link::Rcon::connect("127.0.0.1", state.port, pw, 2s);
  ASSERT_TRUE(link);
  EXPECT_NE(link->exec("qorva_info")->find("qorva info 2 link=1"), std::string::npos);

  // A second start finds the first one's state file.
  StartSetup other_install;
  // The second install is a different one, but the shared state folder and channel give the same
  // state file. That alone makes the start Busy, and the first record must keep its bytes.
  other_install.request.state_dir = s.request.state_dir;
  auto second = start(ServerPlatform::Linux, launcher, ports, procs, other_install.request);
  ASSERT_FALSE(second);
  EXPECT_EQ(second.error().kind, StartError::Kind::Busy);
  EXPECT_EQ(read_text(s.state_path()), *link_state::text(state));

  // A token handed over after the start is masked in the log as well.
  const std::string later = "tok-handed-over-later-0002";
  // The mask has to be in place before the token is delivered; otherwise the server could print
  // the token before the log knows to hide it.
  server.hide(later);
  token::FileSink sink(std::vector<fs::path>{state.token_file()});
  ASSERT_TRUE(sink.deliver(token::TokenFile::text("https://api.test/", later, expiry)));
  // Different first and last positions mean that "token file" occurs at least twice, for the token
  // given at the start and for the later one. Each round also reads the output that is waiting.
  ASSERT_TRUE(wait_for([&] {
    server.read_output();
    return read_text(s.home() / "server.log").find("token file") != std::string::npos &&
           read_text(s.home() / "server.log").rfind("token file") != read_text(s.home() / "server.log").find("token file");
  }));
  const std::string log = read_text(s.home() / "server.log");
  // The masked line proves that the password was printed and replaced. The absence checks alone
  // would pass on an empty log.
  EXPECT_NE(log.find("rcon_password is ********"), std::string::npos) << log;
  EXPECT_EQ(log.find(pw), std::string::npos) << log;
  EXPECT_EQ(log.find(start_token), std::string::npos) << log;
  EXPECT_EQ(log.find(later), std::string::npos) << log;
  for (const auto& line : server.tail(200)) {
    EXPECT_EQ(line.find(pw), std::string::npos) << line;
    EXPECT_EQ(line.find(later), std::string::npos) << line;
  }

  // Quit over RCON; the files written for the server go with it.
  server.stop();
  // stop() only begins the shutdown; tick() has to be called until an exit is recorded.
  ASSERT_TRUE(wait_for([&] {
    server.tick();
    return server.exit().has_value();
  }));
  EXPECT_EQ(server.exit()->kind, process::ServerExit::Kind::Clean);
  EXPECT_FALSE(fs::exists(cfg));
  EXPECT_FALSE(fs::exists(state.token_file()));
}

// The failures also show the order of the checks. Add-ons are absent in the first three starts,
// yet the missing steamclient and the capital letters in the map name are reported first. NoAddons
// appears once both are right, and PortBusy once the add-ons are there.
TEST(LocalStart, fails_early_without_touching_files) {
  StartSetup s;
  Ports ports;
  process::SystemLauncher launcher;
  auto procs = state_file::SysProcs::made(std::nullopt);

  auto no_client = s.request;
  no_client.user_home = s.dir / "nobody";
  EXPECT_EQ(start(ServerPlatform::Linux, launcher, ports, procs, no_client).error().kind,
            StartError::Kind::SteamclientMissing);
  EXPECT_FALSE(fs::exists(s.request.state_dir));

  auto bad_map = s.request;
  bad_map.map = "De_Mirage";
  auto map_error = start(ServerPlatform::Linux, launcher, ports, procs, bad_map);
  EXPECT_EQ(reason_word(map_error.error()), "command");

  EXPECT_EQ(start(ServerPlatform::Linux, launcher, ports, procs, s.request).error().kind, StartError::Kind::NoAddons);
  testing::install_addons(s.home());
  ports.all_taken = true;
  EXPECT_EQ(start(ServerPlatform::Linux, launcher, ports, procs, s.request).error().kind, StartError::Kind::PortBusy);
  EXPECT_FALSE(fs::exists(s.state_path()));
}

TEST(LocalStart, a_failed_home_takes_the_start_back) {
  StartSetup s;
  testing::install_addons(s.home());
  // Without the anchor line the home cannot be built. The start passes on the home's own error in
  // its home field.
  write_text(s.cs2 / "game/csgo/gameinfo.gi", "no anchor\n");
  Ports ports;
  process::SystemLauncher launcher;
  auto procs = state_file::SysProcs::made(std::nullopt);
  auto e = start(ServerPlatform::Linux, launcher, ports, procs, s.request);
  ASSERT_FALSE(e);
  EXPECT_EQ(e.error().kind, StartError::Kind::Home);
  EXPECT_EQ(e.error().home.kind, home::HomeError::Kind::UnusableFile);
  EXPECT_FALSE(fs::exists(s.state_path()));
}

TEST(ServerCommand, crossover_runs_the_server_through_the_console_wrapper) {
  TempDir dir;
  const fs::path home = dir / "Users/ann";
  const fs::path bottle = home / "Library/Application Support/CrossOver/Bottles/Steam";
  const fs::path cs2 = bottle / "drive_c/Games/CS2";
  write_text(cs2 / "game/bin/win64/cs2.exe", "MZ");
  write_text(home / "Applications/CrossOver.app/Contents/SharedSupport/CrossOver/bin/wine", "#!/bin/sh\n");
  fs::create_directories(bottle / "dosdevices");
  // These links are the bottle's drive letters. The install lies under drive_c and so gets a C:
  // path, while the wrapper lies outside the bottle and is reachable only through z:, which stands
  // for the root folder.
  fs::create_directory_symlink(bottle / "drive_c", bottle / "dosdevices/c:");
  fs::create_directory_symlink("/", bottle / "dosdevices/z:");
  cs2_assets::RealFs real;
  auto layer = std::get<cs2_server_link::Layer>(cs2_server_link::layer::find(real, home, cs2));
  const fs::path state_home = dir / "state/server-stable";
  auto cmd = command::layer_server_command(real, layer, cs2, state_home / "bin/qorva-console.exe", "de_mirage", 27015,
                                           "pw");
  ASSERT_TRUE(cmd);
  ASSERT_GE(cmd->args.size(), 5u);
  EXPECT_EQ(cmd->args[0], "--bottle");
  EXPECT_EQ(cmd->args[1], "Steam");
  EXPECT_EQ(cmd->args[2], "--cx-app");
  // The lambda drops the leading slash and turns the others round: /tmp/a/b becomes tmp\a\b, and
  // the whole argument Z:\tmp\a\b.
  EXPECT_EQ(cmd->args[3], "Z:" + std::string(1, '\\') + [&] {
    std::string s = fs::absolute(state_home / "bin/qorva-console.exe").relative_path().string();
    for (auto& c : s)
      if (c == '/') c = '\\';
    return s;
  }());
  EXPECT_EQ(cmd->args[4], "C:\\Games\\CS2\\game\\bin\\win64\\cs2.exe");
  EXPECT_EQ(cmd->hidden, std::vector<std::string>{"CTextConsoleWin::GetLine"});
  EXPECT_FALSE(cmd->own_group);
  EXPECT_EQ(command::command_with(real, ServerPlatform::Crossover, cs2, "de_mirage", 1, "pw", true).error().kind,
            command::CommandError::Kind::UnsupportedPlatform);
  EXPECT_EQ(console_wrapper().substr(0, 2), "MZ");
}

}  // namespace
}  // namespace cs2_local_server::local

#include "cs2-server-link/private_file.hpp"

namespace cs2_local_server::local {
namespace {

// Starts for real, then blocks the state file's temporary name, so that
// recording the server's pid fails.
class BlockingLauncher final : public process::Launcher {
 public:
  fs::path block;
  process::SystemLauncher real;
  std::uint32_t started = 0;
  std::expected<std::unique_ptr<process::ServerChild>, std::error_code> spawn(
      const cs2_server_link::LaunchCmd& command, const std::vector<std::string>& masks) override {
    // The name is blocked only after the child has been spawned, so writes before the launch still
    // succeed. A folder cannot be opened as a file for writing, so the next write through that
    // name fails.
    auto child = real.spawn(command, masks);
    if (child) started = (*child)->pid();
    fs::create_directories(block);
    return child;
  }
  void open(const fs::path&) override {}
};

TEST(LocalStart, a_pid_that_cannot_be_recorded_fails_the_start) {
  StartSetup s;
  testing::install_addons(s.home());
  Ports ports;
  BlockingLauncher launcher;
  launcher.block = cs2_server_link::private_file::temp_name(s.state_path());
  auto procs = state_file::SysProcs::made(std::nullopt);
  auto e = start(ServerPlatform::Linux, launcher, ports, procs, s.request);
  ASSERT_FALSE(e);
  EXPECT_EQ(e.error().kind, StartError::Kind::StateFile);
  EXPECT_FALSE(fs::exists(s.state_path()));
  EXPECT_FALSE(fs::exists(s.home() / "game"));
  // A pid shows that a server did run. Otherwise the empty process list below could mean that none
  // was ever started, not that the failed start ended it.
  ASSERT_NE(launcher.started, 0u);
  EXPECT_TRUE(wait_for([&] { return procs->processes_from(s.home() / "game").empty(); }));
  fs::remove(launcher.block);
}

}  // namespace
}  // namespace cs2_local_server::local
