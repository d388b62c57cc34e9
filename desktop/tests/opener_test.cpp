#include "desktop/opener.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace tovrin::desktop {
namespace {

struct Recorder {
  std::vector<std::string> opened;
  std::optional<std::string> failure;
  ShellOpener opener() {
    return ShellOpener([this](const std::string& a) -> std::expected<void, std::string> {
      if (failure) return std::unexpected(*failure);
      opened.push_back(a);
      return {};
    });
  }
};

TEST(ShellOpener, opens_web_addresses_unchanged_and_refuses_other_schemes) {
  struct Row {
    const char* address;
    const char* error;  // empty: handed over
  };
  const Row rows[] = {
      {"https://example.test/a?b=c", ""},
      {"HTTPS://example.test/", ""},
      {"http://127.0.0.1:9/x", ""},
      {"mailto:a@example.test", "refusing to open a mailto: address"},
      {"file:///etc/passwd", "refusing to open a file: address"},
      {"steam://install/730", "refusing to open a steam: address"},
      {"/relative/path", "not an address: "},
  };
  for (const auto& row : rows) {
    Recorder r;
    auto opener = r.opener();
    auto result = opener.open(row.address);
    if (*row.error == '\0') {
      EXPECT_TRUE(result.has_value()) << row.address;
      ASSERT_EQ(r.opened.size(), 1u);
      EXPECT_EQ(r.opened[0], row.address);
    } else {
      ASSERT_FALSE(result.has_value()) << row.address;
      EXPECT_TRUE(result.error().starts_with(row.error)) << result.error();
      EXPECT_TRUE(r.opened.empty());
    }
  }
  Recorder broken;
  broken.failure = "no handler";
  EXPECT_EQ(broken.opener().open("https://x.test/").error(), "the system browser did not start: no handler");
  EXPECT_EQ(broken.opener().open_steam_install().error(), "Steam did not open: no handler");
}

TEST(ShellOpener, builds_steam_links) {
  struct Row {
    const char* host;
    std::uint16_t port;
    std::optional<std::string> password;
    const char* result;  // the link, or the error
    bool ok;
  };
  const Row rows[] = {
      {"203.0.113.5", 27015, std::nullopt, "steam://connect/203.0.113.5:27015", true},
      {" play.example.test ", 27016, "Ab-_9", "steam://connect/play.example.test:27016/Ab-_9", true},
      {"play.example.test", 27015, "", "the password does not fit a Steam address", false},
      {"play.example.test", 27015, "a b", "the password does not fit a Steam address", false},
      {"play.example.test", 27015, "a/b", "the password does not fit a Steam address", false},
      {"play.example.test", 27015, "a%b", "the password does not fit a Steam address", false},
      {"play.example.test", 27015, "\xc3\xa9", "the password does not fit a Steam address", false},
      {"", 27015, std::nullopt, "not an address Steam can connect to", false},
      {"a..b", 27015, std::nullopt, "not an address Steam can connect to", false},
      {"host", 0, std::nullopt, "not an address Steam can connect to", false},
  };
  for (const auto& row : rows) {
    Recorder r;
    auto result = r.opener().open_steam_connect(row.host, row.port, row.password);
    if (row.ok) {
      ASSERT_TRUE(result.has_value()) << row.host;
      ASSERT_EQ(r.opened.size(), 1u);
      EXPECT_EQ(r.opened[0], row.result);
    } else {
      ASSERT_FALSE(result.has_value()) << row.host;
      EXPECT_EQ(result.error(), row.result);
      EXPECT_TRUE(r.opened.empty());
    }
  }
  Recorder r;
  ASSERT_TRUE(r.opener().open_steam_install().has_value());
  EXPECT_EQ(r.opened, std::vector<std::string>{"steam://install/730"});
}

}  // namespace
}  // namespace tovrin::desktop
