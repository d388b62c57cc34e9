// The help pages, the catalogue and the course page through the page
// server's whole stack against the fake web service.
#include <gtest/gtest.h>

#include "core/routes/academy/tests/academy_pages.hpp"

namespace tovrin::core::routes::academy {
namespace {

using fakes::FakeResponse;
using testing::AcademyPages;
using testing::article;
using testing::card;
using testing::count;
using testing::has;
using testing::lesson_summary;

constexpr std::string_view kGuideTree =
    R"({"section":"guide","pages":[{"slug":"start","title":"Start","children":[{"slug":"servers","title":"Servers"},)"
    R"({"slug":"modes","title":"Modes","children":[]}]},{"slug":"faq","title":"FAQ"}]})";

TEST_F(AcademyPages, the_guide_index_shows_the_first_page_beside_the_whole_tree) {
  fake.set_query("GET", "/v1/content/pages", "section=guide", FakeResponse::json(200, std::string(kGuideTree)));
  fake.set("GET", "/v1/content/pages/guide/start",
           FakeResponse::json(200, article("Installing", "See [prices](/pricing), [far](//x) and [here](#top).", "en",
                                           R"(,"summary":"Get going")")));
  serve();
  auto page = get("/dashboard/guide");
  ASSERT_EQ(page.status, 200) << page.body;
  const auto& calls = fake.requests();
  std::vector<std::string> order;
  for (const auto& r : calls)
    if (r.path.starts_with("/v1/content/")) order.push_back(r.path + "?" + r.query);
  EXPECT_EQ(order, (std::vector<std::string>{"/v1/content/pages?section=guide", "/v1/content/pages/guide/start?"}));
  EXPECT_TRUE(has(page.body, "<title>Installing · How to use qorva · Velmora</title>"));
  EXPECT_TRUE(has(page.body, "<h1 class=\"page-title\">How to use qorva</h1>"));
  EXPECT_TRUE(has(page.body,
                  "<li class=\"help-depth-0\"><a href=\"/dashboard/guide/start\" aria-current=\"page\">Start</a></li>\n"
                  "<li class=\"help-depth-1\"><a href=\"/dashboard/guide/servers\">Servers</a></li>\n"
                  "<li class=\"help-depth-1\"><a href=\"/dashboard/guide/modes\">Modes</a></li>\n"
                  "<li class=\"help-depth-0\"><a href=\"/dashboard/guide/faq\">FAQ</a></li>"));
  EXPECT_EQ(count(page.body, "aria-current=\"page\">"), 2u);  // the article's entry and the menu's guide item
  EXPECT_TRUE(has(page.body, "<h2 class=\"app-heading\">Installing</h2><p class=\"page-lead\">Get going</p>"));
  EXPECT_FALSE(has(page.body, "not available in your language"));
  EXPECT_TRUE(has(page.body, "href=\"https://site.example/pricing\" target=\"_blank\" rel=\"noopener noreferrer\""));
  EXPECT_TRUE(has(page.body, "href=\"#\""));  // a protocol-relative address points nowhere
  EXPECT_TRUE(has(page.body, "href=\"#top\">here"));
}

TEST_F(AcademyPages, a_page_route_checks_its_slug_after_the_tree_and_marks_a_foreign_language) {
  fake.set_query("GET", "/v1/content/pages", "section=guide", FakeResponse::json(200, std::string(kGuideTree)));
  fake.set_query("GET", "/v1/content/pages", "section=support",
                 FakeResponse::json(200, R"({"section":"support","pages":[]})"));
  fake.set("GET", "/v1/content/pages/guide/modes", FakeResponse::json(200, article("Modes", "x", "pl")));
  fake.set("GET", "/v1/content/pages/support/gone", FakeResponse::json(200, article("Gone", "x", "en-GB")));
  fake.set("GET", "/v1/content/pages/guide/missing", FakeResponse::problem(404, "page.not_found"));
  serve();
  for (const char* slug : {"Servers", "a_b", "a.b"}) {
    fake.clear_requests();
    EXPECT_EQ(get(std::string("/dashboard/guide/") + slug).status, 404) << slug;
    EXPECT_EQ(asked("/v1/content/pages"), 1u);
    for (const auto& r : fake.requests()) EXPECT_FALSE(r.path.starts_with("/v1/content/pages/")) << r.path;
  }
  EXPECT_EQ(get("/dashboard/guide/missing").status, 404);

  auto modes = get("/dashboard/guide/modes");
  ASSERT_EQ(modes.status, 200);
  EXPECT_TRUE(has(modes.body, "<a href=\"/dashboard/guide/modes\" aria-current=\"page\">Modes</a>"));
  EXPECT_TRUE(has(modes.body, "</h2></header>\n<p class=\"border border-edge bg-inset px-4 py-3 text-sm "
                              "text-fg-muted\" role=\"status\">This page is not available in your language "
                              "yet.</p>\n<div class=\"cms-content\">"));
  // A support page outside an empty tree is still shown, its list empty.
  auto gone = get("/dashboard/support/gone");
  ASSERT_EQ(gone.status, 200);
  EXPECT_TRUE(has(gone.body, "<ul>\n</ul></nav>") || has(gone.body, "<ul></ul></nav>"));
  EXPECT_TRUE(has(gone.body, "This page is not available in your language yet."));
  EXPECT_TRUE(has(gone.body, "<title>Gone · Support · Velmora</title>"));

  fake.set_query("GET", "/v1/content/pages", "section=guide", FakeResponse::problem(401, "auth.unauthenticated"));
  fake.clear_requests();
  auto signed_out = get("/dashboard/guide/modes");
  EXPECT_EQ(signed_out.status, 303);
  EXPECT_EQ(asked("/v1/content/pages/guide/modes"), 0u);
}

TEST_F(AcademyPages, an_empty_section_or_catalogue_answers_its_coming_soon_page) {
  fake.set_query("GET", "/v1/content/pages", "section=support",
                 FakeResponse::json(200, R"({"section":"support","pages":[]})"));
  fake.set("GET", "/v1/content/courses",
           FakeResponse::json(200, R"({"continue_learning":[)" + card("aim") + R"(],"courses":[]})"));
  serve();
  auto support = get("/dashboard/support");
  EXPECT_EQ(support.status, 200);
  EXPECT_EQ(asked("/v1/content/pages/support/"), 0u);
  EXPECT_TRUE(has(support.body, "<title>Support · Velmora</title>"));
  EXPECT_TRUE(has(support.body, "This section is under construction"));
  auto academy = get("/dashboard/academy");
  EXPECT_EQ(academy.status, 200);
  EXPECT_TRUE(has(academy.body, "<title>Academy · Velmora</title>"));
  EXPECT_TRUE(has(academy.body, "This section is under construction"));
  EXPECT_FALSE(has(academy.body, "Course aim"));
}

TEST_F(AcademyPages, the_catalogue_shows_cards_in_the_service_order_with_progress_and_continue_links) {
  const std::string cover = R"(,"cover":{"id":"00000000-0000-4000-8000-0000000000aa","kind":"image","alt":"c"})";
  fake.set("GET", "/v1/content/courses",
           FakeResponse::json(
               200, R"({"continue_learning":[)" +
                        card("aim", "", 61, R"({"completed":1,"total":3,"last_lesson_slug":"l2"})") + R"(],"courses":[)" +
                        card("zeta", cover + R"(,"subtitle":"S <b>","instructor":"Ola")", 0) + "," +
                        card("aim", "", 3541, R"({"completed":7,"total":5})") + "," + card("mid", "", 5400) + "]}"));
  serve();
  auto page = get("/dashboard/academy");
  ASSERT_EQ(page.status, 200) << page.body;
  const auto& b = page.body;
  EXPECT_TRUE(has(b, "<title>Academy · Velmora</title>"));
  EXPECT_TRUE(has(b, "<p class=\"page-lead\">Courses and lessons on mechanics, grenades and team play.</p>"));
  EXPECT_LT(b.find("id=\"continue-heading\""), b.find("id=\"courses-heading\""));
  EXPECT_LT(b.find("Course zeta"), b.find("/dashboard/academy/mid\""));
  EXPECT_EQ(count(b, "<article class=\"course-card\">"), 4u);
  EXPECT_EQ(count(b, "class=\"app-btn app-btn-primary\">Continue</a>"), 1u);
  EXPECT_TRUE(has(b, "<a href=\"/dashboard/academy/aim/l2\" class=\"app-btn app-btn-primary\">Continue</a>"));
  EXPECT_TRUE(has(b, "<span>3 lessons</span><span>2 min</span>"));
  EXPECT_TRUE(has(b, "<span>3 lessons</span><span>1 min</span>"));
  EXPECT_TRUE(has(b, "<span>1 h 0 min</span>"));
  EXPECT_TRUE(has(b, "<span>1 h 30 min</span>"));
  EXPECT_TRUE(has(b, "<progress class=\"course-meter\" max=\"100\" value=\"33\" aria-label=\"1 of 3 completed\">33%"));
  EXPECT_TRUE(has(b, "value=\"100\" aria-label=\"7 of 5 completed\">100%</progress><p class=\"font-mono text-xs "
                     "text-fg-subtle\">7 of 5 completed</p>"));
  EXPECT_TRUE(has(b, "<img class=\"course-card__cover\" src=\"/media/00000000-0000-4000-8000-0000000000aa\" alt=\"\" "
                     "loading=\"lazy\">"));
  EXPECT_EQ(count(b, "<div class=\"course-card__cover\"></div>"), 3u);
  EXPECT_TRUE(has(b, "S &#60;b&#62;"));
  EXPECT_TRUE(has(b, "<p class=\"text-sm text-fg-muted\">Instructor: Ola</p>"));
  EXPECT_EQ(count(b, "class=\"course-meter\""), 2u);  // "mid" is not started
}

std::string course_body(std::string_view progress, std::string_view extra = "") {
  return R"({"card":)" + card("aim-1", R"(,"subtitle":"Sub")", 600, progress) +
         R"(,"description":[{"id":"d","type":"paragraph","text":"Read [the guide](/guide/x) & [site](https://o.example/)."}],)"
         R"("outcomes":["Aim <fast>","Hold"],"modules":[{"title":"First","lessons":[)" +
         lesson_summary(1, "l1", true, R"(,"duration_seconds":125)") + "," +
         lesson_summary(2, "l2", false, R"(,"duration_seconds":3600)") + R"(]},{"title":"Second","lessons":[)" +
         lesson_summary(3, "l3", false, R"(,"duration_seconds":5999)") + "," + lesson_summary(4, "l4", false) +
         R"(]}],"locale":"en")" + std::string(extra) + "}";
}

TEST_F(AcademyPages, a_course_opens_the_module_of_its_next_lesson_and_names_the_button_for_the_progress) {
  fake.set("GET", "/v1/content/courses/intro-1", FakeResponse::json(200, course_body(R"({"completed":0,"total":4})")));
  fake.set("GET", "/v1/content/courses/2024",
           FakeResponse::json(200, course_body(R"({"completed":1,"total":4,"last_lesson_slug":"l3"})", "")));
  serve();
  for (const char* slug : {"Intro", "intro_1", "intro.1"}) {
    fake.clear_requests();
    EXPECT_EQ(get(std::string("/dashboard/academy/") + slug).status, 404) << slug;
    EXPECT_EQ(asked(std::string("/v1/content/courses/") + slug), 0u);
  }
  auto fresh = get("/dashboard/academy/intro-1");
  ASSERT_EQ(fresh.status, 200) << fresh.body;
  const auto& b = fresh.body;
  EXPECT_TRUE(has(b, "<title>Course aim-1 · Academy · Velmora</title>"));
  // Never started: l1 is done, so l2 is next, in the first module.
  EXPECT_TRUE(has(b, "<div><a href=\"/dashboard/academy/aim-1/l2\" class=\"app-btn app-btn-primary\">Start the "
                     "course</a></div>"));
  EXPECT_TRUE(has(b, "<details class=\"group app-card\" open><summary class=\"menu-summary flex items-center "
                     "justify-between gap-3 px-4 py-3 font-bold text-fg hover:bg-inset\">First<svg"));
  EXPECT_TRUE(has(b, "<details class=\"group app-card\"><summary class=\"menu-summary flex items-center "
                     "justify-between gap-3 px-4 py-3 font-bold text-fg hover:bg-inset\">Second<svg"));
  EXPECT_TRUE(has(b, "<li><a href=\"/dashboard/academy/aim-1/l1\"><span class=\"min-w-0 break-words\">Lesson "
                     "l1</span><span class=\"ml-auto text-xs text-fg-muted\">2:05</span><span class=\"lesson-done\">"));
  EXPECT_TRUE(has(b, "<span class=\"sr-only\">Completed</span>"));
  EXPECT_TRUE(has(b, ">60:00</span>"));
  EXPECT_TRUE(has(b, ">99:59</span>"));
  EXPECT_TRUE(has(b, "Lesson l4</span></a></li>"));
  EXPECT_EQ(count(b, "aria-current=\"page\"><span class=\"min-w-0"), 0u);
  EXPECT_TRUE(has(b, "<li>Aim &#60;fast&#62;</li>"));
  EXPECT_LT(b.find("programme-heading"), b.find("outcomes-heading"));
  EXPECT_LT(b.find("outcomes-heading"), b.find("<section class=\"cms-content\" aria-label=\"About the course\">"));
  EXPECT_TRUE(has(b, "href=\"https://site.example/guide/x\" target=\"_blank\" rel=\"noopener noreferrer\""));
  EXPECT_TRUE(has(b, "href=\"https://o.example/\">"));
  EXPECT_FALSE(has(b, "course-header__cover"));
  EXPECT_FALSE(has(b, "course-meter"));
  EXPECT_FALSE(has(b, "role=\"status\""));

  auto going = get("/dashboard/academy/2024");
  ASSERT_EQ(going.status, 200);
  EXPECT_TRUE(has(going.body, "<a href=\"/dashboard/academy/aim-1/l3\" class=\"app-btn app-btn-primary\">Continue</a>"));
  EXPECT_TRUE(has(going.body, "<details class=\"group app-card\"><summary class=\"menu-summary flex items-center "
                              "justify-between gap-3 px-4 py-3 font-bold text-fg hover:bg-inset\">First<svg"));
  EXPECT_TRUE(has(going.body, "<details class=\"group app-card\" open><summary class=\"menu-summary flex "
                              "items-center justify-between gap-3 px-4 py-3 font-bold text-fg hover:bg-inset\">Second"));
  EXPECT_TRUE(has(going.body, "value=\"25\" aria-label=\"1 of 4 completed\""));
}

}  // namespace
}  // namespace tovrin::core::routes::academy
