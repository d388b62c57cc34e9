/*
 * Checks how JSON bodies become content records, and how a progress request is written back to
 * JSON. Small builders produce a valid body, and the tests append members to it or replace a piece
 * of it, so that a body differs from a good one at the point under test. Together the cases draw
 * the line between an absent member, an explicit null and a wrong value, which the readers treat
 * differently from member to member. Sizes and depths are tested on both sides of their limits.
 */
#include "content/records.hpp"

#include <gtest/gtest.h>

using namespace tovrin::content;
using namespace std::chrono;

namespace {

// A well-formed id, so that a body holding it is not refused on account of the id.
const std::string kId = "0b7e4c1a-0000-4000-8000-000000000001";

// The extra text lands after the last member, so it must start with a comma. Repeating a member
// there makes a duplicate instead of overriding the first one, which is why other tests replace
// text in the result.
std::string page(std::string extra = "", std::string published = "2025-06-01T12:00:00+02:00") {
  return R"({"section":"guide","slug":"start","title":"Start","blocks":[{"id":"p","type":"paragraph","text":"x"}],)"
         R"("locale":"en","locales":["pl"],"version":3,"published_at":")" +
         published + "\"" + extra + "}";
}

std::string card(std::string extra = "") {
  return R"({"slug":"aim","title":"Aim","level":"beginner","lesson_count":0,"duration_seconds":0,)"
         R"("progress":{"completed":7,"total":5})" +
         extra + "}";
}

// The position is pasted in as raw JSON text and not as a number, so a test can pass spellings
// such as 12.5 or 1e3.
std::string lesson(std::string extra = "", std::string position = "95") {
  return R"({"id":")" + kId +
         R"(","course_slug":"aim","course_title":"Aim","slug":"one","title":"One","blocks":[],)"
         R"("position_seconds":)" +
         position + R"(,"completed":false,"modules":[],"locale":"pl")" + extra + "}";
}

}  // namespace

TEST(Records, content_page_reads_with_defaults_and_utc_time) {
  auto read = read_content_page("  " + page() + "\n");
  ASSERT_TRUE(read) << read.error().message;
  EXPECT_EQ(read->section, PageSection::Guide);
  EXPECT_FALSE(read->summary);
  EXPECT_TRUE(read->media.empty());
  // The body's own locale is "en", so the list of locales is kept as sent and need not contain it.
  EXPECT_EQ(read->locales, std::vector<std::string>{"pl"});
  EXPECT_EQ(read->version, 3);
  // 12:00 at an offset of +02:00 is 10:00 in UTC; the offset is applied and not dropped.
  EXPECT_EQ(read->published_at, UtcTime(sys_days{2025y / 6 / 1} + 10h));
  EXPECT_EQ(read->blocks.size(), 1u);

  auto with_media = read_content_page(page(R"(,"summary":null,"media":[{"id":")" + kId +
                                           R"(","kind":"video","alt":"","width":0,"sources":[{"quality":"hd","url":"u"}]}])"));
  ASSERT_TRUE(with_media) << with_media.error().message;
  EXPECT_EQ(with_media->media.at(0).width, 0u);
  EXPECT_FALSE(with_media->media.at(0).height);
  EXPECT_EQ(with_media->media.at(0).sources.at(0).quality, "hd");
  // Cuts the twelve characters of the first version member, comma included, so that the appended
  // -1 is the sole version and not a duplicate. The offset found in a plain page() fits because
  // the extra text comes later in the body. A negative version is accepted.
  EXPECT_TRUE(read_content_page(page(R"(,"version":-1)").replace(page().find("\"version\":3,"), 12, "")));
}

TEST(Records, content_page_refuses_what_breaks_the_rules) {
  // Absent media reads as an empty list, but null media is refused, unlike a null summary. A
  // repeated slug is refused even though both values are strings. Width 0 is valid elsewhere in
  // these tests, while -1 and 4294967296, one past the largest 32-bit unsigned value, are not. A
  // time needs both a clock part and an offset, and its date must exist, so 30 February fails.
  // Text after the closing brace also refuses the body.
  std::string bad[] = {
      page(R"(,"media":null)"),
      page(R"(,"slug":"again")"),
      page(R"(,"media":[{"id":")" + kId + R"(","kind":"audio","alt":""}])"),
      page(R"(,"media":[{"id":")" + kId + R"(","kind":"image"}])"),
      page(R"(,"media":[{"id":"nope","kind":"image","alt":""}])"),
      page(R"(,"media":[{"id":")" + kId + R"(","kind":"image","alt":"","width":-1}])"),
      page(R"(,"media":[{"id":")" + kId + R"(","kind":"image","alt":"","width":4294967296}])"),
      page(R"(,"media":[{"id":")" + kId + R"(","kind":"video","alt":"","sources":[{"quality":"hd"}]}])"),
      page("", "2025-06-01"),
      page("", "2025-06-01T12:00:00"),
      page("", "2025-02-30T12:00:00Z"),
      page("", "6025-01-01T00:00:00Z"),
      page() + "x",
      page() + page(),
      "\"a page\"",
  };
  for (const auto& body : bad) EXPECT_FALSE(read_content_page(body)) << body;
  auto wrong_kind = read_content_page("[]");
  ASSERT_FALSE(wrong_kind);
  // The message has to name the record that was expected, not just report a failure.
  EXPECT_NE(wrong_kind.error().message.find("struct ContentPage"), std::string::npos);
  std::string big_version = page();
  // 2147483648 is one more than the largest signed 32-bit value.
  big_version.replace(big_version.find("\"version\":3"), 11, "\"version\":2147483648");
  EXPECT_FALSE(read_content_page(big_version));
  std::string fraction = page();
  fraction.replace(fraction.find("\"version\":3"), 11, "\"version\":1.5");
  EXPECT_FALSE(read_content_page(fraction));
  std::string section = page();
  // Section names match by exact case, so a capital letter is enough to refuse the page.
  section.replace(section.find("\"guide\""), 7, "\"Guide\"");
  EXPECT_FALSE(read_content_page(section));
}

TEST(Records, page_trees_nest_to_a_bounded_depth) {
  // Builds a chain of pages, one per level, from the innermost outwards; the loop starts at 1
  // because the innermost item is already a level. The outer object and its array are two
  // containers, the first item is the third, and each further level adds an array and an object. A
  // chain of n levels is thus 2n + 1 containers deep, or 2n + 2 with an empty array at the bottom.
  auto tree = [](int levels, bool empty_children_at_bottom) {
    std::string item = empty_children_at_bottom ? R"({"slug":"s","title":"t","children":[]})" : R"({"slug":"s","title":"t"})";
    for (int i = 1; i < levels; ++i) item = R"({"slug":"s","title":"t","children":[)" + item + "]}";
    return R"({"section":"support","pages":[)" + item + "]}";
  };
  auto deep = read_page_tree(tree(63, false));
  ASSERT_TRUE(deep) << deep.error().message;
  EXPECT_TRUE(deep->pages.at(0).children.at(0).children.at(0).summary == std::nullopt);
  // With 63 levels the depth is 127 and passes; the empty array makes it 128, which is refused.
  // With 62 levels and the array it is 126 and passes again.
  EXPECT_FALSE(read_page_tree(tree(63, true)));
  EXPECT_TRUE(read_page_tree(tree(62, true)));
  EXPECT_TRUE(read_page_tree(R"({"section":"legal","pages":[]})"));
  EXPECT_FALSE(read_page_tree(R"({"section":"faq","pages":[]})"));
  EXPECT_FALSE(read_page_tree(R"({"section":"legal","pages":[{"slug":"a","title":"b","children":null}]})"));
  // A wrong type three levels down fails the whole tree; no partial result is returned.
  EXPECT_FALSE(read_page_tree(
      R"({"section":"legal","pages":[{"slug":"a","title":"b","children":[{"slug":"c","title":"d","children":[{"slug":"e","title":5}]}]}]})"));
}

TEST(Records, course_catalogue_reads_cards_strictly) {
  auto catalog = read_course_catalog(R"({"continue_learning":[],"courses":[)" + card(R"(,"subtitle":null,"cover":null,"unknown":{"x":[]})") + "]}");
  ASSERT_TRUE(catalog) << catalog.error().message;
  const CourseCard& read = catalog->courses.at(0);
  EXPECT_FALSE(read.subtitle || read.cover || read.instructor);
  // Seven completed out of five is kept as sent: the reader neither limits the count nor refuses
  // the card.
  EXPECT_EQ(read.progress.completed, 7u);
  EXPECT_EQ(read.progress.total, 5u);
  EXPECT_EQ(message_key(read.level), "academy-level-beginner");
  std::string bad[] = {
      R"({"courses":[]})",
      R"({"continue_learning":[],"courses":[)" + card(R"(,"cover":{"id":")" + kId + R"(","kind":"image"})") + "]}",
      R"({"continue_learning":[],"courses":[{"slug":"a","title":"A","level":"beginner","lesson_count":1,"duration_seconds":1}]})",
      R"({"continue_learning":[],"courses":[)" + card(R"(,"level":"Beginner")") + "]}",
      R"({"continue_learning":[],"courses":[)" + card().replace(card().find("\"duration_seconds\":0"), 20, "\"duration_seconds\":-60") + "]}",
      R"({"continue_learning":[],"courses":[)" + card().replace(card().find("\"duration_seconds\":0"), 20, "\"duration_seconds\":90.5") + "]}",
  };
  for (const auto& body : bad) EXPECT_FALSE(read_course_catalog(body)) << body;
}

TEST(Records, lessons_and_courses_read_their_optional_members) {
  auto plain = read_lesson_view(lesson());
  ASSERT_TRUE(plain) << plain.error().message;
  EXPECT_FALSE(plain->video || plain->prev || plain->next);
  EXPECT_TRUE(plain->media.empty());
  EXPECT_EQ(plain->position_seconds, 95u);
  // Member names are case-sensitive, so "Title" is an unknown member here and its number is
  // ignored instead of clashing with "title".
  auto nulls = read_lesson_view(lesson(R"(,"video":null,"prev":null,"next":{"slug":"two","title":"Two"},"Title":1)"));
  ASSERT_TRUE(nulls) << nulls.error().message;
  EXPECT_EQ(nulls->next->slug, "two");
  EXPECT_TRUE(read_lesson_view(lesson("", "4294967295")));
  // 1e3 equals a whole number but is refused for its spelling; 4294967295 just above is the
  // largest position that passes.
  for (const char* position : {"4294967296", "-1", "12.5", "1e3"}) EXPECT_FALSE(read_lesson_view(lesson("", position))) << position;
  EXPECT_FALSE(read_lesson_view(lesson(R"(,"media":null)")));
  EXPECT_FALSE(read_lesson_view(lesson(R"(,"prev":{"slug":"a","Title":"b"})")));
  EXPECT_FALSE(read_lesson_view(lesson(R"(,"modules":[{"title":"m","lessons":[{"id":"x","slug":"s","title":"t","completed":true}]}])")));

  std::string course = R"({"card":)" + card() +
                       R"(,"description":[],"outcomes":[],"modules":[{"title":"M","lessons":[{"id":")" + kId +
                       R"(","slug":"s","title":"t","duration_seconds":0,"completed":true}]}],"locale":"pl"})";
  auto detail = read_course_detail(course);
  ASSERT_TRUE(detail) << detail.error().message;
  EXPECT_EQ(detail->modules.at(0).lessons.at(0).duration_seconds, 0u);
  std::string no_outcomes = course;
  // The fourteen characters include the comma, so the JSON stays valid and the missing member is
  // what refuses it.
  no_outcomes.erase(no_outcomes.find("\"outcomes\":[],"), 14);
  EXPECT_FALSE(read_course_detail(no_outcomes));

  auto progress = read_progress_view(R"({"position_seconds":10,"completed":true,"course":{"completed":1,"total":2,"last_lesson_slug":"a"}})");
  ASSERT_TRUE(progress) << progress.error().message;
  EXPECT_EQ(progress->course.last_lesson_slug, "a");
}

TEST(Records, progress_request_is_written_compactly) {
  EXPECT_EQ(write_progress_request({95, std::nullopt}), R"({"position_seconds":95,"completed":null})");
  // Unset values are written as null and not left out, which keeps them distinct from the 0 in the
  // next case.
  EXPECT_EQ(write_progress_request({std::nullopt, std::nullopt}), R"({"position_seconds":null,"completed":null})");
  EXPECT_EQ(write_progress_request({0, true}), R"({"position_seconds":0,"completed":true})");
}
