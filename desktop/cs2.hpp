// The desktop's CS2 finder: the installations Steam knows of, the check of a
// folder the player picked, and the health of the remembered folder, which
// it also writes into a cell that the game-server service reads.
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>

#include "core/ports/ports.hpp"

namespace cs2_assets {
class Fs;
}

namespace tovrin::desktop::cs2 {

using HealthCell = std::atomic<core::setup::Cs2Health>;

class InstallFinder final : public core::ports::Cs2Finder {
 public:
  explicit InstallFinder(std::shared_ptr<HealthCell> health);
  // Tests: another file-system view and home folder.
  InstallFinder(std::shared_ptr<HealthCell> health, std::shared_ptr<const cs2_assets::Fs> fs,
                std::optional<std::filesystem::path> home);

  core::ports::Cs2Scan scan() const override;
  std::expected<core::ports::Cs2Install, core::ports::FolderProblem> check_folder(
      const std::filesystem::path& folder) const override;
  core::setup::Cs2Health check_saved(const std::filesystem::path& folder) const override;

 private:
  std::optional<std::filesystem::path> home_;
  std::shared_ptr<const cs2_assets::Fs> fs_;
  std::shared_ptr<HealthCell> health_;
};

}  // namespace tovrin::desktop::cs2
