// Pictures of the GPU tests kept beside the tests (tests/golden/*.png) and
// compared within a stated tolerance; TOVRIN_UPDATE_GOLDEN=1 writes them.
#pragma once

#include <gtest/gtest.h>

#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cs2-assets/tests/support.hpp"
#include "cs2-render/gpu/renderer.hpp"

namespace cs2_render::testing {

inline std::filesystem::path golden_dir() { return std::filesystem::path(TOVRIN_SOURCE_DIR) / "cs2-render/tests/golden"; }

inline std::optional<gpu::Frame> read_png(const std::filesystem::path& path) {
  auto picture = cs2_assets::test::read_png(path);
  if (!picture) return std::nullopt;
  return gpu::Frame{std::move(picture->rgba), picture->width, picture->height};
}

inline bool write_png(const gpu::Frame& f, const std::filesystem::path& path) {
  std::filesystem::create_directories(path.parent_path());
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = f.width;
  image.height = f.height;
  image.format = PNG_FORMAT_RGBA;
  return png_image_write_to_file(&image, path.c_str(), 0, f.pixels.data(), 0, nullptr) != 0;
}

// Side by side, in one row.
inline gpu::Frame contact_sheet(const std::vector<gpu::Frame>& frames) {
  gpu::Frame sheet;
  for (const gpu::Frame& f : frames) sheet.width += f.width;
  for (const gpu::Frame& f : frames) sheet.height = std::max(sheet.height, f.height);
  sheet.pixels.assign(std::size_t{sheet.width} * sheet.height * 4, 255);
  std::uint32_t x0 = 0;
  for (const gpu::Frame& f : frames) {
    for (std::uint32_t y = 0; y < f.height; ++y)
      std::copy_n(f.pixels.data() + std::size_t{y} * f.width * 4, std::size_t{f.width} * 4,
                  sheet.pixels.data() + (std::size_t{y} * sheet.width + x0) * 4);
    x0 += f.width;
  }
  return sheet;
}

// The stated tolerance: no channel off by more than 24, and at most 0.5 %
// of the pixels off by more than 6 in any channel.
inline void expect_matches(const gpu::Frame& got, const gpu::Frame& kept, const std::string& name) {
  ASSERT_EQ(got.width, kept.width) << name;
  ASSERT_EQ(got.height, kept.height) << name;
  std::size_t off = 0;
  int worst = 0;
  for (std::size_t i = 0; i < got.pixels.size(); i += 4) {
    int d = 0;
    for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(int(got.pixels[i + k]) - int(kept.pixels[i + k])));
    worst = std::max(worst, d);
    if (d > 6) ++off;
  }
  EXPECT_LE(worst, 24) << name;
  EXPECT_LE(off * 200, got.pixels.size() / 4) << name << ": " << off << " pixels off";
}

// Compares a picture with its kept one (written first when asked to).
inline void expect_golden(const gpu::Frame& frame, const std::string& name) {
  const std::filesystem::path kept = golden_dir() / (name + ".png");
  if (std::getenv("TOVRIN_UPDATE_GOLDEN")) {
    ASSERT_TRUE(write_png(frame, kept)) << kept;
  }
  auto want = read_png(kept);
  ASSERT_TRUE(want) << kept << " (TOVRIN_UPDATE_GOLDEN=1 writes it)";
  expect_matches(frame, *want, name);
}

}  // namespace cs2_render::testing
