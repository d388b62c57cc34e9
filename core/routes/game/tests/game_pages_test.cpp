#include <string>

#include <gtest/gtest.h>

#include "core/routes/game/editor.hpp"
#include "core/routes/game/tests/game_pages.hpp"
#include "core/state/flash.hpp"
#include "core/web/game_status.hpp"
#include "core/tests/english.hpp"

namespace tovrin::core::routes::game::testing {
namespace {

const i18n::Localizer& texts() { return core::testing::english(); }

std::size_t count(const std::string& text, std::string_view part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}
bool has(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

TEST_F(GamePages, the_game_page_waits_behind_the_gate_until_set_up_is_put_off) {
  serve();
  auto gated = get("/dashboard/game");
  EXPECT_EQ(gated.status, 303);
  EXPECT_EQ(gated.header("location"), "/setup");
  EXPECT_EQ(get("/setup").header("location"), "/setup/cs2");
  EXPECT_EQ(post("/setup/later").header("location"), "/dashboard");
  auto page = get("/dashboard/game");
  ASSERT_EQ(page.status, 200);
  EXPECT_EQ(get("/setup").header("location"), "/setup/cs2");
  EXPECT_EQ(get("/dashboard/a/b").status, 404);
  // The frame's pill and the page's card tell the same state.
  EXPECT_EQ(count(page.body, "data-server-pill"), 1u);
  EXPECT_TRUE(has(page.body, R"(data-game-card data-state="not_chosen")"));
  EXPECT_TRUE(has(page.body, R"(data-server-pill data-state="not_chosen")"));
  EXPECT_TRUE(has(page.body, R"(action="/dashboard/game/reset")"));
  EXPECT_FALSE(has(page.body, R"(action="/dashboard/game/repair")"));
  EXPECT_FALSE(has(page.body, "data-remote-address"));
}

TEST_F(GamePages, the_status_fragment_is_the_pill_and_the_card_alone) {
  put_off();
  serve();
  fake.clear_requests();
  auto fragment = get("/dashboard/game/status?next=%2Fdashboard%2Fsets");
  ASSERT_EQ(fragment.status, 200);
  EXPECT_EQ(fragment.header("cache-control"), "no-store");
  for (std::string_view element : {"<html", "<head", "<body"}) EXPECT_FALSE(has(fragment.body, element)) << element;
  EXPECT_EQ(count(fragment.body, "data-server-pill"), 1u);
  EXPECT_TRUE(has(fragment.body, R"(data-server-pill data-state="not_chosen" data-poll="30000" data-status-url="/dashboard/game/status" title="No server chosen yet.")"));
  EXPECT_EQ(count(fragment.body, "data-game-card"), 1u);
  EXPECT_TRUE(has(fragment.body, "The set-up is not finished. Finish it to play arenas."));
  EXPECT_TRUE(has(fragment.body, R"(<a href="/setup" class="app-btn app-btn-primary self-start">)"));
  EXPECT_TRUE(fake.requests().empty());
  EXPECT_EQ(get("/dashboard/game/status?next=a&next=b").status, 400);
}

TEST_F(GamePages, forms_are_read_before_the_handlers_run) {
  put_off();
  serve();
  auto editor = post("/editor/open", "next=%2F%2Fx");
  EXPECT_EQ(editor.status, 303);
  EXPECT_EQ(editor.header("location"), "/dashboard");
  auto next = get("/dashboard/game");
  EXPECT_TRUE(has(next.body, "The arena editor is not installed, and this launcher cannot install it."));
  auto json = raw_http::send(port, "POST", "/dashboard/game/autostart",
                             {{"Host", host}, {"Cookie", cookie}, {"Content-Type", "application/json"}}, "{}");
  EXPECT_EQ(json.status, 415);
  EXPECT_EQ(json.body, "Form requests must have `Content-Type: application/x-www-form-urlencoded`");
  EXPECT_EQ(post("/dashboard/game/showcase", "").status, 422);
  EXPECT_EQ(post("/dashboard/game/server/stop", "next=a&next=b").status, 422);
}

TEST_F(GamePages, server_actions_go_back_to_a_safe_next_and_settings_to_the_game_page) {
  core::setup::SetupFile setup;
  setup.cs2_folder = "/games/cs2";
  setup.server = core::setup::LocalServer{true};
  setup.done = true;
  state->setup->update([&](core::setup::SetupFile& s) { s = setup; });
  serve();
  EXPECT_EQ(post("/dashboard/game/server/stop", "next=%2Fdashboard%2Fsets").header("location"), "/dashboard/sets");
  EXPECT_EQ(post("/dashboard/game/server/stop", "next=%2F%2Fevil").header("location"), "/dashboard/game");
  EXPECT_EQ(post("/dashboard/game/server/start").header("location"), "/dashboard/game");
  EXPECT_EQ(post("/dashboard/game/repair", "anything=1").header("location"), "/dashboard/game");
  for (auto [body, on] : {std::pair{"autostart=off", false}, {"autostart=on", true}, {"autostart=ON", false},
                          {"", false}}) {
    EXPECT_EQ(post("/dashboard/game/autostart", body).header("location"), "/dashboard/game");
    EXPECT_EQ(std::get<core::setup::LocalServer>(state->setup->load().server).autostart, on) << body;
  }
  auto page = get("/dashboard/game");
  EXPECT_TRUE(has(page.body, R"(name="autostart" value="on"><button type="submit" role="switch" aria-checked="false")"));
  EXPECT_TRUE(has(page.body, R"(data-cs2-folder>/games/cs2</p>)"));
  EXPECT_TRUE(has(page.body, R"(action="/dashboard/game/repair")"));
  EXPECT_EQ(post("/dashboard/game/showcase/clear").header("location"), "/dashboard/game");
  EXPECT_TRUE(has(get("/dashboard/game").body, texts().t("flash-showcase-cleared")));

  auto reset = post("/dashboard/game/reset");
  EXPECT_EQ(reset.header("location"), "/setup");
  EXPECT_EQ(state->setup->load(), core::setup::SetupFile{});
  EXPECT_EQ(get("/dashboard/game").header("location"), "/setup");
}

TEST(EditorForm, arena_ids_keep_to_their_rule) {
  EXPECT_EQ(arena_id(std::string(64, 'a')), std::string(64, 'a'));
  EXPECT_EQ(arena_id(std::string("Ar-3_x")), std::string("Ar-3_x"));
  for (std::string bad : {std::string(65, 'a'), std::string(), std::string("a.b"), std::string("a/b")})
    EXPECT_FALSE(arena_id(bad)) << bad;
  EXPECT_FALSE(arena_id(std::nullopt));
}

}  // namespace
}  // namespace tovrin::core::routes::game::testing
