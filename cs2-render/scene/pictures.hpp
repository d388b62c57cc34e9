// The picture files of a render job's output folder: stills with their
// thumbnails and numbered clip frames, JPEG-encoded and each brought into
// being by a rename, so readers never see half a file.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "cs2-render/gpu/renderer.hpp"

namespace cs2_render::scene {

using gpu::Frame;

struct IoError {
  std::string text;
};

inline constexpr std::uint8_t kStillQuality = 85;
inline constexpr std::uint8_t kFrameQuality = 70;

// "<out>/gameplay/<n>.jpg", n padded with zeros to six digits.
std::filesystem::path frame_path(const std::filesystem::path& out, std::uint32_t number);
// "<out>/<id>.jpg" and "<out>/<id>.thumb.jpg".
std::pair<std::filesystem::path, std::filesystem::path> still_paths(const std::filesystem::path& out,
                                                                    std::string_view id);
// Both files of the still exist as regular files.
bool still_done(const std::filesystem::path& out, std::string_view id);

// Baseline JFIF, 4:2:0, the standard tables scaled by the quality.
std::expected<std::string, IoError> encode_jpeg(const Frame& frame, std::uint8_t quality);
// Written to "<name>.part" beside the target, then renamed over it.
std::expected<void, IoError> write_jpeg(const Frame& frame, const std::filesystem::path& path, std::uint8_t quality);
// Creates the frame's folder when missing; quality 70.
std::expected<void, IoError> write_frame(const Frame& frame, const std::filesystem::path& out, std::uint32_t number);
// The picture, then its thumbnail, both at quality 85; the folder must exist.
std::expected<void, IoError> write_still(const Frame& frame, const std::filesystem::path& out, std::string_view id);

// A 320 x 180 picture, each pixel the rounded mean of its source cell.
Frame thumbnail(const Frame& frame);

}  // namespace cs2_render::scene
