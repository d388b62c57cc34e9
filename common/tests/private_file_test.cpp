/*
 * Checks that files are replaced whole or not at all, that private files and folders get
 * owner-only modes, and that temporaries of dead writers are swept while those of live ones stay.
 * Real children are forked to obtain a dead pid, to play the program's next start and to be killed
 * inside a write. Results are judged from outside, by the bytes, the mode bits and the names left
 * in the folder. version and is_whole make torn content visible, and names_in shows leftover
 * temporaries.
 */
#include "common/private_file.hpp"
#include "common/process_start.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <thread>

#include "tests/fakes/temp_dir.hpp"

namespace {

// Each test's folder is one this process has not written into before.
using tovrin::fakes::files::TempDir;

// Follows links and leaves out the setgid and sticky bits. The struct starts zeroed, so a path
// that cannot be read gives mode 0 and fails the comparison with a real mode.
mode_t mode_of(const std::filesystem::path& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 0777;
}

TEST(PrivateFile, replaces_contents_without_leaving_temporaries) {
  const TempDir folder;
  const auto& dir = folder.path();
  auto file = dir / "session";
  ASSERT_TRUE(common::write_file_atomic(file, "first\n"));
  ASSERT_TRUE(common::write_file_atomic(file, "second\n"));
  EXPECT_EQ(*common::read_file(file), "second\n");
  EXPECT_EQ(mode_of(file), 0600u);
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++entries;
  // The file alone: a temporary left by either write would be a second entry.
  EXPECT_EQ(entries, 1);
}

TEST(PrivateFile, reports_a_missing_folder_with_its_path) {
  const TempDir folder;
  const auto& dir = folder.path();
  auto result = common::write_file_atomic(dir / "nope" / "file", "x");
  ASSERT_FALSE(result);
  EXPECT_NE(result.error().message.find("nope"), std::string::npos);
}

TEST(PrivateFile, writes_through_the_temporary_name_it_is_given) {
  const TempDir folder;
  const auto& dir = folder.path();
  // A folder in the temporary name's place makes the write fail there, naming it.
  std::filesystem::create_directories(dir / "state.json.tmp");
  // Opening a folder for writing fails, and the message proves that the given name was the one
  // used. Once the folder is gone, the same call succeeds.
  auto blocked = common::write_file_atomic(dir / "state.json", "{}", common::Privacy::Private, "state.json.tmp");
  ASSERT_FALSE(blocked);
  EXPECT_NE(blocked.error().message.find("state.json.tmp"), std::string::npos);
  std::filesystem::remove(dir / "state.json.tmp");
  ASSERT_TRUE(common::write_file_atomic(dir / "state.json", "{}", common::Privacy::Private, "state.json.tmp"));
  EXPECT_EQ(*common::read_file(dir / "state.json"), "{}");
  EXPECT_FALSE(std::filesystem::exists(dir / "state.json.tmp"));
}

// With the setgid and sticky bits, of the entry itself (a link's own mode).
mode_t full_mode_of(const std::filesystem::path& path) {
  struct stat st {};
  ::lstat(path.c_str(), &st);
  return st.st_mode & 07777;
}

TEST(PrivateFile, private_dir_gets_0700_but_not_through_a_link) {
  const TempDir folder;
  const auto dir = folder / "a" / "b";
  ASSERT_TRUE(common::make_private_dir(dir));
  EXPECT_EQ(mode_of(dir), 0700u);

  // A folder reached through a link is used as it is.
  const TempDir elsewhere;
  ::chmod(elsewhere.path().c_str(), 02775);
  std::filesystem::create_directory_symlink(elsewhere.path(), folder / "linked");
  ASSERT_TRUE(common::make_private_dir(folder / "linked"));
  // Compared with full_mode_of, so that a lost setgid bit would show as well as a changed
  // permission.
  EXPECT_EQ(full_mode_of(elsewhere.path()), 02775u);
  ASSERT_TRUE(common::make_private_dir(folder / "linked" / "inner"));
  // Only the link itself is exempt: a folder made below it is private as usual. mode_of is used
  // because on Linux a folder made inside a setgid one can inherit that bit.
  EXPECT_EQ(mode_of(elsewhere / "inner"), 0700u);
}

TEST(PrivateFile, a_tree_written_shared_is_made_private_by_its_own_names_without_following_links) {
  const TempDir folder;
  const TempDir outside;
  const auto root = folder / "library";
  std::filesystem::create_directories(root / "match" / "deeper");
  std::filesystem::create_directories(root / "theirs-folder");
  std::ofstream(root / "index.json") << "{}";
  std::ofstream(root / "match" / "match.json.zst") << "x";
  std::ofstream(root / "match" / "deeper" / "f") << "x";
  std::ofstream(root / "match" / "photo.jpg") << "x";
  std::ofstream(root / "run.sh") << "x";
  std::ofstream(outside / "theirs") << "x";
  ::mkfifo((root / "pipe").c_str(), 0644);
  // Modes are set explicitly, since the umask decides what the calls above gave.
  for (auto dir : {root, root / "match", root / "match" / "deeper"}) ::chmod(dir.c_str(), 0755);
  for (auto file : {root / "index.json", root / "match" / "match.json.zst", root / "match" / "deeper" / "f",
                    outside / "theirs"})
    ::chmod(file.c_str(), 0644);
  ::chmod((root / "match" / "photo.jpg").c_str(), 0664);
  ::chmod((root / "run.sh").c_str(), 0755);
  ::chmod((root / "theirs-folder").c_str(), 02775);
  ::chmod(outside.path().c_str(), 0755);
  std::filesystem::create_symlink(outside / "theirs", root / "file-link");
  std::filesystem::create_directory_symlink(outside.path(), root / "folder-link");
  // Links and the pipe are named as the program's own: still not changed, nor followed.
  const std::set<std::string> files{"index.json", "match/match.json.zst", "match/deeper/f", "file-link", "pipe",
                                    "folder-link/theirs"};
  const std::set<std::string> folders{"match", "match/deeper", "folder-link"};
  // Gets paths relative to the root and says what the program owns there. Both the name and the
  // kind have to fit for a mode to change, and what is answered with no, such as photo.jpg, keeps
  // its mode.
  const common::OwnNames own = [&](const std::filesystem::path& below) {
    if (files.contains(below.string())) return common::Own::file;
    return folders.contains(below.string()) ? common::Own::folder : common::Own::no;
  };

  ASSERT_TRUE(common::make_private_tree(root, own));
  // The root gets 0700 although the callback's lists do not hold it.
  for (auto dir : {root, root / "match", root / "match" / "deeper"}) EXPECT_EQ(full_mode_of(dir), 0700u) << dir;
  for (auto file : {root / "index.json", root / "match" / "match.json.zst", root / "match" / "deeper" / "f"})
    EXPECT_EQ(full_mode_of(file), 0600u) << file;
  EXPECT_EQ(full_mode_of(root / "match" / "photo.jpg"), 0664u);
  EXPECT_EQ(full_mode_of(root / "run.sh"), 0755u);
  EXPECT_EQ(full_mode_of(root / "theirs-folder"), 02775u);
  // Both targets keep their modes even though file-link and folder-link were named as own, and
  // folder-link/theirs too.
  EXPECT_EQ(full_mode_of(outside / "theirs"), 0644u);
  EXPECT_EQ(full_mode_of(outside.path()), 0755u);
  EXPECT_EQ(full_mode_of(root / "pipe"), 0644u);
  EXPECT_FALSE(common::make_private_tree(folder / "missing", own));

  // A tree that is itself a link is read through; its folder keeps its mode.
  ::chmod(root.c_str(), 0755);
  ::chmod((root / "index.json").c_str(), 0644);
  std::filesystem::create_directory_symlink(root, folder / "linked");
  ASSERT_TRUE(common::make_private_tree(folder / "linked", own));
  // The root was reached through a link, so it stays 0755, while the named index.json inside it
  // still goes from 0644 to 0600.
  EXPECT_EQ(full_mode_of(root), 0755u);
  EXPECT_EQ(full_mode_of(root / "index.json"), 0600u);
  EXPECT_EQ(full_mode_of(root / "run.sh"), 0755u);
}

std::set<std::string> names_in(const std::filesystem::path& dir) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

// A pid no process holds: a child that has ended and been reaped.
pid_t dead_pid() {
  pid_t pid = ::fork();
  // _exit skips the exit handlers and the flushing of buffers copied from the parent. The wait
  // that follows matters too: until it is reaped, an ended child still holds its pid.
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  return pid;
}

// Runs fn in a new process and waits for it, as the program's next start.
void in_new_process(const std::function<void()>& fn) {
  pid_t pid = ::fork();
  if (pid == 0) {
    // Runs on a copy of this process's memory, so changes to variables, and test failures recorded
    // in here, do not reach the parent. Results have to be read from the disk afterwards.
    fn();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // Shows only that no signal ended the child; what fn returned is not passed on.
  ASSERT_TRUE(WIFEXITED(status));
}

// Sets a file's modification time this many seconds back.
void age(const std::filesystem::path& path, int seconds) {
  // utimensat takes the access time first and the modification time second; both are set to the
  // same moment.
  timespec times[2];
  ::clock_gettime(CLOCK_REALTIME, &times[0]);
  times[0].tv_sec -= seconds;
  times[1] = times[0];
  ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

TEST(PrivateFile, a_process_start_is_read_to_the_tick_and_none_for_an_ended_one) {
  const auto now = std::chrono::system_clock::now();
  const auto mine = common::process_started(::getpid());
  ASSERT_TRUE(mine);
  EXPECT_LE(*mine, now);
  // A child started now: after this process, within the last few seconds.
  int ready[2];
  // The child blocks on this pipe until the parent writes a byte, so it is surely alive while its
  // start is read. That reading therefore has to come before the write.
  ASSERT_EQ(::pipe(ready), 0);
  pid_t child = ::fork();
  if (child == 0) {
    char byte;
    (void)!::read(ready[0], &byte, 1);
    ::_exit(0);
  }
  const auto started = common::process_started(child);
  (void)!::write(ready[1], "x", 1);
  ::waitpid(child, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  ASSERT_TRUE(started);
  EXPECT_GE(*started, *mine);
  // The absolute difference is taken because now was read before the fork, and a start counted in
  // whole ticks may fall on either side of it.
  EXPECT_LT(std::chrono::abs(*started - std::chrono::time_point_cast<std::chrono::nanoseconds>(now)), std::chrono::seconds(5));
  EXPECT_FALSE(common::process_started(dead_pid()));
}

TEST(PrivateFile, first_write_into_a_folder_removes_what_dead_writers_left) {
  const std::string dead = std::to_string(dead_pid());
  // This pid is live in both sweeps below: in the forked one it is the parent that waits, in the
  // direct one the sweeping process itself.
  const std::string own = std::to_string(::getpid());
  // A live process that is neither this one nor the child that sweeps.
  const std::string parent = std::to_string(::getppid());
  struct Row {
    std::string name;
    bool removed;
    int aged = 0;  // seconds the file is made older
  };
  // A file goes when its name has one of the two forms, .tmp-<pid> with an optional -<number> or
  // .<pid>.tmp, with something before it, and the pid is dead or the file is older than the
  // process that holds it. So notes.tmp-<pid>-x stays because x is no number, and .tmp-<pid>
  // because nothing precedes it.
  const Row rows[] = {
      {"session.tmp-" + dead + "-7", true},
      {"session.tmp-" + dead, true},  // the older form, one name per process
      {"other.json.tmp-" + dead + "-12", true},
      {".session-dev." + dead + ".tmp", true},            // the session file's
      {"server-secret-dev.json." + dead + ".tmp", true},  // the server link's
      {"session.tmp-" + own + "-99", false},     // this process may be writing it
      {"session.tmp-" + parent + "-3", false},   // a live process may be writing it
      {"setup-dev.json." + parent + ".tmp", false},
      // Older than the live process with that id: an earlier one's, whose id came back.
      {"server-dev.json." + parent + ".tmp", true, 1000000000},
      {"state.json.tmp", false},                 // a peer's own temporary name
      {"valve-12.json.tmp", false},
      {"notes.tmp-abc", false},
      {"notes.tmp-" + dead + "-x", false},
      {"notes." + dead + "x.tmp", false},
      {".tmp-" + dead, false},
      {"." + dead + ".tmp", false},
      {"session", false},
  };
  const TempDir folder;
  const auto& dir = folder.path();
  auto lay_out = [&] {
    for (const auto& row : rows) {
      // The first of these writes finds the folder empty, and the later ones are no longer this
      // process's first there, so the rows survive being laid out.
      ASSERT_TRUE(common::write_file_atomic(dir / row.name, "x"));
      if (row.aged) age(dir / row.name, row.aged);
    }
  };
  lay_out();
  // Those were written by this process; the next one finds them as left behind.
  in_new_process([&] { (void)common::write_file_atomic(dir / "fresh", "y"); });
  auto names = names_in(dir);
  for (const auto& row : rows) EXPECT_EQ(names.count(row.name), row.removed ? 0u : 1u) << row.name;
  EXPECT_EQ(names.count("fresh"), 1u);

  // The sweep at a start takes the same files.
  lay_out();
  // Called directly, the sweep also works in a process that has already written into the folder.
  common::sweep_stale_temporaries(dir);
  names = names_in(dir);
  for (const auto& row : rows) EXPECT_EQ(names.count(row.name), row.removed ? 0u : 1u) << "at a start: " << row.name;

  // Making the private folder is an opening of it too.
  ASSERT_TRUE(common::write_file_atomic(dir / ("again.tmp-" + dead + "-1"), "x"));
  // No file is written here, so the removal can only come from making the folder.
  in_new_process([&] { (void)common::make_private_dir(dir); });
  EXPECT_EQ(names_in(dir).count("again.tmp-" + dead + "-1"), 0u);
}

TEST(PrivateFile, a_link_at_the_temporary_name_is_never_written_through) {
  const TempDir folder, outside_folder;
  const auto& dir = folder.path();
  const auto& outside = outside_folder.path();
  std::ofstream(outside / "target") << "untouched";
  struct Row {
    std::string name;
    std::filesystem::path points_to;
  };
  // The second row matters because an ordinary creating open follows a dangling link and makes the
  // file it points to.
  const Row rows[] = {
      {"a link to a file", outside / "target"},
      {"a link to nothing yet", outside / "made-through-the-link"},
  };
  for (const auto& row : rows) {
    std::filesystem::create_symlink(row.points_to, dir / "state.json.tmp");
    auto written = common::write_file_atomic(dir / "state.json", "secret", common::Privacy::Private, "state.json.tmp");
    ASSERT_FALSE(written) << row.name;
    EXPECT_NE(written.error().message.find("state.json.tmp"), std::string::npos) << written.error().message;
    EXPECT_FALSE(std::filesystem::exists(dir / "state.json")) << row.name;
    // The failed write also clears the name; otherwise a planted link would block each later write
    // that uses this temporary.
    EXPECT_FALSE(std::filesystem::is_symlink(dir / "state.json.tmp")) << "the planted link goes: " << row.name;
    // The next write goes through.
    ASSERT_TRUE(common::write_file_atomic(dir / "state.json", "secret", common::Privacy::Private, "state.json.tmp"));
    // Removed so that the next row can again check that a refused write makes no state.json.
    std::filesystem::remove(dir / "state.json");
  }
  EXPECT_EQ(*common::read_file(outside / "target"), "untouched");
  EXPECT_FALSE(std::filesystem::exists(outside / "made-through-the-link"));

  // The exclusive open of a temporary that is not renamed into place.
  std::filesystem::create_symlink(outside / "target", dir / "own.tmp");
  EXPECT_FALSE(common::open_new_private(dir / "own.tmp"));
  EXPECT_EQ(*common::read_file(outside / "target"), "untouched");
  // The same call now succeeds, so the refused one before it took the link away. The descriptor
  // belongs to the caller, which closes it.
  auto fd = common::open_new_private(dir / "own.tmp");
  ASSERT_TRUE(fd);
  ::close(*fd);
  EXPECT_EQ(mode_of(dir / "own.tmp"), 0600u);
}

// One version of a file: its number, a body of one repeated letter, an end.
std::string version(int n, std::size_t size) {
  // The number in the head fixes the rest: version 1000 has a body of m, as 1000 % 26 is 12. A mix
  // of two versions or a short file thus cannot match.
  std::string text = "v" + std::to_string(n) + "\n";
  text.append(size, static_cast<char>('a' + n % 26));
  return text + "end\n";
}

bool is_whole(const std::string& text, std::size_t size) {
  // Both characters are needed before the number can be read at text.c_str() + 1.
  if (text.size() < 2 || text[0] != 'v') return false;
  // Rebuilds the whole text from the number in its head and compares every byte, so the reader
  // need not know which version it met.
  return text == version(std::atoi(text.c_str() + 1), size);
}

TEST(PrivateFile, a_writer_killed_at_any_moment_leaves_the_old_or_the_new_file) {
  constexpr std::size_t kSize = 16 * 1024;
  // bench/private_write_trials.sh asks for more.
  const char* asked = std::getenv("TOVRIN_KILL_TRIALS");
  const int kTrials = asked ? std::atoi(asked) : 150;
  // Every naming of a temporary in use, as the writer's process makes it.
  struct Naming {
    std::string name;
    std::function<std::string(pid_t)> temp;  // empty: the shared writer's own
  };
  const Naming namings[] = {
      {"the shared writer's", {}},
      {"the session file's", [](pid_t pid) { return ".session-dev." + std::to_string(pid) + ".tmp"; }},
      {"the server link's", [](pid_t pid) { return "session." + std::to_string(pid) + ".tmp"; }},
      {"the match library's", [](pid_t pid) { return "session.tmp-" + std::to_string(pid); }},
  };
  for (const auto& naming : namings) {
    const TempDir folder;
    const auto& dir = folder.path();
    auto file = dir / "session";
    // Gives the killed writers an old file to leave in place, so a missing file later counts as
    // torn.
    ASSERT_TRUE(common::write_file_atomic(file, version(0, kSize)));
    // Seeded with the pid, so the moments of the kills vary from run to run.
    std::mt19937 rng(::getpid());
    int torn = 0, cut_mid_write = 0;
    for (int trial = 1; trial <= kTrials; ++trial) {
      int ready[2];
      ASSERT_EQ(::pipe(ready), 0);
      pid_t pid = ::fork();
      if (pid == 0) {
        // Says when it is past its start, so the kill falls among the writes.
        ::close(ready[0]);
        // Worked out in the child, as the name has to carry the writer's own pid and not the
        // parent's.
        const std::string temp = naming.temp ? naming.temp(::getpid()) : std::string();
        (void)common::write_file_atomic(file, version(trial * 1000, kSize), common::Privacy::Private, temp);
        (void)!::write(ready[1], "r", 1);
        // Has no end of its own; the parent's SIGKILL stops it wherever it stands.
        for (int n = trial * 1000 + 1;; ++n)
          (void)common::write_file_atomic(file, version(n, kSize), common::Privacy::Private, temp);
      }
      ::close(ready[1]);
      // Returns once the child's first write is done. The parent closed its own writing end before
      // this, so a child that died early gives end of file instead of a hang.
      char byte;
      (void)!::read(ready[0], &byte, 1);
      ::close(ready[0]);
      ::usleep(std::uniform_int_distribution<useconds_t>(0, 2000)(rng));
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
      auto text = common::read_file(file);
      if (!text || !is_whole(*text, kSize)) ++torn;
      // A second name in the folder is a temporary whose writer died before renaming it.
      if (names_in(dir).size() > 1) ++cut_mid_write;
    }
    EXPECT_EQ(torn, 0) << naming.name;
    // Guards the test itself: if the kills fell only between writes, the zero count of torn files
    // would prove nothing.
    EXPECT_GT(cut_mid_write, 0) << naming.name << ": no kill fell inside a write";
    // Less one for the session file itself.
    const auto left = names_in(dir).size() - 1;
    // The next start sweeps what the killed writers left.
    in_new_process([&] { common::sweep_stale_temporaries(dir); });
    std::printf("%s temporaries: %d of %d writers killed inside a write, %zu files left behind, %zu after the next start\n",
                naming.name.c_str(), cut_mid_write, kTrials, left, names_in(dir).size() - 1);
    EXPECT_EQ(names_in(dir), std::set<std::string>{"session"}) << naming.name;
  }
}

TEST(PrivateFile, threads_writing_one_path_never_show_a_torn_file) {
  constexpr std::size_t kSize = 64 * 1024;
  // With a given name both threads go through the same state.json.tmp, so they have to take turns
  // for no write to fail or mix with the other's.
  for (std::string_view temp_name : {std::string_view{}, std::string_view{"state.json.tmp"}}) {
    const TempDir folder;
    const auto& dir = folder.path();
    auto file = dir / "state.json";
    // Written before the threads start, so that the reader finds a file from its first look and a
    // missing one counts as torn.
    ASSERT_TRUE(common::write_file_atomic(file, version(0, kSize), common::Privacy::Private, temp_name));
    std::atomic<int> writing{2};
    std::atomic<int> failed{0};
    auto writer = [&](int first) {
      // The writers use versions 1000 to 1199 and 2000 to 2199, which never coincide.
      for (int n = first; n < first + 200; ++n)
        if (!common::write_file_atomic(file, version(n, kSize), common::Privacy::Private, temp_name)) ++failed;
      // Counted down after a thread's last write, which lets the reading loop end when both are
      // done.
      --writing;
    };
    std::thread a(writer, 1000), b(writer, 2000);
    int reads = 0, torn = 0;
    while (writing.load() > 0) {
      auto text = common::read_file(file);
      ++reads;
      if (!text || !is_whole(*text, kSize)) ++torn;
    }
    a.join();
    b.join();
    EXPECT_EQ(failed.load(), 0) << temp_name;
    EXPECT_EQ(torn, 0) << temp_name << " after " << reads << " reads";
    EXPECT_EQ(names_in(dir), std::set<std::string>{"state.json"}) << temp_name;
  }
}

TEST(PrivateFile, writes_pieces_one_after_the_other) {
  const TempDir folder;
  const auto& dir = folder.path();
  const std::string_view pieces[] = {"head ", "", "body ", "tail"};
  ASSERT_TRUE(common::write_file_atomic(dir / "file", pieces, common::Privacy::Shared));
  EXPECT_EQ(*common::read_file(dir / "file"), "head body tail");
  // Only the owner's bits are compared; what group and others get from a shared write is left open
  // here.
  EXPECT_EQ(mode_of(dir / "file") & 0600, 0600u);
}

TEST(PrivateFile, a_streamed_write_replaces_the_file_or_leaves_it_as_it_was) {
  const TempDir folder;
  const auto& dir = folder.path();
  auto file = dir / "demo";
  // Returns a filler that puts the given number of lines and stops at the first put that fails,
  // handing its error on to the writer.
  auto fill = [](int pieces) {
    return [pieces](common::FileSink& sink) -> std::expected<void, common::FileError> {
      for (int i = 0; i < pieces; ++i)
        if (auto put = sink.put("piece " + std::to_string(i) + "\n"); !put) return put;
      return {};
    };
  };
  ASSERT_TRUE(common::write_file_streamed(file, fill(3)));
  EXPECT_EQ(*common::read_file(file), "piece 0\npiece 1\npiece 2\n");
  EXPECT_EQ(mode_of(file), 0600u);

  // The filler fails after four bytes have gone into the sink. Its own error has to come back
  // unchanged, the three old lines have to stay, and the half-written temporary has to go.
  auto failed = common::write_file_streamed(file, [](common::FileSink& sink) -> std::expected<void, common::FileError> {
    if (auto put = sink.put("half"); !put) return put;
    return std::unexpected(common::FileError{"the source ended early"});
  });
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().message, "the source ended early");
  EXPECT_EQ(*common::read_file(file), "piece 0\npiece 1\npiece 2\n");
  EXPECT_EQ(names_in(dir), std::set<std::string>{"demo"});
}

}  // namespace
