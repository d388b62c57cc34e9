// The signed-in page extractor and the error layer, served by the page
// server's own stack against the fake web service: redirects of refused
// sessions, unreachable and outdated service calls, the error page, the
// notice cache, the bell, one-shot flashes and the escaped shell.
#include <gtest/gtest.h>

#include "contract/client/api_client.hpp"
#include "core/app/state.hpp"
#include "core/bridge/local_server.hpp"
#include "core/http/extract.hpp"
#include "core/ports/ports.hpp"
#include "core/routes/routes.hpp"
#include "core/runtime/runtime.hpp"
#include "core/session/session.hpp"
#include "core/session/session_file.hpp"
#include "core/tests/page_server.hpp"
#include "core/tests/raw_http.hpp"
#include "core/web/error_layer.hpp"
#include "core/web/extractors.hpp"
#include "core/state/flash.hpp"
#include "core/web/page.hpp"
#include "templates/layouts/dashboard.hpp"
#include "templates/layouts/signed-out.hpp"
#include "tests/fakes/fixtures.hpp"
#include "tests/fakes/temp_dir.hpp"
#include "i18n/texts.hpp"

namespace {

using namespace tovrin::core;
namespace fakes = tovrin::fakes;
namespace training_records = tovrin::contract::training;
using fakes::FakeResponse;

// GET /dashboard/x?nav=...&q=...: the dashboard shell around nothing.
Task<web::Page> dash(AppState& state, http::Request& request) {
  struct Query {
    std::string nav, q;
  };
  // Binds each query name to the member it fills. The table is static, so it is built once and
  // shared by later requests.
  static const http::Fields<Query> kQuery{http::text("nav", &Query::nav), http::text("q", &Query::q)};
  auto query = CO_TRY(http::read_query(request, kQuery));
  // A failed read or extraction leaves the handler here, before anything is rendered; the error
  // layer around the pages turns it into the reply the tests look at.
  auto page = CO_TRY(co_await web::PlayerPage::from(state, request));
  page.shell.search = query.q;
  co_return CO_TRY(web::render_page<tovrin::templates::layouts::dashboard>(page.shell, page.me, query.nav));
}

// GET /test/open: a page without sign-in.
Task<web::Page> open(AppState& state, http::Request& request) {
  // The shell is made without the signed-in extractor, so this page answers 200 with no session
  // and can show a flash left by a sign-out.
  web::Shell shell = web::shell_of(state, request);
  co_return CO_TRY(web::render_page<tovrin::templates::layouts::signed_out>(shell, true));
}

training_records::OwnerNotice notice(int n, bool read) {
  training_records::OwnerNotice out;
  // The number becomes the last two digits of the id, padded below ten: 1 ends in 01, 12 in 12. A
  // number of three digits would make the last group too long.
  out.id = fakes::samples::id("00000000-0000-4000-8000-0000000000" + std::string(n < 10 ? "0" : "") +
                              std::to_string(n));
  out.kind = training_records::SubjectKind::set;
  out.subject_id = "s" + std::to_string(n);
  out.subject_name = "Set " + std::to_string(n);
  out.action = training_records::NoticeAction::unpublished;
  out.created_at = fakes::samples::instant();
  out.read = read;
  return out;
}

// Each test gets a fresh fake service, session folder and state, with the two small pages above
// served from that state through the error layer.
class PlayerPages : public ::testing::Test, protected test_pages::PageServer {
 protected:
  void SetUp() override {
    fakes::serve_samples(fake);
    notices(1);
    auto config = LauncherConfig::from_values(BuildValues{.api_url = fake.base_url(), .version = "0.0.1"});
    // The fixture keeps its own share of the vault, so a test can check the session file on disk
    // as well as the token in the state.
    vault = std::make_shared<session::FileVault>("test", folder.path());
    auto made = app::create_state(config, vault, std::make_shared<ports::NoOpener>(), std::make_shared<ports::NoUpdates>());
    ASSERT_TRUE(made) << made.error();
    state = std::make_unique<AppState>(std::move(*made));
    // With English as the one locale, text() and the served pages draw on the same strings.
    state->texts->set_locales(tovrin::i18n::Locales({{"en", "English", "en", tovrin::i18n::LocaleStatus::Public, {}, 1}}));
    state->set_locale("en");

    // The layer wraps both pages, so a handler's error reaches the client as a redirect or an
    // error page.
    http::Router pages({web::render_errors(*state)});
    pages.get("/dashboard/x", web::page(*state, dash));
    pages.get("/test/open", web::page(*state, open));
    ASSERT_TRUE(start(runtime, test_pages::with_own_layers(*state->config, std::move(pages))));
  }

  // Lists the unread notices with ids from 1 and one read notice, 99, at the end: notices(12)
  // gives 13 items. The unread count must stay below 99 to keep the ids distinct.
  void notices(int unread) {
    training_records::OwnerNoticeListResponse list;
    for (int i = 0; i < unread; ++i) list.items.push_back(notice(i, false));
    list.items.push_back(notice(99, true));
    list.page = 1;
    list.per_page = 50;
    list.total = list.items.size();
    fake.set("GET", "/v1/me/training/notices", fakes::record_response(list));
  }

  // Puts a token straight into the session without asking the service, so it adds nothing to the
  // fake's request list.
  void sign_in() { ASSERT_TRUE(state->session->store("tok-1")); }

  // Counts requests whose path matches exactly; each comparison adds 0 or 1.
  std::size_t asked(std::string_view path) const {
    std::size_t n = 0;
    for (const auto& r : fake.requests()) n += r.path == path;
    return n;
  }

  std::string text(std::string_view key) const { return state->texts->current()->localizer("en")->t(key); }

  fakes::FakeWebService fake;
  fakes::files::TempDir folder;
  std::shared_ptr<session::FileVault> vault;
  // Members are destroyed in reverse order, so the runtime below goes before the state its page
  // handlers refer to.
  std::unique_ptr<AppState> state;
  // The page server's accept loop never ends by itself: a short drain at the end.
  Runtime runtime{Runtime::Options{.workers = 2, .blocking_threads = 4, .drain = std::chrono::milliseconds(250)}};
};

TEST_F(PlayerPages, a_refused_session_signs_out_and_flashes_on_the_next_page) {
  sign_in();
  const auto file = vault->file();
  // The file must be there first, or its absence after the refusal would prove nothing.
  ASSERT_TRUE(file && std::filesystem::exists(*file));
  fake.set("GET", "/v1/me", FakeResponse::problem(401, "auth.unauthenticated"));
  auto reply = get("/dashboard/x?nav=sets");
  EXPECT_EQ(reply.status, 303);
  EXPECT_EQ(reply.header("location"), "/login");
  EXPECT_TRUE(reply.body.empty());
  EXPECT_FALSE(std::filesystem::exists(*file));
  EXPECT_FALSE(state->session->token());
  // The whole target is kept, query included, so that sign-in can lead back to the same view.
  EXPECT_EQ(state->with_pending([](Pending& p) { return p.return_path; }), "/dashboard/x?nav=sets");
  auto next = get("/test/open");
  EXPECT_EQ(next.status, 200);
  EXPECT_NE(next.body.find("<div class=\"flash flash-success\" role=\"status\">" + text("flash-session-expired")),
            std::string::npos);
  // The request above took the flash, so this second visit to the same page must come back without
  // it.
  EXPECT_EQ(get("/test/open").body.find("flash-success"), std::string::npos) << "a flash shows once";
}

TEST_F(PlayerPages, signed_out_requests_go_to_sign_in_without_asking_the_service) {
  auto reply = get("/dashboard/x?nav=sets");
  EXPECT_EQ(reply.status, 303);
  EXPECT_EQ(reply.header("location"), "/login");
  // With no token stored, the redirect is decided locally. No session was refused either, so no
  // flash is left behind.
  EXPECT_EQ(fake.requests().size(), 0u);
  EXPECT_FALSE(state->take_flash());
}

TEST_F(PlayerPages, service_failures_become_redirects_or_the_error_page) {
  sign_in();
  const auto file = *vault->file();
  // The rows share one session and run in order. The first, a bare 401, must leave the token in
  // place, or the later rows would be sent to /login instead.
  const struct {
    FakeResponse answer;
    int status;
    std::string location;  // empty: the error page
  } cases[] = {
      {FakeResponse::empty(401), 500, ""},
      {FakeResponse::problem(426, "launcher.outdated").with_header("x-unused", "1"), 303, "/update-required"},
      {FakeResponse::json(426, R"({"title":"Old","status":426,"code":"launcher.outdated","min_version":"1.4.0"})"),
       303, "/update-required?min=1.4.0"},
      {FakeResponse::problem(404, "user.not_found"), 404, ""},
      {FakeResponse::problem(503, "service.down"), 503, ""},
  };
  for (const auto& c : cases) {
    fake.set("GET", "/v1/me", c.answer);
    // The request id is sent by the test so that it can be looked for in the error page.
    auto reply = get("/dashboard/x", {{"x-request-id", "req-42"}});
    EXPECT_EQ(reply.status, c.status) << c.answer.body;
    if (!c.location.empty()) {
      EXPECT_EQ(reply.header("location"), c.location);
      continue;
    }
    EXPECT_EQ(reply.header("content-type"), "text/html; charset=utf-8");
    // Compares two truths, so it checks both ways: the 500 and 503 pages must show the id and the
    // 404 page must not.
    EXPECT_EQ(reply.body.find("<code>req-42</code>") != std::string::npos, c.status != 404) << reply.body;
  }
  EXPECT_TRUE(std::filesystem::exists(file)) << "a 401 without a problem body keeps the session";
  EXPECT_EQ(state->session->token(), "tok-1");
}

TEST_F(PlayerPages, an_unreachable_service_leads_to_the_offline_page_with_the_way_back) {
  sign_in();
  // The token is already stored locally, so the page gets past the sign-in check and fails only
  // when it calls the service.
  fake.stop();
  auto reply = get("/dashboard/x?nav=sets&q=a%20b");
  EXPECT_EQ(reply.status, 303);
  // The target is encoded once more as a query value: the % of a%20b becomes %25, giving a%2520b,
  // and decoding it once gives back the target as it was sent.
  EXPECT_EQ(reply.header("location"), "/offline?back=%2Fdashboard%2Fx%3Fnav%3Dsets%26q%3Da%2520b");
}

TEST_F(PlayerPages, notices_are_read_once_a_minute_and_the_bell_caps_at_nine) {
  sign_in();
  // Set before the first page is asked for, since that page fills the notice cache and a later
  // change would not be seen within the minute.
  notices(12);
  auto first = get("/dashboard/x");
  auto second = get("/dashboard/x");
  ASSERT_EQ(first.status, 200) << first.body;
  ASSERT_EQ(second.status, 200);
  // The player is asked for on both pages, the notices only on the first; the second page draws
  // its bell from the cache.
  EXPECT_EQ(asked("/v1/me"), 2u);
  EXPECT_EQ(asked("/v1/me/training/notices"), 1u);
  EXPECT_NE(second.body.find(R"(<span class="bell-count" aria-hidden="true">9+</span>)"), std::string::npos);
  EXPECT_EQ(second.body.find("data-notice=\"00000000-0000-4000-8000-000000000099\""), std::string::npos)
      << "read notices are not shown";
  for (const auto& r : fake.requests()) {
    EXPECT_EQ(r.header("authorization"), "Bearer tok-1");
    EXPECT_EQ(r.header("accept-language"), "en");
  }
}

TEST_F(PlayerPages, a_redraw_request_leaves_the_flash_for_the_next_page) {
  sign_in();
  state->flash(web::Flash("play-sent"));
  // The closing tag is part of the text looked for, so the box must hold this message and nothing
  // more.
  const std::string box = "<div class=\"flash flash-success\" role=\"status\">" + text("play-sent") + "</div>";
  auto redraw = get("/dashboard/x", {{"X-Showcase-Redraw", "1"}});
  ASSERT_EQ(redraw.status, 200);
  // The order matters: the redraw must neither show nor take the flash, the next full page shows
  // it, and the one after that finds it gone.
  EXPECT_EQ(redraw.body.find(box), std::string::npos);
  EXPECT_NE(get("/dashboard/x").body.find(box), std::string::npos);
  EXPECT_EQ(get("/dashboard/x").body.find(box), std::string::npos);
}

TEST_F(PlayerPages, the_shell_escapes_page_text_and_marks_the_current_section) {
  sign_in();
  auto reply = get("/dashboard/x?nav=sets&q=%3Cb%3E%26%22%27");
  ASSERT_EQ(reply.status, 200);
  // The query decodes to <b>&"' and comes back in the search field with each of its five special
  // characters as a numeric reference, so the quote cannot end the attribute.
  EXPECT_NE(reply.body.find(R"(value="&#60;b&#62;&#38;&#34;&#39;")"), std::string::npos);
  std::size_t current = 0;
  for (auto at = reply.body.find("aria-current=\"page\""); at != std::string::npos;
       at = reply.body.find("aria-current=\"page\"", at + 1)) {
    // Steps back from the mark to the link that opens before it. The 25 characters compared are
    // the length of the expected opening up to the closing quote of href, so /dashboard/sets/x
    // would not match.
    const auto tag = reply.body.rfind("<a href=\"", at);
    EXPECT_EQ(reply.body.substr(tag, 25), "<a href=\"/dashboard/sets\"");
    ++current;
  }
  // The shell links to the current section in three places, and each must carry the mark.
  EXPECT_EQ(current, 3u);
  EXPECT_NE(reply.body.find("<html lang=\"en\">"), std::string::npos);
  EXPECT_NE(reply.body.find("v0.0.1</span>"), std::string::npos);
}

}  // namespace
