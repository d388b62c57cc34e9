// The application state as the program and the tests start it: every
// service made over its ports, every slot and cache in place. AppState only
// holds the handles; this is the one place that builds them.
#pragma once

#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/config/launcher_config.hpp"
#include "core/state/app_state.hpp"

namespace tovrin::core::ports {
class TokenVault;
class Opener;
class Updates;
}  // namespace tovrin::core::ports
namespace tovrin::core::matches {
class Matches;
class ReadDemo;
class MatchFolders;
namespace download {
class ResolveHost;
}
}  // namespace tovrin::core::matches

namespace tovrin::core::app {

// Every port at its do-nothing default, empty slots and caches, the page
// language "pl", a session over a vault that keeps nothing, and no service
// client or media client: the core without a desktop, for tests.
AppState default_state();

// The program's state: the service client over the configuration, the
// session over the vault (restored at once), the page language and the
// country from the system locale. Fails when a client cannot be built.
std::expected<AppState, std::string> create_state(LauncherConfig config, std::shared_ptr<ports::TokenVault> vault,
                                                  std::shared_ptr<ports::Opener> opener,
                                                  std::shared_ptr<ports::Updates> updates);

// The name resolver of demo downloads: the system's, which takes public
// addresses only. A development build whose service is on this machine,
// started with TOVRIN_REPLAY_PORT (the port of the development service's
// replay host), reaches that host on loopback instead; staging and stable
// builds never do.
std::shared_ptr<const matches::download::ResolveHost> replay_resolver(const LauncherConfig& config);

// The match library in "<data folder>/matches" (in memory without a data
// folder), for AppState::with_matches.
std::shared_ptr<matches::Matches> open_matches(std::shared_ptr<const matches::ReadDemo> reader,
                                               std::shared_ptr<const matches::MatchFolders> folders,
                                               std::optional<std::filesystem::path> data_folder);

}  // namespace tovrin::core::app
