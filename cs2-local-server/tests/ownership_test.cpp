/*
 * Checks who may create, change, take over or remove a server's state file, and how the processes
 * behind it are found and ended. Records are written to temporary folders and read back, since the
 * file is what separate programs share. Decisions about processes use TableProcs, a table in
 * memory, so that each mix of owner, server and answer can be set up exactly. The last test starts
 * real processes and runs SysProcs on them.
 */
#include "cs2-local-server/ownership.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <thread>

#include "contract/records/values.hpp"
#include "cs2-server-link/private_file.hpp"
#include "temp_dir.hpp"

// POSIX leaves this declaration to the program. run() passes it on, so the children inherit the
// environment, including the PATH that their scripts need.
extern char** environ;

namespace cs2_local_server::state_file {
namespace {

namespace link_state = cs2_server_link::state_file;
using cs2_server_link::Phase;
using testing::read_text;
using testing::TempDir;
using testing::write_text;
using namespace std::chrono_literals;

Timestamp at(const char* t) { return *tovrin::contract::parse_rfc3339(t); }

// The pid, port, password and time are fixed, so two records with the same arguments are alike,
// and a test changes just the field it is about.
ServerState record(const fs::path& home, Owner owner = Owner::Launcher, Layout layout = Layout::Home) {
  return ServerState::starting(owner, 100, layout, "127.0.0.1", 27015, "pw", home, at("2025-03-01T10:00:05Z"));
}

// A process table in memory: which owners live, and which processes run
// from which folders, with or without "-dedicated".
class TableProcs final : public Procs {
 public:
  // The root is compared for equality, not as a parent folder. A test must therefore enter the
  // very folder that the code under test asks for, such as home / "game".
  struct Proc {
    fs::path root;
    bool dedicated = false;
  };
  std::map<std::uint32_t, Owner> programs;
  std::map<std::uint32_t, Proc> procs;
  std::vector<std::uint32_t> killed;

  bool is_program(std::uint32_t pid, Owner owner, std::optional<Timestamp>) override {
    auto it = programs.find(pid);
    return it != programs.end() && it->second == owner;
  }
  std::optional<Timestamp> start_time(std::uint32_t) override { return std::nullopt; }
  std::vector<std::uint32_t> processes_from(const fs::path& root) override {
    std::vector<std::uint32_t> out;
    for (const auto& [pid, p] : procs)
      if (p.root == root) out.push_back(pid);
    return out;
  }
  std::vector<std::uint32_t> still_from(const fs::path& root, const std::vector<std::uint32_t>& pids) override {
    std::vector<std::uint32_t> out;
    for (auto pid : pids)
      if (procs.count(pid) && procs[pid].root == root) out.push_back(pid);
    return out;
  }
  bool is_dedicated(std::uint32_t pid) override { return procs.count(pid) && procs[pid].dedicated; }
  // Skips pids that are gone, run from another root or lack the dedicated flag, and returns how
  // many it ended. Erasing is fine here because the loop runs over pids, not over the map.
  std::size_t end(const fs::path& root, const std::vector<std::uint32_t>& pids) override {
    std::size_t n = 0;
    for (auto pid : pids) {
      if (procs.count(pid) && procs[pid].root == root && procs[pid].dedicated) {
        procs.erase(pid);
        killed.push_back(pid);
        ++n;
      }
    }
    return n;
  }
  std::unique_ptr<Procs> fresh() override { return nullptr; }
};

TEST(Ownership, create_new_never_overwrites) {
  TempDir dir;
  const fs::path path = dir / "state/server-dev.json";
  ASSERT_TRUE(create_new(path, record(dir / "home")));
  EXPECT_EQ(testing::mode_of(path), 0600u);
  const std::string first = read_text(path);
  auto again = create_new(path, record(dir / "other"));
  ASSERT_FALSE(again);
  EXPECT_EQ(again.error().kind, CreateError::Kind::Exists);
  EXPECT_EQ(read_text(path), first);

  // A file that is there but cannot be read gives Unreadable instead of Exists, so callers can
  // tell a broken record from another server's claim. It is still not overwritten.
  write_text(path, "broken");
  EXPECT_EQ(create_new(path, record(dir / "home")).error().kind, CreateError::Kind::Unreadable);
  EXPECT_FALSE(fs::exists(cs2_server_link::private_file::temp_name(path)));

  // A relative home or an unexpected version is refused as Io, and no file is created.
  auto bad = record("relative/home");
  EXPECT_EQ(create_new(dir / "x.json", bad).error().kind, CreateError::Kind::Io);
  auto newer = record(dir / "home");
  newer.version = 2;
  EXPECT_EQ(create_new(dir / "x.json", newer).error().kind, CreateError::Kind::Io);
  EXPECT_FALSE(fs::exists(dir / "x.json"));
}

TEST(Ownership, updates_only_under_the_same_claim) {
  TempDir dir;
  const fs::path path = dir / "server-dev.json";
  const auto mine = record(dir / "home");
  EXPECT_EQ(set_server_pid(path, Claim::of(mine), 5).error().kind, UpdateError::Kind::Gone);
  ASSERT_TRUE(create_new(path, mine));
  auto other = Claim::of(mine);
  // One second of difference in the start time makes it another claim. The update is then refused
  // as Changed and writes nothing, which the missing plugin confirms.
  other.started_at += 1s;
  EXPECT_EQ(set_running(path, other, "1.0").error().kind, UpdateError::Kind::Changed);
  EXPECT_FALSE(link_state::read(path)->plugin);

  ASSERT_TRUE(set_server_pid(path, Claim::of(mine), 4321));
  ASSERT_TRUE(set_running(path, Claim::of(mine), "1.0.0"));
  auto now = *link_state::read(path);
  EXPECT_EQ(now.server_pid, 4321u);
  EXPECT_EQ(now.phase, Phase::Running);
  EXPECT_EQ(*now.plugin, "1.0.0");

  // The file exists but holds no readable record, so the claim cannot be confirmed. That counts as
  // Changed; Gone is for a missing file.
  write_text(path, R"({"version": 3})");
  EXPECT_EQ(set_server_pid(path, Claim::of(mine), 1).error().kind, UpdateError::Kind::Changed);
}

TEST(Ownership, take_over_keeps_the_server_and_refuses_a_foreign_install) {
  TempDir dir;
  const fs::path path = dir / "server-dev.json";
  auto theirs = record(dir / "home", Owner::Editor, Layout::Install);
  ASSERT_TRUE(create_new(path, theirs));
  EXPECT_EQ(take_over(path, Claim::of(theirs), Owner::Launcher, 7, std::nullopt).error().kind,
            TakeOverError::Kind::Foreign);
  fs::remove(path);
  // The editor's server in its own install is Foreign, but the same owner with a home can be
  // replaced. Only the owner's details change; server pid, port and password must survive, or the
  // new owner could not reach the running server.
  theirs.layout = Layout::Home;
  theirs.server_pid = 99;
  ASSERT_TRUE(create_new(path, theirs));
  ASSERT_TRUE(take_over(path, Claim::of(theirs), Owner::Launcher, 7, at("2025-03-01T09:00:00Z")));
  auto now = *link_state::read(path);
  EXPECT_EQ(now.owner, Owner::Launcher);
  EXPECT_EQ(now.owner_pid, 7u);
  EXPECT_EQ(now.server_pid, 99u);
  EXPECT_EQ(now.port, 27015);
  EXPECT_EQ(now.rcon_password, "pw");
}

// Only names with a number before ".aside" are swept; "x" and an empty part are left alone. A
// broken aside is deleted. A valid one moves back to the state file's place if that is empty, and
// stays where it is if the place is taken, so a readable record is not lost.
TEST(Ownership, asides_are_swept_by_content) {
  TempDir dir;
  const fs::path path = dir / "server-dev.json";
  const std::string valid = *link_state::text(record(dir / "home"));
  write_text(dir / "server-dev.json.17.aside", "broken");
  write_text(dir / "server-dev.json.x.aside", "broken");
  write_text(dir / "server-dev.json..aside", "broken");
  write_text(dir / "server-dev.json.18.aside", valid);
  sweep_asides(path);
  EXPECT_FALSE(fs::exists(dir / "server-dev.json.17.aside"));
  EXPECT_TRUE(fs::exists(dir / "server-dev.json.x.aside"));
  EXPECT_TRUE(fs::exists(dir / "server-dev.json..aside"));
  EXPECT_FALSE(fs::exists(dir / "server-dev.json.18.aside"));
  EXPECT_EQ(read_text(path), valid);
  write_text(dir / "server-dev.json.19.aside", valid);
  sweep_asides(path);
  EXPECT_TRUE(fs::exists(dir / "server-dev.json.19.aside"));
}

TEST(Ownership, unreadable_files_go_only_when_no_server_uses_the_home) {
  TempDir dir;
  const fs::path path = dir / "server-dev.json";
  const fs::path home = dir / "server-dev";
  write_text(path, "broken");
  write_text(home / "data/gameserver.json", "token");
  TableProcs procs;
  // A dedicated server running from the home keeps even a broken state file in place. Once it is
  // gone, the file and the server's token file are both removed.
  procs.procs[50] = {home / "game", true};
  EXPECT_FALSE(clear_unreadable(path, home, procs));
  EXPECT_TRUE(fs::exists(path));
  procs.procs.clear();
  EXPECT_TRUE(clear_unreadable(path, home, procs));
  EXPECT_FALSE(fs::exists(path));
  EXPECT_FALSE(fs::exists(home / "data/gameserver.json"));

  write_text(path, "broken again");
  ASSERT_TRUE(replace_unreadable(path, record(home)));
  EXPECT_TRUE(link_state::read(path));
  EXPECT_EQ(replace_unreadable(path, record(home)).error().kind, CreateError::Kind::Exists);
}

TEST(Ownership, clear_leftover_only_for_the_same_server) {
  TempDir dir;
  const fs::path path = dir / "server-dev.json";
  auto gone = record(dir / "home");
  auto other = gone;
  // The path and the start are the same and only the password differs. That is enough to make it
  // another server, whose file must stay.
  other.rcon_password = "different";
  ASSERT_TRUE(create_new(path, other));
  clear_leftover(path, gone);
  EXPECT_TRUE(fs::exists(path));
  fs::remove(path);
  ASSERT_TRUE(create_new(path, gone));
  write_text(gone.token_file(), "t");
  clear_leftover(path, gone);
  EXPECT_FALSE(fs::exists(path));
  EXPECT_FALSE(fs::exists(gone.token_file()));
}

TEST(Ownership, classify_table) {
  TempDir dir;
  const fs::path home = dir / "home";
  struct Case {
    const char* name;
    bool alive, answers, runs;
    Owner owner;
    Layout layout;
    Phase phase;
    StateClass expected;
  };
  // The flags mean: the owner's program lives, the server answers, a process runs from the folder.
  // Phase decides for a silent server with a living owner: Starting gives Starting, Running gives
  // OwnedUnanswering. Layout decides when the owner is gone: an answering server is Orphaned in a
  // home but Owned in the editor's install, and a silent one is Unanswering or ForeignUnanswering.
  const Case cases[] = {
      {"alive and answering", true, true, true, Owner::Launcher, Layout::Home, Phase::Running, StateClass::Owned},
      {"booting", true, false, true, Owner::Launcher, Layout::Home, Phase::Starting, StateClass::Starting},
      {"owner gone, answers", false, true, true, Owner::Editor, Layout::Home, Phase::Running, StateClass::Orphaned},
      {"editor's install", false, true, true, Owner::Editor, Layout::Install, Phase::Running, StateClass::Owned},
      {"nothing runs", false, false, false, Owner::Launcher, Layout::Home, Phase::Running, StateClass::Leftover},
      {"owner silent", true, false, true, Owner::Launcher, Layout::Home, Phase::Running, StateClass::OwnedUnanswering},
      {"gone and silent", false, false, true, Owner::Launcher, Layout::Home, Phase::Running, StateClass::Unanswering},
      {"editor's silent install", false, false, true, Owner::Editor, Layout::Install, Phase::Running,
       StateClass::ForeignUnanswering},
  };
  for (const auto& c : cases) {
    TableProcs procs;
    auto r = record(home, c.owner, c.layout);
    r.phase = c.phase;
    if (c.alive) procs.programs[r.owner_pid] = c.owner;
    // An install's server runs from the recorded folder itself, a home's server from the game
    // folder below it.
    if (c.runs) procs.procs[77] = {c.layout == Layout::Install ? home : home / "game", true};
    EXPECT_EQ(classify(r, c.answers, procs, Owner::Launcher), c.expected) << c.name;
  }
  TableProcs none;
  EXPECT_EQ(classify(std::nullopt, false, none, Owner::Launcher), StateClass::NoState);
  // The limit is inclusive: 59.9 s is not yet hung, 60 s is.
  const auto t0 = std::chrono::steady_clock::time_point{} + 100s;
  EXPECT_FALSE(hung(t0, t0 + 59900ms));
  EXPECT_TRUE(hung(t0, t0 + 60s));
}

// Paths are compared part by part after "." and ".." are resolved, so "gamebin" is not under
// "game", a relative path never matches here, and the root itself counts. Windows forms also
// ignore case and the direction of slashes.
TEST(ProcessInspector, paths_under_a_root) {
  const std::vector<fs::path> roots{"/home/u/game"};
  EXPECT_TRUE(names_under("/home/u/game/bin/../csgo/x.vpk", roots, {}));
  EXPECT_FALSE(names_under("/home/u/gamebin/x", roots, {}));
  EXPECT_FALSE(names_under("game/bin", roots, {}));
  const std::vector<std::string> forms{"C:\\Program Files\\CS2"};
  EXPECT_TRUE(names_under("c:/program files/cs2/game/bin/win64/cs2.exe", {}, forms));
  EXPECT_FALSE(names_under("C:\\Program Files\\CS2x\\a", {}, forms));
  EXPECT_TRUE(names_under("C:\\x\\..\\Program Files\\.\\CS2", {}, forms));
  EXPECT_TRUE(program_name_matches("TOVRIN-LAUNCHER", Owner::Launcher));
  EXPECT_FALSE(program_name_matches("tovrin-launcher.bin", Owner::Launcher));
  EXPECT_TRUE(program_name_matches("qorva-editor.exe", Owner::Editor));
  EXPECT_EQ(windows_text("\\\\?\\C:/Games\\"), "c:\\games");
}

// The argv pointers refer to the strings in args, which live until the call returns, and the list
// must end in a null pointer. There is no PATH search, so args[0] has to be a full path.
pid_t run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  posix_spawn(&pid, args[0].c_str(), nullptr, nullptr, argv.data(), environ);
  return pid;
}

// waitpid with WNOHANG returns 0 while the child runs. An ended child is reaped here; a signal
// test would still find it as a zombie and call it alive. Works only for children of this process.
bool alive(pid_t pid) {
  int status = 0;
  return ::waitpid(pid, &status, WNOHANG) == 0;
}

TEST(ProcessInspector, ends_only_the_dedicated_server_under_the_root) {
  TempDir dir;
  const fs::path game = dir / "server-dev" / "game";
  write_text(game / "cs2.sh", "#!/bin/sh\nwhile :; do sleep 1; done\n");
  fs::permissions(game / "cs2.sh", fs::perms(0755));
  write_text(game / "csgo/cfg/x.cfg", "x");
  // The start script with "-dedicated"; a reader of a file in the folder;
  // the script without "-dedicated".
  const pid_t server = run({"/bin/sh", (game / "cs2.sh").string(), "-dedicated", "-port", "1"});
  const pid_t reader = run({"/usr/bin/tail", "-f", (game / "csgo/cfg/x.cfg").string()});
  const pid_t client = run({"/bin/sh", (game / "cs2.sh").string(), "-port", "1"});
  // Gives the children time to replace their image and open their files; before that, their
  // command lines do not yet show the folder.
  std::this_thread::sleep_for(300ms);

  auto procs = SysProcs::made(std::nullopt);
  auto found = procs->processes_from(game);
  EXPECT_NE(std::find(found.begin(), found.end(), static_cast<std::uint32_t>(server)), found.end());
  EXPECT_NE(std::find(found.begin(), found.end(), static_cast<std::uint32_t>(reader)), found.end());
  EXPECT_TRUE(procs->is_dedicated(static_cast<std::uint32_t>(server)));
  EXPECT_FALSE(procs->is_dedicated(static_cast<std::uint32_t>(client)));
  EXPECT_TRUE(std::find(found.begin(), found.end(), static_cast<std::uint32_t>(::getpid())) == found.end());

  // The list also holds the reader, yet the count is one: end() checks for the dedicated server
  // itself and does not rely on the caller's list.
  EXPECT_EQ(procs->end(game, found), 1u);
  std::this_thread::sleep_for(200ms);
  EXPECT_FALSE(alive(server));
  EXPECT_TRUE(alive(reader));
  EXPECT_TRUE(alive(client));
  // Neither process ends by itself, so both are killed and then reaped.
  for (pid_t p : {reader, client}) {
    ::kill(p, SIGKILL);
    ::waitpid(p, nullptr, 0);
  }
  EXPECT_TRUE(procs->is_program(static_cast<std::uint32_t>(::getpid()), Owner::Launcher, std::nullopt) == false);
  EXPECT_TRUE(procs->start_time(static_cast<std::uint32_t>(::getpid())));
}

}  // namespace
}  // namespace cs2_local_server::state_file
