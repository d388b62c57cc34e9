#include "desktop/updates/feed.hpp"

#include "desktop/updates/shell_updates.hpp"

#include <gtest/gtest.h>

namespace tovrin::desktop::updates {
namespace {

constexpr const char* kCurrent = "0.2.0-staging.127";

TEST(Feed, reads_the_entry_for_this_platform) {
  auto offer = read_feed(R"({"version":"v0.2.1","notes":"n","pub_date":"2026-12-01T10:00:00Z",
    "platforms":{"windows-x86_64":{"url":"https://w","signature":"W"},
                 "linux-x86_64":{"url":"https://host/p","signature":"U0lH"}}})",
                         kCurrent, std::nullopt);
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
                           kCurrent, std::nullopt);
    ASSERT_TRUE(offer.has_value()) << offer.error();
    EXPECT_FALSE(offer->has_value()) << version;
  }
  auto named = read_feed(R"({"name":"0.2.0","url":"https://u","signature":"s"})", kCurrent, std::nullopt);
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
    auto offer = read_feed(row.body, kCurrent, std::nullopt);
    ASSERT_FALSE(offer.has_value()) << row.body;
    EXPECT_NE(offer.error().find(row.error_part), std::string::npos) << offer.error();
  }
}

TEST(Feed, looks_up_the_key_of_the_package_form_first_then_the_plain_key) {
  struct Row {
    std::optional<PackageForm> form;
    std::vector<const char*> keys;  // the feed's entries, each with its key as its address
    const char* chosen;             // null when the check fails
  };
  const Row rows[] = {
      {PackageForm::Deb, {"linux-x86_64", "linux-x86_64-deb"}, "linux-x86_64-deb"},
      {PackageForm::Deb, {"linux-x86_64-deb"}, "linux-x86_64-deb"},
      {PackageForm::Deb, {"linux-x86_64-rpm", "linux-x86_64"}, "linux-x86_64"},
      {PackageForm::Deb, {"linux-x86_64-appimage"}, nullptr},
      {PackageForm::AppImage, {"linux-x86_64-deb", "linux-x86_64-appimage"}, "linux-x86_64-appimage"},
      {PackageForm::Rpm, {"linux-x86_64-deb", "linux-x86_64"}, "linux-x86_64"},
      // A program without a recorded form never takes a form's entry.
      {std::nullopt, {"linux-x86_64-deb", "linux-x86_64"}, "linux-x86_64"},
      {std::nullopt, {"linux-x86_64-deb"}, nullptr},
  };
  for (const auto& row : rows) {
    std::string platforms;
    for (const char* key : row.keys)
      platforms += std::string(platforms.empty() ? "" : ",") + "\"" + key + R"(":{"url":")" + key +
                   R"(","signature":"s"})";
    const std::string feed = R"({"version":"0.3.0","platforms":{)" + platforms + "}}";
    auto offer = read_feed(feed, kCurrent, row.form);
    if (!row.chosen) {
      ASSERT_FALSE(offer.has_value()) << feed;
      EXPECT_NE(offer.error().find("no entry for the platform"), std::string::npos) << offer.error();
      continue;
    }
    ASSERT_TRUE(offer.has_value()) << feed << ": " << offer.error();
    ASSERT_TRUE(offer->has_value());
    EXPECT_EQ((*offer)->url, row.chosen) << feed;
  }
}

TEST(PackageForm, a_program_built_without_packaging_has_none) {
  EXPECT_EQ(recorded_package_form(), std::nullopt);
  EXPECT_EQ(Settings{}.package_form, std::nullopt);
  for (auto form : {PackageForm::AppImage, PackageForm::Deb, PackageForm::Rpm})
    EXPECT_EQ(parse_package_form(package_form_name(form)), form);
  for (const char* other : {"", "Deb", "deb ", "snap"}) EXPECT_EQ(parse_package_form(other), std::nullopt) << other;
}

}  // namespace
}  // namespace tovrin::desktop::updates
