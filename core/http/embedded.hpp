// Files compiled into the program at build time (the asset embedder's
// tables): lookup by path, and the content type of a served file name.
// Each generated table is declared in "embedded/<name>.hpp".
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace tovrin::core::http {

struct EmbeddedFile {
  std::string_view path;  // relative, "/" between folders, no leading "/"
  std::string_view data;  // the file's bytes, static for the program's life
};

// A read-only table of files sorted by path in byte order.
class EmbeddedTable {
 public:
  constexpr explicit EmbeddedTable(std::span<const EmbeddedFile> files) noexcept : files_(files) {}

  // The file whose path equals `path` once every "\" in it is read as "/";
  // case-sensitive, with no other normalising.
  std::optional<EmbeddedFile> get(std::string_view path) const;

  std::span<const EmbeddedFile> files() const noexcept { return files_; }

 private:
  std::span<const EmbeddedFile> files_;
};

// The MIME type for a file name by its extension (the text after the last "."
// of the last "/"-separated segment, letter case ignored; a leading "." is no
// extension); "application/octet-stream" when there is none or it is unknown.
std::string_view content_type_for(std::string_view path);

}  // namespace tovrin::core::http
