// The map-art cache over the game's own files: pictures and radars read
// through the GameArtSource port, kept under "<data folder>/game-cache".
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "core/ports/ports.hpp"

namespace tovrin::core::game_art {

class GameArt {
 public:
  GameArt(std::shared_ptr<ports::GameArtSource> source, const std::optional<std::filesystem::path>& data_folder)
      : source_(std::move(source)) {
    if (data_folder) folder_ = *data_folder / "game-cache";
  }

  const ports::GameArtSource& source() const { return *source_; }
  // None without a data folder.
  const std::optional<std::filesystem::path>& folder() const { return folder_; }

 private:
  std::shared_ptr<ports::GameArtSource> source_;
  std::optional<std::filesystem::path> folder_;
};

}  // namespace tovrin::core::game_art
