/*
 * Checks the writing of rendered frames as JPEG files: their names, their format, their thumbnails
 * and what is left on disk after success or failure. Most tests make a gradient picture, write it
 * to a temporary folder and decode the file again to compare its header, tables and pixels. A
 * still is two files, the picture and its thumbnail, and counts as done only when both are there.
 * The expected values are worked out here, apart from the writer's code.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "cs2-render/scene/pictures.hpp"
#include "cs2-render/tests/jpeg_reader.hpp"
#include "tests/fakes/temp_dir.hpp"

namespace cs2_render::scene {
namespace {

namespace fs = std::filesystem;

using tovrin::fakes::files::read_text;
using tovrin::fakes::files::TempDir;
using cs2_render::testing::decode;
using cs2_render::testing::Header;

// A picture with a gradient, so every block has something to encode.
Frame gradient(std::uint32_t w, std::uint32_t h) {
  Frame f;
  f.width = w;
  f.height = h;
  f.pixels.resize(std::size_t{w} * h * 4);
  for (std::uint32_t y = 0; y < h; ++y)
    for (std::uint32_t x = 0; x < w; ++x) {
      std::uint8_t* p = f.pixels.data() + (std::size_t{y} * w + x) * 4;
      // Red runs from 0 at the left to 255 at the right, and green likewise from top to bottom.
      // The max keeps a picture one pixel wide or high from dividing by zero.
      p[0] = static_cast<std::uint8_t>(x * 255 / std::max(w - 1, 1u));
      p[1] = static_cast<std::uint8_t>(y * 255 / std::max(h - 1, 1u));
      p[2] = 128;
      p[3] = 255;
    }
  return f;
}

// The luminance table of the JPEG standard's Annex K, scaled by quality.
std::array<std::uint16_t, 64> annex_k_luma(int q) {
  static constexpr std::uint16_t k[64] = {
      16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
      14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
      18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
      49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
  // Quality 85 gives a scale of 30, so the first entry is (16 * 30 + 50) / 100 = 5; quality 70
  // gives 60 and 10. The clamp keeps entries from 1 to 255, as a divisor of 0 is not allowed. q
  // must be at least 1.
  const int scale = q < 50 ? 5000 / q : 200 - 2 * q;
  std::array<std::uint16_t, 64> out{};
  for (int i = 0; i < 64; ++i) out[i] = static_cast<std::uint16_t>(std::clamp((k[i] * scale + 50) / 100, 1, 255));
  return out;
}

TEST(pictures, names_of_frames_and_stills) {
  const fs::path out = "/jobs/7";
  // Numbers are padded to six digits, and longer ones are written whole, not cut.
  const std::pair<std::uint32_t, const char*> frames[] = {
      {0, "/jobs/7/gameplay/000000.jpg"}, {7, "/jobs/7/gameplay/000007.jpg"}, {1234567, "/jobs/7/gameplay/1234567.jpg"}};
  for (auto [n, want] : frames) EXPECT_EQ(frame_path(out, n), fs::path(want)) << n;
  EXPECT_EQ(still_paths(out, "poster"), std::pair(fs::path("/jobs/7/poster.jpg"), fs::path("/jobs/7/poster.thumb.jpg")));
}

TEST(pictures, files_are_baseline_jfif_420_with_the_quality_tables_and_no_part_left) {
  TempDir dir;
  const Frame still = gradient(1280, 720);
  ASSERT_TRUE(write_still(still, dir.path(), "poster"));
  const Frame clip = gradient(960, 540);
  // The folders "new" and "clip" do not exist yet, so this also checks that write_frame makes the
  // ones it needs.
  ASSERT_TRUE(write_frame(clip, dir.path() / "new" / "clip", 3));

  struct Case {
    fs::path file;
    std::uint32_t width, height;
    int quality;
  };
  const Case cases[] = {{dir.path() / "poster.jpg", 1280, 720, 85},
                        {dir.path() / "poster.thumb.jpg", 320, 180, 85},
                        {dir.path() / "new/clip/gameplay/000003.jpg", 960, 540, 70}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.string());
    const std::string bytes = read_text(c.file);
    ASSERT_GT(bytes.size(), 100u);
    EXPECT_EQ(bytes.substr(0, 2), std::string("\xFF\xD8", 2));
    const Header h = decode(bytes);
    ASSERT_TRUE(h.ok);
    EXPECT_TRUE(h.jfif);
    EXPECT_TRUE(h.baseline);
    EXPECT_FALSE(h.progressive);
    EXPECT_EQ(h.width, c.width);
    EXPECT_EQ(h.height, c.height);
    ASSERT_EQ(h.components, 3);
    // Luminance sampled 2 x 2 against 1 x 1 for the colour channels is what makes the file 4:2:0.
    EXPECT_EQ(h.sampling[0][0], 2);
    EXPECT_EQ(h.sampling[0][1], 2);
    EXPECT_EQ(h.sampling[1][0], 1);
    EXPECT_EQ(h.sampling[2][1], 1);
    EXPECT_EQ(h.luma, annex_k_luma(c.quality));
    // The picture survives the round trip: its top-right corner is red.
    const std::size_t corner = (std::size_t{c.width} - 4) * 3 + std::size_t{2} * c.width * 3;
    EXPECT_GT(h.pixels[corner], 230);
    EXPECT_LT(h.pixels[corner + 1], 30);
  }
  for (const auto& e : fs::recursive_directory_iterator(dir.path()))
    EXPECT_NE(e.path().extension(), ".part") << e.path();
  EXPECT_TRUE(still_done(dir.path(), "poster"));
}

TEST(pictures, a_too_wide_picture_fails_before_any_file_exists) {
  TempDir dir;
  Frame wide;
  // JPEG keeps width and height in 16 bits, so 65535 is the most a file can state.
  wide.width = 70000;
  wide.height = 1;
  wide.pixels.resize(std::size_t{70000} * 4);
  EXPECT_FALSE(write_jpeg(wide, dir.path() / "wide.jpg", 85));
  EXPECT_FALSE(write_frame(wide, dir.path(), 0));
  EXPECT_FALSE(write_still(wide, dir.path(), "wide"));
  // Folders may have been made by then, so only regular files count.
  for (const auto& e : fs::recursive_directory_iterator(dir.path()))
    EXPECT_FALSE(e.is_regular_file()) << e.path();
}

TEST(pictures, a_still_is_done_only_with_both_files) {
  TempDir dir;
  EXPECT_FALSE(still_done(dir.path(), "a"));
  std::ofstream(dir.path() / "a.jpg") << "x";
  EXPECT_FALSE(still_done(dir.path(), "a"));
  // A folder under the thumbnail's name must not pass for the file.
  fs::create_directory(dir.path() / "a.thumb.jpg");
  EXPECT_FALSE(still_done(dir.path(), "a"));
  fs::remove(dir.path() / "a.thumb.jpg");
  std::ofstream(dir.path() / "a.thumb.jpg") << "x";
  EXPECT_TRUE(still_done(dir.path(), "a"));
}

TEST(pictures, a_rewrite_replaces_the_file_whole) {
  TempDir dir;
  const fs::path file = dir.path() / "a.jpg";
  ASSERT_TRUE(write_jpeg(gradient(64, 32), file, 85));
  // The second picture swaps width and height, so the decoded width of 32 shows which of the two
  // is on disk.
  ASSERT_TRUE(write_jpeg(gradient(32, 64), file, 85));
  EXPECT_EQ(decode(read_text(file)).width, 32u);
  EXPECT_FALSE(fs::exists(dir.path() / "a.jpg.part"));
}

// Each thumbnail pixel is the rounded mean of its cell of the source.
TEST(pictures, thumbnail_averages_source_cells) {
  struct Case {
    std::uint32_t w, h, cell_w, cell_h;
  };
  for (const Case c : {Case{1280, 720, 4, 4}, Case{960, 540, 3, 3}}) {
    Frame f = gradient(c.w, c.h);
    const Frame t = thumbnail(f);
    ASSERT_EQ(t.width, 320u);
    ASSERT_EQ(t.height, 180u);
    // Each pair is row, then column: the first pixel, one inside, and the last of the 180 x 320
    // thumbnail.
    for (auto [i, j] : {std::pair{0u, 0u}, std::pair{91u, 17u}, std::pair{179u, 319u}}) {
      for (int k = 0; k < 4; ++k) {
        unsigned sum = 0;
        for (std::uint32_t y = i * c.cell_h; y < (i + 1) * c.cell_h; ++y)
          for (std::uint32_t x = j * c.cell_w; x < (j + 1) * c.cell_w; ++x) sum += f.pixels[(y * c.w + x) * 4 + k];
        const unsigned n = c.cell_w * c.cell_h;
        // Adding half the count before dividing rounds to the nearest: a sum of 40 over 16 pixels
        // is 2.5 and gives 48 / 16 = 3.
        EXPECT_EQ(t.pixels[(i * 320 + j) * 4 + k], (sum + n / 2) / n) << c.w << " " << i << "," << j;
      }
    }
  }
  // A small picture repeats its pixels: every cell holds at least one.
  Frame small = gradient(100, 50);
  const Frame t = thumbnail(small);
  EXPECT_EQ(t.pixels[0], small.pixels[0]);
  // The last thumbnail pixel must come from the last source pixel, column 99 of row 49.
  const std::size_t last = (std::size_t{179} * 320 + 319) * 4;
  EXPECT_EQ(t.pixels[last], small.pixels[(std::size_t{49} * 100 + 99) * 4]);
  EXPECT_EQ(t.pixels[last + 1], small.pixels[(std::size_t{49} * 100 + 99) * 4 + 1]);
  // A picture without rows gives transparent black.
  Frame empty;
  // The height stays 0, so there are no source pixels to average and the result has to be zeros.
  empty.width = 10;
  const Frame e = thumbnail(empty);
  EXPECT_TRUE(std::all_of(e.pixels.begin(), e.pixels.end(), [](std::uint8_t v) { return v == 0; }));
}

}  // namespace
}  // namespace cs2_render::scene
