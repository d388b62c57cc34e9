// Writing archive members into a private tree: the plugin archive's four
// files and every member of the Metamod package (ZIP or gzip-compressed
// tar). Even a signed package may not write outside the tree, overwrite a
// file, replace the plugin's files, make names Windows cannot hold, go
// through a link, or fill the disk.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cs2-local-server/feed.hpp"

namespace cs2_local_server::feed {

struct UnpackLimits {
  std::uint64_t per_file = 256ull << 20;
  std::uint64_t remaining = 1ull << 30;
};

// Reads up to n bytes; 0 at the end, -1 on failure.
using Reader = std::function<std::int64_t(void* out, std::uint64_t n)>;

std::expected<void, SetupCode> unpack_file(const Reader& reader, const fs::path& target, UnpackLimits& limits);
std::optional<std::string> package_name(std::string_view name, bool is_folder);
std::expected<void, SetupCode> package_entry(const fs::path& tree, std::string_view name, bool is_folder,
                                             const std::vector<std::string>& refused, const Reader& reader,
                                             UnpackLimits& limits);
std::expected<void, SetupCode> unpack_zip_package(Verified& package, const fs::path& tree,
                                                  const std::vector<std::string>& refused, UnpackLimits& limits);
std::expected<void, SetupCode> unpack_tar_gz(Verified& package, const fs::path& tree,
                                             const std::vector<std::string>& refused, UnpackLimits& limits);

// The plugin archive: exactly the four plugin files of the platform.
std::expected<void, SetupCode> unpack_plugin_zip(Verified& archive, const fs::path& tree,
                                                 const std::vector<std::string>& plugin_paths, UnpackLimits& limits);

// The raw name of a ZIP member as text, when it is valid UTF-8.
std::optional<std::string> zip_name(std::string_view raw);

}  // namespace cs2_local_server::feed
