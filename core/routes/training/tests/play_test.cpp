/*
 * Checks how a press on play becomes a target and then an ending, calling the functions directly
 * and without the page server. The form and Steam id readers are tested as plain functions. The
 * press is run to its end on a small runtime, against an app state whose game starter and game
 * server can be swapped for recorders. A test that calls ready() gets fresh recorders and a
 * finished setup, while one that does not sees the default ports. The ending, the stored launch
 * question and the recorded calls together show how far a press came.
 */
#include <gtest/gtest.h>

#include "core/app/state.hpp"
#include "core/ports/server_records.hpp"
#include "core/ports/setup_file.hpp"
#include "core/routes/training/play/play.hpp"
#include "core/tests/recording_game_server.hpp"
#include "core/runtime/runtime.hpp"
#include "core/session/session.hpp"
#include "core/state/app_state.hpp"
#include "tests/fakes/fixtures.hpp"

namespace tovrin::core::routes::training::play {
namespace {

const std::string kSet(fakes::samples::kSetId);

// Keeps an absent field apart from an empty one. The view points into the argument's string, so
// that string must outlive the use of the result.
std::optional<std::string_view> view(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  return std::string_view(*text);
}

// After trimming, exactly one of set and arena may hold text, and a lineup counts only beside an
// arena. A set with the arena "   " is still a set, while a set with lineup 7 is no target at all.
TEST(PlayTarget, reads_a_set_or_an_arena_from_the_trimmed_fields) {
  using O = std::optional<std::string>;
  auto set = ports::PlayTarget{ports::PlaySet{*common::Uuid::parse(kSet)}};
  auto arena = [](std::string a, std::optional<std::string> l) { return ports::PlayTarget{ports::PlayArena{a, l}}; };
  // The set is compared as a parsed id, so the forms in braces, with the URN prefix and without
  // hyphens all equal the plain one, but a hyphen in the wrong place is refused. An unreadable set
  // beside an arena does not fall back to the arena. Trimming also covers the wide and no-break
  // spaces U+3000, U+00A0 and U+2003.
  struct Case {
    O set, arena, lineup;
    std::optional<ports::PlayTarget> target;
  } cases[] = {
      {" \t" + kSet + " ", "", std::nullopt, set},
      {kSet, "a", std::nullopt, std::nullopt},
      {kSet, std::nullopt, "7", std::nullopt},
      {kSet, "   ", std::nullopt, set},
      {"abc", "a", std::nullopt, std::nullopt},
      {"  ", " a ", "  ", arena("a", std::nullopt)},
      {"", "a", " 7 ", arena("a", "7")},
      {std::nullopt, std::nullopt, "7", std::nullopt},
      {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {"{11111111-2222-4333-8444-555555555555}", std::nullopt, std::nullopt, set},
      {"URN:UUID:11111111-2222-4333-8444-555555555555", std::nullopt, std::nullopt, set},
      {"11111111222243338444555555555555", std::nullopt, std::nullopt, set},
      {"1111111-12222-4333-8444-555555555555", std::nullopt, std::nullopt, std::nullopt},
      {"\u3000\u00a0", "a\u2003", std::nullopt, arena("a", std::nullopt)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(target_from_form(view(c.set), view(c.arena), view(c.lineup)), c.target)
        << c.set.value_or("-") << " | " << c.arena.value_or("-") << " | " << c.lineup.value_or("-");

  // A leading plus is accepted, but a sign alone, a minus or an empty text is not a number. The
  // last value has 21 digits and does not fit into 64 bits, whose largest value has 20.
  EXPECT_EQ(steam_id_of("+76561198000000000"), 76561198000000000u);
  EXPECT_EQ(steam_id_of("-1"), std::nullopt);
  EXPECT_EQ(steam_id_of(""), std::nullopt);
  EXPECT_EQ(steam_id_of("+"), std::nullopt);
  EXPECT_EQ(steam_id_of("123456789012345678901"), std::nullopt);
}

// Plays what it is asked and records it.
class RecordingStarter final : public ports::GameStarter {
 public:
  bool available() const override { return true; }
  // The request is recorded even when the answer is a failure, so requests counts attempts and not
  // successes.
  ports::Played play(ports::PlayRequest request) override {
    requests.push_back(std::move(request));
    return answer;
  }
  std::vector<ports::PlayRequest> requests;
  // Starts as a success; a test assigns std::unexpected to make the following presses fail.
  ports::Played answer;
};


// The token is stored on construction because a press without one ends as signed out before
// anything else is tried.
class PlayStart : public ::testing::Test {
 protected:
  PlayStart() { state_.session->store("token"); }

  // Replaces both recorders, so their counts start at zero again, and marks the setup done.
  // Pointers kept from an earlier call no longer belong to the state.
  void ready(server::Presence where) {
    starter_ = std::make_shared<RecordingStarter>();
    server_ = std::make_shared<core::testing::RecordingGameServer>(where);
    state_.game = starter_;
    state_.game_server = server_;
    state_.setup->update([](setup::SetupFile& file) {
      file.cs2_folder = "/games/cs2";
      file.server = setup::LocalServer{};
      file.done = true;
    });
  }
  // The Steam id is given as "+42", so the presence question must arrive at the server as the
  // number 42. The call blocks until the press has ended.
  sets::Outcome press(PlayForm form) {
    auto me = fakes::samples::me();
    me.steam.steam_id64 = "+42";
    return runtime_.run(start(state_, me, std::move(form)));
  }

  // Declared before the state, so it is destroyed after it.
  Runtime runtime_{Runtime::Options{.workers = 1, .blocking_threads = 1}};
  AppState state_ = app::default_state();
  std::shared_ptr<RecordingStarter> starter_;
  std::shared_ptr<core::testing::RecordingGameServer> server_;
};

// The form's fields are set, arena, lineup, launch and next, in that order. Without ready() a good
// target says soon, a bad one is not found, and a cleared session is reported as signed out even
// though the target is good.
TEST_F(PlayStart, the_default_ports_say_soon_and_bad_targets_are_not_found) {
  auto end = press({kSet, std::nullopt, std::nullopt, std::nullopt, "/dashboard/sets"});
  ASSERT_TRUE(end);
  EXPECT_EQ(*end, (sets::Ending{web::Flash("play-soon"), "/dashboard/sets"}));
  EXPECT_EQ(press({kSet, "a", std::nullopt, std::nullopt, std::nullopt}).error(), web::WebError::not_found());
  EXPECT_EQ(press({std::nullopt, std::nullopt, "7", std::nullopt, std::nullopt}).error(), web::WebError::not_found());
  state_.session->clear();
  EXPECT_EQ(press({kSet, std::nullopt, std::nullopt, std::nullopt, std::nullopt}).error(), web::WebError::signed_out());
}

TEST_F(PlayStart, an_away_player_gets_the_launch_question_and_launch_skips_it) {
  ready(server::Presence::Away);
  // The question needs no flash, so the ending holds only the location, and the foreign next value
  // turns into /dashboard.
  auto end = press({std::nullopt, "a", "7", std::nullopt, "//evil"});
  EXPECT_EQ(*end, (sets::Ending{std::nullopt, "/dashboard"}));
  EXPECT_EQ(state_.take_launch_ask(), (ports::PlayTarget{ports::PlayArena{"a", "7"}}));
  EXPECT_EQ(server_->asked(), (std::vector<std::optional<std::uint64_t>>{42}));
  EXPECT_TRUE(starter_->requests.empty());

  // Launch counts only as exactly "1". The values "yes" and "1 " with its space are taken as no
  // launch, so an away player is asked again.
  for (std::string_view launch : {"yes", "1 "}) {
    press({kSet, std::nullopt, std::nullopt, std::string(launch), std::nullopt});
    EXPECT_TRUE(starter_->requests.empty()) << launch;
  }
  auto launched = press({kSet, std::nullopt, std::nullopt, "1", "/dashboard/sets"});
  EXPECT_EQ(*launched, (sets::Ending{web::Flash("play-starting"), "/dashboard/sets"}));
  ASSERT_EQ(starter_->requests.size(), 1u);
  EXPECT_TRUE(starter_->requests[0].launch);
  // The three questions are the first press and the two from the loop.
  EXPECT_EQ(server_->asked().size(), 3u);  // the launch asked nothing
}

TEST_F(PlayStart, presence_decides_the_hand_over) {
  // The starter is told to launch only while the game is still launching. A player on the server
  // or joining it gets launch false, and the flash tells a sent play from a held one.
  struct Case {
    server::Presence where;
    std::string_view key;
    bool launch;
  } cases[] = {{server::Presence::Launching, "play-starting", true},
               {server::Presence::OnServer, "play-sent", false},
               {server::Presence::Joining, "play-held", false}};
  for (const auto& c : cases) {
    ready(c.where);
    auto end = press({kSet, std::nullopt, std::nullopt, std::nullopt, "/dashboard/sets"});
    EXPECT_EQ(end->flash, web::Flash(std::string(c.key)));
    ASSERT_EQ(starter_->requests.size(), 1u);
    EXPECT_EQ(starter_->requests[0].launch, c.launch);
  }
  // The recorders of the last round are still in place. NeedsSetup leads to the setup page and
  // Failed becomes a flash.
  starter_->answer = std::unexpected(ports::PlayProblem::NeedsSetup);
  EXPECT_EQ(press({kSet, std::nullopt, std::nullopt, "1", std::nullopt})->location, "/setup");
  starter_->answer = std::unexpected(ports::PlayProblem::Failed);
  EXPECT_EQ(press({kSet, std::nullopt, std::nullopt, "1", std::nullopt})->flash, web::Flash("play-failed"));
  // An unfinished setup leads to /setup too, without a flash.
  state_.setup->update([](setup::SetupFile& file) { file.done = false; });
  EXPECT_EQ(*press({kSet, std::nullopt, std::nullopt, "1", std::nullopt}), (sets::Ending{std::nullopt, "/setup"}));
}

TEST_F(PlayStart, a_server_state_that_refuses_a_press_flashes_its_error_and_plays_nothing) {
  using namespace server::state;
  using server::ServerError;
  // An empty refusal means the press goes through. The state alone does not decide: Failed refuses
  // with Cs2Updating but not with Exited, and RemoteProblem refuses with RefusedPassword but not
  // with Unreachable.
  struct Case {
    server::ServerState standing;
    std::optional<std::string> refusal;
  } cases[] = {
      {NotChosen{}, std::nullopt},
      {Stopped{}, std::nullopt},
      {Starting{}, std::nullopt},
      {Ready{27015}, std::nullopt},
      {RemoteOk{"1.2"}, std::nullopt},
      {Unavailable{server::UnavailableReason::NoLayer}, "setup-server-unavailable-layer"},
      {Unavailable{server::UnavailableReason::Soon}, "setup-server-unavailable-soon"},
      {Unavailable{server::UnavailableReason::NoFeed}, "setup-server-unavailable-soon"},
      {Preparing{server::PrepareStep::Verify}, "server-preparing"},
      {PrepareFailed{ServerError::DiskFull}, "server-error-disk-full"},
      {Stopping{}, "server-stopping"},
      {WaitingForUpdate{}, "server-waiting-update"},
      {Failed{{"line"}, ServerError::Cs2Updating}, "server-error-cs2-updating"},
      {Failed{{}, ServerError::Exited}, std::nullopt},
      {RemoteProblem{ServerError::RefusedPassword}, "server-error-refused-password"},
      {RemoteProblem{ServerError::Unreachable}, std::nullopt},
  };
  for (const auto& c : cases) {
    ready(server::Presence::OnServer);
    // Set after ready(), which has just put a new server in place. The press below uses launch
    // "1", so the presence question cannot stop it.
    server_->standing = c.standing;
    auto end = press({kSet, std::nullopt, std::nullopt, "1", "/dashboard/sets"});
    ASSERT_TRUE(end) << c.standing.index();
    if (c.refusal) {
      EXPECT_EQ(*end, (sets::Ending{web::Flash(*c.refusal, true), "/dashboard/sets"})) << c.standing.index();
      EXPECT_EQ(end->flash->tone(), "error");
      EXPECT_TRUE(starter_->requests.empty()) << c.standing.index();
    } else {
      EXPECT_EQ(*end, (sets::Ending{web::Flash("play-starting"), "/dashboard/sets"})) << c.standing.index();
      EXPECT_EQ(starter_->requests.size(), 1u) << c.standing.index();
    }
  }
  // A refusal comes before the presence question.
  ready(server::Presence::Away);
  server_->standing = Stopping{};
  auto end = press({kSet, std::nullopt, std::nullopt, std::nullopt, std::nullopt});
  EXPECT_EQ(*end, (sets::Ending{web::Flash("server-stopping", true), "/dashboard"}));
  EXPECT_TRUE(server_->asked().empty());
  EXPECT_EQ(state_.take_launch_ask(), std::nullopt);
}

}  // namespace
}  // namespace tovrin::core::routes::training::play
