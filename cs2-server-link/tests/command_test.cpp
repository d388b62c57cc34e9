/*
 * Pins down the command helpers: password generation and checks, the link and console line for
 * joining a server, the masking of secrets, and the building of launch commands. The random source
 * is passed in as a callable where a test needs fixed bytes or a failure, so those cases run the
 * same way each time.
 */
#include "cs2-server-link/command.hpp"

#include <gtest/gtest.h>

namespace cs2_server_link::command {
namespace {

TEST(Password, generated_ones_use_the_alphabet_and_pass_the_check) {
  for (int i = 0; i < 20; ++i) {
    auto pw = generate_password();
    ASSERT_TRUE(pw);
    EXPECT_EQ(pw->size(), 24u);
    EXPECT_EQ(pw->find_first_not_of(kPasswordAlphabet), std::string::npos);
    EXPECT_TRUE(valid_password(*pw));
  }
}

TEST(Password, a_dry_or_failing_source) {
  int calls = 0;
  auto dry = generate_password_with([&](std::span<std::uint8_t> out) -> std::expected<void, std::string> {
    ++calls;
    // 228 is 4 × 57, the first byte value past the last full round of the alphabet. Accepting such
    // bytes would favour the first letters, so a source that yields nothing else has to end in an
    // error after 16 calls.
    for (auto& b : out) b = 228;
    return {};
  });
  ASSERT_FALSE(dry);
  // The error is an empty optional when the source worked but gave no usable bytes; a source that
  // fails passes its own message on.
  EXPECT_FALSE(dry.error());
  EXPECT_EQ(calls, 16);
  auto failing = generate_password_with(
      [](std::span<std::uint8_t>) -> std::expected<void, std::string> { return std::unexpected("no entropy"); });
  ASSERT_FALSE(failing);
  EXPECT_EQ(failing.error(), std::optional<std::string>("no entropy"));
  // Bytes map through "mod 57", so byte 57 is the alphabet's first letter.
  auto fixed = generate_password_with([](std::span<std::uint8_t> out) -> std::expected<void, std::string> {
    for (auto& b : out) b = 57;
    return {};
  });
  EXPECT_EQ(*fixed, std::string(24, 'A'));
}

TEST(Checks, passwords_and_maps) {
  // The length limit is tested from both sides: 64 characters pass, 65 do not.
  const std::pair<std::string, bool> passwords[] = {
      {"", false}, {std::string(65, 'a'), false}, {"a b", false}, {"a!", false},
      {std::string(64, 'a'), true}, {"A-z_9", true}};
  for (const auto& [pw, ok] : passwords) EXPECT_EQ(valid_password(pw), ok) << pw;
  const std::pair<std::string, bool> maps[] = {
      {"de_dust2", true}, {"De_dust2", false}, {"de-dust2", false}, {"", false}};
  for (const auto& [map, ok] : maps) EXPECT_EQ(valid_map(map), ok) << map;
}

TEST(Connect, links_and_console_lines) {
  EXPECT_EQ(*connect_url("  localhost  ", 27015), "steam://connect/127.0.0.1:27015");
  EXPECT_EQ(*connect_url("", 27015), "steam://connect/127.0.0.1:27015");
  // On failure the error carries the rejected host text.
  EXPECT_EQ(connect_url("-bad", 1).error(), "-bad");
  EXPECT_EQ(connect_url("h:1", 1).error(), "h:1");
  EXPECT_EQ(*connect_console("127.0.0.1", 27015, std::nullopt), "connect 127.0.0.1:27015");
  EXPECT_EQ(*connect_console("127.0.0.1", 27015, "pw"), "password pw; connect 127.0.0.1:27015");
  // An empty password counts as none, so no "password" part appears.
  EXPECT_EQ(*connect_console("127.0.0.1", 27015, ""), "connect 127.0.0.1:27015");
  // A semicolon would start a second console command, and spaces or quotes would change how the
  // line is split. The last three are control characters, "\xc2\x85" being U+0085 in UTF-8.
  for (const char* bad : {"a;b", "a b", "a\"b", "a\x01", "a\x7f", "a\xc2\x85"}) {
    auto line = connect_console("127.0.0.1", 27015, std::string_view(bad));
    ASSERT_FALSE(line) << bad;
    EXPECT_FALSE(line.error());
  }
}

TEST(Mask, every_occurrence_and_nothing_for_an_empty_secret) {
  EXPECT_EQ(mask("a pw b pw", "pw"), "a ******** b ********");
  // The search goes on behind each match, so the third "a" is left over.
  EXPECT_EQ(mask("aaa", "aa"), "********a");
  EXPECT_EQ(mask("text", ""), "text");
}

TEST(LaunchCmdDisplay, quotes_arguments_with_spaces_and_masks) {
  LaunchCmd cmd;
  cmd.program = "/srv/cs2.sh";
  cmd.args = {"-port", "a b", "", "+rcon_password", "sekrit"};
  // The empty argument shows up only as a double space, so this text is for reading and cannot be
  // split back into the arguments.
  EXPECT_EQ(cmd.display("sekrit"), "/srv/cs2.sh -port \"a b\"  +rcon_password ********");
}

TEST(OpenInBottle, runs_crossover_wine_with_the_link) {
  Layer layer{"/Applications/CrossOver.app", "Steam", "/b/Steam"};
  auto cmd = open_in_bottle(layer, "steam://connect/127.0.0.1:27015");
  EXPECT_EQ(cmd.program, "/Applications/CrossOver.app/Contents/SharedSupport/CrossOver/bin/wine");
  // Bottle name and link are arguments of their own, so neither needs quoting.
  EXPECT_EQ(cmd.args, (std::vector<std::string>{"--bottle", "Steam", "--start", "steam://connect/127.0.0.1:27015"}));
  EXPECT_TRUE(cmd.own_group);
}

}  // namespace
}  // namespace cs2_server_link::command
