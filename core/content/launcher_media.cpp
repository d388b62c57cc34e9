/*
 * Scans the list from the front at each lookup and copies the found record's fields into the
 * renderer's structures; no match gives nullopt.
 */
#include "core/content/launcher_media.hpp"

namespace tovrin::core::content {

namespace records = tovrin::content;
namespace render = tovrin::content::render;

// Kind and id must both match, so a video's id asked for as an image gives null. The pointer leads
// into the viewed list and lasts no longer than it.
const records::MediaRef* LauncherMedia::find(const common::Uuid& id, records::MediaKind kind) const {
  for (const auto& item : media_)
    if (item.kind == kind && item.id == id) return &item;
  return nullptr;
}

std::optional<render::ImageSrc> LauncherMedia::image(const common::Uuid& id) const {
  const auto* item = find(id, records::MediaKind::Image);
  if (!item) return std::nullopt;
  return render::ImageSrc{"/media/" + item->id.text(), item->alt, item->width, item->height};
}

std::optional<render::VideoSrc> LauncherMedia::video(const common::Uuid& id) const {
  const auto* item = find(id, records::MediaKind::Video);
  if (!item) return std::nullopt;
  render::VideoSrc out{item->url, {}};
  out.sources.reserve(item->sources.size());
  for (const auto& source : item->sources) out.sources.push_back({source.quality, source.url});
  return out;
}

}  // namespace tovrin::core::content
