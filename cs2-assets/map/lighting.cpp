/*
 * Turns post-processing data into bounded tone curve, exposure and colour table settings, and
 * colour temperatures into RGB. PostProcess::from_vpost reads flags through truth, then has
 * curve_is_sound sample the finished curve through tone, and falls back to defaults where the
 * input is unusable. Exposures end up between 1/64 and 64 on each path, with 1 standing in for
 * values that are not finite.
 */
#include "cs2-assets/map/lighting.hpp"

#include <algorithm>
#include <cmath>

namespace cs2_assets {
namespace lighting {

bool truth(const kv3::Value& v) {
  switch (v.kind()) {
    case kv3::Kind::Bool: return *v.boolean();
    case kv3::Kind::Int: return std::get<std::int64_t>(v.v) != 0;
    case kv3::Kind::UInt: return std::get<std::uint64_t>(v.v) != 0;
    case kv3::Kind::Double: return std::get<double>(v.v) != 0.0;
    default: return false;
  }
}

namespace {
// Subtracting e / f makes the curve start at zero: at x = 0 the fraction is d * e / (d * f). The
// white point is not applied here, so callers divide by tone at w.
float tone(const ToneCurve& c, float x) {
  const float a = c[0], b = c[1], cc = c[2], d = c[3], e = c[4], f = c[5];
  return (x * (a * x + cc * b) + d * e) / (x * (a * x + b) + d * f) - e / f;
}
}  // namespace

bool curve_is_sound(const ToneCurve& c) {
  for (float x : c)
    if (!std::isfinite(x)) return false;
  const float a = c[0], b = c[1], cc = c[2], d = c[3], e = c[4], f = c[5], w = c[6];
  if (a < 0 || b < 0 || cc < 0 || e < 0 || !(d > 0) || !(f > 0) || !(w > 0)) return false;
  const float tw = tone(c, w);
  // The samples below are divided by tw, so a flat curve, such as one with a and b both zero, must
  // stop here.
  if (!std::isfinite(tw) || std::fabs(tw) < 1e-6f) return false;
  float prev = 0;
  // Takes 17 samples from 0 to w, which must stay within 0 to 1 and not fall, give or take
  // rounding. The middle one must exceed 0.01 to reject a nearly black curve; the default curve
  // gives about 0.69 there.
  for (int i = 0; i <= 16; ++i) {
    const float x = static_cast<float>(i) * w * 0.0625f;
    const float s = tone(c, x) / tw;
    if (!std::isfinite(s) || s < -0.0001f || s > 1.0001f) return false;
    if (i > 0 && s < prev - 1e-6f) return false;
    if (i == 8 && !(s > 0.01f)) return false;
    prev = s;
  }
  return true;
}

float sane_exposure(float x) {
  if (!std::isfinite(x)) return 1.0f;
  return std::min(64.0f, std::max(1.0f / 64.0f, x));
}

std::array<float, 3> color_temperature(float k) {
  // Works in hundreds of kelvin. The clamp keeps t at 10 or more, and a NaN input comes out as
  // 1000 K.
  const float t = std::min(40000.0f, std::max(1000.0f, k)) / 100.0f;
  float r = t <= 66 ? 255.0f : 329.69873046875f * std::pow(t - 60, -0.13320475816726685f);
  float g = t <= 66 ? 99.4708023071289f * std::log(t) - 161.11956787109375f
                    : 288.1221618652344f * std::pow(t - 60, -0.07551485300064087f);
  // The t <= 19 case also keeps log(t - 10) away from zero. At 1000 K the result is about (1,
  // 0.27, 0) after scaling; at 6600 K it is white.
  float b = t >= 66 ? 255.0f : t <= 19 ? 0.0f : 138.51773071289062f * std::log(t - 10) - 305.0447998046875f;
  std::array<float, 3> c{r, g, b};
  float top = 0;
  for (auto& x : c) {
    x = std::clamp(x, 0.0f, 255.0f) / 255.0f;
    if (!std::isnan(x)) top = std::max(top, x);
  }
  top = std::max(top, 1e-6f);
  for (auto& x : c) x /= top;
  return c;
}

}  // namespace lighting

PostProcess PostProcess::from_vpost(const kv3::Value& d) {
  PostProcess p;
  auto number = [](const kv3::Value& v, float def) { return v.is_number() ? v.as_float(def) : def; };
  if (lighting::truth(d.get("m_bHasTonemapParams"))) {
    const kv3::Value& t = d.get("m_toneMapParams");
    const char* keys[7] = {"m_flShoulderStrength", "m_flLinearStrength", "m_flLinearAngle", "m_flToeStrength",
                           "m_flToeNum", "m_flToeDenom", "m_flWhitePoint"};
    for (int k = 0; k < 7; ++k) p.curve[k] = number(t.get(keys[k]), kDefaultCurve[k]);
    const kv3::Value& bias = d.get("m_flExposureBias");
    // The bias is in powers of two: 1 doubles the exposure and -1 halves it.
    p.exposure = bias.is_number() ? std::exp2(bias.as_float(0.0f)) : 1.0f;
  }
  // One bad value discards the whole curve, since the seven numbers only make sense together.
  if (!lighting::curve_is_sound(p.curve)) p.curve = kDefaultCurve;
  p.exposure = std::isfinite(p.exposure) ? std::clamp(p.exposure, 1.0f / 64.0f, 64.0f) : 1.0f;
  if (lighting::truth(d.get("m_bHasColorCorrection"))) {
    const kv3::Value& dim = d.get("m_nColorCorrectionVolumeDim");
    const Bytes* blob = d.get("m_colorCorrectionVolumeData").blob();
    if (dim.is_number() && blob) {
      double n = 0;
      switch (dim.kind()) {
        case kv3::Kind::Bool: n = *dim.boolean() ? 1 : 0; break;
        case kv3::Kind::Int: n = static_cast<double>(std::get<std::int64_t>(dim.v)); break;
        case kv3::Kind::UInt: n = static_cast<double>(std::get<std::uint64_t>(dim.v)); break;
        default: n = std::get<double>(dim.v); break;
      }
      // NaN fails this test too. The cap bounds the size product at 64 * 64 * 64 * 4 = 1048576,
      // and a fractional n is truncated.
      if (n >= 2 && n <= 64) {
        const std::uint64_t e = static_cast<std::uint64_t>(n);
        // Four bytes per cell: a size of 32 needs exactly 131072 bytes. On a mismatch lut stays
        // empty and lut_size stays 0.
        if (blob->size() == e * e * e * 4) {
          p.lut = *blob;
          p.lut_size = static_cast<std::uint32_t>(e);
        }
      }
    }
  }
  return p;
}

float PostVolume::exposure() const {
  if (!exposure_enabled) return 1.0f;
  float v;
  // A NaN bound is ignored in favour of the other one; if both are NaN, v is NaN and the check
  // below returns 1. With two usable bounds the smaller wins, so the defaults 0.25 and 8 give
  // 0.25.
  if (std::isnan(min_exposure)) v = max_exposure;
  else if (std::isnan(max_exposure)) v = min_exposure;
  else v = std::min(min_exposure, max_exposure);
  if (!(v > 0) || !std::isfinite(v)) return 1.0f;
  return std::clamp(v, 1.0f / 64.0f, 64.0f);
}

}  // namespace cs2_assets
