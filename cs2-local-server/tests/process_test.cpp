/*
 * Runs real shell processes in place of the game server and checks how ServerProcess starts,
 * reads, stops and reports them. The first tests start a script through SystemLauncher, with a log
 * file or with pipes, then look at the exit value or at tail(). The later ones spawn a cs2.sh
 * outside ServerProcess and adopt or stop it through its home folder. Short sleeps give the shell
 * time to act between the steps.
 */
#include "cs2-local-server/process.hpp"

#include <gtest/gtest.h>

#include <thread>

#include "temp_dir.hpp"

namespace cs2_local_server::process {
namespace {

using testing::read_text;
using testing::TempDir;
using testing::write_text;
using namespace std::chrono_literals;

LaunchCmd shell(const std::string& script, std::optional<fs::path> log) {
  LaunchCmd cmd;
  cmd.program = "/bin/sh";
  cmd.args = {"-c", script};
  cmd.log = std::move(log);
  cmd.own_group = true;
  return cmd;
}

// tick() moves the server's state on and exit() reports it, so the loop needs both. After 200
// rounds of 50 ms, about 10 s, it gives up and returns Signal with -1, which fails the tests that
// compare the whole value.
ServerExit wait_exit(ServerProcess& p) {
  for (int i = 0; i < 200 && !p.exit(); ++i) {
    p.tick();
    std::this_thread::sleep_for(50ms);
  }
  return p.exit().value_or(ServerExit{ServerExit::Kind::Signal, -1});
}

TEST(ServerProcess, the_log_never_holds_a_secret_nor_a_dropped_line) {
  TempDir dir;
  const fs::path log = dir / "home/server.log";
  write_text(log, "the last run\n");
  auto cmd = shell(
      "echo \"pw is s3cret\"; echo 'CTextConsoleWin::GetLine noise'; echo kept >&2; "
      "read line; echo \"late $line\"; printf 'no end s3cret'",
      log);
  cmd.hidden = {"CTextConsoleWin::GetLine"};
  // The delay leaves time to call hide("late") before the script prints that word.
  cmd.args[1] = "sleep 0.5; " + cmd.args[1];
  cmd.rcon = RconAddress{"127.0.0.1", "s3cret", 1};
  cmd.files = {{dir / "home/game/csgo/cfg/qorva_rcon.cfg", "rcon_password \"s3cret\"\n"}};
  // Standard input is the null device with a log, so "read" ends at once.
  SystemLauncher launcher;
  auto p = ServerProcess::start(launcher, cmd, "s3cret", "de_mirage", 27015);
  ASSERT_TRUE(p);
  EXPECT_EQ(read_text(dir / "home/server.log.1"), "the last run\n");
  EXPECT_EQ(testing::mode_of(log), 0600u);
  EXPECT_TRUE(fs::exists(dir / "home/game/csgo/cfg/qorva_rcon.cfg"));
  p->hide("late");  // a text handed over after the start
  EXPECT_EQ(wait_exit(*p), (ServerExit{ServerExit::Kind::Clean, 0}));
  const std::string text = read_text(log);
  // The secret is masked, the GetLine line is gone, standard error lands in the same log, "late"
  // is masked though it was handed over after the start, and the last piece is masked without a
  // newline. The log file itself holds the masked text, not just tail().
  EXPECT_EQ(text, "pw is ********\nkept\n******** \nno end ********");
  EXPECT_FALSE(fs::exists(dir / "home/game/csgo/cfg/qorva_rcon.cfg"));
  auto tail = p->tail(20);
  ASSERT_GE(tail.size(), 1u);
  // The first tail line is the command, whose script contains s3cret, so the loop below also
  // checks that the command line is masked.
  EXPECT_EQ(tail.front().rfind("> /bin/sh -c ", 0), 0u);
  for (const auto& line : tail) EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
}

TEST(ServerProcess, pipes_without_a_log_and_quit_on_standard_input) {
  SystemLauncher launcher;
  auto cmd = shell("echo ready; read word; echo \"got $word\"; exit 3", std::nullopt);
  auto p = ServerProcess::start(launcher, cmd, "", "de_mirage", 1);
  ASSERT_TRUE(p);
  std::this_thread::sleep_for(200ms);
  p->stop();
  p->stop();  // quit goes once
  EXPECT_EQ(wait_exit(*p), (ServerExit{ServerExit::Kind::Code, 3}));
  auto tail = p->tail(20);
  // The command line, "ready", and the echo which shows that stop() wrote "quit" to the script's
  // input.
  ASSERT_EQ(tail.size(), 3u);
  EXPECT_EQ(tail[1], "ready");
  EXPECT_EQ(tail[2], "got quit");
}

TEST(ServerProcess, a_server_that_ignores_quit_is_killed_after_8_s) {
  SystemLauncher launcher;
  auto cmd = shell("trap '' TERM; while :; do sleep 1; done", std::nullopt);
  // The script ignores TERM, and with its input switched to the null device it never reads quit,
  // so it takes a signal that cannot be ignored to end it.
  cmd.args[1] = "exec 0</dev/null; " + cmd.args[1];
  auto p = ServerProcess::start(launcher, cmd, "", "m", 1);
  ASSERT_TRUE(p);
  const auto start = std::chrono::steady_clock::now();
  p->stop();
  while (!p->due() && std::chrono::steady_clock::now() - start < 12s) std::this_thread::sleep_for(100ms);
  EXPECT_GE(std::chrono::steady_clock::now() - start, 8s);
  EXPECT_TRUE(p->tick());
  EXPECT_EQ(wait_exit(*p).kind, ServerExit::Kind::Signal);
}

TEST(ServerProcess, hides_at_most_four_texts) {
  SystemLauncher launcher;
  auto cmd = shell("sleep 1; echo a b c d e", std::nullopt);
  auto p = ServerProcess::start(launcher, cmd, "", "m", 1);
  ASSERT_TRUE(p);
  p->hide("");
  for (const char* t : {"a", "b", "c", "d", "e"}) p->hide(t);
  wait_exit(*p);
  auto tail = p->tail(1);
  ASSERT_EQ(tail.size(), 1u);
  // Five texts are one too many: the oldest, "a", is dropped and b to e stay masked.
  EXPECT_EQ(tail[0], "a ******** ******** ******** ********");
}

TEST(LogTail, reads_the_last_mebibyte_and_long_lines_in_pieces) {
  TempDir dir;
  const fs::path log = dir / "server.log";
  SystemLauncher launcher;
  // The server writes nothing itself; the test appends to its log.
  auto cmd = shell("sleep 30", log);
  auto p = ServerProcess::start(launcher, cmd, "", "m", 1);
  ASSERT_TRUE(p);
  std::this_thread::sleep_for(100ms);
  p->read_output();
  auto append = [&](const std::string& bytes) {
    std::ofstream out(log, std::ios::binary | std::ios::app);
    out << bytes;
  };
  // The 200000 bytes without a newline are cut at 65536: three full pieces make 196608 and 3392
  // are left. With the command line in front and "short", its \r removed, that makes six lines.
  append(std::string(200000, 'x') + "\nshort\r\n");
  p->read_output();
  auto tail = p->tail(10);
  ASSERT_EQ(tail.size(), 6u);
  EXPECT_EQ(tail[1].size(), 65536u);
  EXPECT_EQ(tail[4].size(), 3392u);
  EXPECT_EQ(tail[5], "short");

  std::string big;
  // Each line is 5 + 1012 + 1 = 1018 bytes whatever its number of digits, so 3072 lines come to
  // about 3 MiB, well over the mebibyte that is read.
  for (int i = 0; i < 3 * 1024; ++i) big += "line " + std::to_string(i) + std::string(1012 - std::to_string(i).size(), '.') + "\n";
  append(big);
  p->read_output();
  auto last = p->tail(200);
  EXPECT_EQ(last.back().rfind("line 3071", 0), 0u);
  // Truncated: read again from the start.
  { std::ofstream(log, std::ios::binary | std::ios::trunc) << "fresh\n"; }
  p->read_output();
  EXPECT_EQ(p->tail(1).front(), "fresh");
  std::move(*p).end_now(false);
}

}  // namespace
}  // namespace cs2_local_server::process

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include "contract/records/values.hpp"

extern char** environ;

namespace cs2_local_server::process {
namespace {

pid_t spawn_server(const fs::path& script) {
  const std::string sh = "/bin/sh", s = script.string(), d = "-dedicated";
  // argv points into the three strings above, so they must live until posix_spawn returns. It
  // takes non-const pointers but does not change the text.
  char* argv[] = {const_cast<char*>(sh.c_str()), const_cast<char*>(s.c_str()), const_cast<char*>(d.c_str()), nullptr};
  pid_t pid = 0;
  posix_spawn(&pid, sh.c_str(), nullptr, nullptr, argv, environ);
  return pid;
}

// home and script are built from dir, and state from home, so the members cannot be reordered. The
// script loops until something kills it.
struct AdoptSetup {
  TempDir dir;
  fs::path home = dir / "server-dev";
  fs::path script = home / "game" / "cs2.sh";
  ServerState state = ServerState::starting(cs2_server_link::Owner::Editor, 1, cs2_server_link::Layout::Home,
                                            "127.0.0.1", 1, "pw", home,
                                            *tovrin::contract::parse_rfc3339("2025-03-01T10:00:00Z"));
  std::shared_ptr<state_file::Procs> procs = state_file::SysProcs::made(std::nullopt);
  AdoptSetup() {
    write_text(script, "#!/bin/sh\nwhile :; do sleep 1; done\n");
    fs::permissions(script, fs::perms(0755));
  }
};

// Reaps the shell started here once it ends, so that it leaves the table.
void reap_later(pid_t pid) {
  std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
}

TEST(AdoptedServer, ends_through_its_folder_and_reports_how_it_ended) {
  AdoptSetup s;
  const pid_t pid = spawn_server(s.script);
  reap_later(pid);
  std::this_thread::sleep_for(300ms);
  auto adopted = ServerProcess::adopted(adopt(s.state, s.procs), s.state, {});
  EXPECT_FALSE(adopted.tick());
  EXPECT_FALSE(adopted.exit());
  std::move(adopted).end_now(false);
  std::this_thread::sleep_for(300ms);
  EXPECT_TRUE(s.procs->processes_from(s.home / "game").empty());

  const pid_t second = spawn_server(s.script);
  reap_later(second);
  std::this_thread::sleep_for(300ms);
  auto watched = ServerProcess::adopted(adopt(s.state, s.procs), s.state, {});
  ::kill(second, SIGKILL);
  for (int i = 0; i < 100 && !watched.exit(); ++i) {
    watched.tick();
    std::this_thread::sleep_for(100ms);
  }
  // Killed by SIGKILL, yet reported as Clean with 0: an adopted server is seen to be gone, without
  // the signal that ended it.
  EXPECT_EQ(watched.exit(), (ServerExit{ServerExit::Kind::Clean, 0}));
}

TEST(StopFromHome, ends_at_once_without_a_connection) {
  AdoptSetup s;
  play::SystemClock clock;
  EXPECT_EQ(stop_from_home(nullptr, s.home, false, *s.procs, clock).kind, StopKind::Quit);
  const pid_t pid = spawn_server(s.script);
  reap_later(pid);
  std::this_thread::sleep_for(300ms);
  const auto start = std::chrono::steady_clock::now();
  auto result = stop_from_home(nullptr, s.home, false, *s.procs, clock);
  EXPECT_EQ(result.kind, StopKind::Ended);
  EXPECT_EQ(result.ended, 1u);
  // At once on a quiet machine; well under the 8 s a quit is given.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
  auto install = s.state;
  install.layout = cs2_server_link::Layout::Install;
  // The state belongs to Editor and names the Install layout, and Launcher asks for the stop: it
  // is refused.
  EXPECT_EQ(stop(nullptr, install, *s.procs, clock, cs2_server_link::Owner::Launcher).kind, StopKind::Refused);
}

}  // namespace
}  // namespace cs2_local_server::process
