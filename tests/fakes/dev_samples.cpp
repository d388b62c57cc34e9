// The development service's sample content: one player in a team of four,
// a catalogue on three maps (Nuke's lineups on both of its radar levels),
// tickets with staff answers, matches, links, two courses and the help
// sections in English and Polish (a page in German too).
#include "tests/fakes/dev_state.hpp"
#include "tests/fakes/fixtures.hpp"

namespace tovrin::fakes::dev {

namespace {

using namespace contract;
using samples::id;

// The player's Steam id is the owner passed for the player's arenas and sets, and it is also the
// Steam id in the account and in the runs, so that content belongs to one person.
constexpr std::string_view kPlayer = kPlayerSteamId;
// Steam ids mark who owns arenas and sets; the kKuba, kMarta and kTomek values further down are
// user ids and serve only as team members. The two kinds are not interchangeable.
constexpr std::string_view kKubaSteam = "76561198000000101";
constexpr std::string_view kMartaSteam = "76561198000000102";
constexpr std::string_view kKuba = "0a1b2c3d-0000-4000-8000-000000000101";
constexpr std::string_view kMarta = "0a1b2c3d-0000-4000-8000-000000000102";
constexpr std::string_view kTomek = "0a1b2c3d-0000-4000-8000-000000000103";
// Shared by the set in sets() and the first notice in sample_state(), so that the notice points at
// a set that exists.
constexpr std::string_view kWithdrawnSet = "77777777-8888-4999-8aaa-bbbbbbbbbbbb";
constexpr std::string_view kOtherTeam = "bbbbbbbb-cccc-4ddd-8eee-ffffffffffff";

// Dates are offsets from one fixed instant, so the sample data is the same on every run and keeps
// its order. day(0) is the instant itself and day(2) is 48 hours later; the steps are plain
// 24-hour spans, not calendar days.
Timestamp day(int d) { return samples::instant() + std::chrono::hours(24 * d); }

// Angles are in degrees as the game uses them: a negative pitch looks up, so -38.5 is a throw
// above the horizon.
Lineup lineup(std::string id, std::string name, std::string grenade, std::string technique, Point stand,
              Point target, double pitch, double yaw) {
  // Built once, on the first call. The keys are the same grenade names that sample_state() offers
  // as filters, so a new kind of grenade has to be added in both places.
  static const std::map<std::string, std::string> weapons{{"smoke", "weapon_smokegrenade"},
                                                          {"flash", "weapon_flashbang"},
                                                          {"molotov", "weapon_molotov"},
                                                          {"he", "weapon_hegrenade"}};
  // The lineup keeps both the weapon's class name and the short name: "smoke" gives
  // "weapon_smokegrenade" and "smoke". A grenade missing from the map makes at() throw
  // std::out_of_range, so a misspelt sample fails at once instead of yielding an empty weapon.
  return Lineup{std::move(id), std::move(name), weapons.at(grenade), grenade, std::move(technique),
                stand, target, pitch, yaw};
}

// Makes an arena that is already published. A private one starts here too, and the caller then has
// to change its visibility and clear its publication date. The slug becomes the arena's id, which
// is how sets and runs refer to it.
Arena arena(std::string slug, std::string name, std::string map, std::string category, bool official,
            std::optional<std::string_view> owner, std::string owner_name, int updated, std::vector<Lineup> lineups) {
  Arena a;
  auto& s = a.summary;
  s.id = std::move(slug);
  s.name = std::move(name);
  s.map = std::move(map);
  // The category is copied into the tags before it is moved into s.category below; with the two
  // the other way round the tag would be taken from a moved-from string.
  s.tags = {category};
  s.format = 2;
  // The runs in sample_state() carry the same revision 3 and rules revision "r1", so they belong
  // to the current state of their arenas. Change them together.
  s.revision = 3;
  s.rules_revision = "r1";
  s.visibility = arenas::ArenaVisibility::published;
  s.official = official;
  s.updated_at = day(updated);
  s.published_at = day(updated);
  s.category = std::move(category);
  // Without an owner these four fields keep their defaults, and owner_name is ignored. With one,
  // the owner is also the author. The name is copied, not moved, because it is needed twice.
  if (owner) {
    s.owner = std::string(*owner);
    s.owner_name = owner_name;
    s.author = s.owner;
    s.author_name = owner_name;
  }
  // Votes depend only on the official flag: 42 up and 3 down for an official arena, 7 and 1 for
  // any other.
  s.votes_up = official ? 42 : 7;
  s.votes_down = official ? 3 : 1;
  a.lineups = std::move(lineups);
  return a;
}

// Makes a set whose content is a JSON document, while ownership, dates and votes sit beside it as
// plain fields. Unlike arena(), it takes the published flag, so a private set needs no correction
// afterwards.
Set set(std::string_view set_id, std::string name, std::string description, std::vector<std::string> arenas,
        std::string_view owner, std::string owner_name, bool published, bool official, int updated) {
  Set s;
  s.id = id(set_id);
  std::vector<Value> ids;
  // The vector came in by value, so its strings can be moved out; it is not read again after this
  // loop.
  for (auto& a : arenas) ids.push_back(Value::from_string(std::move(a)));
  // The members are written in the order they are added: Name, Description when there is one,
  // ArenaIds, Repeat.
  std::vector<common::json::Member> members{{"Name", Value::from_string(std::move(name))}};
  // An empty description leaves the member out altogether rather than storing an empty string, so
  // the samples cover documents with and without it.
  if (!description.empty()) members.push_back({"Description", Value::from_string(std::move(description))});
  members.push_back({"ArenaIds", Value::array(std::move(ids))});
  // The number is handed over as text, so it has to be a valid JSON number as written.
  members.push_back({"Repeat", Value::from_number_text("1")});
  s.document = Value::object(std::move(members));
  // Official sets pass an empty owner with the name "Velmora", whereas official arenas leave both
  // the owner and its name unset.
  s.owner = std::string(owner);
  s.owner_name = std::move(owner_name);
  s.visibility = published ? arenas::ArenaVisibility::published : arenas::ArenaVisibility::private_;
  s.official = official;
  s.updated_at = day(updated);
  // A private set has no publication date, in step with the visibility chosen above.
  if (published) s.published_at = day(updated);
  s.revision = 3;
  s.votes_up = official ? 120 : 14;
  s.votes_down = official ? 4 : 2;
  s.saves = official ? 310 : 22;
  return s;
}

// Five official arenas come first, then one each by Kuba and Marta, then two private ones of the
// player's. The slugs are referred to by sets() and by the runs in sample_state() as plain strings
// that nothing here checks, so renaming one means searching for it.
std::vector<Arena> catalogue() {
  const std::optional<std::string_view> none;
  std::vector<Arena> out;
  out.push_back(arena("mirage-a-site", "Mirage A site", "de_mirage", "utility", true, none, "", 2,
                      {lineup("window-smoke", "Window from T spawn", "smoke", "Jump", {1296, -216, -163},
                              {-144, -640, -94}, -38.5, 184.2),
                       lineup("jungle-smoke", "Jungle from ramp", "smoke", "Stand", {815, -1297, -63},
                              {-480, -1140, -167}, -41, 171.4),
                       lineup("ramp-flash", "Pop flash over ramp", "flash", "Stand", {560, -1640, -262},
                              {240, -1900, 180}, -55, 145.8)}));
  out.push_back(arena("mirage-mid-control", "Mirage mid control", "de_mirage", "utility", true, none, "", 4,
                      {lineup("top-mid-smoke", "Top mid from T spawn", "smoke", "Stand", {1423, 70, -112},
                              {380, -40, -166}, -22, 179.3),
                       lineup("connector-molotov", "Connector molotov", "molotov", "Run", {95, -655, -161},
                              {-400, -1100, -170}, -18, 220.6)}));
  // No lineups at all, so an arena with an empty list is among the samples. The category does not
  // decide this: "dust2-long-peeks" is an aim arena too and has one.
  out.push_back(arena("mirage-b-apartments", "Mirage B apartments", "de_mirage", "aim", true, none, "", 6, {}));
  // Both lineups here are thrown from a height of -415, while those of "nuke-ramp-control" below
  // stand at -640 and -750. That difference in the third coordinate is what puts them on different
  // levels of the map.
  out.push_back(arena("nuke-outside-smokes", "Nuke outside smokes", "de_nuke", "utility", true, none, "", 3,
                      {lineup("red-smoke", "Red container from outside", "smoke", "Jump", {1680, -1385, -415},
                              {890, -780, -415}, -45, 142.1),
                       lineup("heaven-flash", "Flash for heaven", "flash", "Stand", {650, -1100, -415},
                              {550, -720, -80}, -62, 95.5)}));
  out.push_back(arena("nuke-ramp-control", "Nuke ramp control", "de_nuke", "utility", true, none, "", 5,
                      {lineup("ramp-smoke", "Ramp room smoke", "smoke", "Stand", {340, -1025, -640},
                              {520, -620, -640}, -30, 66.8),
                       lineup("secret-molotov", "Secret from lower", "molotov", "Stand", {880, -1470, -750},
                              {1190, -1020, -750}, -12, 52.3)}));
  out.push_back(arena("dust2-long-peeks", "Dust II long peeks", "de_dust2", "aim", false, kKubaSteam, "Kuba", 7,
                      {lineup("long-cross-smoke", "Long cross from doors", "smoke", "Jump", {600, 480, 5},
                              {1100, 1350, 10}, -40, 62.5)}));
  out.push_back(arena("mirage-flick-drills", "Mirage flick drills", "de_mirage", "aim", false, kMartaSteam, "Marta",
                      8, {}));
  // Private and owned by the player alone. arena() has marked it as published on day 9, so the
  // visibility and the publication date are both undone; changing only one would leave a private
  // arena with a publication date.
  auto own = arena("ola-nuke-practice", "My Nuke practice", "de_nuke", "aim", false, kPlayer, "Ola", 9, {});
  own.summary.visibility = arenas::ArenaVisibility::private_;
  own.summary.published_at = std::nullopt;
  out.push_back(own);
  // Also private, but attached to a team. The player remains its owner, and the team is an extra
  // reference next to that.
  auto crew = arena("crew-mirage-executes", "Crew Mirage executes", "de_mirage", "utility", false, kPlayer, "Ola",
                    10, {lineup("stairs-smoke", "Stairs", "smoke", "Stand", {-320, -1380, -165}, {-640, -1520, -165},
                                -35, 210)});
  crew.summary.visibility = arenas::ArenaVisibility::private_;
  crew.summary.published_at = std::nullopt;
  // The team's name is a copy written by hand; it has to match the one in all_teams(), as the id
  // does through the shared constant.
  crew.summary.team = teams::TeamRef{id(samples::kTeamId), "Velmora Crew"};
  out.push_back(crew);
  return out;
}

// Covers the combinations a list of sets must tell apart: official, another player's published,
// the player's own private and published, the team's, another player's private, and a withdrawn
// one. Every arena id listed here is a slug from catalogue().
std::vector<Set> sets() {
  std::vector<Set> out;
  out.push_back(set(samples::kOfficialSetId, "Aim basics", "Crosshair placement on Mirage's A site and apartments.",
                    {"mirage-a-site", "mirage-b-apartments"}, "", "Velmora", true, true, 2));
  // set() takes no categories, so they are added to the element just pushed. This has to stay
  // directly behind its push_back, or the categories land on another set. Only the two official
  // sets have any.
  out.back().categories = {"aim"};
  out.push_back(set("33333333-4444-4555-8666-777777777777", "Nuke executes",
                    "Outside and ramp utility, on both of Nuke's levels.", {"nuke-outside-smokes", "nuke-ramp-control"},
                    "", "Velmora", true, true, 3));
  out.back().categories = {"utility"};
  // sample_state() repeats this id in saved_sets, which makes this the one set the player has
  // saved.
  out.push_back(set("44444444-5555-4666-8777-888888888888", "Kuba's warm-up", "", {"dust2-long-peeks", "mirage-flick-drills"},
                    kKubaSteam, "Kuba", true, false, 7));
  out.push_back(set(samples::kSetId, "Warm-up", "", {"mirage-a-site"}, kPlayer, "Ola", false, false, 8));
  out.push_back(set("55555555-6666-4777-8888-999999999999", "Nuke utility", "", {"nuke-outside-smokes"}, kPlayer, "Ola",
                    true, false, 9));
  out.push_back(set("66666666-7777-4888-8999-aaaaaaaaaaaa", "Crew drills", "", {"crew-mirage-executes"}, kPlayer, "Ola",
                    false, false, 10));
  // The team's set plays the team's private arena, and both carry the same team reference, so
  // whoever reaches the set through the team finds its arena there as well.
  out.back().team = teams::TeamRef{id(samples::kTeamId), "Velmora Crew"};
  // Another player's draft: in no list of the player's.
  out.push_back(set("88888888-9999-4aaa-8bbb-cccccccccccc", "Marta's draft", "", {"mirage-flick-drills"}, kMartaSteam,
                    "Marta", false, false, 6));
  // Withdrawn by the staff: the player's notice names it.
  out.push_back(set(kWithdrawnSet, "Old warm-up", "", {"mirage-a-site", "mirage-mid-control"}, kPlayer, "Ola", false,
                    false, 5));
  return out;
}

// Two teams: one the player coaches and one the player is not in. Joining by invite can therefore
// be tried with a team that is really new to the player.
std::vector<teams::Team> all_teams() {
  teams::Team crew;
  crew.id = id(samples::kTeamId);
  crew.name = "Velmora Crew";
  // Four members against five seats leaves room for one more.
  crew.seats_total = 5;
  crew.state = teams::TeamState::active;
  // The id and the name are those of the account in sample_state(), which is how the player is
  // recognised among the members.
  crew.members = {{id(samples::kUserId), "Ola", std::nullopt, teams::TeamRole::coach, true, day(0)},
                  {id(kKuba), "Kuba", std::nullopt, teams::TeamRole::player, false, day(1)},
                  {id(kMarta), "Marta", std::nullopt, teams::TeamRole::coach, false, day(2)},
                  {id(kTomek), "Tomek", std::nullopt, teams::TeamRole::player, false, day(3)}};
  crew.invite_code = std::string(samples::kInviteCode);
  teams::Team owls;
  owls.id = id(kOtherTeam);
  owls.name = "Night Owls";
  owls.seats_total = 5;
  owls.state = teams::TeamState::active;
  // Kuba is in both teams under the same user id, as a player in the first and as a coach here, so
  // a role belongs to the membership and not to the person.
  owls.members = {{id(kKuba), "Kuba", std::nullopt, teams::TeamRole::coach, true, day(1)}};
  // Has to differ from the first team's code, because sample_state() uses the codes as keys.
  owls.invite_code = "NightOwlsInvite1";
  return {crew, owls};
}

// One open ticket and one resolved, each with a question from the player and an answer from the
// staff. Message ids run on from one ticket to the next, so none repeats.
std::vector<Ticket> tickets() {
  using namespace support;
  Ticket server;
  // The two dates repeat those of the messages below: opened with the first on day 4, last changed
  // with the answer on day 5. Nothing derives them, so a new message means changing the summary
  // too.
  server.record.summary = {id(samples::kTicketId), SupportKind::bug, "The local server does not start",
                           SupportStatus::waiting_for_player, std::nullopt, false, day(4), day(5)};
  server.record.can_answer = true;
  server.record.messages = {
      {id("9a000000-0000-4000-8000-000000000001"), SupportAuthor::player,
       "The local server stops right after the map loads. It worked yesterday.", day(4), day(4)},
      {id("9a000000-0000-4000-8000-000000000002"), SupportAuthor::staff,
       "Thanks for the report. Could you start the server once more and send a new ticket with the logs ticked?",
       day(5), day(5)}};
  server.record.attachments = {{id("9b000000-0000-4000-8000-000000000001"), SupportAttachmentKind::logs, 18432}};
  // Set only for this ticket; the resolved one keeps the default of its type.
  server.seen = false;
  Ticket sharing;
  sharing.record.summary = {id("99999999-8888-4777-8666-444444444444"), SupportKind::question,
                            "How do I share a set with my team?", SupportStatus::resolved, std::nullopt, false, day(1),
                            day(2)};
  // A resolved ticket can still be answered, so the status alone does not close the conversation.
  sharing.record.can_answer = true;
  sharing.record.messages = {
      {id("9a000000-0000-4000-8000-000000000003"), SupportAuthor::player, "Can my team see the sets I make?", day(1),
       day(1)},
      {id("9a000000-0000-4000-8000-000000000004"), SupportAuthor::staff,
       "Open the set and choose \"Copy to the team\": the copy lands in the team's library.", day(2), day(2)}};
  // The older ticket comes first, last changed on day 2 against day 5.
  return {sharing, server};
}

// Newest first, on days 6, 5 and 3, with one win, one loss and one draw. The values are given by
// position, so a field added to PlayerMatch has to be added here in the same place.
std::vector<matches::PlayerMatch> player_matches() {
  using namespace matches;
  // The result is stated and not worked out from the score, so the two must be kept in agreement:
  // 13 to 9 is a win here, 11 to 13 a loss and 12 to 12 a draw below.
  PlayerMatch mirage{id(samples::kMatchId), MatchSource::faceit, "1-5f0c2a3e-sample", day(6), true, "de_mirage",
                     MatchResult::win, 13, 9, 21, 14, 5, std::nullopt, "https://www.faceit.com/en/cs2/room/1-sample",
                     MatchDemoState::available};
  // A Valve match carries a share code and no web address; the FACEIT matches are the other way
  // round.
  PlayerMatch nuke{id("12345678-1234-4234-8234-123456789abd"), MatchSource::valve, "3698765432101234567", day(5), false,
                   "de_nuke", MatchResult::loss, 11, 13, 17, 18, 3, "CSGO-a2b3C-d4E5f-G6h7I-j8K9l-MnOpQ", std::nullopt,
                   MatchDemoState::available};
  // The one match whose demo is gone, for the case where there is nothing left to download.
  PlayerMatch dust{id("12345678-1234-4234-8234-123456789abe"), MatchSource::faceit, "1-7d1e3b4f-sample", day(3), true,
                   "de_dust2", MatchResult::draw, 12, 12, 19, 19, 7, std::nullopt,
                   "https://www.faceit.com/en/cs2/room/1-sample-2", MatchDemoState::gone};
  return {mirage, nuke, dust};
}

// Returns one content block as JSON text. The id is pasted in as it is, so it must hold no quote
// or backslash; the text goes through write_string, which adds the quotes and the escapes.
// paragraph("p", "Hi") gives {"id":"p","type":"paragraph","text":"Hi"}.
std::string paragraph(std::string_view id, std::string_view text) {
  std::string out = R"({"id":")" + std::string(id) + R"(","type":"paragraph","text":)";
  common::json::write_string(text, out);
  return out + "}";
}

// Built like paragraph(), with the level fixed at 2.
std::string heading(std::string_view id, std::string_view text) {
  std::string out = R"({"id":")" + std::string(id) + R"(","type":"heading","level":2,"text":)";
  common::json::write_string(text, out);
  return out + "}";
}

// Each pair becomes an object with a title and a text, both escaped; the block's id is not. An
// empty list still gives valid JSON, with "items":[].
std::string steps(std::string_view id, std::vector<std::pair<std::string_view, std::string_view>> items) {
  std::string out = R"({"id":")" + std::string(id) + R"(","type":"steps","items":[)";
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The comma goes before each item but the first, so none is left hanging before the closing
    // bracket.
    if (i) out += ',';
    out += R"({"title":)";
    common::json::write_string(items[i].first, out);
    out += R"(,"text":)";
    common::json::write_string(items[i].second, out);
    out += '}';
  }
  return out + "]}";
}

// A callout block whose tone is fixed to "tip"; the id again goes in unescaped.
std::string tip(std::string_view id, std::string_view text) {
  std::string out = R"({"id":")" + std::string(id) + R"(","type":"callout","tone":"tip","text":)";
  common::json::write_string(text, out);
  return out + "}";
}

// Joins blocks that are already JSON into one array, without checking or escaping them. No blocks
// give "[]".
std::string blocks(std::initializer_list<std::string> items) {
  std::string out = "[";
  for (const auto& b : items) {
    // Longer than the opening bracket means a block has been written, so a comma is due. This
    // relies on no block being an empty string.
    if (out.size() > 1) out += ',';
    out += b;
  }
  return out + "]";
}

// The body is a single paragraph, always with the block id "p", so block ids are unique within one
// body and not across lessons.
Lesson lesson(std::string_view lesson_id, std::string slug, std::string title, std::string text) {
  return Lesson{id(lesson_id), std::move(slug), std::move(title), 10, blocks({paragraph("p", text)})};
}

// One course under way and one not started. Lessons sit inside modules, and the lesson ids differ
// across both courses.
std::vector<Course> courses() {
  Course aim;
  aim.slug = "aim";
  aim.title = "Aim training";
  aim.subtitle = "Crosshair placement, movement and peeks.";
  aim.level = "beginner";
  aim.instructor = "Marta";
  aim.description = blocks({paragraph("d", "Short lessons you can repeat before every match, each with a drill in the "
                                           "training catalogue.")});
  aim.outcomes = {"Keep the crosshair at head height", "Stop before you shoot", "Check angles in order"};
  aim.modules = {
      {"Crosshair basics",
       {lesson("00000000-0000-4000-8000-0000000000c1", "placing-the-crosshair", "Placing the crosshair",
               "Keep the crosshair at head height and move it as little as you can."),
        lesson("00000000-0000-4000-8000-0000000000c2", "holding-an-angle", "Holding an angle",
               "Hold the angle a step away from the wall, so the enemy shows before you do.")}},
      {"Movement",
       {lesson("00000000-0000-4000-8000-0000000000c3", "counter-strafing", "Counter-strafing",
               "Tap the opposite key to stop at once; the first bullet then goes where you aim."),
        lesson("00000000-0000-4000-8000-0000000000c4", "wide-and-tight-peeks", "Wide and tight peeks",
               "Peek wide where the enemy expects you close, and tight where they hold wide.")}},
      {"Practice",
       {lesson("00000000-0000-4000-8000-0000000000c5", "warm-up-routine", "A ten-minute warm-up",
               "Five minutes of flicks, five of sprays: the same routine before every match.")}}};
  // Progress is set by position once the modules are in place: the first lesson is completed, the
  // second is stopped at 3 seconds. Inserting or reordering lessons above would move this progress
  // to other lessons.
  aim.modules[0].lessons[0].completed = true;
  aim.modules[0].lessons[0].position_seconds = 10;
  aim.modules[0].lessons[1].position_seconds = 3;
  // The slug of the half-watched lesson, the second of the first module. It must name a lesson of
  // this course and agree with the positions set above.
  aim.last_lesson = "holding-an-angle";
  Course nades;
  nades.slug = "grenades";
  nades.title = "Grenades on Mirage";
  nades.subtitle = "The smokes and flashes of a site take.";
  nades.level = "intermediate";
  nades.instructor = "Kuba";
  nades.description = blocks({paragraph("d", "The utility of an A site take on Mirage, one grenade at a time.")});
  nades.outcomes = {"Smoke window and jungle", "Flash for a teammate"};
  // No progress and no last lesson are set for this course, so those fields keep their defaults.
  nades.modules = {{"A site",
                    {lesson("00000000-0000-4000-8000-0000000000d1", "window-smoke", "The window smoke",
                            "Line up on the corner of the wall and jump-throw."),
                     lesson("00000000-0000-4000-8000-0000000000d2", "pop-flash", "A pop flash for ramp",
                            "Throw it high over the wall so it pops before it lands.")}}};
  return {aim, nades};
}

// The body is the JSON array made by blocks(), kept as text; the summary may be empty, as it is
// for many pages.
Article article(std::string title, std::string summary, std::string body) {
  return Article{std::move(title), std::move(summary), std::move(body)};
}

// The tree gives the order and nesting, the pages hold the texts by slug and then by language.
// Pages are keyed by the bare slug, not by the path, so a slug may occur only once in a section
// and each one in the tree needs its entry here.
HelpSection guide() {
  HelpSection g;
  g.tree = {{"getting-started", {{"installing", {}}, {"first-training", {}}}}, {"servers", {{"own-server", {}}}},
            {"sets-and-arenas", {}}};
  // The only page with a German version. The sample account's locale is "de", so the other pages
  // show what happens when the reader's language is missing.
  g.pages["getting-started"] = {
      {"en", article("Getting started", "From the download to the first training.",
                     blocks({heading("h", "Before you start"),
                             paragraph("p", "You need CS2 installed through Steam, and a few gigabytes free for the "
                                            "local server."),
                             tip("t", "Sign in once in the launcher; it remembers you.")}))},
      {"pl", article("Pierwsze kroki", "Od pobrania do pierwszego treningu.",
                     blocks({heading("h", "Zanim zaczniesz"),
                             paragraph("p", "Potrzebujesz CS2 zainstalowanego przez Steam i kilku gigabajtów wolnego "
                                            "miejsca na lokalny serwer."),
                             tip("t", "Zaloguj się raz w launcherze; zapamięta cię.")}))},
      {"de", article("Erste Schritte", "Vom Download zum ersten Training.",
                     blocks({heading("h", "Bevor du beginnst"),
                             paragraph("p", "Du brauchst CS2, über Steam installiert, und einige Gigabyte freien "
                                            "Speicher für den lokalen Server.")}))}};
  g.pages["installing"] = {
      {"en", article("Installing", "", blocks({steps("s", {{"Download", "Take the launcher from the web site."},
                                                           {"Start", "Open it and sign in with Steam."},
                                                           {"Choose CS2", "Point it at your CS2 folder."}})}))},
      {"pl", article("Instalacja", "", blocks({steps("s", {{"Pobierz", "Pobierz launcher ze strony."},
                                                           {"Uruchom", "Otwórz go i zaloguj się przez Steam."},
                                                           {"Wybierz CS2", "Wskaż folder CS2."}})}))}};
  g.pages["first-training"] = {
      {"en", article("Your first training", "",
                     blocks({paragraph("p", "Open an official set, press Play and the game connects to your server.")}))},
      {"pl", article("Pierwszy trening", "",
                     blocks({paragraph("p", "Otwórz oficjalny zestaw, naciśnij Graj, a gra połączy się z serwerem.")}))}};
  g.pages["servers"] = {
      {"en", article("Servers", "Local or your own.",
                     blocks({paragraph("p", "The launcher runs a local server for you, or plays on a server you host.")}))},
      {"pl", article("Serwery", "Lokalny albo własny.",
                     blocks({paragraph("p", "Launcher uruchamia dla ciebie lokalny serwer albo gra na twoim serwerze.")}))}};
  g.pages["own-server"] = {
      {"en", article("Your own server", "",
                     blocks({steps("s", {{"Install the plugin", "Copy the server plugin to the server's addons."},
                                         {"Set a password", "Give the server an RCON password."},
                                         {"Name it", "Enter its address and password in the set-up."}})}))},
      {"pl", article("Własny serwer", "",
                     blocks({steps("s", {{"Zainstaluj wtyczkę", "Skopiuj wtyczkę do katalogu addons serwera."},
                                         {"Ustaw hasło", "Nadaj serwerowi hasło RCON."},
                                         {"Podaj go", "Wpisz adres i hasło w konfiguracji."}})}))}};
  g.pages["sets-and-arenas"] = {
      {"en", article("Sets and arenas", "",
                     blocks({paragraph("p", "An arena is one drill; a set plays several arenas in a row.")}))},
      {"pl", article("Zestawy i areny", "",
                     blocks({paragraph("p", "Arena to jedno ćwiczenie; zestaw gra kilka aren po kolei.")}))}};
  return g;
}

// Same shape as guide(): every slug in the tree has a page, each in English and Polish.
HelpSection support_pages() {
  HelpSection s;
  s.tree = {{"faq", {{"sign-in-problems", {}}}}, {"contact", {}}};
  s.pages["faq"] = {
      {"en", article("Questions and answers", "",
                     blocks({heading("h", "Does it cost anything?"),
                             paragraph("p", "Training on your own server is free; team seats are a plan.")}))},
      {"pl", article("Pytania i odpowiedzi", "",
                     blocks({heading("h", "Czy to coś kosztuje?"),
                             paragraph("p", "Trening na własnym serwerze jest darmowy; miejsca w drużynie są w planie.")}))}};
  s.pages["sign-in-problems"] = {
      {"en", article("Sign-in problems", "",
                     blocks({paragraph("p", "When the browser does not hand the sign-in back, press the sign-in button "
                                            "again: every try starts afresh.")}))},
      {"pl", article("Problemy z logowaniem", "",
                     blocks({paragraph("p", "Gdy przeglądarka nie odda logowania, naciśnij przycisk ponownie: każda "
                                            "próba zaczyna się od nowa.")}))}};
  s.pages["contact"] = {
      {"en", article("Contact", "", blocks({paragraph("p", "Send a ticket from the Tickets page; we answer within a day.")}))},
      {"pl", article("Kontakt", "", blocks({paragraph("p", "Wyślij zgłoszenie ze strony Zgłoszenia; odpowiadamy w ciągu dnia.")}))}};
  return s;
}

}  // namespace

// Puts the whole state together from the functions above and links the parts by id. Each call
// builds a fresh copy, so changes made to one state do not reach another.
State sample_state() {
  State state;
  auto& me = state.me;
  me.id = id(samples::kUserId);
  me.display_name = "Ola";
  me.email = "ola@example.test";
  me.has_password = true;
  me.steam = {std::string(kPlayer), "ola", std::nullopt, std::nullopt};
  me.locale = "de";

  state.arenas = catalogue();
  state.sets = sets();
  // Must be the id of a set in sets(); it is the one called "Kuba's warm-up".
  state.saved_sets = {id("44444444-5555-4666-8777-888888888888")};

  // One object serves for both runs. push_back stores a copy, so the changes after the first push
  // leave the stored run as it was.
  arenas::RunSummary run;
  run.id = id("7a000000-0000-4000-8000-000000000001");
  run.steam_id = std::string(kPlayer);
  run.arena_id = "mirage-a-site";
  run.revision = 3;
  run.rules_revision = "r1";
  run.difficulty = "normal";
  run.cleared = true;
  run.time = 48.25;
  run.kills = 24;
  run.deaths = 2;
  // Accuracy and headshots are fractions of one, not percentages: 0.46 stands for 46 %.
  run.accuracy = 0.46;
  run.headshots = 0.38;
  run.score_kind = "time";
  run.created_at = day(8);
  state.runs.push_back(run);
  // Only the id, arena, outcome, time and date change for the second run; the kills, deaths,
  // accuracy and the rest carry over from the first.
  run.id = id("7a000000-0000-4000-8000-000000000002");
  run.arena_id = "nuke-outside-smokes";
  run.cleared = false;
  run.time = 95.5;
  run.created_at = day(9);
  state.runs.push_back(run);

  auto& f = state.filters;
  // The numbers are literals and are not counted from state.arenas or state.sets, so adding an
  // arena does not change them.
  f.maps = {{"de_mirage", "Mirage", 1, 1, 8}, {"de_nuke", "Nuke", 1, 1, 4}, {"de_dust2", "Dust II", 0, 1, 1}};
  f.categories = {{"aim", "Aim"}, {"utility", "Utility"}};
  // The tags are the same as the categories because arena() gives each arena its category as its
  // single tag.
  f.tags = {{"aim", "Aim"}, {"utility", "Utility"}};
  f.grenades = {{"smoke", "Smoke"}, {"flash", "Flashbang"}, {"molotov", "Molotov"}, {"he", "HE grenade"}};
  // The first value is the technique as lineup() stores it, the second the label to show. "Walk"
  // and "RunJump" are offered although no sample lineup uses them, so choosing them finds nothing.
  f.techniques = {{"Stand", "Standing"}, {"Walk", "Walking"}, {"Run", "Running"}, {"Jump", "Jump throw"},
                  {"RunJump", "Running jump throw"}};
  // Translations are looked up by language and then by the English label, not by the filter's key:
  // "Jump" has the label "Jump throw", which in German is "Sprungwurf". Rewording a label above
  // without changing it here loses its translations. Map names have no entries.
  state.filter_labels = {
      {"pl",
       {{"Aim", "Celowanie"}, {"Utility", "Granaty"}, {"Smoke", "Granat dymny"}, {"Flashbang", "Granat błyskowy"},
        {"Molotov", "Mołotow"}, {"HE grenade", "Granat HE"}, {"Standing", "Z miejsca"}, {"Walking", "W marszu"},
        {"Running", "W biegu"}, {"Jump throw", "Rzut z wyskoku"}, {"Running jump throw", "Rzut z rozbiegu i wyskoku"}}},
      {"de",
       {{"Aim", "Zielen"}, {"Utility", "Granaten"}, {"Smoke", "Rauchgranate"}, {"Flashbang", "Blendgranate"},
        {"Molotov", "Molotow"}, {"HE grenade", "Splittergranate"}, {"Standing", "Im Stehen"},
        {"Walking", "Im Gehen"}, {"Running", "Im Laufen"}, {"Jump throw", "Sprungwurf"},
        {"Running jump throw", "Sprungwurf aus dem Lauf"}}},
      {"ru",
       {{"Aim", "Стрельба"}, {"Utility", "Гранаты"}, {"Smoke", "Дымовая граната"}, {"Flashbang", "Светошумовая граната"},
        {"Molotov", "Коктейль Молотова"}, {"HE grenade", "Осколочная граната"}, {"Standing", "Стоя"}, {"Walking", "Шагом"},
        {"Running", "Бегом"}, {"Jump throw", "В прыжке"}, {"Running jump throw", "В прыжке с разбега"}}},
      {"uk",
       {{"Aim", "Стрільба"}, {"Utility", "Гранати"}, {"Smoke", "Димова граната"}, {"Flashbang", "Світлошумова граната"},
        {"Molotov", "Коктейль Молотова"}, {"HE grenade", "Осколкова граната"}, {"Standing", "Стоячи"}, {"Walking", "Кроком"},
        {"Running", "Бігом"}, {"Jump throw", "У стрибку"}, {"Running jump throw", "У стрибку з розбігу"}}}};

  // One notice about a set that still exists, with a reason, and one about an arena that is no
  // longer in the catalogue, without a reason.
  state.notices = {{id("8a000000-0000-4000-8000-000000000001"), training::SubjectKind::set,
                    std::string(kWithdrawnSet), "Old warm-up", training::NoticeAction::unpublished,
                    "The set lists an arena that was taken down.", day(7), false},
                   {id("8a000000-0000-4000-8000-000000000002"), training::SubjectKind::arena, "ola-old-drill",
                    "Old drill", training::NoticeAction::deleted, std::nullopt, day(3), true}};

  // Keyed by the full English sentence, so it must match the first notice's reason character for
  // character.
  state.notice_reasons = {
      {"pl", {{"The set lists an arena that was taken down.", "Zestaw zawiera arenę, która została usunięta."}}},
      {"de", {{"The set lists an arena that was taken down.", "Das Set enthält eine Arena, die entfernt wurde."}}},
      {"ru", {{"The set lists an arena that was taken down.", "В наборе есть арена, которую удалили."}}},
      {"uk", {{"The set lists an arena that was taken down.", "У наборі є арена, яку видалили."}}}};

  state.teams = all_teams();
  // Maps each invite code to its team, and so has to run after the teams are filled in. A team
  // without a code is skipped; two teams with the same code would leave only the later one
  // reachable.
  for (const auto& t : state.teams)
    if (t.invite_code) state.invites[*t.invite_code] = t.id;
  state.tickets = tickets();
  state.matches = player_matches();
  state.valve = valve::ValveLink{valve::ValveLinkStatus::active, 12, day(6), day(1)};
  state.faceit = faceit::FaceitAccount{"4c1f-sample", "ola", "https://www.faceit.com/en/players/ola", 7, 1512,
                                       faceit::FaceitSyncStatus::active, 24, day(6), day(1)};

  auto& c = state.creator;
  c.platforms = {{creators::CreatorPlatform::twitch, true, creators::MetricKind::followers, 500, std::nullopt},
                 {creators::CreatorPlatform::kick, true, creators::MetricKind::followers, 300, std::nullopt},
                 {creators::CreatorPlatform::tiktok, false, creators::MetricKind::followers, 1000, std::nullopt}};
  // Stated directly, not worked out from the platforms above.
  c.eligible = false;

  state.courses = courses();
  // The two sections have separate trees and pages, so a slug has to be unique only within its own
  // section.
  state.help["guide"] = guide();
  state.help["support"] = support_pages();
  return state;
}

}  // namespace tovrin::fakes::dev
