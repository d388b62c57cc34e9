// Compiled textures: the binary texture header at the start of the DATA
// block, mip levels after it, conversion to RGBA8, embedded PNG pictures
// and sprite-sheet tables.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cs2-assets/bytes.hpp"
#include "cs2-assets/error.hpp"
#include "cs2-assets/resource/resource.hpp"

namespace cs2_assets {

struct Format {
  enum Kind : std::uint8_t { Dxt1, Dxt5, Rgba8, Bgra8, Bc7, Bc4, Bc5, Bc6h, Other } kind = Other;
  std::uint8_t code = 0;

  static Format from_code(std::uint8_t code);
  std::string name() const;
  bool operator==(const Format&) const = default;
};

struct Image {
  std::vector<Bytes> levels;
  std::array<float, 4> reflectivity{};
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t first_level = 0;
  std::uint32_t faces = 1;
  Format format;
  bool low_flag_bits = false;

  std::pair<std::uint32_t, std::uint32_t> level_size(std::uint32_t level) const;
  Result<Bytes> to_rgba(std::uint32_t level) const;
};

namespace texture {

// The largest decoded level accepted (bytes).
inline constexpr std::uint64_t kMaxLevelBytes = 256ull << 20;

Result<Image> read_faces(const Resource& res, std::uint32_t max_size, bool cube);
inline Result<Image> read(const Resource& res, std::uint32_t max_size) { return read_faces(res, max_size, false); }
inline Result<Image> read_cube(const Resource& res, std::uint32_t max_size) { return read_faces(res, max_size, true); }
Result<std::optional<Bytes>> embedded_png(const Resource& res);
using Rect = std::array<float, 4>;
Result<std::vector<std::vector<Rect>>> sheet(const Resource& res);

}  // namespace texture
}  // namespace cs2_assets
