// Content blocks as one HTML fragment for the help, course and lesson pages.
// Media are resolved through the caller's `MediaUrls`; the fragment's
// classes belong to the program's style sheet (cms-...).
#pragma once

#include "content/blocks.hpp"
#include "common/uuid.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tovrin::content::render {

struct ImageSrc {
  std::string src;
  std::string alt;
  std::optional<std::uint32_t> width;
  std::optional<std::uint32_t> height;
};

struct VideoSource {
  std::string quality;
  std::string url;
};

struct VideoSrc {
  std::optional<std::string> poster;
  std::vector<VideoSource> sources;
};

class MediaUrls {
 public:
  virtual ~MediaUrls() = default;
  virtual std::optional<ImageSrc> image(const Uuid& media_id) const = 0;
  virtual std::optional<VideoSrc> video(const Uuid& media_id) const = 0;
};

std::string render(std::span<const Block> blocks, const MediaUrls& media);

// Escapes " & ' < > for element content and double-quoted attributes.
std::string escape(std::string_view text);

// Appends <figcaption> when the caption has more than white space.
void caption_html(std::string& out, const std::optional<std::string>& caption);

}  // namespace tovrin::content::render
