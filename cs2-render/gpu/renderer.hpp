// The GPU renderer of one scene: map, skinned models, view model, sprites
// and overlays uploaded to the device, drawn through the shadow, scene,
// water, view-model and composite passes and read back as a picture.
#pragma once

#include <cstdint>
#include <expected>
#include <memory>
#include <string>
#include <vector>

#include "cs2-render/camera.hpp"
#include "cs2-render/gpu/headless.hpp"
#include "cs2-render/gpu/vertex.hpp"
#include "cs2-render/pose/figure.hpp"

namespace cs2_render::load {
struct LoadedMap;
struct LoadedCharacter;
struct TexData;
}  // namespace cs2_render::load

namespace cs2_render::gpu {

struct FrameOptions {
  bool lighting = true;
  bool baked = false;
  bool occlusion = false;
  bool collision = false;
};

// RGBA, sRGB-encoded, rows top to bottom, no padding.
struct Frame {
  std::vector<std::uint8_t> pixels;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

struct ReadError {
  enum class Kind : std::uint8_t { NothingDrawn, DeviceWait, Mapping };
  Kind kind;
  std::string detail;
  std::string text() const;
};

using Matrices = std::vector<pose::Mat4>;
using Batches = std::vector<pose::SkinBatch>;

class Renderer {
 public:
  explicit Renderer(const Gpu& gpu);
  ~Renderer();
  Renderer(Renderer&&) noexcept;
  Renderer& operator=(Renderer&&) noexcept;

  void set_map(const load::LoadedMap& map);
  void set_skinned_model(const std::string& name, const load::LoadedCharacter& model);
  // Whether a model of that name was uploaded.
  bool remove_skinned_model(const std::string& name);
  void fill_figures(const Matrices& bones, const Batches& batches);
  void set_view_model(const Matrices& bones, const Batches& batches, float fov);
  void set_view_model_sprites(const std::string& texture, const std::vector<SpriteVertex>& vertices);
  void set_sprite_texture(const std::string& name, const load::TexData& texture);
  void set_overlay(const std::vector<OverlayVertex>& vertices);

  void render(const Camera& camera, std::uint32_t width, std::uint32_t height, float seconds,
              std::uint32_t samples, FrameOptions options);
  std::expected<Frame, ReadError> read();

  // Draw calls of the last frame's scene, water and view-model passes.
  std::uint32_t draw_count() const;
  // Capacity in matrices of the figures' bone buffer (0 before a fill).
  std::uint32_t figure_capacity() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace cs2_render::gpu
