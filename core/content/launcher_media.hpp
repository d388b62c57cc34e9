// The page code's media resolver of rendered content: the pictures and
// videos of a help page, course or lesson, looked up by id in the media
// list that came with that record.
#pragma once

#include <span>

#include "content/records.hpp"
#include "content/render.hpp"

namespace tovrin::core::content {

class LauncherMedia final : public tovrin::content::render::MediaUrls {
 public:
  // Holds a view of the list: it must outlive the resolver.
  explicit LauncherMedia(std::span<const tovrin::content::MediaRef> media) : media_(media) {}

  // The first picture with that id, at this program's "/media/{id}".
  std::optional<tovrin::content::render::ImageSrc> image(const common::Uuid& id) const override;
  // The first video with that id: its `url` as poster, its renditions in order.
  std::optional<tovrin::content::render::VideoSrc> video(const common::Uuid& id) const override;

 private:
  const tovrin::content::MediaRef* find(const common::Uuid& id, tovrin::content::MediaKind kind) const;

  std::span<const tovrin::content::MediaRef> media_;
};

}  // namespace tovrin::core::content
