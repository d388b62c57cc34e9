/*
 * Turns the values captured by the build into a LauncherConfig. Each setting passes through
 * resolve, which treats blank text as absent, and then gets its fallback or stays empty.
 */
#include "core/config/launcher_config.hpp"

#include "common/utf8.hpp"

#include <cstdlib>

namespace tovrin::core {
namespace {

bool is_blank(std::string_view text) {
  // Empty text counts as blank, since the search finds nothing there either.
  return text.find_first_not_of(" \t\n\r\f\v") == std::string_view::npos;
}

void trim_trailing_slashes(std::string& text) {
  while (!text.empty() && text.back() == '/') text.pop_back();
}

}  // namespace

std::string_view debug_name(Channel channel) {
  switch (channel) {
    case Channel::Dev: return "Dev";
    case Channel::Staging: return "Staging";
    case Channel::Stable: return "Stable";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "Dev";
}

std::string_view file_word(Channel channel) {
  switch (channel) {
    case Channel::Dev: return "dev";
    case Channel::Staging: return "nightly";
    case Channel::Stable: return "stable";
  }
  return "dev";
}

std::optional<std::string> LauncherConfig::resolve(bool use_env, std::string_view name,
                                                   std::optional<std::string_view> build_value) {
  if (use_env) {
    // The copy gives getenv the terminating null that a string_view does not promise.
    if (const char* env = std::getenv(std::string(name).c_str())) {
      std::string_view value(env);
      if (common::is_valid_utf8(value) && !is_blank(value)) return std::string(value);
    }
  }
  if (build_value && !is_blank(*build_value)) return std::string(*build_value);
  return std::nullopt;
}

LauncherConfig LauncherConfig::from_values(const BuildValues& values) {
  LauncherConfig config;
  // With use_env false the environment is not consulted here or below; the name has no effect on
  // the result.
  auto channel = resolve(false, "TOVRIN_CHANNEL", values.channel);
  // The match is exact: "Stable", "nightly" or no value at all gives Dev.
  if (channel == "staging")
    config.channel = Channel::Staging;
  else if (channel == "stable")
    config.channel = Channel::Stable;
  else
    config.channel = Channel::Dev;

  config.api_url = resolve(false, "TOVRIN_API_URL", values.api_url).value_or(std::string(kFallbackApiUrl));
  config.app_url = resolve(false, "TOVRIN_APP_URL", values.app_url).value_or(config.api_url);
  trim_trailing_slashes(config.api_url);
  trim_trailing_slashes(config.app_url);
  config.update_url = resolve(false, "TOVRIN_UPDATE_URL", values.update_url);
  config.editor_url = resolve(false, "TOVRIN_EDITOR_URL", values.editor_url);
  config.version = std::string(values.version);
  config.release_url = resolve(false, "QORVA_RELEASE_URL", values.release_url);
  config.plugin_public_key = resolve(false, "QORVA_PLUGIN_PUBLIC_KEY", values.plugin_public_key);
  return config;
}

LauncherConfig LauncherConfig::from_build() { return from_values(build_values()); }

}  // namespace tovrin::core
