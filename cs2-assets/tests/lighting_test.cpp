/*
 * Checks how post-processing values, exposure and light colour are derived from key values, and
 * what replaces them when the input is unusable. Two tests build their input in memory. The last
 * one reads a compiled resource from the test data directory, skips itself when that is absent,
 * and so checks only ranges and sizes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/fakes/testdata.hpp"
#include "cs2-assets/map/lighting.hpp"
#include "cs2-assets/resource/resource.hpp"
#include "cs2-assets/tests/support.hpp"
#include "cs2-assets/tests/writers.hpp"

namespace cs2_assets {
namespace {

using namespace test;

TEST(lighting, post_processing_values) {
  PostProcess none = PostProcess::from_vpost(s("x"));
  EXPECT_EQ(none.curve, kDefaultCurve);
  EXPECT_EQ(none.exposure, 1.0f);
  EXPECT_FALSE(none.lut);
  EXPECT_EQ(PostProcess::from_vpost(obj({{"m_bHasTonemapParams", b(false)}, {"m_flExposureBias", i(3)}})).exposure, 1.0f);
  // Exposure is two to the power of the bias, held to 1/64..64: bias 10 would give 1024 and stops
  // at 64, while bias 1 gives 2.
  EXPECT_EQ(PostProcess::from_vpost(obj({{"m_bHasTonemapParams", b(true)}, {"m_flExposureBias", i(10)}})).exposure, 64.0f);
  EXPECT_EQ(PostProcess::from_vpost(obj({{"m_bHasTonemapParams", i(1)}, {"m_flExposureBias", d(-10)}})).exposure, 1.0f / 64);
  EXPECT_EQ(PostProcess::from_vpost(obj({{"m_bHasTonemapParams", b(true)}, {"m_flExposureBias", d(1)}})).exposure, 2.0f);
  // One zero in either member rejects the whole curve, so the usable shoulder strength of 0.3 is
  // dropped as well.
  for (const char* bad : {"m_flToeStrength", "m_flWhitePoint"}) {
    auto p = PostProcess::from_vpost(obj({{"m_bHasTonemapParams", b(true)},
                                          {"m_toneMapParams", obj({{bad, d(0)}, {"m_flShoulderStrength", d(0.3)}})}}));
    EXPECT_EQ(p.curve, kDefaultCurve) << bad;
  }
  auto good = PostProcess::from_vpost(obj({{"m_bHasTonemapParams", b(true)}, {"m_toneMapParams", obj({{"m_flShoulderStrength", d(0.22)}})}}));
  EXPECT_EQ(good.curve[0], 0.22f);
  EXPECT_FALSE(lighting::curve_is_sound({-0.1f, 0.5f, 0.1f, 0.2f, 0.02f, 0.3f, 4.0f}));

  // The blob holds 32 * 32 * 32 * 4 = 131072 bytes, an exact fit for 32, and 32.9 truncates to 32.
  // Size 1 has ample data, so its refusal comes from the size itself.
  const std::pair<kv3::Value, bool> dims[] = {{i(32), true}, {d(32.9), true}, {i(65), false}, {i(1), false}};
  for (const auto& [dim, ok] : dims) {
    auto p = PostProcess::from_vpost(obj({{"m_bHasColorCorrection", b(true)}, {"m_nColorCorrectionVolumeDim", dim},
                                          {"m_colorCorrectionVolumeData", blob(Bytes(131072, 7))}}));
    EXPECT_EQ(p.lut.has_value(), ok);
    if (ok) {
      EXPECT_EQ(p.lut_size, 32u);
    }
  }
}

TEST(lighting, exposure_and_temperature) {
  // Infinity becomes the neutral 1, not the upper limit of 64 that a large finite value gets.
  EXPECT_EQ(lighting::sane_exposure(INFINITY), 1.0f);
  EXPECT_EQ(lighting::sane_exposure(1000), 64.0f);
  EXPECT_EQ(lighting::sane_exposure(0), 1.0f / 64);
  EXPECT_EQ(lighting::sane_exposure(NAN), 1.0f);
  PostVolume v;
  v.exposure_enabled = true;
  EXPECT_EQ(v.exposure(), 0.25f);
  v.min_exposure = 0;
  // A minimum of 0 yields 1 rather than 0.
  EXPECT_EQ(v.exposure(), 1.0f);
  v.exposure_enabled = false;
  v.min_exposure = 2;
  EXPECT_EQ(v.exposure(), 1.0f);
  EXPECT_EQ(lighting::color_temperature(6600), (std::array<float, 3>{1, 1, 1}));
  EXPECT_EQ(lighting::color_temperature(500), lighting::color_temperature(1000));
  EXPECT_EQ(lighting::color_temperature(100000), lighting::color_temperature(40000));
  auto warm = lighting::color_temperature(2000);
  EXPECT_EQ(warm[0], 1.0f);
  EXPECT_LT(warm[2], warm[1]);
}

TEST(lighting, real_post_processing_files) {
  if (!std::filesystem::is_directory(testdata())) GTEST_SKIP() << tovrin::fakes::files::testdata_absent(testdata());
  auto r = Resource::parse(slurp(testdata() / "resource/other/cs2/ze_biohazard2_sewer_004_kv3_v5_uncompressed_blocks.vpost_c"));
  ASSERT_TRUE(r);
  auto d = r->data();
  ASSERT_TRUE(d) << d.error().text();
  PostProcess p = PostProcess::from_vpost(*d);
  EXPECT_TRUE(lighting::curve_is_sound(p.curve));
  EXPECT_GE(p.exposure, 1.0f / 64);
  if (p.lut) {
    // Four bytes for each cell of a cube with side lut_size.
    EXPECT_EQ(p.lut->size(), std::size_t{p.lut_size} * p.lut_size * p.lut_size * 4);
  }
}

}  // namespace
}  // namespace cs2_assets
