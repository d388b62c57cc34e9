// The development service through the program's own client: what it keeps,
// what it refuses, and whose records each list shows.
#include "tests/fakes/dev_service.hpp"

#include <gtest/gtest.h>

#include "contract/client/api_client.hpp"
#include "contract/http/http.hpp"
#include "tests/fakes/fixtures.hpp"

namespace {

using namespace tovrin::contract;
using tovrin::fakes::DevService;
namespace samples = tovrin::fakes::samples;

// Two sets of other players that the service starts with: the first is published, the second
// private. The tests need both to tell a refused write from a hidden set.
constexpr std::string_view kKubasSet = "44444444-5555-4666-8777-888888888888";
constexpr std::string_view kMartasDraft = "88888888-9999-4aaa-8bbb-cccccccccccc";

// Googletest builds a new fixture for each test, so every test starts with a service of its own
// and no edit carries over. The service is declared before the client because the client is made
// from its address, and members are built in the order declared.
class DevServiceTest : public ::testing::Test {
 protected:
  DevService service{{}};
  ApiClient api = ApiClient::public_client(service.base_url(), "0.0.1").value();
  // The tests act as a signed-in player with this token without redeeming a code first.
  RequestContext ctx = with_token("any-token");

  static RequestContext with_token(std::string token) {
    RequestContext out;
    out.token = std::move(token);
    return out;
  }
  static arenas::SetListQuery in(arenas::ArenaSection section) {
    arenas::SetListQuery out;
    out.section = section;
    return out;
  }
  static arenas::SetListQuery with_ids(std::string ids) {
    arenas::SetListQuery out;
    out.ids = std::move(ids);
    return out;
  }

  // The status and the problem code of a refusal.
  using Refusal = std::pair<std::uint16_t, std::string>;
  // Success, and an error that carries no problem document, both come out as {0, ""}. A comparison
  // with an expected refusal then fails with a readable difference instead of reading through a
  // null pointer.
  template <class T>
  static Refusal refusal(const std::expected<T, ClientError>& result) {
    if (result || !result.error().problem()) return {0, ""};
    return {result.error().problem()->status, result.error().problem()->code};
  }

  std::vector<std::string> names(arenas::SetListQuery query) {
    std::vector<std::string> out;
    auto list = api.sets(ctx, query);
    // EXPECT is used because ASSERT returns without a value and so does not compile in a function
    // that returns one. The check on list below therefore guards the loop, and a failed call gives
    // an empty result with the failure already recorded.
    EXPECT_TRUE(list) << list.error().display();
    if (list)
      for (const auto& s : list->items) out.push_back(s.name);
    return out;
  }
};

// Tries both edges of the length rule: one character and 33 are refused, 32 is accepted. The name
// with spaces around a single letter shows that the length is counted after trimming.
TEST_F(DevServiceTest, a_team_name_outside_2_to_32_characters_is_refused_under_its_field) {
  const auto team = samples::id(samples::kTeamId);
  for (const std::string& refused : {std::string("a"), std::string(" b "), std::string(33, 'x')}) {
    auto result = api.rename_team(ctx, team, teams::TeamRename{refused});
    ASSERT_FALSE(result) << refused;
    const auto* problem = result.error().problem();
    ASSERT_NE(problem, nullptr);
    EXPECT_EQ(problem->status, 422);
    EXPECT_EQ(problem->errors.at("name"), std::vector<std::string>{"name.invalid"}) << refused;
  }
  // The spaces around the name are gone when it is read back, while the space inside it and the
  // Polish letters stay.
  ASSERT_TRUE(api.rename_team(ctx, team, teams::TeamRename{"  Zespół A  "}));
  auto teams = api.my_teams(ctx);
  ASSERT_TRUE(teams);
  EXPECT_EQ(teams->teams.at(0).name, "Zespół A");
  ASSERT_TRUE(api.rename_team(ctx, team, teams::TeamRename{std::string(32, 'x')}));
  // A rename without a value removes the name, which reads back as absent and not as an empty
  // string.
  ASSERT_TRUE(api.rename_team(ctx, team, teams::TeamRename{std::nullopt}));
  EXPECT_EQ(api.my_teams(ctx)->teams.at(0).name, std::nullopt);
}

TEST_F(DevServiceTest, sets_show_in_their_owners_lists_and_refuse_others) {
  // The player's private set is theirs alone; another player's private set
  // is no one else's to see.
  EXPECT_EQ(names(in(arenas::ArenaSection::official)), (std::vector<std::string>{"Aim basics", "Nuke executes"}));
  // The community list is searched for the two private names and not compared as a whole, so other
  // published samples can be added without breaking the test.
  const auto others = names(in(arenas::ArenaSection::community));
  EXPECT_EQ(std::count(others.begin(), others.end(), "Warm-up"), 0);
  EXPECT_EQ(std::count(others.begin(), others.end(), "Marta's draft"), 0);
  const auto own = names(in(arenas::ArenaSection::mine));
  EXPECT_EQ(std::count(own.begin(), own.end(), "Warm-up"), 1);
  // A private set of someone else is answered as not found, so the reply does not reveal that it
  // exists. The published set further down gets 403 for a write, since its existence is no secret.
  EXPECT_EQ(refusal(api.set(ctx, samples::id(kMartasDraft), std::nullopt)), Refusal(404, "set.not_found"));
  EXPECT_TRUE(names(with_ids(std::string(kMartasDraft))).empty());

  // Another player's published set reads, and refuses a write.
  auto kubas = api.set(ctx, samples::id(kKubasSet), std::nullopt);
  ASSERT_TRUE(kubas);
  auto document = std::get<client::SetDocument>(*kubas).document;
  // The document goes back just as it was read, so its content gives no cause for refusal and the
  // owner check is what answers.
  EXPECT_EQ(refusal(api.save_set(ctx, samples::id(kKubasSet), document, 3)),
            Refusal(403, "set.not_owner"));
  EXPECT_EQ(refusal(api.delete_set(ctx, samples::id(kKubasSet))), Refusal(403, "set.not_owner"));
}

// Follows one set through its whole life: made, edited, read, listed, published, found and
// deleted. The steps build on each other, because each save has to name the revision that the one
// before it produced.
TEST_F(DevServiceTest, a_set_keeps_its_edits_at_the_revision_written) {
  auto made = api.create_set(ctx, *json::parse(R"({"Name":"Drills","ArenaIds":[]})"));
  ASSERT_TRUE(made) << made.error().display();
  EXPECT_EQ(refusal(api.create_set(ctx, *json::parse(R"({"Name":"  ","ArenaIds":[]})"))).second, "set.invalid");
  auto edited = *json::parse(R"({"Name":"Drills","ArenaIds":["mirage-a-site","nuke-ramp-control"],"Kept":{"x":1}})");
  auto saved = api.save_set(ctx, made->id, edited, made->revision);
  ASSERT_TRUE(saved) << saved.error().display();
  EXPECT_EQ(saved->revision, made->revision + 1);
  // The same edit is sent again with the revision from before the first save. If the set was made
  // at revision 1, the save moved it to 2, and a second save based on 1 is refused so that it
  // cannot overwrite newer work.
  EXPECT_EQ(refusal(api.save_set(ctx, made->id, edited, made->revision)).second, "arena.revision_moved_on");
  auto unknown = *json::parse(R"({"Name":"Drills","ArenaIds":["no-such-arena"]})");
  // This save names the current revision, so the unknown arena is the only thing left to refuse.
  EXPECT_EQ(refusal(api.save_set(ctx, made->id, unknown, saved->revision)).second, "set.unknown_arenas");

  auto read = api.set(ctx, made->id, std::nullopt);
  ASSERT_TRUE(read);
  const auto& doc = std::get<client::SetDocument>(*read);
  // The tag is the revision number in double quotes, the form of an HTTP entity tag.
  EXPECT_EQ(doc.tag, "\"" + std::to_string(saved->revision) + "\"");
  // The text is compared whole, which also fixes the order of members: Id first, then what the
  // client sent, then Revision and Owner. Kept stands for a member the service has no use for and
  // must still give back unchanged.
  EXPECT_EQ(json::write(doc.document),
            R"({"Id":")" + made->id.text() + R"(","Name":"Drills","ArenaIds":["mirage-a-site","nuke-ramp-control"],)"
            R"("Kept":{"x":1},"Revision":)" + std::to_string(saved->revision) + R"(,"Owner":"76561198000000000"})");
  auto one = with_ids(made->id.text());
  one.per_page = 1;
  auto listed = api.sets(ctx, one);
  ASSERT_TRUE(listed);
  ASSERT_EQ(listed->items.size(), 1u);
  // The client sent only arena ids. The service finds the maps from them, here in the order of the
  // arenas.
  EXPECT_EQ(listed->items[0].maps, (std::vector<std::string>{"de_mirage", "de_nuke"}));
  EXPECT_TRUE(listed->items[0].may_change);

  ASSERT_TRUE(api.publish_set(ctx, made->id));
  auto drills = in(arenas::ArenaSection::community);
  // The search is in lower case and finds Drills, so case does not matter. It comes after
  // publishing because the community list does not show private sets.
  drills.q = "drills";
  EXPECT_EQ(names(drills), std::vector<std::string>{"Drills"});
  ASSERT_TRUE(api.delete_set(ctx, made->id));
  EXPECT_EQ(refusal(api.set(ctx, made->id, std::nullopt)).second, "set.not_found");
}

// An attachment takes three steps in a fixed order: announce it to get a slot, upload the bytes to
// the slot's address, then name the slot in a ticket. The announced size of 5 is the length of the
// text hello.
TEST_F(DevServiceTest, a_ticket_holds_the_attachments_stored_for_it) {
  auto slot = api.announce_support_attachment(ctx, {support::SupportAttachmentKind::logs, "text/plain", 5});
  ASSERT_TRUE(slot) << slot.error().display();
  // The bytes go to the storage port, not through the address the client uses for its other calls.
  EXPECT_TRUE(slot->upload_url.starts_with("http://127.0.0.1:" + std::to_string(service.storage_port()) + "/"));
  support::NewSupportTicket ticket;
  ticket.kind = support::SupportKind::bug;
  ticket.title = "Logs attached";
  ticket.body = "The logs of the failed start.";
  ticket.context.launcher_version = "0.0.1";
  ticket.attachment_ids = {slot->id};
  // The same ticket is refused here and accepted after the upload, so the stored bytes make the
  // difference.
  EXPECT_FALSE(api.create_support_ticket(ctx, ticket)) << "bytes not stored yet";
  ASSERT_TRUE(api.upload_support_attachment(*slot, "text/plain", "hello"));
  EXPECT_FALSE(api.upload_support_attachment(*slot, "text/plain", "hello")) << "a slot takes its bytes once";
  auto made = api.create_support_ticket(ctx, ticket);
  ASSERT_TRUE(made) << made.error().display();
  ASSERT_EQ(made->attachments.size(), 1u);
  EXPECT_EQ(made->attachments[0].size_bytes, 5u);

  ASSERT_TRUE(api.add_support_message(ctx, made->summary.id, {"One more line."}));
  auto thread = api.support_ticket(ctx, made->summary.id);
  ASSERT_TRUE(thread);
  // The ticket's own body counts as the first message, so one added message makes two.
  ASSERT_EQ(thread->messages.size(), 2u);
  EXPECT_EQ(thread->messages[1].body, "One more line.");
  EXPECT_EQ(api.support_tickets(ctx)->tickets.front().id, made->summary.id) << "newest first";
}

// The language is changed with one token and read back through a newly redeemed one, which shows
// that it belongs to the account and not to the session.
TEST_F(DevServiceTest, the_account_keeps_its_language_and_a_signed_out_token_is_refused) {
  EXPECT_EQ(api.me(ctx)->locale, "de");
  me::UpdateMeRequest language;
  language.locale = "xx";
  EXPECT_EQ(refusal(api.update_me(ctx, language)), Refusal(422, "validation.failed"));
  language.locale = "en";
  ASSERT_TRUE(api.update_me(ctx, language));
  auto redeemed = api.launcher_redeem({}, {std::string(samples::kSignInCode), std::string(43, 'v')});
  ASSERT_TRUE(redeemed);
  EXPECT_EQ(redeemed->locale, "en");
  // The second value is the same as in the call that succeeded, so the guessed code is what gets
  // refused.
  EXPECT_FALSE(api.launcher_redeem({}, {"guessed", std::string(43, 'v')}));
  const RequestContext session = with_token(redeemed->token);
  ASSERT_TRUE(api.logout(session));
  // Both a token that was signed out and a request with no token at all get 401.
  EXPECT_EQ(refusal(api.me(session)).first, 401);
  EXPECT_EQ(refusal(api.me({})).first, 401);
}

TEST_F(DevServiceTest, the_filter_labels_come_in_the_language_asked_each_with_its_own_tag) {
  // Works on a copy of the shared context, so the language of one call does not leak into the
  // next. A tag asks for the labels only if they differ from the copy the caller already holds.
  const auto read = [&](std::optional<std::string> language, std::optional<std::string> tag) {
    RequestContext asked = ctx;
    asked.accept_language = std::move(language);
    return api.training_filters(asked, std::move(tag));
  };
  const auto german = read("de-DE,de;q=0.9", std::nullopt);
  ASSERT_TRUE(german) << german.error().display();
  const auto& de = std::get<client::FiltersRead>(*german);
  EXPECT_EQ(de.filters.grenades.at(0).label, "Rauchgranate");
  // The key stays the same in every language and only the label is translated, so code must match
  // on the key. Reading by position also fixes the order of the list.
  EXPECT_EQ(de.filters.techniques.at(3).key, "Jump");
  EXPECT_EQ(de.filters.techniques.at(3).label, "Sprungwurf");
  EXPECT_EQ(de.filters.maps.at(2).label, "Dust II");
  // A language without labels of its own is answered in English, under its tag.
  const auto swedish = read("sv", std::nullopt);
  ASSERT_TRUE(swedish);
  const auto& sv = std::get<client::FiltersRead>(*swedish);
  EXPECT_EQ(sv.filters.grenades.at(0).label, "Smoke");
  EXPECT_NE(sv.tag, de.tag);
  // The tag was issued for a longer language header, yet still matches when plain de is asked: it
  // belongs to the German labels, not to the wording of the request.
  EXPECT_TRUE(std::holds_alternative<client::FiltersNotModified>(*read("de", de.tag)));
  // The German copy's tag does not stand for the Russian labels.
  const auto russian = read("ru", de.tag);
  ASSERT_TRUE(russian);
  ASSERT_TRUE(std::holds_alternative<client::FiltersRead>(*russian));
  EXPECT_EQ(std::get<client::FiltersRead>(*russian).filters.techniques.at(0).label, "Стоя");
}

// The staff's reasons as they wrote them for a player of the language asked.
TEST_F(DevServiceTest, a_notices_reason_comes_in_the_language_asked) {
  const auto reason = [&](std::optional<std::string> language) {
    RequestContext asked = ctx;
    asked.accept_language = std::move(language);
    const auto notices = api.training_notices(asked, 1);
    EXPECT_TRUE(notices);
    // A failed call gives an empty string, which matches none of the expected reasons, so the
    // comparison fails too.
    return notices ? notices->items.at(0).reason.value_or("") : std::string();
  };
  EXPECT_EQ(reason("de-DE,de;q=0.9"), "Das Set enthält eine Arena, die entfernt wurde.");
  EXPECT_EQ(reason("pl"), "Zestaw zawiera arenę, która została usunięta.");
  // Swedish has no text of its own here and falls back to English, as the filter labels do.
  EXPECT_EQ(reason("sv"), "The set lists an arena that was taken down.");
}

}  // namespace

namespace {

TEST_F(DevServiceTest, notices_links_and_lesson_progress_stay_as_changed) {
  auto notices = api.training_notices(ctx, 1);
  ASSERT_TRUE(notices);
  ASSERT_EQ(notices->items.size(), 2u);
  EXPECT_FALSE(notices->items[0].read);
  // An empty request names no notices and marks them all, as the second read shows.
  ASSERT_TRUE(api.mark_notices_read(ctx, {}));
  const auto read = api.training_notices(ctx, 1);
  for (const auto& n : read->items) EXPECT_TRUE(n.read) << n.subject_name;

  ASSERT_TRUE(api.valve_unlink(ctx));
  EXPECT_EQ(api.valve_overview(ctx)->link, std::nullopt);
  // Only the first code differs from the accepted call below: it has two groups where the accepted
  // one has three. The refusal is therefore about that code and not the share code beside it.
  EXPECT_EQ(refusal(api.valve_link(ctx, {"ABCD-1234", "CSGO-a2b3C-d4E5f-G6h7I-j8K9l-MnOpQ"})).second, "validation.failed");
  ASSERT_TRUE(api.valve_link(ctx, {"ABCD-12345-WXYZ", "CSGO-a2b3C-d4E5f-G6h7I-j8K9l-MnOpQ"}));
  EXPECT_EQ(api.valve_overview(ctx)->link->status, valve::ValveLinkStatus::active);
  ASSERT_TRUE(api.faceit_unlink(ctx));
  EXPECT_EQ(api.me_faceit(ctx)->account, std::nullopt);
  // Without a FACEIT link its matches leave the list.
  const auto valve_only = api.my_matches(ctx, {});
  for (const auto& m : valve_only->items) EXPECT_EQ(m.source, matches::MatchSource::valve);
  ASSERT_TRUE(api.faceit_link(ctx));
  // Linking again brings the list back to three matches, so unlinking had only hidden the FACEIT
  // ones.
  EXPECT_EQ(api.my_matches(ctx, {})->items.size(), 3u);

  // Progress goes through the service's JSON as the lesson player sends it.
  auto saved = api.send(api.request(http::Method::Put, "v1/content/lessons/00000000-0000-4000-8000-0000000000c2/progress", ctx)
                            ->json_body(R"({"position_seconds":7,"completed":true})"));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->status, 200);
  // The first two members repeat what was sent. The course totals are added by the service, which
  // counts this lesson as completed: 2 of 5.
  EXPECT_EQ(saved->body, R"({"position_seconds":7,"completed":true,"course":{"completed":2,"total":5,"last_lesson_slug":"holding-an-angle"}})");
}

}  // namespace
