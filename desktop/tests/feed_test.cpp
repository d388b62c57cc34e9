#include "desktop/updates/feed.hpp"

#include <gtest/gtest.h>

namespace tovrin::desktop::updates {
namespace {

constexpr const char* kCurrent = "0.2.0-staging.127";

TEST(Feed, reads_the_entry_for_this_platform) {
  auto offer = read_feed(R"({"version":"v0.2.1","notes":"n","pub_date":"2026-12-01T10:00:00Z",
    "platforms":{"windows-x86_64":{"url":"https://w","signature":"W"},
                 "linux-x86_64":{"url":"https://host/p","signature":"U0lH"}}})",
                         kCurrent);
  ASSERT_TRUE(offer.has_value()) << offer.error();
  ASSERT_TRUE(offer->has_value());
  EXPECT_EQ((*offer)->version, "0.2.1");
  EXPECT_EQ((*offer)->url, "https://host/p");
  EXPECT_EQ((*offer)->signature, "U0lH");
  EXPECT_EQ((*offer)->notes, "n");
}

TEST(Feed, offers_nothing_for_the_same_or_an_older_version) {
  for (const char* version : {"0.2.0-staging.127", "0.2.0-staging.13", "0.1.9"}) {
    auto offer = read_feed(std::string(R"({"version":")") + version + R"(","url":"https://u","signature":"s"})",
                           kCurrent);
    ASSERT_TRUE(offer.has_value()) << offer.error();
    EXPECT_FALSE(offer->has_value()) << version;
  }
  auto named = read_feed(R"({"name":"0.2.0","url":"https://u","signature":"s"})", kCurrent);
  ASSERT_TRUE(named.has_value());
  EXPECT_EQ((*named)->version, "0.2.0");
}

TEST(Feed, fails_on_feeds_it_cannot_use) {
  struct Row {
    const char* body;
    const char* error_part;
  };
  const Row rows[] = {
      {R"({"version":"0.3.0","url":"https://u"})", "the `signature` field was not set on the updater response"},
      {R"({"version":"0.3.0","signature":"s"})", "the `url` field was not set on the updater response"},
      {R"({"version":"0.3.0","platforms":{"darwin-aarch64":{"url":"u","signature":"s"}},"url":"u","signature":"s"})",
       "no entry for the platform"},
      {R"({"version":"0.3.0","pub_date":"yesterday","url":"u","signature":"s"})", "RFC 3339"},
      {R"({"url":"u","signature":"s"})", "`version`"},
      {R"({"version":"three","url":"u","signature":"s"})", "not a semantic version"},
      {R"([1])", "not a JSON object"},
      {R"({"version":)", "not JSON"},
  };
  for (const auto& row : rows) {
    auto offer = read_feed(row.body, kCurrent);
    ASSERT_FALSE(offer.has_value()) << row.body;
    EXPECT_NE(offer.error().find(row.error_part), std::string::npos) << offer.error();
  }
}

}  // namespace
}  // namespace tovrin::desktop::updates
