// Names of the server files in the per-user state folder, one set per
// release channel. The arena editor uses the same names.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace cs2_server_link {

enum class Channel : std::uint8_t { Dev, Nightly, Beta, Stable };

// "dev", "nightly", "beta", "stable".
std::string_view channel_word(Channel channel);

namespace paths {

std::filesystem::path setup_path(const std::filesystem::path& folder, Channel channel);
std::filesystem::path state_path(const std::filesystem::path& folder, Channel channel);
std::filesystem::path secrets_path(const std::filesystem::path& folder, Channel channel);
std::filesystem::path home_path(const std::filesystem::path& folder, Channel channel);

}  // namespace paths
}  // namespace cs2_server_link
