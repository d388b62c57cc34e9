// The "/assets/" route over a small table: types, caching and path rules.
#include <gtest/gtest.h>

#include <array>

#include "core/web/assets.hpp"

namespace {

using namespace tovrin::core;
using http::EmbeddedFile;

// The font entry gives its length because its bytes include a zero. Built from the bare literal,
// the view would end at "wOF2", four bytes instead of six.
constexpr std::array<EmbeddedFile, 6> kFiles{{
    {"app.css", "body{}"},
    {"fonts/OFL-inter.txt", "licence"},
    {"fonts/README.md", "# fonts"},
    {"fonts/inter-400-latin.woff2", std::string_view("wOF2\0\x01", 6)},
    {"img/mark.svg", "<svg/>"},
    {"js/titlebar.js", "(() => {})();\n"},
}};
constexpr http::EmbeddedTable kTable{kFiles};

TEST(Assets, answers_a_file_with_its_type_and_a_year_of_caching) {
  // Besides the type for each extension, the cases fix how a path is read: leading slashes are
  // dropped, however many, and a backslash counts as a slash.
  const struct {
    std::string_view path, type, body;
  } cases[] = {
      {"js/titlebar.js", "text/javascript", "(() => {})();\n"},
      {"app.css", "text/css", "body{}"},
      {"/app.css", "text/css", "body{}"},
      {"//app.css", "text/css", "body{}"},
      {"js\\titlebar.js", "text/javascript", "(() => {})();\n"},
      {"fonts/README.md", "text/markdown", "# fonts"},
      {"fonts/OFL-inter.txt", "text/plain", "licence"},
      {"fonts/inter-400-latin.woff2", "font/woff2", std::string_view("wOF2\0\x01", 6)},
      {"img/mark.svg", "image/svg+xml", "<svg/>"},
  };
  for (const auto& c : cases) {
    const http::Response response = assets::serve(kTable, c.path);
    EXPECT_EQ(response.status, 200) << c.path;
    EXPECT_EQ(response.body, c.body) << c.path;
    // The whole list is compared, so an additional header or another order fails too.
    const std::vector<std::pair<std::string, std::string>> headers{{"content-type", std::string(c.type)},
                                                                   {"cache-control", std::string(assets::kCacheControl)}};
    EXPECT_EQ(response.headers.all(), headers) << c.path;
  }
  // 31536000 seconds is 365 days. With "immutable" a browser does not ask again in that time, so
  // changed content needs a changed address to be seen.
  EXPECT_EQ(assets::kCacheControl, "public, max-age=31536000, immutable");
}

TEST(Assets, refuses_every_other_path_with_a_bare_404) {
  // Names match exactly: case counts, dot segments are not resolved and a folder is no file. A
  // query is not cut off either, so the caller has to pass the path without it.
  for (std::string_view path : {"App.css", "JS/titlebar.js", "js/../app.css", "js", "fonts/", "app.css/", " app.css",
                                "./app.css", "", "js/titlebar.js?v=2"}) {
    const http::Response response = assets::serve(kTable, path);
    EXPECT_EQ(response.status, 404) << path;
    EXPECT_TRUE(response.body.empty()) << path;
    // Without a cache-control header, a missing file does not get the year of caching that a found
    // one has.
    EXPECT_TRUE(response.headers.all().empty()) << path;
  }
}

}  // namespace
