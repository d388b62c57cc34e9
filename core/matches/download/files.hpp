// The downloads folder: a partial demo and its meta file per game id, the
// finished demos the match library takes over, and the folder's upkeep.
// Nothing but a game id (1 to 20 ASCII digits) names a file here.
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contract/records/values.hpp"

namespace tovrin::core::matches::download::files {

struct Meta {
  std::uint32_t version = 1;
  std::string url;
  std::optional<std::string> etag;
  std::optional<std::string> last_modified;
  std::optional<std::uint64_t> total;
  contract::Timestamp started_at{};

  static Meta make(std::string url, std::optional<std::string> etag, std::optional<std::string> last_modified,
                   std::optional<std::uint64_t> total);
  bool operator==(const Meta&) const = default;
};

// One compact JSON object, no line break after it.
std::string encode_meta(const Meta& meta);
// Needs "version", "url", "started_at"; refuses repeated keys and wrong types.
std::optional<Meta> decode_meta(std::string_view text);

struct KeptPart {
  std::uint64_t bytes = 0;
  std::optional<std::uint64_t> total;
  bool operator==(const KeptPart&) const = default;
};

bool is_match_id(std::string_view text);
// Whether a file of the folder bears a name the downloads give: a partial
// demo, its meta file or the meta file's temporary, a finished demo.
bool is_own_name(std::string_view name);
std::filesystem::path part(const std::filesystem::path& folder, std::string_view game_id);
std::filesystem::path meta_path(const std::filesystem::path& folder, std::string_view game_id);

std::expected<void, std::string> write_meta(const std::filesystem::path& folder, std::string_view game_id,
                                            const Meta& meta);
// None for a missing, unreadable or refused file, or a version above 1.
std::optional<Meta> read_meta(const std::filesystem::path& folder, std::string_view game_id);
std::optional<KeptPart> kept(const std::filesystem::path& folder, std::string_view game_id);
// The partial download's size; none when it is missing or not a plain file
// (a link at its name is never read through).
std::optional<std::uint64_t> part_size(const std::filesystem::path& folder, std::string_view game_id);
// Removes both files; a missing one is fine, other failures are logged.
void remove_pair(const std::filesystem::path& folder, std::string_view game_id);

// "match730_<game id>_<demo number>.dem.bz2".
std::string finished_name(std::string_view game_id, std::string_view demo_name);
// Finished demos in the folder, in byte order of their paths.
std::vector<std::filesystem::path> finished(const std::filesystem::path& folder);
// Removes stale temporary files, partial demos older than max_age or
// without their meta, and meta files without their partial demo.
void tidy(const std::filesystem::path& folder, std::chrono::seconds max_age);

}  // namespace tovrin::core::matches::download::files
