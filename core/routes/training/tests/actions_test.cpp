/*
 * Checks the form actions and the service reads behind the training set pages without a page
 * server. A test gives the fake service its answers by method and path, runs one action or read as
 * a signed-in player, then checks the outcome beside the requests that the fake recorded. An
 * action ends in an optional flash and an address to go to, or in an error that fails the page.
 * Several checks rest on no request having been sent, so the recorded ones are cleared between the
 * steps of a test. The last test builds arena rows with no service at all.
 */
#include <gtest/gtest.h>

#include "core/routes/training/sets/actions.hpp"
#include "core/routes/training/sets/reads.hpp"
#include "core/routes/training/tests/support.hpp"

namespace tovrin::core::routes::training::sets {
namespace {

using fakes::FakeResponse;
using testing::english;

const std::string kSet(fakes::samples::kSetId);
const std::string kSetPath = "/v1/sets/" + kSet;

class SetActions : public testing::ServiceTest {};

TEST_F(SetActions, copy_sends_the_kept_members_and_goes_to_the_new_builder) {
  // The answer mixes what a copy keeps with what it drops: the name is trimmed, the number 1 among
  // the arena ids is left out, and neither the description nor the null Repeat reaches the POST
  // body.
  fake_.set("GET", kSetPath,
            FakeResponse::json(200, R"({"Id":"x","Revision":3,"Owner":"1","Mode":"m","Arenas":[],"Name":"  Aim  ",)"
                                    R"("Description":"d","ArenaIds":["a",1,"b"],"RandomOrder":false,"Repeat":null,)"
                                    R"("Endless":true,"AutoSkipAfter":30})"));
  contract::arenas::SetSaved saved{fakes::samples::id(fakes::samples::kTeamId), 1};
  fake_.set("POST", "/v1/sets", fakes::record_response(saved, 201));
  auto end = run(copy(state_, signed_in(), english(), kSet, "/dashboard/sets/x"));
  ASSERT_TRUE(end);
  // A finished copy goes to the builder of the id in the POST answer, not to the address passed as
  // the last argument.
  EXPECT_EQ(end->location, "/dashboard/my-sets/" + std::string(fakes::samples::kTeamId));
  EXPECT_EQ(end->flash, web::Flash("set-flash-copied"));
  auto requests = sent();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].body,
            R"j({"Name":"Aim (copy)","ArenaIds":["a","b"],"RandomOrder":false,"Endless":true,"AutoSkipAfter":30})j");
}

TEST_F(SetActions, copy_names_cut_after_the_suffix) {
  common::json::Value blank = common::json::Value::object();
  EXPECT_EQ(copy_body(blank, english()).find("Name")->text, "(copy)");
  // The limit of 80 characters includes the suffix: 78 letters and the 7 characters of " (copy)"
  // make 85, so the last five are cut and " (" remains.
  auto long_name = common::json::Value::object({{"Name", common::json::Value::from_string(std::string(78, 'n'))}});
  EXPECT_EQ(copy_body(long_name, english()).find("Name")->text, std::string(78, 'n') + " (");
  // Trimming comes before the cut: the inner replace turns 200 x into 100 y, the spaces around
  // them go, and 80 letters remain.
  EXPECT_EQ(set_name("  " + std::string(100 * 2, 'x').replace(0, 200, std::string(100, 'y')) + " "),
            std::string(80, 'y'));
}

TEST_F(SetActions, votes_cast_withdraw_or_send_nothing) {
  contract::arenas::VoteState state{1, 0, std::nullopt, false};
  fake_.set("PUT", kSetPath + "/vote", fakes::record_response(state));
  fake_.set("DELETE", kSetPath + "/vote", fakes::record_response(state));

  // A vote of "none" withdraws: a DELETE without a body, ending without a flash on the page it
  // came from.
  auto none = run(vote_set(state_, signed_in(), kSet, "none", "/dashboard/sets/" + kSet));
  ASSERT_TRUE(none);
  EXPECT_EQ(*none, (Ending{std::nullopt, "/dashboard/sets/" + kSet}));
  // Without an address to return to, even a set's vote ends on the arena list.
  auto up = run(vote_set(state_, signed_in(), kSet, "up", std::nullopt));
  EXPECT_EQ(up->location, "/dashboard/arenas");
  auto requests = sent();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].method, "DELETE");
  EXPECT_EQ(requests[0].body, "");
  EXPECT_EQ(requests[1].method, "PUT");
  EXPECT_EQ(requests[1].body, R"({"value":"up"})");

  fake_.clear_requests();
  // The value must match exactly, so another case or a leading space makes it unknown: nothing is
  // sent and no flash is shown. "//elsewhere" would lead to another host, so the fallback address
  // is used instead.
  for (std::string_view value : {"UP", " up", ""}) {
    auto odd = run(vote_set(state_, signed_in(), kSet, value, "//elsewhere"));
    ASSERT_TRUE(odd);
    EXPECT_EQ(*odd, (Ending{std::nullopt, "/dashboard/arenas"})) << value;
  }
  // A malformed set id fails the page as not found, whereas the arena id ".." below comes back as
  // a flash; neither sends a request.
  EXPECT_EQ(run(vote_set(state_, signed_in(), "abc", "up", std::nullopt)).error(), web::WebError::not_found());
  EXPECT_TRUE(sent().empty());

  auto dots = run(vote_arena(state_, signed_in(), "..", "down", "/dashboard/arenas/x"));
  EXPECT_EQ(dots->flash, web::Flash("error-arena-not_found"));
  EXPECT_TRUE(sent().empty());
}

TEST_F(SetActions, refusals_flash_and_other_failures_fail_the_page) {
  // A case expects either a flash or an error. Status 429 outranks the problem's own code, and
  // vote.not_played becomes a flash name with a dash for its dot. A 404 with an unrelated code is
  // not found, while one without a body is an internal error.
  struct Case {
    FakeResponse answer;
    std::optional<std::string> flash;
    std::optional<web::WebError> error;
  } cases[] = {
      {FakeResponse::problem(429, "vote.own"), "error-rate_limited", std::nullopt},
      {FakeResponse::problem(403, "vote.not_played"), "error-vote-not_played", std::nullopt},
      {FakeResponse::problem(404, "other.code"), std::nullopt, web::WebError::not_found()},
      {FakeResponse::empty(404), std::nullopt, web::WebError::internal()},
      {FakeResponse::problem(401, "auth.expired"), std::nullopt, web::WebError::signed_out()},
  };
  for (auto& c : cases) {
    // The id "a b" has to be encoded as one path segment, or the request would miss this answer.
    fake_.set("PUT", "/v1/arenas/a%20b/vote", c.answer);
    auto end = run(vote_arena(state_, signed_in(), "a b", "down", "/dashboard/arenas/a%20b"));
    if (c.flash) {
      ASSERT_TRUE(end);
      EXPECT_EQ(end->flash, web::Flash(*c.flash));
      EXPECT_EQ(end->location, "/dashboard/arenas/a%20b");
    } else {
      ASSERT_FALSE(end);
      EXPECT_EQ(end.error(), *c.error);
    }
  }

  // The same 409 is a flash when saving but fails the page when unsaving.
  fake_.set("PUT", "/v1/me/saved-sets/" + kSet, FakeResponse::problem(409, "set.own"));
  EXPECT_EQ(run(save(state_, signed_in(), kSet, "/dashboard/sets"))->flash, web::Flash("error-set-own"));
  fake_.set("DELETE", "/v1/me/saved-sets/" + kSet, FakeResponse::problem(409, "set.own"));
  EXPECT_FALSE(run(unsave(state_, signed_in(), kSet, "/dashboard/sets")));
  fake_.set("PUT", "/v1/me/saved-sets/" + kSet, FakeResponse::empty(204));
  auto saved = run(save(state_, signed_in(), kSet, "https://elsewhere/"));
  EXPECT_EQ(*saved, (Ending{web::Flash("set-flash-saved"), "/dashboard/sets"}));
}

TEST_F(SetActions, reports_check_the_form_before_sending) {
  fake_.set("POST", kSetPath + "/reports", FakeResponse::empty(204));
  fake_.set("POST", "/v1/arenas/a1/reports", FakeResponse::empty(204));

  // A note of white space counts as no note: the body then lacks the member instead of carrying an
  // empty one.
  auto blank = run(report_set(state_, signed_in(), kSet, "impossible", " \n\t ", "/dashboard/sets/" + kSet));
  EXPECT_EQ(*blank, (Ending{web::Flash("report-sent"), "/dashboard/sets/" + kSet}));
  auto noted = run(report_arena(state_, signed_in(), "a1", "wrong_category", "  late  ", std::nullopt));
  EXPECT_EQ(*noted, (Ending{web::Flash("report-sent"), "/dashboard/sets"}));
  auto requests = sent();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].body, R"({"reason":"impossible"})");
  EXPECT_EQ(requests[1].body, R"({"reason":"wrong_category","note":"late"})");

  fake_.clear_requests();
  // One character of two bytes: 280 of them are 560 bytes, so the first check passes just because
  // the limit of 280 counts characters. The space and line break around that note are trimmed
  // before counting.
  std::string e_acute = "\xC3\xA9";
  std::string long280, long281;
  for (int i = 0; i < 280; ++i) long280 += e_acute;
  long281 = long280 + "x";
  EXPECT_TRUE(read_report("offensive", " " + long280 + "\n", false));
  EXPECT_FALSE(read_report("offensive", long281, false));
  // The note's field counts a line break once, which the form sends as CR LF.
  const std::string broken = long280.substr(0, 2 * 140) + "\r\n" + long280.substr(0, 2 * 139);
  // 140 letters, one break and 139 letters count as 280, which is the limit; the extra x makes 281
  // and is refused.
  EXPECT_TRUE(read_report("offensive", broken, false));
  EXPECT_FALSE(read_report("offensive", broken + "x", false));
  EXPECT_FALSE(read_report("Offensive", "", true));
  EXPECT_FALSE(read_report(" offensive", "", true));

  // A set cannot be reported as wrong_category, though the arena report above was accepted with
  // it.
  auto wrong = run(report_set(state_, signed_in(), kSet, "wrong_category", "", "/dashboard/sets/" + kSet));
  EXPECT_EQ(*wrong, (Ending{web::Flash("error-report-invalid"), "/dashboard/sets/" + kSet}));
  // A set's id is judged before the reason, so two bad values give not found. For an arena the
  // reason is judged first: the next call stops at the reason, and the one after it, with a good
  // reason, reaches the id.
  EXPECT_EQ(run(report_set(state_, signed_in(), "nope", "bad", "", std::nullopt)).error(),
            web::WebError::not_found());
  EXPECT_EQ(run(report_arena(state_, signed_in(), "..", "bad", "", std::nullopt))->flash,
            web::Flash("error-report-invalid"));
  EXPECT_EQ(run(report_arena(state_, signed_in(), "..", "impossible", "", std::nullopt))->flash,
            web::Flash("error-arena-not_found"));
  EXPECT_TRUE(sent().empty());
}

class SetReads : public testing::ServiceTest {};

TEST_F(SetReads, arenas_come_in_the_sets_order_once_each) {
  auto a = fakes::samples::arena();
  auto b = a;
  a.id = "a";
  b.id = "b";
  // The service answers b before a and does not know x. The result follows the asked ids instead,
  // skips x and gives the repeated a once, although the query still carries it twice.
  contract::arenas::ArenaListResponse list{{b, a}, 1, 200, 2};
  fake_.set("GET", "/v1/arenas", fakes::record_response(list));
  auto arenas = run(arenas_in_order(state_, signed_in(), {"a", "x", "b", "a"}));
  ASSERT_TRUE(arenas);
  ASSERT_EQ(arenas->size(), 2u);
  EXPECT_EQ((*arenas)[0].id, "a");
  EXPECT_EQ((*arenas)[1].id, "b");
  EXPECT_EQ(sent().front().query, "ids=a%2Cx%2Cb%2Ca&per_page=200");
  fake_.clear_requests();
  EXPECT_TRUE(run(arenas_in_order(state_, signed_in(), {}))->empty());
  EXPECT_TRUE(sent().empty());
}

TEST_F(SetReads, own_sets_fail_with_the_own_list_and_forgive_the_team_list) {
  auto own = fakes::samples::set();
  own.team.reset();
  auto team = fakes::samples::set();
  team.id = fakes::samples::id(fakes::samples::kTeamId);
  team.may_change = true;
  // A set with the same id that the player may not change. It is dropped, so the expected two are
  // the player's own set and the changeable team set.
  auto locked = team;
  locked.may_change = false;
  contract::arenas::SetListResponse mine{{own}, 1, 200, 1}, teams{{locked, team}, 1, 200, 2};
  fake_.set_query("GET", "/v1/sets", "section=mine&per_page=200", fakes::record_response(mine));
  fake_.set_query("GET", "/v1/sets", "section=team&per_page=200", fakes::record_response(teams));
  auto both = run(own_sets(state_, signed_in()));
  ASSERT_TRUE(both);
  ASSERT_EQ(both->size(), 2u);
  EXPECT_EQ((*both)[1].id, team.id.text());

  // A team list answering 500 leaves the own sets standing, but a refused session is passed on as
  // a failure.
  fake_.set_query("GET", "/v1/sets", "section=team&per_page=200", FakeResponse::problem(500, "internal"));
  EXPECT_EQ(run(own_sets(state_, signed_in()))->size(), 1u);
  fake_.set_query("GET", "/v1/sets", "section=team&per_page=200", FakeResponse::problem(401, "auth.expired"));
  EXPECT_FALSE(run(own_sets(state_, signed_in())));
  fake_.set_query("GET", "/v1/sets", "section=team&per_page=200", fakes::record_response(teams));
  fake_.set_query("GET", "/v1/sets", "section=mine&per_page=200", FakeResponse::problem(500, "internal"));
  EXPECT_FALSE(run(own_sets(state_, signed_in())));
}

TEST_F(SetReads, progress_marks_an_arena_cleared_by_any_run) {
  auto cleared = fakes::samples::run();
  cleared.arena_id = "a";
  cleared.cleared = true;
  // The failed run of arena a comes before its cleared one and must not hide it. Arena b has just
  // a failed run and is present as false, which differs from being absent.
  auto failed = cleared;
  failed.cleared = false;
  auto other = failed;
  other.arena_id = "b";
  fake_.set("GET", "/v1/me/runs", FakeResponse::json(200, "[" + contract::to_json(failed) + "," +
                                                              contract::to_json(cleared) + "," +
                                                              contract::to_json(other) + "]"));
  auto progress = run(cleared_arenas(state_, signed_in()));
  ASSERT_TRUE(progress && *progress);
  EXPECT_EQ(sent().front().query, "limit=500");
  EXPECT_TRUE((**progress).at("a"));
  EXPECT_FALSE((**progress).at("b"));

  // Arena c is not in the map, so the row says it was not played. A null map means that the runs
  // are unknown, and the row then says nothing.
  auto summary = fakes::samples::arena();
  summary.id = "c";
  auto row = views::ArenaRow::make("", english(), summary, nullptr, &**progress, "1");
  EXPECT_EQ(row.progress, "set-arena-not-played");
  EXPECT_EQ(views::ArenaRow::make("", english(), summary, nullptr, nullptr, "1").progress, std::nullopt);

  // Unreadable runs give a result without a map, not an error, so a page can go on without
  // progress.
  fake_.set("GET", "/v1/me/runs", FakeResponse::problem(500, "internal"));
  EXPECT_EQ(*run(cleared_arenas(state_, signed_in())), std::nullopt);
  fake_.set("GET", "/v1/me/runs", FakeResponse::problem(401, "auth.expired"));
  EXPECT_EQ(run(cleared_arenas(state_, signed_in())).error(), web::WebError::signed_out());
}

TEST(ArenaRow, offers_the_sets_the_arena_may_join) {
  auto arena = fakes::samples::arena();
  arena.id = "a b";
  arena.team.reset();
  arena.visibility = contract::arenas::ArenaVisibility::private_;
  auto team_id = fakes::samples::id(fakes::samples::kTeamId);
  // One set of the player's own and one of the team. The private arena may join the first, the
  // published one both.
  std::vector<views::OwnSet> sets = {{"1", "own", std::nullopt}, {"2", "team", team_id}};
  auto row = views::ArenaRow::make("/en", english(), arena, nullptr, nullptr, "1");
  EXPECT_EQ(row.href, "/en/dashboard/arenas/a%20b");
  EXPECT_EQ(row.add_href, "/en/dashboard/arenas/a%20b/add-to-set");
  EXPECT_EQ(row.targets(sets).size(), 1u);
  arena.visibility = contract::arenas::ArenaVisibility::published;
  EXPECT_EQ(views::ArenaRow::make("", english(), arena, nullptr, nullptr, "1").targets(sets).size(), 2u);
  // A team's arena is offered to that team's set alone. The blank team name falls back to the
  // general team title.
  arena.team = contract::teams::TeamRef{team_id, "  "};
  auto team_row = views::ArenaRow::make("", english(), arena, nullptr, nullptr, "1");
  ASSERT_EQ(team_row.targets(sets).size(), 1u);
  EXPECT_EQ(team_row.targets(sets)[0].id, "2");
  EXPECT_EQ(team_row.team, english().t("team-title"));
}

}  // namespace
}  // namespace tovrin::core::routes::training::sets
