// A whole sign-in driven through the headless page server against the fake
// web service: the address it opens, the deep link on its standard input,
// the session file, a restart, and sign-out.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <thread>

#include "core/session/pkce.hpp"
#include "core/tests/env_guard.hpp"
#include "core/tests/raw_http.hpp"
#include "tests/e2e/child_process.hpp"
#include "tests/fakes/fixtures.hpp"
#include "tests/fakes/temp_dir.hpp"

namespace {

namespace fakes = tovrin::fakes;

// The page server as a process, booted: its port and launch cookie.
struct Server {
  ChildProcess process{PAGE_SERVER_PATH};
  int port = 0;
  std::string host, cookie;

  Server() {
    const std::string base = process.read_line().value_or("");
    const std::string boot = process.read_line().value_or("");
    port = std::stoi(base.substr(base.rfind(':') + 1));
    host = "127.0.0.1:" + std::to_string(port);
    const std::string token = boot.substr(boot.rfind('/') + 1);
    cookie = "tovrin_launch=" + token;
    raw_http::send(port, "GET", "/__boot/" + token, {{"Host", host}});
  }
  raw_http::Reply get(std::string_view target) {
    return raw_http::send(port, "GET", target, {{"Host", host}, {"Cookie", cookie}});
  }
  raw_http::Reply post(std::string_view target) {
    return raw_http::send(port, "POST", target,
                          {{"Host", host},
                           {"Cookie", cookie},
                           {"Content-Type", "application/x-www-form-urlencoded"},
                           {"Content-Length", "0"}});
  }
  // Sends a deep link and reads the path it led to.
  std::string follow(const std::string& link) {
    process.write_line(link);
    return process.read_line().value_or("");
  }
};

mode_t mode_of(const std::filesystem::path& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 0777;
}

std::vector<fakes::RecordedRequest> asked(const fakes::FakeWebService& fake, std::string_view path) {
  std::vector<fakes::RecordedRequest> out;
  for (auto& r : fake.requests())
    if (r.path == path) out.push_back(r);
  return out;
}

class SignInProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    fakes::serve_samples(fake);
    env.set("XDG_STATE_HOME", dir.path().c_str())
        .set("TOVRIN_API_URL", fake.base_url().c_str())
        .set("TOVRIN_APP_URL", "https://app.example")
        .set("LANGUAGE", nullptr)
        .set("LC_ALL", nullptr)
        .set("LC_MESSAGES", nullptr)
        .set("LANG", nullptr);  // the base language: the only one before the service's registry arrives
  }
  std::filesystem::path session_file() const { return dir / "qorva" / "session-dev"; }

  fakes::files::TempDir dir;
  fakes::FakeWebService fake;
  EnvGuard env;
};

TEST_F(SignInProcess, signs_in_through_the_browser_and_stays_signed_in) {
  {
    Server server;
    auto started = server.post("/login/steam");
    ASSERT_EQ(started.status, 303);
    EXPECT_EQ(started.header("location"), "/login/steam");
    const std::string opened = server.process.read_line().value_or("");
    const std::string prefix = "open https://app.example/launcher/auth?challenge=";
    ASSERT_TRUE(opened.starts_with(prefix)) << opened;
    const std::string challenge = opened.substr(prefix.size(), 43);
    EXPECT_EQ(opened, prefix + challenge + "&lang=pl");

    EXPECT_EQ(server.follow("tovrin://auth?code=X"), "show /dashboard");
    auto redeems = asked(fake, "/v1/auth/launcher/redeem");
    ASSERT_EQ(redeems.size(), 1u);
    const std::string head = R"({"code":"X","verifier":")";
    ASSERT_TRUE(redeems[0].body.starts_with(head)) << redeems[0].body;
    const std::string verifier = redeems[0].body.substr(head.size(), 43);
    EXPECT_EQ(redeems[0].body, head + verifier + "\"}");
    EXPECT_EQ(tovrin::core::pkce::challenge(verifier), challenge);

    EXPECT_EQ(fakes::files::read_text(session_file()), "session-1\n");
    EXPECT_EQ(mode_of(session_file()), 0600u);
    EXPECT_EQ(mode_of(dir / "qorva"), 0700u);
  }
  fake.clear_requests();
  Server restarted;
  auto root = restarted.get("/");
  EXPECT_EQ(root.status, 303);
  EXPECT_EQ(root.header("location"), "/dashboard");
  auto me = asked(fake, "/v1/me");
  ASSERT_EQ(me.size(), 1u);
  EXPECT_EQ(me[0].header("authorization"), "Bearer session-1");
}

TEST_F(SignInProcess, a_code_without_a_sign_in_and_a_sign_out) {
  Server server;
  EXPECT_EQ(server.follow("tovrin://auth?code=X"), "show /login");
  EXPECT_TRUE(asked(fake, "/v1/auth/launcher/redeem").empty());
  EXPECT_NE(server.get("/login").body.find(R"(<div class="flash flash-success" role="status">Logowanie trwało zbyt długo. Spróbuj ponownie.</div>)"), std::string::npos);
  EXPECT_EQ(server.follow("https://auth?code=X"), "ignored");

  auto signed_out = server.get("/");
  EXPECT_EQ(signed_out.header("location"), "/login");
  EXPECT_TRUE(fake.requests().empty());

  // Signed in by another program of the service, then signed out here.
  fakes::files::write_text(session_file(), "from-editor\n");
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));  // past the vault's read throttle
  auto out = server.post("/logout");
  EXPECT_EQ(out.status, 303);
  EXPECT_EQ(out.header("location"), "/login");
  auto told = asked(fake, "/v1/auth/logout");
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].header("authorization"), "Bearer from-editor");
  EXPECT_FALSE(std::filesystem::exists(session_file()));
  EXPECT_NE(server.get("/login").body.find(R"(<div class="flash flash-success" role="status">Wylogowano.</div>)"), std::string::npos);
}

}  // namespace
