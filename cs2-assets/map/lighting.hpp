// Post-processing settings (tone curve, exposure, colour-correction table)
// and the light colour helpers the scene renderer and entity reader use.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "cs2-assets/bytes.hpp"
#include "cs2-assets/resource/kv3_value.hpp"

namespace cs2_assets {

// A, B, C, D, E, F, W: shoulder, linear strength, linear angle, toe
// strength, toe numerator, toe denominator, white point.
using ToneCurve = std::array<float, 7>;
inline constexpr ToneCurve kDefaultCurve{0.15f, 0.5f, 0.1f, 0.2f, 0.02f, 0.3f, 4.0f};

struct PostProcess {
  std::uint32_t lut_size = 0;
  std::optional<Bytes> lut;
  ToneCurve curve = kDefaultCurve;
  float exposure = 1.0f;

  static PostProcess from_vpost(const kv3::Value& data);
};

struct PostVolume {
  std::string postprocessing;
  float min_exposure = 0.25f;
  float max_exposure = 8.0f;
  bool exposure_enabled = false;

  float exposure() const;
};

namespace lighting {
bool curve_is_sound(const ToneCurve& c);
float sane_exposure(float x);
std::array<float, 3> color_temperature(float kelvin);
// Bool, non-zero numbers (NaN included) are true; anything else false.
bool truth(const kv3::Value& v);
}  // namespace lighting

}  // namespace cs2_assets
