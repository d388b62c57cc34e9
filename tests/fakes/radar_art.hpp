// A game as the map-art cache reads it, holding one map: de_nuke, its radar
// placed as the test data's overview places it (top left corner at -3453,
// 2887, 7 units a pixel; the levels "default" above -495 and "lower"
// below), each level's picture `size` pixels square.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/ports/ports.hpp"

namespace tovrin::fakes {

class NukeArt final : public core::ports::GameArtSource {
 public:
  // `picture` gives the bytes of a level's picture.
  explicit NukeArt(std::function<std::string(std::string_view level, std::uint32_t size)> picture)
      : picture_(std::move(picture)) {}

  std::optional<std::string> build() const override { return "1.40.3.2"; }
  std::optional<std::string> map_art(const std::string&) const override { return std::nullopt; }
  std::optional<core::ports::RadarImage> radar(const std::string& map) const override {
    if (map != "de_nuke") return std::nullopt;
    auto info = core::ports::RadarInfo::one_level(size, size, {-3453, 2887}, scale);
    info.levels = {{"default", -495, 10000}, {"lower", -10000, -495}};
    return core::ports::RadarImage{picture_("default", size), std::move(info)};
  }
  std::optional<std::string> radar_level(const std::string& map, const std::string& level) const override {
    if (map != "de_nuke" || (level != "default" && level != "lower")) return std::nullopt;
    return picture_(level, size);
  }
  std::optional<std::filesystem::path> install_root() const override { return std::nullopt; }

  double scale = 7;
  std::uint32_t size = 1024;

 private:
  std::function<std::string(std::string_view, std::uint32_t)> picture_;
};

}  // namespace tovrin::fakes
