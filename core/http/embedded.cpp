/*
 * Finds embedded files by path and picks a MIME type from a file name's extension. Both lookups
 * are binary searches, one over the table the caller supplies, the other over the constant one
 * here, so an entry out of byte order can be missed without an error. The results are views into
 * static data, and no file bytes are copied.
 */
#include "core/http/embedded.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace tovrin::core::http {

namespace {

// Sorted by extension, lower case.
constexpr std::array<std::pair<std::string_view, std::string_view>, 33> kTypes{{
    {"avif", "image/avif"},
    {"bmp", "image/bmp"},
    {"css", "text/css"},
    {"csv", "text/csv"},
    {"gif", "image/gif"},
    {"gz", "application/gzip"},
    {"htm", "text/html"},
    {"html", "text/html"},
    {"ico", "image/x-icon"},
    {"jpeg", "image/jpeg"},
    {"jpg", "image/jpeg"},
    {"js", "text/javascript"},
    {"json", "application/json"},
    {"map", "application/json"},
    {"md", "text/markdown"},
    {"mjs", "text/javascript"},
    {"mp3", "audio/mpeg"},
    {"mp4", "video/mp4"},
    {"otf", "font/otf"},
    {"pdf", "application/pdf"},
    {"png", "image/png"},
    {"svg", "image/svg+xml"},
    {"ttf", "font/ttf"},
    {"txt", "text/plain"},
    {"wasm", "application/wasm"},
    {"wav", "audio/wav"},
    {"webm", "video/webm"},
    {"webmanifest", "application/manifest+json"},
    {"webp", "image/webp"},
    {"woff", "font/woff"},
    {"woff2", "font/woff2"},
    {"xml", "text/xml"},
    {"zip", "application/zip"},
}};

// Stops the build when a row is added out of order, since the binary search in content_type_for
// could then miss it.
static_assert(std::ranges::is_sorted(kTypes, {}, &std::pair<std::string_view, std::string_view>::first));

}  // namespace

std::optional<EmbeddedFile> EmbeddedTable::get(std::string_view path) const {
  // std::string_view compares as unsigned bytes, the order the table is sorted in.
  auto find = [this](std::string_view key) -> std::optional<EmbeddedFile> {
    auto it = std::ranges::lower_bound(files_, key, {}, &EmbeddedFile::path);
    // lower_bound gives the first path not less than the key, which may belong to another file, so
    // equality is checked too.
    if (it == files_.end() || it->path != key) {
      return std::nullopt;
    }
    return *it;
  };
  // Only a path with a backslash pays for a string copy.
  if (path.find('\\') == std::string_view::npos) {
    return find(path);
  }
  std::string key(path);
  std::ranges::replace(key, '\\', '/');
  return find(key);
}

std::string_view content_type_for(std::string_view path) {
  constexpr std::string_view kDefault = "application/octet-stream";
  // Without a "/", rfind gives npos and npos + 1 wraps to 0, so the whole path is the name.
  auto name = path.substr(path.rfind('/') + 1);
  auto dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) {
    return kDefault;
  }
  auto given = name.substr(dot + 1);
  char lower[16];
  if (given.size() > sizeof lower) {
    return kDefault;  // longer than every known extension
  }
  for (std::size_t i = 0; i < given.size(); ++i) {
    char c = given[i];
    // Folds ASCII only, whatever the locale: "app.min.JS" gives "js" and so "text/javascript".
    lower[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  std::string_view extension(lower, given.size());
  auto it = std::ranges::lower_bound(kTypes, std::string_view(extension), {},
                                     &std::pair<std::string_view, std::string_view>::first);
  if (it == kTypes.end() || it->first != extension) {
    return kDefault;
  }
  return it->second;
}

}  // namespace tovrin::core::http
