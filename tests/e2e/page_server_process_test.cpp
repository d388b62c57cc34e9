// The headless page server as a process: its printed addresses, the boot
// address and the guard, against the real program, and its end while its
// standard output is not read.
#include <fcntl.h>
#include <sys/ioctl.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include "core/tests/env_guard.hpp"
#include "core/tests/raw_http.hpp"
#include "tests/e2e/child_process.hpp"
#include "tests/fakes/temp_dir.hpp"
#include "tests/fakes/waits.hpp"

namespace {

struct Started {
  std::string base, boot, token, host;
  int port = 0;
};

Started read_addresses(ChildProcess& server) {
  Started s;
  s.base = server.read_line().value_or("");
  s.boot = server.read_line().value_or("");
  s.port = std::stoi(s.base.substr(s.base.rfind(':') + 1));
  s.token = s.boot.substr(s.boot.rfind('/') + 1);
  s.host = "127.0.0.1:" + std::to_string(s.port);
  return s;
}

TEST(PageServerProcess, prints_its_addresses_and_admits_only_its_window) {
  ChildProcess server(PAGE_SERVER_PATH);
  ASSERT_TRUE(server.started());
  Started s = read_addresses(server);
  ASSERT_TRUE(s.base.starts_with("http://127.0.0.1:")) << s.base;
  ASSERT_EQ(s.boot, s.base + "/__boot/" + s.token);
  ASSERT_EQ(s.token.size(), 43u);

  const std::string boot = "/__boot/" + s.token;
  EXPECT_EQ(raw_http::send(s.port, "HEAD", boot, {{"Host", s.host}}).status, 403);
  EXPECT_EQ(raw_http::send(s.port, "POST", boot, {{"Host", s.host}}).status, 403);
  EXPECT_EQ(raw_http::send(s.port, "GET", "/__boot/" + std::string(43, 'x'), {{"Host", s.host}}).status, 403);
  auto booted = raw_http::send(s.port, "GET", boot, {{"Host", s.host}});
  ASSERT_EQ(booted.status, 303);
  EXPECT_EQ(booted.header("location"), "/");
  EXPECT_EQ(booted.header("set-cookie"), "tovrin_launch=" + s.token + "; HttpOnly; SameSite=Strict; Path=/");
  EXPECT_EQ(raw_http::send(s.port, "GET", boot, {{"Host", s.host}}).status, 403);

  const std::string cookie = "tovrin_launch=" + s.token;
  EXPECT_EQ(raw_http::send(s.port, "GET", "/", {{"Host", "localhost:" + std::to_string(s.port)}, {"Cookie", cookie}}).status,
            403);
  EXPECT_EQ(raw_http::send(s.port, "GET", "/assets/app.css", {{"Host", s.host}}).status, 403);

  auto fallback = raw_http::send(s.port, "GET", "/no/route/here", {{"Host", s.host}, {"Cookie", cookie}});
  EXPECT_EQ(fallback.status, 404);
  EXPECT_EQ(fallback.header("cache-control"), "no-store");
  EXPECT_EQ(fallback.header("x-content-type-options"), "nosniff");
  EXPECT_EQ(fallback.header("referrer-policy"), "same-origin");
  EXPECT_TRUE(fallback.header("content-security-policy").value_or("").starts_with("default-src 'self'; "));
  EXPECT_EQ(fallback.header("x-request-id").value_or("").size(), 36u);
  auto echoed = raw_http::send(s.port, "GET", "/x", {{"Host", s.host}, {"Cookie", cookie}, {"x-request-id", "r-1"}});
  EXPECT_EQ(echoed.header("x-request-id"), "r-1");

  // Deep links on standard input do not disturb serving.
  server.write_line("tovrin://auth?code=abc");
  EXPECT_EQ(raw_http::send(s.port, "GET", "/y", {{"Host", s.host}, {"Cookie", cookie}}).status, 404);
}

}  // namespace

namespace {

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PageServerProcess, serves_the_embedded_files_under_assets) {
  ChildProcess server(PAGE_SERVER_PATH);
  ASSERT_TRUE(server.started());
  Started s = read_addresses(server);
  auto booted = raw_http::send(s.port, "GET", "/__boot/" + s.token, {{"Host", s.host}});
  ASSERT_EQ(booted.status, 303);
  const std::vector<std::pair<std::string, std::string>> window{{"Host", s.host},
                                                                {"Cookie", "tovrin_launch=" + s.token}};
  auto get = [&](std::string_view target) { return raw_http::send(s.port, "GET", target, window); };

  const std::string titlebar = read_file(TOVRIN_SOURCE_DIR "/js/titlebar.js");
  ASSERT_FALSE(titlebar.empty());
  auto script = get("/assets/js/titlebar.js");
  EXPECT_EQ(script.status, 200);
  EXPECT_EQ(script.header("content-type"), "text/javascript");
  EXPECT_EQ(script.header("cache-control"), "public, max-age=31536000, immutable");
  EXPECT_EQ(script.header("x-content-type-options"), "nosniff");
  EXPECT_EQ(script.body, titlebar);

  auto sheet = get("/assets//app.css");
  EXPECT_EQ(sheet.status, 200);
  EXPECT_EQ(sheet.header("content-type"), "text/css");
  EXPECT_FALSE(sheet.body.empty());
  EXPECT_EQ(get("/assets/app.css?v=2").body, sheet.body);

  auto backslash = get("/assets/js%5Ctitlebar.js");
  EXPECT_EQ(backslash.status, 200);
  EXPECT_EQ(backslash.body, titlebar);

  for (std::string_view missing : {"/assets/js/../app.css", "/assets/App.css", "/assets/JS/titlebar.js", "/assets/js",
                                   "/assets/fonts/"}) {
    auto reply = get(missing);
    EXPECT_EQ(reply.status, 404) << missing;
    EXPECT_TRUE(reply.body.empty()) << missing;
    EXPECT_FALSE(reply.header("content-type")) << missing;
  }
}

}  // namespace

namespace {

// A reader that stops reading the program's standard output while a line
// is on its way, printed from the blocking pool: the page that printed it
// is still answered (no worker of the pool waits on the reader), and
// SIGTERM still ends the program, with status 0.
TEST(PageServerProcess, ends_on_sigterm_while_a_line_waits_on_its_unread_standard_output) {
  tovrin::fakes::files::TempDir dir;
  // "open <the site's sign-in address>" is a line longer than the pipe takes.
  const std::string site = "http://127.0.0.1:9/" + std::string(12000, 's');
  EnvGuard env;
  env.set("XDG_STATE_HOME", (dir.path() / "state").c_str()).set("TOVRIN_APP_URL", site.c_str());
  const std::string log = (dir.path() / "page-server.log").string();
  ChildProcess server(PAGE_SERVER_PATH, {}, log);
  ASSERT_TRUE(server.started());
  Started s = read_addresses(server);
  auto booted = raw_http::send(s.port, "GET", "/__boot/" + s.token, {{"Host", s.host}});
  ASSERT_EQ(booted.status, 303);
  const int room = ::fcntl(server.stdout_fd(), F_SETPIPE_SZ, 4096);
  ASSERT_GT(room, 0) << "the pipe's size could not be set";
  ASSERT_LT(static_cast<std::size_t>(room), site.size()) << "the line would fit in the pipe";

  // The Steam sign-in opens the site's page outside: the line is printed
  // from the blocking pool.
  raw_http::Connection steam(s.port);
  ASSERT_TRUE(steam.connected());
  ASSERT_TRUE(steam.send("POST /login/steam HTTP/1.1\r\nHost: " + s.host + "\r\nCookie: tovrin_launch=" + s.token +
                         "\r\nOrigin: http://" + s.host +
                         "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: 0\r\n\r\n"));
  int held = 0;
  ASSERT_TRUE(tovrin::fakes::eventually([&] { return ::ioctl(server.stdout_fd(), FIONREAD, &held) == 0 && held >= room; }))
      << "the pipe never filled: " << held << " of " << room << " bytes";
  const std::string answer = steam.answer(std::chrono::seconds(60));
  EXPECT_TRUE(answer.starts_with("HTTP/1.1 303 ")) << "the sign-in was not answered: " << answer;

  const auto asked = std::chrono::steady_clock::now();
  server.terminate();
  const auto how = server.end_within(std::chrono::seconds(120));
  if (!how) server.kill_now();
  EXPECT_EQ(how.value_or("still running 120 s after SIGTERM"), "exited with 0") << read_file(log);
  std::printf("SIGTERM to exit with a line waiting on the unread output: %.2f s\n",
              std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count());
}

// A reader that stops reading while deep links come in on standard input:
// their replies fill the pipe, and the main loop, which reads the links and
// answers each, must still take SIGTERM and end, with status 0.
TEST(PageServerProcess, ends_on_sigterm_while_its_replies_to_deep_links_wait_on_its_unread_standard_output) {
  tovrin::fakes::files::TempDir dir;
  EnvGuard env;
  env.set("XDG_STATE_HOME", (dir.path() / "state").c_str());
  const std::string log = (dir.path() / "page-server.log").string();
  ChildProcess server(PAGE_SERVER_PATH, {}, log);
  ASSERT_TRUE(server.started());
  read_addresses(server);
  const int room = ::fcntl(server.stdout_fd(), F_SETPIPE_SZ, 4096);
  ASSERT_GT(room, 0) << "the pipe's size could not be set";

  // Signed out, an invitation leads to the sign-in page: a reply of a known length.
  const std::string invite = "tovrin://team/join/AbCdEfGh12345678";
  const std::string reply = "show /login\n";
  const int fit = room / static_cast<int>(reply.size());
  for (int i = 0; i < fit; ++i) server.write_line(invite);
  int held = 0;
  ASSERT_TRUE(tovrin::fakes::eventually([&] {
    return ::ioctl(server.stdout_fd(), FIONREAD, &held) == 0 && held == fit * static_cast<int>(reply.size());
  })) << "the replies that fit never came: " << held << " of " << fit * reply.size() << " bytes";
  // One more, once read from standard input, has a reply the pipe cannot take.
  server.write_line(invite);
  int unread = 0;
  ASSERT_TRUE(tovrin::fakes::eventually(
      [&] { return ::ioctl(server.stdin_fd(), FIONREAD, &unread) == 0 && unread == 0; }))
      << "the last link was never read: " << unread << " bytes left";

  server.terminate();
  const auto how = server.end_within(std::chrono::seconds(120));
  if (!how) server.kill_now();
  EXPECT_EQ(how.value_or("still running 120 s after SIGTERM"), "exited with 0") << read_file(log);
}

// A reader of standard output that goes away (`| head -2`) after the
// addresses: the next line, a deep link's reply or the "open" line of the
// Steam sign-in, finds no reader. The program goes on serving, says so once
// in its log, and SIGTERM ends it with status 0.
TEST(PageServerProcess, goes_on_without_the_reader_of_its_standard_output_and_ends_with_0) {
  struct Case {
    const char* name;
    bool booted;  // the line comes from a page of the window
    std::function<void(ChildProcess&, const Started&)> print;
  };
  const Case cases[] = {
      {"a deep link's reply", false,
       [](ChildProcess& server, const Started&) { server.write_line("tovrin://team/join/ABCDEFGHIJKLMNOP"); }},
      {"the Steam sign-in's open line", true,
       [](ChildProcess&, const Started& s) {
         auto reply = raw_http::send(s.port, "POST", "/login/steam",
                                     {{"Host", s.host}, {"Cookie", "tovrin_launch=" + s.token}, {"Origin", "http://" + s.host}});
         EXPECT_EQ(reply.status, 303) << "the sign-in was not answered: " << reply.ended;
       }},
  };
  const std::string warning = "standard output cannot be written: the lines from now on are dropped";
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    tovrin::fakes::files::TempDir dir;
    EnvGuard env;
    env.set("XDG_STATE_HOME", (dir.path() / "state").c_str());
    const std::string log = (dir.path() / "page-server.log").string();
    ChildProcess server(PAGE_SERVER_PATH, {}, log);
    ASSERT_TRUE(server.started());
    const Started s = read_addresses(server);
    if (row.booted) ASSERT_EQ(raw_http::send(s.port, "GET", "/__boot/" + s.token, {{"Host", s.host}}).status, 303);
    server.close_stdout();
    row.print(server, s);

    std::optional<std::string> how;
    ASSERT_TRUE(tovrin::fakes::eventually([&] {
      how = server.ended();
      return how || read_file(log).find(warning) != std::string::npos;
    })) << "neither an end nor a warning came after the reader went; the log:\n" << read_file(log);
    ASSERT_FALSE(how) << "the page server ended when its reader went: " << *how << "\n" << read_file(log);
    EXPECT_GT(raw_http::send(s.port, "GET", "/", {{"Host", s.host}}).status, 0) << "it no longer serves";

    server.terminate();
    how = server.end_within(std::chrono::seconds(120));
    if (!how) server.kill_now();
    EXPECT_EQ(how.value_or("still running 120 s after SIGTERM"), "exited with 0") << read_file(log);
    const std::string logged = read_file(log);
    std::size_t warnings = 0;
    for (auto at = logged.find(warning); at != std::string::npos; at = logged.find(warning, at + 1)) ++warnings;
    EXPECT_EQ(warnings, 1u) << logged;
  }
}

}  // namespace
