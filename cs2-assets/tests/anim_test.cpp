/*
 * Tests skeleton loading, clip decoding, sampling, pose composition and clip events. Most cases
 * build a small KV3 tree with the writer helpers and pass it either straight to the clip decoder
 * or through a complete resource, so container parsing is exercised too. The last test runs on
 * real game assets and is skipped when they are absent. Expected numbers follow from the ranges
 * and words set up in the helpers, so changing a helper changes the results of several tests.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/fakes/testdata.hpp"
#include "cs2-assets/anim/clips.hpp"
#include "cs2-assets/tests/support.hpp"
#include "cs2-assets/tests/writers.hpp"

namespace cs2_assets {
namespace {

using namespace test;

// Wraps the tree as the only block of a resource. The check is EXPECT because gtest's ASSERT
// macros need a function returning void.
Resource res_of(const kv3::Value& data) {
  auto r = Resource::parse(resource_bytes({{"DATA", kv3_bytes(data, 4, 0)}}));
  EXPECT_TRUE(r);
  return std::move(*r);
}

// Builds a transform in its stored order: translation, scale, then the quaternion with w last.
kv3::Value eight(float tx, float ty, float tz, float s, float qx, float qy, float qz, float qw) {
  return arr({d(tx), d(ty), d(tz), d(s), d(qx), d(qy), d(qz), d(qw)});
}

void near4(const std::array<float, 4>& a, const std::array<float, 4>& b, float eps = 1e-5f) {
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(a[k], b[k], eps) << k;
}

TEST(anim, skeleton_lists) {
  // Each list holds an entry of an unexpected kind. The integer bone name becomes an empty string,
  // parent 0.9 truncates to 0, and the text parent becomes -1. The first quaternion has length 2
  // and must come back normalised, while the empty pose entry gives the default transform.
  auto sk = Skeleton::load(res_of(obj({{"m_ID", s("skel")},
                                      {"m_boneIDs", arr({s("root"), s("hand"), i(3)})},
                                      {"m_parentIndices", arr({i(-1), d(0.9), s("x")})},
                                      {"m_parentSpaceReferencePose",
                                       arr({eight(1, 2, 3, 1, 0, 0, 0, 2), arr({}), eight(0, 0, 0, 2, 0, 0, 1, 0)})}})));
  ASSERT_TRUE(sk) << sk.error().text();
  EXPECT_EQ(sk->bones, (std::vector<std::string>{"root", "hand", ""}));
  EXPECT_EQ(sk->parents, (std::vector<std::int32_t>{-1, 0, -1}));
  EXPECT_EQ(sk->pose[0].rotation, (std::array<float, 4>{0, 0, 0, 1}));
  EXPECT_EQ(sk->pose[0].translation, (std::array<float, 3>{1, 2, 3}));
  EXPECT_EQ(sk->pose[1], Transform{});
  EXPECT_EQ(*sk->bone("hand"), 1u);
  EXPECT_FALSE(sk->bone("Hand"));
  // One bone with no parents is a mismatch, and a tree with no lists gets the same error rather
  // than an empty skeleton.
  EXPECT_EQ(Skeleton::load(res_of(obj({{"m_boneIDs", arr({s("a")})}}))).error().text(), "skeleton bone lists disagree");
  EXPECT_EQ(Skeleton::load(res_of(obj({}))).error().text(), "skeleton bone lists disagree");
  auto none = Resource::parse(resource_bytes({{"RED2", Bytes(4)}}));
  EXPECT_EQ(Skeleton::load(*none).error().text(), "skeleton DATA: no DATA block");
}

kv3::Value range(float start, float len) { return obj({{"m_flRangeStart", d(start)}, {"m_flRangeLength", d(len)}}); }

// A static part takes its constant: the rotation (0, 0, 0, 2), normalised to w = 1, or the start
// of its range, so a fully static track sits at translation (1, -1, 0). The Z range has length 0,
// which pins Z at 0 whatever word is read.
kv3::Value track(std::int64_t offset, bool rot_static, bool tr_static, bool scale_static) {
  return obj({{"m_nTrackReadOffset", i(offset)},
              {"m_bIsRotationStatic", b(rot_static)},
              {"m_bIsTranslationStatic", b(tr_static)},
              {"m_bIsScaleStatic", b(scale_static)},
              {"m_constantRotation", arr({d(0), d(0), d(0), d(2)})},
              {"m_translationRangeX", range(1, 2)},
              {"m_translationRangeY", range(-1, 4)},
              {"m_translationRangeZ", range(0, 0)},
              {"m_scaleRange", range(1, 1)}});
}

Bytes words(std::initializer_list<std::uint16_t> ws) {
  Out o;
  for (auto w : ws) o.u16(w);
  return o.b;
}

TEST(anim, clip_decoding) {
  // Frame 0 at word 0, frame 1 at word 7: rotation (3), translation (3), scale (1).
  kv3::Value v = obj({{"m_nNumFrames", i(2)},
                      {"m_flDuration", d(1)},
                      {"m_skeleton", s("skel")},
                      {"m_compressedPoseData", blob(words({0, 0, 0, 0, 65535, 0, 0, 0x7FFF, 0x7FFF, 0xFFFF, 65535, 0, 0, 65535}))},
                      {"m_compressedPoseOffsets", arr({i(0), i(7)})},
                      {"m_trackCompressionSettings", arr({track(0, false, false, false)})}});
  auto c = Clip::from_value("clip", v);
  ASSERT_TRUE(c) << c.error().text();
  ASSERT_EQ(c->frames.size(), 2u);
  const float k3 = 1 / std::sqrt(3.0f);
  // Three equal components beside a zero have unit length only at 1/sqrt(3) each.
  near4(c->frames[0][0].rotation, {0, -k3, -k3, -k3});
  // A word w maps to start + length * w / 65535. Words 0, 65535, 0 give x = 1, y = -1 + 4 = 3 and
  // z = 0.
  EXPECT_EQ(c->frames[0][0].translation, (std::array<float, 3>{1, 3, 0}));
  EXPECT_EQ(c->frames[0][0].scale, 1.0f);
  // Frame 1 has 65535 for X and for scale, so x = 1 + 2 = 3 and scale = 1 + 1 = 2.
  EXPECT_EQ(c->frames[1][0].translation[0], 3.0f);
  EXPECT_EQ(c->frames[1][0].scale, 2.0f);
  EXPECT_EQ(c->root_motion.size(), 1u);
  EXPECT_EQ(c->bone_count(), 1u);
  EXPECT_EQ(c->skeleton, "skel");

  // Static parts read no words; one frame whatever the declared count below 2.
  for (const kv3::Value& frames : {i(0), i(1), kv3::Value(), i(-5)}) {
    kv3::Value st = obj({{"m_nNumFrames", frames}, {"m_trackCompressionSettings", arr({track(0, true, true, true)})}});
    auto one = Clip::from_value("c", st);
    ASSERT_TRUE(one) << one.error().text();
    ASSERT_EQ(one->frames.size(), 1u);
    EXPECT_EQ(one->frames[0][0].rotation, (std::array<float, 4>{0, 0, 0, 1}));
    EXPECT_EQ(one->frames[0][0].translation, (std::array<float, 3>{1, -1, 0}));
  }
  // A moving rotation needs three words and only two are present.
  kv3::Value short_data = obj({{"m_compressedPoseData", blob(words({1, 2}))},
                               {"m_trackCompressionSettings", arr({track(0, false, true, true)})}});
  EXPECT_EQ(Clip::from_value("c", short_data).error().text(), "clip pose data too short");
  // A static track reads no words, so the data length can't bound the frame count; 2^40 frames
  // must be refused by another limit.
  kv3::Value huge = obj({{"m_nNumFrames", i(1ll << 40)}, {"m_trackCompressionSettings", arr({track(0, true, true, true)})}});
  EXPECT_FALSE(Clip::from_value("c", huge));

  // The top bit of w2 negates the rebuilt component; w0 and w1 pick its slot.
  kv3::Value slot = obj({{"m_compressedPoseData", blob(words({0x8000 | 16384, 16384, 0x8000 | 16384}))},
                         {"m_trackCompressionSettings", arr({track(0, false, true, true)})}});
  auto sc = Clip::from_value("c", slot);
  ASSERT_TRUE(sc);
  EXPECT_LT(sc->frames[0][0].rotation[2], 0.0f);  // slot 2 holds -d
}

TEST(anim, sampling_blending_and_composition) {
  Clip c;
  c.duration = 1;
  // Frame f sits at x = f, so a sampled x shows directly which frames were blended.
  for (int f = 0; f < 10; ++f) {
    Transform t;
    t.translation = {float(f), 0, 0};
    c.frames.push_back({t, t});
  }
  std::vector<Transform> out;
  // Ten frames span nine intervals: time 0.5 of 1 falls at 0.5 * 9 = 4.5, halfway between frames 4
  // and 5. The return value is the number of bones written.
  EXPECT_EQ(c.sample(0.5f, out), 2u);
  EXPECT_NEAR(out[0].translation[0], 4.5f, 1e-5);
  // Times outside the clip clamp to its first or last frame instead of wrapping.
  c.sample(-1, out);
  EXPECT_EQ(out[0].translation[0], 0.0f);
  c.sample(2, out);
  EXPECT_EQ(out[0].translation[0], 9.0f);
  // With one bone missing from the last frame, sampling there yields only the bones it has.
  c.frames[9].pop_back();
  EXPECT_EQ(c.sample(1, out), 1u);

  Transform q;
  q.rotation = anim::normalize({0.1f, 0.2f, 0.3f, 0.9f});
  // q and -q are the same rotation, yet their plain average is zero. The blend has to flip one
  // sign first to get q back.
  Transform neg = q;
  for (auto& x : neg.rotation) x = -x;
  near4(q.lerp(neg, 0.5f).rotation, q.rotation);

  // Bone 2's parent is not earlier than itself: it stays a root.
  Transform up;
  up.translation = {0, 0, 1};
  std::vector<Transform> ms;
  // Every bone moves 1 along Z from its parent. Bone 1 adds to bone 0 for 2, and bone 3 adds to
  // bone 1 for 3.
  anim::model_space({up, up, up, up}, {-1, 0, 5, 1}, ms);
  EXPECT_EQ(ms[1].translation, (std::array<float, 3>{0, 0, 2}));
  EXPECT_EQ(ms[2].translation, (std::array<float, 3>{0, 0, 1}));
  EXPECT_EQ(ms[3].translation, (std::array<float, 3>{0, 0, 3}));

  // A quarter turn about Z with scale 2: the matrix and its inverse.
  Transform t;
  t.rotation = {0, 0, std::sqrt(0.5f), std::sqrt(0.5f)};
  t.translation = {1, 2, 3};
  t.scale = 2;
  Mat4 m = t.matrix();
  // The matrix is column-major. The turn takes X to Y, so scale 2 appears at m[1]; it takes Y to
  // -X, so m[4] is -2; the translation starts at m[12].
  EXPECT_NEAR(m[0], 0, 1e-6);
  EXPECT_NEAR(m[1], 2, 1e-6);
  EXPECT_NEAR(m[4], -2, 1e-6);
  EXPECT_EQ(m[12], 1);
  Mat4 id = anim::multiply(m, anim::inverse(m));
  for (int k = 0; k < 16; ++k) EXPECT_NEAR(id[k], anim::kIdentity[k], 1e-5) << k;
}

TEST(anim, events_and_secondary) {
  kv3::Value good = obj({{"m_trackCompressionSettings", arr({})}});
  // The rotation isn't static but the blob is empty, so decoding this clip has to fail.
  kv3::Value bad = obj({{"m_compressedPoseData", blob({})}, {"m_trackCompressionSettings", arr({track(0, false, true, true)})}});
  kv3::Value data = obj({
      {"m_events", arr({obj({{"_class", s("CThrowEvent")}, {"m_name", s("throw")}, {"m_type", s("t")},
                             {"m_flStartTime", obj({{"m_flValue", d(0.25)}})}}),
                        obj({{"m_flStartTime", obj({{"m_flValue", d(-2)}})}}), s("x")})},
      {"m_secondaryAnimations", arr({good, bad, good})},
  });
  Resource r = res_of(data);
  auto ev = Clip::events(r);
  ASSERT_TRUE(ev);
  // Entries aren't dropped: the plain string still counts as an event, and the negative start time
  // is raised to 0.
  ASSERT_EQ(ev->size(), 3u);
  EXPECT_EQ((*ev)[0].class_name, "CThrowEvent");
  EXPECT_EQ((*ev)[0].name, "throw");
  EXPECT_EQ((*ev)[0].start, 0.25f);
  EXPECT_EQ((*ev)[1].start, 0.0f);
  // One undecodable clip between two good ones fails the whole list.
  EXPECT_EQ(Clip::secondary("c", r).error().text(), "clip pose data too short");
}

TEST(anim, real_cs2_skeleton_and_clips) {
  if (!std::filesystem::is_directory(testdata())) GTEST_SKIP() << tovrin::fakes::files::testdata_absent(testdata());
  auto sk = Resource::parse(slurp(testdata() / "resource/animation/cs2/ak47.vnmskel_c"));
  ASSERT_TRUE(sk);
  auto skel = Skeleton::load(*sk);
  ASSERT_TRUE(skel) << skel.error().text();
  EXPECT_EQ(skel->bones.size(), 8u);
  // Our model-space composition matches the model-space pose stored beside it.
  std::vector<Transform> ms;
  anim::model_space(skel->pose, skel->parents, ms);
  // The tree is kept in a local because the array pointer taken below points into it; a temporary
  // would leave that pointer dangling.
  const kv3::Value data = *sk->data();
  const auto* stored = data.get("m_modelSpaceReferencePose").array();
  ASSERT_TRUE(stored);
  for (std::size_t b = 0; b < ms.size(); ++b) {
    Transform want = anim::transform_from_eight((*stored)[b]);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(ms[b].translation[k], want.translation[k], 1e-3) << b;
  }
  for (const char* f : {"idle_ak.vnmclip_c", "shoot1_nova.vnmclip_c"}) {
    auto r = Resource::parse(slurp(testdata() / "resource/animation/cs2" / f));
    ASSERT_TRUE(r);
    auto clip = Clip::load(f, *r);
    ASSERT_TRUE(clip) << f << ": " << clip.error().text();
    EXPECT_GE(clip->frames.size(), 1u);
    EXPECT_GT(clip->bone_count(), 0u);
    for (const auto& t : clip->frames[0]) {
      float len = std::sqrt(t.rotation[0] * t.rotation[0] + t.rotation[1] * t.rotation[1] +
                            t.rotation[2] * t.rotation[2] + t.rotation[3] * t.rotation[3]);
      // Decoded rotations must be unit quaternions.
      EXPECT_NEAR(len, 1.0f, 1e-4) << f;
    }
    EXPECT_TRUE(Clip::secondary(f, *r)) << f;
    EXPECT_TRUE(Clip::events(*r)) << f;
  }
}

}  // namespace
}  // namespace cs2_assets
