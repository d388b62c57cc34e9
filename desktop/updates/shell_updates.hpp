// The self-updater: a check of the launcher's signed release feed every six
// hours, the offer it found for the pages' banner, and the install of that
// offer (download, signature check, program file replaced, restart).
// Only https feeds are read; the feed and the package both have a time
// limit and a size cap.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "desktop/updates/feed.hpp"

namespace tovrin::core {
class Runtime;
}

namespace tovrin::desktop::updates {

struct Idle {
  friend bool operator==(const Idle&, const Idle&) = default;
};
struct Downloading {
  std::uint64_t received = 0;
  std::optional<std::uint64_t> total;
  friend bool operator==(const Downloading&, const Downloading&) = default;
};
struct Installing {
  friend bool operator==(const Installing&, const Installing&) = default;
};
struct Failed {
  friend bool operator==(const Failed&, const Failed&) = default;
};
using Progress = std::variant<Idle, Downloading, Installing, Failed>;

struct Settings {
  std::string current_version;
  // The two-line minisign public key file, base64 as the build gives it.
  std::string public_key;
  // The program file an install replaces.
  std::filesystem::path program_file;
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

class ShellUpdates {
 public:
  // Starts the check loop on the runtime when the address is usable.
  static std::shared_ptr<ShellUpdates> start(core::Runtime& runtime, std::optional<std::string> update_url,
                                             Settings settings);
  ~ShellUpdates();

  // The offered release's version.
  std::optional<std::string> available() const;
  // Starts the install of the held offer; an error text when it cannot start.
  std::optional<std::string> install();
  Progress progress() const;
  void clear_failure();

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
