// The number forms of the simulation: the roundings written into compiled
// steps, the angle wrap and the bounded counts of samples along a line.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace cs2_render::sim {

// Hundredths with ties to even; a negative zero comes out as zero.
inline double round2(double v) {
  const double r = std::nearbyint(v * 100) / 100;
  return r == 0 ? 0.0 : r;
}

// Ten-thousandths with ties away from zero, as waits are written.
inline double round4(double v) {
  const double r = std::round(v * 10000) / 10000;
  return r == 0 ? 0.0 : r;
}

// Whole microseconds, ties away from zero.
inline double round_micro(double v) { return std::round(v * 1000000) / 1000000; }

// Into [-180, 180): the remainder keeps the sign of x + 180.
inline double wrap_deg(double x) {
  double r = std::fmod(x + 180, 360.0);
  if (r < 0) r += 360;
  return r - 180;
}
inline float wrap_deg(float x) {
  float r = std::fmod(x + 180.0f, 360.0f);
  if (r < 0) r += 360.0f;
  return r - 180.0f;
}

// Samples along one line or segment are bounded, so that a point written
// millions of units away cannot make a list that exhausts memory; past the
// bound the samples are simply spaced wider.
inline constexpr std::uint64_t kMaxLineSamples = 1u << 16;

// ceil(x), at least 1 and at most kMaxLineSamples; NaN gives 1.
inline std::uint64_t sample_count(double x) {
  const double n = std::ceil(x);
  if (!(n > 1)) return 1;
  if (n >= static_cast<double>(kMaxLineSamples)) return kMaxLineSamples;
  return static_cast<std::uint64_t>(n);
}

// A whole path's samples are bounded the same way: per-segment counts whose
// sum passes kMaxPathSamples are scaled down, each keeping at least one.
inline constexpr std::uint64_t kMaxPathSamples = 1u << 18;

template <class Counts>
void bound_path_samples(Counts& counts) {
  double total = 0;
  for (auto n : counts) total += static_cast<double>(n);
  if (total <= static_cast<double>(kMaxPathSamples)) return;
  const double share = static_cast<double>(kMaxPathSamples) / total;
  for (auto& n : counts) {
    const double scaled = std::floor(static_cast<double>(n) * share);
    n = scaled < 1 ? 1 : static_cast<std::uint64_t>(scaled);
  }
}

// x rounded half away from zero as an unsigned count: 0 when negative or
// NaN, the largest value when beyond it.
inline std::uint64_t saturating_u64(double x) {
  const double r = std::round(x);
  if (!(r > 0)) return 0;
  if (r >= 18446744073709551616.0) return std::numeric_limits<std::uint64_t>::max();
  return static_cast<std::uint64_t>(r);
}

}  // namespace cs2_render::sim
