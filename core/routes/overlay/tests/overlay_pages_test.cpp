/*
 * Drives the overlay pages through the router and checks status, headers and markup. Most tests
 * call serve() and then get() or post(), with a fake server behind the player lookup whose answers
 * can be replaced per case. The last test builds its own router to use a short time limit. Markup
 * is matched as exact substrings, so a change in the templates' attribute order or spacing fails
 * here too.
 */
#include <chrono>
#include <string>
#include <string_view>
#include <thread>

#include <gtest/gtest.h>

#include "core/routes/overlay/overlay.hpp"
#include "core/tests/signed_in_pages.hpp"

namespace tovrin::core::routes::overlay {
namespace {

using namespace std::chrono_literals;

bool has(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// The markup of the card whose link goes to `href`, up to the next card.
std::string card(const std::string& page, std::string_view href) {
  // The slice begins at the href, so attributes written before it are not part of the result. An
  // unknown link gives an empty string, and without a closing tag substr takes the rest of the
  // page.
  auto at = page.find("href=\"" + std::string(href) + "\"");
  if (at == std::string::npos) return "";
  auto end = page.find("</a></li>", at);
  return page.substr(at, end - at);
}

// Signed in, set-up not done: the overlay stands outside the set-up gate.
class OverlayPages : public test_pages::SignedInPages {
 protected:
  // The flags are set before the base SetUp runs, so that it finds them in place.
  void SetUp() override {
    english = true;
    start_put_off = false;
    SignedInPages::SetUp();
  }
};

TEST_F(OverlayPages, failures_of_the_sign_in_are_notices_in_the_overlay_frame_never_redirects) {
  serve();
  // Without a stored session the lookup fails locally, and the empty request list checked below
  // shows that the server was not asked.
  state->session->clear();
  auto signed_out = get("/overlay");
  EXPECT_EQ(signed_out.status, 200);
  EXPECT_FALSE(signed_out.header("location"));
  EXPECT_EQ(signed_out.header("content-type"), "text/html; charset=utf-8");
  EXPECT_EQ(signed_out.header("cache-control"), "no-store");
  EXPECT_TRUE(has(signed_out.body, "<h1 class=\"overlay-title\">Sign in in the launcher</h1>"));
  EXPECT_TRUE(has(signed_out.body, "data-overlay-main>Open the launcher</button>"));
  EXPECT_TRUE(has(signed_out.body, R"(<html lang="en" class="overlay-root">)"));
  EXPECT_TRUE(has(signed_out.body, R"(<script src="/assets/js/overlay.js"></script>)"));
  EXPECT_FALSE(has(signed_out.body, "nav-rail"));
  EXPECT_TRUE(sent("GET", "/v1/me").empty());
  EXPECT_EQ(get("/overlay/play/routine/spray-control").status, 200);

  // With a token stored again, the failures below come from the server's answer and not from a
  // missing sign-in.
  ASSERT_TRUE(state->session->store("tok-1"));
  struct Case {
    fakes::FakeResponse answer;
    int status;
    std::string_view title;
  };
  // The last case is a 404 from the player lookup. It must not look like a missing page, so it is
  // expected as the error notice with 500.
  const Case cases[] = {
      {fakes::FakeResponse::problem(426, "update_required"), 200, "Update required"},
      {fakes::FakeResponse::empty(503), 200, "No connection"},
      {fakes::FakeResponse::empty(500), 500, "Something went wrong"},
      {fakes::FakeResponse::problem(404, "not_found"), 500, "Something went wrong"},
  };
  for (const auto& c : cases) {
    fake.set("GET", "/v1/me", c.answer);
    // Both handlers look up the player before anything else that could fail here, so each answer
    // must give the same notice on both paths.
    for (std::string_view path : {"/overlay", "/overlay/play/routine/spray-control"}) {
      auto page = get(path);
      EXPECT_EQ(page.status, c.status) << path << " " << c.title;
      EXPECT_TRUE(has(page.body, "<h1 class=\"overlay-title\">" + std::string(c.title) + "</h1>")) << path;
      EXPECT_TRUE(has(page.body, "data-overlay-main")) << path;
    }
  }
  // A stopped server is unreachable rather than failing, and ends in the same offline notice with
  // 200 as the 503 above.
  fake.stop();
  auto offline = get("/overlay");
  EXPECT_EQ(offline.status, 200);
  EXPECT_TRUE(has(offline.body, "No connection"));
  // The apostrophe is matched in its escaped form, as the template writes it.
  EXPECT_TRUE(has(offline.body, "We can&#39;t reach the qorva servers."));
}

TEST_F(OverlayPages, paths_that_name_nothing_show_the_not_found_notice_with_a_back_link) {
  serve();
  // These reach 404 in two ways. The first and last match no page route and fall to the catch-all;
  // the others reach connect, where the kind is case-sensitive, the id is unknown, or a routine's
  // id is looked up among the bootcamps.
  for (std::string_view path : {"/overlay/anything/else", "/overlay/play/Routine/spray-control",
                                "/overlay/play/routine/nothing", "/overlay/play/bootcamp/spray-control",
                                "/overlay/play/routine"}) {
    auto page = get(path);
    EXPECT_EQ(page.status, 404) << path;
    EXPECT_TRUE(has(page.body, "<h1 class=\"overlay-title\">Not found</h1>")) << path;
    EXPECT_TRUE(has(page.body, R"(<a class="app-btn app-btn-muted mt-2" href="/overlay">Back to the list</a>)")) << path;
    // The closing bracket makes this match the launcher button's tag, which this notice leaves
    // out.
    EXPECT_FALSE(has(page.body, "data-overlay-main>")) << path;
  }
  // The catch-all takes any method, but "/overlay" itself is registered for GET alone and lies
  // outside the catch-all's prefix, hence 405 and not 404.
  EXPECT_EQ(post("/overlay/anything").status, 404);
  EXPECT_EQ(post("/overlay").status, 405);
}

TEST_F(OverlayPages, a_repeated_tab_is_refused_by_the_query_reader) {
  serve();
  // The query reader's refusal carries no web error, so the layer passes it on as it is, without
  // the overlay's frame. The query is read before the player, so no lookup is sent.
  auto refused = get("/overlay?tab=routines&tab=bootcamps");
  EXPECT_EQ(refused.status, 400);
  EXPECT_FALSE(has(refused.body, "overlay-title"));
  EXPECT_TRUE(sent("GET", "/v1/me").empty());
}

TEST_F(OverlayPages, the_tab_query_picks_the_bootcamps_only_when_it_says_so_exactly) {
  serve();
  // Only the selected tab's link carries aria-current directly after its href, so these strings
  // tell which tab is open.
  const std::string routines_tab = R"(href="/overlay?tab=routines" aria-current="page")";
  const std::string bootcamps_tab = R"(href="/overlay?tab=bootcamps" aria-current="page")";
  // An empty value, another letter case and another parameter name all fail the exact comparison
  // and leave the routines open.
  for (std::string_view target : {"/overlay", "/overlay?tab=", "/overlay?tab=Bootcamps", "/overlay?tab=routines",
                                  "/overlay?other=bootcamps"}) {
    auto page = get(target);
    ASSERT_EQ(page.status, 200) << target;
    EXPECT_TRUE(has(page.body, routines_tab)) << target;
    EXPECT_FALSE(has(page.body, bootcamps_tab)) << target;
    EXPECT_TRUE(has(page.body, R"(<ul class="overlay-grid">)")) << target;
  }
  auto page = get("/overlay?tab=bootcamps");
  EXPECT_TRUE(has(page.body, bootcamps_tab));
  EXPECT_TRUE(has(page.body, R"(<ul class="overlay-stack">)"));
  // Both counts are shown on either tab, so the routines' 4 is expected while the bootcamps are
  // open.
  EXPECT_TRUE(has(page.body, "Routines<span class=\"overlay-tab-count\">4</span>"));
  EXPECT_TRUE(has(page.body, "Bootcamps<span class=\"overlay-tab-count\">2</span>"));
  EXPECT_TRUE(has(page.body, "<h1 class=\"overlay-title\">Ready, Ola?</h1>"));
}

TEST_F(OverlayPages, the_bootcamp_cards_show_the_day_the_final_badge_and_one_segment_per_day) {
  serve();
  auto page = get("/overlay?tab=bootcamps");
  ASSERT_EQ(page.status, 200);
  auto entry = card(page.body, "/overlay/play/bootcamp/entry-week");
  // Searched in the whole page, because the class stands before the href where card() begins its
  // slice.
  EXPECT_TRUE(has(page.body, R"(class="bootcamp-card tone-lime" href="/overlay/play/bootcamp/entry-week")"));
  EXPECT_TRUE(has(entry, R"(<span class="bootcamp-day">05</span><span class="bootcamp-days">/05</span>)")) << entry;
  EXPECT_TRUE(has(entry, R"(Day 5 of 5 <span class="badge badge-new">Final</span>)")) << entry;
  // The list is matched as a whole, closing tag included, so a missing, extra or misplaced segment
  // fails. Day 5 of 5 gives four done and then today.
  EXPECT_TRUE(has(entry, R"(<ol class="bootcamp-progress"><li class="overlay-day overlay-day-done"></li><li class="overlay-day overlay-day-done"></li><li class="overlay-day overlay-day-done"></li><li class="overlay-day overlay-day-done"></li><li class="overlay-day overlay-day-today"></li></ol>)")) << entry;
  EXPECT_TRUE(has(entry, "Mirage: wejścia na A · 25 min · 9 drills")) << entry;

  // Day 4 of 7 is the counterpart: three done, today, three ahead, and no final badge because 4 is
  // not 7.
  auto faceit = card(page.body, "/overlay/play/bootcamp/faceit-level-10");
  EXPECT_TRUE(has(faceit, R"(<span class="bootcamp-day">04</span><span class="bootcamp-days">/07</span>)")) << faceit;
  EXPECT_FALSE(has(faceit, "badge")) << faceit;
  EXPECT_TRUE(has(faceit, R"(<ol class="bootcamp-progress"><li class="overlay-day overlay-day-done"></li><li class="overlay-day overlay-day-done"></li><li class="overlay-day overlay-day-done"></li><li class="overlay-day overlay-day-today"></li><li class="overlay-day overlay-day-ahead"></li><li class="overlay-day overlay-day-ahead"></li><li class="overlay-day overlay-day-ahead"></li></ol>)")) << faceit;
}

TEST_F(OverlayPages, the_connect_page_names_the_routine_with_its_art_and_the_fixed_server) {
  serve();
  auto spray = get("/overlay/play/routine/spray-control");
  ASSERT_EQ(spray.status, 200);
  EXPECT_TRUE(has(spray.body, R"(<main class="overlay-panel overlay-connect tone-dots" data-connect data-progress="0">)"));
  EXPECT_TRUE(has(spray.body, "Starting · Routine</p>"));
  EXPECT_TRUE(has(spray.body, "<h1 class=\"overlay-title\">Spray control: AK i M4</h1>"));
  EXPECT_TRUE(has(spray.body, "Spray control: AK i M4 · 20 min · 5 drills"));
  EXPECT_TRUE(has(spray.body, "Frankfurt · 18 ms · 128 tick"));
  EXPECT_TRUE(has(spray.body, R"(<a class="app-btn app-btn-muted connect-cancel" href="/overlay">Cancel</a>)"));
  std::size_t steps = 0;
  // Each search starts one past the last match; starting at the match itself would find it again
  // without end.
  for (auto at = spray.body.find("data-step data-state=\"pending\""); at != std::string::npos;
       at = spray.body.find("data-step data-state=\"pending\"", at + 1))
    ++steps;
  EXPECT_EQ(steps, 3u);

  // The heading names the bootcamp, while the line below it and the lime tone belong to today's
  // routine.
  auto camp = get("/overlay/play/bootcamp/entry-week");
  ASSERT_EQ(camp.status, 200);
  EXPECT_TRUE(has(camp.body, "Starting · Bootcamp · today&#39;s routine</p>"));
  EXPECT_TRUE(has(camp.body, "<h1 class=\"overlay-title\">Tydzień entry fraggera</h1>"));
  EXPECT_TRUE(has(camp.body, "Mirage: wejścia na A · 25 min · 9 drills"));
  EXPECT_TRUE(has(camp.body, "overlay-connect tone-lime"));
}

TEST_F(OverlayPages, the_fullscreen_flag_marks_the_body_and_adds_the_minimized_note) {
  serve();
  // One path for each page model: the list, the connect page and, through the catch-all, the
  // notice.
  for (std::string_view path : {"/overlay", "/overlay/play/routine/spray-control", "/overlay/anything"}) {
    // Changed between requests on the same router, which shows that the flag is read anew for each
    // page and not fixed when the routes are built.
    state->set_overlay_fullscreen(true);
    auto full = get(path);
    EXPECT_TRUE(has(full.body, R"(antialiased" data-display="fullscreen">)")) << path;
    EXPECT_TRUE(has(full.body, "Game minimized — it comes back after you pick")) << path;
    state->set_overlay_fullscreen(false);
    auto windowed = get(path);
    EXPECT_FALSE(has(windowed.body, "data-display")) << path;
    EXPECT_FALSE(has(windowed.body, "overlay-minimized")) << path;
  }
}

TEST_F(OverlayPages, a_page_slower_than_its_limit_is_the_error_notice_with_408) {
  // Slow, not stalled: the dropped work ends before the test does.
  auto slow = fakes::record_response(fakes::samples::me());
  // Four times the 200 ms limit below, so the limit runs out first by a wide margin.
  slow.delay = 800ms;
  fake.set("GET", "/v1/me", slow);
  // Built by hand because the router of overlay_pages uses the default limit of 25 s, far too long
  // to wait out here.
  http::Router router({render_errors(*state, 200ms)});
  router.get("/overlay", web::page(*state, list));
  http::Request request;
  request.method = "GET";
  // Handed straight to the router, so the test fills in both the target and the path itself.
  request.target = request.path = "/overlay";
  auto response = runtime.run(router.handle(std::move(request)));
  EXPECT_EQ(response.status, 408);
  EXPECT_TRUE(has(response.body, "<h1 class=\"overlay-title\">Something went wrong</h1>"));
  // The answer arrives after about 200 ms, with some 600 ms of the delay still to run; this wait
  // covers the rest before the fixture is torn down.
  std::this_thread::sleep_for(1500ms);
}

}  // namespace
}  // namespace tovrin::core::routes::overlay
