// The ordered sources of game files for one map: its own pack, an addon
// pack, the shared packs and, last, loose files under csgo and core.
// Name handling here keeps names from game data inside the install.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cs2-assets/error.hpp"
#include "cs2-assets/resource/resource.hpp"
#include "cs2-assets/packs/vpk.hpp"

namespace cs2_assets {

class GameFiles {
 public:
  using Pack = std::shared_ptr<Vpk>;

  static Result<std::vector<Pack>> shared(const std::filesystem::path& game_dir);
  static Result<GameFiles> for_map(const std::filesystem::path& game_dir, std::string_view map,
                                   Pack own, const std::vector<Pack>& shared_packs);
  static std::optional<std::filesystem::path> addon_pack(const std::filesystem::path& game_dir,
                                                         std::string_view map);
  static std::optional<std::filesystem::path> prefab_pack(const std::filesystem::path& game_dir,
                                                          std::string_view name);

  void add_pack(Pack pack);
  std::vector<std::string> list(std::string_view prefix, std::string_view suffix) const;
  Result<std::optional<Bytes>> read(std::string_view path) const;
  Result<std::optional<Resource>> resource(std::string_view path) const;

  std::vector<Pack> packs;
  std::vector<std::filesystem::path> roots;
};

// Whether a normalised game path may be looked for on disk.
bool loose_name(std::string_view path);

}  // namespace cs2_assets
