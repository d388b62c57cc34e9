// A page's file field asks its chooser for what its accept attribute takes,
// read as a browser reads it, and the chooser's filter (GTK's own, no display
// needed) takes every file of those types and extensions and no other.
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <string>
#include <utility>
#include <vector>

#include "desktop/shell/dialog.hpp"
#include "desktop/shell/file_fields.hpp"

namespace tovrin::desktop::shell {
namespace {

using Names = std::vector<std::string>;

TEST(FileFieldAccept, reads_types_and_extensions_as_a_browser_does) {
  struct Row {
    const char* accept;
    Names types, extensions;
    bool any;
  };
  const Row rows[] = {
      {"image/png,image/jpeg", {"image/png", "image/jpeg"}, {}, false},
      {".svg", {}, {".svg"}, false},
      {"image/png,.svg", {"image/png"}, {".svg"}, false},
      {" IMAGE/PNG ,\t.SVG\n", {"image/png"}, {".svg"}, false},
      {"image/*,video/*,.tar.gz", {"image/*", "video/*"}, {".tar.gz"}, false},
      {"image/png,Image/PNG,.PNG,.png", {"image/png"}, {".png"}, false},
      {"", {}, {}, true},
      {",, ,", {}, {}, true},
      // Neither a MIME type without parameters nor an extension: left out.
      {"png,.,image/,/png,text/plain;charset=utf-8,*/png,image/p ng", {}, {}, true},
      {"png,.svg", {}, {".svg"}, false},
      {"*/*,.svg", {"*/*"}, {".svg"}, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string("accept=\"") + row.accept + "\"");
    const FileField field = accepting(row.accept, true);
    EXPECT_TRUE(field.several);
    EXPECT_EQ(field.types, row.types);
    EXPECT_EQ(field.extensions, row.extensions);
    EXPECT_EQ(field.any_file(), row.any);
  }
}

TEST(FileFieldAccept, extension_patterns_take_either_case_and_nothing_else) {
  const std::pair<const char*, const char*> rows[] = {
      {".svg", "*.[sS][vV][gG]"},
      {".tar.gz", "*.[tT][aA][rR].[gG][zZ]"},
      {".mp4", "*.[mM][pP]4"},
      {".a*b?[c]\\", "*.[aA]\\*[bB]\\?\\[[cC]]\\\\"},
      {".\xc3\xa9t\xc3\xa9", "*.\xc3\xa9[tT]\xc3\xa9"},
  };
  for (const auto& [extension, pattern] : rows) EXPECT_EQ(extension_pattern(extension), pattern) << extension;
}

// Whether the chooser's filter for the accept attribute shows the file, as
// the chooser reads it: by its name and its content type.
struct Shown {
  const char* accept;
  const char* name;
  const char* type;
  bool shown;
};

TEST(FileFieldFilter, takes_every_file_the_accept_attribute_takes) {
  const Shown rows[] = {
      {"image/png,.svg", "shot.png", "image/png", true},
      {"image/png,.svg", "drawing.svg", "image/svg+xml", true},
      {"image/png,.svg", "DRAWING.SVG", "image/svg+xml", true},
      {"image/png,.svg", "photo.jpg", "image/jpeg", false},
      {"image/png,.svg", "notes.txt", "text/plain", false},
      {".svg", "Drawing.SvG", "application/octet-stream", true},
      {".svg", "drawing.svgz", "image/svg+xml-compressed", false},
      {".svg", "shot.png", "image/png", false},
      {"IMAGE/PNG", "shot.png", "image/png", true},
      {"image/*", "photo.jpg", "image/jpeg", true},
      {"image/*", "notes.txt", "text/plain", false},
      {".tar.gz", "pack.TAR.GZ", "application/x-compressed-tar", true},
      {".tar.gz", "pack.gz", "application/gzip", false},
      {".a*b", "x.A*B", "application/octet-stream", true},
      {".a*b", "x.aXb", "application/octet-stream", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string("accept=\"") + row.accept + "\", " + row.name + " (" + row.type + ")");
    GtkFileFilter* filter = field_filter(accepting(row.accept, false));
    ASSERT_NE(filter, nullptr);
    g_object_ref_sink(filter);
    GtkFileFilterInfo info{};
    info.contains = static_cast<GtkFileFilterFlags>(GTK_FILE_FILTER_DISPLAY_NAME | GTK_FILE_FILTER_MIME_TYPE);
    info.display_name = row.name;
    info.mime_type = row.type;
    EXPECT_EQ(gtk_file_filter_filter(filter, &info) == TRUE, row.shown);
    g_object_unref(filter);
  }
}

TEST(FileFieldFilter, none_for_a_field_that_takes_any_file) {
  for (const char* accept : {"", "*/*", "png", "*/*,image/png,.svg"})
    EXPECT_EQ(field_filter(accepting(accept, false)), nullptr) << "accept=\"" << accept << "\"";
}

}  // namespace
}  // namespace tovrin::desktop::shell
