/*
 * Runs the path, private-file, set-up-file and secrets-file helpers against real files in a
 * temporary folder. Most tests follow one path: put raw text on disk, read it into a record,
 * change or rewrite it, then look at the bytes and the mode left behind. The readers are tested by
 * what they accept and refuse, the writers by their exact text and by what they keep of a file
 * that was already there.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "cs2-server-link/paths.hpp"
#include "cs2-server-link/private_file.hpp"
#include "cs2-server-link/secrets_file.hpp"
#include "cs2-server-link/setup_file.hpp"
#include "temp_dir.hpp"

namespace cs2_server_link {
namespace {

using testing::mode_of;
using testing::read_text;
using testing::TempDir;
using testing::write_text;

// The channel is part of each file name, so several channels can share one state folder. The
// temporary name adds the process id to the full target path, which puts it in the target's own
// folder and keeps two running processes off each other's temporary file.
TEST(Paths, names_per_channel) {
  EXPECT_EQ(paths::setup_path("/s", Channel::Dev), "/s/setup-dev.json");
  EXPECT_EQ(paths::state_path("/s", Channel::Nightly), "/s/server-nightly.json");
  EXPECT_EQ(paths::secrets_path("/s", Channel::Nightly), "/s/server-secret-nightly.json");
  EXPECT_EQ(paths::home_path("/s", Channel::Stable), "/s/server-stable");
  EXPECT_EQ(paths::home_path("/s", Channel::Beta), "/s/server-beta");
  EXPECT_EQ(private_file::temp_name("/s/setup-dev.json"),
            "/s/setup-dev.json." + std::to_string(::getpid()) + ".tmp");
}

TEST(PrivateFile, replacing_narrows_the_mode_and_creates_folders) {
  TempDir dir;
  auto file = dir / "a" / "b" / "setup-dev.json";
  write_text(file, "old");
  // The old file starts wider than 0600, so the mode check below shows that replacing narrows it
  // and doesn't carry the old mode over.
  std::filesystem::permissions(file, std::filesystem::perms(0644));
  ASSERT_TRUE(private_file::write_replacing(file, "new"));
  EXPECT_EQ(read_text(file), "new");
  EXPECT_EQ(mode_of(file), 0600u);
  // Neither x nor y exists yet, so this write has to create both folders first.
  auto fresh = dir / "x" / "y" / "z.json";
  ASSERT_TRUE(private_file::write_replacing(fresh, "1"));
  EXPECT_EQ(mode_of(fresh), 0600u);
  EXPECT_FALSE(std::filesystem::exists(private_file::temp_name(fresh)));
  private_file::sync_dir(dir / "missing");  // returns quietly
}

TEST(PrivateFile, a_read_only_folder_gives_the_error_and_no_temporary_file) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  TempDir dir;
  auto folder = dir / "ro";
  std::filesystem::create_directories(folder);
  // Mode 0500 lets the folder be entered and listed, but no entry can be created in it.
  std::filesystem::permissions(folder, std::filesystem::perms(0500));
  auto done = private_file::write_replacing(folder / "f", "x");
  ASSERT_FALSE(done);
  EXPECT_EQ(done.error(), std::errc::permission_denied);
  EXPECT_FALSE(std::filesystem::exists(private_file::temp_name(folder / "f")));
}

struct SetupCase {
  const char* text;
  bool reads;
};

// The version must be the integer 1: the text "1" and the number 1.0 are both refused. A remote
// server needs a port, and 65535 passes where 65536 doesn't. A null cs2 or server reads as absent,
// while an empty cs2 object is refused because it has no root. The byte 0xff is refused since it
// can't occur in UTF-8.
TEST(SetupFile, reads_only_well_formed_files) {
  const SetupCase cases[] = {
      {R"({"version":1})", true},
      {R"({"version":2})", false},
      {R"({"version":"1"})", false},
      {R"({"version":1.0})", false},
      {R"({})", false},
      {R"([1])", false},
      {R"({"version":1,"server":{"kind":"local"}})", true},
      {R"({"version":1,"server":{"kind":"remote","host":"h"}})", false},
      {R"({"version":1,"server":{"kind":"remote","host":"h","port":65536}})", false},
      {R"({"version":1,"server":{"kind":"remote","host":"h","port":65535,"autostart":7}})", true},
      {R"({"version":1,"server":{"kind":"other"}})", false},
      {R"({"version":1,"server":{"kind":"local","autostart":"yes"}})", false},
      {R"({"version":1,"cs2":{}})", false},
      {R"({"version":1,"cs2":null,"server":null})", true},
      {R"({"version":1,"cs2":"x"})", false},
      {R"({"version":1,"later":1})", false},
      {"{\"version\":1,\"cs2\":{\"root\":\"\xff\"}}", false},
      {"not json", false},
  };
  TempDir dir;
  for (const auto& c : cases) {
    write_text(dir / "s.json", c.text);
    EXPECT_EQ(setup_file::read(dir / "s.json").has_value(), c.reads) << c.text;
  }
  EXPECT_FALSE(setup_file::read(dir / "missing.json"));

  write_text(dir / "s.json", R"({"version":1,"server":{"kind":"local"}})");
  auto local = *setup_file::read(dir / "s.json");
  // A server without autostart reads as true, so a missing member and a false one mean different
  // things.
  EXPECT_EQ(std::get<setup_file::Local>(*local.server).autostart, true);
  EXPECT_FALSE(local.cs2_root);
  EXPECT_FALSE(local.later);
  EXPECT_FALSE(local.done);
}

// The text is compared byte for byte: member order, two-space indents and the final newline are
// all part of the form. The later member is written as false although the test doesn't set it.
TEST(SetupFile, a_fresh_record_is_written_in_its_fixed_form) {
  setup_file::SetupFile record;
  record.cs2_root = "/games/cs2";
  record.server = setup_file::Remote{"example.org", 27015};
  record.done = true;
  EXPECT_EQ(setup_file::text(record),
            "{\n"
            "  \"version\": 1,\n"
            "  \"cs2\": {\n"
            "    \"root\": \"/games/cs2\"\n"
            "  },\n"
            "  \"server\": {\n"
            "    \"kind\": \"remote\",\n"
            "    \"host\": \"example.org\",\n"
            "    \"port\": 27015\n"
            "  },\n"
            "  \"later\": false,\n"
            "  \"done\": true\n"
            "}\n");
}

TEST(SetupFile, unknown_members_survive_and_a_new_server_kind_starts_clean) {
  TempDir dir;
  auto path = dir / "setup-dev.json";
  // The members note, extra and x have no field in the record. They sit at the top level, in cs2
  // and in server, so each level is tested for keeping what it doesn't know.
  write_text(path, R"({"version":1,"note":"keep","cs2":{"root":"/a","extra":1},"server":{"kind":"local","x":2},"later":false})");
  auto record = *setup_file::read(path);
  record.cs2_root = "/b";
  ASSERT_TRUE(setup_file::write(path, record));
  EXPECT_EQ(mode_of(path), 0600u);
  const std::string text = read_text(path);
  EXPECT_NE(text.find("\"note\": \"keep\""), std::string::npos) << text;
  EXPECT_NE(text.find("\"extra\": 1"), std::string::npos) << text;
  EXPECT_NE(text.find("\"root\": \"/b\""), std::string::npos) << text;
  EXPECT_NE(text.find("\"x\": 2"), std::string::npos) << text;

  // Reading again makes the next change start from the text just written.
  record = *setup_file::read(path);
  // Going from local to remote drops x, which belonged to the old kind. Above, where the kind
  // stayed the same, x was kept.
  record.server = setup_file::Remote{"h", 1};
  ASSERT_TRUE(setup_file::write(path, record));
  EXPECT_EQ(read_text(path).find("\"x\""), std::string::npos);

  record = *setup_file::read(path);
  // An empty server takes the whole member out of the file; it isn't written as null.
  record.server.reset();
  ASSERT_TRUE(setup_file::write(path, record));
  EXPECT_EQ(read_text(path).find("\"server\""), std::string::npos);
  auto again = *setup_file::read(path);
  EXPECT_EQ(*again.cs2_root, "/b");
  EXPECT_FALSE(again.server);
}

// Only rcon_password is required. A null join_password counts as absent and unknown members are
// allowed, but a repeated key, text after the object or a refused that isn't a boolean makes the
// whole file unreadable.
TEST(SecretsFile, reads_writes_and_removes) {
  TempDir dir;
  auto path = dir / "server-secret-dev.json";
  const std::pair<const char*, bool> cases[] = {
      {R"({"rcon_password":"a"})", true},
      {R"({"join_password":"b"})", false},
      {R"({"rcon_password":"a","join_password":null,"other":[1]})", true},
      {R"({"rcon_password":"a","rcon_password":"b"})", false},
      {R"({"rcon_password":"a"} x)", false},
      {R"({"rcon_password":"a","refused":"no"})", false},
  };
  for (auto [text, reads] : cases) {
    write_text(path, text);
    EXPECT_EQ(secrets_file::read(path).has_value(), reads) << text;
  }
  // An absent join password and a false refused are left out of the text, so the shortest file
  // holds one member. The form is a single line with no spaces, unlike the set-up file.
  ASSERT_TRUE(secrets_file::write(path, {"pw", std::nullopt, false}));
  EXPECT_EQ(read_text(path), "{\"rcon_password\":\"pw\"}\n");
  ASSERT_TRUE(secrets_file::write(path, {"pw", "j", true}));
  EXPECT_EQ(read_text(path), "{\"rcon_password\":\"pw\",\"join_password\":\"j\",\"refused\":true}\n");
  EXPECT_EQ(*secrets_file::read(path), (secrets_file::ServerSecrets{"pw", "j", true}));
  secrets_file::remove(path);
  // The second call finds no file and must pass without a failure, so callers needn't check first.
  secrets_file::remove(path);
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace cs2_server_link
