// Animation skeletons and clips: compressed poses decoded into bone
// transforms, sampling, blending and model-space composition.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cs2-assets/error.hpp"
#include "cs2-assets/resource/kv3_value.hpp"
#include "cs2-assets/resource/resource.hpp"

namespace cs2_assets {

using Mat4 = std::array<float, 16>;  // column-major, translation in the fourth column

struct Transform {
  std::array<float, 4> rotation{0, 0, 0, 1};
  std::array<float, 3> translation{0, 0, 0};
  float scale = 1.0f;

  Transform lerp(const Transform& other, float t) const;
  Mat4 matrix() const;
  bool operator==(const Transform&) const = default;
};

namespace anim {

// Clips hold at most this many decoded transforms (frames x tracks).
inline constexpr std::uint64_t kMaxTransforms = 1u << 21;

void model_space(const std::vector<Transform>& local, const std::vector<std::int32_t>& parents,
                 std::vector<Transform>& out);
Transform compose(const Transform& parent, const Transform& local);
// A transform stored as eight numbers: translation, scale, rotation.
Transform transform_from_eight(const kv3::Value& v);
std::array<float, 4> normalize(std::array<float, 4> q);
Mat4 inverse(const Mat4& m);
Mat4 multiply(const Mat4& a, const Mat4& b);
inline constexpr Mat4 kIdentity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The readers' conversions of KV3 values.
float as_float(const kv3::Value& v);
bool as_flag(const kv3::Value& v);
std::string as_text(const kv3::Value& v);

}  // namespace anim

struct Skeleton {
  std::string id;
  std::vector<std::string> bones;
  std::vector<std::int32_t> parents;
  std::vector<Transform> pose;

  static Result<Skeleton> load(const Resource& res);
  std::optional<std::size_t> bone(std::string_view name) const;
};

struct ClipEvent {
  std::string class_name;
  std::string name;
  float start = 0;
};

struct Clip {
  std::string name;
  std::string skeleton;
  std::vector<std::vector<Transform>> frames;
  std::vector<Transform> root_motion;
  float duration = 0;
  bool additive = false;

  static Result<Clip> load(std::string_view name, const Resource& res);
  static Result<Clip> from_value(std::string_view name, const kv3::Value& v);
  static Result<std::vector<ClipEvent>> events(const Resource& res);
  static Result<std::vector<Clip>> secondary(std::string_view name, const Resource& res);

  std::size_t sample(float time, std::vector<Transform>& out) const;
  std::size_t bone_count() const { return frames.empty() ? 0 : frames[0].size(); }
};

}  // namespace cs2_assets
