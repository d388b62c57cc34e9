// The map-art cache over the game's own files: map pictures, radars and
// radar level pictures read through the GameArtSource port once per game
// build, kept in memory for the run and on disk under
// "<data folder>/game-cache/<build folder>/". One read at a time reaches
// the disk or the source; answers already known never wait.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "core/ports/ports.hpp"
#include "core/runtime/async_mutex.hpp"
#include "core/runtime/task.hpp"

namespace tovrin::core::game_art {

using Picture = std::shared_ptr<const std::string>;  // PNG bytes; null for none
using Radar = std::shared_ptr<const ports::RadarImage>;

// 1 to 64 bytes of lower-case ASCII letters, digits and "_".
bool is_sound_name(std::string_view name);
// ASCII letters, digits, "-", "." and "_" kept; every other character one "_".
std::string folder_of(std::string_view text);
// The levels with sound names, in order; one level "default" from -16384
// to 16384 when none is left.
ports::RadarImage with_sound_levels(ports::RadarImage radar);
// Removes every entry of the cache folder but `keep`.
void drop_other_builds(const std::filesystem::path& cache, std::string_view keep);

// The blocking reads: the build's files first, then the source, whose
// answer is kept on disk ("<name>.none" for none). `build_folder` is none
// when the build gets no disk cache.
Picture read(const ports::GameArtSource& source, const std::optional<std::filesystem::path>& build_folder,
             const std::string& map);
Radar read_radar(const ports::GameArtSource& source, const std::optional<std::filesystem::path>& build_folder,
                 const std::string& map);
Picture read_level(const ports::GameArtSource& source, const std::optional<std::filesystem::path>& build_folder,
                   const std::string& map, const std::string& level);

class GameArt {
 public:
  GameArt(std::shared_ptr<ports::GameArtSource> source, const std::optional<std::filesystem::path>& data_folder);

  const ports::GameArtSource& source() const { return *source_; }
  // "<data folder>/game-cache"; none without a data folder.
  const std::optional<std::filesystem::path>& folder() const { return folder_; }

  // The folder form of the source's build; none without a build.
  std::optional<std::string> build() const;

  Task<Picture> map_art(std::string map);
  Task<Radar> radar(std::string map);
  Task<Picture> radar_level(std::string map, std::string level);

  // The map picture entry: none when not yet read; a null picture when the
  // build has none.
  std::optional<Picture> known(const std::string& build, const std::string& map) const;

  // Page addresses, with the build folder in "b"; none without a build.
  std::optional<std::string> map_art_url(std::string_view map) const;
  std::optional<std::string> radar_url(std::string_view map) const;
  std::optional<std::string> radar_info_url(std::string_view map) const;
  std::optional<std::string> radar_level_url(std::string_view map, std::string_view level) const;

 private:
  using Key = std::pair<std::string, std::string>;                       // build text, map
  using LevelKey = std::tuple<std::string, std::string, std::string>;  // build text, map, level

  std::optional<std::filesystem::path> build_folder(const std::string& build) const;

  std::shared_ptr<ports::GameArtSource> source_;
  std::optional<std::filesystem::path> folder_;
  mutable std::mutex pictures_lock_;
  std::map<Key, Picture> pictures_;
  mutable std::mutex radars_lock_;
  std::map<Key, Radar> radars_;
  mutable std::mutex levels_lock_;
  std::map<LevelKey, Picture> levels_;
  AsyncMutex read_lock_;
};

}  // namespace tovrin::core::game_art
