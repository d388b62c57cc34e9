// The showcase in the launcher without a window, as a process: signed in
// against the fake web service, over a synthetic CS2 install, its render
// helper the fake helper program. Page requests for states start jobs, the
// fake draws them, and the pictures come back through the picture routes.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/hex.hpp"
#include "common/json.hpp"
#include "common/sha256.hpp"
#include "desktop/tests/headless_player.hpp"
#include "tests/fakes/fake_web_service.hpp"
#include "tests/fakes/fixtures.hpp"
#include "tests/fakes/render_helper_script.hpp"
#include "tests/fakes/temp_dir.hpp"

namespace {

using tovrin::desktop::testing::HeadlessPlayer;
using tovrin::desktop::testing::wait_for;
using tovrin::fakes::FakeResponse;
using tovrin::fakes::FakeWebService;
using namespace tovrin::desktop::testing;

constexpr std::string_view kOff =
    R"({"items":[{"arena":"A","lineup":null,"status":"off","reason":null,"key":null,"stills":[],"poster":null,"gameplay":null}]})";

std::string hash_of(std::string_view id) {
  const auto digest = common::Sha256::of(id);
  return common::hex_lower(std::span(digest.data(), 16));
}

std::string asks_of(std::size_t n) {
  std::string body = R"({"items":[)";
  for (std::size_t i = 0; i < n; ++i)
    body += (i ? "," : "") + std::string(R"({"arena":"a)") + std::to_string(i) + R"(","part":"poster"})";
  return body + "]}";
}

struct Launcher : HeadlessPlayer {
  fs::path data = root / "data" / "net.tovrin.launcher";
  fs::path showcase = data / "showcase";
  fs::path helper_log = root / "helper.log";
  FakeWebService web;

  void SetUp() override {
    HeadlessPlayer::SetUp();
    ::setenv("TOVRIN_TEST_API_URL", web.base_url().c_str(), 1);
    ::setenv("TOVRIN_TEST_RENDER_HELPER", FAKE_RENDER_HELPER, 1);
    ::setenv("FAKE_HELPER_MODE", "render", 1);
    ::setenv("FAKE_HELPER_LOG", helper_log.c_str(), 1);
    // A synthetic install: its build in steam.inf, an empty pack.
    const fs::path csgo = root / "cs2" / "game" / "csgo";
    write_text(csgo / "steam.inf", "ClientVersion=1\nPatchVersion=14050\n");
    write_text(csgo / "pak01_dir.vpk", std::string("\x34\x12\xaa\x55\x01\0\0\0\x01\0\0\0\0", 13));
    choose_saved(1);
    tovrin::fakes::serve_samples(web);
    arena("A", "7");
    arena("B", "3");
  }

  void TearDown() override { ::unsetenv("TOVRIN_TEST_RENDER_HELPER"); }

  void arena(const std::string& id, const std::string& revision) {
    web.set("GET", "/v1/arenas/" + id,
            FakeResponse::json(200, R"({"Id":")" + id + R"(","Map":"de_mirage","Name":"x","Format":2})")
                .with_header("ETag", "\"" + revision + "\""));
  }

  raw_http::Reply states(std::string_view body, bool typed = true) {
    return post("/showcase/states", std::string(body), typed ? std::optional<std::string>("application/json") : std::nullopt);
  }
  // Asks until the answer holds the text.
  std::string until(std::string_view body, std::string_view text) {
    std::string last;
    wait_for([&] { return (last = states(body).body).find(text) != std::string::npos; }, 60s);
    return last;
  }
  fs::path entry(const std::string& arena, int revision) {
    return showcase / "14050" / "r8" / hash_of(arena) / std::to_string(revision) / "arena";
  }
};

void refused(const raw_http::Reply& reply, int status) {
  EXPECT_EQ(reply.status, status);
  EXPECT_TRUE(reply.body.empty()) << reply.body;
  EXPECT_EQ(reply.header("cache-control"), "no-store") << status;
}

TEST_F(Launcher, an_asked_arena_is_rendered_by_the_helper_and_served_under_its_key) {
  start();
  const std::string ask = R"({"items":[{"arena":"A","part":"poster"}]})";
  auto first = states(ask);
  ASSERT_EQ(first.status, 200);
  EXPECT_NE(first.body.find(R"("status":"preparing")"), std::string::npos) << first.body;
  EXPECT_TRUE(wait_for([&] {
    for (const auto& r : web.requests())
      if (r.path == "/v1/arenas/A") return true;
    return false;
  }, 20s)) << "the showcase asks the service for arena A";

  const auto ready = until(ask, R"("status":"ready")");
  EXPECT_NE(ready.find(R"("key":"14050-r8-7")"), std::string::npos) << ready;
  const auto job = common::json::parse(read_text(helper_log).substr(0, read_text(helper_log).find('\n'))).value();
  EXPECT_TRUE(job.find("document")->text.ends_with("document-7.json")) << job.find("document")->text;
  EXPECT_EQ(job.find("texture")->text, "1024");
  EXPECT_EQ(read_text(entry("A", 7) / "plan.json"), tovrin::fakes::render_helper::plan());

  const std::string base = "/showcase/arena/A/14050-r8-7/";
  auto start_still = get(base + "start.jpg");
  EXPECT_EQ(start_still.status, 200);
  EXPECT_EQ(start_still.header("content-type"), "image/jpeg");
  EXPECT_EQ(start_still.header("cache-control"), "private, immutable, max-age=31536000");
  EXPECT_TRUE(start_still.body.starts_with("\xFF\xD8")) << "a JPEG";
  EXPECT_EQ(get(base + "gameplay/11.jpg").status, 200);
  for (const std::string& gone : std::vector<std::string>{"/showcase/arena/A/14050-r8-+7/start.jpg",
                                                          "/showcase/arena/A/14050-r8-07/start.jpg",
                                                          base + "landing.jpg", base + "gameplay/12.jpg"})
    refused(get(gone), 404);

  // The states route's refusals and limits.
  refused(states(R"({"items":[]})", false), 415);
  refused(states(asks_of(61)), 422);
  auto sixty = states(asks_of(60));
  EXPECT_EQ(sixty.status, 200);
  std::size_t at = 0;
  for (int i = 0; i < 60; ++i) {
    at = sixty.body.find("{\"arena\":\"a" + std::to_string(i) + "\"", at);
    ASSERT_NE(at, std::string::npos) << i;
  }
  EXPECT_EQ(states(R"({"items":[]})").body, R"({"items":[]})");

  // Rendering off, then the cache cleared.
  EXPECT_EQ(post("/dashboard/game/showcase", "render=off").status, 303);
  EXPECT_EQ(read_text(showcase / "settings.json"), R"({"render":false})");
  EXPECT_EQ(states(ask).body, kOff);
  EXPECT_EQ(post("/dashboard/game/showcase/clear", "").status, 303);
  std::vector<std::string> left;
  for (const auto& file : fs::directory_iterator(showcase)) left.push_back(file.path().filename());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"index.json", "settings.json"}));
  EXPECT_EQ(read_text(showcase / "index.json"), R"({"entries":{},"failed":{},"seq":0})");

  // Signed out: every showcase route answers 401.
  program.reset();
  fs::remove(state / "session-nightly");
  start();
  refused(states(ask), 401);
  refused(get(base + "start.jpg"), 401);
}

TEST_F(Launcher, a_plan_that_cannot_be_written_ends_its_helper_and_the_next_job_runs_to_done) {
  fs::create_directories(entry("A", 7) / "plan.json");  // a folder where the plan should go
  start();
  const std::string first = R"({"items":[{"arena":"A","part":"poster"}]})";
  until(first, R"("status":"unavailable")");
  const std::string second = R"({"items":[{"arena":"B","part":"poster"}]})";
  const auto done = until(second, R"("status":"ready")");
  EXPECT_NE(done.find(R"("key":"14050-r8-3")"), std::string::npos) << done;
  const auto log = logged();
  const auto failed = log.find("a showcase plan could not be written");
  ASSERT_NE(failed, std::string::npos) << log;
  EXPECT_EQ(log.find("the render helper spoke of another job"), std::string::npos);
  // The first helper was ended with its job: the next job had a helper of
  // its own, started after the failure. (How many start in all is not
  // fixed: the worker also ends its helper while a game runs, and starts
  // another after.)
  EXPECT_LT(log.find("a render helper started"), failed) << log;
  EXPECT_NE(log.find("a render helper started", failed), std::string::npos) << "the first helper was ended with its job\n"
                                                                           << log;
}

}  // namespace
