/*
 * Drives a real FileSetupStore over a temporary folder and checks both what it answers and what
 * lands on disk. The fixture gives each test a fresh store and the paths of its two files, the
 * setup record and the secrets, so a case can change a file behind the store's back. Edits to the
 * record go through update, which runs a callback on it and returns false when the write fails;
 * secrets and the refusal mark have calls of their own. The last case needs no fixture: it changes
 * the process's environment to see which folder for_channel picks.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "common/log.hpp"
#include "cs2-server-link/paths.hpp"
#include "cs2-server-link/secrets_file.hpp"
#include "desktop/setup/file_setup_store.hpp"
#include "tests/fakes/temp_dir.hpp"

namespace tovrin::desktop::setup {
namespace {

namespace fs = std::filesystem;
using cs2_server_link::Channel;
using fakes::files::TempDir;

using tovrin::fakes::files::read_text;
using tovrin::fakes::files::write_text;

unsigned mode(const fs::path& path) {
  // Zeroed first, so a file that does not exist gives mode 0, which fails the 0600 checks. The
  // mask in the return drops the file-type bits that st_mode also carries.
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 0777;
}

struct Store : ::testing::Test {
  // Must stay first: the members below are built from it in this order, and it is destroyed last,
  // after the store.
  TempDir dir;
  FileSetupStore store{dir.path(), Channel::Nightly};
  fs::path setup_file = dir / "setup-nightly.json";
  fs::path secrets_file = dir / "server-secret-nightly.json";
};

TEST_F(Store, writes_the_channel_files_privately_and_reads_them_back_after_a_restart) {
  ASSERT_TRUE(store.update([](core::setup::SetupFile& r) {
    r.cs2_folder = "/games/cs2";
    r.server = core::setup::RemoteServer{"10.0.0.2", 27015};
    r.done = true;
  }));
  ASSERT_TRUE(store.save_remote_secret({"x", std::nullopt}));
  // A join password that is not set is left out of the file, not written as null.
  EXPECT_EQ(read_text(secrets_file), "{\"rcon_password\":\"x\"}\n");
  EXPECT_EQ(mode(setup_file), 0600u);
  EXPECT_EQ(mode(secrets_file), 0600u);

  // A second store on the same folder stands for the restart: what it returns can only have come
  // from the files.
  FileSetupStore again(dir.path(), Channel::Nightly);
  auto record = again.load();
  EXPECT_EQ(record.cs2_folder, fs::path("/games/cs2"));
  EXPECT_EQ(record.server, (core::setup::ServerChoice{core::setup::RemoteServer{"10.0.0.2", 27015}}));
  EXPECT_TRUE(record.done);
  EXPECT_EQ(again.rcon_secret(), (core::ports::RemoteSecret{"x", std::nullopt}));
}

TEST_F(Store, keeps_members_it_does_not_know_and_writes_nothing_for_an_edit_that_changes_nothing) {
  write_text(setup_file,
        R"({"version":1,"editor_theme":"dark","cs2":{"root":"/g","picked_by":"editor"},"server":{"kind":"local","autostart":false},"done":true})");
  // Touches one field only; the unknown members, one at the top level and one inside cs2, must
  // survive the rewrite.
  ASSERT_TRUE(store.update([](core::setup::SetupFile& r) { r.later = true; }));
  const std::string text = read_text(setup_file);
  EXPECT_NE(text.find("\"editor_theme\": \"dark\""), std::string::npos) << text;
  EXPECT_NE(text.find("\"picked_by\": \"editor\""), std::string::npos) << text;
  EXPECT_NE(text.find("\"later\": true"), std::string::npos) << text;

  write_text(setup_file, text);  // same content, known time
  const auto stamp = fs::last_write_time(setup_file);
  // Content could not tell a skipped write from an identical one, so the time stamp decides.
  ASSERT_TRUE(store.update([](core::setup::SetupFile&) {}));
  EXPECT_EQ(fs::last_write_time(setup_file), stamp);

  fs::remove(setup_file);
  // The same empty edit does write when the file is gone.
  ASSERT_TRUE(store.update([](core::setup::SetupFile&) {}));
  EXPECT_NE(read_text(setup_file).find("\"version\": 1"), std::string::npos);
}

TEST_F(Store, a_refusal_mark_is_lifted_by_a_new_address_and_a_new_secret_but_not_by_autostart) {
  EXPECT_FALSE(store.mark_refused());  // no secrets: nothing written
  EXPECT_FALSE(fs::exists(secrets_file));

  ASSERT_TRUE(store.update([](core::setup::SetupFile& r) { r.server = core::setup::RemoteServer{"h", 27015}; }));
  ASSERT_TRUE(store.save_remote_secret({"x", "j"}));
  ASSERT_TRUE(store.mark_refused());
  EXPECT_EQ(read_text(secrets_file), "{\"rcon_password\":\"x\",\"join_password\":\"j\",\"refused\":true}\n");
  EXPECT_TRUE(store.mark_refused());  // already marked
  EXPECT_TRUE(store.refused());

  // Only the port differs, and that already counts as a new address.
  ASSERT_TRUE(store.update([](core::setup::SetupFile& r) { r.server = core::setup::RemoteServer{"h", 27016}; }));
  EXPECT_FALSE(store.refused());
  // Read past the store, to show that the mark was lifted in the file and not just in memory.
  EXPECT_FALSE(cs2_server_link::secrets_file::read(secrets_file)->refused);

  ASSERT_TRUE(store.mark_refused());
  ASSERT_TRUE(store.update([](core::setup::SetupFile& r) { r.later = true; }));
  EXPECT_TRUE(store.refused());  // the address stayed
  ASSERT_TRUE(store.save_remote_secret({"y", std::nullopt}));
  EXPECT_FALSE(store.refused());

  store.clear_remote_secret();
  EXPECT_FALSE(fs::exists(secrets_file));
  EXPECT_EQ(store.rcon_secret(), std::nullopt);
}

TEST_F(Store, sees_another_programs_change_only_after_refresh) {
  ASSERT_TRUE(store.update([](core::setup::SetupFile& r) { r.cs2_folder = "/a"; }));
  write_text(setup_file, R"({"version":1,"cs2":{"root":"/b"}})");
  // The store answers from what it holds, so the file's /b stays unseen until refresh.
  EXPECT_EQ(store.load().cs2_folder, fs::path("/a"));
  store.refresh();
  EXPECT_EQ(store.load().cs2_folder, fs::path("/b"));
}

TEST_F(Store, a_file_it_cannot_read_counts_as_missing_and_a_failed_write_changes_nothing) {
  write_text(setup_file, R"({"version":2,"done":true})");
  write_text(secrets_file, "not json");
  // The file says done, but its version is 2: the record is turned down whole, not read in part.
  EXPECT_FALSE(store.load().done);
  EXPECT_EQ(store.rcon_secret(), std::nullopt);

  // A folder in place of the file: it cannot be replaced.
  fs::remove(setup_file);
  fs::create_directories(setup_file / "x");
  common::log::Capture capture;
  EXPECT_FALSE(store.update([](core::setup::SetupFile& r) { r.done = true; }));
  // The failed edit must not linger in memory either, or load would report a setup that a restart
  // loses.
  EXPECT_FALSE(store.load().done);
  EXPECT_TRUE(capture.contains("setup: the setup file could not be written"));
}

TEST(StoreFolder, follows_the_state_home_and_works_without_one) {
  TempDir dir;
  const char* old_state = std::getenv("XDG_STATE_HOME");
  const char* old_home = std::getenv("HOME");
  // Copied at once, because the setenv calls below may invalidate the pointers getenv returned.
  std::string saved_state = old_state ? old_state : "", saved_home = old_home ? old_home : "";
  ::setenv("XDG_STATE_HOME", "relative/path", 1);
  ::setenv("HOME", dir.path().c_str(), 1);
  // A relative XDG_STATE_HOME is ignored, so the folder comes from HOME.
  EXPECT_EQ(FileSetupStore::for_channel(core::Channel::Staging)->dir(), dir / ".local" / "state" / "qorva");
  ::setenv("XDG_STATE_HOME", (dir / "st").c_str(), 1);
  EXPECT_EQ(FileSetupStore::for_channel(core::Channel::Staging)->dir(), dir / "st" / "qorva");
  ::unsetenv("XDG_STATE_HOME");
  ::unsetenv("HOME");
  auto none = FileSetupStore::for_channel(core::Channel::Stable);
  // With neither variable set the store still exists: it reads as an empty setup and reports each
  // write as failed.
  EXPECT_EQ(none->dir(), std::nullopt);
  EXPECT_FALSE(none->update([](core::setup::SetupFile& r) { r.done = true; }));
  EXPECT_FALSE(none->save_remote_secret({"x", std::nullopt}));
  EXPECT_FALSE(none->load().done);
  if (old_state) ::setenv("XDG_STATE_HOME", saved_state.c_str(), 1);
  if (old_home) ::setenv("HOME", saved_home.c_str(), 1);
}

}  // namespace
}  // namespace tovrin::desktop::setup
