// A training set's page with its showcase, served live for the browser
// tests: the page server, signed in and set up, against the fake web
// service (its sample set holds one arena, whose document the showcase
// fetches; a second set's arena never gets its document), over a game
// install the map-art service reports and the fake render helper program,
// which draws the arena's pictures into the data folder. Prints one JSON
// line with the page server's address, its boot path and the two set
// pages' paths, and stops at the end of its input.
//
//   showcase_server <fake render helper>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "common/json.hpp"
#include "common/program.hpp"
#include "core/app/state.hpp"
#include "core/bridge/local_server.hpp"
#include "core/config/launcher_config.hpp"
#include "core/game_art/game_art.hpp"
#include "core/ports/ports.hpp"
#include "core/routes/routes.hpp"
#include "core/runtime/runtime.hpp"
#include "core/session/session.hpp"
#include "core/session/session_file.hpp"
#include "core/showcase/showcase.hpp"
#include "core/state/app_state.hpp"
#include "desktop/render_helper.hpp"
#include "i18n/locale.hpp"
#include "i18n/texts.hpp"
#include "tests/fakes/fake_web_service.hpp"
#include "tests/fakes/fixtures.hpp"
#include "tests/fakes/installed_game.hpp"
#include "tests/fakes/temp_dir.hpp"

namespace {

using namespace tovrin::core;
namespace fakes = tovrin::fakes;
namespace fs = std::filesystem;


}  // namespace

int main(int argc, char** argv) {
  common::start_program();
  if (argc != 2) {
    std::fprintf(stderr, "usage: showcase_server <fake render helper>\n");
    return 2;
  }
  ::setenv("FAKE_HELPER_MODE", "render", 1);

  fakes::FakeWebService fake;
  fakes::serve_samples(fake);
  auto me = fakes::samples::me();
  me.locale = "en";
  fake.set("GET", "/v1/me", fakes::record_response(me));
  const std::string arena(fakes::samples::kArenaSlug);
  fake.set("GET", "/v1/sets/" + std::string(fakes::samples::kSetId),
           fakes::FakeResponse::json(200, R"({"Name":"Warm-up","ArenaIds":[")" + arena + R"("]})")
               .with_header("ETag", "\"7\""));
  fake.set("GET", "/v1/arenas/" + arena,
           fakes::FakeResponse::json(200, R"({"Id":")" + arena + R"(","Map":"de_mirage","Name":"Mirage A site","Format":2})")
               .with_header("ETag", "\"3\""));
  // A second set whose one arena's document never comes: its pictures stay
  // on their way.
  const std::string stuck_set = "22222222-3333-4444-8555-666666666666";
  auto stuck = fakes::samples::arena();
  stuck.id = "stuck";
  stuck.name = "Stuck";
  fake.set("GET", "/v1/arenas",
           fakes::record_response(tovrin::contract::arenas::ArenaListResponse{{fakes::samples::arena(), stuck}, 1, 24, 1}));
  fake.set("GET", "/v1/sets/" + stuck_set,
           fakes::FakeResponse::json(200, R"({"Name":"Waiting","ArenaIds":["stuck"]})").with_header("ETag", "\"1\""));
  fakes::FakeResponse never = fakes::FakeResponse::empty(200);
  never.cut = fakes::FakeResponse::Cut::Stall;
  fake.set("GET", "/v1/arenas/stuck", never);

  fakes::files::TempDir folder;
  auto config = LauncherConfig::from_values(
      BuildValues{.api_url = fake.base_url(), .app_url = std::string_view("https://site.example"), .version = "0.0.1"});
  auto vault = std::make_shared<session::FileVault>("showcase", folder.path());
  auto made =
      app::create_state(config, vault, std::make_shared<ports::NoOpener>(), std::make_shared<ports::NoUpdates>());
  if (!made) {
    std::fprintf(stderr, "no application state: %s\n", made.error().c_str());
    return 1;
  }
  const fs::path install = folder / "cs2";
  AppState state =
      std::move(*made)
          .with_game_art(std::make_shared<game_art::GameArt>(std::make_shared<fakes::InstalledGame>("14050", install), std::nullopt))
          .with_showcase(showcase::Showcase::create(std::make_shared<tovrin::desktop::ProgramHelper>(argv[1]),
                                                    std::make_shared<ports::NoGameWatch>(), folder / "data"));
  state.texts->set_locales(
      tovrin::i18n::Locales({{"en", "English", "en-GB", tovrin::i18n::LocaleStatus::Public, std::nullopt, 1}}));
  state.set_locale("en");
  state.setup->update([&](setup::SetupFile& setup) {
    setup.cs2_folder = install;
    setup.server = setup::RemoteServer{"127.0.0.1", 1};
    setup.done = true;
  });
  if (!state.session->store("token")) return 1;

  Runtime runtime{Runtime::Options{.workers = 2, .blocking_threads = 4}};
  auto started = bridge::start(runtime, routes::build_router(state));
  if (!started) {
    std::fprintf(stderr, "the page server did not start\n");
    return 1;
  }
  std::string line = "{\"base\":";
  common::json::write_string(started->base_url, line);
  line += ",\"boot\":";
  common::json::write_string(started->boot_url.substr(started->boot_url.find("/__boot/")), line);
  line += ",\"set\":";
  common::json::write_string("/dashboard/sets/" + std::string(fakes::samples::kSetId), line);
  line += ",\"waiting\":";
  common::json::write_string("/dashboard/sets/" + stuck_set, line);
  std::cout << line << "}" << std::endl;

  std::string command;
  while (std::getline(std::cin, command)) {
  }
  state.showcase->end_helper();
  // The stuck arena's request ends with the service, before the runtime
  // waits for the thread that asks it.
  fake.stop();
  return 0;
}
