/*
 * Works out the last page from the total, pulls the asked page into range, and links only to
 * neighbours that exist.
 */
#include "core/views/pager.hpp"

#include <limits>

#include "i18n/localizer.hpp"

namespace tovrin::core::views {

std::optional<Pager> Pager::build(const i18n::Localizer& l10n, std::uint32_t page, std::uint64_t total,
                                  std::uint32_t per_page, const std::function<std::string(std::uint32_t)>& link) {
  const std::uint64_t size = per_page == 0 ? 1 : per_page;
  // Rounds up without adding to the total, which could overflow near its maximum: 49 entries at 24
  // a page give 2 + 1 = 3 pages.
  const std::uint64_t pages = total / size + (total % size != 0 ? 1 : 0);
  if (pages <= 1) return std::nullopt;
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint32_t>::max();
  const auto last = static_cast<std::uint32_t>(pages > kMax ? kMax : pages);
  const std::uint32_t current = page == 0 ? 1 : (page > last ? last : page);
  Pager pager;
  if (current >= 2) pager.prev = link(current - 1);
  if (current < last) pager.next = link(current + 1);
  pager.label = l10n.tn("sets-page", {{"page", current}, {"pages", last}});
  return pager;
}

}  // namespace tovrin::core::views
