// The game as the map-art service reads it, for tests of the core without a
// CS2 install: a fixed build and an installation root, no art. Header only;
// users link the core.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/ports/ports.hpp"

namespace tovrin::fakes {

class InstalledGame final : public core::ports::GameArtSource {
 public:
  InstalledGame(std::string build, std::filesystem::path root) : build_(std::move(build)), root_(std::move(root)) {}
  std::optional<std::string> build() const override { return build_; }
  std::optional<std::string> map_art(const std::string&) const override { return std::nullopt; }
  std::optional<core::ports::RadarImage> radar(const std::string&) const override { return std::nullopt; }
  std::optional<std::string> radar_level(const std::string&, const std::string&) const override { return std::nullopt; }
  std::optional<std::filesystem::path> install_root() const override { return root_; }

 private:
  std::string build_;
  std::filesystem::path root_;
};

}  // namespace tovrin::fakes
