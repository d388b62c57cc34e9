/*
 * Pins down which texts parse as versions and how parsed versions are ordered.
 */
#include "desktop/updates/semver.hpp"

#include <gtest/gtest.h>

namespace tovrin::desktop::updates {
namespace {

TEST(Semver, orders_releases_by_precedence) {
  struct Row {
    const char* newer;
    const char* older;
  };
  // Numeric identifiers compare by value: as text, "127" would sort below "13". The build.5 row
  // goes beyond Semantic Versioning, which ignores build metadata in precedence; here it makes the
  // version newer.
  const Row rows[] = {
      {"0.2.0-staging.128", "0.2.0-staging.127"},
      {"0.2.0", "0.2.0-staging.127"},
      {"0.2.0-staging.127", "0.2.0-staging.13"},
      {"0.2.0-staging.127+build.5", "0.2.0-staging.127"},
      {"1.0.0-alpha.beta", "1.0.0-alpha.1"},
      {"1.0.0-alpha.1", "1.0.0-alpha"},
      {"1.0.0-beta", "1.0.0-alpha.beta"},
      {"1.0.0-rc.1", "1.0.0-beta.11"},
      {"2.0.0", "1.99.99"},
      {"0.10.0", "0.9.0"},
  };
  for (const auto& row : rows) {
    auto a = Version::parse(row.newer), b = Version::parse(row.older);
    ASSERT_TRUE(a && b) << row.newer << " " << row.older;
    EXPECT_GT(*a, *b) << row.newer << " > " << row.older;
  }
  // Leading v's are dropped, even two, and text() does not bring them back.
  EXPECT_EQ(*Version::parse("vv0.2.1"), *Version::parse("0.2.1"));
  EXPECT_EQ(Version::parse("v0.2.1")->text(), "0.2.1");
}

TEST(Semver, refuses_what_is_not_a_version) {
  // Leading zeros are refused in pre-release numbers too, and a trailing space is not trimmed.
  for (const char* text : {"", "1", "1.2", "1.2.x", "01.2.3", "1.2.3-", "1.2.3-01", "1.2.3+", "1.2.3-a..b", "1.2.3 "})
    EXPECT_FALSE(Version::parse(text)) << text;
}

}  // namespace
}  // namespace tovrin::desktop::updates
