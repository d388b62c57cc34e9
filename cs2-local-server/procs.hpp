// The process inspector: is a recorded owner still the same program, which
// processes run from a folder (its path, or its Windows form inside a
// CrossOver bottle, in their executable or arguments), and ending the
// dedicated servers left there. Answers come from /proc.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "cs2-server-link/state_file.hpp"

namespace cs2_local_server::state_file {

namespace fs = std::filesystem;
using cs2_server_link::Owner;
using cs2_server_link::Timestamp;

class Procs {
 public:
  virtual ~Procs() = default;
  virtual bool is_program(std::uint32_t pid, Owner owner, std::optional<Timestamp> recorded) = 0;
  virtual std::optional<Timestamp> start_time(std::uint32_t pid) = 0;
  virtual std::vector<std::uint32_t> processes_from(const fs::path& root) = 0;
  virtual std::vector<std::uint32_t> still_from(const fs::path& root, const std::vector<std::uint32_t>& pids) = 0;
  virtual bool is_dedicated(std::uint32_t pid) = 0;
  // Kills (SIGKILL) the given processes that are a dedicated server under
  // the root: the server program or its start script, with "-dedicated".
  // Anything else that merely names a path under the root is left alone.
  virtual std::size_t end(const fs::path& root, const std::vector<std::uint32_t>& pids) = 0;
  virtual std::unique_ptr<Procs> fresh() = 0;
};

class SysProcs final : public Procs {
 public:
  static std::shared_ptr<SysProcs> for_this_computer();
  static std::shared_ptr<SysProcs> made(std::optional<fs::path> home);

  bool is_program(std::uint32_t pid, Owner owner, std::optional<Timestamp> recorded) override;
  std::optional<Timestamp> start_time(std::uint32_t pid) override;
  std::vector<std::uint32_t> processes_from(const fs::path& root) override;
  std::vector<std::uint32_t> still_from(const fs::path& root, const std::vector<std::uint32_t>& pids) override;
  bool is_dedicated(std::uint32_t pid) override;
  std::size_t end(const fs::path& root, const std::vector<std::uint32_t>& pids) override;
  std::unique_ptr<Procs> fresh() override;

  explicit SysProcs(std::optional<fs::path> home) : home_(std::move(home)) {}

 private:
  struct Roots {
    std::vector<fs::path> paths;
    std::vector<std::string> windows;
  };
  Roots roots_of(const fs::path& root) const;
  bool runs_from(std::uint32_t pid, const Roots& roots);

  std::optional<fs::path> home_;
  std::mutex mutex_;
};

// Building blocks.
fs::path lexical(const fs::path& path);
std::string windows_text(std::string_view text);
bool names_under(std::string_view candidate, const std::vector<fs::path>& roots, const std::vector<std::string>& forms);
// "qorva", "tovrin-launcher", "tovrin" for the launcher; "qorva-editor" for the editor.
bool program_name_matches(std::string_view name, Owner owner);

}  // namespace cs2_local_server::state_file
