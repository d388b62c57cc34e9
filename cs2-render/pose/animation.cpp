/*
 * Turns a character's movement into skinning matrices. locomotion chooses weighted clip layers,
 * Animator::pose samples and blends them on the shared skeleton and retargets the result to a rig,
 * AgentRig::bend adds the aim pitch to those local transforms in place, and AgentRig::skin
 * converts them to matrices. The calls must run in that order, since bend and skin work on the
 * rig's bones and not the skeleton's. Clips come through the animator's ClipCache, and its blend
 * buffers are reused between calls, so one Animator cannot pose from two threads at once.
 */
#include "cs2-render/pose/animation.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/log.hpp"

namespace cs2_render::pose {
namespace {

using cs2_assets::Transform;
using Quat = std::array<float, 4>;

// Product of quaternions stored x, y, z, w; the rotation b acts first, then a.
Quat mul(const Quat& a, const Quat& b) {
  return {a[3] * b[0] + a[0] * b[3] + a[1] * b[2] - a[2] * b[1], a[3] * b[1] - a[0] * b[2] + a[1] * b[3] + a[2] * b[0],
          a[3] * b[2] + a[0] * b[1] - a[1] * b[0] + a[2] * b[3], a[3] * b[3] - a[0] * b[0] - a[1] * b[1] - a[2] * b[2]};
}
// Equals the inverse only for a unit quaternion, which bend relies on.
Quat conj(const Quat& q) { return {-q[0], -q[1], -q[2], q[3]}; }

// The first model bone that follows the skeleton bone of that name.
std::optional<std::size_t> follower(const cs2_assets::Rig& rig, const cs2_assets::Skeleton& skeleton,
                                    std::string_view name) {
  const auto bone = skeleton.bone(name);
  if (!bone) return std::nullopt;
  for (std::size_t i = 0; i < rig.map.size(); ++i)
    if (rig.map[i] == *bone) return i;
  return std::nullopt;
}

}  // namespace

std::shared_ptr<const cs2_assets::Clip> ClipCache::get(const std::string& path) {
  if (auto it = clips_.find(path); it != clips_.end()) return it->second;
  std::shared_ptr<const cs2_assets::Clip> clip;
  if (files_) {
    auto loaded = cs2_assets::character::load_clip(*files_, path);
    if (loaded) clip = std::make_shared<const cs2_assets::Clip>(std::move(*loaded));
    else common::log::warn("cs2_render::pose::animation", "clip " + path + ": " + loaded.error().text());
  }
  // A null clip is stored too, so the next lookup returns early without another read or another
  // warning.
  clips_.emplace(path, clip);
  return clip;
}

Animator::Animator(cs2_assets::Skeleton skeleton, std::shared_ptr<const cs2_assets::GameFiles> files,
                   std::vector<std::string> clips)
    : skeleton_(std::move(skeleton)), clips_(std::move(clips)), cache_(std::move(files)) {}

bool Animator::has_clip(std::string_view path) const {
  // The search needs clips_ in ascending byte order, and the constructor keeps the list as given,
  // so the caller must sort it.
  return std::binary_search(clips_.begin(), clips_.end(), path, [](std::string_view a, std::string_view b) { return a < b; });
}

float Animator::duration(const std::string& path) {
  auto clip = cache_.get(path);
  // The floor lets callers divide by the duration or take a remainder with it.
  return clip ? std::max(clip->duration, 0.01f) : 0.01f;
}

void Animator::sample(const Layer& layer, std::vector<Transform>& out) {
  auto clip = cache_.get(layer.path);
  // A clip that is absent, additive or made for another bone count cannot stand as a full pose
  // here, so the skeleton's own pose is used instead.
  if (clip && clip->bone_count() == skeleton_.bones.size() && !clip->additive) {
    const float d = clip->duration;
    float t = 0;
    if (d > 0) {
      t = std::fmod(layer.time, d);
      // fmod keeps the sign of the time: -0.25 in a 1 second clip becomes 0.75.
      if (t < 0) t += d;
    }
    clip->sample(t, out);
    return;
  }
  out = skeleton_.pose;
}

void Animator::pose(const std::vector<Layer>& layers, const cs2_assets::Rig& rig, std::vector<Transform>& out) {
  float total = 0;
  for (const Layer& l : layers) {
    // Written as a negated comparison so that a NaN weight is skipped as well.
    if (!(l.weight > 0.0001f)) continue;
    if (total == 0) {
      sample(l, blend_);
      total = l.weight;
      continue;
    }
    sample(l, last_);
    total += l.weight;
    // A running mean: weights 1, 1, 2 give factors 1/2 and then 2/4, which leaves final shares of
    // 1/4, 1/4 and 1/2. The weights need not sum to 1.
    const float f = l.weight / total;
    const std::size_t n = std::min(blend_.size(), last_.size());
    for (std::size_t i = 0; i < n; ++i) blend_[i] = blend_[i].lerp(last_[i], f);
  }
  if (total == 0) blend_ = skeleton_.pose;
  rig.retarget(blend_, out);
}

std::string world_clip(std::string_view c, std::string_view name) {
  const std::string cat(c);
  return "animation/anims/world/" + cat + "/_default_" + cat + "/" + std::string(name) + "_" + cat + ".vnmclip";
}

std::vector<Layer> locomotion(Animator& animator, std::string_view category, const MoveState& m) {
  // Counter-clockwise in steps of 45 degrees from straight ahead, matching the sense of atan2; the
  // order must stay, because i0 and i1 index it.
  static constexpr std::string_view kDirections[8] = {"n", "nw", "w", "sw", "s", "se", "e", "ne"};
  const auto& v = m.velocity;
  const float speed = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  const float heading = std::atan2(v[1], v[0]) * 57.29578f - m.yaw;
  float rel = std::fmod(heading, 360.0f);
  // Adding 360 to a tiny negative angle can round to exactly 360; the remainder by 8 below then
  // brings index 8 back to 0.
  if (rel < 0) rel += 360;
  const float s = rel / 45;
  const float fl = std::floor(s);
  const std::uint64_t whole = fl <= 0 ? 0 : fl >= 1.8e19f ? std::numeric_limits<std::uint64_t>::max()
                                                          : static_cast<std::uint64_t>(fl);
  const std::size_t i0 = static_cast<std::size_t>(whole % 8), i1 = (i0 + 1) % 8;
  // Share of the second direction. At 60 degrees s is 1.33, so "nw" gets about 0.67 and "w" about
  // 0.33.
  const float f = s - std::trunc(s);
  // Idle fades out linearly up to a speed of 50: at 25, idle and movement each take half of a
  // stance's weight.
  const float move = std::min(1.0f, speed / 50);
  const std::string_view gait = speed < 150 ? "walk" : "run";

  std::vector<Layer> layers;
  const std::pair<bool, float> stances[2] = {{false, 1 - m.crouch}, {true, m.crouch}};
  for (const auto& [crouched, w] : stances) {
    if (w <= 0.001f) continue;
    const std::string idle = world_clip(category, crouched ? "idle_crouch" : "idle");
    layers.push_back({idle, std::fmod(m.time, animator.duration(idle)), (1 - move) * w});
    if (!(move > 0)) continue;
    const std::string_view moving = crouched ? std::string_view("crouch") : gait;
    const float reference = moving == "walk" ? 112.0f : moving == "run" ? 215.0f : 73.0f;
    for (const auto& [k, wd] : {std::pair{i0, 1 - f}, std::pair{i1, f}}) {
      std::string path = world_clip(category, std::string(moving) + "_" + std::string(kDirections[k]));
      // A direction missing from the clip list falls back to the forward clip of the same gait.
      if (!animator.has_clip(path)) path = world_clip(category, std::string(moving) + "_n");
      const float d = animator.duration(path);
      // Phase follows distance and not time, so the cycle stops when the character does. One cycle
      // spans reference * d units: a 0.8 second run clip spans 172, so 258 units are 1.5 cycles
      // and the phase is 0.4 seconds.
      const float cycles = m.distance / (reference * d);
      const float phase = d * (cycles - std::trunc(cycles));
      layers.push_back({path, phase, wd * w * move});
    }
  }
  return layers;
}

AgentRig::AgentRig(cs2_assets::Rig r, const cs2_assets::Skeleton& skeleton) : rig(std::move(r)) {
  // Uses the member rig, because the parameter r has already been moved from.
  anchor = follower(rig, skeleton, "wpn");
  // The three spine shares add up to the full pitch, and a bone the rig does not follow is left
  // out without its share going to the others.
  for (const auto& [name, share] : {std::pair<std::string_view, float>{"spine_1", 0.3f}, {"spine_2", 0.3f},
                                    {"spine_3", 0.4f}, {"wpnPivot", 1.0f}})
    if (auto b = follower(rig, skeleton, name)) aim.emplace_back(*b, share);
}

void AgentRig::bend(std::vector<Transform>& local, float pitch) const {
  if (std::fabs(pitch) < 0.1f || aim.empty()) return;
  std::vector<Transform> model;
  // One pass before the edits is enough. Every bend turns about the same model-space Y axis, so
  // turns made by ancestors commute with this one and the unbent parent rotation gives the same
  // result.
  cs2_assets::anim::model_space(local, rig.parents, model);
  for (const auto& [b, share] : aim) {
    const float a = share * pitch * 3.14159265358979f / 180.0f;
    const Quat q{0, std::sin(a / 2), 0, std::cos(a / 2)};
    // Identity stands for a bone without a parent.
    Quat p{0, 0, 0, 1};
    if (b < rig.parents.size()) {
      const std::int32_t parent = rig.parents[b];
      if (parent >= 0 && static_cast<std::size_t>(parent) < model.size()) p = model[static_cast<std::size_t>(parent)].rotation;
    }
    // conj(p) * q * p expresses the model-space turn in the parent's frame, where the local
    // rotation lives. A pitch of 30 degrees turns a bone with share 0.3 by 9 degrees.
    if (b < local.size())
      local[b].rotation = cs2_assets::anim::normalize(mul(mul(mul(conj(p), q), p), local[b].rotation));
  }
}

std::pair<std::vector<Mat4>, Mat4> AgentRig::skin(const std::vector<Transform>& local) const {
  std::vector<Transform> model;
  cs2_assets::anim::model_space(local, rig.parents, model);
  std::vector<Mat4> out;
  rig.skin_model_space(model, out);
  Mat4 a = kIdentity;
  // Without a weapon bone the anchor stays at the identity, which places the weapon at the model's
  // origin.
  if (anchor && *anchor < model.size()) a = model[*anchor].matrix();
  return {std::move(out), a};
}

std::vector<Mat4> rest_skin(const cs2_assets::Rig& rig, const cs2_assets::Skeleton& skeleton) {
  std::vector<Transform> local;
  rig.retarget(skeleton.pose, local);
  std::vector<Mat4> out;
  rig.skin(local, out);
  return out;
}

}  // namespace cs2_render::pose
