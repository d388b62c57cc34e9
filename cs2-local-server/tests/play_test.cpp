/*
 * Drives play() over a loopback RCON connection to a fake server and checks how it ends. Each test
 * gives a FakePlugin scripted answers, hands play() the link from Served and reads the stages, the
 * sleeps or the error. The wait loops run on StepClock, so a timeout takes no real waiting.
 */
#include "cs2-local-server/play.hpp"

#include <gtest/gtest.h>

#include "tests/fakes/fake_rcon_server.hpp"

namespace cs2_local_server::play {
namespace {

using tovrin::fakes::FakePlugin;
using tovrin::fakes::FakeRconServer;
using namespace std::chrono_literals;

// Time passes only when the sequence sleeps.
class StepClock final : public Clock {
 public:
  std::chrono::steady_clock::time_point t{};
  int sleeps = 0;
  std::chrono::steady_clock::time_point now() override { return t; }
  void sleep(std::chrono::nanoseconds d) override {
    t += d;
    ++sleeps;
  }
};

// Member order matters: the server's callback answers through plugin, and link needs the port of a
// running server. Destruction runs in reverse, so plugin outlives the server. The callback
// captures this, so a Served must stay where it was built.
struct Served {
  FakePlugin plugin;
  FakeRconServer server{{"pw", FakeRconServer::Login::EmptyFirst, 0},
                        [this](const std::string& c) { return plugin.answer(c); }};
  cs2_server_link::Rcon link = std::move(*cs2_server_link::Rcon::connect("127.0.0.1", server.port(), "pw", 2s));
};

std::string info(const char* session, const char* target) {
  return std::string("2 link=1 session=") + session + " target=" + target;
}

TEST(Play, an_old_ready_target_counts_only_from_the_third_pass) {
  Served s;
  s.plugin.info = info("ready", "ready");
  StepClock clock;
  std::vector<PlayStage> stages;
  ASSERT_TRUE(play(s.link, std::nullopt, SetRequest{"set"}, clock, [&](PlayStage st) { stages.push_back(st); }));
  EXPECT_EQ(stages, (std::vector<PlayStage>{PlayStage::Play, PlayStage::Target}));
  // The target reads ready from the start, which may be left over from an earlier one, so passes
  // one and two each end in a sleep and pass three accepts it.
  EXPECT_EQ(clock.sleeps, 2);
}

TEST(Play, loading_then_ready_succeeds_at_once) {
  Served s;
  // The first ready is the old target and costs no sleep; loading shows that the new one has begun
  // and costs one; the ready after it is then believed without the three-pass wait.
  s.plugin.info_sequence = {info("ready", "ready"), info("ready", "loading"), info("ready", "ready")};
  StepClock clock;
  ASSERT_TRUE(play(s.link, std::nullopt, ArenaRequest{"{}", "lineup"}, clock, [](PlayStage) {}));
  EXPECT_EQ(clock.sleeps, 1);
}

TEST(Play, outcomes) {
  struct Case {
    const char* name;
    std::vector<std::string> infos;
    std::string play;
    // A row sets exactly one of refused and plugin_code; the checks below read plugin_code
    // whenever refused is empty.
    std::optional<Reason> refused;
    std::optional<std::string> plugin_code;
  };
  const Case cases[] = {
      {"target never comes", {}, "qorva play ok", Reason::Timeout, std::nullopt},
      {"bad target", {}, "qorva play error bad_target", Reason::TargetNotFound, std::nullopt},
      {"unknown code", {}, "qorva play error busy", std::nullopt, "busy"},
      {"no map", {info("ready", "none"), info("ready", "failed:no_map")}, "qorva play ok", Reason::TargetNoMap,
       std::nullopt},
      {"other failure", {info("ready", "none"), info("ready", "failed:exploded")}, "qorva play ok", std::nullopt,
       "failed:exploded"},
      {"denied session", {info("ready", "none"), info("denied", "none")}, "qorva play ok", Reason::PlayDenied,
       std::nullopt},
  };
  for (const auto& c : cases) {
    Served s;
    s.plugin.info = info("ready", "none");
    s.plugin.info_sequence = c.infos;
    s.plugin.play = c.play;
    StepClock clock;
    auto r = play(s.link, std::nullopt, SetRequest{"x"}, clock, [](PlayStage) {});
    ASSERT_FALSE(r) << c.name;
    if (c.refused) {
      EXPECT_EQ(r.error().kind, PlayError::Kind::Refused) << c.name;
      EXPECT_EQ(r.error().reason, *c.refused) << c.name;
    } else {
      EXPECT_EQ(r.error().kind, PlayError::Kind::Plugin) << c.name;
      // A failure without a Reason of its own keeps the plugin's words: "busy" comes without the
      // reply's prefix, while "failed:exploded" stays whole.
      EXPECT_EQ(r.error().plugin.code, *c.plugin_code) << c.name;
    }
    if (c.refused == Reason::Timeout) {
      EXPECT_EQ(clock.sleeps, 120) << c.name;
    }
  }
}

TEST(Play, with_a_token_waits_for_the_session) {
  Served s;
  s.plugin.info_sequence = {info("none", "none"), info("ready", "none"), info("ready", "none")};
  s.plugin.info = info("ready", "loading");
  StepClock clock;
  std::vector<PlayStage> stages;
  s.plugin.info_sequence.push_back(info("ready", "loading"));
  s.plugin.info_sequence.push_back(info("ready", "ready"));
  ASSERT_TRUE(play(s.link, std::string("token"), SetRequest{"x"}, clock, [&](PlayStage st) { stages.push_back(st); }));
  EXPECT_EQ(stages, (std::vector<PlayStage>{PlayStage::Token, PlayStage::Session, PlayStage::Play, PlayStage::Target}));
  EXPECT_EQ(s.plugin.tokens(), std::vector<std::string>{"token"});

  Served stuck;
  stuck.plugin.info = info("none", "none");
  StepClock c2;
  auto r = play(stuck.link, std::string("token"), SetRequest{"x"}, c2, [](PlayStage) {});
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().reason, Reason::PlayNoSession);
  // The same link is used again after the failure. Now the token itself is refused, so the reason
  // is TokenRefused although the session is still none.
  stuck.plugin.token = "qorva token error expired";
  auto refused = play(stuck.link, std::string("token"), SetRequest{"x"}, c2, [](PlayStage) {});
  EXPECT_EQ(refused.error().reason, Reason::TokenRefused);
}

}  // namespace
}  // namespace cs2_local_server::play
