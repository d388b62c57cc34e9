// What a support bundle needs of the desktop: the launcher's log files, the
// local server's facts and the secrets to scrub from what is sent.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ports/ports.hpp"
#include "desktop/server/local_side.hpp"

namespace tovrin::desktop::support_sources {

class DesktopSupport final : public core::ports::SupportSources {
 public:
  // The store gives the saved self-hosted passwords.
  DesktopSupport(std::optional<std::filesystem::path> log_folder, std::optional<std::filesystem::path> state_path,
                 std::shared_ptr<const LocalSide> local, std::shared_ptr<const core::ports::SetupStore> store);

  std::vector<std::filesystem::path> log_files() const override;
  std::optional<core::ports::LocalServerFacts> local_server() const override;
  std::vector<std::string> secrets() const override;

 private:
  std::optional<std::filesystem::path> log_folder_;
  std::optional<std::filesystem::path> state_path_;
  std::shared_ptr<const LocalSide> local_;
  std::shared_ptr<const core::ports::SetupStore> store_;
};

// The plugin's answer as the diagnostics show it.
std::map<std::string, std::string> info_map(const cs2_server_link::plugin::Info& info);

// The last lines of a file, read from at most its last `cap` bytes; a line
// cut by the start of the read is dropped.
std::vector<std::string> read_tail(const std::filesystem::path& file, std::size_t cap, std::size_t lines);

}  // namespace tovrin::desktop::support_sources
