/*
 * Picks a localized message and its numbers for a byte count, in integer arithmetic.
 */
#include "core/matches/view.hpp"

#include <algorithm>

#include "i18n/localizer.hpp"

namespace tovrin::core::matches::view {

std::string size_text(const i18n::Localizer& l10n, std::uint64_t bytes) {
  constexpr std::uint64_t kMiB = 1ull << 20, kGiB = 1ull << 30;
  // Just under 1 GiB, rounding up alone would give 1024.
  if (bytes < kGiB) return l10n.tn("matches-size-mb", {{"count", std::min<std::uint64_t>((bytes + kMiB - 1) / kMiB, 1023)}});
  // (bytes * 10 + 2^29) / 2^30 without overflow.
  const std::uint64_t tenths = (bytes / kGiB) * 10 + ((bytes % kGiB) * 10 + kGiB / 2) / kGiB;
  // Rounding comes first so that it can carry: 1.96 GiB gives tenths 20, hence whole 2, tenth 0.
  const std::uint64_t whole = tenths / 10, tenth = tenths % 10;
  if (tenth != 0) return l10n.tn("matches-size-gb", {{"whole", whole}, {"tenth", tenth}});
  return l10n.tn("matches-size-gb-whole", {{"whole", whole}});
}

}  // namespace tovrin::core::matches::view
