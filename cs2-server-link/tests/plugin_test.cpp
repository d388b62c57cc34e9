/*
 * Checks how plugin replies become values or typed errors, and which command lines the calls send.
 * The first tests feed bare strings to the parsers. The later ones log in to a fake server in the
 * same process, set the fake plugin's next answer, make a call over the open link and then read
 * back the last command the server received.
 */
#include "cs2-server-link/plugin.hpp"

#include <gtest/gtest.h>

#include "contract/records/values.hpp"
#include "cs2-server-link/link.hpp"
#include "cs2-server-link/word.hpp"
#include "tests/fakes/fake_rcon_server.hpp"

namespace cs2_server_link::plugin {
namespace {

using tovrin::fakes::FakePlugin;
using tovrin::fakes::FakeRconServer;
using tovrin::fakes::RconReply;
using namespace std::chrono_literals;

TEST(Word, base64url_without_padding) {
  // The last case covers the two characters where the URL alphabet differs: bytes fb ff give the
  // values 62, 63 and 60, so -_8 here where plain base64 has +/8.
  const std::pair<const char*, const char*> cases[] = {
      {"", ""}, {"f", "Zg"}, {"fo", "Zm8"}, {"foo", "Zm9v"}, {"\xfb\xff", "-_8"}};
  for (auto [in, out] : cases) EXPECT_EQ(word::encode_bytes(in), out);
}

TEST(PluginInfo, reads_the_payload) {
  // A map of - means no map, and a humans value that isn't a number falls back to 0 without
  // failing the payload. The target is split at the colon into failed and its reason.
  auto info = parse_info("2 link=1 map=- humans=x ready=1 target=failed:no_map session=upgrade");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->form, 2u);
  EXPECT_EQ(info->link, 1u);
  EXPECT_FALSE(info->map);
  EXPECT_EQ(info->humans, 0u);
  EXPECT_TRUE(info->ready);
  EXPECT_EQ(info->target.kind, Target::Kind::Failed);
  EXPECT_EQ(info->target.failure.kind, TargetFailure::Kind::NoMap);
  EXPECT_EQ(info->session, SessionState::Upgrade);
  // A payload without a player key is told apart from player=0, which reads as No below.
  EXPECT_EQ(info->player, Presence::NotTold);

  // A leading plus is accepted in the form, the later of two map keys wins, and a word without an
  // equals sign is passed over. An unknown target becomes a failure of kind Other that keeps the
  // word.
  auto full = *parse_info("+3 link=1 version=1.2.0 map=de_dust2 map=de_nuke player=0 gamedata=7 target=odd word");
  EXPECT_EQ(full.form, 3u);
  EXPECT_EQ(full.version, "1.2.0");
  EXPECT_EQ(*full.map, "de_nuke");
  EXPECT_EQ(full.player, Presence::No);
  EXPECT_EQ(full.gamedata, 7u);
  EXPECT_EQ(full.target, (Target{Target::Kind::Failed, {TargetFailure::Kind::Other, "odd"}}));
}

// The link number decides compatibility: 1 is accepted, 2 is too new and 0 too old, while the form
// may be higher, as the 3 above shows. The form must be the first word and unsigned. A link that
// can't be read gives the same error as a missing one.
TEST(PluginInfo, refuses_payloads_without_form_or_link) {
  const std::pair<const char*, PluginError> cases[] = {
      {"2 link=2", PluginError::too_new(2)},
      {"2 link=0", PluginError::too_old()},
      {"link=1", PluginError::of(LinkError::protocol("qorva info without its form"))},
      {"-2 link=1", PluginError::of(LinkError::protocol("qorva info without its form"))},
      {"2 map=de_dust2", PluginError::of(LinkError::protocol("qorva info without link"))},
      {"2 link=x", PluginError::of(LinkError::protocol("qorva info without link"))},
  };
  for (const auto& [payload, error] : cases) {
    auto info = parse_info(payload);
    ASSERT_FALSE(info) << payload;
    EXPECT_EQ(info.error(), error) << payload;
  }
}

// There are three outcomes: the text after the family word, an empty optional when the reply is
// blank or the command is unknown, and an error when other text came back. Lines before the wanted
// one are skipped.
TEST(PluginReplies, family_lines) {
  EXPECT_EQ(*reply_line("junk\r\n  qorva play ok more \n", "play"), std::optional<std::string>("ok more"));
  EXPECT_EQ(*reply_line("qorva play", "play"), std::optional<std::string>(""));
  EXPECT_EQ(*reply_line("  ", "play"), std::nullopt);
  EXPECT_EQ(*reply_line("Unknown command \"qorva_play\"", "play"), std::nullopt);
  // The family must match as a whole word, so playing doesn't count as play.
  auto other = reply_line("qorva playing\nelse", "play");
  ASSERT_FALSE(other);
  EXPECT_EQ(other.error(), LinkError::protocol("no `qorva play` line in the reply"));
}

TEST(LinkProbe, answers) {
  EXPECT_EQ(*link::parse_reply("rbf2 ok hello 1 2", "hello"), "1 2");
  EXPECT_EQ(link::parse_reply("rbf2 error  bad thing ", "hello").error(), LinkError::peer("bad thing"));
  EXPECT_EQ(link::parse_reply("rbf2 ok bye", "hello").error(), LinkError::protocol("expected hello: bye"));
  EXPECT_EQ(link::parse_reply("", "hello").error(), LinkError::no_answer());
  // Unexpected text is quoted in the error, cut from 200 to 160 characters here.
  EXPECT_EQ(link::parse_reply(std::string(200, 'z'), "hello").error(), LinkError::protocol(std::string(160, 'z')));
}

// The plugin is declared before the server, whose handler uses it: members are destroyed in
// reverse order, so the server goes first. The handler also holds this object's address, so a
// Served must stay where it was made.
struct Served {
  FakePlugin plugin;
  FakeRconServer server{{"pw", FakeRconServer::Login::EmptyFirst, 0},
                        [this](const std::string& c) { return plugin.answer(c); }};
  Rcon connect() { return std::move(*Rcon::connect("127.0.0.1", server.port(), "pw", 2s)); }
};

TEST(PluginCommands, tell_missing_old_and_new_plugins_apart) {
  Served s;
  auto link = s.connect();
  auto ok = info(link);
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->session, SessionState::Ready);

  // With no info answer but a working probe, the plugin is there and too old. Only when the probe
  // fails as well is it missing.
  s.plugin.loaded = false;
  EXPECT_EQ(info(link).error(), PluginError::too_old());
  s.plugin.probe = false;
  EXPECT_EQ(info(link).error(), PluginError::missing());

  // The probe is still off here, so the info answer alone settles it. The last command being
  // qorva_info shows that no probe followed.
  s.plugin.loaded = true;
  s.plugin.info = "2 link=2";
  EXPECT_EQ(info(link).error(), PluginError::too_new(2));
  EXPECT_EQ(s.server.commands().back(), "qorva_info");
  ASSERT_FALSE(info_for(link, 76561198000000001ull));
  EXPECT_EQ(s.server.commands().back(), "qorva_info player 76561198000000001");
}

TEST(PluginCommands, play_answers) {
  Served s;
  auto link = s.connect();
  // The first word after the family decides and has to match in full: okay isn't ok. Words after
  // ok are ignored, and an error keeps only its first word as the code, which may be empty.
  const std::pair<const char*, std::optional<PluginError>> cases[] = {
      {"qorva play ok", std::nullopt},
      {"qorva play ok queued 3", std::nullopt},
      {"qorva play okay",
       PluginError::of(LinkError::protocol("an answer to qorva_play that is neither ok nor error"))},
      {"qorva play error no_map more", PluginError::error_code("no_map")},
      {"qorva play error", PluginError::error_code("")},
  };
  for (const auto& [answer, error] : cases) {
    s.plugin.play = answer;
    auto done = play_arena(link, "{}", std::nullopt);
    if (error) {
      ASSERT_FALSE(done) << answer;
      EXPECT_EQ(done.error(), *error) << answer;
    } else {
      EXPECT_TRUE(done) << answer;
    }
  }
  s.plugin.play = "qorva play ok";
  // Arguments travel as base64url, so text with spaces or quotes stays one word: ab becomes YWI
  // and cd becomes Y2Q. The lineup part appears only when one is given.
  ASSERT_TRUE(play_arena(link, "ab", std::string_view("cd")));
  EXPECT_EQ(s.server.commands().back(), "qorva_play arena YWI lineup Y2Q");
  ASSERT_TRUE(play_set(link, "x"));
  EXPECT_EQ(s.server.commands().back(), "qorva_play set eA");
}

TEST(PluginCommands, token_set_and_clear) {
  Served s;
  auto link = s.connect();
  s.plugin.token = "qorva token ok expires_at=2030-01-01T00:00:00+02:00 more";
  auto expiry = token_set(link, "T");
  ASSERT_TRUE(expiry);
  // Midnight at +02:00 is 22:00 UTC on the day before, so the offset has to be applied.
  EXPECT_EQ(*expiry, *tovrin::contract::parse_rfc3339("2029-12-31T22:00:00Z"));
  EXPECT_EQ(s.plugin.tokens(), std::vector<std::string>{"T"});

  // A time that can't be read is reported like a missing one.
  s.plugin.token = "qorva token ok expires_at=soon";
  EXPECT_EQ(token_set(link, "T").error(),
            PluginError::of(LinkError::protocol("qorva token ok without expires_at")));
  EXPECT_TRUE(token_clear(link));
  // An ok alone isn't enough to clear a token: the answer must also say cleared.
  s.plugin.clear = "qorva token ok gone";
  EXPECT_EQ(token_clear(link).error(), PluginError::of(LinkError::protocol("qorva token ok without cleared")));
}

TEST(PluginCommands, a_command_over_480_bytes_is_never_sent) {
  Served s;
  auto link = s.connect();
  // "qorva_token set " is 16 bytes; 348 token bytes give 464 characters.
  ASSERT_EQ(token_set_command(std::string(348, 'a')).size(), 480u);
  // One more byte adds two characters, as there is no padding: 349 bytes give 466, and with the 16
  // in front 482. A length of 481 can't occur.
  ASSERT_EQ(token_set_command(std::string(349, 'a')).size(), 482u);
  EXPECT_TRUE(token_set(link, std::string(348, 'a')));
  // Counted after the accepted call, so an equal count below shows that the refusal comes before
  // anything is sent.
  const auto sent = s.server.commands().size();
  EXPECT_EQ(token_set(link, std::string(349, 'a')).error(), PluginError::too_long());
  EXPECT_EQ(s.server.commands().size(), sent);
}

}  // namespace
}  // namespace cs2_server_link::plugin
