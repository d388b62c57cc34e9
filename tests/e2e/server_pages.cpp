// Writes the training pages as the page server answers them, against the
// fake web service on loopback: the pages the browser tests open to see
// them run their scripts without an error.
//
//   training_pages <folder>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "core/bridge/local_server.hpp"
#include "core/config/launcher_config.hpp"
#include "core/ports/ports.hpp"
#include "core/routes/routes.hpp"
#include "core/runtime/runtime.hpp"
#include "core/session/session.hpp"
#include "core/session/session_file.hpp"
#include "core/state/app_state.hpp"
#include "core/tests/raw_http.hpp"
#include "tests/fakes/fake_web_service.hpp"
#include "tests/fakes/fixtures.hpp"
#include "tests/fakes/temp_dir.hpp"

int main(int argc, char** argv) {
  using namespace tovrin::core;
  namespace fakes = tovrin::fakes;
  if (argc != 2) {
    std::fprintf(stderr, "usage: training_pages <folder>\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);

  fakes::FakeWebService fake;
  fakes::serve_samples(fake);
  // A set page with one arena row beside the missing ones.
  fake.set("GET", "/v1/sets/" + std::string(fakes::samples::kSetId),
           fakes::FakeResponse::json(200, R"({"Name":"Warm-up","ArenaIds":[")" + std::string(fakes::samples::kArenaSlug) +
                                              R"(","gone"]})"));
  fakes::files::TempDir folder;
  auto config = LauncherConfig::from_values(BuildValues{.api_url = fake.base_url(), .version = "0.0.1"});
  auto vault = std::make_shared<session::FileVault>("pages", folder.path());
  auto made = AppState::create(config, vault, std::make_shared<ports::NoOpener>(), std::make_shared<ports::NoUpdates>());
  if (!made) {
    std::fprintf(stderr, "no application state: %s\n", made.error().c_str());
    return 1;
  }
  AppState state = std::move(*made);
  state.set_locale("en");
  if (!state.session->store("token")) return 1;

  Runtime runtime{Runtime::Options{.workers = 2, .blocking_threads = 4}};
  auto started = bridge::start(runtime, routes::build_router(state));
  if (!started) {
    std::fprintf(stderr, "the page server did not start\n");
    return 1;
  }
  const int port = std::stoi(started->base_url.substr(started->base_url.rfind(':') + 1));
  const std::string host = "127.0.0.1:" + std::to_string(port);
  const std::string token = started->boot_url.substr(started->boot_url.rfind('/') + 1);
  const std::string cookie = "tovrin_launch=" + token;
  if (raw_http::send(port, "GET", "/__boot/" + token, {{"Host", host}}).status != 303) return 1;

  // File name, then the page's address.
  const std::vector<std::pair<std::string, std::string>> pages{
      {"search-ask", "/dashboard/search"},
      {"search", "/dashboard/search?q=mirage"},
      {"search-arenas", "/dashboard/search?q=mirage&group=arenas&sort=voted"},
      {"team-sets", "/dashboard/team/sets"},
      {"sets", "/dashboard/sets"},
      {"community", "/dashboard/community?sort=voted"},
      {"set", "/dashboard/sets/" + std::string(fakes::samples::kSetId)},
  };
  int failed = 0;
  for (const auto& [name, target] : pages) {
    auto reply = raw_http::send(port, "GET", target, {{"Host", host}, {"Cookie", cookie}});
    if (reply.status != 200) {
      std::fprintf(stderr, "%s answered %d\n", target.c_str(), reply.status);
      ++failed;
      continue;
    }
    std::ofstream(out / (name + ".html"), std::ios::binary) << reply.body;
  }
  return failed == 0 ? 0 : 1;
}
