// The launcher's configuration, fixed when the program is built: release
// channel, service and web-site bases, release feeds, the plugin's release
// host and key, and the version. Built once at start and shared read-only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tovrin::core {

enum class Channel : std::uint8_t { Dev = 0, Staging = 1, Stable = 2 };

// "Dev", "Staging", "Stable".
std::string_view debug_name(Channel channel);
// The word the channel puts into private file names: "dev", "nightly", "stable".
std::string_view file_word(Channel channel);

// The values the build captured; absent when the variable was not given.
struct BuildValues {
  std::optional<std::string_view> channel = std::nullopt;
  std::optional<std::string_view> api_url = std::nullopt;
  std::optional<std::string_view> app_url = std::nullopt;
  std::optional<std::string_view> update_url = std::nullopt;
  std::optional<std::string_view> editor_url = std::nullopt;
  std::optional<std::string_view> release_url = std::nullopt;
  std::optional<std::string_view> plugin_public_key = std::nullopt;
  std::string_view version = {};
};

// The values of this build.
const BuildValues& build_values();

struct LauncherConfig {
  std::string api_url;
  std::string app_url;
  std::optional<std::string> update_url;
  std::optional<std::string> editor_url;
  std::string version;
  std::optional<std::string> release_url;
  std::optional<std::string> plugin_public_key;
  Channel channel = Channel::Dev;

  static LauncherConfig from_build();
  static LauncherConfig from_values(const BuildValues& values);

  // One value: the environment variable when use_env and it is valid UTF-8
  // and not blank, else the build value when not blank, else nothing.
  static std::optional<std::string> resolve(bool use_env, std::string_view name,
                                            std::optional<std::string_view> build_value);
};

// The API base used when a Dev build names none.
inline constexpr std::string_view kFallbackApiUrl = "http://localhost:8000";

}  // namespace tovrin::core
