#include "core/ports/records.hpp"

namespace tovrin::core::ports {

RadarInfo RadarInfo::one_level(std::uint32_t width, std::uint32_t height, std::pair<double, double> origin,
                               double scale) {
  return RadarInfo{width, height, origin, scale, {RadarLevel{"default", -16384.0, 16384.0}}};
}

std::vector<std::string> demo_arguments(const std::filesystem::path& demo, std::uint32_t round,
                                        std::optional<std::uint64_t> player, std::optional<std::uint32_t> grenade) {
  std::vector<std::string> args{"--import-demo", demo.native(), "--round", std::to_string(round)};
  if (player) {
    args.emplace_back("--as");
    args.push_back(std::to_string(*player));
  }
  if (grenade) {
    args.emplace_back("--grenade");
    args.push_back(std::to_string(*grenade));
  }
  return args;
}

}  // namespace tovrin::core::ports
