/*
 * Reads animation skeletons and clips from key-value data and turns them into poses.
 * Clip::from_value unpacks the frames while loading, for main and secondary clips alike, so
 * Clip::sample has only to blend two neighbouring frames. Those poses are relative to the parent
 * bone; model_space chains them through compose, and Transform::matrix gives the form that
 * multiply and inverse work on. Quaternions are stored as x, y, z, w and matrices column by
 * column. Mismatched bone lists, truncated pose data and oversized clips are errors.
 */
#include "cs2-assets/anim/clips.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "common/try.hpp"

namespace cs2_assets {
namespace anim {

float as_float(const kv3::Value& v) { return v.as_float(0.0f); }

bool as_flag(const kv3::Value& v) {
  switch (v.kind()) {
    case kv3::Kind::Bool: return *v.boolean();
    case kv3::Kind::Int: return std::get<std::int64_t>(v.v) != 0;
    case kv3::Kind::UInt: return std::get<std::uint64_t>(v.v) != 0;
    case kv3::Kind::Double: return std::get<double>(v.v) != 0.0;  // NaN is true
    default: return false;
  }
}

std::string as_text(const kv3::Value& v) {
  const std::string* s = v.str();
  return s ? *s : std::string();
}

std::array<float, 4> normalize(std::array<float, 4> q) {
  float len = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
  // Written as a negation so that a NaN length is caught as well. A quaternion of zero or
  // non-finite length comes back unchanged instead of being divided.
  if (!(len > 0) || !std::isfinite(len)) return q;
  return {q[0] / len, q[1] / len, q[2] / len, q[3] / len};
}

// The order is translation, uniform scale, rotation: 1, 2, 3, 2, 0, 0, 0, 2 gives translation (1,
// 2, 3), scale 2 and the rotation (0, 0, 0, 1) after normalizing. A shorter list gives the default
// transform.
Transform transform_from_eight(const kv3::Value& v) {
  const auto* a = v.array();
  if (!a || a->size() < 8) return {};
  Transform t;
  t.translation = {as_float((*a)[0]), as_float((*a)[1]), as_float((*a)[2])};
  t.scale = as_float((*a)[3]);
  t.rotation = normalize({as_float((*a)[4]), as_float((*a)[5]), as_float((*a)[6]), as_float((*a)[7])});
  return t;
}

namespace {

// The quaternion product a * b, which turns by b first and then by a.
std::array<float, 4> qmul(const std::array<float, 4>& a, const std::array<float, 4>& b) {
  return {a[3] * b[0] + a[0] * b[3] + a[1] * b[2] - a[2] * b[1],
          a[3] * b[1] - a[0] * b[2] + a[1] * b[3] + a[2] * b[0],
          a[3] * b[2] + a[0] * b[1] - a[1] * b[0] + a[2] * b[3],
          a[3] * b[3] - a[0] * b[0] - a[1] * b[1] - a[2] * b[2]};
}

// Expects q to have unit length. For a quarter turn about z, q = (0, 0, 0.7071, 0.7071), the
// vector (1, 0, 0) gives c = (0, 0.7071, 0) and cc = (-0.5, 0, 0), so the result is (0, 1, 0).
std::array<float, 3> rotate(const std::array<float, 4>& q, const std::array<float, 3>& v) {
  // v + 2w(u x v) + 2 u x (u x v)
  const std::array<float, 3> u{q[0], q[1], q[2]};
  const float w = q[3];
  std::array<float, 3> c{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
  std::array<float, 3> cc{u[1] * c[2] - u[2] * c[1], u[2] * c[0] - u[0] * c[2], u[0] * c[1] - u[1] * c[0]};
  return {v[0] + 2 * (w * c[0] + cc[0]), v[1] + 2 * (w * c[1] + cc[1]), v[2] + 2 * (w * c[2] + cc[2])};
}

}  // namespace

// The local offset is scaled, then rotated, then moved by the parent; another order gives another
// place. With an unrotated parent at (10, 0, 0) of scale 2, a local offset of (1, 0, 0) lands at
// (12, 0, 0).
Transform compose(const Transform& parent, const Transform& local) {
  Transform t;
  t.rotation = normalize(qmul(parent.rotation, local.rotation));
  const std::array<float, 3> scaled{local.translation[0] * parent.scale, local.translation[1] * parent.scale,
                                    local.translation[2] * parent.scale};
  const auto r = rotate(parent.rotation, scaled);
  t.translation = {parent.translation[0] + r[0], parent.translation[1] + r[1], parent.translation[2] + r[2]};
  t.scale = parent.scale * local.scale;
  return t;
}

void model_space(const std::vector<Transform>& local, const std::vector<std::int32_t>& parents,
                 std::vector<Transform>& out) {
  out.clear();
  out.reserve(local.size());
  for (std::size_t i = 0; i < local.size(); ++i) {
    // One pass is enough because a parent's result must already be in out, so it has to stand
    // earlier in the list. A bone whose parent is negative, absent or not earlier is treated as a
    // root and keeps its local transform: with the parents {-1, 0, 5}, bone 2 is a root.
    if (i < parents.size() && parents[i] >= 0 && static_cast<std::size_t>(parents[i]) < i)
      out.push_back(compose(out[parents[i]], local[i]));
    else
      out.push_back(local[i]);
  }
}

// Row rr of column c is at c * 4 + rr. The product applies b first and then a, so the order of the
// arguments matters.
Mat4 multiply(const Mat4& a, const Mat4& b) {
  Mat4 r{};
  for (int c = 0; c < 4; ++c)
    for (int rr = 0; rr < 4; ++rr) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += a[k * 4 + rr] * b[c * 4 + k];
      r[c * 4 + rr] = s;
    }
  return r;
}

Mat4 inverse(const Mat4& m) {
  // Cofactor expansion of a general 4x4 matrix.
  Mat4 inv;
  inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] + m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
  inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] - m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
  inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] + m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
  inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] - m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
  inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] - m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
  inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] + m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
  inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] - m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
  inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] + m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
  inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] + m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
  inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] - m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
  inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] + m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
  inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] - m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
  inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] - m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
  inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] + m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
  inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] - m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
  inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] + m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
  // Until the division below, inv holds the adjugate, so the determinant comes from the first row
  // of products already at hand.
  float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
  // A matrix that can't be inverted gives the identity, which a caller can't tell from a real
  // inverse of the identity.
  if (det == 0 || !std::isfinite(det)) return kIdentity;
  for (auto& x : inv) x /= det;
  return inv;
}

}  // namespace anim

Transform Transform::lerp(const Transform& b, float t) const {
  Transform r;
  float dot = rotation[0] * b.rotation[0] + rotation[1] * b.rotation[1] + rotation[2] * b.rotation[2] +
              rotation[3] * b.rotation[3];
  // q and -q are the same rotation, so b is negated when the two point apart and the blend takes
  // the shorter way. Without this, halfway from (0, 0, 0, 1) to (0, 0, 0, -1) would be all zeros.
  // t is not clamped here.
  const float sign = dot < 0 ? -1.0f : 1.0f;
  for (int k = 0; k < 4; ++k) r.rotation[k] = rotation[k] * (1 - t) + sign * b.rotation[k] * t;
  // A linear mix of unit quaternions falls short of unit length between its ends: about 0.71
  // halfway when their dot product is 0.
  r.rotation = anim::normalize(anim::normalize(r.rotation));
  for (int k = 0; k < 3; ++k) r.translation[k] = translation[k] + (b.translation[k] - translation[k]) * t;
  r.scale = scale + (b.scale - scale) * t;
  return r;
}

// Expects a unit rotation. The scale multiplies the three rotation columns but not the
// translation, and the bottom row stays 0, 0, 0, 1. Without rotation and with scale 2, the
// diagonal is 2, 2, 2, 1.
Mat4 Transform::matrix() const {
  const float x = rotation[0], y = rotation[1], z = rotation[2], w = rotation[3];
  const float s = scale;
  Mat4 m{};
  m[0] = (1 - 2 * (y * y + z * z)) * s;
  m[1] = (2 * (x * y + z * w)) * s;
  m[2] = (2 * (x * z - y * w)) * s;
  m[4] = (2 * (x * y - z * w)) * s;
  m[5] = (1 - 2 * (x * x + z * z)) * s;
  m[6] = (2 * (y * z + x * w)) * s;
  m[8] = (2 * (x * z + y * w)) * s;
  m[9] = (2 * (y * z - x * w)) * s;
  m[10] = (1 - 2 * (x * x + y * y)) * s;
  m[12] = translation[0];
  m[13] = translation[1];
  m[14] = translation[2];
  m[15] = 1;
  return m;
}

Result<Skeleton> Skeleton::load(const Resource& res) {
  auto data = res.data();
  if (!data) return std::unexpected(std::move(data).error().context("skeleton DATA"));
  Skeleton s;
  if (const auto* a = data->get("m_boneIDs").array())
    for (const auto& e : *a) s.bones.push_back(anim::as_text(e));
  // An entry that isn't a number still takes its place, as -1, so later parents stay beside their
  // bones; model_space reads -1 as a root.
  if (const auto* a = data->get("m_parentIndices").array())
    for (const auto& e : *a) s.parents.push_back(e.is_number() ? static_cast<std::int32_t>(e.as_int()) : -1);
  if (const auto* a = data->get("m_parentSpaceReferencePose").array())
    for (const auto& e : *a) s.pose.push_back(anim::transform_from_eight(e));
  // The three lists are parallel and indexed by bone, so different lengths would pair a bone with
  // the wrong parent or pose.
  if (s.bones.empty() || s.bones.size() != s.parents.size() || s.bones.size() != s.pose.size())
    return fail("skeleton bone lists disagree");
  s.id = anim::as_text(data->get("m_ID"));
  return s;
}

// A linear, exact search; the first of two equal names wins. Rig::make runs it for each model
// bone.
std::optional<std::size_t> Skeleton::bone(std::string_view name) const {
  for (std::size_t i = 0; i < bones.size(); ++i)
    if (bones[i] == name) return i;
  return std::nullopt;
}

namespace {

float range_start(const kv3::Value& r) { return anim::as_float(r.get("m_flRangeStart")); }
float range_length(const kv3::Value& r) { return anim::as_float(r.get("m_flRangeLength")); }

// Unpacks a quaternion from three words. The low 15 bits of each hold one component; the fourth,
// d, follows from the unit length. The top bit of w2 is the sign of d, and the top bits of w0 and
// w1 say where d belongs.
std::array<float, 4> rotation_words(std::uint16_t w0, std::uint16_t w1, std::uint16_t w2) {
  const float k = std::bit_cast<float>(0x3835065Du);
  const float m = std::bit_cast<float>(0xBF3504F3u);
  const float a = static_cast<float>(w0 & 0x7FFF) * k + m;
  const float b = static_cast<float>(w1 & 0x7FFF) * k + m;
  const float c = static_cast<float>(w2 & 0x7FFF) * k + m;
  // Rounding can bring the squares to slightly more than 1; without the max, the root would be
  // NaN.
  float d = std::sqrt(std::max(0.0f, 1 - a * a - b * b - c * c));
  if (w2 & 0x8000) d = -d;
  // Ranges from 0 to 3 and is the position of d. With the top bit set in w0 and clear in w1 it is
  // 2, so d becomes the z component.
  const int i = 2 * (w0 >> 15) + (w1 >> 15);
  std::array<float, 4> q;
  switch (i) {
    case 0: q = {d, a, b, c}; break;
    case 1: q = {a, d, b, c}; break;
    case 2: q = {a, b, d, c}; break;
    default: q = {a, b, c, d}; break;
  }
  return anim::normalize(q);
}

}  // namespace

Result<Clip> Clip::from_value(std::string_view name, const kv3::Value& v) {
  Clip clip;
  clip.name = std::string(name);
  const std::int64_t declared = v.get("m_nNumFrames").as_int();
  // A declared count below two, negative ones included, becomes one frame, so the cast can't turn
  // a negative number into a huge count.
  const std::uint64_t frame_count = declared < 2 ? 1 : static_cast<std::uint64_t>(declared);
  std::vector<std::uint16_t> words;
  // Copied into 16-bit words because the blob's bytes needn't be aligned for them. An odd last
  // byte is dropped: 7 bytes give 3 words.
  if (const Bytes* blob = v.get("m_compressedPoseData").blob(); blob && blob->size() >= 2) {
    words.resize(blob->size() / 2);
    std::memcpy(words.data(), blob->data(), words.size() * 2);
  }
  std::vector<std::int64_t> offsets;
  if (const auto* a = v.get("m_compressedPoseOffsets").array())
    for (const auto& e : *a) offsets.push_back(e.as_int());
  const auto* tracks = v.get("m_trackCompressionSettings").array();
  const std::uint64_t track_count = tracks ? tracks->size() : 0;
  // Divides the limit instead of multiplying the counts, as the product could overflow. Were the
  // limit 1000, 300 tracks would allow 1000 / 300 = 3 frames. This must run before the reserve
  // calls, whose sizes come from the data.
  if (track_count != 0 && frame_count > anim::kMaxTransforms / track_count)
    return fail("clip of " + std::to_string(frame_count) + " frames and " + std::to_string(track_count) +
                " tracks is too large");
  // Without tracks the test above is skipped, so the frame count is bounded by itself.
  if (frame_count > anim::kMaxTransforms) return fail("clip of " + std::to_string(frame_count) + " frames is too large");
  clip.frames.reserve(frame_count);
  for (std::uint64_t f = 0; f < frame_count; ++f) {
    std::vector<Transform> frame;
    if (tracks) {
      frame.reserve(track_count);
      // Offsets count 16-bit words, not bytes. A frame without an entry starts from word 0.
      const std::int64_t base = f < offsets.size() ? offsets[f] : 0;
      for (const auto& t : *tracks) {
        std::int64_t p = t.get("m_nTrackReadOffset").as_int();
        // Tested before the addition, because signed overflow is undefined in C++.
        if ((base > 0 && p > INT64_MAX - base) || (base < 0 && p < INT64_MIN - base)) return fail("clip pose data too short");
        p += base;
        // Refuses positions before or past the pose data. A float holds any 16-bit number exactly,
        // so the rotation code can cast the result back without loss.
        auto word = [&](std::int64_t at) -> Result<float> {
          if (at < 0 || static_cast<std::uint64_t>(at) >= words.size()) return fail("clip pose data too short");
          return static_cast<float>(words[at]);
        };
        Transform tr;
        // A static part takes no words, so p moves on only past stored ones, in the order
        // rotation, translation, scale. With p at 10 and nothing static, rotation uses 10 to 12,
        // translation 13 to 15 and scale 16.
        if (anim::as_flag(t.get("m_bIsRotationStatic"))) {
          const auto* c = t.get("m_constantRotation").array();
          // A constant of another length is ignored and the default rotation stays.
          if (c && c->size() == 4)
            tr.rotation = anim::normalize({anim::as_float((*c)[0]), anim::as_float((*c)[1]), anim::as_float((*c)[2]),
                                           anim::as_float((*c)[3])});
        } else {
          const float w0 = TRY(word(p)), w1 = TRY(word(p + 1)), w2 = TRY(word(p + 2));
          tr.rotation = rotation_words(static_cast<std::uint16_t>(w0), static_cast<std::uint16_t>(w1),
                                       static_cast<std::uint16_t>(w2));
          p += 3;
        }
        const kv3::Value* ranges[3] = {&t.get("m_translationRangeX"), &t.get("m_translationRangeY"),
                                       &t.get("m_translationRangeZ")};
        if (anim::as_flag(t.get("m_bIsTranslationStatic"))) {
          for (int k = 0; k < 3; ++k) tr.translation[k] = range_start(*ranges[k]);
        } else {
          // Maps a word from 0..65535 onto the track's range: with start -1 and length 2, word 0
          // gives -1 and word 65535 gives 1.
          for (int k = 0; k < 3; ++k)
            tr.translation[k] = range_start(*ranges[k]) + (TRY(word(p + k)) / 65535.0f) * range_length(*ranges[k]);
          p += 3;
        }
        const kv3::Value& sr = t.get("m_scaleRange");
        if (anim::as_flag(t.get("m_bIsScaleStatic"))) tr.scale = range_start(sr);
        else tr.scale = range_start(sr) + (TRY(word(p)) / 65535.0f) * range_length(sr);
        frame.push_back(tr);
      }
    }
    clip.frames.push_back(std::move(frame));
  }
  if (const auto* rm = v.get("m_rootMotion").get("m_transforms").array())
    for (const auto& e : *rm) clip.root_motion.push_back(anim::transform_from_eight(e));
  // Keeps at least one entry, so root motion can be read without a test for an empty list.
  if (clip.root_motion.empty()) clip.root_motion.push_back(Transform{});
  clip.skeleton = anim::as_text(v.get("m_skeleton"));
  const float d = anim::as_float(v.get("m_flDuration"));
  // A negative or NaN duration becomes 0, which makes sample stay on the first frame.
  clip.duration = d > 0 ? d : 0;
  clip.additive = anim::as_flag(v.get("m_bIsAdditive"));
  return clip;
}

Result<Clip> Clip::load(std::string_view name, const Resource& res) {
  auto data = res.data();
  if (!data) return std::unexpected(std::move(data).error().context("clip DATA"));
  return from_value(name, *data);
}

Result<std::vector<ClipEvent>> Clip::events(const Resource& res) {
  auto data = res.data();
  if (!data) return std::unexpected(std::move(data).error().context("clip DATA"));
  std::vector<ClipEvent> out;
  if (const auto* a = data->get("m_events").array()) {
    for (const auto& e : *a) {
      ClipEvent ev;
      ev.class_name = anim::as_text(e.get("_class"));
      // The first of these keys that holds text gives the name, so their order matters.
      for (const char* k : {"m_ID", "m_name", "m_type"})
        if (const std::string* s = e.get(k).str()) {
          ev.name = *s;
          break;
        }
      const kv3::Value& st = e.get("m_flStartTime");
      // A start time in another form leaves the event's default; negative and NaN values become 0.
      if (st.object() && st.get("m_flValue").is_number()) {
        float f = anim::as_float(st.get("m_flValue"));
        ev.start = f > 0 ? f : 0;
      }
      out.push_back(std::move(ev));
    }
  }
  return out;
}

// The clips share the name passed in, and one that fails to unpack fails the whole list.
Result<std::vector<Clip>> Clip::secondary(std::string_view name, const Resource& res) {
  auto data = res.data();
  if (!data) return std::unexpected(std::move(data).error().context("clip DATA"));
  std::vector<Clip> out;
  if (const auto* a = data->get("m_secondaryAnimations").array())
    for (const auto& e : *a) out.push_back(TRY(from_value(name, e)));
  return out;
}

std::size_t Clip::sample(float t, std::vector<Transform>& out) const {
  out.clear();
  if (frames.empty()) return 0;
  const std::size_t n = frames.size();
  std::size_t i = 0, j = 0;
  float u = 0;
  // With a single frame or no duration, i, j and u stay 0 and the first frame is returned as it
  // is, which also avoids dividing by zero.
  if (n > 1 && duration > 0) {
    t = std::clamp(t, 0.0f, duration);
    // NaN passes through clamp, as its comparisons are false, and converting it to an integer
    // below would be undefined.
    if (std::isnan(t)) t = 0;
    // Frames are spread evenly, the last one at the full duration. With 5 frames over 2 seconds, t
    // = 0.75 gives s = 1.5, so frames 1 and 2 are mixed half and half. At t = 2, s is 4 and both i
    // and j are the last frame.
    const float s = static_cast<float>(n - 1) * (t / duration);
    i = std::min<std::size_t>(static_cast<std::size_t>(s), n - 1);
    u = s - static_cast<float>(i);
    j = std::min(i + 1, n - 1);
  }
  const std::size_t count = std::min(frames[i].size(), frames[j].size());
  for (std::size_t k = 0; k < count; ++k) out.push_back(frames[i][k].lerp(frames[j][k], u));
  return count;
}

}  // namespace cs2_assets
