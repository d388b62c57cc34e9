// The deterministic random generator of arena runs: SplitMix64 over one
// 64-bit state, with independent streams derived from a seed, a name and an
// index, so that a draw added to one stream never shifts another.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace arena_format {

std::uint64_t mix64(std::uint64_t z);
// FNV-1a, 64 bits.
std::uint64_t fnv1a64(std::string_view bytes);

struct Rng {
  std::uint64_t state = 0;

  static Rng stream(std::uint64_t seed, std::string_view name, std::uint64_t index);

  std::uint64_t next();
  // [0, 1) with 53 random bits.
  double unit();
  // A whole number from round(lo) to round(hi), both included; lo when the
  // range is empty. Always one step.
  std::int64_t range_int(double lo, double hi);
  // An index drawn in proportion to the positive weights; 0 when there are
  // none. Always one step.
  std::size_t pick_weighted(std::span<const double> weights);

  friend bool operator==(const Rng&, const Rng&) = default;
};

// Rounds half away from zero and saturates; NaN gives 0.
std::int64_t saturating_i64(double x);

}  // namespace arena_format
