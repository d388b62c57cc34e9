// The core without a window, for tests: serves the pages on loopback, prints
// its base and boot addresses, prints each address it would open outside,
// and takes deep links on standard input.
#include <csignal>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "common/log.hpp"
#include "contract/client/api_client.hpp"
#include "core/bridge/local_server.hpp"
#include "core/config/launcher_config.hpp"
#include "core/routes/routes.hpp"
#include "core/runtime/runtime.hpp"
#include "core/ports/ports.hpp"
#include "core/session/session_file.hpp"
#include "core/state/app_state.hpp"

int main() {
  using namespace tovrin::core;
  if (const char* level = std::getenv("TOVRIN_LOG")) {
    common::log::set_level(common::log::parse_level(level, common::log::Level::Info));
  }
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

  Runtime runtime;
  LauncherConfig config = LauncherConfig::from_build();
  auto vault = std::make_shared<session::FileVault>(session::FileVault::for_channel(config.channel));
  auto made = AppState::create(std::move(config), vault, std::make_shared<ports::NoOpener>(),
                               std::make_shared<ports::NoUpdates>());
  if (!made) {
    std::fprintf(stderr, "could not make the application state: %s\n", made.error().c_str());
    return 1;
  }
  AppState state = std::move(*made);
  auto server = bridge::start(runtime, routes::build_router(state));
  if (!server) {
    std::fprintf(stderr, "could not start the page server: %s\n", server.error().message.c_str());
    return 1;
  }
  std::cout << server->base_url << '\n' << server->boot_url << std::endl;

  std::string line;
  while (std::getline(std::cin, line)) {
    if (!line.empty()) common::log::info("tovrin::page_server", "deep link received", {{"link", line}});
  }
  int signal = 0;
  sigwait(&stop_signals, &signal);
  return 0;
}
