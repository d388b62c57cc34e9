// The academy's pure helpers: the help tree's rows, the course card's
// texts, the main button's lesson, the programme's open modules, and the
// progress post's two body encodings.
#include <gtest/gtest.h>

#include "core/content/launcher_media.hpp"
#include "core/routes/academy/academy.hpp"
#include "core/routes/academy/help.hpp"
#include "core/routes/academy/lesson.hpp"
#include "core/tests/english.hpp"

namespace tovrin::core::routes::academy {
namespace {

namespace records = tovrin::content;
using core::testing::english;

// The number fills the last twelve digits with leading zeros, so uuid(7) ends in 000000000007. The
// buffer holds the 36 characters of the text and the closing zero. The parsed value is
// dereferenced straight away, so n must not be negative: the minus sign would take the place of a
// digit.
common::Uuid uuid(int n) {
  char text[37];
  std::snprintf(text, sizeof text, "00000000-0000-4000-8000-%012d", n);
  return *common::Uuid::parse(text);
}

// The title is derived from the slug ("a" gives "T a"), so a test only has to choose slugs and
// nesting.
records::PageTreeItem item(std::string slug, std::vector<records::PageTreeItem> children = {}) {
  return {slug, "T " + slug, std::nullopt, std::move(children)};
}

TEST(HelpTree, rows_walk_depth_first_and_mark_every_entry_of_the_current_slug) {
  // a > (b > (c > (d > (e > f)))), then g; "c" twice, once at the top.
  auto deep = item("a", {item("b", {item("c", {item("d", {item("e", {item("f")})})})})});
  // The slug is compared exactly: the nested "c" and the one at the top both become current, while
  // the capital "C" does not.
  const auto tree = TreeNode::build({deep, item("c"), item("C")}, "c");
  // The rows reach their slugs through row.node, so the tree is kept in a variable of its own for
  // as long as the list is read.
  const auto list = rows(tree);
  std::vector<std::string> order, classes, marked;
  for (const auto& row : list) {
    order.push_back(row.node->slug);
    classes.push_back(depth_class(row.depth));
    // Slug and depth are joined so that the two rows named "c" can be told apart: the nested one
    // gives "c2", the one at the top "c0".
    if (row.node->current) marked.push_back(row.node->slug + std::to_string(row.depth));
  }
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "c", "C"}));
  // The class stops at 3: "d", "e" and "f" lie three, four and five levels down and all share
  // help-depth-3, so a deeper tree needs no further styles.
  EXPECT_EQ(classes, (std::vector<std::string>{"help-depth-0", "help-depth-1", "help-depth-2", "help-depth-3",
                                               "help-depth-3", "help-depth-3", "help-depth-0", "help-depth-0"}));
  EXPECT_EQ(marked, (std::vector<std::string>{"c2", "c0"}));
  EXPECT_TRUE(rows({}).empty());
}

TEST(CourseCard, durations_round_up_to_whole_minutes) {
  // Seconds go up to the next full minute with one minute as the least, so 0 and 59 both read 1
  // min and 61 reads 2 min. Hours are split off after the rounding: 3541 seconds become 60 minutes
  // and therefore "1 h 0 min", not "60 min".
  const struct {
    std::uint32_t seconds;
    const char* text;
  } cases[] = {{0, "1 min"},      {59, "1 min"},         {60, "1 min"},          {61, "2 min"},
               {3540, "59 min"},  {3541, "1 h 0 min"},   {3660, "1 h 1 min"},    {5400, "1 h 30 min"}};
  for (const auto& c : cases) EXPECT_EQ(course_duration(english(), c.seconds), c.text) << c.seconds;
}

TEST(CourseCard, progress_shows_once_started_and_its_bar_never_passes_100) {
  const web::Lang lang{"en", "", nullptr, nullptr};
  records::CourseCard card;
  card.slug = "aim";
  card.title = "Aim";
  card.lesson_count = 1;
  // Progress appears once a lesson is completed or a last lesson is known: 0 of 3 has no bar, but
  // 0 of 3 with "l2" has one at 0 percent. 1 of 3 gives 33, 7 of 5 is held at 100, and a total of
  // 0 gives 0 instead of a division by zero. The text keeps the raw counts even where the bar is
  // held. The resume link leads to the last lesson, else to the course page.
  const struct {
    std::uint32_t done, total;
    std::optional<std::string> last;
    std::optional<std::uint32_t> percent;
    const char* text;
    const char* resume;
  } cases[] = {
      {0, 3, std::nullopt, std::nullopt, "", "/dashboard/academy/aim"},
      {0, 3, "l2", 0, "0 of 3 completed", "/dashboard/academy/aim/l2"},
      {1, 3, std::nullopt, 33, "1 of 3 completed", "/dashboard/academy/aim"},
      {7, 5, std::nullopt, 100, "7 of 5 completed", "/dashboard/academy/aim"},
      {2, 0, std::nullopt, 0, "2 of 0 completed", "/dashboard/academy/aim"},
  };
  for (const auto& c : cases) {
    card.progress = {c.done, c.total, c.last};
    const auto view = CardView::make(english(), lang, card);
    EXPECT_EQ(view.resume_href, c.resume);
    // Both sides must agree on whether there is progress before the view's value is dereferenced
    // below. A case without a percent ends at the continue, so its empty text is never compared.
    ASSERT_EQ(view.progress.has_value(), c.percent.has_value()) << c.done << "/" << c.total;
    if (!c.percent) continue;
    EXPECT_EQ(view.progress->percent, *c.percent);
    EXPECT_EQ(view.progress->text, c.text);
  }
  EXPECT_EQ(CardView::make(english(), lang, card).lessons, "1 lesson");
  // Zero takes the plural form, as the singular is for exactly one lesson.
  card.lesson_count = 0;
  EXPECT_EQ(CardView::make(english(), lang, card).lessons, "0 lessons");
  EXPECT_FALSE(CardView::make(english(), lang, card).cover);
  // Only the id of the cover matters here, since the address is the program's own "/media/" route
  // followed by that id; the other fields stay at their defaults.
  card.cover = records::MediaRef{};
  card.cover->id = uuid(7);
  card.instructor = "Ola";
  const auto view = CardView::make(english(), lang, card);
  EXPECT_EQ(view.cover, "/media/" + uuid(7).text());
  EXPECT_EQ(view.instructor, "Instructor: Ola");
}

TEST(Programme, lesson_rows_read_minutes_and_seconds) {
  // Minutes are not folded into hours, unlike in the course card: 3600 seconds read 60:00. Seconds
  // always take two digits, so 125, which is 2 * 60 + 5, reads 2:05.
  const struct {
    std::uint32_t seconds;
    const char* text;
  } cases[] = {{0, "0:00"}, {59, "0:59"}, {60, "1:00"}, {125, "2:05"}, {3600, "60:00"}, {5999, "99:59"}};
  for (const auto& c : cases) EXPECT_EQ(lesson_duration(c.seconds), c.text);
}

// Builds a course from slugs and done marks alone. Lesson ids count from 1 through the whole
// course and do not restart in each module, so with the modules {a}, {b}, {c} the id uuid(2) is
// lesson "b". The slug also serves as the lesson's title.
records::CourseDetail course_of(std::vector<std::vector<std::pair<const char*, bool>>> modules) {
  records::CourseDetail course;
  course.card.slug = "aim";
  int n = 0;
  for (const auto& lessons : modules) {
    // The number in the title is the count of modules added so far, so the titles run M0, M1 and
    // on.
    records::ModuleView module{"M" + std::to_string(course.modules.size()), {}};
    for (const auto& [slug, done] : lessons) module.lessons.push_back({uuid(++n), slug, slug, std::nullopt, done});
    course.modules.push_back(module);
  }
  return course;
}

TEST(MainButton, leads_to_the_unfinished_last_lesson_else_the_first_unfinished_else_the_first) {
  // The last lesson wins only while it is unfinished; otherwise the search runs through the
  // modules in order, so with "a" and "c" done it finds "b". The label is "start" when nothing is
  // completed and no last lesson is known, or when every lesson is done, and "continue" in the
  // other cases. Modules without lessons count the same as no modules.
  const struct {
    std::vector<std::vector<std::pair<const char*, bool>>> modules;
    std::uint32_t completed;
    std::optional<std::string> last;
    const char* lesson;  // none: no button
    const char* label;
  } cases[] = {
      {{{{"a", false}, {"b", false}}}, 0, std::nullopt, "a", "academy-start"},
      {{{{"a", false}, {"b", false}}}, 2, std::nullopt, "a", "academy-continue"},
      {{{{"a", true}}, {{"b", false}, {"c", false}}}, 1, "c", "c", "academy-continue"},
      // A finished or unknown last lesson: the first unfinished one.
      {{{{"a", true}}, {{"b", false}, {"c", true}}}, 2, "c", "b", "academy-continue"},
      {{{{"a", true}, {"b", false}}}, 1, "zz", "b", "academy-continue"},
      // All done: the first lesson, and the course starts over.
      {{{{"a", true}}, {{"b", true}}}, 2, "b", "a", "academy-start"},
      {{{}, {}}, 0, std::nullopt, nullptr, nullptr},
      {{}, 0, std::nullopt, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    auto course = course_of(c.modules);
    // The total stays 3 in each case, so the all-done case reads 2 of 3: its "start" label cannot
    // come from comparing the two counts.
    course.card.progress = {c.completed, 3, c.last};
    // A course without lessons gives a null pointer here, which action takes as it is and answers
    // with no button.
    const auto* next = next_lesson(course);
    const auto button = action(course.card, next);
    if (!c.lesson) {
      EXPECT_FALSE(next);
      EXPECT_FALSE(button);
      continue;
    }
    ASSERT_TRUE(next);
    EXPECT_EQ(next->slug, c.lesson);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->label, c.label);
    EXPECT_EQ(button->href, std::string("/dashboard/academy/aim/") + c.lesson);
  }
}

TEST(Programme, opens_the_modules_holding_the_open_lesson_else_the_first) {
  const web::Lang lang{"en", "", nullptr, nullptr};
  auto course = course_of({{{"a", false}}, {{"b", false}}, {{"c", false}}});
  // From here on lesson "b", with the id uuid(2), stands in both the second and the third module,
  // so a single open id has to open two of them.
  course.modules[2].lessons.push_back(course.modules[1].lessons[0]);  // one lesson in two modules
  auto open_flags = [&](std::optional<common::Uuid> open) {
    std::vector<bool> out;
    for (const auto& row : modules(lang, "aim", course.modules, open, std::nullopt)) out.push_back(row.open);
    return out;
  };
  EXPECT_EQ(open_flags(std::nullopt), (std::vector<bool>{true, false, false}));
  // An id that no module holds falls back to the first module, just as a missing id does, so the
  // programme is not shown fully closed.
  EXPECT_EQ(open_flags(uuid(99)), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(open_flags(uuid(2)), (std::vector<bool>{false, true, true}));
  // The links use the slug passed in, not the course's own "aim". The last argument marks the
  // current lesson by id, so "c" is marked and its neighbour "b" in the same module is not.
  const auto rows = modules(lang, "other-slug", course.modules, uuid(3), uuid(3));
  EXPECT_EQ(rows[2].lessons[0].href, "/dashboard/academy/other-slug/c");
  EXPECT_TRUE(rows[2].lessons[0].current);
  EXPECT_FALSE(rows[2].lessons[1].current);
  EXPECT_FALSE(rows[0].lessons[0].duration);
  EXPECT_TRUE(modules(lang, "aim", {}, uuid(1), std::nullopt).empty());
}

TEST(ProgressBody, json_takes_whole_seconds_within_32_bits_and_nothing_else) {
  using B = ProgressBody;
  // The position must be written as plain digits from 0 to 4294967295: 1e2 is refused although it
  // equals 100, and 4294967296 is one too many. Null counts as not given, and unknown members are
  // passed over. A repeated member, text after the object or a top level that is no object refuses
  // the whole body. "{}" reads as a body with nothing set, while an empty text does not read at
  // all. The return value is taken unchecked here, as "/a" shows; return_path judges it later.
  const struct {
    const char* body;
    std::optional<B> read;
  } cases[] = {
      {R"({"position_seconds":42})", B{42, std::nullopt, std::nullopt}},
      {R"( {"completed":true,"position_seconds":4294967295,"x":[1]} )", B{4294967295u, true, std::nullopt}},
      {R"({"position_seconds":null,"completed":null,"return":"/a"})", B{std::nullopt, std::nullopt, "/a"}},
      {R"({"completed":false})", B{std::nullopt, false, std::nullopt}},
      {R"({})", B{}},
      {R"({"position_seconds":-1})", std::nullopt},
      {R"({"position_seconds":1.5})", std::nullopt},
      {R"({"position_seconds":1e2})", std::nullopt},
      {R"({"position_seconds":"42"})", std::nullopt},
      {R"({"position_seconds":4294967296})", std::nullopt},
      {R"({"completed":"true"})", std::nullopt},
      {R"({"return":5})", std::nullopt},
      {R"({"completed":true,"completed":false})", std::nullopt},
      {R"({"position_seconds":1} x)", std::nullopt},
      {R"([1])", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto read = read_json_progress(c.body);
    ASSERT_EQ(read.has_value(), c.read.has_value()) << c.body;
    if (!read) continue;
    EXPECT_EQ(read->position_seconds, c.read->position_seconds) << c.body;
    EXPECT_EQ(read->completed, c.read->completed) << c.body;
    EXPECT_EQ(read->back, c.read->back) << c.body;
  }
}

TEST(ProgressBody, forms_take_digits_true_or_false_and_each_field_once) {
  using B = ProgressBody;
  // Values are decoded first: %2B7 becomes "+7" and reads as 7, and the bare plus in "a+b" becomes
  // a space. An empty body is a valid form with nothing set, unlike in JSON, but an empty position
  // is refused. The marks are case-sensitive, and a field given twice is refused even when both
  // values agree.
  const struct {
    const char* body;
    std::optional<B> read;
  } cases[] = {
      {"completed=true&return=%2Fdashboard%2Facademy%2Fc%2Fl", B{std::nullopt, true, "/dashboard/academy/c/l"}},
      {"position_seconds=%2B7&other=1", B{7, std::nullopt, std::nullopt}},
      {"position_seconds=4294967295&return=a+b", B{4294967295u, std::nullopt, "a b"}},
      {"", B{}},
      {"position_seconds=", std::nullopt},
      {"position_seconds=4294967296", std::nullopt},
      {"position_seconds=-1", std::nullopt},
      {"position_seconds=1.5", std::nullopt},
      {"completed=yes", std::nullopt},
      {"completed=True", std::nullopt},
      {"completed=true&completed=true", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto read = read_form_progress(c.body);
    ASSERT_EQ(read.has_value(), c.read.has_value()) << c.body;
    if (!read) continue;
    EXPECT_EQ(read->position_seconds, c.read->position_seconds) << c.body;
    EXPECT_EQ(read->completed, c.read->completed) << c.body;
    EXPECT_EQ(read->back, c.read->back) << c.body;
  }
}

TEST(ProgressBody, the_encoding_follows_the_exact_form_type_and_forms_return_only_into_the_academy) {
  EXPECT_TRUE(is_form_post("application/x-www-form-urlencoded"));
  EXPECT_TRUE(is_form_post("application/x-www-form-urlencoded; charset=UTF-8"));
  // These all fall to the JSON reader, a missing type included. The comparison is case-sensitive,
  // and after the name only parameters behind a semicolon may follow, so one letter less or one
  // control character more is no match.
  for (std::optional<std::string_view> type :
       {std::optional<std::string_view>{}, std::optional<std::string_view>{"application/json"},
        std::optional<std::string_view>{"text/plain;charset=UTF-8"},
        std::optional<std::string_view>{"APPLICATION/X-WWW-FORM-URLENCODED"},
        std::optional<std::string_view>{"application/x-www-form-urlencode"},
        std::optional<std::string_view>{"application/x-www-form-urlencoded\x01"}})
    EXPECT_FALSE(is_form_post(type)) << type.value_or("(none)");

  // A path is kept only when it begins with "/dashboard/academy/" and has no double slash, either
  // at its start or further in. A full address fails because it does not begin with that path,
  // even though it contains it. "/dashboard/academy" without the closing slash fails too, but the
  // fallback is that very address.
  const struct {
    std::optional<std::string> back;
    const char* path;
  } cases[] = {
      {std::nullopt, "/dashboard/academy"},
      {"/dashboard/academy/c/l", "/dashboard/academy/c/l"},
      {"/dashboard/academy/", "/dashboard/academy/"},
      {"/dashboard/academy", "/dashboard/academy"},
      {"//x", "/dashboard/academy"},
      {"/dashboard/academy//x", "/dashboard/academy"},
      {"/dashboard/matches", "/dashboard/academy"},
      {"https://x.example/dashboard/academy/c", "/dashboard/academy"},
  };
  for (const auto& c : cases) EXPECT_EQ(return_path(c.back), c.path) << c.back.value_or("(none)");
}

TEST(Sources, are_written_compactly_in_the_service_order) {
  // Without a video both members are still written, so a reader finds an empty list and a null
  // instead of missing names.
  EXPECT_EQ(to_json(sources_of(std::nullopt)), R"({"sources":[],"poster":null})");
  records::MediaRef video;
  video.id = uuid(1);
  video.kind = records::MediaKind::Video;
  // The quote inside the first address shows that values are escaped; written raw, it would end
  // the JSON string early.
  video.sources = {{"1080p", "https://v/1\"x"}, {"480p", "https://v/2"}};
  EXPECT_EQ(to_json(sources_of(video)),
            R"({"sources":[{"quality":"1080p","url":"https://v/1\"x"},{"quality":"480p","url":"https://v/2"}],"poster":null})");
  // The poster comes from the video's own url field, and the member is null until that is set.
  video.url = "https://v/p.jpg";
  // Only the tail from the poster member on is compared, as the sources before it were checked
  // above.
  EXPECT_EQ(to_json(sources_of(video)).substr(to_json(sources_of(video)).find("\"poster\"")),
            R"("poster":"https://v/p.jpg"})");
}

TEST(LauncherMedia, finds_the_first_item_of_the_id_and_the_kind_asked_for) {
  // The three items share one id, so the lookup has to match the kind as well and stop at the
  // first hit: image gives "map" and not "second", and video gives the middle item.
  std::vector<records::MediaRef> media(3);
  media[0].id = uuid(1);  // a picture and a video under one id
  media[0].alt = "map";
  media[0].width = 640;
  media[0].url = "https://storage.example/map.png";
  media[1].id = uuid(1);
  media[1].kind = records::MediaKind::Video;
  media[1].url = "https://cdn.example/poster.jpg";
  media[1].sources = {{"1080p", "https://cdn.example/a.mp4"}, {"480p", "https://cdn.example/b.mp4"}};
  media[2].id = uuid(1);
  media[2].alt = "second";
  const content::LauncherMedia resolver(media);
  const auto image = resolver.image(uuid(1));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->src, "/media/" + uuid(1).text());  // the program's own route, not the storage link
  EXPECT_EQ(image->alt, "map");
  EXPECT_EQ(image->width, 640u);
  EXPECT_FALSE(image->height);
  const auto video = resolver.video(uuid(1));
  ASSERT_TRUE(video);
  EXPECT_EQ(video->poster, "https://cdn.example/poster.jpg");
  ASSERT_EQ(video->sources.size(), 2u);
  EXPECT_EQ(video->sources[1].quality, "480p");
  EXPECT_EQ(video->sources[1].url, "https://cdn.example/b.mp4");
  EXPECT_FALSE(resolver.image(uuid(2)));
  // The span is cut to the picture alone: its id matches, but its kind does not, so no video is
  // found.
  EXPECT_FALSE(content::LauncherMedia(std::span(media).first(1)).video(uuid(1)));
}

}  // namespace
}  // namespace tovrin::core::routes::academy
