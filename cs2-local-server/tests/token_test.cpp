/*
 * Checks how a server's token is kept fresh and handed over, from the exact text of its file to
 * the sinks that deliver it. ServerToken decides when a new token is due and passes the formatted
 * text to its sink; a sink that is no longer active stops the asking. CountingSink stands in where
 * the timing matters, FileSink writes real files and RconSink talks to a fake server. The last
 * test reads back the secrets that a state file and a delivered token leave on disk.
 */
#include "cs2-local-server/token.hpp"

#include <gtest/gtest.h>

#include "contract/records/values.hpp"
#include "temp_dir.hpp"
#include "tests/fakes/fake_rcon_server.hpp"

namespace cs2_local_server::token {
namespace {

using namespace std::chrono_literals;
using testing::TempDir;

Timestamp at(const char* t) { return *tovrin::contract::parse_rfc3339(t); }

TEST(TokenFile, text_is_fixed_to_the_byte) {
  // The address loses its outer spaces, and its run of trailing slashes becomes one. Whole seconds
  // are written without a fraction, while the .25 below grows to three digits.
  EXPECT_EQ(TokenFile::text(token_api_url("  https://api.test//  "), "T", at("2025-03-01T10:00:00Z")),
            "{\"api_url\":\"https://api.test/\",\"token\":\"T\",\"expires_at\":\"2025-03-01T10:00:00Z\"}\n");
  EXPECT_EQ(TokenFile::text("A", "a\"b", at("2025-03-01T10:00:00.25Z")),
            "{\"api_url\":\"A\",\"token\":\"a\\\"b\",\"expires_at\":\"2025-03-01T10:00:00.250Z\"}\n");
  EXPECT_EQ(token_api_url("///"), "/");
}

class CountingSink final : public TokenSink {
 public:
  bool on = true;
  bool ok = true;
  std::vector<std::string> delivered;
  int cleared = 0;
  bool active() override { return on; }
  std::expected<void, TokenProblem> deliver(const std::string& text) override {
    delivered.push_back(text);
    if (!ok) return std::unexpected(TokenProblem{TokenProblem::Kind::Files, {}, {{"/x", "denied"}}, {}});
    return {};
  }
  void clear() override { ++cleared; }
};

TEST(ServerToken, renews_two_hours_before_expiry_and_waits_300_s_between_tries) {
  auto owned = std::make_unique<CountingSink>();
  // Taken before the move: the keeper owns the sink from then on, but the object's address stays
  // the same.
  CountingSink& sink = *owned;
  ServerToken keeper(std::move(owned), "https://api.test/", std::nullopt);
  const Timestamp now = at("2025-03-01T10:00:00Z");
  // Two clocks: now is the wall time that the expiry is compared with, mono is the steady time
  // that spaces the tries.
  const auto mono = std::chrono::steady_clock::time_point{} + 1000s;
  EXPECT_TRUE(keeper.due(now, mono));
  keeper.set_asking();
  EXPECT_FALSE(keeper.due(now, mono));

  // 30 minutes is already inside the two hours before expiry, so just the 300 s wait holds the
  // next try back.
  keeper.renewed("T1", now + 30min, mono);
  EXPECT_EQ(sink.delivered.back(),
            "{\"api_url\":\"https://api.test/\",\"token\":\"T1\",\"expires_at\":\"2025-03-01T10:30:00Z\"}\n");
  EXPECT_FALSE(keeper.due(now + 299s, mono + 299s));
  EXPECT_TRUE(keeper.due(now + 300s, mono + 300s));

  // Expiry in 3 h minus 2 h makes it due after 3600 s; the 300 s wait is long over by then.
  keeper.renewed("T2", now + 3h, mono);
  EXPECT_FALSE(keeper.due(now + 3599s, mono + 3599s));
  EXPECT_TRUE(keeper.due(now + 3600s + 100ms, mono + 3600s));

  // A failed delivery keeps the last good expiry.
  sink.ok = false;
  keeper.renewed("T3", now + 5h, mono);
  EXPECT_EQ(*keeper.expiry(), now + 3h);
  ASSERT_TRUE(keeper.problem());
  EXPECT_EQ(keeper.problem()->kind, TokenProblem::Kind::Files);

  keeper.failed("first", mono);
  keeper.failed("second", mono);
  EXPECT_EQ(keeper.problem()->message, "second");
  EXPECT_FALSE(keeper.due(now, mono + 299s));

  keeper.forget();
  EXPECT_EQ(sink.cleared, 1);
  EXPECT_FALSE(keeper.expiry());
  // mono is also the time of the last failure, so forget() drops the 300 s wait together with the
  // expiry.
  EXPECT_TRUE(keeper.due(now, mono));
  sink.on = false;
  EXPECT_FALSE(keeper.due(now, mono));
}

TEST(FileSink, writes_every_path_privately_and_reports_the_failures) {
  TempDir dir;
  testing::write_text(dir / "blocked", "a file where a folder should be");
  FileSink sink({dir / "data" / "gameserver.json", dir / "blocked" / "gameserver.json"});
  EXPECT_TRUE(sink.active());
  auto done = sink.deliver("text\n");
  ASSERT_FALSE(done);
  // One bad path does not stop the other: the first file is written, and the error lists just the
  // path whose folder is a plain file.
  ASSERT_EQ(done.error().files.size(), 1u);
  EXPECT_EQ(done.error().files[0].first, dir / "blocked" / "gameserver.json");
  EXPECT_EQ(testing::read_text(dir / "data" / "gameserver.json"), "text\n");
  EXPECT_EQ(testing::mode_of(dir / "data" / "gameserver.json"), 0600u);
  sink.clear();
  EXPECT_FALSE(std::filesystem::exists(dir / "data" / "gameserver.json"));
  EXPECT_FALSE(FileSink({}).active());
}

TEST(RconSink, delivers_over_rcon_and_gives_up_for_good_on_refusal_or_a_too_long_token) {
  tovrin::fakes::FakePlugin plugin;
  tovrin::fakes::FakeRconServer server({"pw", tovrin::fakes::FakeRconServer::Login::EmptyFirst, 0},
                                       [&](const std::string& c) { return plugin.answer(c); });
  RconSink sink("127.0.0.1", "pw", server.port());
  const std::string text = TokenFile::text("https://api.test/", "T", at("2025-03-01T10:00:00Z"));
  ASSERT_TRUE(sink.deliver(text));
  EXPECT_EQ(plugin.tokens(), std::vector<std::string>{text});

  // Too long for one plugin command: no connection, and none later.
  const int before = server.connections();
  const std::string long_text = TokenFile::text("https://api.test/", std::string(400, 't'), at("2025-03-01T10:00:00Z"));
  auto refused = sink.deliver(long_text);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().plugin.kind, cs2_server_link::plugin::PluginError::Kind::CommandTooLong);
  EXPECT_EQ(server.connections(), before);
  EXPECT_FALSE(sink.active());
  // The moved sink is still given up, so the keeper is not due although it has no token at all.
  ServerToken keeper(std::make_unique<RconSink>(std::move(sink)), "https://api.test/", std::nullopt);
  EXPECT_FALSE(keeper.due(at("2025-03-01T10:00:00Z"), std::chrono::steady_clock::now()));

  RconSink wrong("127.0.0.1", "bad", server.port());
  auto first = wrong.deliver(text);
  ASSERT_FALSE(first);
  EXPECT_EQ(first.error().plugin.link.kind, cs2_server_link::LinkError::Kind::Refused);
  const int after_refusal = server.connections();
  EXPECT_FALSE(wrong.deliver(text));
  wrong.clear();
  // Neither the second deliver() nor clear() connects again after the refused password.
  EXPECT_EQ(server.connections(), after_refusal);
}

}  // namespace
}  // namespace cs2_local_server::token

#include "cs2-local-server/ownership.hpp"
#include "cs2-local-server/support.hpp"

namespace cs2_local_server::support {
namespace {

TEST(SupportSecrets, name_the_password_and_the_delivered_token) {
  testing::TempDir dir;
  const auto path = dir / "server-stable.json";
  // A state file that does not exist yields an empty list, not an error.
  EXPECT_TRUE(server_secrets(path).empty());
  auto state = cs2_server_link::ServerState::starting(cs2_server_link::Owner::Launcher, 1, cs2_server_link::Layout::Home,
                                                      "127.0.0.1", 27015, "pw", dir / "server-stable",
                                                      *tovrin::contract::parse_rfc3339("2025-03-01T10:00:00Z"));
  ASSERT_TRUE(state_file::create_new(path, state));
  EXPECT_EQ(server_secrets(path), std::vector<std::string>{"pw"});
  token::FileSink sink(std::vector<std::filesystem::path>{state.token_file()});
  ASSERT_TRUE(sink.deliver(token::TokenFile::text("https://api.test/", "the-token",
                                                  *tovrin::contract::parse_rfc3339("2025-03-01T12:00:00Z"))));
  // The bare token is listed, taken out of the JSON text that the sink wrote to token_file(), and
  // it comes after the password.
  EXPECT_EQ(server_secrets(path), (std::vector<std::string>{"pw", "the-token"}));
}

}  // namespace
}  // namespace cs2_local_server::support
