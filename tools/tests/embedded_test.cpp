// The embedded fixture table: order, lookup and exact bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/http/embedded.hpp"
#include "embedded/fixture_assets.hpp"

namespace {

namespace http = tovrin::core::http;

// Order is by byte value, not by alphabet: 'Z' (0x5A) sorts before every lowercase letter, and
// "js.txt" before "js/a.js" because '.' (0x2E) is less than '/' (0x2F).
TEST(Embedded, table_holds_every_file_sorted_by_bytes) {
  std::vector<std::string_view> paths;
  for (const auto& file : fixture::fixture_assets.files()) {
    paths.push_back(file.path);
  }
  EXPECT_EQ(paths, (std::vector<std::string_view>{"Zgenerated/note.txt", "app.css", "fonts/bytes.woff2",
                                                  "img/empty.svg", "js.txt", "js/a.js", "js/replay/b.js"}));
}

// A path matches by its whole, case-sensitive text, with one leniency: backslashes find the same
// file as slashes. A directory, a leading slash or a "./" or "../" step is not resolved and finds
// nothing.
TEST(Embedded, finds_exact_paths_only) {
  const auto& table = fixture::fixture_assets;
  struct Case {
    // An empty string here means a file that exists with no bytes, as img/empty.svg does, which
    // must stay distinct from a path that is not found.
    std::string_view path;
    const char* contents;  // null: not found
  };
  for (const auto& c : {
           Case{"app.css", "body { color: #c8f53c; }\n"},
           Case{"js/replay/b.js", "// replay\n"},
           Case{"js\\replay\\b.js", "// replay\n"},
           Case{"Zgenerated/note.txt", "made by the build\n"},
           Case{"img/empty.svg", ""},
           Case{"App.css", nullptr},
           Case{"/app.css", nullptr},
           Case{"app.css/", nullptr},
           Case{"js", nullptr},
           Case{"js/", nullptr},
           Case{"js/../app.css", nullptr},
           Case{"./app.css", nullptr},
           Case{"", nullptr},
           Case{"zzz", nullptr},
       }) {
    auto file = table.get(c.path);
    if (c.contents == nullptr) {
      EXPECT_FALSE(file.has_value()) << c.path;
    } else {
      // Stops here on a miss, since the next line dereferences the optional.
      ASSERT_TRUE(file.has_value()) << c.path;
      EXPECT_EQ(file->data, c.contents) << c.path;
    }
  }
}

TEST(Embedded, binary_files_are_the_exact_bytes_aligned) {
  auto file = fixture::fixture_assets.get("fonts/bytes.woff2");
  ASSERT_TRUE(file.has_value());
  // Every byte value three times, 768 bytes in all, so zero bytes and values above 127 must
  // survive embedding; a C string literal as in the cases above would end at the first zero.
  std::string expected;
  for (int round = 0; round < 3; ++round) {
    for (int b = 0; b < 256; ++b) {
      expected.push_back(static_cast<char>(b));
    }
  }
  EXPECT_EQ(file->data, expected);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(file->data.data()) % 16, 0u);
  // A lookup hands out the static bytes, never a copy.
  EXPECT_EQ(fixture::fixture_assets.get("fonts/bytes.woff2")->data.data(), file->data.data());
}

// The extension is what follows the last dot of the last path segment, compared without case:
// "archive.tar.gz" counts as gz, and the dot in "js.d/file" belongs to a directory. A name whose
// only dot comes first, an empty extension and an unknown one all fall back to
// application/octet-stream.
TEST(Embedded, content_type_follows_the_extension_of_the_file_name) {
  struct Case {
    std::string_view path;
    std::string_view type;
  };
  for (const auto& c : {
           Case{"app.css", "text/css"},
           Case{"js/titlebar.js", "text/javascript"},
           Case{"fonts/README.md", "text/markdown"},
           Case{"img/mark.svg", "image/svg+xml"},
           Case{"fonts/OFL-inter.txt", "text/plain"},
           Case{"fonts/inter-400-latin.woff2", "font/woff2"},
           Case{"App.CSS", "text/css"},
           Case{"img/photo.JpG", "image/jpeg"},
           Case{"archive.tar.gz", "application/gzip"},
           Case{"fonts/LICENSE", "application/octet-stream"},
           Case{"fonts/.hidden", "application/octet-stream"},
           Case{"js.d/file", "application/octet-stream"},
           Case{"name.", "application/octet-stream"},
           Case{"data.unknownextension", "application/octet-stream"},
           Case{"", "application/octet-stream"},
       }) {
    EXPECT_EQ(http::content_type_for(c.path), c.type) << c.path;
  }
}

}  // namespace
