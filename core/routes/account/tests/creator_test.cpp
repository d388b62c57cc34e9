// The creator programme against the fake web service: the referral chart,
// the platform cards, connecting through the browser and its callback, and
// the application.
#include <gtest/gtest.h>

#include <mutex>

#include "common/log.hpp"
#include "core/deeplink/handle.hpp"
#include "core/deeplink/parse.hpp"
#include "core/ports/ports.hpp"
#include "core/routes/account/creator.hpp"
#include "core/routes/account/tests/account_pages.hpp"
#include "core/tests/english.hpp"
#include "tests/fakes/fixtures.hpp"

namespace tovrin::core::routes::account {
namespace {

using contract::creators::ConnectStartResponse;
using contract::creators::CreatorOverview;
using contract::creators::CreatorPlatform;
using contract::creators::DailyCount;
using contract::creators::ReferralStats;
using fakes::FakeResponse;
using testing::AccountPages;
using testing::between;
using testing::count;

// Builds referral stats with one entry a day from 1 November 2026, so the nth count carries the
// nth date: days({4, 9}) gives 4 on 01.11 and 9 on 02.11. The date is kept as sys_days because
// whole days can be added to it across month ends, which the 700-day case needs; year_month_day
// has no day arithmetic. An empty list leaves daily empty.
ReferralStats days(std::vector<std::int64_t> counts) {
  ReferralStats stats{10, 5, {}};
  auto date = std::chrono::sys_days{std::chrono::year{2026} / 11 / 1};
  for (auto c : counts) {
    stats.daily.push_back({std::chrono::year_month_day{date}, c});
    date += std::chrono::days{1};
  }
  return stats;
}

// The expected figures follow whole-number division of a 600 by 120 drawing, with a gap of one
// unit on each side of a bar. Seven days get slots of 600 / 7 = 85, so a bar is 85 - 2 = 83 wide
// and the last starts at 6 * 85 + 1 = 511. The largest count fills the height of 120.
TEST(ReferralChart, bars_share_the_width_and_stand_on_the_bottom_edge) {
  const auto& l10n = core::testing::english();
  const auto seven = Chart::make(l10n, days({1, 2, 3, 4, 5, 6, 7}));
  ASSERT_EQ(seven.bars.size(), 7u);
  for (const auto& bar : seven.bars) EXPECT_EQ(bar.width, 83u);
  EXPECT_EQ(seven.bars.back().x, 511u);
  EXPECT_EQ(seven.bars.back().height, 120u);
  EXPECT_EQ(seven.bars.front().label, "01.11: 1");

  // A single day owns the whole width: x is 1 and the width 600 - 2 = 598. As the largest count it
  // is 120 high, so its y is 0.
  const auto one = Chart::make(l10n, days({4}));
  EXPECT_EQ((std::vector<std::uint32_t>{one.bars[0].x, one.bars[0].y, one.bars[0].width, one.bars[0].height}),
            (std::vector<std::uint32_t>{1, 0, 598, 120}));

  // Scaled to 1000, a count of 1 comes to 0.12 units and a count of 5 to 0.6, so both are raised
  // to the minimum of 2. Zero and negative counts get no such minimum: they have height 0 and sit
  // at y 120, while the label still shows the real figure.
  const auto tall = Chart::make(l10n, days({1000, 1, 5, 0, -3}));
  EXPECT_EQ(tall.bars[1].height, 2u) << "a count of 1 beside 1000 stays visible";
  EXPECT_EQ(tall.bars[2].height, 2u);
  EXPECT_EQ(tall.bars[3].height, 0u);
  EXPECT_EQ(tall.bars[4].height, 0u);
  EXPECT_EQ(tall.bars[4].y, 120u);
  EXPECT_EQ(tall.bars[4].label, "05.11: -3");

  // With every count at zero there is no largest value to scale by, and the bars must still come
  // out flat on the bottom edge.
  const auto zeros = Chart::make(l10n, days({0, 0}));
  EXPECT_EQ(zeros.bars[0].height, 0u);
  EXPECT_EQ(zeros.bars[0].y, 120u);
  EXPECT_TRUE(Chart::make(l10n, days({})).bars.empty());
  // More days than units of width: 600 / 700 is 0 in whole numbers, so the last bar falls back to
  // x 1 and the width is held at 1 rather than dropping below zero.
  const auto many = Chart::make(l10n, days(std::vector<std::int64_t>(700, 1)));
  EXPECT_EQ(many.bars[699].x, 1u);
  EXPECT_EQ(many.bars[699].width, 1u);
  // Thirty days divide evenly: slots of 20, so the third bar starts at 2 * 20 + 1 = 41 and is 20 -
  // 2 = 18 wide.
  const auto thirty = Chart::make(l10n, days(std::vector<std::int64_t>(30, 1)));
  EXPECT_EQ(thirty.bars[2].x, 41u);
  EXPECT_EQ(thirty.bars[2].width, 18u);
}

// Only 1 takes the singular noun; 0 takes the plural. Large figures are grouped in thousands as
// English writes them.
TEST(MetricText, the_figure_with_its_noun) {
  const auto& l10n = core::testing::english();
  using contract::creators::MetricKind;
  EXPECT_EQ(metric_text(l10n, MetricKind::subscribers, 50), "50 subs");
  EXPECT_EQ(metric_text(l10n, MetricKind::subscribers, 1), "1 sub");
  EXPECT_EQ(metric_text(l10n, MetricKind::followers, 0), "0 followers");
  EXPECT_EQ(metric_text(l10n, MetricKind::followers, 12000), "12,000 followers");
}

// Opens nothing; keeps what it was asked to open, or refuses.
class RecordingOpener final : public ports::Opener {
 public:
  // The address is recorded before the refusal is decided, so a refused call still appears in
  // opened. The lock covers both steps.
  std::expected<void, std::string> open(const std::string& address) override {
    std::lock_guard lock(mutex);
    opened.push_back(address);
    if (refuse) return std::unexpected(std::string("the system browser did not start"));
    return {};
  }
  std::expected<void, std::string> open_steam_install() override { return {}; }
  std::expected<void, std::string> open_steam_connect(const std::string&, std::uint16_t,
                                                      const std::optional<std::string>&) override {
    return {};
  }
  std::mutex mutex;
  // Holds the addresses in the order they were asked for. The tests read it without the lock,
  // after the request that could add to it has been answered.
  std::vector<std::string> opened;
  // Can be switched on in the middle of a test, which lets one connect succeed and the next one
  // fail.
  bool refuse = false;
};

// Adds a recording browser and a start answer for kick to the account fixture. A connect goes from
// post to the fake's start answer, then to the opener, then into the pending slot; callback plays
// the browser's return and slot shows what is still waiting.
class CreatorPages : public AccountPages {
 protected:
  // The base set-up runs first, so the opener and the kick answer are laid over what it prepared.
  // Kick gets a state of its own, state-kick, so that its attempt can be told from twitch's
  // state-1.
  void SetUp() override {
    AccountPages::SetUp();
    state->opener = opener;
    fake.set("POST", "/v1/me/creator/connections/kick/start",
             fakes::record_response(ConnectStartResponse{"https://kick.example/authorize", "state-kick"}));
  }
  // Returns a copy taken inside with_pending, so a test holds no reference into the shared pending
  // data. It is empty when no connect is waiting for its callback.
  std::optional<PendingCreator> slot() const {
    return state->with_pending([](Pending& p) { return p.creator; });
  }
  // Stands in for the system handing a link to the program: the link is parsed and its handler run
  // to the end on the fixture's runtime. The result is the page the player is sent to.
  std::string callback(std::string_view link) {
    auto parsed = deeplink::parse(link);
    EXPECT_TRUE(parsed) << link;
    return runtime.run(deeplink::handle(*state, std::move(*parsed)));
  }
  // Shared with state, so the test and the routes work on the same object: a change to refuse
  // takes effect on the next request. It is created with the fixture, before SetUp hands it over.
  std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
};

TEST_F(CreatorPages, connecting_opens_the_browser_and_keeps_the_state_for_the_callback) {
  serve();
  auto reply = post("/dashboard/creator/connect/twitch");
  EXPECT_EQ(reply.status, 303);
  EXPECT_EQ(reply.header("location"), "/dashboard/creator");
  EXPECT_EQ(opener->opened, std::vector<std::string>{"https://twitch.example/authorize"});
  ASSERT_TRUE(slot());
  // The state from the start answer is kept because the callback must bring the same value back.
  EXPECT_EQ(slot()->state, "state-1");
  EXPECT_NE(get("/dashboard/creator").body.find("Finish connecting your account in the browser."), std::string::npos);

  EXPECT_EQ(callback("tovrin://creator/twitch/callback?code=C&state=state-1"), "/dashboard/creator");
  auto completed = sent("POST", "/v1/me/creator/connections/twitch/complete");
  ASSERT_EQ(completed.size(), 1u);
  // The code is taken from the link and passed on together with the state. Afterwards the slot is
  // empty, so the attempt is used up.
  EXPECT_EQ(completed[0].body, R"({"code":"C","state":"state-1"})");
  EXPECT_FALSE(slot());
}

// There is one slot for all platforms. Once kick has taken it, twitch's callback with state-1 no
// longer matches what is waiting: nothing is sent to complete it, and the player learns of it
// through a message on the next page.
TEST_F(CreatorPages, a_newer_connect_replaces_the_older_one) {
  serve();
  ASSERT_EQ(post("/dashboard/creator/connect/twitch").status, 303);
  ASSERT_EQ(post("/dashboard/creator/connect/kick").status, 303);
  EXPECT_EQ(slot()->platform, CreatorPlatform::kick);
  EXPECT_EQ(callback("tovrin://creator/twitch/callback?code=C&state=state-1"), "/dashboard/creator");
  EXPECT_TRUE(sent("POST", "/v1/me/creator/connections/twitch/complete").empty());
  EXPECT_NE(get("/dashboard/creator").body.find("The connection session has expired"), std::string::npos);
}

// Platform names are matched with their case, so Twitch is as unknown as youtube. The 404 comes
// before any start request, browser call or change to the slot.
TEST_F(CreatorPages, an_unknown_platform_is_not_found_and_sends_nothing) {
  serve();
  for (std::string_view path : {"/dashboard/creator/connect/Twitch", "/dashboard/creator/disconnect/youtube"})
    EXPECT_EQ(post(path).status, 404) << path;
  EXPECT_EQ(asked("/v1/me/creator/connections/twitch/start"), 0u);
  EXPECT_TRUE(opener->opened.empty());
  EXPECT_FALSE(slot());
  // The application address takes a form post only, so a plain GET is answered with 405 and not
  // with a page.
  EXPECT_EQ(get("/dashboard/creator/apply").status, 405);
}

// The slot is written only once the browser has opened. Twitch's attempt therefore survives the
// failed kick one and could still be completed, although kick's start request had already been
// answered.
TEST_F(CreatorPages, a_browser_that_does_not_open_leaves_the_slot_as_it_was) {
  serve();
  ASSERT_EQ(post("/dashboard/creator/connect/twitch").status, 303);
  opener->refuse = true;
  // Created after the successful connect, so the log line it finds belongs to the failing one.
  common::log::Capture log;
  auto reply = post("/dashboard/creator/connect/kick");
  EXPECT_EQ(reply.status, 303);
  EXPECT_TRUE(log.contains("failed to open browser for creator connect"));
  EXPECT_EQ(slot()->platform, CreatorPlatform::twitch);
  EXPECT_NE(get("/dashboard/creator").body.find("Could not open the system browser."), std::string::npos);
}

TEST_F(CreatorPages, refused_starts_become_flashes_and_leave_the_slot_alone) {
  struct Row {
    FakeResponse answer;
    int status;
    std::string_view flash;
  };
  // The status alone does not decide: 422 is a flash with creator.scope_missing but a 500 with
  // another code, and 503 is a flash while 504 becomes a 503 page. Rows with an empty flash expect
  // an error status, so no message is looked for.
  const Row rows[] = {
      {FakeResponse::problem(400, "x"), 303, "The connection session has expired"},
      {FakeResponse::problem(409, "x"), 303, "already connected to another qorva player"},
      {FakeResponse::problem(422, "creator.scope_missing"), 303, "You did not grant the access"},
      {FakeResponse::problem(429, "x"), 303, "Too many attempts"},
      {FakeResponse::problem(503, "x"), 303, "The platform is not responding"},
      {FakeResponse::problem(422, "creator.other"), 500, ""},
      {FakeResponse::problem(504, "x"), 503, ""},
      // A start answer without its state: an unreadable answer, the offline page.
      {FakeResponse::json(200, R"({"url":"https://twitch.example/authorize"})"), 303, "Finish connecting"},
  };
  serve();
  for (const Row& row : rows) {
    // Replaces the answer on the running server, so the rows share one session and one slot.
    fake.set("POST", "/v1/me/creator/connections/twitch/start", row.answer);
    EXPECT_EQ(post("/dashboard/creator/connect/twitch").status, row.status) << row.answer.body;
    // The last row is left out here because its text must not appear: its redirect does not mean
    // that a connect has begun. The check after the loop looks for the absence of that text.
    if (row.status == 303 && row.flash != "Finish connecting") {
      EXPECT_NE(get("/dashboard/creator").body.find(row.flash), std::string::npos) << row.flash;
    }
  }
  EXPECT_EQ(get("/dashboard/creator").body.find("Finish connecting"), std::string::npos);
  EXPECT_TRUE(opener->opened.empty());
  EXPECT_FALSE(slot());
}

TEST_F(CreatorPages, the_page_shows_the_code_chart_and_links_only_https_profiles) {
  auto overview = fakes::samples::creator_overview();
  // The http address tests the link rule, and the missing figure after it must be shown as 0 subs
  // rather than left out.
  contract::creators::CreatorConnection connection{CreatorPlatform::twitch, "ola_tv", "Whatever", "http://x", std::nullopt,
                                                   true, contract::creators::ConnectionStatus::active, std::nullopt};
  // The false marks tiktok as not available yet, which gives its card the disabled Coming soon
  // button in place of a connect form.
  overview.platforms = {{CreatorPlatform::twitch, true, contract::creators::MetricKind::subscribers, 50, connection},
                        {CreatorPlatform::tiktok, false, contract::creators::MetricKind::followers, 1000, std::nullopt}};
  overview.application = contract::creators::CreatorApplication{contract::creators::CreatorStatus::approved,
                                                                "OLA", "OLA10", std::nullopt, fakes::samples::instant(),
                                                                std::nullopt, std::nullopt, std::nullopt, std::nullopt};
  overview.referral_url = "https://qorva.example/r/OLA10";
  // The same seven counts as in the chart test, so the last bar must reach the page with the
  // numbers worked out there: x 511, width 83, height 120.
  overview.stats = days({1, 2, 3, 4, 5, 6, 7});
  fake.set("GET", "/v1/me/creator", fakes::record_response(overview));
  serve();
  auto reply = get("/dashboard/creator");
  ASSERT_EQ(reply.status, 200);
  const std::string& body = reply.body;
  EXPECT_NE(body.find("<title>Creator programme · Velmora</title>"), std::string::npos);
  EXPECT_NE(body.find("<p class=\"text-fg\">ola_tv</p>"), std::string::npos) << "an http profile stays plain text";
  EXPECT_EQ(body.find("href=\"http://x\""), std::string::npos);
  EXPECT_NE(body.find("<h3 class=\"card-title\">Twitch</h3>"), std::string::npos);
  EXPECT_NE(body.find(">0 subs</p>"), std::string::npos);
  EXPECT_NE(body.find("Threshold: 50 subs"), std::string::npos);
  EXPECT_NE(body.find("<button type=\"button\" class=\"btn-secondary self-start\" disabled>Coming soon</button>"),
            std::string::npos);
  // Cut down to the code section, so that the code, the link and the bars are found there and not
  // elsewhere on the page.
  const auto code = between(body, "aria-labelledby=\"code-heading\"", "</section>");
  EXPECT_NE(code.find(">OLA10</p>"), std::string::npos);
  EXPECT_NE(code.find("value=\"https://qorva.example/r/OLA10\" readonly>"), std::string::npos);
  EXPECT_NE(code.find("viewBox=\"0 0 600 120\""), std::string::npos);
  EXPECT_EQ(count(code, "<rect class=\"chart-bar\""), 7u);
  EXPECT_NE(code.find("x=\"511\" y=\"0\" width=\"83\" height=\"120\"><title>07.11: 7</title>"), std::string::npos);
  EXPECT_NE(body.find("You are in the creator programme. Thank you!"), std::string::npos);
  EXPECT_EQ(body.find("action=\"/dashboard/creator/apply\""), std::string::npos) << "no form once approved";
}

TEST_F(CreatorPages, an_https_profile_is_a_link_leaving_the_program) {
  auto overview = fakes::samples::creator_overview();
  // Differs from the http case in three ways: an https address, a figure of 1 that needs the
  // singular noun, and access that has to be renewed. The link text is the handle ola_tv, not the
  // name Ola.
  overview.platforms[0].connection = contract::creators::CreatorConnection{
      CreatorPlatform::twitch, "ola_tv", "Ola", "https://twitch.example/ola_tv", 1, false,
      contract::creators::ConnectionStatus::reauth_required, std::nullopt};
  fake.set("GET", "/v1/me/creator", fakes::record_response(overview));
  serve();
  const std::string body = get("/dashboard/creator").body;
  EXPECT_NE(body.find("<a href=\"https://twitch.example/ola_tv\" class=\"link self-start\" rel=\"noopener noreferrer\" "
                      "target=\"_blank\">ola_tv</a>"),
            std::string::npos);
  EXPECT_NE(body.find(">1 follower</p>"), std::string::npos);
  EXPECT_NE(body.find("The platform no longer accepts our access."), std::string::npos);
  // A connection that needs renewing posts to the same connect address as a first one, with only
  // the button's words changed. Disconnecting stays possible meanwhile.
  EXPECT_NE(body.find("action=\"/dashboard/creator/connect/twitch\"><button type=\"submit\" class=\"btn-primary\">Reconnect"),
            std::string::npos);
  EXPECT_NE(body.find("action=\"/dashboard/creator/disconnect/twitch\""), std::string::npos);
}

TEST_F(CreatorPages, an_application_sends_a_blank_message_as_none_and_keeps_the_typed_texts) {
  auto overview = fakes::samples::creator_overview();
  // A player who may apply and has not done so yet; an approved application would take the form
  // off the page.
  overview.eligible = true;
  overview.application.reset();
  fake.set("GET", "/v1/me/creator", fakes::record_response(overview));
  serve();
  // In a form body a plus sign is a space. The code goes out as typed, with its outer spaces,
  // while a message of three spaces counts as blank and is sent as null.
  EXPECT_EQ(post("/dashboard/creator/apply", "code=+ola+&message=+++").status, 303);
  auto applied = sent("POST", "/v1/me/creator/application");
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_EQ(applied[0].body, R"({"code":" ola ","message":null})");
  EXPECT_NE(get("/dashboard/creator").body.find("Application sent."), std::string::npos);

  // An error tied to the code field belongs under that field, so the page must carry no general
  // alert as well. The typed texts come back escaped: %3Cthere%3E is read as <there> and written
  // as &#60;there&#62;.
  fake.set("POST", "/v1/me/creator/application",
           FakeResponse::json(422, R"({"title":"x","status":422,"code":"validation.failed","errors":{"code":["code.taken"]}})"));
  auto refused = post("/dashboard/creator/apply", "code=OLA&message=hi+%3Cthere%3E");
  ASSERT_EQ(refused.status, 422);
  const auto form = between(refused.body, "action=\"/dashboard/creator/apply\"", "</form>");
  EXPECT_NE(form.find("name=\"code\" value=\"OLA\""), std::string::npos) << form;
  EXPECT_NE(form.find("<p class=\"field-error\">This code is already taken. Choose another one.</p>"), std::string::npos);
  EXPECT_NE(form.find(">hi &#60;there&#62;</textarea>"), std::string::npos);
  EXPECT_EQ(count(refused.body, "role=\"alert\""), 0u);

  // A conflict belongs to no single field, so it is shown as an alert for the whole form. The post
  // also leaves out message, which is allowed.
  fake.set("POST", "/v1/me/creator/application", FakeResponse::problem(409, "creator.already_applied"));
  auto again = post("/dashboard/creator/apply", "code=OLA");
  EXPECT_EQ(again.status, 409);
  EXPECT_NE(again.body.find("<div class=\"flash flash-error\" role=\"alert\" data-form-error>You have already sent an application"),
            std::string::npos);
  fake.set("POST", "/v1/me/creator/application", FakeResponse::problem(403, "x"));
  EXPECT_EQ(post("/dashboard/creator/apply", "code=OLA").status, 500);
  // The fake would still answer 403, which the line before turns into a 500. Getting 422 shows
  // that the doubled field is refused by the form itself.
  EXPECT_EQ(post("/dashboard/creator/apply", "code=A&code=B").status, 422) << "a field given twice";
}

}  // namespace
}  // namespace tovrin::core::routes::account
