/*
 * Turns the values of a build into the launcher's settings: channel, service addresses, optional
 * addresses and version. Most tests hand a BuildValues to from_values, which fills gaps with
 * defaults and tidies the base addresses. The choice between an environment variable and a built
 * value is tested separately through resolve, and from_build yields the settings of the very build
 * under test.
 */
#include "core/config/launcher_config.hpp"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using tovrin::core::BuildValues;
using tovrin::core::Channel;
using tovrin::core::LauncherConfig;

TEST(LauncherConfig, with_no_values_is_a_dev_build_on_local_port_8000) {
  auto config = LauncherConfig::from_values(BuildValues{.version = "1.0.0"});
  EXPECT_EQ(config.channel, Channel::Dev);
  EXPECT_EQ(config.api_url, "http://localhost:8000");
  EXPECT_EQ(config.app_url, "http://localhost:8000");
  EXPECT_FALSE(config.update_url);
  EXPECT_FALSE(config.editor_url);
  EXPECT_FALSE(config.release_url);
  EXPECT_FALSE(config.plugin_public_key);
  EXPECT_EQ(config.version, "1.0.0");
}

// Matching ignores neither case nor spaces. Whatever is not exactly "staging" or "stable" falls
// back to Dev, so a mistyped channel never passes for a release.
TEST(LauncherConfig, channel_text_is_exact) {
  struct Case {
    std::optional<std::string_view> text;
    Channel expected;
  };
  const Case cases[] = {
      {"staging", Channel::Staging}, {"stable", Channel::Stable}, {"dev", Channel::Dev},
      {"Stable", Channel::Dev},      {" stable", Channel::Dev},   {"   ", Channel::Dev},
      {std::nullopt, Channel::Dev},
  };
  for (const auto& c : cases) {
    BuildValues values{.channel = c.text, .api_url = "https://api.example.test"};
    EXPECT_EQ(LauncherConfig::from_values(values).channel, c.expected) << (c.text ? *c.text : "<unset>");
  }
}

TEST(LauncherConfig, bases_lose_trailing_slashes_and_app_follows_api) {
  // All trailing slashes go, not just one, and the app address takes over the API address in its
  // trimmed form.
  auto config = LauncherConfig::from_values(BuildValues{.api_url = "https://svc.example.test//"});
  EXPECT_EQ(config.api_url, "https://svc.example.test");
  EXPECT_EQ(config.app_url, "https://svc.example.test");

  // Slashes are not blank, so the local default does not step in: trimming leaves an empty
  // address.
  config = LauncherConfig::from_values(BuildValues{.api_url = "///"});
  EXPECT_EQ(config.api_url, "");

  config = LauncherConfig::from_values(
      BuildValues{.api_url = "https://api.test/", .app_url = "https://www.test/", .update_url = "https://r.test/feed/"});
  EXPECT_EQ(config.app_url, "https://www.test");
  // The update address is not a trimmed base, so its last slash stays.
  EXPECT_EQ(config.update_url, "https://r.test/feed/");
}

TEST(LauncherConfig, blank_counts_as_unset_but_spaces_around_text_stay) {
  auto config = LauncherConfig::from_values(BuildValues{.api_url = "   ", .editor_url = " https://e.test "});
  EXPECT_EQ(config.api_url, "http://localhost:8000");
  EXPECT_EQ(config.editor_url, " https://e.test ");
}

// The variable is set for the whole process, so it is removed at the end to keep later tests
// unaffected. The checks are EXPECTs, which let the test reach that line even after a failure.
TEST(LauncherConfig, environment_is_consulted_only_when_asked) {
  ::setenv("TOVRIN_API_URL", "https://from-env.test", 1);
  EXPECT_EQ(LauncherConfig::resolve(true, "TOVRIN_API_URL", "https://built.test"), "https://from-env.test");
  EXPECT_EQ(LauncherConfig::resolve(false, "TOVRIN_API_URL", "https://built.test"), "https://built.test");
  // The variable is still set at this point, yet from_values yields the default: it does not look
  // at the environment.
  auto config = LauncherConfig::from_values(BuildValues{});
  EXPECT_EQ(config.api_url, "http://localhost:8000");
  ::setenv("TOVRIN_API_URL", "  ", 1);
  // A blank variable counts as unset, and with no built value either the result is empty.
  EXPECT_EQ(LauncherConfig::resolve(true, "TOVRIN_API_URL", std::nullopt), std::nullopt);
  ::unsetenv("TOVRIN_API_URL");
}

// The title bar shows the version, the diagnostics the channel: a build's
// version names its own channel.
TEST(LauncherConfig, the_build_version_names_the_build_channel) {
  const auto config = LauncherConfig::from_build();
  const std::string& v = config.version;
  // For example "1.2.0-dev" suits Dev and "1.2.0-staging.4" suits Staging, while Stable allows no
  // hyphen at all.
  switch (config.channel) {
    case Channel::Dev: EXPECT_TRUE(v.ends_with("-dev")) << v; break;
    case Channel::Staging: EXPECT_NE(v.find("-staging."), std::string::npos) << v; break;
    case Channel::Stable: EXPECT_EQ(v.find('-'), std::string::npos) << v; break;
  }
}

TEST(LauncherConfig, channel_names_its_files) {
  // The word used in file names differs from the channel's own name, so one cannot be derived from
  // the other.
  EXPECT_EQ(tovrin::core::file_word(Channel::Staging), "nightly");
  EXPECT_EQ(tovrin::core::debug_name(Channel::Stable), "Stable");
}

}  // namespace
