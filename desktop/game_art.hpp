// Map pictures read straight out of the player's CS2 install: artwork, the
// radar with its placement and height levels, and each level's picture.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ports/ports.hpp"
#include "cs2-assets/install/install.hpp"
#include "cs2-assets/packs/file_sources.hpp"

namespace tovrin::desktop::game_art {

// One opened install.
struct Found {
  std::filesystem::path root;
  std::string build;
  std::vector<cs2_assets::GameFiles::Pack> shared;
};

std::optional<cs2_assets::Install> first_detected();

// A PNG of RGBA8 pixels; none when encoding fails.
std::optional<std::string> png_of(std::uint32_t width, std::uint32_t height, const std::vector<std::uint8_t>& rgba);
// The number after a quoted five-byte key of an overview text.
std::optional<double> overview_number(std::string_view text, std::string_view key);
// The height levels of an overview's "verticalsections" block.
std::vector<core::ports::RadarLevel> vertical_sections(std::string_view text);
// The build an install's steam.inf names, or the main pack's size and time.
std::optional<std::string> build_of(const std::filesystem::path& csgo);

}  // namespace tovrin::desktop::game_art

namespace tovrin::desktop {

class InstallArt final : public core::ports::GameArtSource {
 public:
  using Detect = std::function<std::optional<cs2_assets::Install>()>;
  InstallArt(std::optional<std::filesystem::path> fixed_root, std::shared_ptr<const core::ports::SetupStore> store,
             Detect detect);

  std::optional<std::string> build() const override;
  std::optional<std::string> map_art(const std::string& map) const override;
  std::optional<core::ports::RadarImage> radar(const std::string& map) const override;
  std::optional<std::string> radar_level(const std::string& map, const std::string& level) const override;
  std::optional<std::filesystem::path> install_root() const override;

  std::shared_ptr<const game_art::Found> found() const;
  std::optional<cs2_assets::GameFiles> files(const std::string& map) const;

 private:
  std::optional<std::filesystem::path> fixed_root_;
  std::shared_ptr<const core::ports::SetupStore> store_;
  Detect detect_;
  mutable std::once_flag detected_once_;
  mutable std::optional<cs2_assets::Install> detected_;
  mutable std::mutex cache_mutex_;
  mutable std::optional<std::pair<std::filesystem::path, std::shared_ptr<const game_art::Found>>> cache_;
};

}  // namespace tovrin::desktop
