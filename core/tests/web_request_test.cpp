// The page layer's request helpers, flash tones and the internal-link test.
#include <gtest/gtest.h>

#include "core/state/flash.hpp"
#include "core/web/nav.hpp"
#include "core/web/request.hpp"

namespace {

using namespace tovrin::core;
using web::Flash;

// A set flag gives the error tone whatever the key says. Without it the key decides, by its start,
// its end or particular names: "builder-error-name" has "error" only in the middle and stays a
// success until the flag is set.
TEST(Flash, tone_follows_the_flag_and_the_key_naming) {
  const struct {
    const char* key;
    bool error;
    std::string_view tone;
  } cases[] = {
      {"play-sent", false, "success"},
      {"launcher-browser-failed", false, "error"},
      {"flash-error-creator-state", false, "error"},
      {"error-unknown", false, "error"},
      {"server-error-cs2-updating", false, "error"},
      {"launcher-editor-missing", false, "error"},
      {"setup-cs2-not-cs2", false, "error"},
      {"builder-error-name", false, "success"},
      {"builder-error-name", true, "error"},
      {"error", false, "success"},   // shorter than "error-"
      {"failed", false, "success"},  // shorter than "-failed"
      {"", false, "success"},
  };
  for (const auto& c : cases) EXPECT_EQ(Flash(c.key, c.error).tone(), c.tone) << c.key << " " << c.error;
  EXPECT_FALSE(Flash("play-sent").error);
}

// A doubled slash is refused anywhere in the path, not just at the start, and so are backslashes
// and control characters. A space in the query is allowed.
TEST(RequestHelpers, safe_back_accepts_only_plain_local_paths) {
  // Some literals are split in two because a hex escape takes in every hex digit after it, and the
  // "b" of "board" is one. U+0085 and U+00A0 share the lead byte C2, so the check cannot decide on
  // that byte alone.
  const struct {
    std::string_view path;
    bool safe;
  } cases[] = {
      {"/dashboard", true},
      {"/dashboard/sets?page=2&q=a b", true},
      {"/", true},
      {"", false},
      {"dashboard", false},
      {"//evil.example/x", false},
      {"/dashboard//sets", false},
      {"/a/b//", false},
      {"/\\evil.example", false},
      {"/dash\nboard", false},
      {"/dash\x7f" "board", false},
      {"/dash\xc2\x85" "board", false},  // U+0085
      {"/dash\xc2\xa0" "board", true},   // U+00A0 is no control character
      {"https://evil.example", false},
  };
  for (const auto& c : cases) {
    auto got = web::safe_back(c.path);
    EXPECT_EQ(got.has_value(), c.safe) << c.path;
    // An accepted path must come back unchanged, with its query.
    if (got) {
      EXPECT_EQ(*got, c.path);
    }
  }
}

// Maps the path a form posts to onto the page that shows the form; a path with no mapping comes
// back as it is. The ticket rule needs exactly one non-empty segment as the id, so
// "/dashboard/tickets/42/messages" is shortened but the forms with an empty or a two-part id are
// not. "/setup/cs2x" shows that its rule matches a bare prefix, not a whole segment.
TEST(RequestHelpers, form_page_maps_an_action_to_the_page_of_its_form) {
  const struct {
    std::string_view action, page;
  } cases[] = {
      {"/dashboard/profile/email", "/dashboard/profile"},
      {"/dashboard/team/sets/new", "/dashboard/team/sets"},
      {"/dashboard/team/abc/leave", "/dashboard/team"},
      {"/dashboard/tickets", "/dashboard/tickets/new"},
      {"/dashboard/tickets/42/messages", "/dashboard/tickets/42"},
      {"/dashboard/tickets//messages", "/dashboard/tickets//messages"},
      {"/dashboard/tickets/a/b/messages", "/dashboard/tickets/a/b/messages"},
      {"/dashboard/creator/apply", "/dashboard/creator"},
      {"/dashboard/game/status", "/dashboard/game/status"},
      {"/dashboard/game/launch", "/dashboard/game"},
      {"/setup/cs2x", "/setup/cs2"},
      {"/setup/server/remote/test", "/setup/server/remote"},
      {"/setup/server/local", "/setup/server/local"},
      {"/setup/later", "/setup"},
      {"/editor/open", "/dashboard"},
      {"/update", "/dashboard"},
      {"/dashboard/academy-progress/7", "/dashboard/academy"},
      {"/dashboard/matches/7/delete", "/dashboard/matches"},
      {"/dashboard/connections/steam", "/dashboard/connections"},
      {"/dashboard/play", "/dashboard"},
      {"/dashboard/notices/read", "/dashboard"},
      {"/dashboard/arenas/x/report", "/dashboard/sets"},
      {"/dashboard/sets/1b2c/report", "/dashboard/sets/1b2c"},
      {"/dashboard/sets/1b2c", "/dashboard/sets/1b2c"},
      {"/dashboard/my-sets/9/move", "/dashboard/my-sets/9"},
      {"/dashboard/academy/c/l/sources", "/dashboard/academy/c/l"},
      {"/dashboard/sets", "/dashboard/sets"},
  };
  for (const auto& c : cases) EXPECT_EQ(web::form_page(c.action), c.page) << c.action;
}

// A GET keeps its query, while a POST goes through its form's page and loses it:
// "/dashboard/sets?x=1" gives "/dashboard/sets". The path to return to after sign-in exists only
// for the dashboard and team invitations, so a POST to "/setup/later" has none, yet its back path
// is "/setup". Back paths always exist in these rows: "/dashboard//sets" falls back to
// "/dashboard" and an empty target to "/".
TEST(RequestHelpers, return_and_back_paths_of_a_request) {
  const struct {
    std::string_view method, target;
    std::optional<std::string> back_to_sign_in;
    std::string offline_back;
  } cases[] = {
      {"GET", "/dashboard/sets?page=2", "/dashboard/sets?page=2", "/dashboard/sets?page=2"},
      {"GET", "/dashboard", "/dashboard", "/dashboard"},
      {"GET", "/dashboard?x=1", "/dashboard?x=1", "/dashboard?x=1"},
      {"GET", "/dashboardx", std::nullopt, "/dashboardx"},
      {"GET", "/team/join/abc", "/team/join/abc", "/team/join/abc"},
      {"POST", "/dashboard/sets/1b2c/save", "/dashboard/sets/1b2c", "/dashboard/sets/1b2c"},
      {"POST", "/dashboard/sets?x=1", "/dashboard/sets", "/dashboard/sets"},
      {"POST", "/setup/later", std::nullopt, "/setup"},
      {"GET", "/setup/cs2", std::nullopt, "/setup/cs2"},
      {"GET", "/dashboard//sets", std::nullopt, "/dashboard"},
      {"GET", "/dashboard/academy/c/l/sources", "/dashboard/academy/c/l", "/dashboard/academy/c/l"},
      {"GET", "", std::nullopt, "/"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(web::return_path(c.method, c.target), c.back_to_sign_in) << c.method << " " << c.target;
    EXPECT_EQ(web::back_path(c.method, c.target), c.offline_back) << c.method << " " << c.target;
  }
}

// A missing header and an empty one differ: the first gives no id, the second an empty id. A tab
// is accepted, but one non-ASCII byte drops the whole value. The later calls to set replace the
// first value although the name is written in another case.
TEST(RequestHelpers, request_id_only_of_visible_ascii) {
  http::Headers headers;
  EXPECT_EQ(web::request_id(headers), std::nullopt);
  headers.set("X-Request-Id", "");
  EXPECT_EQ(web::request_id(headers), "");
  headers.set("x-request-id", "abc-1\t2");
  EXPECT_EQ(web::request_id(headers), "abc-1\t2");
  headers.set("x-request-id", "caf\xc3\xa9");
  EXPECT_EQ(web::request_id(headers), std::nullopt);
}

TEST(RequestHelpers, api_context_holds_what_it_is_given) {
  // Language comes before token, and both are plain strings here, so swapped arguments would still
  // compile; the checks below catch that.
  auto ctx = web::api_context("de", "tok", std::nullopt, "PL");
  EXPECT_EQ(ctx.token, "tok");
  EXPECT_EQ(ctx.accept_language, "de");
  EXPECT_EQ(ctx.visitor_country, "PL");
  // One check covers three fields: it fails as soon as any of them is set.
  EXPECT_FALSE(ctx.request_id || ctx.client_ip || ctx.client_user_agent);
}

TEST(InternalLinks, only_the_page_server_itself_is_internal) {
  const std::string_view base = "http://127.0.0.1:4711/";
  const struct {
    std::string_view url;
    bool internal;
  } cases[] = {
      {"http://127.0.0.1:4711/dashboard?x=1#top", true},
      {"HTTP://127.0.0.1:4711", true},
      {"http://127.0.0.1:4712/", false},
      {"https://127.0.0.1:4711/", false},
      {"http://localhost:4711/", false},
      {"http://user@127.0.0.1:4711/", false},
      {"http://:pw@127.0.0.1:4711/", false},
      {"http://127.0.0.1/", false},
      {"not a url", false},
      {"", false},
      {"/dashboard", false},
  };
  for (const auto& c : cases) EXPECT_EQ(nav::is_internal(c.url, base), c.internal) << c.url;
  // A missing port counts as 80 for http, whichever of the two URLs leaves it out.
  EXPECT_TRUE(nav::is_internal("http://127.0.0.1:80/x", "http://127.0.0.1/"));
  EXPECT_TRUE(nav::is_internal("http://127.0.0.1/x", "http://127.0.0.1:80"));
  // With a base that is not a valid URL nothing can match, so the answer is false rather than a
  // failure.
  EXPECT_FALSE(nav::is_internal("http://127.0.0.1:4711/", "::"));
}

}  // namespace
