// The showcase routes through the whole page stack, signed in against the
// fake web service, over a showcase whose render helper plays the fake
// helper's script in this process: the states route's refusals and
// answers, and the pictures with their cache rules.
#include <gtest/gtest.h>

#include <thread>

#include "core/game_art/game_art.hpp"
#include "core/routes/showcase/showcase.hpp"
#include "core/showcase/inner.hpp"
#include "core/showcase/showcase.hpp"
#include "core/showcase/tests/scripted_helper.hpp"
#include "core/tests/raw_http.hpp"
#include "core/state/flash.hpp"
#include "core/tests/signed_in_pages.hpp"
#include "tests/fakes/installed_game.hpp"

namespace tovrin::core::routes::showcase {
namespace {

namespace fs = std::filesystem;
using core::showcase::testing::ManualClock;
using core::showcase::testing::ScriptedHelper;


// Makes n asks for different arenas, a0, a1 and so on, so that the answers can be told apart and
// their order checked.
std::string asks_of(std::size_t n) {
  std::string body = R"({"items":[)";
  for (std::size_t i = 0; i < n; ++i) body += (i ? "," : "") + std::string(R"({"arena":"a)") + std::to_string(i) + R"(","part":"poster"})";
  return body + "]}";
}

// Puts a showcase with the scripted helper and a fake installed game into the signed-in page
// stack. Tests ask for states first, which starts the rendering, and then fetch the pictures by
// key.
class ShowcaseRoutes : public test_pages::SignedInPages {
 protected:
  void SetUp() override {
    english = true;
    SignedInPages::SetUp();
    scripted = std::make_shared<ScriptedHelper>(clock);
    *state = std::move(*state)
                 .with_game_art(std::make_shared<game_art::GameArt>(std::make_shared<fakes::InstalledGame>("14050", data / "cs2"),
                                                                    std::nullopt))
                 .with_showcase(core::showcase::Showcase::create(scripted, std::make_shared<ports::NoGameWatch>(),
                                                                 data.path()));
    // A finished set-up, so that the wizard has no step left to ask for.
    state->setup->update([this](core::setup::SetupFile& setup) {
      setup.cs2_folder = data / "cs2";
      setup.server = core::setup::LocalServer{};
      setup.done = true;
    });
    // The build "14050" given to the installed game and this ETag's 7 are the first and last parts
    // of the key "14050-r8-7" that the tests expect.
    fake.set("GET", "/v1/arenas/A",
             fakes::FakeResponse::json(200, R"({"Id":"A","Map":"de_mirage","Name":"x","Format":2})")
                 .with_header("ETag", "\"7\""));
    // Serving comes last, after the state has been replaced and the arena set up.
    serve();
  }

  // Posts raw so that a test can choose the content type; nullopt leaves the header out
  // altogether.
  raw_http::Reply states(std::string_view body, std::optional<std::string> type = "application/json") {
    test_pages::Headers headers{{"Host", host}, {"Cookie", cookie}, {"Origin", "http://" + host}};
    if (type) headers.emplace_back("Content-Type", *type);
    return raw_http::send(port, "POST", "/showcase/states", headers, body);
  }
  // The first state's status and key, asked until it is not busy any more.
  std::string settled(std::string_view body) {
    std::string last;
    // Asks up to 200 times, 50 ms apart, so about 10 seconds at least before giving up. The last
    // answer is returned even if still busy, and the caller's check then fails with it in the
    // message.
    for (int i = 0; i < 200; ++i) {
      last = states(body).body;
      if (last.find("\"preparing\"") == std::string::npos && last.find("\"rendering\"") == std::string::npos)
        return last;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return last;
  }

  fakes::files::TempDir data;
  ManualClock clock;
  std::shared_ptr<ScriptedHelper> scripted;
};

// The common form of a refusal: the status, an empty body and no caching.
void refused(const raw_http::Reply& reply, int status) {
  EXPECT_EQ(reply.status, status);
  EXPECT_TRUE(reply.body.empty()) << reply.body;
  EXPECT_EQ(reply.header("cache-control"), "no-store") << status;
}

TEST(ShowcaseNames, content_types_frames_and_stills_read_by_their_rules) {
  auto typed = [](std::string value) {
    http::Headers headers;
    headers.set("content-type", std::move(value));
    return is_json(headers);
  };
  EXPECT_FALSE(is_json(http::Headers{}));
  EXPECT_TRUE(typed("application/json"));
  EXPECT_TRUE(typed(" Application/JSON ; charset=utf-8"));
  EXPECT_FALSE(typed("application/jsonx"));
  // The control character makes the value fail the visible ASCII check before the type is
  // compared.
  EXPECT_FALSE(typed("application/json\x01"));

  EXPECT_EQ(frame("37.jpg")->frame, 37u);
  EXPECT_EQ(frame("000037.jpg")->frame, 37u);
  // 4294967296 is one more than a 32-bit frame number can hold.
  for (std::string_view bad : {"37.png", "-3.jpg", "4294967296.jpg", ".jpg"}) EXPECT_FALSE(frame(bad)) << bad;
  EXPECT_EQ(still("start.thumb.jpg")->kind, Picture::Kind::Thumbnail);
  EXPECT_EQ(still("start.thumb.jpg")->id, "start");
  // There is no dot before "thumb", so this is a still with that id, not a thumbnail with an empty
  // one.
  EXPECT_EQ(still("thumb.jpg")->id, "thumb");
  EXPECT_EQ(still(".thumb.jpg")->id, "");
  EXPECT_FALSE(still("start.png"));
}

TEST_F(ShowcaseRoutes, the_states_route_refuses_what_it_cannot_answer) {
  // The body itself is fine, so the 415 comes from the missing content type alone.
  refused(states(R"({"items":[]})", std::nullopt), 415);
  refused(states("{\"items\":[{\"arena\":\"A\"}]}"), 400);
  // 61 is one over the limit, and the 60 asked for next are the most that pass.
  refused(states(asks_of(61)), 422);
  auto sixty = states(asks_of(60));
  EXPECT_EQ(sixty.status, 200);
  EXPECT_EQ(sixty.header("content-type"), "application/json");
  EXPECT_EQ(sixty.header("cache-control"), "no-store");
  std::size_t at = 0;
  for (int i = 0; i < 60; ++i) {
    // Each search starts at the last hit, so the answers have to come in the order of the asks.
    // The closing quote keeps "a1" from matching "a10".
    at = sixty.body.find("\"arena\":\"a" + std::to_string(i) + "\"", at);
    ASSERT_NE(at, std::string::npos) << i;
  }
  EXPECT_EQ(states(R"({"items":[]})").body, R"({"items":[]})");
  EXPECT_EQ(states(R"({"items":[]})", "application/json; charset=utf-8").status, 200);

  // The cookie is still sent, but the state has no token any more, so both the states and the
  // pictures answer 401.
  state->session->clear();
  refused(states(R"({"items":[]})"), 401);
  refused(get("/showcase/arena/A/14050-r8-7/start.jpg"), 401);
}

TEST_F(ShowcaseRoutes, an_arena_is_rendered_and_its_pictures_served_under_its_key_only) {
  const std::string ask = R"({"items":[{"arena":"A","part":"all"}]})";
  // The first ask is answered at once with "preparing"; settled() then repeats it until the
  // pictures are there.
  EXPECT_NE(states(ask).body.find("\"status\":\"preparing\""), std::string::npos);
  const auto answered = settled(ask);
  EXPECT_NE(answered.find("\"status\":\"ready\""), std::string::npos) << answered;
  EXPECT_NE(answered.find("\"key\":\"14050-r8-7\""), std::string::npos) << answered;

  const std::string base = "/showcase/arena/A/14050-r8-7/";
  auto start = get(base + "start.jpg");
  EXPECT_EQ(start.status, 200);
  EXPECT_EQ(start.header("content-type"), "image/jpeg");
  EXPECT_EQ(start.header("cache-control"), "private, immutable, max-age=31536000");
  EXPECT_FALSE(start.body.empty());
  EXPECT_EQ(get(base + "start.thumb.jpg").status, 200);
  EXPECT_EQ(get(base + "gameplay/11.jpg").status, 200);
  // Leading zeros do not matter in a frame number, so this is the same frame 11.
  EXPECT_EQ(get(base + "gameplay/000011.jpg").status, 200);
  // The key must match as text: "+7" and "07" fail although they read as 7, as do another revision
  // or ETag. A missing still or frame, a wrong file ending and another arena get the same 404.
  for (const std::string& gone : std::vector<std::string>{"/showcase/arena/A/14050-r8-+7/start.jpg", "/showcase/arena/A/14050-r8-07/start.jpg",
                                  "/showcase/arena/A/14050-r7-7/start.jpg", "/showcase/arena/A/14050-r8-6/start.jpg",
                                  base + "elsewhere.jpg", base + "gameplay/12.jpg", base + "start.png",
                                  "/showcase/arena/B/14050-r8-7/start.jpg"})
    refused(get(gone), 404);
}

TEST_F(ShowcaseRoutes, a_refused_session_ends_the_session_and_answers_401) {
  fake.set("GET", "/v1/arenas/Z", fakes::FakeResponse::problem(401, "auth.invalid"));
  const std::string ask = R"({"items":[{"arena":"Z","part":"poster"}]})";
  // The ask that first meets the refusal still gets 200, because the arena is fetched in the
  // background.
  EXPECT_EQ(states(ask).status, 200);
  auto& inner = *state->showcase->inner();
  // Waits up to about 2 seconds for the refusal to be recorded; asking again sooner could still be
  // answered with 200.
  for (int i = 0; i < 100 && inner.access()->refused.empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  refused(states(ask), 401);
  EXPECT_FALSE(state->session->token()) << "the refused token is gone";
  // Ending the session also leaves a message for the next page.
  auto flash = state->take_flash();
  ASSERT_TRUE(flash);
  EXPECT_EQ(flash->key, "flash-session-expired");
}

}  // namespace
}  // namespace tovrin::core::routes::showcase
