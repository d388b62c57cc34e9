// My sets and the set builder, served by the page server's whole stack
// against the fake web service, which records every request.
#include <gtest/gtest.h>

#include "contract/records/record.hpp"
#include "core/caches/notice_cache.hpp"
#include "core/game_art/game_art.hpp"
#include "core/routes/training/tests/page_server.hpp"
#include "core/state/flash.hpp"
#include "core/web/html.hpp"
#include "i18n/locale.hpp"
#include "i18n/texts.hpp"
#include "tests/fakes/fixtures.hpp"

namespace tovrin::core::routes::training::builder {
namespace {

using contract::arenas::ArenaListResponse;
using contract::arenas::ArenaSummary;
using contract::arenas::SetListResponse;
using contract::arenas::SetSummary;
using fakes::FakeResponse;
using fakes::record_response;
using testing::kSet;
using testing::TrainingPages;
namespace samples = fakes::samples;

bool has(const std::string& body, std::string_view text) { return body.find(text) != std::string::npos; }

// toupper is defined for unsigned char values and EOF, hence the cast before the call. The tests
// use this to send ids in capitals and expect them in lower case in the answer.
std::string upper(std::string text) {
  for (auto& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The name is made from the id, so that arenas built here can be told apart on a page.
ArenaSummary arena(std::string id, std::string map) {
  auto a = samples::arena();
  a.id = std::move(id);
  a.name = "Arena " + a.id;
  a.map = std::move(map);
  return a;
}

// Fixture for a signed-in player who owns one set of four arenas. A test replaces the answers of
// the fake service, calls serve(), and then checks the page, the requests recorded and the flash
// left in the state. Answers may also be replaced after serve(), which the tables of cases rely
// on.
class Builder : public TrainingPages {
 protected:
  const std::string me = samples::me().steam.steam_id64;
  const std::string path = "/dashboard/my-sets/" + kSet;
  const std::string service = "/v1/sets/" + kSet;

  // The base has to be set up first, since state and fake are used right after it. One public
  // locale, also set as the player's, keeps the page texts compared below in English.
  void SetUp() override {
    TrainingPages::SetUp();
    state->texts->set_locales(i18n::Locales({{"en", "English", "en", i18n::LocaleStatus::Public, {}, 1}}));
    auto player = samples::me();
    player.locale = "en";
    fake.set("GET", "/v1/me", record_response(player));
    own(R"("ArenaIds":["a","b","c","d"])");
  }

  // The set document, owned by the player: its name, these members, then
  // the service's own, which a save leaves out.
  void own(std::string_view members, std::string_view revision = "7") {
    // The members must not be empty, or two commas would meet. The revision is pasted in as raw
    // JSON, so a caller can pass 1.5 or a quoted "7". With the service's members last, leaving
    // them out of a save moves nothing: Name and ArenaIds keep their places.
    document(R"({"Name":"Aim",)" + std::string(members) + R"(,"Id":")" + kSet + R"(","Revision":)" +
             std::string(revision) + R"(,"Owner":")" + me + "\"}");
  }
  void document(std::string text) { fake.set("GET", service, FakeResponse::json(200, std::move(text))); }
  // Answers the exact query with which the builder looks up one set. The id is overwritten, so a
  // caller fills in just the fields its case is about.
  void summary(SetSummary set) {
    set.id = samples::id(samples::kSetId);
    fake.set_query("GET", "/v1/sets", "ids=" + kSet + "&per_page=1", record_response(SetListResponse{{set}, 1, 1, 1}));
  }
  // No query is named, so the answer serves a lookup by ids whatever ids are asked for.
  void arenas_of_set(std::vector<ArenaSummary> arenas) {
    fake.set("GET", "/v1/arenas", record_response(ArenaListResponse{std::move(arenas), 1, 200, 4}));
  }

  // The bodies of the saves, in the order they were sent; empty when nothing was saved.
  std::vector<std::string> puts() const {
    std::vector<std::string> out;
    for (const auto& r : sent("PUT", service)) out.push_back(r.body);
    return out;
  }
  // Leaves out the reads of the player and of the notices, so that a test compares the reads that
  // belong to the page itself.
  std::vector<std::string> paths_asked() const {
    std::vector<std::string> out;
    for (const auto& r : fake.requests())
      if (r.path != "/v1/me" && r.path != "/v1/me/training/notices")
        out.push_back(r.method + " " + r.path + (r.query.empty() ? "" : "?" + r.query));
    return out;
  }
};

TEST_F(Builder, the_page_reads_the_set_and_its_summary_then_the_finder_and_the_filters) {
  // The spaces around the owner test that the page, too, trims it before comparing it with the
  // player.
  document(R"({"Revision":3,"Owner":"  )" + me + R"(  ","Name":"Aim","ArenaIds":[]})");
  serve();
  auto page = get(path);
  ASSERT_EQ(page.status, 200) << page.body;
  auto asked = paths_asked();
  // The two reads of the first step may arrive in either order, so they are sorted before the
  // comparison. The next two are sorted apart from them: that keeps the check that the finder and
  // the filters are asked after the set and its summary.
  std::sort(asked.begin(), asked.begin() + 2);
  EXPECT_EQ(std::vector<std::string>(asked.begin(), asked.begin() + 2),
            (std::vector<std::string>{"GET " + service, "GET /v1/sets?ids=" + kSet + "&per_page=1"}));
  std::vector<std::string> second(asked.begin() + 2, asked.end());
  std::sort(second.begin(), second.end());
  EXPECT_EQ(second, (std::vector<std::string>{"GET /v1/arenas?section=published&page=1&per_page=20",
                                              "GET /v1/training/filters"}));
  for (std::string_view text : {"<h1 class=\"page-title\">Aim</h1>", "The set is empty.", "0 arenas",
                                "badge badge-beta\">Private<", "name=\"revision\" value=\"3\"",
                                "role=\"search\" aria-label=\"Add arenas\" data-auto-submit",
                                "/assets/js/builder.js"})
    EXPECT_TRUE(has(page.body, text)) << text;
  // The script that keeps unsaved settings across the other actions finds them so.
  EXPECT_TRUE(has(page.body, "<form method=\"post\" action=\"" + path +
                                 "\" class=\"card flex flex-col gap-4\" data-settings>"));
  // An empty set has no list, no move forms and nothing to group.
  EXPECT_FALSE(has(page.body, "data-set-items"));
  EXPECT_FALSE(has(page.body, "data-move"));
  EXPECT_FALSE(has(page.body, "group-by-map"));
}

// The section in the query is a wish: the team section needs a set with a team, and the player's
// own arenas can't be searched for a team set. In both cases the finder asks for the published
// section and keeps the other filters, such as q=dust and page=2.
TEST_F(Builder, the_finder_asks_for_the_section_the_set_may_search) {
  serve();
  struct Case {
    bool team;
    std::string query;
    std::string asked;
  } cases[] = {
      {false, "?section=team&q=dust&page=2", "section=published&q=dust&page=2&per_page=20"},
      {false, "?section=mine", "section=mine&page=1&per_page=20"},
      {true, "?section=team", "section=team&team=" + std::string(samples::kTeamId) + "&page=1&per_page=20"},
      {true, "?section=mine", "section=published&page=1&per_page=20"},
  };
  for (const auto& c : cases) {
    auto set = samples::set();
    if (c.team) {
      // The owner is someone else, so access rests on may_change in the summary set below.
      document(R"({"Revision":1,"Owner":"someone else","Name":"Team drills","ArenaIds":[]})");
      set.team = contract::teams::TeamRef{samples::id(samples::kTeamId), "Crew"};
      set.may_change = true;
    } else {
      own(R"("ArenaIds":[])");
    }
    summary(set);
    // The same server answers all cases, so the record is emptied to count the requests of this
    // page alone.
    fake.clear_requests();
    auto page = get(path + c.query);
    ASSERT_EQ(page.status, 200) << c.query;
    std::vector<std::string> finder;
    for (const auto& r : sent("GET", "/v1/arenas")) finder.push_back(r.query);
    // The sets here have no arenas, so there is no lookup by ids, and the one request to this path
    // is the finder's search.
    EXPECT_EQ(finder, std::vector<std::string>{c.asked}) << c.query;
    // The builder's forms and the shell's own come back to the page with
    // its query, so that the finder shows the row acted on again.
    if (!c.team) {
      const std::string next = "<input type=\"hidden\" name=\"next\" value=\"" + path;
      // The query stands in an HTML attribute, where & is written as &amp;, so the expected text
      // is escaped the same way.
      const std::string query = web::Html::escape(c.query).take();
      EXPECT_TRUE(has(page.body, "name=\"revision\" value=\"7\">" + next + query + "\">")) << c.query;
      EXPECT_TRUE(has(page.body, "/publish\" data-keep-place=\"publish\">" + next + query + "\">")) << c.query;
      EXPECT_TRUE(has(page.body, "action=\"/editor/open\">" + next + query + "\">")) << c.query;
    }
    if (c.team) {
      // A set of a team goes back to the team's list rather than to My sets, and offers no
      // publishing.
      EXPECT_TRUE(has(page.body, "href=\"/dashboard/team/sets?team=" + std::string(samples::kTeamId) +
                                       "\" class=\"page-back\">Sets</a>"));
      EXPECT_TRUE(has(page.body, "badge badge-muted\">Crew<"));
      EXPECT_TRUE(has(page.body, "name=\"next\" value=\"/dashboard/team/sets?team="));
      EXPECT_FALSE(has(page.body, "/publish\""));
    }
  }
}

TEST_F(Builder, a_set_the_player_may_not_change_a_bad_id_or_revision_is_refused) {
  serve();
  document(R"({"Revision":1,"Owner":"someone else","Name":"Theirs","ArenaIds":[]})");
  auto theirs = samples::set();
  // The document names another owner and the summary grants nothing, so the set is answered as not
  // found instead of forbidden.
  theirs.may_change = false;
  summary(theirs);
  EXPECT_EQ(get(path).status, 404);

  fake.clear_requests();
  // An id that can't be parsed is refused before the set list or the arenas are asked for.
  EXPECT_EQ(get("/dashboard/my-sets/abc").status, 404);
  EXPECT_TRUE(sent("GET", "/v1/sets").empty());
  EXPECT_TRUE(sent("GET", "/v1/arenas").empty());

  // Raw JSON for a fraction, a number one past the 32-bit range and a string. A page without a
  // sound revision could not guard its saves, so it is an error and not a page with a default.
  for (std::string_view revision : {"1.5", "2147483648", "\"7\""}) {
    own(R"("ArenaIds":[])", revision);
    EXPECT_EQ(get(path).status, 500) << revision;
  }
  // A negative revision is a sound integer and reaches the form as it is.
  own(R"("ArenaIds":[])", "-5");
  EXPECT_TRUE(has(get(path).body, "name=\"revision\" value=\"-5\""));
}

TEST_F(Builder, the_page_lists_the_arenas_with_their_moves_and_missing_ones) {
  // The number 7 is no id and is skipped without taking a position. That leaves a, gone, b, a at 0
  // to 3, hence the 4 arenas and gone at index 1. The maps read Mirage, none, Dust2, Mirage, which
  // makes two changes.
  own(R"("ArenaIds":["a",7,"gone","b","a"])");
  arenas_of_set({arena("a", "de_mirage"), arena("b", "de_dust2")});
  serve();
  auto page = get(path);
  ASSERT_EQ(page.status, 200);
  for (std::string_view text : {"4 arenas", "data-index=\"1\" data-item=\"gone\"", "Arena not available",
                                "This order changes the map 2 times.", "action=\"/dashboard/my-sets/" ,
                                "name=\"from\" value=\"3\"><input type=\"hidden\" name=\"to\" value=\"2\"",
                                "hidden data-move", "Group by map", "name=\"next\" value=\"" })
    EXPECT_TRUE(has(page.body, text)) << text;
  // The first row has no move up and the last none down, since those targets lie outside the list.
  EXPECT_FALSE(has(page.body, "name=\"from\" value=\"0\"><input type=\"hidden\" name=\"to\" value=\"-"));
  EXPECT_FALSE(has(page.body, "name=\"from\" value=\"3\"><input type=\"hidden\" name=\"to\" value=\"4\""));

  // Each edit names the row the page comes back to: where the moved arena
  // lands, the row that takes a removed one's place (the one before the
  // last), the list when the only one goes.
  const std::string move = "action=\"" + path + "/move\" data-keep-place=\"";
  const std::string remove = "action=\"" + path + "/remove\" data-keep-place=\"";
  const std::string from = "\"><input type=\"hidden\" name=\"from\" value=\"";
  const std::string index = "\"><input type=\"hidden\" name=\"index\" value=\"";
  // Removing the last of four, at index 3, leaves rows 0 to 2, so the page comes back to item-2;
  // removing the first comes back to item-0, where the next arena has moved up. The moves name
  // their targets: 0 goes to item-1 and 3 to item-2.
  for (const std::string& text : {std::string("data-item=\"a\" id=\"item-0\" data-keep-place>"),
                                  std::string("id=\"items\" data-keep-place>"), move + "item-1" + from + "0\"",
                                  move + "item-2" + from + "3\"", remove + "item-0" + index + "0\"",
                                  remove + "item-2" + index + "3\""})
    EXPECT_TRUE(has(page.body, text)) << text;
  own(R"("ArenaIds":["a"])");
  EXPECT_TRUE(has(get(path).body, remove + "items" + index + "0\""));
}

TEST_F(Builder, a_move_saves_the_whole_document_without_the_services_members) {
  // The service's members stand on both sides of the player's, so the saved body shows them gone
  // and Extra moved to the front.
  document(std::string(R"({"Id":")") + kSet + R"(","Revision":7,"Owner":")" + me +
           R"(","Name":"Aim","ArenaIds":["a","b","c","d"],"Arenas":[],"Mode":"x","Extra":{"k":1}})");
  serve();
  // The id in the path is given in capitals; the way back spells it in lower case.
  auto moved = post("/dashboard/my-sets/" + upper(kSet) + "/move", "from=0&to=2&revision=7");
  EXPECT_EQ(moved.status, 303);
  EXPECT_EQ(moved.header("location"), path);
  auto saves = sent("PUT", service);
  ASSERT_EQ(saves.size(), 1u);
  // The revision is sent as a quoted entity tag, which lets the service refuse a save made from an
  // outdated page.
  EXPECT_EQ(saves[0].header("if-match"), "\"7\"");
  EXPECT_EQ(saves[0].body, R"({"Extra":{"k":1},"Name":"Aim","ArenaIds":["b","c","a","d"]})");
  EXPECT_EQ(state->take_flash(), std::nullopt);

  // A move to the same place, or to 4 in a list whose last index is 3, changes nothing: the player
  // goes back as usual and no save is sent.
  EXPECT_EQ(post(path + "/move", "from=1&to=1&revision=7").status, 303);
  EXPECT_EQ(post(path + "/move", "from=0&to=4").status, 303);
  EXPECT_EQ(sent("PUT", service).size(), 1u);
  // The document still says revision 7, yet -1 is sent: the tag comes from the form, the state the
  // player saw, and not from the document just read.
  EXPECT_EQ(post(path + "/move", "from=0&to=1&revision=-1&next=" + path + "%3Fq%3Ddust").header("location"),
            path + "?q=dust");
  EXPECT_EQ(sent("PUT", service).back().header("if-match"), "\"-1\"");
  // A form without a revision counts as revision 0.
  EXPECT_EQ(post(path + "/move", "from=1&to=0").status, 303);
  EXPECT_EQ(sent("PUT", service).back().header("if-match"), "\"0\"");
  EXPECT_EQ(post("/dashboard/my-sets/abc/move", "from=0&to=1").status, 404);
}

// The fake's document doesn't change with a save, so each row starts from a, b, c. A missing index
// reads as 0 and removes a, while an empty, negative or repeated one is refused. An index past the
// end is no error: nothing is saved.
TEST_F(Builder, remove_takes_the_position_given_and_refuses_bad_numbers_before_reading) {
  own(R"("ArenaIds":["a","b","c"])");
  serve();
  struct Case {
    std::string body;
    int status;
    std::optional<std::string> saved;
  } cases[] = {
      {"index=2&revision=7", 303, R"({"Name":"Aim","ArenaIds":["a","b"]})"},
      {"index=3&revision=7", 303, std::nullopt},
      {"revision=7", 303, R"({"Name":"Aim","ArenaIds":["b","c"]})"},
      {"index=-1", 422, std::nullopt},
      {"index=", 422, std::nullopt},
      {"index=1&index=2", 422, std::nullopt},
      {"revision=2147483648", 422, std::nullopt},
  };
  for (const auto& c : cases) {
    fake.clear_requests();
    auto reply = post(path + "/remove", c.body);
    EXPECT_EQ(reply.status, c.status) << c.body;
    EXPECT_EQ(puts(), c.saved ? std::vector<std::string>{*c.saved} : std::vector<std::string>{}) << c.body;
    // The refusal must come from the form alone, before the document is asked for.
    if (c.status == 422) {
      EXPECT_TRUE(sent("GET", service).empty()) << c.body;
    }
  }
}

TEST_F(Builder, grouping_orders_by_first_seen_map_and_skips_an_order_already_grouped) {
  own(R"("ArenaIds":["a","b","c","d"])");
  arenas_of_set({arena("a", "m1"), arena("b", "m2"), arena("c", "m1"), arena("d", "m2")});
  serve();
  // By first appearance m1 takes a and c, then m2 takes b and d, so a, b, c, d becomes a, c, b, d.
  EXPECT_EQ(post(path + "/group-by-map", "revision=7").status, 303);
  EXPECT_EQ(puts(), std::vector<std::string>{R"({"Name":"Aim","ArenaIds":["a","c","b","d"]})"});
  // The maps are looked up by the ids of the set in one request; %2C is the comma between them.
  EXPECT_EQ(sent("GET", "/v1/arenas").back().query, "ids=a%2Cb%2Cc%2Cd&per_page=200");

  // Grouping this order gives the same order again, so a save would only raise the revision for
  // nothing.
  own(R"("ArenaIds":["a","c","b","d"])");
  fake.clear_requests();
  EXPECT_EQ(post(path + "/group-by-map", "revision=7").status, 303);
  EXPECT_TRUE(puts().empty());
}

TEST_F(Builder, adding_appends_once_and_tells_when_the_arena_is_in_the_set) {
  own(R"("ArenaIds":["a","b"])");
  serve();
  EXPECT_EQ(post(path + "/add", "arena=c&revision=7").header("location"), path);
  EXPECT_EQ(puts(), std::vector<std::string>{R"({"Name":"Aim","ArenaIds":["a","b","c"]})"});
  // take_flash also clears the flash, so each check sees what the last request left and nothing
  // older.
  EXPECT_EQ(state->take_flash(), std::nullopt);
  fake.clear_requests();
  EXPECT_EQ(post(path + "/add", "arena=a&revision=7").status, 303);
  EXPECT_EQ(state->take_flash(), web::Flash("set-flash-arena-already"));
  // Without an arena there is nothing to add, and the player goes back without a message.
  EXPECT_EQ(post(path + "/add", "revision=7").status, 303);
  EXPECT_EQ(state->take_flash(), std::nullopt);
  EXPECT_TRUE(puts().empty());
}

// The flash key is error- and the code with its dot turned into a hyphen. The status 429 gives the
// rate-limit message whatever the code. Codes are compared with their case, so a capital A makes
// the first one unknown, and unknown codes end as a server error without a flash.
TEST_F(Builder, a_refused_save_comes_back_as_a_flash_only_for_the_listed_codes) {
  serve();
  struct Case {
    FakeResponse answer;
    int status;
    std::optional<web::Flash> flash;
  } cases[] = {
      {FakeResponse::problem(409, "arena.revision_moved_on"), 303, web::Flash("error-arena-revision_moved_on")},
      {FakeResponse::problem(429, "anything"), 303, web::Flash("error-rate_limited")},
      {FakeResponse::problem(403, "set.not_owner"), 303, web::Flash("error-set-not_owner")},
      {FakeResponse::problem(409, "Arena.revision_moved_on"), 500, std::nullopt},
      {FakeResponse::problem(409, "set.other"), 500, std::nullopt},
  };
  for (auto& c : cases) {
    fake.set("PUT", service, c.answer);
    auto reply = post(path + "/move", "from=0&to=1&revision=7&next=" + path);
    EXPECT_EQ(reply.status, c.status) << c.flash.value_or(web::Flash("none")).key;
    if (c.status == 303) {
      EXPECT_EQ(reply.header("location"), path);
    }
    EXPECT_EQ(state->take_flash(), c.flash);
  }
  // The next page shows the flash in English.
  fake.set("PUT", service, FakeResponse::problem(409, "arena.revision_moved_on"));
  // The flash is not taken here, so that it is still there for the page read next.
  ASSERT_EQ(post(path + "/move", "from=0&to=1&revision=7").status, 303);
  EXPECT_TRUE(has(get(path).body, "This arena has changed in the meantime."));
}

TEST_F(Builder, the_description_count_counts_what_a_save_keeps) {
  serve();
  // The count must agree with the limit applied on saving, or the page would show room that a save
  // refuses. Each emoji is four bytes and two UTF-16 units but one character, and %C2%A0 is a
  // no-break space, which is trimmed like an ordinary one.
  struct Case {
    std::string typed;  // form-encoded
    std::string_view count;
  } cases[] = {
      {"abc+++%0D%0A%0D%0A", ">3 of 280 characters<"},             // trimmed
      {"%F0%9F%98%80%F0%9F%98%80", ">2 of 280 characters<"},       // characters, not UTF-16 units
      {"a%0D%0Ab", ">3 of 280 characters<"},                        // a line break is one
      {"+%C2%A0+", ">0 of 280 characters<"},                        // white space alone keeps nothing
  };
  for (const auto& c : cases) {
    // A refused name shows the description as typed.
    auto refused = post(path, "name=&description=" + c.typed + "&revision=7");
    EXPECT_EQ(refused.status, 422);
    EXPECT_TRUE(has(refused.body, c.count)) << c.typed;
  }
}

TEST_F(Builder, bad_settings_show_every_message_with_the_values_as_typed) {
  serve();
  // One character over the limit of 280.
  std::string description(281, 'd');
  // The field random_order is sent with an empty value and still comes back checked: its presence
  // decides, not its value.
  auto refused = post(path, "name=&description=" + description + "&repeat=0&skip_after=100&random_order=&revision=7");
  EXPECT_EQ(refused.status, 422);
  for (std::string_view text :
       {"The name takes 1 to 80 characters.", "The description takes at most 280 characters.",
        "Enter a number from 1 to 99.", "Enter a number from 0 to 99.", "name=\"repeat\" value=\"0\"",
        "name=\"skip_after\" value=\"100\"", "name=\"random_order\" checked",
        // The typed description's count, and its text for the page script to count on.
        "<span data-count data-count-other=\"{count} of 280 characters\">281 of 280 characters</span>"})
    EXPECT_TRUE(has(refused.body, text)) << text;
  // Each message stands under its own field.
  for (const std::string& text :
       {std::string("name=\"name\" value=\"\" data-stored=\"Aim\" maxlength=\"80\" required><p "
                    "class=\"field-error\">The name takes"),
        ">" + description + "</textarea><p class=\"field-error\">The description takes",
        std::string("name=\"repeat\" value=\"0\" data-stored=\"1\" min=\"1\" max=\"99\" inputmode=\"numeric\"><p "
                    "class=\"field-error\">Enter a number from 1 to 99."),
        std::string("name=\"skip_after\" value=\"100\" data-stored=\"0\" min=\"0\" max=\"99\" inputmode=\"numeric\"><p "
                    "class=\"field-error\">Enter a number from 0 to 99.")})
    EXPECT_TRUE(has(refused.body, text)) << text;
  // Beside what was typed, each field names the stored value, which the
  // page script keeps a later draft against.
  for (std::string_view text : {"name=\"description\" rows=\"3\" maxlength=\"280\" data-stored=\"\">",
                                "name=\"random_order\" checked data-stored=\"\">", "name=\"endless\" data-stored=\"\">"})
    EXPECT_TRUE(has(refused.body, text)) << text;
  // Here the values in the fields are the stored ones, so the extra attribute would say the same
  // again.
  EXPECT_FALSE(has(get(path).body, "data-stored")) << "a page of the stored settings names them once";
  EXPECT_TRUE(puts().empty());

  // The name is sound once trimmed, but the repeat is not. The form then shows the name with its
  // spaces, as typed, not in the form a save would keep.
  auto spaced = post(path, "name=%20Aim%20&repeat=x");
  EXPECT_EQ(spaced.status, 422);
  EXPECT_TRUE(has(spaced.body, "name=\"name\" value=\" Aim \""));
  EXPECT_EQ(post("/dashboard/my-sets/abc", "name=").status, 404);
  // A field sent twice is refused rather than one of the two being picked.
  EXPECT_EQ(post(path, "name=a&name=b").status, 422);
  EXPECT_TRUE(puts().empty());
}

TEST_F(Builder, sound_settings_are_saved_with_their_flash) {
  // After the settings are applied the order is Name, ArenaIds, Endless, Id, Revision, Owner,
  // Description, RandomOrder, Repeat, AutoSkipAfter. Leaving out Id puts AutoSkipAfter in its
  // place, Revision gives way to Repeat and Owner to RandomOrder, so Description ends up last.
  own(R"("ArenaIds":["a"],"Endless":true)");
  serve();
  // The form has no endless field, since a browser does not send an unchecked box; the stored true
  // must become false. %2B3 is +3 and reads as 3.
  auto saved = post(path, "name=%20New%20&description=&repeat=%2B3&skip_after=&random_order=on&revision=7&next=" + path);
  EXPECT_EQ(saved.status, 303);
  EXPECT_EQ(saved.header("location"), path);
  // The members the settings add stand last; the save moves them into the
  // places of the service's members it leaves out.
  EXPECT_EQ(puts(), std::vector<std::string>{R"({"Name":"New","ArenaIds":["a"],"Endless":false,"AutoSkipAfter":0,)"
                                             R"("Repeat":3,"RandomOrder":true,"Description":""})"});
  EXPECT_EQ(state->take_flash(), web::Flash("builder-flash-saved"));
  // A name alone is enough: the other fields fall back to their defaults. This flash is left for
  // the page below to show.
  ASSERT_EQ(post(path, "name=Aim").status, 303);
  EXPECT_TRUE(has(get(path).body, "Saved."));
}

TEST_F(Builder, publishing_refusals_show_the_page_or_a_flash_and_a_bad_answer_is_no_success) {
  own(R"("ArenaIds":["a","b"])");
  arenas_of_set({arena("a", "m1"), arena("b", "m1")});
  serve();
  const std::string publish = service + "/publish";
  // Built by hand because the refusal carries the ids in its meta, from which the page marks its
  // rows. The content type is replaced below, so that the answer counts as a problem document.
  auto blocked = FakeResponse::json(
      409, R"({"type":"about:blank","title":"t","status":409,"code":"set.unknown_arenas","meta":{"ids":["b"]}})");
  blocked.headers[0].second = "application/problem+json";
  fake.set("POST", publish, blocked);
  // This refusal is answered with the page itself, not a redirect, because the marks on the rows
  // would be lost on the way. Only b was named, so the row of a stays unmarked.
  auto page = post(path + "/publish", "next=" + path);
  EXPECT_EQ(page.status, 409);
  EXPECT_TRUE(has(page.body, "the marked arenas are not published"));
  EXPECT_TRUE(has(page.body, "class=\"set-item set-item-blocked\" data-index=\"1\" data-item=\"b\""));
  EXPECT_FALSE(has(page.body, "class=\"set-item set-item-blocked\" data-index=\"0\""));
  EXPECT_EQ(state->take_flash(), std::nullopt);

  // The code counts before the status here: the service answers 429, yet the page comes with 409
  // and the text for this code. With another code, in the table below, 429 gives the rate-limit
  // message.
  fake.set("POST", publish, FakeResponse::problem(429, "set.changes_required"));
  auto withdrawn = post(path + "/publish", "");
  EXPECT_EQ(withdrawn.status, 409);
  EXPECT_TRUE(has(withdrawn.body, "Staff unpublished this set."));

  // A success must bring the set's record. An empty 204 can't confirm it, so the player is sent to
  // the offline page and no flash claims that the set is published.
  fake.set("POST", publish, FakeResponse::empty(204));
  auto empty = post(path + "/publish", "next=" + path);
  EXPECT_EQ(empty.status, 303);
  EXPECT_TRUE(empty.header("location").value_or("").starts_with("/offline")) << empty.header("location").value_or("");
  EXPECT_EQ(state->take_flash(), std::nullopt);

  // The way back follows the rule of the other edits: the builder's own path with a query is kept,
  // while a longer path, the list of sets or an empty value leads to the plain builder. That holds
  // for refusals as well as for success.
  struct Case {
    FakeResponse answer;
    std::string next;
    std::string location;
    web::Flash flash;
  } cases[] = {
      {record_response(samples::set()), path + "?q=dust", path + "?q=dust", web::Flash("builder-flash-published")},
      {record_response(samples::set()), path + "/add", path, web::Flash("builder-flash-published")},
      {FakeResponse::problem(429, "set.invalid"), "/dashboard/my-sets", path, web::Flash("error-rate_limited")},
      {FakeResponse::problem(409, "set.in_team_library"), "", path, web::Flash("error-set-in_team_library")},
  };
  for (auto& c : cases) {
    fake.set("POST", publish, c.answer);
    auto reply = post("/dashboard/my-sets/" + upper(kSet) + "/publish", "next=" + c.next);
    EXPECT_EQ(reply.status, 303) << c.next;
    EXPECT_EQ(reply.header("location"), c.location) << c.next;
    EXPECT_EQ(state->take_flash(), c.flash) << c.next;
  }
  // The code that becomes a flash after a refused save is not among those expected from
  // publishing, so it ends as an error.
  fake.set("POST", publish, FakeResponse::problem(403, "set.not_owner"));
  EXPECT_EQ(post(path + "/publish", "").status, 500);
  EXPECT_EQ(state->take_flash(), std::nullopt);
  // Publishing sends neither a document nor a revision, so it can't conflict with an edit through
  // If-Match.
  for (const auto& r : sent("POST", publish)) {
    EXPECT_EQ(r.body, "");
    EXPECT_FALSE(r.header("if-match"));
  }
}

TEST_F(Builder, withdrawing_and_deleting_make_one_call_and_go_back) {
  serve();
  auto withdrawn = post(path + "/unpublish", "next=" + path);
  EXPECT_EQ(withdrawn.header("location"), path);
  EXPECT_EQ(state->take_flash(), web::Flash("builder-flash-unpublished"));
  // The same code is a plain message when publishing with 429 or when creating a set, but
  // withdrawing does not expect it and fails without a flash.
  fake.set("POST", service + "/unpublish", FakeResponse::problem(409, "set.invalid"));
  EXPECT_EQ(post(path + "/unpublish", "").status, 500);
  EXPECT_EQ(state->take_flash(), std::nullopt);

  // The builder is gone after a deletion, so the way back is another page: a path on this site is
  // followed, and an empty value leads to My sets. A value with two leading slashes would be read
  // by a browser as another host and is dropped too.
  struct Case {
    std::string body;
    std::string location;
  } cases[] = {
      {"next=/dashboard/sets", "/dashboard/sets"},
      {"", "/dashboard/my-sets"},
      {"next=//evil.example", "/dashboard/my-sets"},
  };
  for (const auto& c : cases) {
    auto deleted = post(path + "/delete", c.body);
    EXPECT_EQ(deleted.status, 303) << c.body;
    EXPECT_EQ(deleted.header("location"), c.location) << c.body;
    EXPECT_EQ(state->take_flash(), web::Flash("my-sets-flash-deleted")) << c.body;
  }
  EXPECT_EQ(sent("DELETE", service).size(), 3u);
  fake.clear_requests();
  // One request has a bad id, the other a bad id and a repeated field: the second gets 422, so the
  // form is checked before the id.
  EXPECT_EQ(post("/dashboard/my-sets/abc/delete", "").status, 404);
  EXPECT_EQ(post("/dashboard/my-sets/abc/publish", "next=a&next=b").status, 422);
  EXPECT_TRUE(sent("DELETE", service).empty());
}

TEST_F(Builder, deleting_marks_the_sets_own_notices_read_and_its_old_link_says_it_is_gone) {
  using contract::training::NoticeAction;
  using contract::training::OwnerNotice;
  using contract::training::OwnerNoticeListResponse;
  using contract::training::SubjectKind;
  const std::string other_set = std::string(samples::kOfficialSetId);
  auto notice = [](std::string_view id, SubjectKind kind, std::string subject) {
    auto n = samples::notice();
    n.id = samples::id(id);
    n.kind = kind;
    n.subject_id = std::move(subject);
    return n;
  };
  // The id is in capitals, so the match with the set has to ignore case.
  const auto about_it = notice("8a000000-0000-4000-8000-000000000001", SubjectKind::set, upper(kSet));
  const auto other = notice("8a000000-0000-4000-8000-000000000002", SubjectKind::set, other_set);
  // The subject is the set's own id but the kind is an arena, so this notice must stay unread:
  // kind and id both have to match.
  const auto arena = notice("8a000000-0000-4000-8000-000000000003", SubjectKind::arena, kSet);
  const std::string read_path = "/v1/me/training/notices/read";
  serve();
  struct Case {
    std::vector<OwnerNotice> listed;
    std::vector<std::string> read;  // the bodies sent to mark notices read
  } cases[] = {
      {{other, about_it, arena}, {R"({"ids":["8a000000-0000-4000-8000-000000000001"]})"}},
      // Nothing of this set: no call, which without ids would mark every notice read.
      {{other, arena}, {}},
      {{}, {}},
  };
  for (const auto& c : cases) {
    fake.set("GET", "/v1/me/training/notices", record_response(OwnerNoticeListResponse{c.listed, 1, 20, c.listed.size()}));
    // The cached notices are dropped, otherwise the deletion would work from the list of the case
    // before.
    state->notices->forget();
    fake.clear_requests();
    auto deleted = post(path + "/delete", "");
    EXPECT_EQ(deleted.status, 303);
    EXPECT_EQ(state->take_flash(), web::Flash("my-sets-flash-deleted"));
    std::vector<std::string> read;
    for (const auto& r : sent("POST", read_path)) read.push_back(r.body);
    EXPECT_EQ(read, c.read) << c.listed.size();
  }

  // The service refuses to mark them: the set is deleted all the same.
  fake.set("GET", "/v1/me/training/notices", record_response(OwnerNoticeListResponse{{about_it}, 1, 20, 1}));
  // Marking the notices comes second to the deletion, so its failure must change neither the way
  // back nor the flash.
  fake.set("POST", read_path, FakeResponse::problem(503, "service.unavailable"));
  state->notices->forget();
  auto deleted = post(path + "/delete", "");
  EXPECT_EQ(deleted.header("location"), "/dashboard/my-sets");
  EXPECT_EQ(state->take_flash(), web::Flash("my-sets-flash-deleted"));

  // A notice still listed, whose set the service no longer has: its link
  // leads to My sets with the reason, in the app's frame, and so does a
  // refused settings post for it; a set of another player stays not found.
  fake.set("GET", service, FakeResponse::problem(404, "set.not_found"));
  auto gone = get(path);
  EXPECT_EQ(gone.status, 303);
  EXPECT_EQ(gone.header("location"), "/dashboard/my-sets");
  EXPECT_EQ(state->take_flash(), web::Flash("error-set-not_found"));
  // The empty name would be refused with 422, but the missing set is found out first and decides
  // the answer.
  auto refused = post(path, "name=&revision=7");
  EXPECT_EQ(refused.header("location"), "/dashboard/my-sets");
  auto my_sets = get("/dashboard/my-sets");
  EXPECT_EQ(my_sets.status, 200);
  EXPECT_TRUE(has(my_sets.body, "This set does not exist or is no longer available.")) << my_sets.body;
  // The document exists again but belongs to someone else, which is answered with 404 and without
  // the redirect of a deleted set.
  document(R"({"Revision":1,"Owner":"someone else","Name":"Theirs","ArenaIds":[]})");
  auto theirs = samples::set();
  theirs.may_change = false;
  summary(theirs);
  EXPECT_EQ(get(path).status, 404);
}

TEST_F(Builder, adding_from_an_arena_row_saves_the_chosen_set_or_makes_a_new_one) {
  const std::string add = "/dashboard/arenas/" + std::string(samples::kArenaSlug) + "/add-to-set";
  own(R"("ArenaIds":["a"])");
  fake.set("GET", "/v1/arenas", record_response(ArenaListResponse{{samples::arena()}, 1, 24, 1}));
  serve();
  // This form carries no revision. The save below sends the 7 just read from the document, unlike
  // the builder's forms, which send the one they were shown with.
  auto added = post(add, "set=" + upper(kSet) + "&next=/dashboard/sets/" + kSet);
  EXPECT_EQ(added.header("location"), "/dashboard/sets/" + kSet);
  EXPECT_EQ(state->take_flash(), web::Flash("set-flash-arena-added"));
  auto saves = sent("PUT", service);
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0].header("if-match"), "\"7\"");
  EXPECT_EQ(saves[0].body, R"({"Name":"Aim","ArenaIds":["a",")" + std::string(samples::kArenaSlug) + "\"]}");

  // The word new makes a set named after the arena and holding it. The next value starts with two
  // slashes and is dropped, so the player lands on the list of sets.
  auto created = post(add, "set=new&next=//evil");
  EXPECT_EQ(created.header("location"), "/dashboard/sets");
  EXPECT_EQ(state->take_flash(), web::Flash("set-flash-created"));
  auto posted = sent("POST", "/v1/sets");
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].body, R"({"Name":")" + samples::arena().name + R"(","ArenaIds":[")" +
                                std::string(samples::kArenaSlug) + "\"]}");

  // The word is compared with its case, so New is taken for an id, and no set has it.
  EXPECT_EQ(post(add, "set=New").status, 404);
  // Without a sound revision there is nothing to guard the save with, so it ends as an error and
  // the count of saves stays at one.
  own(R"("ArenaIds":["a"])", "1.5");
  EXPECT_EQ(post(add, "set=" + kSet).status, 500);
  EXPECT_EQ(sent("PUT", service).size(), 1u);
}

// Takes over the fixture unchanged, so that the tests of the list page run as a suite of their
// own.
class MySets : public Builder {};

// A game that has the picture of de_mirage only.
class MirageArt final : public ports::GameArtSource {
 public:
  // The build is part of the picture's address, as b=1.40, so a new build of the game gives a new
  // address and an older cached picture is not used for it.
  std::optional<std::string> build() const override { return "1.40"; }
  std::optional<std::string> map_art(const std::string& map) const override {
    if (map == "de_mirage") return "png";
    return std::nullopt;
  }
  std::optional<ports::RadarImage> radar(const std::string&) const override { return std::nullopt; }
  std::optional<std::string> radar_level(const std::string&, const std::string&) const override {
    return std::nullopt;
  }
  std::optional<std::filesystem::path> install_root() const override { return std::nullopt; }
};

TEST_F(MySets, both_lists_show_the_map_picture_where_the_game_has_it) {
  // Put in place before serve(), so that the pages are built with this source and not with the one
  // of the fixture.
  state->game_art = std::make_shared<game_art::GameArt>(std::make_shared<MirageArt>(), std::nullopt);
  auto mine = samples::set();
  mine.owner = me;
  mine.name = "Built one";
  mine.maps = {"de_mirage"};
  auto kept = samples::set();
  kept.name = "Saved one";
  kept.saved = true;
  // The game has no picture of this map, so the saved set must fall back to a tile.
  kept.maps = {"de_nuke"};
  fake.set_query("GET", "/v1/sets", "section=mine&sort=name&page=1&per_page=200",
                 record_response(SetListResponse{{mine}, 1, 200, 1}));
  fake.set_query("GET", "/v1/sets", "section=saved&sort=name&page=1&per_page=200",
                 record_response(SetListResponse{{kept}, 1, 200, 1}));
  serve();
  auto page = get("/dashboard/my-sets");
  ASSERT_EQ(page.status, 200);
  // The player's own sets come first on the page, so the picture must stand before the name of the
  // saved set.
  const auto picture = page.body.find("src=\"/game/maps/de_mirage/art.png?b=1.40\"");
  ASSERT_NE(picture, std::string::npos);
  EXPECT_LT(picture, page.body.find("Saved one"));
  EXPECT_EQ(page.body.find("/game/maps/de_nuke/"), std::string::npos);
  // The saved set's card keeps its tile.
  const auto tile = page.body.find("class=\"map-tile\"");
  ASSERT_NE(tile, std::string::npos);
  EXPECT_GT(tile, picture);
  // A second tile would mean that the set with a picture got one as well.
  EXPECT_EQ(page.body.find("class=\"map-tile\"", tile + 1), std::string::npos);
}

TEST_F(MySets, the_page_reads_both_lists_whole_and_shows_their_cards) {
  auto mine = samples::set();
  mine.owner = me;
  mine.name = "Built one";
  auto kept = samples::set();
  kept.name = "Saved one";
  kept.saved = true;
  kept.owner_name = "Ola";
  fake.set_query("GET", "/v1/sets", "section=mine&sort=name&page=1&per_page=200",
                 record_response(SetListResponse{{mine}, 1, 200, 1}));
  fake.set_query("GET", "/v1/sets", "section=saved&sort=name&page=1&per_page=200",
                 record_response(SetListResponse{{kept}, 1, 200, 1}));
  serve();
  // The list has neither pages nor a choice of order, so both parameters are ignored and the
  // queries below stay the same.
  auto page = get("/dashboard/my-sets?page=3&sort=recommended");
  ASSERT_EQ(page.status, 200);
  auto asked = queries("/v1/sets");
  // The two lists may be asked for in either order.
  std::sort(asked.begin(), asked.end());
  EXPECT_EQ(asked, (std::vector<std::string>{"section=mine&sort=name&page=1&per_page=200",
                                             "section=saved&sort=name&page=1&per_page=200"}));
  for (std::string_view text : {"Built one", "Saved one", "By Ola", "Your set", "The sets you have built",
                                "action=\"/dashboard/my-sets\"", "name=\"next\" value=\"/dashboard/my-sets\""})
    EXPECT_TRUE(has(page.body, text)) << text;
  EXPECT_LT(page.body.find("Built one"), page.body.find("Saved one"));

  // One failed list doesn't take the page down: the other is still shown.
  fake.set_query("GET", "/v1/sets", "section=mine&sort=name&page=1&per_page=200", FakeResponse::empty(500));
  auto failed = get("/dashboard/my-sets");
  EXPECT_EQ(failed.status, 200);
  EXPECT_TRUE(has(failed.body, "Saved one"));
  EXPECT_FALSE(has(failed.body, "Built one"));
  // A refused sign-in is no ordinary failure, so no page may be shown with both lists merely
  // absent.
  fake.set_query("GET", "/v1/sets", "section=saved&sort=name&page=1&per_page=200",
                 FakeResponse::problem(401, "auth.required"));
  EXPECT_NE(get("/dashboard/my-sets").status, 200);
}

TEST_F(MySets, creating_sends_the_trimmed_name_and_opens_its_builder) {
  // The service may answer with the id in capitals; the builder's address is still written in
  // lower case.
  fake.set("POST", "/v1/sets", FakeResponse::json(201, R"({"id":")" + upper(kSet) + R"(","revision":1})"));
  serve();
  auto made = post("/dashboard/my-sets", "name=%20%20Aim%20%20");
  EXPECT_EQ(made.status, 303);
  EXPECT_EQ(made.header("location"), path);
  auto posted = sent("POST", "/v1/sets");
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].body, R"({"Name":"Aim","ArenaIds":[]})");
  EXPECT_EQ(state->take_flash(), std::nullopt);

  // One character too many: the form comes back with the message and the name as typed, so the
  // player can shorten it.
  auto long_name = post("/dashboard/my-sets", "name=" + std::string(81, 'a'));
  EXPECT_EQ(long_name.status, 422);
  EXPECT_TRUE(has(long_name.body, "value=\"" + std::string(81, 'a') + "\""));
  EXPECT_TRUE(has(long_name.body, "The name takes 1 to 80 characters."));
  // The name is trimmed before it is measured, so spaces alone make it empty. The count below
  // shows that neither refused name reached the service.
  EXPECT_EQ(post("/dashboard/my-sets", "name=%20%20").status, 422);
  EXPECT_EQ(sent("POST", "/v1/sets").size(), 1u);
  std::string wide;
  // %C3%A9 is one letter of two bytes, so 160 bytes make a name of 80 characters, which is
  // allowed.
  for (int i = 0; i < 80; ++i) wide += "%C3%A9";
  EXPECT_EQ(post("/dashboard/my-sets", "name=" + wide).status, 303);
  EXPECT_EQ(sent("POST", "/v1/sets").size(), 2u);

  fake.set("POST", "/v1/sets", FakeResponse::problem(422, "set.invalid"));
  // The next value is not followed after a refusal: the player returns to My sets, where the form
  // is.
  auto refused = post("/dashboard/my-sets", "name=Aim&next=/dashboard/sets");
  EXPECT_EQ(refused.header("location"), "/dashboard/my-sets");
  EXPECT_EQ(state->take_flash(), web::Flash("error-set-invalid"));
  // This answer names the set but has status 200 and no revision. It is not taken as a set that
  // was made, so the player goes to the offline page instead of a builder.
  fake.set("POST", "/v1/sets", FakeResponse::json(200, R"({"id":")" + kSet + R"("})"));
  EXPECT_EQ(post("/dashboard/my-sets", "name=Aim").status, 303);
  EXPECT_TRUE(post("/dashboard/my-sets", "name=Aim").header("location").value_or("").starts_with("/offline"));
}

// Follows each redirect to its end. A check of the location alone would not notice an address that
// no page answers.
TEST_F(MySets, the_roads_that_lead_here_now_arrive) {
  serve();
  // A copied set and a new team set open their builders.
  auto copied = post("/dashboard/sets/" + kSet + "/copy", "");
  ASSERT_EQ(copied.status, 303);
  EXPECT_EQ(get(*copied.header("location")).status, 200);
  auto team_set = post("/dashboard/team/sets/new", "team=" + std::string(samples::kTeamId) + "&name=Drills");
  ASSERT_EQ(team_set.status, 303);
  EXPECT_EQ(get(*team_set.header("location")).status, 200);
  // The edit link of an own set, and the "My sets" entry of the navigation.
  auto list = get("/dashboard/community");
  EXPECT_TRUE(has(list.body, "href=\"/dashboard/my-sets\""));
  EXPECT_EQ(get("/dashboard/my-sets").status, 200);
  // The set page's add-to-set menu.
  auto add = post("/dashboard/arenas/" + std::string(samples::kArenaSlug) + "/add-to-set",
                  "set=" + kSet + "&next=/dashboard/sets/" + kSet);
  EXPECT_EQ(add.status, 303);
  EXPECT_EQ(add.header("location"), "/dashboard/sets/" + kSet);
}

}  // namespace
}  // namespace tovrin::core::routes::training::builder
