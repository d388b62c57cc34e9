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
  AppState state{std::make_shared<const LauncherConfig>(LauncherConfig::from_build()), nullptr};
  auto api = tovrin::contract::ApiClient::public_client(state.config->api_url, state.config->version);
  if (!api) {
    std::fprintf(stderr, "could not make the service client: %s\n", api.error().display().c_str());
    return 1;
  }
  state.api = std::make_shared<const tovrin::contract::ApiClient>(std::move(*api));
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
