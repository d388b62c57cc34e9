// What a support ticket may carry from this computer: the scrubbed tail of
// the launcher's log files and a diagnostics report, and the scrubber that
// both pass through (the session token, the saved server secrets and the
// desktop's secrets are its known secrets, the account's home folder and
// HOME its known homes, the program's routes and the game's and the
// program's versions what it keeps). Blocking; for the blocking pool.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/config/launcher_config.hpp"
#include "core/support/scrub.hpp"

namespace tovrin::core::session {
class Session;
}
namespace tovrin::core::ports {
class SetupStore;
class SupportSources;
class GameServer;
}  // namespace tovrin::core::ports

namespace tovrin::core::support {

// A part not asked for is absent; one asked for is present, maybe empty.
struct Bundle {
  std::optional<std::string> logs;
  std::optional<std::string> diagnostics;
  friend bool operator==(const Bundle&, const Bundle&) = default;
};

namespace bundle {

inline constexpr std::size_t kLogBudget = 2 * 1024 * 1024;
inline constexpr std::size_t kDiagnosticsBudget = 204'800;

// The home folder of the account this process runs as; none when the
// system names none.
std::optional<std::string> account_home();

// The account's home folder and the one HOME names, when that is another:
// paths in the logs lie under either.
std::vector<std::string> home_folders();

// The program's routes whose parameters are ids and that the scrubber
// would read as personal data without them ("/media/{id}", a removable
// disk's user to it).
std::vector<std::string> kept_routes();

// What a ticket keeps so that it says what ran: the program's routes
// above, the launcher's version, the game's build and the local server
// plugin's version.
Kept kept(const LauncherConfig& config, const std::optional<std::string>& game_build,
          const ports::SupportSources& sources);

// The session token when signed in, the remote server's saved passwords,
// then every secret of the support sources; the home folders, wherever
// they lie; and what is kept.
Scrubber scrubber(session::Session& session, const ports::SetupStore& setup, const ports::SupportSources& sources,
                  std::vector<std::string> homes = home_folders(), Kept kept = {});

// The launcher's log files in the folder, in ascending path order (the
// newest daily file last): regular files, not links, named "launcher.log" or
// "launcher.<day>.log". None when the folder cannot be read.
std::vector<std::filesystem::path> log_files_in(const std::filesystem::path& folder);

// The newest files' last 2 MiB, oldest first, whole lines only where a file
// was cut, decoded as UTF-8 (bad bytes as U+FFFD) and scrubbed. Files that
// cannot be read are skipped.
std::string read_logs(const std::vector<std::filesystem::path>& files, const Scrubber& scrubber);

// The diagnostics report as indented JSON, near 200 KiB at most: the
// oldest server log lines give way first.
std::string diagnostics(const LauncherConfig& config, const ports::SetupStore& setup,
                        const ports::SupportSources& sources, const ports::GameServer& game_server,
                        const Scrubber& scrubber);

}  // namespace bundle
}  // namespace tovrin::core::support
