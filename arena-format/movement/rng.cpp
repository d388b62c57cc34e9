/*
 * Every draw goes through Rng::next, which advances the state by a fixed amount and scrambles it
 * with mix64. unit turns that output into a fraction, and range_int and pick_weighted scale one
 * such fraction to their result. Both draw before they look at their arguments, so an empty range
 * or list uses up as much of the stream as a full one.
 */
#include "arena-format/movement/rng.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace arena_format {
namespace {

constexpr double kUnit = 1.0 / 9007199254740992.0;  // 2^-53

// The top 53 bits fit a double exactly, so the largest result is 1 - 2^-53 and never 1.
double unit_of(std::uint64_t output) { return static_cast<double>(output >> 11) * kUnit; }

// Truncates towards zero with saturation; NaN gives 0.
std::int64_t clamp_i64(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
  if (x < -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(x);
}

}  // namespace

// Each line can be undone (a shift-xor, a multiplication by an odd number), so different inputs
// never give the same output.
std::uint64_t mix64(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

std::uint64_t fnv1a64(std::string_view bytes) {
  std::uint64_t h = 0xCBF29CE484222325ULL;
  for (unsigned char c : bytes) h = (h ^ c) * 0x100000001B3ULL;
  return h;
}

// Name and index are mixed before the seed joins, so neighbouring indexes start from unrelated
// states.
Rng Rng::stream(std::uint64_t seed, std::string_view name, std::uint64_t index) {
  return Rng{mix64(seed ^ mix64(index + fnv1a64(name)))};
}

std::uint64_t Rng::next() {
  state += 0x9E3779B97F4A7C15ULL;
  return mix64(state);
}

double Rng::unit() { return unit_of(next()); }

std::int64_t saturating_i64(double x) { return clamp_i64(std::round(x)); }

// For 1 to 3 and a draw of 0.5, the span is 2, floor(3 * 0.5) is 1 and the result is 2.
std::int64_t Rng::range_int(double lo, double hi) {
  const double u = unit();
  const std::int64_t a = saturating_i64(lo);
  const std::int64_t b = saturating_i64(hi);
  if (b <= a) return a;
  // The span may not fit a signed number; unsigned arithmetic wraps back.
  const std::uint64_t span = static_cast<std::uint64_t>(b) - static_cast<std::uint64_t>(a);
  const double k = std::floor((static_cast<double>(span) + 1.0) * u);
  const std::int64_t kk = std::max<std::int64_t>(clamp_i64(k), 0);
  const std::uint64_t step = std::min(span, static_cast<std::uint64_t>(kk));
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + step);
}

// Weights 1, 0, 3 with a draw of 0.5 give target 2; the sums are 1, then 4, so index 2 wins.
// Negative and NaN weights are skipped in both loops.
std::size_t Rng::pick_weighted(std::span<const double> weights) {
  const double u = unit();
  if (weights.empty()) return 0;
  double total = 0;
  for (double w : weights)
    if (w > 0) total += w;
  if (!(total > 0)) return 0;
  const double target = u * total;
  double sum = 0;
  std::size_t last = 0;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    if (!(weights[i] > 0)) continue;
    sum += weights[i];
    last = i;
    if (sum > target) return i;
  }
  // Reached when no sum passes the target, for example with an infinite total; the last positive
  // weight is then taken.
  return last;
}

}  // namespace arena_format
