// The pages without sign-in, served by the whole page server against the fake
// web service: the browser sign-in to its deep link, sign-out, the language
// switch, the status and update pages, and the deep links' outcomes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <condition_variable>
#include <thread>

#include "common/log.hpp"
#include "common/sha256.hpp"
#include "core/app/state.hpp"
#include "core/bridge/local_server.hpp"
#include "core/deeplink/handle.hpp"
#include "core/ports/ports.hpp"
#include "core/routes/routes.hpp"
#include "core/routes/signed_out/auth.hpp"
#include "core/runtime/runtime.hpp"
#include "core/server/shutdown.hpp"
#include "core/session/pkce.hpp"
#include "core/session/session.hpp"
#include "core/session/session_file.hpp"
#include "core/state/flash.hpp"
#include "core/tests/env_guard.hpp"
#include "core/tests/page_server.hpp"
#include "core/tests/raw_http.hpp"
#include "i18n/texts.hpp"
#include "tests/fakes/fixtures.hpp"
#include "tests/fakes/temp_dir.hpp"

namespace tovrin::core {
namespace {

using namespace std::chrono_literals;
namespace fakes = tovrin::fakes;

// Records what it is asked to open; can refuse.
class RecordingOpener final : public ports::Opener {
 public:
  // The page server calls open from the runtime's threads while the test runs on its own, so the
  // list and the switch are read and written under this lock there.
  std::mutex lock;
  std::vector<std::string> opened;
  bool refuse = false;
  // A refusal returns before the address is recorded, so opened holds just the addresses that were
  // accepted.
  std::expected<void, std::string> open(const std::string& address) override {
    std::lock_guard guard(lock);
    if (refuse) return std::unexpected(std::string("no browser"));
    opened.push_back(address);
    return {};
  }
  std::expected<void, std::string> open_steam_install() override { return {}; }
  std::expected<void, std::string> open_steam_connect(const std::string&, std::uint16_t,
                                                      const std::optional<std::string>&) override {
    return {};
  }
};

// An updater whose state the test sets.
class ScriptedUpdates final : public ports::Updates {
 public:
  // Mutable because progress() is const and still has to take it.
  mutable std::mutex lock;
  ports::UpdateProgress state = ports::progress::Idle{};
  std::optional<std::string> refusal;
  int installs = 0;
  std::optional<std::string> available() const override { return std::nullopt; }
  // The call is counted before the refusal is looked at, so installs also grows on a refused
  // attempt. An accepted one leaves a download of 0 bytes with no known total, which the update
  // page shows as "0 MB downloaded" instead of a percentage.
  std::expected<void, std::string> install() override {
    std::lock_guard guard(lock);
    ++installs;
    if (refusal) return std::unexpected(*refusal);
    state = ports::progress::Downloading{0, std::nullopt};
    return {};
  }
  ports::UpdateProgress progress() const override {
    std::lock_guard guard(lock);
    return state;
  }
  // Puts the updater back to idle from whatever state it is in. The update page relies on this
  // after a failure: without it the next visit would report the same failure again.
  void clear_failure() override {
    std::lock_guard guard(lock);
    state = ports::progress::Idle{};
  }
};

// Starts at the real steady time and then stands still until advance is called, so expiry can be
// tested to the second without waiting.
class StepClock final : public ports::Clock {
 public:
  // Kept as a raw count of the steady clock's own units, since that fits an atomic: the test
  // advances it while the server's threads may read it.
  std::atomic<std::chrono::steady_clock::rep> ticks{std::chrono::steady_clock::now().time_since_epoch().count()};
  std::chrono::steady_clock::time_point now() const override {
    return std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(ticks.load()));
  }
  // Converts the seconds to the clock's units first. On a clock that counts nanoseconds, 601s adds
  // 601,000,000,000.
  void advance(std::chrono::seconds by) { ticks += std::chrono::steady_clock::duration(by).count(); }
};

// A game server whose shutdown does not end until the test lets it.
class StuckServer final : public ports::NoGameServer {
 public:
  std::mutex lock;
  std::condition_variable released_cv;
  bool released = false;
  // Sets the flag under the lock, so a shutdown that has checked it but not yet gone to sleep
  // cannot miss the wake-up.
  void release() {
    std::lock_guard guard(lock);
    released = true;
    released_cv.notify_all();
  }
  // Blocks the calling thread. The predicate covers both a wake-up without cause and a release
  // that came before the wait, in which case it returns at once.
  void shutdown() override {
    std::unique_lock guard(lock);
    released_cv.wait(guard, [&] { return released; });
  }
  std::optional<server::UnavailableReason> local_available() const override { return std::nullopt; }
};

// Gives the permission bits alone, with the file type masked off. The struct starts zeroed, so a
// path that cannot be read gives 0 and fails a comparison with 0600 or 0700.
mode_t mode_of(const std::filesystem::path& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 0777;
}

// Finds a query parameter by its whole name: the "?" or "&" in front keeps "lang" from matching
// inside "xlang=". For "?challenge=abc&lang=en" and "lang", the match starts at "&", so the value
// begins 1 + 5 characters later and runs to the next "&" or the end. The value is not
// percent-decoded, and a missing name gives an empty string.
std::string query_value(std::string_view address, std::string_view name) {
  const std::string key = std::string(name) + "=";
  auto at = address.find("?" + key);
  if (at == std::string_view::npos) at = address.find("&" + key);
  if (at == std::string_view::npos) return {};
  auto rest = address.substr(at + key.size() + 1);
  return std::string(rest.substr(0, rest.find('&')));
}

// Gives each test its own fake service, folder, state and running server. Tests reach the code in
// two ways: over HTTP with get and post, or by calling a handler directly on the runtime with the
// same state.
class SignInPages : public ::testing::Test, protected test_pages::PageServer {
 protected:
  // The order matters: the language variables are set before the state is made, the state needs
  // the fake's address, and the router is built over the finished state.
  void SetUp() override {
    env.set("LANGUAGE", "en").set("LC_ALL", nullptr).set("LC_MESSAGES", nullptr).set("LANG", nullptr);
    fakes::serve_samples(fake);
    make_state();
    ASSERT_TRUE(start(runtime, routes::build_router(*state)));
  }

  // The clock and the language registry are replaced while the new state is still local, before
  // any route can see it. The registry lists English alone, which is why the language test expects
  // "de" to be turned down.
  void make_state() {
    LauncherConfig config;
    config.api_url = fake.base_url();
    config.app_url = "https://app.example";
    config.version = "0.2.0";
    auto made = app::create_state(config, vault, opener, updates);
    ASSERT_TRUE(made) << made.error();
    made->clock = clock;
    made->texts->set_locales(i18n::Locales({{"en", "English", "en-GB", i18n::LocaleStatus::Public, std::nullopt, 1}}));
    state.emplace(std::move(*made));
  }

  // Takes a deep link through the parser and the handler without HTTP, waits for the result and
  // returns the page to go to. A flash the handler sets stays in the state for the caller to take
  // or for the next page to show.
  std::string follow(std::string_view link) {
    auto parsed = deeplink::parse(link);
    EXPECT_TRUE(parsed) << link;
    return runtime.run(deeplink::handle(*state, *parsed));
  }
  // Copies the recorded requests whose path matches exactly, whatever their method, in the order
  // the fake lists them. Being copies, they stay valid after clear_requests.
  std::vector<fakes::RecordedRequest> asked(std::string_view path) {
    std::vector<fakes::RecordedRequest> out;
    for (auto& r : fake.requests())
      if (r.path == path) out.push_back(r);
    return out;
  }

  EnvGuard env;
  fakes::files::TempDir dir;
  fakes::FakeWebService fake;
  std::shared_ptr<session::FileVault> vault = std::make_shared<session::FileVault>("dev", dir / "qorva");
  std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
  std::shared_ptr<ScriptedUpdates> updates = std::make_shared<ScriptedUpdates>();
  std::shared_ptr<StepClock> clock = std::make_shared<StepClock>();
  // Members are destroyed in reverse order, so the runtime, declared last, winds down while the
  // state its tasks use still exists. Keep this order when adding members. It is an optional
  // because the state can be made only in SetUp, once the fake has an address.
  std::optional<AppState> state;  // outlives the runtime's work
  // The page server's accept loop never ends by itself: a short drain at the end.
  Runtime runtime{Runtime::Options{.workers = 2, .blocking_threads = 4, .drain = std::chrono::milliseconds(250)}};
};

// Follows one PKCE exchange from end to end: the browser gets the challenge, the service later
// gets the verifier, and the token that comes back is written to disk.
TEST_F(SignInPages, a_browser_sign_in_redeems_its_code_and_survives_a_restart) {
  auto started = post("/login/steam");
  EXPECT_EQ(started.status, 303);
  EXPECT_EQ(started.header("location"), "/login/steam");
  ASSERT_EQ(opener->opened.size(), 1u);
  const std::string address = opener->opened[0];
  EXPECT_TRUE(address.starts_with("https://app.example/launcher/auth?challenge=")) << address;
  const std::string challenge = query_value(address, "challenge");
  // Unpadded base64url turns 32 bytes, the size of a SHA-256 digest, into 43 characters: 256 bits
  // at 6 bits each, rounded up.
  EXPECT_EQ(challenge.size(), 43u);
  EXPECT_EQ(query_value(address, "lang"), "en");
  auto waiting = get("/login/steam");
  EXPECT_EQ(waiting.status, 200);
  EXPECT_NE(waiting.body.find("Continue in your browser"), std::string::npos);

  EXPECT_EQ(follow("tovrin://auth?code=X"), "/dashboard");
  auto redeems = asked("/v1/auth/launcher/redeem");
  ASSERT_EQ(redeems.size(), 1u);
  const std::string body = redeems[0].body;
  const std::string prefix = R"({"code":"X","verifier":")";
  ASSERT_TRUE(body.starts_with(prefix)) << body;
  // Cuts the verifier out by its expected length of 43. The comparison after it rebuilds the whole
  // body, so a longer verifier or an extra field would fail there.
  const std::string verifier = body.substr(prefix.size(), 43);
  EXPECT_EQ(body, prefix + verifier + "\"}");
  // Ties the two halves together: the verifier sent to the service must produce the challenge that
  // went to the browser.
  EXPECT_EQ(pkce::challenge(verifier), challenge);
  // At this point there is no session yet, so the request must carry no bearer token.
  EXPECT_FALSE(redeems[0].header("authorization"));

  const auto file = dir / "qorva" / "session-dev";
  EXPECT_EQ(fakes::files::read_text(file), "session-1\n");
  // The file holds a bearer token, so neither it nor its folder may be open to the group or to
  // others.
  EXPECT_EQ(mode_of(file), 0600u);
  EXPECT_EQ(mode_of(dir / "qorva"), 0700u);
  EXPECT_EQ(get("/login/steam").header("location"), "/login") << "the sign-in is no longer pending";

  // A new program over the same folder is signed in.
  fake.clear_requests();
  // Uses a second FileVault over the same folder, so the token can reach this state only through
  // the file. The page requests below still go to the server started in SetUp over the first
  // state.
  auto restarted = app::create_state(*state->config, std::make_shared<session::FileVault>("dev", dir / "qorva"),
                                    opener, updates);
  ASSERT_TRUE(restarted);
  EXPECT_EQ(restarted->session->memory(), "session-1");
  auto root = get("/");
  EXPECT_EQ(root.status, 303);
  EXPECT_EQ(root.header("location"), "/dashboard");
  auto me = asked("/v1/me");
  ASSERT_EQ(me.size(), 1u);
  EXPECT_EQ(me[0].header("authorization"), "Bearer session-1");
}

// With no verifier at hand the code cannot be redeemed, so the link is turned down before a
// request is made and the player gets a message on the sign-in page.
TEST_F(SignInPages, a_sign_in_code_without_a_pending_sign_in_is_refused_here) {
  EXPECT_EQ(follow("tovrin://auth?code=X"), "/login");
  EXPECT_TRUE(asked("/v1/auth/launcher/redeem").empty());
  auto page = get("/login");
  EXPECT_EQ(page.status, 200);
  EXPECT_NE(page.body.find(R"(<div class="flash flash-success" role="status">The sign-in took too long. Please try again.</div>)"),
            std::string::npos)
      << page.body;
  // Rendering the page above took the flash out of the state, so a second visit finds none.
  EXPECT_EQ(get("/login").body.find("flash-success"), std::string::npos) << "a flash shows once";
}

// The limit is inclusive: a code that comes back after exactly 600 seconds is still redeemed, one
// after 601 is not.
TEST_F(SignInPages, a_sign_in_lives_600_seconds) {
  ASSERT_EQ(post("/login/steam").status, 303);
  clock->advance(601s);
  EXPECT_EQ(follow("tovrin://auth?code=X"), "/login");
  EXPECT_TRUE(asked("/v1/auth/launcher/redeem").empty());

  // A new sign-in takes its start time from the clock as it now stands, so the 601 seconds already
  // passed do not count against it.
  ASSERT_EQ(post("/login/steam").status, 303);
  clock->advance(600s);
  EXPECT_EQ(follow("tovrin://auth?code=X"), "/dashboard");
  EXPECT_EQ(asked("/v1/auth/launcher/redeem").size(), 1u);
}

// A refusal by the service returns to the sign-in page with a flash, while a 200 whose body cannot
// be read leads to the offline page without one.
TEST_F(SignInPages, redeem_failures_lead_to_their_pages) {
  struct Case {
    fakes::FakeResponse answer;
    std::string path;
    // Empty when the case expects no flash at all.
    std::optional<std::string> flash;
  };
  Case cases[] = {
      {fakes::FakeResponse::problem(400, "no.such_code"), "/login", "error-unknown"},
      {fakes::FakeResponse::problem(429, "rate_limited"), "/login", "error-rate_limited"},
      {fakes::FakeResponse::empty(500), "/login", "error-unknown"},
      {fakes::FakeResponse::json(200, "not json"), "/offline?back=%2Flogin", std::nullopt},
  };
  // Each round starts its own sign-in, because a failed redeem uses up the pending one too. Taking
  // the flash also leaves the state clean for the next round.
  for (auto& c : cases) {
    fake.set("POST", "/v1/auth/launcher/redeem", c.answer);
    ASSERT_EQ(post("/login/steam").status, 303);
    EXPECT_EQ(follow("tovrin://auth?code=X"), c.path);
    auto flash = state->take_flash();
    EXPECT_EQ(flash ? std::optional(flash->key) : std::nullopt, c.flash) << c.path;
    EXPECT_FALSE(state->with_pending([](Pending& p) { return p.sign_in.has_value(); }));
    EXPECT_FALSE(state->session->memory());
  }
}

// A new attempt replaces the pending sign-in only once the browser has opened, so a page already
// open from the first attempt can still finish.
TEST_F(SignInPages, the_browser_that_does_not_open_leaves_the_older_sign_in) {
  ASSERT_EQ(post("/login/steam").status, 303);
  const auto first = state->with_pending([](Pending& p) { return p.sign_in->verifier; });
  opener->refuse = true;
  common::log::Capture log;
  auto refused = post("/login/steam");
  EXPECT_EQ(refused.header("location"), "/login");
  EXPECT_TRUE(log.contains("failed to open browser for Steam sign-in"));
  // The same verifier is still there, so a code issued for the first challenge would still match
  // it.
  EXPECT_EQ(state->with_pending([](Pending& p) { return p.sign_in->verifier; }), first);
  EXPECT_NE(get("/login").body.find("flash flash-error"), std::string::npos);
  // Cancelling drops the pending sign-in; the waiting page then has nothing to wait for and leads
  // back to the sign-in page.
  EXPECT_EQ(post("/login/steam/cancel").header("location"), "/login");
  EXPECT_EQ(get("/login/steam").header("location"), "/login");
}

// Without a stored token the answer is known locally, so the start page must work even when the
// service cannot be reached.
TEST_F(SignInPages, the_start_page_goes_to_sign_in_without_asking_the_service) {
  auto root = get("/");
  EXPECT_EQ(root.status, 303);
  EXPECT_EQ(root.header("location"), "/login");
  EXPECT_TRUE(fake.requests().empty());
}

TEST_F(SignInPages, sign_out_tells_the_service_and_forgets_the_session) {
  ASSERT_TRUE(state->session->store("tok-1"));
  // Put in by hand, to show that signing out clears the session and leaves a sign-in already under
  // way alone.
  state->with_pending([](Pending& p) { p.sign_in = PendingSignIn{"v", std::chrono::steady_clock::now()}; });
  common::log::Capture log;
  auto out = post("/logout");
  EXPECT_EQ(out.status, 303);
  EXPECT_EQ(out.header("location"), "/login");
  auto told = asked("/v1/auth/logout");
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].method, "POST");
  // The service is told with the token being given up, so the request has to be built before the
  // session is cleared.
  EXPECT_EQ(told[0].header("authorization"), "Bearer tok-1");
  EXPECT_FALSE(std::filesystem::exists(dir / "qorva" / "session-dev"));
  EXPECT_FALSE(state->session->memory());
  EXPECT_TRUE(state->with_pending([](Pending& p) { return p.sign_in.has_value(); })) << "a pending sign-in stays";
  EXPECT_NE(get("/login").body.find(R"(<div class="flash flash-success" role="status">You have been signed out.</div>)"),
            std::string::npos);
  // One capture spans the three sign-outs of this test, so the checks that the line is absent must
  // come before the 500 that writes it.
  EXPECT_FALSE(log.contains("API logout failed"));

  // A token the service no longer knows: no failure line.
  ASSERT_TRUE(state->session->store("tok-2"));
  fake.set("POST", "/v1/auth/logout", fakes::FakeResponse::problem(401, "auth.unauthorized"));
  EXPECT_EQ(post("/logout").header("location"), "/login");
  EXPECT_FALSE(log.contains("API logout failed"));

  // Any other failure is logged, and the sign-out goes on.
  ASSERT_TRUE(state->session->store("tok-3"));
  fake.set("POST", "/v1/auth/logout", fakes::FakeResponse::problem(500, "internal"));
  EXPECT_EQ(post("/logout").header("location"), "/login");
  EXPECT_TRUE(log.contains("API logout failed; clearing the session anyway"));
  EXPECT_FALSE(state->session->memory());
}

// The sign-out waits for the game server for a limited time only, then goes on without it.
TEST_F(SignInPages, a_shutdown_that_never_ends_does_not_hold_the_sign_out) {
  auto stuck = std::make_shared<StuckServer>();
  state->game_server = stuck;
  ASSERT_TRUE(state->session->store("tok"));
  const auto begun = std::chrono::steady_clock::now();
  auto out = post("/logout");
  const auto took = std::chrono::steady_clock::now() - begun;
  // Lets the blocked thread go before the checks and the teardown; otherwise it would still be
  // waiting when the runtime drains.
  stuck->release();
  EXPECT_EQ(out.status, 303);
  EXPECT_EQ(out.header("location"), "/login");
  // The bound is the wait the server allows itself plus 15 seconds of slack for a slow machine.
  EXPECT_LT(took, server::kShutdownWait + 15s);  // the stuck shutdown would hold it for good
  EXPECT_NE(get("/login").body.find("You have been signed out."), std::string::npos);
}

TEST_F(SignInPages, the_language_switch_returns_only_to_local_pages) {
  struct Case {
    std::string body;
    int status;
    std::optional<std::string> location;
    // The language expected after this case. It carries over from one case to the next, so the
    // order of the rows matters.
    std::string locale;
  };
  // An unknown language is ignored but the redirect still happens. A target such as "//x" names
  // another host to a browser, so it falls back to "/", as an empty one does. "back" is read as
  // another name for "next", which is why giving both counts as a repeated field and is refused
  // with 422 before the language changes.
  const Case cases[] = {
      {"locale=de&next=%2Fdashboard%2Fmatches", 303, "/dashboard/matches", "en"},  // not in the registry yet
      {"locale=pl&next=%2F%2Fx", 303, "/", "pl"},
      {"locale=pl&next=", 303, "/", "pl"},
      {"locale=pl&back=%2Fsetup", 303, "/setup", "pl"},
      {"locale=xx&next=%2Fsetup", 303, "/setup", "pl"},
      {"locale=pl&next=%2Fa&next=%2Fb", 422, std::nullopt, "pl"},
      {"locale=pl&next=%2Fa&back=%2Fb", 422, std::nullopt, "pl"},
  };
  for (const Case& c : cases) {
    auto reply = post("/locale", c.body);
    EXPECT_EQ(reply.status, c.status) << c.body;
    // A refused form has no location header, which compares equal to the empty optional in its
    // row.
    EXPECT_EQ(reply.header("location"), c.location) << c.body;
    EXPECT_EQ(state->locale(), c.locale) << c.body;
  }
  EXPECT_TRUE(asked("/v1/me").empty()) << "signed out: the account is not told";

  ASSERT_TRUE(state->session->store("tok"));
  // With a session the choice is also sent to the account. A 401 there passes without a log line
  // and a 500 is logged, but neither holds up the switch or the redirect.
  fake.set("PATCH", "/v1/me", fakes::FakeResponse::problem(401, "auth.unauthorized"));
  common::log::Capture log;
  EXPECT_EQ(post("/locale", "locale=pl&next=%2Fdashboard").header("location"), "/dashboard");
  auto patched = asked("/v1/me");
  ASSERT_EQ(patched.size(), 1u);
  EXPECT_EQ(patched[0].body, R"({"locale":"pl"})");
  EXPECT_FALSE(log.contains("saving the account language failed"));
  fake.set("PATCH", "/v1/me", fakes::FakeResponse::problem(500, "internal"));
  EXPECT_EQ(post("/locale", "locale=pl&next=%2Fdashboard").header("location"), "/dashboard");
  EXPECT_TRUE(log.contains("saving the account language failed; switching anyway"));
}

TEST_F(SignInPages, status_pages) {
  struct Case {
    std::string target;
    std::string shows;
  };
  // The return link accepts a path with a single leading slash. "//x", "/a\b" (browsers read a
  // backslash as a slash) and "dashboard" fall back to "/dashboard", as a missing value does. An
  // empty minimum version reads like a missing one, and markup in it comes out escaped.
  const Case cases[] = {
      {"/offline?back=%2Fdashboard%2Fsets%3Fpage%3D2", R"(<a href="/dashboard/sets?page=2" class="btn-primary mt-2">Try again</a>)"},
      {"/offline?back=%2F%2Fx", R"(<a href="/dashboard" class="btn-primary mt-2">)"},
      {"/offline?back=%2Fa%5Cb", R"(<a href="/dashboard" class="btn-primary mt-2">)"},
      {"/offline?back=dashboard", R"(<a href="/dashboard" class="btn-primary mt-2">)"},
      {"/offline", R"(<a href="/dashboard" class="btn-primary mt-2">)"},
      {"/offline?back=%2Flogin", R"(<a href="/login" class="btn-primary mt-2">)"},
      {"/update-required?min=0.3.0", "<p class=\"text-fg-muted\">Your launcher version is out of date (minimum required is 0.3.0).</p>"},
      {"/update-required?min=", R"(<p class="text-fg-muted">Your launcher version is out of date.</p>)"},
      {"/update-required", R"(<p class="text-fg-muted">Your launcher version is out of date.</p>)"},
      {"/update-required?min=%3Cb%3E", "minimum required is &#60;b&#62;"},
      {"/update-required", R"(<a href="https://app.example/download" class="btn-secondary w-full" target="_blank" rel="noopener noreferrer">)"},
      {"/licences", R"(data-notice="ijg")"},
      {"/licences", R"(<a href="/login" class="btn-primary mt-2 self-start">Sign in</a>)"},
  };
  for (const Case& c : cases) {
    auto reply = get(c.target);
    EXPECT_EQ(reply.status, 200) << c.target;
    EXPECT_EQ(reply.header("content-type"), "text/html; charset=utf-8") << c.target;
    EXPECT_NE(reply.body.find(c.shows), std::string::npos) << c.target << "\n" << reply.body;
  }
  // A repeated query parameter is refused with 400, where a repeated form field gets 422.
  EXPECT_EQ(get("/offline?back=a&back=b").status, 400);
}

// Opened from the account menu, the notices keep a signed-in player in the
// signed-in frame; a session the service no longer knows shows them signed out.
TEST_F(SignInPages, the_licences_page_keeps_a_signed_in_player_in_the_signed_in_frame) {
  ASSERT_TRUE(state->session->store("tok"));
  auto signed_in = get("/licences");
  EXPECT_EQ(signed_in.status, 200);
  for (std::string_view shows : {R"(data-notice="ijg")", R"(<header class="top-bar)",
                                 R"(<a href="/dashboard" class="btn-primary mt-2 self-start">Back to the dashboard</a>)"})
    EXPECT_NE(signed_in.body.find(shows), std::string::npos) << shows;
  EXPECT_EQ(signed_in.body.find(R"(href="/login")"), std::string::npos);
  // The account is asked for once, to draw the signed-in frame.
  EXPECT_EQ(asked("/v1/me").size(), 1u);

  // The token is still stored here, but the service turns it down. The page answers 200 all the
  // same, since the notices do not depend on an account.
  fake.set("GET", "/v1/me", fakes::FakeResponse::problem(401, "auth.unauthorized"));
  auto refused = get("/licences");
  EXPECT_EQ(refused.status, 200);
  EXPECT_NE(refused.body.find(R"(<a href="/login" class="btn-primary mt-2 self-start">Sign in</a>)"), std::string::npos);
  EXPECT_EQ(refused.body.find(R"(class="top-bar)"), std::string::npos);
}

// Goes through the updater's states in turn: idle, downloading, installing, failed and refused.
// Each step builds on the state the one before it left, so the steps cannot be reordered freely.
TEST_F(SignInPages, update_pages_follow_the_updater) {
  // While the updater is idle there is no progress to show, so the page passes the player on to
  // "next", or to the dashboard when that is missing or not local.
  EXPECT_EQ(get("/update").header("location"), "/dashboard");
  EXPECT_EQ(get("/update?next=%2Fdashboard%2Fmatches").header("location"), "/dashboard/matches");
  EXPECT_EQ(get("/update?next=%2F%2Fx").header("location"), "/dashboard");
  EXPECT_EQ(get("/update?next=a&next=b").status, 400);
  EXPECT_EQ(post("/update", "next=a&next=b").status, 422);

  EXPECT_EQ(post("/update", "next=%2Fdashboard%2Fsets").header("location"), "/update?next=%2Fdashboard%2Fsets");
  EXPECT_EQ(updates->installs, 1);
  auto downloading = get("/update?next=%2Fdashboard");
  EXPECT_EQ(downloading.status, 200);
  // The page reloads itself each second, which is how it follows the download without a script.
  EXPECT_NE(downloading.body.find(R"(<meta http-equiv="refresh" content="1">)"), std::string::npos);
  EXPECT_NE(downloading.body.find("0 MB downloaded"), std::string::npos) << downloading.body;
  // With a download running the form leads to the progress page and does not call install again,
  // so the count stays at 1.
  EXPECT_EQ(post("/update").header("location"), "/update?next=%2Fdashboard") << "an install under way";
  EXPECT_EQ(updates->installs, 1);

  // 512 << 20 is 536,870,912 bytes, half of 1 << 30, hence the value 50.
  updates->state = ports::progress::Downloading{512ull << 20, 1ull << 30};
  EXPECT_NE(get("/update").body.find(R"(value="50")"), std::string::npos);
  // More bytes than the announced total, 5 of 3, would come to 166 percent; the page stops at 100.
  updates->state = ports::progress::Downloading{5, 3};
  EXPECT_NE(get("/update").body.find(">100%</progress>"), std::string::npos);
  updates->state = ports::progress::Installing{};
  EXPECT_NE(get("/update").body.find("Installing update…"), std::string::npos);

  updates->state = ports::progress::Failed{};
  // Visiting the page turns the failure into a flash and clears it in the updater, so the second
  // visit below finds an idle updater and sets no flash.
  EXPECT_EQ(get("/update?next=%2Fdashboard%2Fsets").header("location"), "/dashboard/sets");
  EXPECT_EQ(state->take_flash(), web::Flash("launcher-update-failed"));
  EXPECT_EQ(get("/update").header("location"), "/dashboard");
  EXPECT_FALSE(state->take_flash());
  // Without pkexec the page it returns to says what is missing.
  updates->state = ports::progress::Failed{ports::progress::Why::NoPkexec};
  EXPECT_EQ(get("/update?next=%2Flogin").header("location"), "/login");
  // Read from the page instead of take_flash, because this check is about the text the player gets
  // to see.
  EXPECT_NE(get("/login").body.find(R"(<div class="flash flash-error" role="status">The update could not be installed: )"
                                    R"(it needs pkexec (the Debian package pkexec) and a polkit agent.)"),
            std::string::npos);
  EXPECT_TRUE(std::holds_alternative<ports::progress::Idle>(updates->progress()));

  // A refused install never reaches the progress page: the form returns straight to "next", with
  // the generic failure flash and a log line.
  updates->refusal = "no update is available";
  common::log::Capture log;
  EXPECT_EQ(post("/update", "next=%2Fdashboard%2Fsets").header("location"), "/dashboard/sets");
  EXPECT_TRUE(log.contains("launcher update installation failed"));
  EXPECT_EQ(state->take_flash(), web::Flash("launcher-update-failed"));
}

TEST_F(SignInPages, team_and_creator_links) {
  EXPECT_EQ(follow("tovrin://team/join/AbCdEfGh-_123456"), "/login");
  // The invite needs an account, so its path is kept in the pending state while the player is sent
  // to sign in.
  EXPECT_EQ(state->with_pending([](Pending& p) { return p.return_path; }), "/team/join/AbCdEfGh-_123456");
  EXPECT_FALSE(state->take_flash());

  // The sign-in that follows lands on the invite.
  ASSERT_EQ(post("/login/steam").status, 303);
  // The kept path takes the place of the dashboard as the landing page. The next line follows the
  // same link with a session, which goes there directly.
  EXPECT_EQ(follow("tovrin://auth?code=X"), "/team/join/AbCdEfGh-_123456");
  EXPECT_EQ(follow("tovrin://team/join/AbCdEfGh-_123456"), "/team/join/AbCdEfGh-_123456");

  struct Case {
    std::string link;
    std::optional<PendingCreator> pending;
    std::string flash;
    // Whether the service should be asked to complete the connection.
    bool asks;
  };
  using contract::creators::CreatorPlatform;
  const PendingCreator twitch{"state-1", CreatorPlatform::twitch};
  // An error in the link wins over a code, and a missing code counts as cancelled. The rest fail
  // on the state check: none given, none pending, another platform, a different value, and
  // "state-", which shows that a mere prefix of "state-1" does not match.
  const Case cases[] = {
      {"tovrin://creator/twitch/callback?code=c&state=state-1", twitch, "flash-creator-connected", true},
      {"tovrin://creator/twitch/callback?error=denied&code=c&state=state-1", twitch, "flash-error-creator-cancelled", false},
      {"tovrin://creator/twitch/callback?state=state-1", twitch, "flash-error-creator-cancelled", false},
      {"tovrin://creator/twitch/callback?code=c", twitch, "flash-error-creator-state", false},
      {"tovrin://creator/twitch/callback?code=c&state=state-1", std::nullopt, "flash-error-creator-state", false},
      {"tovrin://creator/kick/callback?code=c&state=state-1", twitch, "flash-error-creator-state", false},
      {"tovrin://creator/twitch/callback?code=c&state=state-2", twitch, "flash-error-creator-state", false},
      {"tovrin://creator/twitch/callback?code=c&state=state-", twitch, "flash-error-creator-state", false},
  };
  for (const Case& c : cases) {
    fake.clear_requests();
    // Set again for each link because following one uses the pending connection up, whether it
    // succeeds or not; the last check of the loop confirms it.
    state->with_pending([&](Pending& p) { p.creator = c.pending; });
    EXPECT_EQ(follow(c.link), "/dashboard/creator") << c.link;
    EXPECT_EQ(state->take_flash(), web::Flash(c.flash)) << c.link;
    EXPECT_EQ(asked("/v1/me/creator/connections/twitch/complete").size(), c.asks ? 1u : 0u) << c.link;
    EXPECT_FALSE(state->with_pending([](Pending& p) { return p.creator.has_value(); })) << c.link;
  }

  // The status picks the message, except for 422, where the problem's code decides: a missing
  // scope has its own text and other codes get the general one.
  const std::pair<fakes::FakeResponse, std::string> answers[] = {
      {fakes::FakeResponse::problem(400, "x"), "flash-error-creator-state"},
      {fakes::FakeResponse::problem(409, "x"), "flash-error-creator-taken"},
      {fakes::FakeResponse::problem(422, "creator.scope_missing"), "flash-error-creator-scope"},
      {fakes::FakeResponse::problem(422, "creator.other"), "error-unknown"},
      {fakes::FakeResponse::problem(429, "x"), "flash-error-rate-limited"},
      {fakes::FakeResponse::problem(503, "x"), "flash-error-creator-platform"},
      {fakes::FakeResponse::problem(401, "x"), "error-unknown"},
  };
  for (const auto& [answer, flash] : answers) {
    fake.set("POST", "/v1/me/creator/connections/twitch/complete", answer);
    state->with_pending([&](Pending& p) { p.creator = twitch; });
    EXPECT_EQ(follow("tovrin://creator/twitch/callback?code=c&state=state-1"), "/dashboard/creator");
    EXPECT_EQ(state->take_flash(), web::Flash(flash)) << flash;
  }
}

TEST_F(SignInPages, a_sign_in_that_cannot_be_kept_warns_once_a_run) {
  // A vault without a folder has nowhere to write, so the session can live in memory only.
  auto blocked = std::make_shared<session::FileVault>("dev", std::nullopt);
  state->session = std::make_shared<session::Session>(blocked, 1s);
  const contract::auth::SessionResponse answer{"t", {}, "pl"};
  // A return path that is not local is dropped in favour of the dashboard, and is still used up.
  state->with_pending([](Pending& p) { p.return_path = "//elsewhere"; });
  EXPECT_EQ(routes::signed_out::auth::finish_sign_in(runtime, *state, answer), "/dashboard");
  EXPECT_FALSE(state->with_pending([](Pending& p) { return p.return_path.has_value(); }));
  EXPECT_EQ(state->take_flash(), web::Flash("launcher-vault-unavailable"));
  // The second sign-in of the same state gives no warning, though its token could not be saved
  // either; the session in memory works regardless.
  EXPECT_EQ(routes::signed_out::auth::finish_sign_in(runtime, *state, answer), "/dashboard");
  EXPECT_FALSE(state->take_flash());
  EXPECT_EQ(state->session->memory(), "t");
}

TEST_F(SignInPages, a_sign_in_by_another_program_is_noticed_once) {
  // The session shares the test's clock, so its one-second interval can be passed by advancing
  // instead of sleeping.
  state->session = std::make_shared<session::Session>(vault, 1s, clock);
  state->with_pending([](Pending& p) { p.return_path = "/dashboard/sets"; });
  EXPECT_FALSE(routes::signed_out::auth::sign_in_arrived(*state));
  // Written through the vault directly, bypassing the session, as another program would do it.
  vault->save("from-editor");
  clock->advance(2s);
  // Noticing the sign-in also uses the kept return path; asking again reports nothing new.
  EXPECT_EQ(routes::signed_out::auth::sign_in_arrived(*state), "/dashboard/sets");
  EXPECT_FALSE(routes::signed_out::auth::sign_in_arrived(*state));
}

// Without an error layer (the media and data routes) the gate's answer is a
// bare 401; with a token the request passes unchanged.
TEST_F(SignInPages, the_sign_in_gate_alone_answers_a_bare_401) {
  // The gate is the only layer here, so nothing turns its refusal into a redirect or a page.
  http::Router media({routes::sign_in_gate(*state)});
  media.get("/media/{id}", [](http::Request) -> Task<http::Response> { co_return http::Response::empty(204); });
  // Builds a fresh request for each call, since handling one moves it away, and runs the router
  // without a server in between.
  auto ask = [&] {
    http::Request request;
    request.method = "GET";
    request.path = request.target = "/media/1";
    return runtime.run(media.handle(std::move(request)));
  };
  auto refused = ask();
  EXPECT_EQ(refused.status, 401);
  EXPECT_TRUE(refused.body.empty());
  state->session->store("t");
  // 204 is the handler's own answer, so the request got past the gate.
  EXPECT_EQ(ask().status, 204);
}

// A flash stored for the next page survives the sign-in page's redirect of a
// signed-in player.
TEST_F(SignInPages, the_sign_in_page_leaves_the_flash_to_the_dashboard) {
  state->session->store("t");
  state->flash(web::Flash("flash-signed-out"));
  // The redirect is decided before the flash is taken; in the other order the message would be
  // lost, as a redirect shows nothing.
  EXPECT_EQ(get("/login").header("location"), "/dashboard");
  EXPECT_EQ(state->take_flash(), web::Flash("flash-signed-out"));
}

// A finished sign-in starts one refresh of the ticket badge, not awaited.
TEST_F(SignInPages, a_finished_sign_in_refreshes_the_ticket_badge_once) {
  const contract::auth::SessionResponse answer{"session-1", {}, "pl"};
  EXPECT_EQ(routes::signed_out::auth::finish_sign_in(runtime, *state, answer), "/dashboard");
  // The refresh runs in the background, so the test polls for its request for up to about 2
  // seconds (100 rounds of 20 ms).
  for (int i = 0; i < 100 && asked("/v1/me/support/tickets").empty(); ++i) std::this_thread::sleep_for(20ms);
  // Leaves time for a second refresh to show up, so that the count of exactly one below means
  // something.
  std::this_thread::sleep_for(100ms);
  auto tickets = asked("/v1/me/support/tickets");
  ASSERT_EQ(tickets.size(), 1u);
  EXPECT_EQ(tickets[0].header("authorization"), "Bearer session-1");
}

}  // namespace
}  // namespace tovrin::core
