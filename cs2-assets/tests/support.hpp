// Test helpers: reading files, PNG pictures and the real test data folder.
#pragma once

#include <png.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "cs2-assets/bytes.hpp"
#include "cs2-assets/error.hpp"

namespace cs2_assets::test {

// The build has to define the macro as a path string, or this header does not compile.
inline std::filesystem::path testdata() { return TOVRIN_TESTDATA_DIR; }

// "ok", or the error's text.
template <typename T>
std::string err(const Result<T>& r) {
  return r ? std::string("ok") : r.error().text();
}

// Reads in binary mode so that bytes arrive unchanged. A file that cannot be opened gives empty
// Bytes, just like an empty file.
inline Bytes slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Pixels are packed row by row, four bytes each, so a 2x2 picture holds 16 bytes.
struct Picture {
  std::uint32_t width = 0, height = 0;
  Bytes rgba;
};

inline std::optional<Picture> read_png(const std::filesystem::path& p) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, p.c_str())) return std::nullopt;
  // Must be set before the size is computed, because PNG_IMAGE_SIZE depends on the format, and
  // libpng converts to it while reading.
  img.format = PNG_FORMAT_RGBA;
  Picture pic;
  pic.width = img.width;
  pic.height = img.height;
  pic.rgba.resize(PNG_IMAGE_SIZE(img));
  if (!png_image_finish_read(&img, nullptr, pic.rgba.data(), 0, nullptr)) return std::nullopt;
  return pic;
}

}  // namespace cs2_assets::test
