/*
 * Pins down how a server's state record is turned into text, read back and classified. One sample
 * record feeds the tests, which change single fields of a copy and compare the exact bytes, the
 * parsed record or the kind of the result. Parsing is driven with text alone, while reading also
 * goes through a temporary folder to reach the missing and failed kinds. The last test covers
 * record equality and the paths that depend on the layout.
 */
#include "cs2-server-link/state_file.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include "contract/records/values.hpp"
#include "temp_dir.hpp"

namespace cs2_server_link {
namespace {

using testing::TempDir;
using testing::write_text;

// Dereferences the parse result unchecked, so the text handed in must be a valid RFC 3339 time.
Timestamp at(const char* text) { return *tovrin::contract::parse_rfc3339(text); }

// Leaves the owner's start time, the server pid and the plugin unset; the first expected text
// below shows the first two left out and the plugin written as null.
ServerState sample() {
  return ServerState::starting(Owner::Launcher, 4242, Layout::Home, "127.0.0.1", 27015, "pw",
                               "/s/server-dev", at("2025-03-01T10:00:05Z"));
}

TEST(StateFile, text_is_fixed_to_the_byte) {
  EXPECT_EQ(*state_file::text(sample()),
            "{\n"
            "  \"version\": 1,\n"
            "  \"phase\": \"starting\",\n"
            "  \"owner\": \"launcher\",\n"
            "  \"owner_pid\": 4242,\n"
            "  \"layout\": \"home\",\n"
            "  \"host\": \"127.0.0.1\",\n"
            "  \"port\": 27015,\n"
            "  \"rcon_password\": \"pw\",\n"
            "  \"home\": \"/s/server-dev\",\n"
            "  \"plugin\": null,\n"
            "  \"started_at\": \"2025-03-01T10:00:05Z\"\n"
            "}\n");
  auto full = sample();
  full.phase = Phase::Running;
  full.owner = Owner::Editor;
  // Half a second is expected back as ".500Z", while the whole second of started_at is printed
  // with no fraction.
  full.owner_started_at = at("2025-03-01T09:59:59.5Z");
  full.server_pid = 77;
  full.plugin = "1.0.0";
  full.home = "/s/a\"b";
  EXPECT_EQ(*state_file::text(full),
            "{\n"
            "  \"version\": 1,\n"
            "  \"phase\": \"running\",\n"
            "  \"owner\": \"editor\",\n"
            "  \"owner_pid\": 4242,\n"
            "  \"owner_started_at\": \"2025-03-01T09:59:59.500Z\",\n"
            "  \"server_pid\": 77,\n"
            "  \"layout\": \"home\",\n"
            "  \"host\": \"127.0.0.1\",\n"
            "  \"port\": 27015,\n"
            "  \"rcon_password\": \"pw\",\n"
            "  \"home\": \"/s/a\\\"b\",\n"
            "  \"plugin\": \"1.0.0\",\n"
            "  \"started_at\": \"2025-03-01T10:00:05Z\"\n"
            "}\n");
  // The byte 0xff cannot occur in UTF-8, so such a home gives no text at all rather than a damaged
  // record.
  auto bad = sample();
  bad.home = "/s/\xff";
  EXPECT_FALSE(state_file::text(bad));
}

TEST(StateFile, written_records_read_back_equal) {
  auto full = sample();
  // Nine fractional digits check that the round trip keeps nanoseconds.
  full.owner_started_at = at("2025-03-01T09:59:59.123456789Z");
  for (const auto& record : {sample(), full}) {
    auto read = state_file::parse(*state_file::text(record));
    ASSERT_EQ(read.kind, FileState::Kind::Present);
    EXPECT_EQ(read.record, record);
  }
}

TEST(StateFile, classifies_what_it_reads) {
  const std::string valid = *state_file::text(sample());
  // Everything from "phase" on, so that a case can put its own version member in front of an
  // otherwise valid record.
  const std::string body = valid.substr(valid.find("\"phase\""));
  using K = FileState::Kind;
  // The version is judged before the rest: 7 with a phase of the wrong type is still Newer.
  // 99999999999 does not fit 32 bits and is reported as 4294967295, the largest value that does. A
  // version of 0, 1.0 or -1 is Unreadable, as is a repeated one, though an unknown member such as
  // "note" is accepted.
  const std::tuple<std::string, K, std::uint32_t> cases[] = {
      {R"({"version": 2})", K::Newer, 2},
      {R"({"version": 7, "phase": 5})", K::Newer, 7},
      {R"({"version": 99999999999})", K::Newer, 4294967295u},
      {"{\"version\": 0, " + body, K::Unreadable, 0},
      {"{\"version\": 1.0, " + body, K::Unreadable, 0},
      {"{\"version\": -1, " + body, K::Unreadable, 0},
      {"{\"note\": 1, \"version\": 1, " + body, K::Present, 0},
      {"{\"version\": 1, \"version\": 1, " + body, K::Unreadable, 0},
      {valid + "x", K::Unreadable, 0},
      {"", K::Unreadable, 0},
      {R"({"version": 1, "phase": "starting"})", K::Unreadable, 0},
  };
  for (const auto& [text, kind, newer] : cases) {
    auto state = state_file::parse(text);
    EXPECT_EQ(state.kind, kind) << text;
    if (kind == K::Newer) {
      EXPECT_EQ(state.newer, newer) << text;
    }
  }
  // The 13 characters of the home path lose their leading slash, and a relative home makes the
  // record Unreadable.
  std::string relative = valid;
  relative.replace(relative.find("/s/server-dev"), 13, "s/server-dev");
  EXPECT_EQ(state_file::parse(relative).kind, K::Unreadable);
  // 12:00:05 at +02:00 is the same instant as 10:00:05Z, so the parsed times must match although
  // the texts differ.
  std::string offset = valid;
  offset.replace(offset.find("2025-03-01T10:00:05Z"), 20, "2025-03-01T12:00:05+02:00");
  auto shifted = state_file::parse(offset);
  ASSERT_EQ(shifted.kind, K::Present);
  EXPECT_EQ(shifted.record.started_at, sample().started_at);
}

TEST(StateFile, missing_and_failed_reads) {
  TempDir dir;
  EXPECT_EQ(state_file::read_file(dir / "server-dev.json").kind, FileState::Kind::Missing);
  auto failed = state_file::read_file(dir.path());  // a folder cannot be read as a file
  EXPECT_EQ(failed.kind, FileState::Kind::Failed);
  write_text(dir / "server-dev.json", *state_file::text(sample()));
  EXPECT_TRUE(state_file::read(dir / "server-dev.json"));
}

TEST(StateFile, equality_and_derived_paths) {
  auto a = sample();
  auto b = sample();
  // Doubled slashes and "." parts do not make two homes differ, but one millisecond in the start
  // time does.
  b.home = "/s//server-dev/./";
  EXPECT_EQ(a, b);
  b.started_at += std::chrono::milliseconds(1);
  EXPECT_NE(a, b);
  FileState x{FileState::Kind::Present, 0, {}, a};
  FileState y{FileState::Kind::Present, 0, {}, sample()};
  EXPECT_EQ(x, y);

  // The Install layout puts the token file under the game's addons folder and the Home layout
  // directly under data; the rcon file has the same relative place in both.
  auto install = sample();
  install.layout = Layout::Install;
  install.home = "/games/cs2";
  EXPECT_EQ(install.token_file(), "/games/cs2/game/csgo/addons/qorva/data/gameserver.json");
  EXPECT_EQ(install.rcon_cfg(), "/games/cs2/game/csgo/cfg/qorva_rcon.cfg");
  EXPECT_EQ(sample().token_file(), "/s/server-dev/data/gameserver.json");
  EXPECT_EQ(sample().rcon_cfg(), "/s/server-dev/game/csgo/cfg/qorva_rcon.cfg");
}

}  // namespace
}  // namespace cs2_server_link
