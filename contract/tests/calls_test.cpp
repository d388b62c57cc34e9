/*
 * Runs the API client against a fake web service on this machine and checks both directions of the
 * exchange. The first test walks a table whose rows pair one client call with the method, path,
 * query and body it must put on the wire, and clears the fake's recorded requests before each row.
 * The second reads the sample answers back through the client and compares them with the records
 * they were made from. Both need the sample answers installed before the first call.
 */
#include <gtest/gtest.h>

#include <functional>

#include "contract/client/api_client.hpp"
#include "tests/fakes/fixtures.hpp"

namespace {

using namespace tovrin::contract;
using client::ApiClient;
using client::ClientError;
using client::RequestContext;
namespace s = tovrin::fakes::samples;

// Drops the value of an answer and keeps only its error, so calls with different answer types fit
// the one function signature in Call. An empty result means success.
template <class T>
std::optional<ClientError> outcome(const std::expected<T, ClientError>& result) {
  // The success case has to leave first: calling error() on an expected that holds a value is
  // undefined.
  if (result) return std::nullopt;
  return result.error();
}

// The rows below fill this by position. query and body are both strings, so swapping them compiles
// and shows up only as a failed comparison.
struct Call {
  const char* name;
  // Takes the client by const reference, so a row can use only its const calls.
  std::function<std::optional<ClientError>(const ApiClient&, const RequestContext&)> run;
  const char* method;
  std::string path;
  // Without the leading "?"; empty when the call sends none.
  std::string query;
  // The exact bytes expected. Empty means no body, and then the loop also expects no content type.
  std::string body;
};

TEST(Calls, every_call_sends_its_path_query_and_body_and_reads_its_answer) {
  tovrin::fakes::FakeWebService fake;
  // Has to come before the calls: a path with no answer set gets the fake's 404 problem, which
  // would fail the row.
  tovrin::fakes::serve_samples(fake);
  // value() throws when the client cannot be built, which ends the test here.
  auto api = ApiClient::public_client(fake.base_url(), "1.4.0").value();
  RequestContext ctx;
  // Only the token is set, so the loop can expect the same bearer header for every row.
  ctx.token = "tok";
  const Uuid set = s::id(s::kSetId), team = s::id(s::kTeamId), user = s::id(s::kUserId);
  const Uuid ticket = s::id(s::kTicketId), match = s::id(s::kMatchId);
  const std::string slug(s::kArenaSlug), code(s::kInviteCode);
  // The id is wrapped in std::string so that + can join it to a literal.
  const std::string set_path = "/v1/sets/" + std::string(s::kSetId);
  const std::string team_path = "/v1/me/teams/" + std::string(s::kTeamId);
  const std::string ticket_path = "/v1/me/support/tickets/" + std::string(s::kTicketId);
  const std::string arena_path = "/v1/arenas/" + slug;
  // Set documents travel as raw JSON instead of a described record, so the key keeps its capital N
  // on the wire.
  json::Value doc = json::parse(R"({"Name":"Warm-up"})").value();

  arenas::SetListQuery sets;
  sets.section = arenas::ArenaSection::team;
  sets.team = team;
  arenas::ArenaListQuery arena_query;
  // The comma belongs to one value and is escaped, which gives ids=a%2Cb and not two parameters.
  arena_query.ids = "a,b";
  arena_query.per_page = 100;
  training::LineupListQuery lineup_query;
  lineup_query.arena = slug;
  matches::PlayerMatchQuery match_query;
  match_query.limit = 100;
  arenas::RunListQuery runs;
  runs.arena = slug;

  // Rows that capture by reference use the locals above, which is sound because the table is run
  // inside this test. The bodies also pin how unset members are written: change_email leaves its
  // second member out, while creator_apply and rename_team write null. A new row needs a matching
  // answer among the samples.
  const Call calls[] = {
      {"me", [](auto& a, auto& c) { return outcome(a.me(c)); }, "GET", "/v1/me", "", ""},
      {"update_me", [](auto& a, auto& c) { return outcome(a.update_me(c, {"de"})); }, "PATCH", "/v1/me", "",
       R"({"locale":"de"})"},
      {"change_email", [](auto& a, auto& c) { return outcome(a.change_email(c, {"a@b", std::nullopt})); }, "POST",
       "/v1/me/email", "", R"({"email":"a@b"})"},
      {"launcher_redeem", [](auto& a, auto& c) { return outcome(a.launcher_redeem(c, {"c", "v"})); }, "POST",
       "/v1/auth/launcher/redeem", "", R"({"code":"c","verifier":"v"})"},
      {"gameserver_token", [](auto& a, auto& c) { return outcome(a.gameserver_token(c)); }, "POST",
       "/v1/auth/gameserver/token", "", ""},
      {"sets", [&](auto& a, auto& c) { return outcome(a.sets(c, sets)); }, "GET", "/v1/sets",
       "section=team&team=" + std::string(s::kTeamId), ""},
      {"arenas", [&](auto& a, auto& c) { return outcome(a.arenas(c, arena_query)); }, "GET", "/v1/arenas",
       "ids=a%2Cb&per_page=100", ""},
      {"lineups", [&](auto& a, auto& c) { return outcome(a.lineups(c, lineup_query)); }, "GET", "/v1/lineups",
       "arena=" + slug, ""},
      {"my_runs", [&](auto& a, auto& c) { return outcome(a.my_runs(c, runs)); }, "GET", "/v1/me/runs", "arena=" + slug,
       ""},
      {"set", [&](auto& a, auto& c) { return outcome(a.set(c, set, std::nullopt)); }, "GET", set_path, "", ""},
      {"save_set", [&](auto& a, auto& c) { return outcome(a.save_set(c, set, doc, 7)); }, "PUT", set_path, "",
       R"({"Name":"Warm-up"})"},
      {"create_set", [&](auto& a, auto& c) { return outcome(a.create_set(c, doc)); }, "POST", "/v1/sets", "",
       R"({"Name":"Warm-up"})"},
      {"create_team_set", [&](auto& a, auto& c) { return outcome(a.create_team_set(c, team, doc)); }, "POST",
       "/v1/sets", "team=" + std::string(s::kTeamId), R"({"Name":"Warm-up"})"},
      {"copy_set", [&](auto& a, auto& c) { return outcome(a.copy_set(c, set, {team})); }, "POST", set_path + "/copy",
       "", R"({"team_id":")" + std::string(s::kTeamId) + "\"}"},
      {"publish_set", [&](auto& a, auto& c) { return outcome(a.publish_set(c, set)); }, "POST", set_path + "/publish",
       "", ""},
      {"unpublish_set", [&](auto& a, auto& c) { return outcome(a.unpublish_set(c, set)); }, "POST",
       set_path + "/unpublish", "", ""},
      {"vote_set", [&](auto& a, auto& c) { return outcome(a.vote_set(c, set, arenas::VoteValue::down)); }, "PUT",
       set_path + "/vote", "", R"({"value":"down"})"},
      {"withdraw_set_vote", [&](auto& a, auto& c) { return outcome(a.withdraw_set_vote(c, set)); }, "DELETE",
       set_path + "/vote", "", ""},
      {"report_set",
       [&](auto& a, auto& c) { return outcome(a.report_set(c, set, {training::ReportReason::offensive, "n"})); },
       "POST", set_path + "/reports", "", R"({"reason":"offensive","note":"n"})"},
      {"copy_arena", [&](auto& a, auto& c) { return outcome(a.copy_arena(c, slug, {team})); }, "POST",
       arena_path + "/copy", "", R"({"team_id":")" + std::string(s::kTeamId) + "\"}"},
      {"vote_arena", [&](auto& a, auto& c) { return outcome(a.vote_arena(c, slug, arenas::VoteValue::up)); }, "PUT",
       arena_path + "/vote", "", R"({"value":"up"})"},
      {"withdraw_arena_vote", [&](auto& a, auto& c) { return outcome(a.withdraw_arena_vote(c, slug)); }, "DELETE",
       arena_path + "/vote", "", ""},
      {"report_arena",
       [&](auto& a, auto& c) {
         // The unset note must leave no key behind; the report_set row covers the form with a
         // note.
         return outcome(a.report_arena(c, slug, {training::ReportReason::low_quality, std::nullopt}));
       },
       "POST", arena_path + "/reports", "", R"({"reason":"low_quality"})"},
      {"training_filters", [](auto& a, auto& c) { return outcome(a.training_filters(c, std::nullopt)); }, "GET",
       "/v1/training/filters", "", ""},
      {"training_notices", [](auto& a, auto& c) { return outcome(a.training_notices(c, 1)); }, "GET",
       "/v1/me/training/notices", "page=1", ""},
      {"mark_notices_read", [](auto& a, auto& c) { return outcome(a.mark_notices_read(c, {})); }, "POST",
       "/v1/me/training/notices/read", "", "{}"},
      {"valve_overview", [](auto& a, auto& c) { return outcome(a.valve_overview(c)); }, "GET", "/v1/me/valve", "", ""},
      {"valve_link", [](auto& a, auto& c) { return outcome(a.valve_link(c, {"A-1", "CSGO-x"})); }, "PUT",
       "/v1/me/valve", "", R"({"auth_code":"A-1","share_code":"CSGO-x"})"},
      {"valve_unlink", [](auto& a, auto& c) { return outcome(a.valve_unlink(c)); }, "DELETE", "/v1/me/valve", "", ""},
      {"me_faceit", [](auto& a, auto& c) { return outcome(a.me_faceit(c)); }, "GET", "/v1/me/faceit", "", ""},
      {"faceit_link", [](auto& a, auto& c) { return outcome(a.faceit_link(c)); }, "POST", "/v1/me/faceit", "", ""},
      {"faceit_unlink", [](auto& a, auto& c) { return outcome(a.faceit_unlink(c)); }, "DELETE", "/v1/me/faceit", "",
       ""},
      {"creator_overview", [](auto& a, auto& c) { return outcome(a.creator_overview(c)); }, "GET", "/v1/me/creator",
       "", ""},
      {"creator_connect_start",
       [](auto& a, auto& c) { return outcome(a.creator_connect_start(c, creators::CreatorPlatform::twitch)); }, "POST",
       "/v1/me/creator/connections/twitch/start", "", ""},
      {"creator_connect_complete",
       [](auto& a, auto& c) {
         // Filled by position, code and then state. The platform goes into the path and not into
         // the body.
         return outcome(a.creator_connect_complete(c, creators::CreatorPlatform::twitch, {"code", "state-1"}));
       },
       "POST", "/v1/me/creator/connections/twitch/complete", "", R"({"code":"code","state":"state-1"})"},
      {"creator_disconnect",
       [](auto& a, auto& c) { return outcome(a.creator_disconnect(c, creators::CreatorPlatform::twitch)); }, "DELETE",
       "/v1/me/creator/connections/twitch", "", ""},
      {"creator_apply", [](auto& a, auto& c) { return outcome(a.creator_apply(c, {"OLA", std::nullopt})); }, "POST",
       "/v1/me/creator/application", "", R"({"code":"OLA","message":null})"},
      {"my_teams", [](auto& a, auto& c) { return outcome(a.my_teams(c)); }, "GET", "/v1/me/teams", "", ""},
      {"remove_from_team", [&](auto& a, auto& c) { return outcome(a.remove_from_team(c, team, user)); }, "DELETE",
       team_path + "/members/" + std::string(s::kUserId), "", ""},
      {"team_invite", [&](auto& a, auto& c) { return outcome(a.team_invite(c, code)); }, "GET",
       "/v1/team-invites/" + code, "", ""},
      {"accept_team_invite", [&](auto& a, auto& c) { return outcome(a.accept_team_invite(c, code, {})); }, "POST",
       "/v1/team-invites/" + code + "/accept", "", R"({"notice_version":1})"},
      {"team_invite_link", [&](auto& a, auto& c) { return outcome(a.team_invite_link(c, team)); }, "POST",
       team_path + "/invite-link", "", ""},
      {"delete_team_invite_link", [&](auto& a, auto& c) { return outcome(a.delete_team_invite_link(c, team)); },
       "DELETE", team_path + "/invite-link", "", ""},
      {"rename_team", [&](auto& a, auto& c) { return outcome(a.rename_team(c, team, {})); }, "PATCH", team_path, "",
       R"({"name":null})"},
      {"set_team_member_role",
       [&](auto& a, auto& c) { return outcome(a.set_team_member_role(c, team, user, {teams::TeamRole::player})); },
       "PUT", team_path + "/members/" + std::string(s::kUserId) + "/role", "", R"({"role":"player"})"},
      {"hand_over_team", [&](auto& a, auto& c) { return outcome(a.hand_over_team(c, team, {user})); }, "PUT",
       team_path + "/owner", "", R"({"user_id":")" + std::string(s::kUserId) + "\"}"},
      {"support_tickets", [](auto& a, auto& c) { return outcome(a.support_tickets(c)); }, "GET",
       "/v1/me/support/tickets", "", ""},
      {"support_ticket", [&](auto& a, auto& c) { return outcome(a.support_ticket(c, ticket)); }, "GET", ticket_path,
       "", ""},
      {"create_support_ticket",
       [](auto& a, auto& c) {
         // Filled by position, the inner braces being the context. Its two unset ids are written
         // as null and not left out, the empty list at the end as [], and linux_ goes out as
         // "linux".
         support::NewSupportTicket t{support::SupportKind::idea, "T", "B",
                                     {support::SupportPage::other, std::nullopt, std::nullopt, "1.4.0",
                                      support::SupportChannel::dev, support::SupportPlatform::linux_},
                                     {}};
         return outcome(a.create_support_ticket(c, t));
       },
       "POST", "/v1/me/support/tickets", "",
       R"({"kind":"idea","title":"T","body":"B","context":{"page":"other","arena_id":null,"set_id":null,)"
       R"("launcher_version":"1.4.0","channel":"dev","platform":"linux"},"attachment_ids":[]})"},
      {"support_ticket_seen", [&](auto& a, auto& c) { return outcome(a.support_ticket_seen(c, ticket)); }, "PUT",
       ticket_path + "/seen", "", ""},
      {"add_support_message", [&](auto& a, auto& c) { return outcome(a.add_support_message(c, ticket, {"Thanks"})); },
       "POST", ticket_path + "/messages", "", R"({"body":"Thanks"})"},
      {"announce_support_attachment",
       [](auto& a, auto& c) {
         // Only the description of the file is sent here, with the size as a bare number; the
         // bytes go through upload_support_attachment.
         return outcome(a.announce_support_attachment(c, {support::SupportAttachmentKind::logs, "text/plain", 10}));
       },
       "POST", "/v1/me/support/attachments", "", R"({"kind":"logs","content_type":"text/plain","size_bytes":10})"},
      {"my_matches", [&](auto& a, auto& c) { return outcome(a.my_matches(c, match_query)); }, "GET", "/v1/me/matches",
       "limit=100", ""},
      {"match_demo", [&](auto& a, auto& c) { return outcome(a.match_demo(c, match)); }, "POST",
       "/v1/me/matches/" + std::string(s::kMatchId) + "/demo", "", ""},
  };

  for (const auto& call : calls) {
    // Without this the count below would include the requests of earlier rows.
    fake.clear_requests();
    auto error = call.run(api, ctx);
    // The message is evaluated only when the check fails, so error is never dereferenced while
    // empty.
    EXPECT_FALSE(error) << call.name << ": " << error->display();
    auto seen = fake.requests();
    // An ASSERT because seen[0] needs an element. Exactly one also catches a call that sends
    // twice. A failure here ends the test and the later rows do not run, while the EXPECT checks
    // let the loop go on.
    ASSERT_EQ(seen.size(), 1u) << call.name;
    EXPECT_EQ(seen[0].method, call.method) << call.name;
    EXPECT_EQ(seen[0].path, call.path) << call.name;
    // Compared as sent, so both the escaping and the order of the parameters count.
    EXPECT_EQ(seen[0].query, call.query) << call.name;
    // A byte comparison: key order and spacing count, not just equal JSON.
    EXPECT_EQ(seen[0].body, call.body) << call.name;
    // Header names are looked up without regard to case; the client sends this one as
    // "Authorization".
    EXPECT_EQ(seen[0].header("authorization"), "Bearer tok") << call.name;
    // Covers POST and PUT calls without a body too, such as publish_set and support_ticket_seen.
    if (call.body.empty()) {
      EXPECT_FALSE(seen[0].header("content-type")) << call.name;
    } else {
      EXPECT_EQ(seen[0].header("content-type"), "application/json") << call.name;
    }
  }
}

// Records are compared through their debug text, so a mismatch prints both sides whole. A failed
// call throws from value() and ends the test.
TEST(Calls, sample_answers_read_back_as_the_records_they_were_written_from) {
  tovrin::fakes::FakeWebService fake;
  tovrin::fakes::serve_samples(fake);
  auto api = ApiClient::public_client(fake.base_url(), "1.4.0").value();
  EXPECT_EQ(debug_text(api.me({}).value()), debug_text(s::me()));
  EXPECT_EQ(debug_text(api.my_teams({}).value()), debug_text(s::my_teams()));
  EXPECT_EQ(debug_text(api.support_ticket({}, s::id(s::kTicketId)).value()), debug_text(s::ticket()));
  EXPECT_EQ(debug_text(api.creator_overview({}).value()), debug_text(s::creator_overview()));
  // Kept in a named variable because read below refers into it.
  auto filters = api.training_filters({}, std::nullopt).value();
  // The call answers with a variant; std::get throws if it holds anything but the filters that
  // were read.
  auto& read = std::get<client::FiltersRead>(filters);
  // The quotes are part of the tag, which is kept as the header gave it.
  EXPECT_EQ(read.tag, "\"f1\"");
  EXPECT_EQ(debug_text(read.filters), debug_text(s::filters()));
  auto lineups = api.lineups({}, {}).value();
  // An unset stand would compare unequal to the point. The exact comparison works because 1.5, -2
  // and 64 have exact binary forms, and the extra parentheses keep the macro from splitting at the
  // commas.
  EXPECT_EQ(lineups.items.at(0).stand, (Point{1.5, -2, 64}));
}

}  // namespace
