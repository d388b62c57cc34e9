// The lesson page, its player's sources endpoint and the progress endpoint
// through the page server's whole stack against the fake web service.
#include <gtest/gtest.h>

#include "common/log.hpp"
#include "core/routes/academy/lesson.hpp"
#include "core/routes/academy/tests/academy_pages.hpp"
#include "core/state/flash.hpp"

namespace tovrin::core::routes::academy {
namespace {

using fakes::FakeResponse;
using testing::AcademyPages;
using testing::count;
using testing::has;
using testing::kLessonId;
using testing::lesson_summary;

const std::string kLessonPath = "/v1/content/courses/aim/lessons/one";
const std::string kProgressPath = "/v1/content/lessons/" + kLessonId + "/progress";
// The save handler has to be able to read this as a progress view, because a 200 without one
// counts as a failed save. The tests do not look at its numbers.
constexpr std::string_view kSaved = R"({"position_seconds":1,"completed":false,"course":{"completed":0,"total":1}})";

// Writes a lesson at 95 seconds, with a programme of one module holding "zero", which is done, and
// the lesson itself. The extra text goes in just before the closing brace, so it must begin with a
// comma. The completed argument sets only the lesson's own mark; its row in the programme stays
// unfinished. The course title holds angle brackets so that a page which fails to escape them is
// noticed.
std::string lesson_body(std::string_view extra = "", std::string_view locale = "en", bool completed = false,
                        std::string_view blocks = "[]") {
  return R"({"id":")" + kLessonId +
         R"(","course_slug":"aim","course_title":"Aim <1>","slug":"one","title":"One","blocks":)" + std::string(blocks) +
         R"(,"position_seconds":95,"completed":)" + (completed ? "true" : "false") +
         R"(,"modules":[{"title":"M","lessons":[)" +
         lesson_summary(1, "zero", true) + R"(,{"id":")" + kLessonId +
         R"(","slug":"one","title":"One","completed":false}]}],"locale":")" + std::string(locale) + "\"" +
         std::string(extra) + "}";
}

// Begins with a comma because it is passed to lesson_body as extra members. It gives every
// optional part of the player: a poster, a length of 600 seconds and more than one quality.
constexpr std::string_view kThree =
    R"(,"video":{"id":"00000000-0000-4000-8000-0000000000bb","kind":"video","alt":"","url":"https://cdn.example/p.jpg",)"
    R"("duration_seconds":600,"sources":[{"quality":"1080p","url":"https://cdn.example/1080.mp4"},)"
    R"({"quality":"720p","url":"https://cdn.example/720.mp4"},{"quality":"360p","url":"https://cdn.example/360.mp4"}]})";

TEST_F(AcademyPages, a_lesson_page_has_its_player_form_neighbours_and_programme) {
  fake.set("GET", kLessonPath,
           FakeResponse::json(200, lesson_body(std::string(kThree) + R"(,"prev":{"slug":"zero","title":"Zero"})")));
  serve();
  auto page = get("/dashboard/academy/aim/one");
  ASSERT_EQ(page.status, 200) << page.body;
  const auto& b = page.body;
  // The &#60; and &#62; are the angle brackets of "Aim <1>": text from the service is escaped both
  // in the title and in the link back.
  EXPECT_TRUE(has(b, "<title>One · Aim &#60;1&#62; · Velmora</title>"));
  EXPECT_TRUE(has(b, "<a class=\"page-back\" href=\"/dashboard/academy/aim\">Aim &#60;1&#62;</a>"));
  // The position and the length are the service's 95 and 600. The player's two addresses are built
  // differently: the sources go by course and lesson slug, the progress save by lesson id.
  EXPECT_TRUE(has(b, "<video controls preload=\"metadata\" playsinline poster=\"https://cdn.example/p.jpg\" "
                     "data-player data-lesson=\"" + kLessonId + "\" data-position=\"95\" data-duration=\"600\" "
                     "data-completed=\"false\" data-sources-url=\"/dashboard/academy/aim/one/sources\" "
                     "data-progress-url=\"/dashboard/academy-progress/" + kLessonId + "\" data-text-failed=\"The "
                     "video could not be played. Refresh the page and try again.\" data-text-codec=\"The video "
                     "codec is missing. Install gstreamer1.0-libav and restart qorva.\">"));
  EXPECT_EQ(count(b, "type=\"video/mp4\" data-quality=\""), 3u);
  // The order matters because a browser plays the first source it can, so the service's order has
  // to be kept.
  EXPECT_LT(b.find("data-quality=\"1080p\""), b.find("data-quality=\"720p\""));
  EXPECT_TRUE(has(b, "<select data-quality hidden class=\"lesson-quality\">\n<option value=\"1080p\">1080p</option>\n"
                     "<option value=\"720p\">720p</option>\n<option value=\"360p\">360p</option>\n</select>"));
  EXPECT_TRUE(has(b, "<p class=\"text-sm text-danger\" role=\"alert\" data-player-message hidden></p>"));
  // Completion is an ordinary form, so it works without a script. The hidden return field holds
  // this lesson's own address, which return_path accepts because it lies under
  // "/dashboard/academy/".
  EXPECT_TRUE(has(b, "<form method=\"post\" action=\"/dashboard/academy-progress/" + kLessonId +
                     "\"><input type=\"hidden\" name=\"completed\" value=\"true\"><input type=\"hidden\" "
                     "name=\"return\" value=\"/dashboard/academy/aim/one\">"));
  EXPECT_TRUE(has(b, "class=\"app-btn app-btn-primary\" data-complete data-done-text=\"Completed ✓\">Mark as "
                     "completed</button>"));
  // The nav closes right after this link, since the lesson has no next one.
  EXPECT_TRUE(has(b, "<a href=\"/dashboard/academy/aim/zero\" class=\"app-btn app-btn-muted\" rel=\"prev\"><span "
                     "class=\"sr-only\">Previous lesson: </span>Zero</a>\n</nav>"));
  EXPECT_TRUE(has(b, "<a href=\"/dashboard/academy/aim/one\" aria-current=\"page\">"));
  EXPECT_TRUE(has(b, "<script src=\"/assets/js/player.js\"></script>"));
  // The lesson's block list is empty, and then the content box is left out altogether.
  EXPECT_FALSE(has(b, "class=\"cms-content\""));
  // The lesson's locale is that of the page and no save came before, so there is neither a
  // language notice nor a flash.
  EXPECT_FALSE(has(b, "role=\"status\""));
}

TEST_F(AcademyPages, a_lesson_without_video_or_neighbours_keeps_its_form_and_says_when_it_is_done) {
  // The Polish locale on an English page calls for the notice, and the completed mark turns the
  // button into a disabled one. The paragraph's relative link is there for the address check
  // further down.
  fake.set("GET", kLessonPath,
           FakeResponse::json(200, lesson_body(R"(,"next":{"slug":"two","title":"Two"})", "pl", true,
                                               R"js([{"id":"p","type":"paragraph","text":"Go [on](/x)"}])js")));
  fake.set("GET", "/v1/content/courses/aim/lessons/single", FakeResponse::json(200, lesson_body(R"(,"video":{"id":)"
                                                                                              R"("00000000-0000-4000-8000-0000000000bb","kind":"video","alt":"","sources":[{"quality":"hd","url":"u"}]})")));
  serve();
  auto page = get("/dashboard/academy/aim/one");
  ASSERT_EQ(page.status, 200) << page.body;
  EXPECT_FALSE(has(page.body, "lesson-player"));
  EXPECT_TRUE(has(page.body, "role=\"status\">This page is not available in your language yet.</p>"));
  EXPECT_TRUE(has(page.body, "class=\"app-btn app-btn-muted\" data-complete data-done-text=\"Completed ✓\" "
                             "disabled>Completed ✓</button>"));
  // The empty span holds the place of the missing previous link: with justify-between, a lone next
  // link would move to the start of the row.
  EXPECT_TRUE(has(page.body, "<nav class=\"flex flex-wrap justify-between gap-3\" aria-label=\"Lessons\">\n<span>"
                             "</span>\n<a href=\"/dashboard/academy/aim/two\" class=\"app-btn app-btn-primary\" "
                             "rel=\"next\"><span class=\"sr-only\">Next lesson: </span>Two</a>\n</nav>"));
  // The relative "/x" of the Markdown link is joined to the fixture's web-site address, so it
  // leads to the site and not to a path of the local server.
  EXPECT_TRUE(has(page.body, "href=\"https://site.example/x\" target=\"_blank\""));
  auto single = get("/dashboard/academy/aim/single");
  ASSERT_EQ(single.status, 200);
  // A single quality leaves nothing to choose, so there is no select. A missing poster or length
  // drops its attribute instead of writing it empty.
  EXPECT_EQ(count(single.body, "<source "), 1u);
  EXPECT_FALSE(has(single.body, "<select"));
  EXPECT_FALSE(has(single.body, "poster="));
  EXPECT_FALSE(has(single.body, "data-duration"));
  fake.clear_requests();
  // Slugs are not normalised: a capital letter or an underscore gives 404, and the count below
  // shows that the service was not asked for the lesson "aim/one" in their place.
  EXPECT_EQ(get("/dashboard/academy/Aim/one").status, 404);
  EXPECT_EQ(get("/dashboard/academy/aim/o_ne").status, 404);
  EXPECT_EQ(asked(kLessonPath), 0u);
}

TEST_F(AcademyPages, the_sources_endpoint_answers_json_or_the_problem_code) {
  fake.set("GET", kLessonPath, FakeResponse::json(200, lesson_body(kThree)));
  fake.set("GET", "/v1/content/courses/aim/lessons/bare", FakeResponse::json(200, lesson_body()));
  fake.set("GET", "/v1/content/courses/aim/lessons/paid", FakeResponse::problem(403, "lesson.locked"));
  fake.set("GET", "/v1/content/courses/aim/lessons/gone", FakeResponse::problem(404, "lesson.not_found"));
  fake.set("GET", "/v1/content/courses/aim/lessons/boom", FakeResponse::problem(500, "boom"));
  serve();
  auto three = get("/dashboard/academy/aim/one/sources");
  EXPECT_EQ(three.status, 200);
  EXPECT_EQ(three.header("content-type"), "application/json");
  // With no-store the browser keeps no copy, so each request for the sources gets the addresses
  // the service gives at that time.
  EXPECT_EQ(three.header("cache-control"), "no-store");
  EXPECT_EQ(three.body, R"({"sources":[{"quality":"1080p","url":"https://cdn.example/1080.mp4"},)"
                        R"({"quality":"720p","url":"https://cdn.example/720.mp4"},)"
                        R"({"quality":"360p","url":"https://cdn.example/360.mp4"}],"poster":"https://cdn.example/p.jpg"})");
  // A lesson without a video is no error here: the answer is an empty list, and the caller has to
  // deal with it.
  EXPECT_EQ(get("/dashboard/academy/aim/bare/sources").body, R"({"sources":[],"poster":null})");
  fake.clear_requests();
  // The capital letter in "Intro" is enough for an answer of the program's own, with the code
  // course.not_found; the count below shows that the service was not asked.
  auto local = get("/dashboard/academy/Intro/x/sources");
  EXPECT_EQ(local.status, 404);
  EXPECT_EQ(local.body, R"({"code":"course.not_found"})");
  EXPECT_EQ(asked("/v1/content/courses/Intro/lessons/x"), 0u);
  // A refusal such as 403 keeps the service's status and passes its code on as a small JSON
  // object.
  auto paid = get("/dashboard/academy/aim/paid/sources");
  EXPECT_EQ(paid.status, 403);
  EXPECT_EQ(paid.body, R"({"code":"lesson.locked"})");
  EXPECT_EQ(get("/dashboard/academy/aim/gone/sources").body, R"({"code":"lesson.not_found"})");
  // A 500 is not turned into a code: it gets the HTML error page, so a caller must look at the
  // status before it reads the body as JSON.
  auto boom = get("/dashboard/academy/aim/boom/sources");
  EXPECT_EQ(boom.status, 500);
  EXPECT_TRUE(has(boom.body, "<html"));
}

TEST_F(AcademyPages, json_saves_are_forwarded_as_they_came_and_bad_bodies_send_nothing) {
  fake.set("PUT", kProgressPath, FakeResponse::json(200, std::string(kSaved)));
  serve();
  auto saved = post_json(R"({"position_seconds":42})");
  EXPECT_EQ(saved.status, 204);
  EXPECT_TRUE(saved.body.empty());
  ASSERT_EQ(sent("PUT", kProgressPath).size(), 1u);
  // The body is written anew, not copied: a member that was not given goes out as null, which here
  // leaves the completed mark unsaid.
  EXPECT_EQ(sent("PUT", kProgressPath)[0].body, R"({"position_seconds":42,"completed":null})");
  EXPECT_EQ(sent("PUT", kProgressPath)[0].header("content-type"), "application/json");

  // The beacon's plain text, a further member, and a false mark.
  EXPECT_EQ(post_json(R"({"position_seconds":42,"completed":true,"x":1})", "text/plain;charset=UTF-8").status, 204);
  // Written in capitals this is not taken for the form type, so the body is read as JSON and the
  // save goes through.
  EXPECT_EQ(post_json(R"({"completed":false})", "APPLICATION/X-WWW-FORM-URLENCODED").status, 204);
  EXPECT_EQ(post_json(R"({"position_seconds":4294967295})").status, 204);
  auto puts = sent("PUT", kProgressPath);
  // The first save of the test is still in the list at index 0, so the three posts above start at
  // index 1. The unknown member "x" is gone from what was sent.
  ASSERT_EQ(puts.size(), 4u);
  EXPECT_EQ(puts[1].body, R"({"position_seconds":42,"completed":true})");
  EXPECT_EQ(puts[2].body, R"({"position_seconds":null,"completed":false})");
  EXPECT_EQ(puts[3].body, R"({"position_seconds":4294967295,"completed":null})");

  // The good saves are cleared away first, so that the empty list at the end speaks for the bad
  // bodies alone.
  fake.clear_requests();
  for (const char* bad : {R"({"position_seconds":-1})", R"({"position_seconds":1.5})", R"({"position_seconds":"42"})",
                          R"({"position_seconds":4294967296})", "", R"({"position_seconds":1} {})"}) {
    auto refused = post_json(bad);
    EXPECT_EQ(refused.status, 400) << bad;
    EXPECT_TRUE(refused.body.empty()) << bad;
  }
  EXPECT_TRUE(sent("PUT", kProgressPath).empty());
}

TEST_F(AcademyPages, the_completion_form_redirects_back_into_the_academy_with_a_flash) {
  fake.set("PUT", kProgressPath, FakeResponse::json(200, std::string(kSaved)));
  // The lesson that the form returns to has to be served as well, because the flash is read from
  // that page.
  fake.set("GET", "/v1/content/courses/c/lessons/l", FakeResponse::json(200, lesson_body()));
  serve();
  const std::string target = "/dashboard/academy-progress/" + kLessonId;
  auto done = post(target, "completed=true&return=/dashboard/academy/c/l");
  // A 303 makes the browser fetch the next page with GET, so reloading it does not post the form
  // again.
  EXPECT_EQ(done.status, 303);
  EXPECT_EQ(done.header("location"), "/dashboard/academy/c/l");
  ASSERT_EQ(sent("PUT", kProgressPath).size(), 1u);
  EXPECT_EQ(sent("PUT", kProgressPath)[0].body, R"({"position_seconds":null,"completed":true})");
  EXPECT_TRUE(has(get("/dashboard/academy/c/l").body, "Lesson marked as completed."));

  for (const char* back : {"//x", "/dashboard/academy", "/dashboard/matches", "https://x.example/dashboard/academy/c"})
    EXPECT_EQ(post(target, std::string("completed=true&return=") + back).header("location"), "/dashboard/academy")
        << back;
  EXPECT_EQ(post(target, "completed=true").header("location"), "/dashboard/academy");
  EXPECT_EQ(post(target, "completed=true&return=/dashboard/academy/c/l",
                 {{"Content-Type", "application/x-www-form-urlencoded; charset=UTF-8"}})
                .status,
            303);

  fake.clear_requests();
  // One field that does not read voids the whole form, its return path included. The redirect
  // therefore goes to "/dashboard/academy" although the path given was acceptable.
  auto bad = post(target, "completed=maybe&return=/dashboard/academy/c/l");
  EXPECT_EQ(bad.header("location"), "/dashboard/academy");
  EXPECT_TRUE(sent("PUT", kProgressPath).empty());
  // The failure flash is not tied to the redirect's target: it shows on the lesson page, which is
  // the next one opened.
  EXPECT_TRUE(has(get("/dashboard/academy/c/l").body, "The progress could not be saved. Please try again."));
}

TEST_F(AcademyPages, a_failed_completion_is_not_answered_as_saved_but_a_failed_position_is) {
  fake.set("GET", "/v1/content/courses/c/lessons/l", FakeResponse::json(200, lesson_body()));
  // The save's answer breaks off: the service is out of reach for it.
  FakeResponse cut = FakeResponse::json(200, std::string(kSaved));
  cut.cut = FakeResponse::Cut::Break;
  fake.set("PUT", kProgressPath, cut);
  serve();
  // The capture has to exist before the posts, since the last check looks for the warning they
  // cause.
  common::log::Capture log;
  // Only a save that marks the lesson completed reports its failure. A position alone, or a mark
  // of false, is answered 204 and the failure is only logged, as the next two posts show.
  EXPECT_EQ(post_json(R"({"position_seconds":10,"completed":true})").status, 502);
  EXPECT_EQ(post_json(R"({"position_seconds":10})").status, 204);
  EXPECT_EQ(post_json(R"({"position_seconds":10,"completed":false})").status, 204);
  EXPECT_TRUE(log.contains("lesson progress was not saved"));
}

TEST_F(AcademyPages, service_refusals_of_a_save_choose_their_answer) {
  fake.set("GET", "/v1/content/courses/c/lessons/l", FakeResponse::json(200, lesson_body()));
  serve();
  const std::string target = "/dashboard/academy-progress/" + kLessonId;
  const std::string form = "completed=true&return=/dashboard/academy/c/l";

  fake.set("PUT", kProgressPath, FakeResponse::problem(404, "lesson.not_found"));
  // Even a refused save sends the form back to its lesson; the problem's own message waits there
  // as the flash.
  EXPECT_EQ(post(target, form).header("location"), "/dashboard/academy/c/l");
  EXPECT_TRUE(has(get("/dashboard/academy/c/l").body, "This lesson does not exist or is no longer available."));
  // The same refusal reaches a JSON completion as 502, not as the service's 404.
  EXPECT_EQ(post_json(R"({"completed":true})").status, 502);

  // The page language has no message for this code, so the flash falls back to the general one.
  fake.set("PUT", kProgressPath, FakeResponse::problem(409, "lesson.no_such_message"));
  post(target, form);
  EXPECT_TRUE(has(get("/dashboard/academy/c/l").body, "The progress could not be saved. Please try again."));

  // A 2xx answer that is no progress view is a failed save.
  fake.set("PUT", kProgressPath, FakeResponse::empty(200));
  EXPECT_EQ(post_json(R"({"position_seconds":3})").status, 204);
  EXPECT_EQ(post_json(R"({"position_seconds":3,"completed":true})").status, 502);

  // Two refusals come before the rule for failed positions: a save of a position alone, otherwise
  // answered 204, is redirected to "/update-required" on this 426 and to "/login" on the 401
  // below.
  fake.set("PUT", kProgressPath, FakeResponse::problem(426, "client.update_required"));
  EXPECT_EQ(post_json(R"({"position_seconds":3})").header("location"), "/update-required");
  fake.set("PUT", kProgressPath, FakeResponse::problem(401, "auth.unauthenticated"));
  EXPECT_EQ(post_json(R"({"position_seconds":3})").header("location"), "/login");
}

TEST_F(AcademyPages, failure_keys_use_the_problem_message_only_when_the_language_has_it) {
  serve();
  // The status is the same 404 each time, so only the code can change the key.
  const auto problem = [](std::string code) {
    return contract::ClientError::api(404, contract::Problem::make(404, std::move(code), "x"), std::nullopt);
  };
  // The key is "error-" and the code with its dot turned into a hyphen; the underscore stays, so
  // lesson.not_found becomes error-lesson-not_found.
  EXPECT_EQ(failure_key(*state, problem("lesson.not_found")), "error-lesson-not_found");
  EXPECT_EQ(failure_key(*state, problem("lesson.nothing_like_it")), "flash-error-lesson-progress");
  // A bare status carries no problem and so no code to build a key from, which leaves the general
  // message.
  EXPECT_EQ(failure_key(*state, contract::ClientError::unexpected_status(500)), "flash-error-lesson-progress");
}

}  // namespace
}  // namespace tovrin::core::routes::academy
