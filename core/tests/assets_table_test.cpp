// The embedded browser-side files: the whole file set the pages link, the
// committed files byte for byte, and the generated style sheet and fonts.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "embedded/assets.hpp"

namespace {

using tovrin::embedded::assets;

// Reads in binary mode so that line endings and other bytes arrive unchanged for an exact
// comparison. A file that cannot be opened gives an empty string rather than an error, so a wrong
// TOVRIN_SOURCE_DIR shows up as a content mismatch.
std::string source_file(const std::string& path) {
  std::ifstream in(std::string(TOVRIN_SOURCE_DIR) + "/" + path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(AssetsTable, holds_every_file_the_pages_and_the_style_sheet_name) {
  std::vector<std::string> expected = {
      "app.css", "fonts/OFL-inter.txt", "fonts/OFL-jetbrains-mono.txt", "fonts/OFL-space-grotesk.txt",
      "fonts/README.md", "img/mark.svg", "img/world.svg",
      "js/builder.js", "js/choice-checks.js", "js/copy.js", "js/dialog.js", "js/drafts.js", "js/field-checks.js", "js/filters.js",
      "js/header-menus.js", "js/keep-place.js", "js/launch-ask.js", "js/leaving.js", "js/matches.js", "js/overlay.js",
      "js/page-back.js", "js/page-session.js", "js/player.js", "js/select.js", "js/server-pill.js", "js/tickets.js",
      "js/titlebar.js", "js/tooltips.js"};
  // Each name becomes a path under js/replay/, so "bench" stands for "js/replay/bench.js".
  for (const char* module : {"bench", "controls", "data", "effects", "main", "marks", "moment", "notes", "overlays",
                             "panels", "pointer", "practise", "radar", "review", "shapes", "teamview", "timeline",
                             "wait"}) {
    expected.push_back(std::string("js/replay/") + module + ".js");
  }
  // Four subsets, each with three Inter weights and two JetBrains Mono weights, add twenty font
  // files to the list.
  for (const char* subset : {"latin", "latin-ext", "cyrillic", "cyrillic-ext"}) {
    for (const char* weight : {"400", "500", "600"}) expected.push_back(std::string("fonts/inter-") + weight + "-" + subset + ".woff2");
    for (const char* weight : {"400", "600"}) expected.push_back(std::string("fonts/jetbrains-mono-") + weight + "-" + subset + ".woff2");
  }
  // At weight 700 the two families split the subsets: Inter is required for the Cyrillic pair
  // here, and Space Grotesk for the Latin pair below.
  for (const char* subset : {"cyrillic", "cyrillic-ext"}) expected.push_back(std::string("fonts/inter-700-") + subset + ".woff2");
  for (const char* weight : {"500", "700"}) {
    for (const char* subset : {"latin", "latin-ext"}) {
      expected.push_back(std::string("fonts/space-grotesk-") + weight + "-" + subset + ".woff2");
    }
  }
  for (const auto& path : expected) {
    auto file = assets.get(path);
    // A missing file must end the test here, because the next lines dereference the result.
    ASSERT_TRUE(file) << path;
    EXPECT_FALSE(file->data.empty()) << path;
    if (path.ends_with(".woff2")) {
      // "wOF2" is the signature that opens every WOFF2 file, so a font embedded in another format
      // or as an error page fails.
      EXPECT_TRUE(file->data.starts_with("wOF2")) << path;
    }
    if (path.starts_with("fonts/OFL-")) {
      EXPECT_TRUE(file->data.starts_with("Copyright ")) << path;
      EXPECT_NE(file->data.find("SIL Open Font License, Version 1.1"), std::string_view::npos) << path;
    }
  }
  // The opposite direction is checked by place only. A stray file at the root fails, but an extra
  // one under js/ passes without being in the list above.
  for (const auto& file : assets.files()) {
    EXPECT_TRUE(file.path == "app.css" || file.path.starts_with("fonts/") || file.path.starts_with("img/") ||
                file.path.starts_with("js/"))
        << file.path;
  }
}

TEST(AssetsTable, serves_the_committed_files_as_they_stand) {
  // A sample of scripts, a picture and a text. The style sheet is left out because it is
  // generated.
  for (const char* path : {"js/titlebar.js", "js/select.js", "img/mark.svg", "fonts/README.md"}) {
    auto file = assets.get(path);
    ASSERT_TRUE(file) << path;
    EXPECT_EQ(file->data, source_file(path)) << path;
  }
}

TEST(AssetsTable, style_sheet_is_the_generated_minified_sheet_with_the_program_rules) {
  auto css = assets.get("app.css");
  ASSERT_TRUE(css);
  EXPECT_TRUE(css->data.starts_with("/*! tailwindcss v4.3.3 ")) << css->data.substr(0, 60);
  // A line break followed by two spaces is the indentation of a readable sheet. Single line breaks
  // are still allowed.
  EXPECT_EQ(css->data.find("\n  "), std::string_view::npos) << "not minified";
  // The needles are spelled as the minified sheet has them, without a space after the colon. The
  // font address must also match a path in the table once "/assets/" is taken off.
  for (const char* needle : {"--color-accent:#c8f53c", "@layer theme", "@layer components", ".titlebar",
                             ".combo-panel", "font-display:swap", "url(/assets/fonts/inter-400-latin.woff2)",
                             "@keyframes overlay-rise", "--titlebar-h:2rem"}) {
    EXPECT_NE(css->data.find(needle), std::string_view::npos) << needle;
  }
}

}  // namespace
