// The builder's work on a set document and its finder's filters, without a
// page server: edits, settings rules, the way back, and the arena search.
#include <gtest/gtest.h>

#include "contract/records/record.hpp"
#include "core/http/extract.hpp"
#include "core/routes/training/builder/access.hpp"
#include "core/routes/training/builder/edits.hpp"
#include "core/routes/training/builder/page.hpp"
#include "core/routes/training/builder/search.hpp"
#include "core/routes/training/sets/actions.hpp"
#include "core/routes/training/tests/support.hpp"

namespace tovrin::core::routes::training::builder {
namespace {

using Ids = std::vector<std::string>;

// value() is taken without a check, so the literals passed here have to be well-formed JSON.
Value doc(std::string_view text) { return contract::json::parse(text).value(); }
// Documents are compared as written text, so the order of their members counts as well as the
// values.
std::string text(const Value& value) { return contract::json::write(value); }

// The parse is dereferenced without a check, so the literal has to be a sound id. kPath spells the
// same id in lower case; the two change together.
const Uuid kId = *Uuid::parse_any("0b6f1c2d-3e4a-4b5c-8d6e-7f8091a2b3c4");
const std::string kPath = "/dashboard/my-sets/0b6f1c2d-3e4a-4b5c-8d6e-7f8091a2b3c4";

// A member of the wrong kind or below its range reads as its default instead of failing: a Name of
// 12 gives "", a Repeat of 0, -3 or 2.5 gives "1", and an AutoSkipAfter of "3" gives "0". A very
// large Repeat is not cut down, so the greatest unsigned 64-bit number comes back digit for digit.
TEST(BuilderEdits, typed_values_come_from_the_document_with_their_defaults) {
  struct Case {
    std::string_view document;
    // The values stand in the order name, description, repeat, skip, random order, endless; the
    // numbers are held as text.
    Typed typed;
  } cases[] = {
      {"{}", {"", "", "1", "0", false, false}},
      {R"({"Name":" \t Aim\n","Description":"  Flicks ","Repeat":0,"AutoSkipAfter":7,"Endless":true})",
       {"Aim", "Flicks", "1", "7", false, true}},
      {R"({"Name":12,"Repeat":-3,"RandomOrder":true})", {"", "", "1", "0", true, false}},
      {R"({"Repeat":2.5,"AutoSkipAfter":"3"})", {"", "", "1", "0", false, false}},
      {R"({"Repeat":18446744073709551615})", {"", "", "18446744073709551615", "0", false, false}},
  };
  for (const auto& c : cases) EXPECT_EQ(Typed::of(doc(c.document)), c.typed) << c.document;
}

// The target is an index in the list once the item has been taken out. Moving 0 to 2 in a, b, c, d
// leaves b, c, d and puts a at index 2, giving b, c, a, d. So 3 is the last sound target for four
// items, and 4 is refused.
TEST(BuilderEdits, moving_puts_the_id_at_its_target_and_refuses_what_changes_nothing) {
  struct Case {
    std::size_t from, to;
    Ids after;  // empty: refused
  } cases[] = {
      {0, 2, {"b", "c", "a", "d"}}, {0, 3, {"b", "c", "d", "a"}}, {3, 0, {"d", "a", "b", "c"}},
      {1, 2, {"a", "c", "b", "d"}}, {2, 2, {}},                   {0, 4, {}},
      {4, 0, {}},
  };
  for (const auto& c : cases) {
    // move_item changes the list in place, so each row starts from a fresh one.
    Ids ids{"a", "b", "c", "d"};
    const bool moved = move_item(ids, c.from, c.to);
    EXPECT_EQ(moved, !c.after.empty()) << c.from << "->" << c.to;
    // A refused move must also leave the list as it was, not merely return false.
    const Ids want = c.after.empty() ? Ids{"a", "b", "c", "d"} : c.after;
    EXPECT_EQ(ids, want) << c.from << "->" << c.to;
  }
  // In an empty list even position 0 is past the end.
  Ids none;
  EXPECT_FALSE(move_item(none, 0, 0));
  EXPECT_FALSE(move_item(none, 0, 1));
}

// Groups stand in the order in which their maps are first seen, and ids keep their order inside a
// group. In the first row M1 gives a, c, then M2 gives b, e. The d without a map comes last
// because it was seen last: in the third row the empty map is seen first and leads. An id that
// occurs twice is kept twice.
TEST(BuilderEdits, grouping_keeps_maps_in_first_seen_order_byte_for_byte) {
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  struct Case {
    // Each pair is an arena id and its map, which is empty when there is none.
    Pairs pairs;
    Ids grouped;
  } cases[] = {
      {{{"a", "M1"}, {"b", "M2"}, {"c", "M1"}, {"d", ""}, {"e", "M2"}}, {"a", "c", "b", "e", "d"}},
      {{{"a", "m2"}, {"b", "m1"}, {"c", "m2"}}, {"a", "c", "b"}},
      {{{"a", ""}, {"b", "m1"}, {"c", ""}}, {"a", "c", "b"}},
      {{{"a", "m"}, {"b", "m"}, {"a", "m"}}, {"a", "b", "a"}},
      {{{"a", "Dust"}, {"b", "dust"}, {"c", "Dust"}}, {"a", "c", "b"}},
      {{}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(group_by_map(c.pairs), c.grouped);
}

TEST(BuilderEdits, settings_rules_report_every_wrong_field_in_order) {
  // Exactly at the limit for a name; a row below adds one x to cross it.
  const std::string eighty(80, 'x');
  std::string two_byte;
  // The letter takes two bytes in UTF-8, so this name has 80 characters but 160 bytes. A limit
  // counted in bytes would refuse it.
  for (int i = 0; i < 80; ++i) two_byte += "é";
  // 280 characters in the field: its line breaks come as CR LF.
  std::string lines;
  // With the closing dd this makes 139 * 2 + 2 = 280 when CR LF counts as one character, though
  // the string holds 419 bytes. One more d gives 281 and is refused.
  for (int i = 0; i < 139; ++i) lines += "d\r\n";
  lines += "dd";
  struct Case {
    std::string name, description, repeat, skip;
    std::vector<std::string_view> wrong;  // the fields, in rule order
    std::uint32_t repeats = 1, skips = 0;
  } cases[] = {
      {"Aim", "", "", "", {}, 1, 0},
      {"  Aim  ", "  d  ", " +5 ", "99", {}, 5, 99},
      {eighty, std::string(280, 'd'), "99", "0", {}, 99, 0},
      {two_byte, "", "1", "", {}, 1, 0},
      {"   ", "", "", "", {"name"}},
      {eighty + "x", "", "", "", {"name"}},
      {"", std::string(281, 'd'), "0", "100", {"name", "description", "repeat", "skip_after"}},
      {"Aim", lines, "", "", {}},
      {"Aim", lines + "d", "", "", {"description"}},
      {"Aim", "", "100", "-1", {"repeat", "skip_after"}},
      {"Aim", "", "2.5", "1 2", {"repeat", "skip_after"}},
      {"Aim", "", "3a", "+", {"repeat", "skip_after"}},
      {"Aim", "", "4294967296", "-0", {"repeat", "skip_after"}},
  };
  for (const auto& c : cases) {
    // The two flags get opposite values, so that mixing up random order and endless would show
    // below. Empty numbers take the defaults 1 and 0 and " +5 " reads as 5, while "-0", a lone "+"
    // and "2.5" are refused.
    auto read = SettingsForm::read(c.name, c.description, true, c.repeat, false, c.skip);
    // Stays empty when the form is sound, so one comparison covers both outcomes.
    std::vector<std::string_view> wrong;
    if (!read)
      for (const auto& e : read.error()) wrong.push_back(e.field);
    EXPECT_EQ(wrong, c.wrong) << c.name.substr(0, 8) << "/" << c.repeat << "/" << c.skip;
    if (read) {
      EXPECT_EQ(read->repeat, c.repeats);
      EXPECT_EQ(read->skip_after, c.skips);
      EXPECT_TRUE(read->random_order);
      EXPECT_FALSE(read->endless);
    }
  }
  // Four wrong fields at once pin the message key that belongs to each; the key for skip_after
  // ends in skip alone.
  auto four = SettingsForm::read("", std::string(281, 'd'), false, "0", false, "100");
  ASSERT_FALSE(four);
  EXPECT_EQ(four.error(), (std::vector<FieldError>{{"name", "builder-error-name"},
                                                   {"description", "builder-error-description"},
                                                   {"repeat", "builder-error-repeat"},
                                                   {"skip_after", "builder-error-skip"}}));
}

// Members already present keep their place, and absent ones are added at the end in the order
// Description, RandomOrder, Repeat, AutoSkipAfter. Extra is no setting and has to come through
// untouched.
TEST(BuilderEdits, settings_and_ids_are_written_in_place_or_at_the_end) {
  auto document = doc(R"({"Endless":true,"Name":"Old","ArenaIds":["a",3,"b"],"Extra":{"k":1}})");
  auto form = SettingsForm::read("  New ", "", false, "", false, "4");
  ASSERT_TRUE(form);
  apply_settings(document, *form);
  // The list is replaced as a whole, so the stray number 3 goes with the old ids.
  set_arena_ids(document, {"b", "a"});
  EXPECT_EQ(text(document),
            R"({"Endless":false,"Name":"New","ArenaIds":["b","a"],"Extra":{"k":1},"Description":"",)"
            R"("RandomOrder":false,"Repeat":1,"AutoSkipAfter":4})");
  auto bare = doc("{}");
  // An empty list is still written, as [], rather than left out.
  set_arena_ids(bare, {});
  EXPECT_EQ(text(bare), R"({"ArenaIds":[]})");
}

// The revision must be written as a plain integer: 12.0 and 1e1 are whole numbers too, yet give
// none. The bounds are those of a signed 32-bit integer, so 2147483647 passes and 2147483648 does
// not.
TEST(BuilderEdits, the_revision_is_a_32_bit_integer_and_the_owner_a_trimmed_steam_id) {
  struct Revision {
    std::string_view document;
    std::optional<std::int32_t> revision;
  } revisions[] = {
      {R"({"Revision":7})", 7},          {R"({"Revision":-5})", -5},
      {R"({"Revision":-2147483648})", -2147483648}, {R"({"Revision":2147483647})", 2147483647},
      {R"({"Revision":2147483648})", std::nullopt}, {R"({"Revision":1.5})", std::nullopt},
      {R"({"Revision":12.0})", std::nullopt},       {R"({"Revision":1e1})", std::nullopt},
      {R"({"Revision":"7"})", std::nullopt},        {"{}", std::nullopt},
  };
  for (const auto& c : revisions) EXPECT_EQ(revision_of(doc(c.document)), c.revision) << c.document;

  // White space around the stored owner is dropped before the comparison. An empty owner matches
  // nobody, not even an empty player id, and a JSON number is not taken for the id it spells.
  struct Owner {
    std::string_view document;
    std::string_view player;
    bool owns;
  } owners[] = {
      {R"({"Owner":"765"})", "765", true},      {R"({"Owner":" 765\n"})", "765", true},
      {R"({"Owner":"7650"})", "765", false},     {R"({"Owner":765})", "765", false},
      {R"({"Owner":""})", "", false},            {R"({"Owner":"  "})", "", false},
      {"{}", "765", false},
  };
  for (const auto& c : owners) EXPECT_EQ(owns(doc(c.document), c.player), c.owns) << c.document;
}

// The next value is followed when it is exactly the builder's path, with or without a query. A
// longer path, a fragment, another set's id or the same id in capitals falls back to the plain
// path.
TEST(BuilderEdits, the_way_back_follows_only_the_builders_own_path) {
  struct Case {
    std::optional<std::string> next;
    std::string target;
  } cases[] = {
      {std::nullopt, kPath},
      {kPath, kPath},
      {kPath + "?q=dust&page=2", kPath + "?q=dust&page=2"},
      {kPath + "/add", kPath},
      {kPath + "#items", kPath},
      {"/dashboard/my-sets/11111111-2222-4333-8444-555555555555", kPath},
      {"//" + kPath, kPath},
      {"dashboard/my-sets", kPath},
      {"/dashboard/my-sets/0B6F1C2D-3E4A-4B5C-8D6E-7F8091A2B3C4", kPath},
      {"", kPath},
  };
  for (const auto& c : cases) {
    auto ending = to_builder(kId, c.next);
    EXPECT_EQ(ending.location, c.target) << c.next.value_or("(none)");
    EXPECT_FALSE(ending.flash);
  }
}

// The order of what remains follows from how gaps are filled. In the third row, taking Revision
// out of Owner, Name, Revision, Repeat leaves Owner, Name, Repeat; taking Owner out then moves
// Repeat to the front, giving Repeat, Name. A value that is no object passes through unchanged.
TEST(BuilderEdits, the_saved_body_drops_the_services_members_moving_the_last_into_each_place) {
  struct Case {
    std::string_view document, body;
  } cases[] = {
      {R"({"Id":"x","Revision":7,"Owner":"me","Name":"Aim","ArenaIds":["a"],"Arenas":[],"Mode":"x","Extra":{"k":1}})",
       R"({"Extra":{"k":1},"Name":"Aim","ArenaIds":["a"]})"},
      {R"({"Name":"Aim","Mode":"x"})", R"({"Name":"Aim"})"},
      {R"({"Owner":"me","Name":"Aim","Revision":1,"Repeat":2})", R"({"Repeat":2,"Name":"Aim"})"},
      {R"({"Name":"Aim"})", R"({"Name":"Aim"})"},
      {"[1]", "[1]"},
  };
  for (const auto& c : cases) EXPECT_EQ(text(sets::saved_body(doc(c.document))), c.body) << c.document;
}

// When a filter is repeated, the last sound value wins: de_Dust2 and de-dust2 are refused, so
// de_dust2 stays. Links leave out what equals the default, while the service is sent the section,
// page and page size in full. Both %2B3, a plus sign, and +3, a space before the digit, read as
// page 3; pages that are no positive 32-bit number read as 1.
TEST(ArenaFinder, reads_its_filters_writes_its_links_and_asks_the_service) {
  const std::string base = "/b";
  struct Case {
    std::optional<std::string_view> query;
    std::string link;  // for page 3
    std::string asked;
  } cases[] = {
      {std::nullopt, "/b?page=3", "section=published&page=1&per_page=20"},
      {"q=%20%20&page=1", "/b?page=3", "section=published&page=1&per_page=20"},
      {"q=smoke+wall&section=community&sort=voted&page=3", "/b?q=smoke+wall&section=community&sort=voted&page=3",
       "section=community&q=smoke+wall&sort=voted&page=3&per_page=20"},
      {"map=de_dust2&map=de_Dust2&map=de-dust2&section=saved", "/b?map=de_dust2&page=3",
       "section=published&map=de_dust2&page=1&per_page=20"},
      {"category=aim,spray", "/b?page=3", "section=published&page=1&per_page=20"},
      {"category=aim&category=spray&sort=voted&sort=name", "/b?category=spray&page=3",
       "section=published&category=spray&page=1&per_page=20"},
      {"page=0", "/b?page=3", "section=published&page=1&per_page=20"},
      {"page=-2", "/b?page=3", "section=published&page=1&per_page=20"},
      {"page=x7", "/b?page=3", "section=published&page=1&per_page=20"},
      {"page=4294967296", "/b?page=3", "section=published&page=1&per_page=20"},
      {"page=%2B3", "/b?page=3", "section=published&page=3&per_page=20"},
      {"page=+3&section=official", "/b?section=official&page=3", "section=official&page=3&per_page=20"},
  };
  for (const auto& c : cases) {
    auto search = ArenaSearch::from_query(c.query);
    // The page of the link comes from the argument, not from the query that was read.
    EXPECT_EQ(search.href(base, 3), c.link) << c.query.value_or("(none)");
    EXPECT_EQ(contract::to_form(search.api_query()), c.asked) << c.query.value_or("(none)");
  }
  EXPECT_EQ(ArenaSearch::from_query("q=x").href(base, 1), "/b?q=x");
  EXPECT_EQ(ArenaSearch::from_query({}).href(base, 1), "/b");
  auto q = ArenaSearch::from_query("q=" + std::string(100, 'a'));
  EXPECT_EQ(q.q.size(), 80u);
  // Ninety two-byte letters are cut to eighty, which leaves 160 bytes: the limit counts
  // characters, so no letter is split.
  std::string wide;
  for (int i = 0; i < 90; ++i) wide += "ö";
  EXPECT_EQ(ArenaSearch::from_query("q=" + http::urlencode_component(wide)).q.size(), 160u);

  // The team's id is set after the query has been read, and is sent along with the team section.
  auto team = ArenaSearch::from_query("section=team");
  team.team = *Uuid::parse_any(fakes::samples::kTeamId);
  EXPECT_EQ(contract::to_form(team.api_query()),
            "section=team&team=" + std::string(fakes::samples::kTeamId) + "&page=1&per_page=20");
  // The id is still set here, but another section must not send it.
  team.section = ArenaSection::community;
  EXPECT_EQ(contract::to_form(team.api_query()), "section=community&page=1&per_page=20");
}

TEST(ArenaFinder, offers_its_selects_with_and_without_the_training_filters) {
  const auto& l10n = testing::english();
  contract::training::TrainingFilters filters;
  // The blank label of de_dust2 is passed over, and the select below shows Dust2, made from the
  // map's id.
  filters.maps = {{"de_mirage", "Mirage"}, {"de_dust2", " "}};
  filters.categories = {{"aim", "Aim"}};
  auto search = ArenaSearch::from_query("map=de_dust2&category=spray&section=mine");

  // Writes a select on one line, as its name and then value=label for each choice, with a star
  // after the chosen value. A choice with an empty value therefore starts with the equals sign.
  auto names = [](const std::vector<views::filters::SelectField>& selects) {
    std::vector<std::string> out;
    for (const auto& s : selects) {
      std::string line(s.name);
      for (const auto& c : s.choices) line += " " + c.value + (c.chosen ? "*" : "") + "=" + c.label;
      out.push_back(line);
    }
    return out;
  };
  // The category spray is not among those offered, so that select has no starred choice at all.
  EXPECT_EQ(names(search.selects(l10n, &filters)),
            (std::vector<std::string>{
                "map =All maps de_mirage=Mirage de_dust2*=Dust2",
                "category =All categories aim=Aim",
                "section published=Official and community official=Official community=Community mine*=My arenas",
                "sort *=Name voted=Top voted"}));
  search.team = *Uuid::parse_any(fakes::samples::kTeamId);
  search.section = ArenaSection::team;
  // Without filters the map and category selects are left out. A set with a team offers the team's
  // section in the place of My arenas.
  EXPECT_EQ(names(search.selects(l10n, nullptr)),
            (std::vector<std::string>{
                "section published=Official and community official=Official community=Community team*=Team",
                "sort *=Name voted=Top voted"}));
}

TEST(BuilderPageRows, rows_mark_missing_and_blocked_arenas_and_count_map_changes) {
  auto arena = [](std::string id, std::string map, std::optional<std::string> category) {
    contract::arenas::ArenaSummary a;
    a.id = std::move(id);
    a.name = "Name " + a.id;
    a.map = std::move(map);
    a.category = std::move(category);
    return a;
  };
  const std::vector<contract::arenas::ArenaSummary> arenas{arena("a", "de_mirage", "aim"), arena("b", "de_dust2", {}),
                                                           arena("c", "", {})};
  const Ids ids{"a", "gone", "b", "a", "c"};
  // No filters are passed, so the map label is made from the id and the category label is the raw
  // category.
  auto rows = item_rows(ids, arenas, nullptr, {"b"});
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0].name, "Name a");
  EXPECT_EQ(rows[0].map_label, "Mirage");
  EXPECT_EQ(rows[0].category_label, "aim");
  EXPECT_FALSE(rows[0].can_up);
  EXPECT_TRUE(rows[0].can_down);
  EXPECT_EQ(rows[0].down_to, 1u);
  EXPECT_EQ(rows[1].name, "gone");
  EXPECT_TRUE(rows[1].missing);
  EXPECT_EQ(rows[1].map_label, "");
  EXPECT_TRUE(rows[2].blocked);
  EXPECT_FALSE(rows[3].blocked);
  // The targets are the neighbouring positions, not ids, so the second a has its own moves, to 2
  // and 4.
  EXPECT_EQ(rows[3].up_to, 2u);
  EXPECT_EQ(rows[3].down_to, 4u);
  EXPECT_FALSE(rows[4].can_down);

  // An id without an arena gets an empty map. map_changes passes over empty maps, otherwise the
  // missing arena would count as further changes.
  auto pairs = with_maps(ids, arenas);
  EXPECT_EQ(pairs[1].second, "");
  // Mirage, (missing), Dust2, Mirage, (no map): two changes.
  EXPECT_EQ(map_changes(pairs), 2u);
  auto one = item_rows({"a"}, arenas, nullptr, {});
  EXPECT_FALSE(one[0].can_up);
  EXPECT_FALSE(one[0].can_down);
}

}  // namespace
}  // namespace tovrin::core::routes::training::builder
