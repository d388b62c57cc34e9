// The self-updater: a check of the launcher's signed release feed every six
// hours, the offer it found for the pages' banner, and the install of that
// offer (download, signature check, restart) the way the program was
// packaged: a Debian package through the system's package installer, a
// program without a package form by replacing its file.
// Only https feeds are read; the feed and the package both have a time
// limit and a size cap.
#pragma once

#include <chrono>
#include <expected>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "core/ports/ports.hpp"
#include "desktop/updates/feed.hpp"
#include "desktop/updates/package_form.hpp"

namespace tovrin::core {
class Runtime;
}

namespace tovrin::desktop::updates {

using Progress = core::ports::UpdateProgress;
using core::ports::progress::Downloading;
using core::ports::progress::Failed;
using core::ports::progress::Idle;
using core::ports::progress::Installing;

struct Settings {
  std::string current_version;
  // The two-line minisign public key file, base64 as the build gives it.
  std::string public_key;
  // The program file an install replaces when it has no package form.
  std::filesystem::path program_file;
  // Which feed entry is looked up and how its package is installed.
  std::optional<PackageForm> package_form = recorded_package_form();
  std::chrono::seconds period{21600};
  std::chrono::milliseconds feed_timeout{30'000};
  std::size_t feed_max_bytes = 1024 * 1024;
  std::chrono::milliseconds download_timeout{15 * 60 * 1000};
  std::size_t download_max_bytes = 512u * 1024 * 1024;
  // Certificate authorities to trust instead of the system's (tests).
  std::optional<std::string> ca_file;
  // Before the program file is replaced: stop the game server and the helper.
  std::function<void()> before_install;
  // After the install: leave the event loop and start the program again.
  std::function<void()> restart;
};

class ShellUpdates final : public core::ports::Updates {
 public:
  // Starts the check loop on the runtime when the address is usable.
  static std::shared_ptr<ShellUpdates> start(core::Runtime& runtime, std::optional<std::string> update_url,
                                             Settings settings);
  ~ShellUpdates();

  // The offered release's version.
  std::optional<std::string> available() const override;
  // Starts the install of the held offer; an error text when it cannot start.
  std::expected<void, std::string> install() override;
  Progress progress() const override;
  void clear_failure() override;

  // One check of the feed, as the loop runs it; for tests.
  void check_now();

  struct State;

 private:
  explicit ShellUpdates(std::shared_ptr<State> state);
  std::shared_ptr<State> state_;
};

// The error texts of install.
inline constexpr std::string_view kUpdatesOff = "updates are off in development builds";
inline constexpr std::string_view kNoUpdate = "no update is available";
inline constexpr std::string_view kAlreadyInstalling = "the update is already being installed";

}  // namespace tovrin::desktop::updates
