// The application state: its slots, the page language and country from the
// system locale, and the do-nothing ports the core runs with alone.
#include <gtest/gtest.h>

#include "core/tests/recording_game_server.hpp"

#include <thread>

#include "core/app/state.hpp"
#include "core/game_art/game_art.hpp"
#include "core/ports/ports.hpp"
#include "core/runtime/runtime.hpp"
#include "core/session/session.hpp"
#include "core/state/app_state.hpp"
#include "core/state/system_locale.hpp"
#include "core/ports/play_target.hpp"
#include "core/state/flash.hpp"
#include "core/tests/env_guard.hpp"

namespace tovrin::core {
namespace {

// Builds a fresh target on each call, so the tests compare targets by value and not by identity.
ports::PlayTarget arena(std::string name) { return {ports::PlayArena{std::move(name), std::nullopt}}; }

// Writes through one copy and reads through the other, in both directions, so a member that
// stopped being shared between copies would fail here.
TEST(AppState, slots_hand_over_once_and_copies_share_them) {
  AppState state = app::default_state();
  AppState copy = state;
  EXPECT_FALSE(state.take_flash());
  state.flash(web::Flash("first"));
  // The slot holds one message: the second flash replaces the first, even though it comes from the
  // other copy. Taking it empties the slot for both.
  copy.flash(web::Flash("second"));
  auto taken = state.take_flash();
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->key, "second");
  EXPECT_FALSE(copy.take_flash());

  copy.ask_launch(arena("mirage"));
  EXPECT_EQ(state.take_launch_ask(), arena("mirage"));
  EXPECT_FALSE(state.take_launch_ask());

  // The default locale is pl until one is set.
  EXPECT_EQ(state.locale(), "pl");
  state.set_locale("de");
  EXPECT_EQ(copy.locale(), "de");

  copy.set_overlay_fullscreen(true);
  EXPECT_TRUE(state.overlay_fullscreen());
  // The callback edits the shared record in place, and with_pending hands back what the callback
  // returns, which the next line uses to read the path.
  copy.with_pending([](Pending& p) { p.return_path = "/dashboard/sets"; });
  EXPECT_EQ(state.with_pending([](Pending& p) { return p.return_path; }), "/dashboard/sets");
}

TEST(AppState, editor_install_flag_lets_one_of_two_racers_start) {
  AppState state = app::default_state();
  std::atomic<int> started{0};
  auto race = [&] {
    // exchange sets the flag and returns its former value in one atomic step, so just the first
    // thread sees false and counts itself. A separate load and store could let both through.
    // Nothing resets the flag here, so the count is 1 even if the threads never overlap.
    if (!state.editor_installing->exchange(true)) ++started;
  };
  std::thread a(race), b(race);
  a.join();
  b.join();
  EXPECT_EQ(started.load(), 1);
}

// Guards the answers callers get when no desktop part is plugged in: a refusal, an empty result or
// a resting state, with each port still present to be called.
TEST(AppState, without_a_desktop_every_port_answers_its_default) {
  AppState state = app::default_state();
  EXPECT_FALSE(state.game->available());
  EXPECT_EQ(state.game->play({std::nullopt, arena("a"), false}), std::unexpected(ports::PlayProblem::Unavailable));
  EXPECT_TRUE(std::holds_alternative<server::state::NotChosen>(state.game_server->state()));
  EXPECT_TRUE(std::holds_alternative<server::play_state::Idle>(state.game_server->play_state()));
  EXPECT_EQ(state.game_server->local_available(), server::UnavailableReason::NoFeed);
  EXPECT_EQ(state.game_server->presence(std::nullopt), server::Presence::Away);
  EXPECT_EQ(state.game_server->launch_kind(), server::LaunchKind::StartGame);
  auto tested = state.game_server->test_remote("h", 27015, {"pw", std::nullopt});
  // Must stop the test on success, because error() may be read only when the result holds an
  // error.
  ASSERT_FALSE(tested);
  EXPECT_EQ(server::code(tested.error()), "unreachable");
  EXPECT_TRUE(std::holds_alternative<ports::scan::NoSteam>(state.cs2_finder->scan()));
  EXPECT_EQ(state.cs2_finder->check_folder("/x"), std::unexpected(ports::FolderProblem::NoPak));
  EXPECT_EQ(state.cs2_finder->check_saved("/x"), 0);
  EXPECT_EQ(state.editor->start(), std::unexpected(ports::EditorError::Missing));
  EXPECT_FALSE(state.editor->can_install());
  EXPECT_FALSE(state.folder_dialog->pick_folder({"CS2", "Choose", "Cancel", "en"}));
  EXPECT_TRUE(state.demo_picker->pick().empty());
  EXPECT_FALSE(state.game_art->source().radar("de_dust2"));
  EXPECT_EQ(state.setup->load(), setup::SetupFile{});
  EXPECT_TRUE(state.support_sources->log_files().empty());
  EXPECT_FALSE(state.session->signed_in());
  EXPECT_FALSE(state.country);
}

TEST(AppState, the_editor_default_refuses_to_install_at_once) {
  Runtime runtime{Runtime::Options{.workers = 1, .blocking_threads = 1}};
  AppState state = app::default_state();
  // install() gives work that a runtime has to run, unlike start() on the same port, which answers
  // directly. The refusal arrives as a text, compared word for word below.
  auto result = runtime.run(state.editor->install());
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), "this launcher cannot install the editor");
}

// The game and the test hold the same store, so changes made after the game was built decide the
// next play.
TEST(AppState, the_core_starter_plays_only_once_set_up_is_done) {
  auto server = std::make_shared<testing::RecordingGameServer>();
  auto store = std::make_shared<ports::MemorySetupStore>();
  ports::ServerGame game(server, store);
  EXPECT_TRUE(game.available());
  store->update([](setup::SetupFile& f) {
    f.cs2_folder = "/games/cs2";
    f.server = setup::LocalServer{true};
  });
  // A folder and a server are already stored, yet play refuses while done is unset. The count of 0
  // below shows that the refusal comes before the server is asked to play.
  EXPECT_EQ(game.play({std::nullopt, arena("a"), false}), std::unexpected(ports::PlayProblem::NeedsSetup));
  EXPECT_EQ(server->plays, 0);
  store->update([](setup::SetupFile& f) { f.done = true; });
  EXPECT_TRUE(game.play({std::nullopt, arena("a"), false}));
  EXPECT_EQ(server->plays, 1);
}

TEST(AppState, the_memory_store_keeps_a_copy_of_the_secret) {
  ports::MemorySetupStore store;
  ports::RemoteSecret secret{"rcon", "join"};
  EXPECT_TRUE(store.save_remote_secret(secret));
  // Changing the caller's object after saving must not reach the stored secret; the next line
  // still expects the old password.
  secret.rcon_password = "changed";
  EXPECT_EQ(store.rcon_secret(), (ports::RemoteSecret{"rcon", "join"}));
  store.clear_remote_secret();
  EXPECT_FALSE(store.rcon_secret());
}

TEST(SystemLocale, first_language_and_country) {
  struct Case {
    const char *language, *lc_all, *lc_messages, *lang;
    std::string page;
    std::optional<std::string> country;
  };
  // LANGUAGE wins over LANG and its first entry counts: "fr:de" gives fr, and no country, since
  // the DE in LANG is not borrowed. Empty values are passed over, so the last row takes sv and SE
  // from LC_MESSAGES ahead of LANG. With no usable locale the page is pl.
  const Case cases[] = {
      {"fr:de", nullptr, nullptr, "de_DE.UTF-8", "fr", std::nullopt},
      {nullptr, nullptr, nullptr, "de_AT.UTF-8", "de", "AT"},
      {nullptr, nullptr, nullptr, nullptr, "pl", std::nullopt},
      {nullptr, nullptr, nullptr, "en_US.UTF-8", "en", "US"},
      {nullptr, nullptr, nullptr, "C", "pl", std::nullopt},
      {"", "", "sv_SE@euro", "de_DE", "sv", "SE"},
  };
  for (const Case& c : cases) {
    EnvGuard env;
    env.set("LANGUAGE", c.language).set("LC_ALL", c.lc_all).set("LC_MESSAGES", c.lc_messages).set("LANG", c.lang);
    auto locale = state::system_locale();
    // The message swaps a null LANG for "-", as streaming a null character pointer is undefined.
    EXPECT_EQ(state::initial_locale(locale), c.page) << (c.lang ? c.lang : "-");
    EXPECT_EQ(locale ? state::country_of(*locale) : std::nullopt, c.country) << (c.lang ? c.lang : "-");
  }
}

TEST(SystemLocale, language_codes) {
  // The language part must match whole, in either case: DE gives de, but deu falls back to pl and
  // is not cut to de. An encoding after the dot is ignored, as in uk.UTF-8.
  const std::pair<std::optional<std::string_view>, std::string_view> cases[] = {
      {"de-DE", "de"}, {"de_DE.UTF-8", "de"}, {"en-GB", "en"}, {"pt-BR", "pl"}, {"C", "pl"},
      {"", "pl"},      {std::nullopt, "pl"},  {"DE", "de"},    {"deu", "pl"},   {"uk.UTF-8", "uk"},
  };
  for (auto [locale, code] : cases) EXPECT_EQ(state::initial_locale(locale), code) << locale.value_or("none");
}

TEST(SystemLocale, regions) {
  // A script is stepped over (sr_Latn_RS gives RS), while numeric regions and codes such as XX and
  // ZZ give none. A region counts only before the encoding, so en.UTF-8_US has none.
  const std::pair<std::string_view, std::optional<std::string>> cases[] = {
      {"en_US.UTF-8", "US"},   {"de-at", "AT"},        {"sr_Latn_RS", "RS"}, {"zh-Hans", std::nullopt},
      {"es-419", std::nullopt}, {"en", std::nullopt},  {"en_XX", std::nullopt}, {"en_ZZ", std::nullopt},
      {"en-1A", std::nullopt}, {"en-U", std::nullopt}, {"en_GB@euro", "GB"},  {"en.UTF-8_US", std::nullopt},
  };
  for (const auto& [locale, country] : cases) EXPECT_EQ(state::country_of(locale), country) << locale;
}

TEST(PortRecords, editor_arguments_and_the_single_radar_level) {
  // An absent optional leaves out its flag and value together: the third argument feeds --as, the
  // fourth --grenade. Round 0 is still written, so zero does not mean absent.
  EXPECT_EQ(ports::demo_arguments("/d/m.dem", 7, std::nullopt, 3),
            (std::vector<std::string>{"--import-demo", "/d/m.dem", "--round", "7", "--grenade", "3"}));
  EXPECT_EQ(ports::demo_arguments("/d/m.dem", 0, 12, std::nullopt),
            (std::vector<std::string>{"--import-demo", "/d/m.dem", "--round", "0", "--as", "12"}));
  auto info = ports::RadarInfo::one_level(1024, 1024, {-2476, 3239}, 4.4);
  // Checked first with an assert, since indexing an empty list on the next line would be
  // undefined.
  ASSERT_EQ(info.levels.size(), 1u);
  EXPECT_EQ(info.levels[0], (ports::RadarLevel{"default", -16384.0, 16384.0}));
}

}  // namespace
}  // namespace tovrin::core
