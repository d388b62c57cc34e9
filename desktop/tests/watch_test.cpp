/*
 * Tests the CS2 watch in three steps: the rules for picking game processes on hand-written tables,
 * the watcher on a table the test switches, and the watcher on real child processes. spawn() is
 * given a factory for a ProcessList, looks at that list repeatedly and writes the result to
 * GameWatchState; follow() passes changes on to a callback. The state is empty until the first
 * look, then true or false. A look that throws ends the watch, and the game counts as closed from
 * then on.
 */
#include <gtest/gtest.h>

#include "desktop/game/watch.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <chrono>
#include <filesystem>
#include <thread>

#include "common/log.hpp"
#include "core/runtime/runtime.hpp"
#include "tests/fakes/temp_dir.hpp"
#include "tests/fakes/waits.hpp"

namespace tovrin::desktop::game::watch {
namespace {

// A process table the test writes; it counts how often each step ran.
class Table final : public ProcessList {
 public:
  std::vector<std::pair<Entry, std::vector<std::string>>> rows;
  int refreshes = 0;
  // Holds the pids of the latest request alone; an empty list also results when no request was
  // made.
  std::vector<std::uint32_t> asked;
  void refresh() override { ++refreshes; }
  std::vector<Entry> entries() const override {
    std::vector<Entry> out;
    for (const auto& [entry, args] : rows) out.push_back(entry);
    return out;
  }
  void refresh_arguments(const std::vector<std::uint32_t>& pids) override { asked = pids; }
  std::optional<std::vector<std::string>> arguments(std::uint32_t pid) const override {
    for (const auto& [entry, args] : rows)
      if (entry.pid == pid) return args;
    return std::nullopt;
  }
};

// The name must match as a whole, so "cs2.exe" and "xcs2" fail. The argument is compared whole
// too: "-DEDICATED2" does not make a server. A process with no readable arguments still counts as
// the game.
TEST(GameProcess, is_cs2_in_any_letter_case_without_a_dedicated_argument) {
  const std::tuple<std::string, std::vector<std::string>, bool> rows[] = {
      {"cs2", {"/g/cs2", "-steam"}, true},
      {"CS2", {}, true},
      {"cS2", {"-DEDICATED2"}, true},
      {"cs2", {"/g/cs2", "-dedicated"}, false},
      {"cs2", {"-DeDiCaTeD"}, false},
      {"cs2.exe", {}, false},
      {"cs", {}, false},
      {"xcs2", {}, false},
  };
  for (const auto& [name, args, game] : rows) EXPECT_EQ(is_game(name, args), game) << name;
}

TEST(GameProcess, lists_the_game_clients_in_table_order_and_reads_command_lines_only_of_cs2) {
  Table table;
  table.rows = {{{10, "bash"}, {"bash"}},
                {{20, "cs2"}, {"cs2", "-dedicated"}},
                {{30, "Cs2"}, {"cs2"}},
                {{40, "cs2"}, {"cs2", "-steam"}}};
  EXPECT_EQ(game_pids(table), (std::vector<std::uint32_t>{30, 40}));
  // Pid 20 is asked about because its name matches; its arguments then rule it out. Pid 10 is
  // dropped by name, without its command line being read.
  EXPECT_EQ(table.asked, (std::vector<std::uint32_t>{20, 30, 40}));

  Table none;
  none.rows = {{{10, "bash"}, {"bash"}}};
  EXPECT_TRUE(game_pids(none).empty());
  EXPECT_EQ(none.refreshes, 1);
  EXPECT_TRUE(none.asked.empty());
}

TEST(GameProcess, the_system_table_does_not_count_this_test_as_the_game) {
  SystemProcessList list;
  auto pids = game_pids(list);
  EXPECT_EQ(std::count(pids.begin(), pids.end(), static_cast<std::uint32_t>(::getpid())), 0);
  // Finding this process in the list shows that the table was really read. Otherwise the zero
  // count above would also pass on an empty table.
  bool self = false;
  for (const auto& e : list.entries()) self = self || e.pid == static_cast<std::uint32_t>(::getpid());
  EXPECT_TRUE(self);
}


using tovrin::fakes::eventually;

// A table that holds the game while the test says so.
class Switchable final : public ProcessList {
 public:
  // The counter is shared with the test, as the watcher owns the table. Zero or more is the number
  // of clients, with pids from 100 up, so 2 gives 100 and 101. A negative number makes the next
  // refresh throw.
  explicit Switchable(std::shared_ptr<std::atomic<int>> games) : games_(std::move(games)) {}
  void refresh() override {
    if (games_->load() < 0) throw std::runtime_error("the table broke");
  }
  std::vector<Entry> entries() const override {
    std::vector<Entry> out{{1, "init"}};
    for (int i = 0; i < games_->load(); ++i) out.push_back({static_cast<std::uint32_t>(100 + i), "cs2"});
    return out;
  }
  void refresh_arguments(const std::vector<std::uint32_t>&) override {}
  std::optional<std::vector<std::string>> arguments(std::uint32_t) const override {
    // An empty list rather than nullopt: the arguments are known and contain no "-dedicated".
    return std::vector<std::string>{};
  }

 private:
  std::shared_ptr<std::atomic<int>> games_;
};

// The callback appends on one thread while the test reads on another, so the test compares a copy
// taken under the lock.
struct Heard {
  std::mutex mutex;
  std::vector<bool> flags;
  std::vector<bool> copy() {
    std::lock_guard lock(mutex);
    return flags;
  }
};

TEST(Watcher, tells_followers_and_the_log_when_the_game_starts_and_stops_and_stops_watching_after_a_failure) {
  common::log::Capture log;
  core::Runtime runtime;
  auto games = std::make_shared<std::atomic<int>>(0);
  auto state = GameWatchState::create();
  EXPECT_EQ(state->running(), std::nullopt);
  auto heard = std::make_shared<Heard>();
  // Captures the shared pointer by value, so the list stays alive for as long as the callback
  // does.
  follow(runtime, state, [heard](bool running) {
    std::lock_guard lock(heard->mutex);
    heard->flags.push_back(running);
  });
  spawn(runtime, state, [games]() -> std::expected<std::unique_ptr<ProcessList>, std::string> {
    return std::make_unique<Switchable>(games);
  });
  ASSERT_TRUE(eventually([&] { return state->running() == false; }));
  EXPECT_TRUE(heard->copy().empty());  // no answer yet to not running calls nothing

  games->store(2);  // two clients: one start
  ASSERT_TRUE(eventually([&] { return heard->copy() == std::vector<bool>{true}; }));
  EXPECT_EQ(state->running(), true);
  // Going from two clients to one is not a stop. Exactly one stop must be heard, whether or not a
  // look falls between these two stores.
  games->store(1);
  games->store(0);
  ASSERT_TRUE(eventually([&] { return heard->copy() == (std::vector<bool>{true, false}); }));
  games->store(1);
  // Heard, not only written: the follower reads the state when its turn
  // comes, and a failure written before then would leave it nothing to hear.
  ASSERT_TRUE(eventually([&] { return heard->copy() == (std::vector<bool>{true, false, true}); }));
  games->store(-1);  // the look fails while the game runs
  ASSERT_TRUE(eventually([&] { return heard->copy() == (std::vector<bool>{true, false, true, false}); }));
  EXPECT_EQ(state->running(), false);
  EXPECT_TRUE(log.contains("the CS2 watch stopped; counted as closed from now on"));
  std::size_t starts = 0, stops = 0;
  for (const auto& event : log.events()) {
    starts += event.message == "CS2 started";
    stops += event.message == "CS2 stopped";
  }
  EXPECT_EQ(starts, 2u);
  EXPECT_EQ(stops, 1u);  // the failure writes not running without the line
}

TEST(Watcher, a_reader_that_cannot_start_counts_the_game_as_closed) {
  common::log::Capture log;
  core::Runtime runtime;
  auto state = GameWatchState::create();
  spawn(runtime, state, []() -> std::expected<std::unique_ptr<ProcessList>, std::string> {
    return std::unexpected(std::string("no table"));
  });
  ASSERT_TRUE(eventually([&] { return state->running() == false; }));
  // Waited for separately, since the line may be written after the state has changed.
  EXPECT_TRUE(eventually([&] { return log.contains("the CS2 watch cannot read processes; counted as closed"); }));
}

// A real program named cs2: the game without arguments, a server with
// "-dedicated".
pid_t start_named_cs2(const std::filesystem::path& folder, bool dedicated) {
  std::filesystem::create_directories(folder);
  const auto program = folder / "cs2";
  std::error_code ec;
  // The kernel names a process after the file it was started as, so a link called cs2 to the shell
  // shows up as "cs2". The second call finds the link already there.
  if (!std::filesystem::exists(program)) std::filesystem::create_symlink("/bin/sh", program, ec);
  // The runtime's threads may be running, so the child calls nothing but setpgid, execl and _exit
  // before it becomes another program.
  pid_t pid = ::fork();
  if (pid == 0) {
    // A group of its own, so that stop() ends the shell's sleep too: left
    // behind, it would hold the test's output open for a minute.
    ::setpgid(0, 0);
    // The trailing ":" keeps the shell from replacing itself with sleep, which would change the
    // process name. After the command string, "-dedicated" is merely the shell's $0: it appears in
    // the argument list without affecting the run.
    if (dedicated)
      ::execl(program.c_str(), "cs2", "-c", "sleep 60; :", "-dedicated", static_cast<char*>(nullptr));
    else
      ::execl(program.c_str(), "cs2", "-c", "sleep 60; :", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  if (pid > 0) ::setpgid(pid, pid);  // set on both sides: whichever runs first
  return pid;
}

// A failed fork's -1 names no child: kill(1) and waitpid(-1) would reach others.
void stop(pid_t pid) {
  if (pid <= 0) return;
  ::kill(-pid, SIGKILL);
  // Collects the killed child. Left as a zombie, it would keep its entry and its name in /proc.
  int status = 0;
  ::waitpid(pid, &status, 0);
}

// The system's table, showing only this test's children: other programs
// named cs2 may run on this computer meanwhile.
class OwnChildren final : public ProcessList {
 public:
  explicit OwnChildren(std::shared_ptr<std::atomic<bool>> broken) : broken_(std::move(broken)) {}
  void refresh() override {
    if (broken_->load()) throw std::runtime_error("the table broke");
    table_.refresh();
  }
  std::vector<Entry> entries() const override {
    std::vector<Entry> out;
    for (const auto& entry : table_.entries())
      if (is_child(entry.pid)) out.push_back(entry);
    return out;
  }
  void refresh_arguments(const std::vector<std::uint32_t>& pids) override { table_.refresh_arguments(pids); }
  std::optional<std::vector<std::string>> arguments(std::uint32_t pid) const override { return table_.arguments(pid); }

 private:
  static bool is_child(std::uint32_t pid) {
    const auto stat = fakes_read("/proc/" + std::to_string(pid) + "/stat");
    // The line reads pid, name in brackets, state, parent. The name may itself contain brackets or
    // spaces, so the last ")" is searched. In "42 (cs2) S 7" that is index 7, and the rest gives
    // state S and parent 7. An empty text has no ")" and yields false.
    const auto close = stat.rfind(')');
    if (close == std::string::npos) return false;
    unsigned parent = 0;
    char state = 0;
    return std::sscanf(stat.c_str() + close + 1, " %c %u", &state, &parent) == 2 &&
           parent == static_cast<unsigned>(::getpid());
  }
  static std::string fakes_read(const std::string& path) {
    // A process can end between the listing and this read; the empty result then means it is not a
    // child.
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (!file) return {};
    // A longer line is cut off, which does no harm as the parent's pid stands near the start.
    char buffer[1024];
    const std::size_t n = std::fread(buffer, 1, sizeof buffer, file);
    std::fclose(file);
    return std::string(buffer, n);
  }
  std::shared_ptr<std::atomic<bool>> broken_;
  SystemProcessList table_;
};

TEST(Watcher, sees_a_real_cs2_program_but_not_a_dedicated_server) {
  const fakes::files::TempDir dir;
  const auto folder = dir / "bin";
  common::log::Capture log;
  core::Runtime runtime;
  auto state = GameWatchState::create();
  auto broken = std::make_shared<std::atomic<bool>>(false);
  spawn(runtime, state, [broken]() -> std::expected<std::unique_ptr<ProcessList>, std::string> {
    return std::make_unique<OwnChildren>(broken);
  });
  ASSERT_TRUE(eventually([&] { return state->running() == false; }));

  const pid_t server = start_named_cs2(folder, true);
  SystemProcessList list;
  // Until execl has run, the child still bears the test program's name. Waiting for "cs2" makes
  // sure that the pause below really covers a visible server.
  ASSERT_TRUE(eventually([&] {
    list.refresh();
    for (const auto& entry : list.entries())
      if (entry.pid == static_cast<std::uint32_t>(server)) return entry.name == "cs2";
    return false;
  }));
  std::this_thread::sleep_for(std::chrono::milliseconds(4500));  // two looks with only the server
  EXPECT_EQ(state->running(), false);
  EXPECT_FALSE(log.contains("CS2 started"));


  // The watch logs a change just before it writes it: both are waited for.
  const pid_t game = start_named_cs2(folder, false);
  EXPECT_TRUE(eventually([&] { return log.contains("CS2 started") && state->running() == true; })) << "running: "
      << (state->running() ? (*state->running() ? "yes" : "no") : "unknown");
  // The dedicated server is still running here, so the change to false shows that it does not keep
  // the game open.
  stop(game);
  EXPECT_TRUE(eventually([&] { return log.contains("CS2 stopped") && state->running() == false; })) << "running: "
      << (state->running() ? (*state->running() ? "yes" : "no") : "unknown");
  stop(server);
  // The watcher ends only when a look fails.
  broken->store(true);
  EXPECT_TRUE(eventually([&] { return log.contains("the CS2 watch stopped"); }));
}

}  // namespace
}  // namespace tovrin::desktop::game::watch
