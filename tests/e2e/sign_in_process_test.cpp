// The headless page server against the fake web service: a whole sign-in
// (the address it opens, the deep link on its standard input, the session
// file, a restart, sign-out), the page language that follows the service's
// language registry, the sign-in gate of the signed-in pages, and the game
// set-up and game pages over the do-nothing ports.
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sstream>
#include <thread>

#include "core/session/pkce.hpp"
#include "core/tests/env_guard.hpp"
#include "core/tests/raw_http.hpp"
#include "cs2-server-link/secrets_file.hpp"
#include "cs2-server-link/setup_file.hpp"
#include "tests/e2e/child_process.hpp"
#include "tests/fakes/fixtures.hpp"
#include "tests/fakes/temp_dir.hpp"
#include "tests/fakes/waits.hpp"

namespace {

namespace fakes = tovrin::fakes;

// The page server as a process, booted: its port and launch cookie.
struct Server {
  // Started in the constructor's initialiser list, so the child already runs when the constructor
  // body reads its first output lines. The three fields below are filled from those lines.
  ChildProcess process;
  int port = 0;
  std::string host, cookie;

  // log: a file that takes its log lines.
  explicit Server(const std::string& log = {}) : process(PAGE_SERVER_PATH, {}, log) {
    // The order of these two reads matters: the process prints its base address first and its boot
    // address second. A line that does not come reads as empty text, and std::stoi then throws, so
    // a server that failed to start fails the test here.
    const std::string base = process.read_line().value_or("");
    const std::string boot = process.read_line().value_or("");
    port = std::stoi(base.substr(base.rfind(':') + 1));
    host = "127.0.0.1:" + std::to_string(port);
    // The last path segment of the boot address, so ".../__boot/abc" gives "abc". The same value
    // serves twice: in the launch cookie and in the boot request's path.
    const std::string token = boot.substr(boot.rfind('/') + 1);
    cookie = "tovrin_launch=" + token;
    // Sent without the cookie, and its reply is dropped: get and post attach the cookie built
    // above rather than one read from this answer.
    raw_http::send(port, "GET", "/__boot/" + token, {{"Host", host}});
  }
  // Redirects come back as they are, so a test can check the 303 and its Location instead of the
  // page behind it.
  raw_http::Reply get(std::string_view target) {
    return raw_http::send(port, "GET", target, {{"Host", host}, {"Cookie", cookie}});
  }
  // Sends the body as a form, with "Content-Length: 0" when there is none. A test that needs other
  // headers or another content type calls raw_http::send itself.
  raw_http::Reply post(std::string_view target, std::string_view body = {}) {
    return raw_http::send(port, "POST", target,
                          {{"Host", host},
                           {"Cookie", cookie},
                           {"Content-Type", "application/x-www-form-urlencoded"},
                           {"Content-Length", std::to_string(body.size())}},
                          body);
  }
  // The lang attribute of a page's html element.
  std::string lang_of(std::string_view target) {
    // A page without the tag gives an empty string, so a comparison with a language code fails
    // plainly and a polling loop just tries again.
    const std::string body = get(target).body;
    const auto at = body.find("<html lang=\"");
    if (at == std::string::npos) return {};
    // 12 is the length of the text searched for, quote included, so `<html lang="pl">` gives "pl":
    // from after that quote up to the next one.
    const auto start = at + 12;
    return body.substr(start, body.find('"', start) - start);
  }
  // Sends a deep link and reads the path it led to.
  std::string follow(const std::string& link) {
    // Each link written is paired with the next line the process prints, either "show" and a path
    // or "ignored". An "open ..." line left unread by an earlier sign-in would be taken for the
    // answer, so tests read that line first.
    process.write_line(link);
    return process.read_line().value_or("");
  }
};

// The mask drops the file type bits and keeps the permissions, so a private file compares equal to
// 0600 and a private folder to 0700.
mode_t mode_of(const std::filesystem::path& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 0777;
}

// Compares the whole path, so asking for "/v1/me" does not also bring in "/v1/me/support/tickets".
// The result holds copies, which stay usable after the fake's record is cleared.
std::vector<fakes::RecordedRequest> asked(const fakes::FakeWebService& fake, std::string_view path) {
  std::vector<fakes::RecordedRequest> out;
  for (auto& r : fake.requests())
    if (r.path == path) out.push_back(r);
  return out;
}

// The server reads this address on its own from the moment it starts, whatever the player does.
// Tests that expect silence must therefore leave it out.
constexpr std::string_view kRegistry = "/v1/i18n/locales";

// What the player's pages asked of the service: all but the registry refresh.
std::vector<fakes::RecordedRequest> page_calls(const fakes::FakeWebService& fake) {
  std::vector<fakes::RecordedRequest> out;
  for (auto& r : fake.requests())
    if (r.path != kRegistry) out.push_back(r);
  return out;
}

using fakes::eventually;

// Counts lines, not occurrences: each getline adds 1 when the text is somewhere in the line and 0
// when it is not, so a line holding it twice still counts once.
std::size_t lines_with(const std::filesystem::path& file, std::string_view text) {
  std::istringstream in(fakes::files::read_text(file));
  std::size_t n = 0;
  for (std::string line; std::getline(in, line);) n += line.find(text) != std::string::npos;
  return n;
}

// Gives each test its own state folder, fake service and environment. A test changes the
// environment, the session file and the set-up files before it creates a Server, because the
// process takes them up when it starts. The server is a local of the test, so it is gone before
// these members are.
class SignInProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    fakes::serve_samples(fake);
    // The state folder lies in the temporary folder, so a test touches no real session, and the
    // service address leads to the fake. A test that wants another language sets LANG again after
    // this and before it starts the server.
    env.set("XDG_STATE_HOME", dir.path().c_str())
        .set("TOVRIN_API_URL", fake.base_url().c_str())
        .set("TOVRIN_APP_URL", "https://app.example")
        .set("LANGUAGE", nullptr)
        .set("LC_ALL", nullptr)
        .set("LC_MESSAGES", nullptr)
        .set("LANG", nullptr);  // the base language: the only one before the service's registry arrives
  }
  // Follows from XDG_STATE_HOME above. Writing a token here before the server starts is the short
  // way to a signed-in player, without going through the browser steps.
  std::filesystem::path session_file() const { return dir / "qorva" / "session-dev"; }

  // Declared first and so destroyed last: the folder is still there while the environment guard
  // and the fake service are taken down.
  fakes::files::TempDir dir;
  fakes::FakeWebService fake;
  EnvGuard env;
};

// The inner block ends the first process, so the second one has just the session file in the state
// folder to tell it who is signed in.
TEST_F(SignInProcess, signs_in_through_the_browser_and_stays_signed_in) {
  {
    Server server;
    auto started = server.post("/login/steam");
    ASSERT_EQ(started.status, 303);
    EXPECT_EQ(started.header("location"), "/login/steam");
    // Starting the sign-in makes the process print the address it opens. It has to be read here,
    // both for its challenge and so that follow does not receive it as the answer to the deep
    // link.
    const std::string opened = server.process.read_line().value_or("");
    const std::string prefix = "open https://app.example/launcher/auth?challenge=";
    ASSERT_TRUE(opened.starts_with(prefix)) << opened;
    // A PKCE S256 challenge is 32 bytes in unpadded base64url: 256 bits at 6 bits a character,
    // rounded up to 43. The next check rebuilds the whole line from it, so a value of another
    // length fails there.
    const std::string challenge = opened.substr(prefix.size(), 43);
    EXPECT_EQ(opened, prefix + challenge + "&lang=pl");

    EXPECT_EQ(server.follow("tovrin://auth?code=X"), "show /dashboard");
    auto redeems = asked(fake, "/v1/auth/launcher/redeem");
    ASSERT_EQ(redeems.size(), 1u);
    const std::string head = R"({"code":"X","verifier":")";
    // Cut out like the challenge above: check the fixed start, take 43 characters, then rebuild
    // the body to be sure that nothing else is in it.
    ASSERT_TRUE(redeems[0].body.starts_with(head)) << redeems[0].body;
    const std::string verifier = redeems[0].body.substr(head.size(), 43);
    EXPECT_EQ(redeems[0].body, head + verifier + "\"}");
    // Ties the two halves of one sign-in together: the challenge computed from the verifier sent
    // to the service must be the one that went to the browser earlier.
    EXPECT_EQ(tovrin::core::pkce::challenge(verifier), challenge);

    EXPECT_EQ(fakes::files::read_text(session_file()), "session-1\n");
    EXPECT_EQ(mode_of(session_file()), 0600u);
    EXPECT_EQ(mode_of(dir / "qorva"), 0700u);
    // The finished sign-in refreshes the ticket badge once, in the background.
    EXPECT_TRUE(eventually([&] { return !asked(fake, "/v1/me/support/tickets").empty(); }));
    // Waiting for the first ticket request says nothing about a second. The pause leaves time for
    // an extra refresh to arrive, so that the count of one below means something.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    auto tickets = asked(fake, "/v1/me/support/tickets");
    ASSERT_EQ(tickets.size(), 1u);
    EXPECT_EQ(tickets[0].header("authorization"), "Bearer session-1");
  }
  // Drops the first process's requests, so the single "/v1/me" counted below can come from the
  // restarted one alone. Its bearer token is the one the first process left in the session file.
  fake.clear_requests();
  Server restarted;
  auto root = restarted.get("/");
  EXPECT_EQ(root.status, 303);
  EXPECT_EQ(root.header("location"), "/dashboard");
  auto me = asked(fake, "/v1/me");
  ASSERT_EQ(me.size(), 1u);
  EXPECT_EQ(me[0].header("authorization"), "Bearer session-1");
}

TEST_F(SignInProcess, an_older_session_file_readable_by_others_is_made_private_at_start_and_still_signed_in) {
  // Written before the server starts, then widened with explicit modes so that the umask of the
  // machine running the test does not decide what the process finds.
  fakes::files::write_text(session_file(), "session-1\n");
  ::chmod((dir / "qorva").c_str(), 0755);
  ::chmod(session_file().c_str(), 0644);
  Server server;
  // Checked before the first page is asked for, so the modes must have been narrowed during the
  // start and not by a later read or write of the session.
  EXPECT_EQ(mode_of(dir / "qorva"), 0700u);
  EXPECT_EQ(mode_of(session_file()), 0600u);
  auto root = server.get("/");
  EXPECT_EQ(root.status, 303);
  EXPECT_EQ(root.header("location"), "/dashboard");
  EXPECT_EQ(fakes::files::read_text(session_file()), "session-1\n");
}

TEST_F(SignInProcess, a_code_without_a_sign_in_and_a_sign_out) {
  Server server;
  // No sign-in was begun in this process, so there is no verifier to go with the code. The player
  // is sent to the sign-in page and the code is not passed on to the service.
  EXPECT_EQ(server.follow("tovrin://auth?code=X"), "show /login");
  EXPECT_TRUE(asked(fake, "/v1/auth/launcher/redeem").empty());
  // The reason arrives as a flash on the next page, in Polish: signing in took too long, try
  // again.
  EXPECT_NE(server.get("/login").body.find(R"(<div class="flash flash-success" role="status">Logowanie trwało zbyt długo. Spróbuj ponownie.</div>)"), std::string::npos);
  // The same host and code under another scheme: the process answers "ignored" and names no page
  // to show.
  EXPECT_EQ(server.follow("https://auth?code=X"), "ignored");

  auto signed_out = server.get("/");
  EXPECT_EQ(signed_out.header("location"), "/login");
  EXPECT_TRUE(page_calls(fake).empty());

  // Signed in by another program of the service, then signed out here.
  fakes::files::write_text(session_file(), "from-editor\n");
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));  // past the vault's read throttle
  auto out = server.post("/logout");
  EXPECT_EQ(out.status, 303);
  EXPECT_EQ(out.header("location"), "/login");
  // The bearer token is the one just written to the file, so the running server picked up the
  // change without a restart. Sign-out tells the service about that token and then removes the
  // file.
  auto told = asked(fake, "/v1/auth/logout");
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].header("authorization"), "Bearer from-editor");
  EXPECT_FALSE(std::filesystem::exists(session_file()));
  EXPECT_NE(server.get("/login").body.find(R"(<div class="flash flash-success" role="status">Wylogowano.</div>)"), std::string::npos);
}

TEST_F(SignInProcess, pages_follow_the_system_language_once_the_registry_admits_it) {
  // Must come before the server starts. The pages begin in the base language and turn German once
  // the registry has been read, which is why the language is polled for and not checked once.
  env.set("LANG", "de_DE.UTF-8");
  Server server;
  EXPECT_TRUE(eventually([&] { return server.lang_of("/login") == "de"; })) << server.lang_of("/login");
  EXPECT_EQ(asked(fake, kRegistry).size(), 1u) << "asked at once, then once a minute";
  // A choice made on the page outranks the system language: LANG still says German, yet the pages
  // turn English. The form's "next" becomes the Location.
  auto switched = server.post("/locale", "locale=en&next=/login");
  EXPECT_EQ(switched.status, 303);
  EXPECT_EQ(switched.header("location"), "/login");
  EXPECT_EQ(server.lang_of("/login"), "en");
}

TEST_F(SignInProcess, pages_stay_polish_while_the_registry_fails) {
  // Replaces the sample answer from SetUp, and has to do so before the server starts, since the
  // registry is asked at once.
  fake.set("GET", std::string(kRegistry), fakes::FakeResponse::problem(503, "service.unavailable"));
  env.set("LANG", "de_DE.UTF-8");
  const auto log = dir / "page-server.log";
  Server server(log.string());
  // The log line is the sign that the failed read is over. Checking the language without this wait
  // would prove nothing, as the pages are Polish before the answer comes too.
  EXPECT_TRUE(eventually([&] { return lines_with(log, "reading the language registry failed") > 0; }));
  EXPECT_EQ(server.lang_of("/login"), "pl");
  // The form is answered with its usual redirect, but German was not admitted by a registry, so
  // the check after it still finds Polish.
  EXPECT_EQ(server.post("/locale", "locale=de&next=/login").header("location"), "/login");
  EXPECT_EQ(server.lang_of("/login"), "pl");
  // Taken before the log is counted, so that the comparison is one line for each read: one read,
  // one line that names the failure and one mention of the 503.
  const auto reads = asked(fake, kRegistry).size();
  EXPECT_EQ(reads, 1u);
  EXPECT_EQ(lines_with(log, "reading the language registry failed"), reads) << fakes::files::read_text(log);
  EXPECT_EQ(lines_with(log, "API returned 503"), reads) << "the line says why, and nothing else logs the failure";
}

TEST_F(SignInProcess, signed_in_pages_send_a_signed_out_player_to_sign_in_first) {
  Server server;
  struct Row {
    std::string_view method, target, body;
    int status;
    // Empty means that the reply must have no Location header at all, because the check compares
    // one optional with the other.
    std::optional<std::string> location;
  };
  // The gated posts carry a repeated field on purpose. The "/locale" row shows that a repeated
  // field earns a 422 once a form is read, so a 303 on the gated rows proves that the redirect
  // came first.
  const Row rows[] = {
      // Behind the gate: the sign-in redirect before the form is read.
      {"POST", "/dashboard/play", "set=a&set=b", 303, "/login"},
      {"POST", "/dashboard/sets/11111111-2222-4333-8444-555555555555/save", "next=/x&next=/y", 303, "/login"},
      {"GET", "/dashboard/sets?x=1", "", 303, "/login"},
      // The public routes answer as before.
      {"GET", "/login", "", 200, std::nullopt},
      {"GET", "/offline", "", 200, std::nullopt},
      {"GET", "/licences", "", 200, std::nullopt},
      {"POST", "/locale", "locale=pl&next=/licences", 303, "/licences"},
      {"POST", "/locale", "locale=pl&locale=en", 422, std::nullopt},
      {"GET", "/assets/app.css", "", 200, std::nullopt},
  };
  for (const Row& row : rows) {
    auto reply = row.method == "GET" ? server.get(row.target) : server.post(row.target, row.body);
    EXPECT_EQ(reply.status, row.status) << row.method << " " << row.target;
    EXPECT_EQ(reply.header("location"), row.location) << row.method << " " << row.target;
  }
  EXPECT_TRUE(page_calls(fake).empty()) << "no page asked the service for anything";

  // The page asked for is kept for after the sign-in.
  ASSERT_EQ(server.post("/login/steam").status, 303);
  // Takes the "open" line off the output, so that follow reads the answer to its own link.
  ASSERT_TRUE(server.process.read_line().value_or("").starts_with("open "));
  // Of the three gated requests in the table, the player returns to the one made with GET, query
  // included, and not to a form's address.
  EXPECT_EQ(server.follow("tovrin://auth?code=X"), "show /dashboard/sets?x=1");
}

TEST_F(SignInProcess, a_join_link_while_signed_out_returns_to_the_join_page_after_the_sign_in) {
  const std::string code = "ABCDEFGHIJKLMNOP";
  fake.set("GET", "/v1/team-invites/" + code,
           fakes::record_response(tovrin::contract::teams::TeamInvite{"vex", 5, 2, std::nullopt, "Alpha", 1}));
  Server server;
  // The invite code is kept through the sign-in: the link leads to the sign-in page now, and the
  // finished sign-in leads to the join page further down.
  EXPECT_EQ(server.follow("tovrin://team/join/" + code), "show /login");
  EXPECT_TRUE(page_calls(fake).empty());
  ASSERT_EQ(server.post("/login/steam").status, 303);
  ASSERT_TRUE(server.process.read_line().value_or("").starts_with("open "));
  EXPECT_EQ(server.follow("tovrin://auth?code=X"), "show /team/join/" + code);
  auto page = server.get("/team/join/" + code);
  EXPECT_EQ(page.status, 200);
  EXPECT_NE(page.body.find("<form method=\"post\" action=\"/team/join/" + code + "\""), std::string::npos);
  // While the player was signed out the invite was not looked up, so the one request is the join
  // page's own.
  EXPECT_EQ(asked(fake, "/v1/team-invites/" + code).size(), 1u);
}

TEST_F(SignInProcess, starts_from_the_set_up_files_of_its_state_folder_and_never_writes_them) {
  namespace link = cs2_server_link;
  link::setup_file::SetupFile remote;
  remote.cs2_root = dir / "cs2";
  remote.server = link::setup_file::Remote{"127.0.0.1", 1};
  remote.done = true;
  link::setup_file::SetupFile put_off;
  put_off.later = true;
  struct Row {
    std::optional<link::setup_file::SetupFile> setup;
    std::string_view page;
    int status;
    std::string_view shows;  // in the page, or its Location
  };
  const std::vector<Row> rows{
      {std::nullopt, "/dashboard/sets", 303, "/setup"},
      {put_off, "/dashboard/sets", 200, "data-server-pill"},
      {remote, "/dashboard/game", 200, R"(data-remote-address>127.0.0.1:1<)"},
  };
  fakes::files::write_text(session_file(), "session-1\n");
  const auto setup_path = dir / "qorva" / "setup-dev.json";
  const auto secrets_path = dir / "qorva" / "server-secret-dev.json";
  for (const auto& row : rows) {
    // Each round starts from its own row alone. Files left by the round before would otherwise
    // decide what the new process finds.
    std::filesystem::remove(setup_path);
    std::filesystem::remove(secrets_path);
    std::string written;
    if (row.setup) {
      // Kept as text, so that the check at the end of the round compares the file byte for byte
      // and would notice a rewrite with the same meaning.
      written = link::setup_file::text(*row.setup);
      fakes::files::write_text(setup_path, written);
      ASSERT_TRUE(link::secrets_file::write(secrets_path, {"rcon-secret", std::nullopt, false}));
    }
    Server server;
    auto reply = server.get(row.page);
    EXPECT_EQ(reply.status, row.status) << row.page;
    // Lets one search serve both kinds of row: a redirect is judged by its Location, a page by its
    // body.
    const std::string seen = row.status == 303 ? reply.header("location").value_or("") : reply.body;
    EXPECT_NE(seen.find(row.shows), std::string::npos) << row.page << ": " << seen.substr(0, 400);
    // Putting set-up off changes the store in memory only.
    EXPECT_EQ(server.post("/setup/later").status, 303);
    // This holds for the first row too, which was redirected from the same page a moment ago:
    // putting set-up off opens the gate in the running process. The change ends with that process,
    // as the file checks below show.
    EXPECT_EQ(server.get("/dashboard/sets").status, 200);
    if (row.setup) {
      EXPECT_EQ(fakes::files::read_text(setup_path), written);
    } else {
      EXPECT_FALSE(std::filesystem::exists(setup_path));
    }
  }
}

}  // namespace

namespace {

// The ticket badge after a fresh sign-in, and a support bundle read from the
// folder and the secrets file the environment names.
TEST_F(SignInProcess, a_fresh_sign_in_shows_the_ticket_count_and_bundles_are_scrubbed) {
  // One line with two kinds of secret: the token that the sign-in below obtains, and a password
  // named in the secrets file. The token is not in that file, so its removal has to come from the
  // session itself.
  fakes::files::write_text(dir / "logs" / "launcher.2026-12-18.log", "token session-1 and pw hunter2-local\n");
  fakes::files::write_text(dir / "logs" / "other.log", "not a launcher log\n");
  fakes::files::write_text(dir / "secrets", "hunter2-local\n");
  env.set("TOVRIN_SUPPORT_LOGS", (dir / "logs").c_str()).set("TOVRIN_SUPPORT_SECRETS", (dir / "secrets").c_str());
  fake.set("GET", "/v1/me/support/tickets", fakes::FakeResponse::json(200, R"({"tickets":[],"unread_count":4})"));
  // Set-up put off, so the set-up gate lets the support pages through.
  cs2_server_link::setup_file::SetupFile put_off;
  put_off.later = true;
  fakes::files::write_text(dir / "qorva" / "setup-dev.json", cs2_server_link::setup_file::text(put_off));
  Server server;
  ASSERT_EQ(server.post("/login/steam").status, 303);
  // Read and dropped: left in place, the "open" line would be returned by the next follow.
  server.process.read_line();
  EXPECT_EQ(server.follow("tovrin://auth?code=X"), "show /dashboard");
  EXPECT_TRUE(eventually([&] { return !asked(fake, "/v1/me/support/tickets").empty(); }));
  // The count lands once the sign-in's own refresh has read it.
  EXPECT_TRUE(eventually([&] {
    return server.get("/dashboard/tickets/new").body.find("<span class=\"badge badge-new ml-auto\">4</span>") !=
           std::string::npos;
  }));
  // The polling above loaded the page an unknown number of times. That the count is still one
  // shows that a page load uses the number already read and does not ask the service again.
  EXPECT_EQ(asked(fake, "/v1/me/support/tickets").size(), 1u);

  const auto preview = server.get("/dashboard/tickets/new/preview?logs=1");
  EXPECT_EQ(preview.status, 200);
  // In the player's language (Polish, after this sign-in), the scrubbed line.
  EXPECT_TRUE(preview.body.ends_with(" ===\ntoken <secret> and pw <secret>")) << preview.body;
  // Looks through the whole preview, while the check before it covers just the end.
  EXPECT_EQ(preview.body.find("hunter2"), std::string::npos);
}

// The preview route over a saved password's other spellings, and paths
// under HOME beside the account's own home folder.
TEST_F(SignInProcess, the_preview_removes_a_secrets_encoded_forms_and_both_home_folders) {
  // Picked for characters that encodings treat differently: a space, a slash, a plus, an at sign
  // and one letter outside ASCII, which is the two bytes C3 B6 in UTF-8.
  const std::string secret = "my pa/ss+w\u00f6rd@x y";
  const auto home = dir / "srv" / "players" / "alice";
  // The home folder from the account database, which does not depend on HOME. The test sets HOME
  // to another folder, so the two must differ for both replacements to be exercised, as the
  // assertions below make sure.
  const passwd* entry = ::getpwuid(::geteuid());
  ASSERT_TRUE(entry && entry->pw_dir && entry->pw_dir[0] == '/');
  const std::string account = entry->pw_dir;
  ASSERT_NE(account, home.string());
  fakes::files::write_text(dir / "secrets", secret + "\n");
  const std::vector<std::pair<std::string, std::string>> lines{
      {"pw " + secret, "pw <secret>"},
      {"pw my%20pa%2fss%2bw%c3%b6rd%40x%20y", "pw <secret>"},
      {"pw my+pa%2Fss%2Bw%C3%B6rd%40x+y", "pw <secret>"},
      {"pw my%20pa/ss%2Bw%C3%B6rd%40x%20y", "pw <secret>"},
      {R"(pw {"p":"my pa\/ss+w\u00f6rd@x y"})", R"(pw {"p":"<secret>"})"},
      {"home " + home.string() + "/.local/state/qorva (" + home.string() + ").", "home ~/.local/state/qorva (~)."},
      {"home file://" + home.string() + "/m.dem", "home file://~/m.dem"},
      {"home " + account + "/x", "home ~/x"},
  };
  std::string log, scrubbed;
  for (const auto& [line, out] : lines) {
    // The log and the expected text grow side by side, one line each, so a line that is lost,
    // altered or moved breaks the comparison of the whole block at the end.
    log += line + "\n";
    scrubbed += out + "\n";
  }
  fakes::files::write_text(dir / "logs" / "launcher.log", log);
  env.set("TOVRIN_SUPPORT_LOGS", (dir / "logs").c_str())
      .set("TOVRIN_SUPPORT_SECRETS", (dir / "secrets").c_str())
      .set("HOME", home.c_str());
  fakes::files::write_text(session_file(), "session-1\n");
  cs2_server_link::setup_file::SetupFile put_off;
  put_off.later = true;
  fakes::files::write_text(dir / "qorva" / "setup-dev.json", cs2_server_link::setup_file::text(put_off));
  Server server;
  const auto preview = server.get("/dashboard/tickets/new/preview?logs=1");
  EXPECT_EQ(preview.status, 200);
  scrubbed.pop_back();  // the preview ends at the last line's end
  EXPECT_TRUE(preview.body.ends_with(" ===\n" + scrubbed)) << preview.body;
  EXPECT_EQ(preview.body.find("alice"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(SignInProcess, connects_a_streaming_account_through_the_browser_and_logs_no_codes_or_passwords) {
  fakes::files::write_text(session_file(), "session-1\n");
  cs2_server_link::setup_file::SetupFile put_off;
  put_off.later = true;
  fakes::files::write_text(dir / "qorva" / "setup-dev.json", cs2_server_link::setup_file::text(put_off));
  // Gives the second platform a state of its own, "state-kick", so that it cannot be confused with
  // the "state-1" which the first platform's callback carries.
  fake.set("POST", "/v1/me/creator/connections/kick/start",
           fakes::record_response(tovrin::contract::creators::ConnectStartResponse{"https://kick.example/authorize", "state-kick"}));
  fake.set("GET", "/v1/me/valve", fakes::record_response(tovrin::contract::valve::ValveOverview{true, std::nullopt}));
  // Debug level is set so that the search for secrets at the end covers the more talkative log.
  env.set("TOVRIN_LOG", "debug");
  const auto log = dir / "page-server.log";
  {
    // Lives in an inner block, so the process has ended before its log is read and searched.
    Server server(log.string());
    auto started = server.post("/dashboard/creator/connect/twitch");
    EXPECT_EQ(started.status, 303);
    EXPECT_EQ(started.header("location"), "/dashboard/creator");
    EXPECT_EQ(server.process.read_line(), "open https://twitch.example/authorize");
    EXPECT_EQ(server.follow("tovrin://creator/twitch/callback?code=C&state=state-1"), "show /dashboard/creator");
    auto completed = asked(fake, "/v1/me/creator/connections/twitch/complete");
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0].body, R"({"code":"C","state":"state-1"})");

    // A newer start for another platform: the older callback no longer fits.
    ASSERT_EQ(server.post("/dashboard/creator/connect/kick").status, 303);
    EXPECT_EQ(server.process.read_line(), "open https://kick.example/authorize");
    // The first callback was completed above. Clearing the record makes the empty results below
    // speak for what happens from here on.
    fake.clear_requests();
    EXPECT_EQ(server.follow("tovrin://creator/twitch/callback?code=C&state=state-1"), "show /dashboard/creator");
    EXPECT_TRUE(asked(fake, "/v1/me/creator/connections/twitch/complete").empty());
    EXPECT_NE(server.get("/dashboard/creator").body.find("class=\"flash flash-error\""), std::string::npos);
    // Platform names are matched by case: "Twitch" is not found, and the service gets no start
    // request for it.
    EXPECT_EQ(server.post("/dashboard/creator/connect/Twitch").status, 404);
    EXPECT_TRUE(asked(fake, "/v1/me/creator/connections/twitch/start").empty());

    EXPECT_EQ(server.post("/dashboard/connections/valve", "auth_code=AUTH-SECRET-1&share_code=CSGO-SHARE-SECRET").status, 303);
    // From here the service refuses the codes. Each secret form is sent once with success and once
    // with a refusal, so the error path's log lines are searched as well.
    fake.set("PUT", "/v1/me/valve", fakes::FakeResponse::problem(422, "valve.code_rejected"));
    EXPECT_EQ(server.post("/dashboard/connections/valve", "auth_code=AUTH-SECRET-2&share_code=CSGO-SHARE-SECRET").status, 422);
    EXPECT_EQ(server.post("/dashboard/profile/email", "email=a@b.test&current_password=PASS-SECRET").status, 303);
    fake.set("POST", "/v1/me/email", fakes::FakeResponse::problem(429, "rate_limited"));
    EXPECT_EQ(server.post("/dashboard/profile/email", "email=a@b.test&current_password=PASS-SECRET").status, 429);
  }
  const std::string written = fakes::files::read_text(log);
  // This check and the next one guard the loop below, which an empty log would pass without
  // proving anything.
  EXPECT_NE(written.find("DEBUG"), std::string::npos) << "the log ran at debug level";
  EXPECT_NE(written.find("/dashboard/profile/email"), std::string::npos) << "the posts were traced";
  // Parts of the values sent: "AUTH-SECRET" finds both numbered codes, and "SHARE-SECRET" finds
  // the share code without its prefix.
  for (std::string_view secret : {"AUTH-SECRET", "SHARE-SECRET", "PASS-SECRET"})
    EXPECT_EQ(written.find(secret), std::string::npos) << secret;
}

}  // namespace

namespace {

bool holds(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// The markup of the bootcamp card that links to `href`.
std::string card_of(const std::string& page, std::string_view href) {
  // The cut starts at the link's href and runs to the end of the list item, so attributes written
  // before the href are not in it. A page without the link gives empty text, which fails the
  // checks that look for something in the card.
  const auto at = page.find("href=\"" + std::string(href) + "\"");
  if (at == std::string::npos) return {};
  return page.substr(at, page.find("</a></li>", at) - at);
}

TEST_F(SignInProcess, the_overlay_pages_are_notices_until_signed_in_then_the_subscriptions) {
  {
    Server server;
    // Signed out, the overlay answers 200 with a notice in its own layout, where the dashboard
    // pages redirect to "/login".
    auto signed_out = server.get("/overlay");
    EXPECT_EQ(signed_out.status, 200);
    EXPECT_TRUE(holds(signed_out.body, "<h1 class=\"overlay-title\">Zaloguj się w launcherze</h1>"));
    EXPECT_EQ(server.get("/overlay?tab=routines&tab=bootcamps").status, 400);
    auto missing = server.get("/overlay/anything/else");
    EXPECT_EQ(missing.status, 404);
    EXPECT_TRUE(holds(missing.body, "<h1 class=\"overlay-title\">Nie znaleziono</h1>"));
  }
  fakes::files::write_text(session_file(), "session-1\n");
  {
    Server server;
    auto connect = server.get("/overlay/play/routine/spray-control");
    EXPECT_EQ(connect.status, 200);
    EXPECT_TRUE(holds(connect.body, "overlay-connect tone-dots"));
    // The kind in the path is matched by case too: "routine" opens above, "Routine" is not found.
    EXPECT_EQ(server.get("/overlay/play/Routine/spray-control").status, 404);

    auto camps = server.get("/overlay?tab=bootcamps");
    ASSERT_EQ(camps.status, 200);
    // Day 05 of 05 is the last day, so this card carries the "Finał" badge. The other card stands
    // at 04 of 07 and must have no badge.
    const auto entry = card_of(camps.body, "/overlay/play/bootcamp/entry-week");
    EXPECT_TRUE(holds(entry, R"(<span class="bootcamp-day">05</span><span class="bootcamp-days">/05</span>)")) << entry;
    EXPECT_TRUE(holds(entry, "<span class=\"badge badge-new\">Finał</span>")) << entry;
    const auto faceit = card_of(camps.body, "/overlay/play/bootcamp/faceit-level-10");
    EXPECT_TRUE(holds(faceit, R"(<span class="bootcamp-day">04</span><span class="bootcamp-days">/07</span>)")) << faceit;
    EXPECT_FALSE(holds(faceit, "badge")) << faceit;

    // Stops the service while the page server keeps running. The overlay still answers 200, now
    // with the notice that there is no connection.
    fake.stop();
    auto offline = server.get("/overlay");
    EXPECT_EQ(offline.status, 200);
    EXPECT_TRUE(holds(offline.body, "<h1 class=\"overlay-title\">Brak połączenia</h1>"));
  }
}

}  // namespace

// The game set-up and game pages of the page server as a process, with its
// do-nothing ports, in English: the set-up files of its state folder
// decide where each case starts.
namespace {

namespace setup_file = cs2_server_link::setup_file;

// Starts each test signed in and with an English system language. A test seeds its set-up file
// first and calls english() after that, because the set-up is read when the process starts.
class GamePagesProcess : public SignInProcess {
 protected:
  void SetUp() override {
    // The base set-up has to run first: it clears LANG, so setting the language before it would be
    // undone.
    SignInProcess::SetUp();
    env.set("LANG", "en_GB.UTF-8");
    fakes::files::write_text(session_file(), "session-1\n");
  }
  // The set-up file the next start reads.
  void seed(const setup_file::SetupFile& setup) {
    fakes::files::write_text(dir / "qorva" / "setup-dev.json", setup_file::text(setup));
  }
  // Started, once the language registry has made its pages English.
  std::unique_ptr<Server> english() {
    // Held by pointer so that a test can end the process with reset, change the files and start
    // another in the same state folder.
    auto server = std::make_unique<Server>();
    // A public page is polled because it answers in each state the tests start from: signed in or
    // out, set up or not.
    EXPECT_TRUE(eventually([&] { return server->lang_of("/licences") == "en"; })) << server->lang_of("/licences");
    // Drops what the start itself asked, such as the registry read, so that a test counts its own
    // requests.
    fake.clear_requests();
    return server;
  }
  static setup_file::SetupFile put_off() {
    setup_file::SetupFile setup;
    // Enough by itself to open the gate, although no game folder or server has been chosen.
    setup.later = true;
    return setup;
  }
};

TEST_F(GamePagesProcess, the_gate_sends_a_fresh_set_up_to_the_wizard_until_it_is_put_off) {
  auto server = english();
  EXPECT_EQ(server->get("/dashboard/a/b").status, 404) << "no route: the not-found page, without the gate";
  auto gated = server->get("/dashboard/game");
  EXPECT_EQ(gated.status, 303);
  EXPECT_EQ(gated.header("location"), "/setup");
  EXPECT_EQ(server->get("/setup").header("location"), "/setup/cs2");
  auto later = server->post("/setup/later");
  EXPECT_EQ(later.status, 303);
  EXPECT_EQ(later.header("location"), "/dashboard");
  EXPECT_EQ(server->get("/dashboard/game").status, 200);
  // Putting set-up off opens the gated pages but does not close the wizard: it still leads to its
  // first step.
  EXPECT_EQ(server->get("/setup").header("location"), "/setup/cs2");
}

TEST_F(GamePagesProcess, the_status_fragment_is_the_pill_and_the_card_and_asks_the_service_nothing) {
  seed(put_off());
  auto server = english();
  auto fragment = server->get("/dashboard/game/status?next=%2Fdashboard%2Fsets");
  ASSERT_EQ(fragment.status, 200);
  EXPECT_EQ(fragment.header("cache-control"), "no-store");
  // The fragment goes inside an existing page, so it may not bring document elements of its own.
  for (std::string_view element : {"<html", "<head", "<body"}) EXPECT_FALSE(holds(fragment.body, element)) << element;
  std::size_t pills = 0;
  // Steps one character past each find, so a second pill would be counted and not overlooked.
  for (auto at = fragment.body.find("data-server-pill"); at != std::string::npos;
       at = fragment.body.find("data-server-pill", at + 1))
    ++pills;
  EXPECT_EQ(pills, 1u);
  EXPECT_TRUE(holds(fragment.body, R"(data-server-pill data-state="not_chosen" data-poll="30000" )"
                                   R"(data-status-url="/dashboard/game/status" title="No server chosen yet.")"))
      << fragment.body;
  const auto card = fragment.body.find("<section");
  ASSERT_NE(card, std::string::npos) << fragment.body;
  EXPECT_GT(card, fragment.body.find("data-server-pill"));
  EXPECT_TRUE(holds(fragment.body.substr(card), "data-game-card"));
  EXPECT_TRUE(holds(fragment.body, "The set-up is not finished. Finish it to play arenas."));
  EXPECT_TRUE(holds(fragment.body, R"(<a href="/setup")"));
  EXPECT_TRUE(page_calls(fake).empty());
  EXPECT_EQ(server->get("/dashboard/game/status?next=a&next=b").status, 400);
}

TEST_F(GamePagesProcess, the_remote_test_reads_the_form_and_asks_for_the_outside_address_first) {
  setup_file::SetupFile folder;
  // Just the game folder is chosen, which is what the remote server step needs. The second half of
  // the test shows where that step leads without it.
  folder.cs2_root = dir / "cs2";
  seed(folder);
  auto server = english();
  struct Row {
    std::string body;
    std::vector<std::string_view> shows, hides;
  };
  // The public address is not tested at first: the page asks for a tick to confirm it and shows no
  // result. The loopback address is tested at once and fails. "%2B27015" decodes to "+27015" and
  // is still accepted as a port. "10.0.0" is refused before a test because it has three parts, and
  // so is the join password "a+b", which decodes to "a b" with a space.
  const std::vector<Row> rows{
      {"host=203.0.113.5&port=27015&rcon=x", {R"(name="public_ack" value="1" required>)"}, {"data-test-result"}},
      {"host=127.0.0.1&port=27015&rcon=x",
       {R"(data-test-result="failed">The server does not answer at this address and port.)",
        R"(<button type="submit" class="btn-primary self-start" disabled>)"},
       {"public_ack"}},
      // Tested (the do-nothing port answers that it does not answer).
      {"host=cs2box&port=%2B27015&rcon=x", {R"(data-test-result="failed")", R"(name="host" value="cs2box")"}, {}},
      {"host=10.0.0&port=27015&rcon=x", {"This is not an address or a host name."}, {"data-test-result"}},
      {"host=cs2box&port=27015&rcon=x&join=a+b",
       {"The password may not contain spaces, quotes or semicolons."},
       {"data-test-result"}},
  };
  for (const auto& row : rows) {
    auto page = server->post("/setup/server/remote/test", row.body);
    EXPECT_EQ(page.status, 200) << row.body;
    for (auto part : row.shows) EXPECT_TRUE(holds(page.body, part)) << row.body << ": " << part;
    for (auto part : row.hides) EXPECT_FALSE(holds(page.body, part)) << row.body << ": " << part;
  }

  // The first process is ended before the file is replaced, and the next one starts from the new
  // file. It has no game folder, so the remote step's page and both of its forms lead back to the
  // folder step.
  server.reset();
  seed(put_off());
  auto without = english();
  const std::string body = "host=cs2box&port=27015&rcon=x";
  EXPECT_EQ(without->get("/setup/server/remote").header("location"), "/setup/cs2");
  EXPECT_EQ(without->post("/setup/server/remote/test", body).header("location"), "/setup/cs2");
  EXPECT_EQ(without->post("/setup/server/remote", body).header("location"), "/setup/cs2");
}

TEST_F(GamePagesProcess, a_picture_is_fetched_once_for_ten_requests_and_only_raster_pictures_pass) {
  const std::string id = "6f1c2b9e-3a4d-4e5f-8a9b-0c1d2e3f4a5b";
  // A second service plays the storage that the media address redirects to, so requests to each
  // can be counted apart.
  fakes::FakeWebService storage;
  auto stored = [&](const std::string& path, const std::string& type) {
    fakes::FakeResponse answer;
    answer.body = "\x89PNG-bytes";
    // Keeps the first fetch under way while the other requests arrive, so they have to share a
    // fetch in progress and not merely find a finished one in the cache.
    answer.delay = std::chrono::milliseconds(150);
    storage.set("GET", path, answer.with_header("Content-Type", type));
  };
  auto linked = [&](const std::string& location) {
    fake.set("GET", "/v1/content/media/" + id, fakes::FakeResponse::empty(302).with_header("Location", location));
  };
  stored("/pic.png", "image/png");
  stored("/pic.svg", "image/svg+xml");
  // The base address already ends in a slash, so the file name is added without one.
  linked(storage.base_url() + "pic.png");
  seed(put_off());
  auto server = english();
  // Sized before the threads start: each thread writes to its own element, and the vector does not
  // grow, so the references they hold stay valid. The joins come before the first reply is read.
  std::vector<raw_http::Reply> replies(10);
  std::vector<std::thread> threads;
  for (auto& reply : replies) threads.emplace_back([&] { reply = server->get("/media/" + id); });
  for (auto& t : threads) t.join();
  for (const auto& reply : replies) {
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.header("content-type"), "image/png");
    EXPECT_EQ(reply.header("cache-control"), "private, max-age=2700");
  }
  EXPECT_EQ(asked(fake, "/v1/content/media/" + id).size(), 1u);
  EXPECT_EQ(storage.requests().size(), 1u);

  // A new start has an empty cache.
  server.reset();
  // Two refusals: a picture type that is not raster, and a redirect to a file address instead of a
  // web one. Each needs a new process, since the cache would otherwise answer with the picture
  // fetched above.
  for (const std::string& location : {storage.base_url() + "pic.svg", std::string("file:///etc/hostname")}) {
    linked(location);
    auto refused = english();
    auto answer = refused->get("/media/" + id);
    EXPECT_EQ(answer.status, 502) << location;
    EXPECT_TRUE(answer.body.empty()) << location;
  }
  auto again = english();
  EXPECT_EQ(again->get("/media/not-a-uuid").status, 400);
  // The record was cleared by english() just above, so this is about the malformed id alone: it is
  // refused without asking the service.
  for (const auto& r : fake.requests()) EXPECT_FALSE(r.path.starts_with("/v1/content/media/")) << r.path;
}

TEST_F(GamePagesProcess, map_art_answers_only_the_signed_in_and_is_never_gated) {
  env.set("TOVRIN_DATA_DIR", (dir / "data").c_str());
  auto server = english();  // a fresh set-up: every gated page leads to the wizard
  // A gated page would answer 303 to the wizard here. The 404 shows that the request got past the
  // gate and found no game to take the picture from.
  EXPECT_EQ(server->get("/game/maps/de_dust2/radar.png").status, 404) << "no game";
  EXPECT_EQ(server->get("/game/maps/de_dust2/radar.png?level=a&level=b").status, 400);
  server.reset();
  std::filesystem::remove(session_file());
  auto out = english();
  auto refused = out->get("/game/maps/de_dust2/radar.png");
  // An empty 401 and not a redirect to "/login", which is what a signed-out page request gets.
  EXPECT_EQ(refused.status, 401);
  EXPECT_TRUE(refused.body.empty());
}

// Every port of 127.0.0.1 is one site, so the cookie reaches the server from
// a page of another local server too: what that page posts is refused by the
// guard, before any handler, and changes nothing.
TEST_F(GamePagesProcess, posts_from_pages_of_another_origin_change_nothing) {
  seed(put_off());
  auto server = english();
  const std::string own = "http://" + server->host;
  // The next port up serves as the other origin. 65535 has no next port, so 1 is taken in that
  // case.
  const std::string other_port = "http://127.0.0.1:" + std::to_string(server->port == 65535 ? 1 : server->port + 1);
  struct Post {
    std::string target, body;
  };
  // One of each area's forms.
  const std::vector<Post> posts = {
      {"/locale", "locale=pl&next=/licences"},
      {"/login/steam/cancel", ""},
      {"/setup/later", ""},
      {"/dashboard/notices/read", ""},
      {"/dashboard/sets/s-1/save", ""},
      {"/dashboard/team/t-1/name", "name=x"},
      {"/team/join/abc", ""},
      {"/dashboard/game/autostart", "enabled=1"},
      {"/dashboard/game/cs2/pick", ""},
      {"/dashboard/matches/settings", "budget_gib=10"},
      {"/dashboard/profile/email", "email=a%40b.example"},
      {"/dashboard/academy-progress/00000000-0000-4000-8000-0000000000c1", "position_seconds=3"},
      {"/dashboard/tickets/t-1/messages", "body=hi"},
      {"/dashboard/tickets", "subject=x&body=y"},
      {"/showcase/states", ""},
      {"/logout", ""},
  };
  using Headers = std::vector<std::pair<std::string, std::string>>;
  auto send = [&](const Post& post, const Headers& from) {
    Headers headers{
        {"Host", server->host}, {"Cookie", server->cookie}, {"Content-Type", "application/x-www-form-urlencoded"}};
    headers.insert(headers.end(), from.begin(), from.end());
    return raw_http::send(server->port, "POST", post.target, headers, post.body);
  };
  // Four ways a foreign page shows itself: another host, the opaque origin "null", the same host
  // on another port, and no Origin but a cross-site fetch header. The first header's value names
  // the case in a failure message.
  const std::vector<Headers> foreign = {
      {{"Origin", "http://evil.example"}},
      {{"Origin", "null"}},
      {{"Origin", other_port}, {"Sec-Fetch-Site", "same-site"}},
      {{"Sec-Fetch-Site", "cross-site"}},
  };
  for (const auto& post : posts) {
    for (const auto& from : foreign) {
      const auto refused = send(post, from);
      EXPECT_EQ(refused.status, 403) << post.target << " from " << from[0].second;
      EXPECT_EQ(refused.body, "") << post.target;
      EXPECT_FALSE(refused.header("x-request-id")) << post.target << ": no layer of the router ran";
      EXPECT_EQ(refused.header("connection"), "close") << post.target;
    }
  }
  // If one of the 64 posts had got through (16 forms from 4 origins), it would show here: sign-out
  // would have removed the file, the language form would have turned the pages Polish, and other
  // forms could have reached the service with something other than GET.
  EXPECT_EQ(fakes::files::read_text(session_file()), "session-1\n");
  EXPECT_EQ(server->lang_of("/licences"), "en");
  for (const auto& r : fake.requests()) EXPECT_EQ(r.method, "GET") << r.path << ": the service was asked to change something";

  // From the window's own pages, or from no page: as before.
  for (const auto& post : posts) {
    // These two change what the other forms depend on, the session and the language, so they are
    // sent by themselves after the loop.
    if (post.target == "/logout" || post.target == "/locale") continue;
    // Each form goes out twice, once as the window's own page and once without origin headers. The
    // result itself is not fixed here, just that both ways give the same one and that the router
    // ran.
    const auto window = send(post, {{"Origin", own}, {"Sec-Fetch-Site", "same-origin"}});
    const auto plain = send(post, {});
    EXPECT_NE(window.status, 403) << post.target;
    EXPECT_TRUE(window.header("x-request-id")) << post.target;
    EXPECT_EQ(window.status, plain.status) << post.target;
    EXPECT_EQ(window.header("location"), plain.header("location")) << post.target;
  }
  const auto english_again = send(posts[0], {});
  EXPECT_EQ(english_again.status, 303);
  EXPECT_EQ(english_again.header("location"), "/licences");
  EXPECT_EQ(server->lang_of("/licences"), "pl");
  const auto switched = send({"/locale", "locale=en&next=/licences"}, {{"Origin", own}, {"Sec-Fetch-Site", "same-origin"}});
  EXPECT_EQ(switched.status, 303);
  EXPECT_EQ(server->lang_of("/licences"), "en");
  // Last, because it ends the session that the requests before it rely on.
  const auto out = send(posts.back(), {{"Origin", own}, {"Sec-Fetch-Site", "same-origin"}});
  EXPECT_EQ(out.status, 303);
  EXPECT_EQ(out.header("location"), "/login");
  EXPECT_FALSE(std::filesystem::exists(session_file()));
}

TEST_F(GamePagesProcess, forms_are_read_before_the_handlers_run) {
  seed(put_off());
  auto server = english();
  // Decoded, "next" is "//x", which a browser would take for another host. The redirect goes to
  // the dashboard instead.
  auto editor = server->post("/editor/open", "next=%2F%2Fx");
  EXPECT_EQ(editor.status, 303);
  EXPECT_EQ(editor.header("location"), "/dashboard");
  EXPECT_TRUE(holds(server->get("/dashboard/game").body,
                    "The arena editor is not installed, and this launcher cannot install it."));
  // Sent through raw_http directly, since the server's own post helper labels each body as a form.
  auto json = raw_http::send(server->port, "POST", "/dashboard/game/autostart",
                             {{"Host", server->host},
                              {"Cookie", server->cookie},
                              {"Content-Type", "application/json"},
                              {"Content-Length", "2"}},
                             "{}");
  EXPECT_EQ(json.status, 415);
  EXPECT_EQ(json.body, "Form requests must have `Content-Type: application/x-www-form-urlencoded`");
  // The right content type with an empty body gives 422, where the wrong type above gave 415: the
  // two refusals stay apart.
  EXPECT_EQ(server->post("/dashboard/game/showcase", "").status, 422);
}

}  // namespace
