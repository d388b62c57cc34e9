/*
 * Builds sample records and scripts a fake web service with them, so that client code can run
 * against fixed answers. Each builder returns a fresh value, and the fixed ids and the single
 * instant shared between them tie the records together: the set lists the arena, the lineup sits
 * in it, and the team holds the player. One function turns those records into answers by method
 * and path, and a second adds an official set through answers tied to exact queries. The answers
 * are written out when these functions run, and no request changes them.
 */
#include "tests/fakes/fixtures.hpp"

namespace tovrin::fakes {

namespace samples {

using namespace contract;

// The parse result is dereferenced without a test, so the text must be a well-formed UUID, as the
// id constants in the header are. The arena slug is not one and is used as a plain string instead.
Uuid id(std::string_view text) { return *Uuid::parse(text); }
// Sample times come from this one value, so records compare equal in time and cannot be told apart
// or sorted by it.
Timestamp instant() { return *parse_rfc3339(kInstant); }

// The Steam id here is the one in run(), and kUserId is also the id of the member in my_teams(),
// so the run and the team belong to this player.
me::Me me() {
  me::Me m;
  m.id = id(kUserId);
  m.display_name = "Ola";
  m.email = "ola@example.test";
  m.has_password = true;
  m.steam = {"76561198000000000", "ola", std::nullopt, std::nullopt};
  m.locale = "pl";
  return m;
}

// The id is the slug, not a UUID. Revision 3 is repeated as the ETag of the arena's document in
// serve_samples, so the two must change together.
arenas::ArenaSummary arena() {
  arenas::ArenaSummary a;
  a.id = std::string(kArenaSlug);
  a.name = "Mirage A site";
  a.map = "de_mirage";
  a.tags = {"aim"};
  a.format = 2;
  a.revision = 3;
  a.visibility = arenas::ArenaVisibility::published;
  a.official = true;
  a.updated_at = instant();
  a.team = teams::TeamRef{id(kTeamId), "Team"};
  return a;
}

// Revision 7 is the base for the set's routes: the document carries it as its ETag, and the answer
// to a save gives 8.
arenas::SetSummary set() {
  arenas::SetSummary s;
  s.id = id(kSetId);
  s.name = "Warm-up";
  s.map = "de_mirage";
  s.revision = 7;
  s.visibility = arenas::ArenaVisibility::private_;
  s.updated_at = instant();
  s.arena_ids = {std::string(kArenaSlug)};
  s.my_vote = arenas::VoteValue::up;
  return s;
}

// Starts from set() and overrides only what differs, so the map, revision 7, the time and the
// arena list carry over. The vote has to be cleared by hand, or the copied up vote would stay.
arenas::SetSummary official_set() {
  arenas::SetSummary s = set();
  s.id = id(kOfficialSetId);
  s.name = "Aim basics";
  s.visibility = arenas::ArenaVisibility::published;
  s.official = true;
  s.my_vote = std::nullopt;
  return s;
}

// The lineup id and the stand point 1.5, -2, 64 are written again in the arena document in
// serve_samples. The spellings differ there: "smoke" here is "weapon_smokegrenade" in the
// document, and "jump" is "Jump".
training::LineupSummary lineup() {
  training::LineupSummary l;
  l.arena_id = std::string(kArenaSlug);
  l.lineup_id = "window-smoke";
  l.grenade = "smoke";
  l.technique = "jump";
  l.map = "de_mirage";
  l.arena_name = "Mirage A site";
  l.official = true;
  l.stand = Point{1.5, -2, 64};
  l.updated_at = instant();
  return l;
}

// Borrows kMatchId as its own id, as match() and the message in ticket() do, so an id alone does
// not say which kind of record it names.
arenas::RunSummary run() {
  arenas::RunSummary r;
  r.id = id(kMatchId);
  r.steam_id = "76561198000000000";
  r.arena_id = std::string(kArenaSlug);
  r.rules_revision = "r1";
  r.difficulty = "normal";
  r.cleared = true;
  r.time = 12.5;
  r.score_kind = "time";
  r.created_at = instant();
  return r;
}

training::TrainingFilters filters() {
  training::TrainingFilters f;
  f.maps = {{"de_mirage", "Mirage", 4, 9, 12}};
  f.categories = {{"aim", "Aim"}};
  f.grenades = {{"smoke", "Smoke"}};
  f.techniques = {{"jump", "Jump throw"}};
  return f;
}

// Speaks of the set from set(): the subject id is kept as text rather than as a parsed UUID, and
// the name must stay equal to that set's name.
training::OwnerNotice notice() {
  training::OwnerNotice n;
  n.id = id(kTicketId);
  n.kind = training::SubjectKind::set;
  n.subject_id = std::string(kSetId);
  n.subject_name = "Warm-up";
  n.action = training::NoticeAction::unpublished;
  n.created_at = instant();
  return n;
}

// One member fills the one taken seat, and the role is given both on the team and on that member,
// so a change to either needs the other. In the return, the outer braces make the MyTeams and the
// inner ones its list.
teams::MyTeams my_teams() {
  teams::Team t;
  t.id = id(kTeamId);
  t.name = "Team";
  t.seats_taken = 1;
  t.my_role = teams::TeamRole::coach;
  t.i_own = true;
  t.members = {{id(kUserId), "Ola", std::nullopt, teams::TeamRole::coach, true, instant()}};
  t.invite_code = std::string(kInviteCode);
  t.library = {1, 1};
  return {{t}};
}

// The summary, message and attachment are filled by position, so reordering the fields of those
// types would shift values here. The message and the attachment reuse kMatchId and kSetId as ids.
support::SupportTicket ticket() {
  support::SupportTicket t;
  t.summary = {id(kTicketId), support::SupportKind::bug, "It broke", support::SupportStatus::open,
               std::nullopt, false, instant(), instant()};
  t.can_answer = true;
  t.messages = {{id(kMatchId), support::SupportAuthor::player, "Hello", instant(), instant()}};
  t.attachments = {{id(kSetId), support::SupportAttachmentKind::logs, 1024}};
  return t;
}

matches::PlayerMatch match() {
  matches::PlayerMatch m;
  m.id = id(kMatchId);
  m.source = matches::MatchSource::faceit;
  m.source_match_id = "1-abc";
  m.played_at = instant();
  m.played_at_exact = true;
  m.kills = 21;
  m.demo_state = matches::MatchDemoState::available;
  return m;
}

// The calendar expression year 2025 / 5 / 1 gives 1 May 2025, the same day as kInstant.
creators::CreatorOverview creator_overview() {
  creators::CreatorOverview o;
  o.platforms = {{creators::CreatorPlatform::twitch, true, creators::MetricKind::followers, 500, std::nullopt}};
  o.eligible = false;
  o.stats = creators::ReferralStats{3, 1, {{std::chrono::year_month_day{std::chrono::year{2025} / 5 / 1}, 1}}};
  return o;
}

std::vector<i18n::LocaleInfo> languages() {
  using i18n::LocaleStatus;
  // The row's place in this table becomes its order number: "pl" gets 0, "en" 1 and so on to "sk"
  // with 10. Moving a row therefore changes the order the registry reports.
  const std::pair<std::string_view, std::string_view> names[] = {
      {"pl", "Polski"},  {"en", "English"},  {"de", "Deutsch"},  {"fr", "Français"},
      {"es", "Español"}, {"ru", "Русский"},  {"uk", "Українська"}, {"it", "Italiano"},
      {"cs", "Čeština"}, {"sv", "Svenska"},  {"sk", "Slovenčina"}};
  std::vector<i18n::LocaleInfo> out;
  std::int32_t order = 0;
  for (const auto& [code, name] : names)
    out.push_back({std::string(code), std::string(name), std::string(code), LocaleStatus::Public, std::nullopt, order++});
  return out;
}

std::string sign_in_page() {
  // The code goes into the link and the page as it stands, with no URL or HTML escaping, so
  // kSignInCode must keep to characters that need none.
  const std::string link = "tovrin://auth?code=" + std::string(samples::kSignInCode);
  // The raw literal ends at the first parenthesis followed by a quote, so the quote just before
  // that parenthesis belongs to the page and opens the href value. The next literal begins with
  // the quote that closes it.
  return R"(<!doctype html>
<html lang="en">
<head><meta charset="utf-8"><title>Sign in · fake web service</title>
<style>
body { font-family: sans-serif; max-width: 32rem; margin: 4rem auto; padding: 0 1rem; color: #1f2328; }
a.button { display: inline-block; padding: .75rem 1.25rem; border-radius: .5rem; background: #2563eb; color: #fff;
           text-decoration: none; font-weight: 600; }
code { background: #eef1f4; padding: .1rem .3rem; border-radius: .25rem; }
</style></head>
<body>
<h1>Sign in to the launcher</h1>
<p>This is the fake web service's stand-in for the service's sign-in page. The real page signs you in with your
Steam account and then hands the launcher a one-time code.</p>
<p><a class="button" id="sign-in" href=")" + link + R"(">Sign in as the sample player</a></p>
<p>The button opens <code>)" + link + R"(</code>, which the desktop hands to the launcher.</p>
</body>
</html>
)";
}

}  // namespace samples

// Since the answers are fixed, a call that writes leaves later reads as they were: after a DELETE
// of the set, a GET still returns it. A test checks a write through the recorded request instead.
// A different answer for one route can be given by calling set on the fake after this.
void serve_samples(FakeWebService& fake) {
  using namespace contract;
  namespace s = samples;
  // The paths hold the sample ids, so the same call with another id meets no answer from here.
  // These locals share names with the sample builders, which is why the builders are called
  // through the alias s.
  const std::string set = "/v1/sets/" + std::string(s::kSetId);
  const std::string arena = "/v1/arenas/" + std::string(s::kArenaSlug);
  const std::string team = "/v1/me/teams/" + std::string(s::kTeamId);
  const std::string ticket = "/v1/me/support/tickets/" + std::string(s::kTicketId);
  const std::string invite = "/v1/team-invites/" + std::string(s::kInviteCode);
  const FakeResponse none = FakeResponse::empty(204);

  // Filled by hand because the body is HTML, not JSON; the delay and cut keep their defaults, so
  // the page is sent whole and at once.
  fake.set("GET", "/launcher/auth",
           FakeResponse{200, {{"Content-Type", "text/html; charset=utf-8"}}, s::sign_in_page()});
  fake.set("GET", "/v1/i18n/locales", FakeResponse::json(200, i18n::write_registry(s::languages())));

  fake.set("GET", "/v1/me", record_response(s::me()));
  fake.set("PATCH", "/v1/me", record_response(s::me()));
  fake.set("POST", "/v1/me/email", record_response(me::CheckInboxResponse{"sent"}));
  fake.set("POST", "/v1/auth/launcher/redeem", record_response(auth::SessionResponse{"session-1", s::instant(), "de"}));
  // Sign-out: the service forgets the token.
  fake.set("POST", "/v1/auth/logout", none);
  fake.set("POST", "/v1/auth/gameserver/token",
           record_response(gameserver::GameServerTokenResponse{"server-1", s::instant()}));

  // The middle number is the page size, 24 here as in the per_page=24 query of
  // serve_official_sets. An answer given by set does not look at the query, so other pages,
  // filters and sorts get this same list.
  fake.set("GET", "/v1/sets", record_response(arenas::SetListResponse{{s::set()}, 1, 24, 1}));
  fake.set("GET", "/v1/arenas", record_response(arenas::ArenaListResponse{{s::arena()}, 1, 24, 1}));
  fake.set("GET", "/v1/lineups", record_response(training::LineupListResponse{{s::lineup()}, 1, 30, 1}));
  fake.set("GET", "/v1/me/runs", record_response(std::vector<arenas::RunSummary>{s::run()}));
  // An ETag's value includes its quotes, hence the escaped ones. with_header returns a reference
  // to the temporary response, which lives until the end of the statement, and set takes its
  // parameter by value before that.
  fake.set("GET", set, FakeResponse::json(200, R"({"Name":"Warm-up","Arenas":[]})").with_header("ETag", "\"7\""));
  // A save answers 8, one past the revision 7 of set(), while creating and copying answer 1. All
  // three name kSetId, so a copy cannot be told from its source by id.
  fake.set("PUT", set, record_response(arenas::SetSaved{s::id(s::kSetId), 8}));
  fake.set("POST", "/v1/sets", record_response(arenas::SetSaved{s::id(s::kSetId), 1}));
  fake.set("PUT", "/v1/me/saved-sets/" + std::string(s::kSetId), none);
  fake.set("DELETE", "/v1/me/saved-sets/" + std::string(s::kSetId), none);
  fake.set("POST", set + "/copy", record_response(arenas::SetSaved{s::id(s::kSetId), 1}));
  fake.set("POST", set + "/publish", record_response(s::set()));
  fake.set("POST", set + "/unpublish", record_response(s::set()));
  fake.set("DELETE", set, none);
  // One state answers both casting and withdrawing a vote, for the set and the arena alike, so the
  // answer to a DELETE still holds the up vote.
  const arenas::VoteState votes{3, 1, arenas::VoteValue::up, false};
  fake.set("PUT", set + "/vote", record_response(votes));
  fake.set("DELETE", set + "/vote", record_response(votes));
  fake.set("POST", set + "/reports", none);
  // The sample arena's document at its revision, with the sample lineup.
  fake.set("GET", arena,
           FakeResponse::json(200, R"({"Id":")" + std::string(s::kArenaSlug) +
                                       R"(","Map":"de_mirage","Name":"Mirage A site","Format":2,"Lineups":[)"
                                       R"({"Id":"window-smoke","Grenade":"weapon_smokegrenade","Technique":"Jump",)"
                                       R"("StandPos":{"X":1.5,"Y":-2,"Z":64}}]})")
               .with_header("ETag", "\"3\""));
  // Unlike the copy of a set, this answers an id of its own, "copy-1", for which no route is
  // scripted here.
  fake.set("POST", arena + "/copy", record_response(arenas::ArenaSaved{"copy-1", 1, "r1", {}}));
  fake.set("PUT", arena + "/vote", record_response(votes));
  fake.set("DELETE", arena + "/vote", record_response(votes));
  fake.set("POST", arena + "/reports", none);
  fake.set("GET", "/v1/training/filters", record_response(s::filters()).with_header("ETag", "\"f1\""));
  fake.set("GET", "/v1/me/training/notices",
           record_response(training::OwnerNoticeListResponse{{s::notice()}, 1, 20, 1}));
  fake.set("POST", "/v1/me/training/notices/read", none);

  const valve::ValveOverview valve{true, valve::ValveLink{valve::ValveLinkStatus::active, 4, std::nullopt, s::instant()}};
  fake.set("GET", "/v1/me/valve", record_response(valve));
  fake.set("PUT", "/v1/me/valve", record_response(valve));
  fake.set("DELETE", "/v1/me/valve", none);
  const faceit::FaceitOverview faceit{true, faceit::FaceitAccount{"p-1", "ola", "https://faceit.example/ola", 7, 1500,
                                                                  faceit::FaceitSyncStatus::active, 12, std::nullopt,
                                                                  s::instant()}};
  fake.set("GET", "/v1/me/faceit", record_response(faceit));
  fake.set("POST", "/v1/me/faceit", record_response(faceit));
  fake.set("DELETE", "/v1/me/faceit", none);
  fake.set("GET", "/v1/me/creator", record_response(s::creator_overview()));
  // The start and complete answers are independent: nothing here compares the "state-1" handed out
  // with what the client sends back, so a test that cares reads it from the recorded request.
  fake.set("POST", "/v1/me/creator/connections/twitch/start",
           record_response(creators::ConnectStartResponse{"https://twitch.example/authorize", "state-1"}));
  fake.set("POST", "/v1/me/creator/connections/twitch/complete",
           record_response(creators::CreatorConnection{creators::CreatorPlatform::twitch, "ola", "Ola",
                                                       "https://twitch.example/ola", 600, true,
                                                       creators::ConnectionStatus::active, std::nullopt}));
  fake.set("DELETE", "/v1/me/creator/connections/twitch", none);
  fake.set("POST", "/v1/me/creator/application",
           record_response(creators::CreatorApplication{creators::CreatorStatus::pending, "OLA", std::nullopt,
                                                        std::nullopt, s::instant(), std::nullopt, std::nullopt,
                                                        std::nullopt, std::nullopt}));

  fake.set("GET", "/v1/me/teams", record_response(s::my_teams()));
  fake.set("DELETE", team + "/members/" + std::string(s::kUserId), none);
  // The invite path is built from the same code that the team record and the invite-link answer
  // carry, so a client that follows either one arrives at a scripted route.
  fake.set("GET", invite,
           record_response(me_access::TeamInvite{"Ola", 5, 1, s::id(s::kTeamId), "Team", 1}));
  fake.set("POST", invite + "/accept", none);
  fake.set("POST", team + "/invite-link", record_response(me_access::InviteLink{std::string(s::kInviteCode)}));
  fake.set("DELETE", team + "/invite-link", none);
  fake.set("PATCH", team, none);
  fake.set("PUT", team + "/members/" + std::string(s::kUserId) + "/role", none);
  fake.set("PUT", team + "/owner", none);

  fake.set("GET", "/v1/me/support/tickets", record_response(support::SupportTicketList{1, {s::ticket().summary}}));
  fake.set("GET", ticket, record_response(s::ticket()));
  fake.set("POST", "/v1/me/support/tickets", record_response(s::ticket()));
  // front() needs the sample ticket to keep at least one message. The reference points into a
  // temporary ticket, which outlives the writing of the JSON within this statement.
  fake.set("POST", ticket + "/messages", record_response(s::ticket().messages.front()));
  fake.set("PUT", ticket + "/seen", FakeResponse::empty(204));
  // The upload address names another host, so sending the file itself does not reach this fake.
  fake.set("POST", "/v1/me/support/attachments",
           record_response(support::SupportUpload{s::id(s::kSetId), "https://storage.example/put", s::instant()}));

  fake.set("GET", "/v1/me/matches", record_response(matches::PlayerMatchList{{s::match()}, s::instant()}));
  fake.set("POST", "/v1/me/matches/" + std::string(s::kMatchId) + "/demo",
           record_response(matches::MatchDemo{matches::MatchDemoState::available, "https://replay.example/1.dem.bz2",
                                              s::instant(), std::nullopt, std::nullopt}));
}

// Works before or after serve_samples: answers tied to a query win over the plain answer for the
// same path, and the official set's own path is not used there.
void serve_official_sets(FakeWebService& fake) {
  using namespace contract;
  namespace s = samples;
  const std::string official = "/v1/sets/" + std::string(s::kOfficialSetId);
  // The query is matched as exact text. The same parameters in another order, or page=2, fall back
  // to the plain "/v1/sets" answer, if one was set, and show the ordinary set.
  fake.set_query("GET", "/v1/sets", "section=official&sort=recommended&page=1&per_page=24",
                 record_response(arenas::SetListResponse{{s::official_set()}, 1, 24, 1}));
  // Looks up the one set by id, so the page size in the answer is 1 to agree with per_page=1.
  fake.set_query("GET", "/v1/sets", "ids=" + std::string(s::kOfficialSetId) + "&per_page=1",
                 record_response(arenas::SetListResponse{{s::official_set()}, 1, 1, 1}));
  // The ETag repeats revision 7, which official_set() takes over from set(), and the arena id
  // matches its arena list. That arena's document is answered only once serve_samples has run too.
  fake.set("GET", official,
           FakeResponse::json(200, R"({"Name":"Aim basics","ArenaIds":[")" + std::string(s::kArenaSlug) + R"("]})")
               .with_header("ETag", "\"7\""));
}

}  // namespace tovrin::fakes
