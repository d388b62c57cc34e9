// The page navigation under every paged list of the training section: a
// label naming the current and the last page and links to its neighbours.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tovrin::i18n {
class Localizer;
}

namespace tovrin::core::views {

struct Pager {
  std::string label;
  std::optional<std::string> prev;
  std::optional<std::string> next;

  // None for a list that fits one page. `page` 0 counts as 1, a page beyond
  // the last as the last; `per_page` 0 as 1. `link` is called at most twice,
  // for the previous page first.
  static std::optional<Pager> build(const i18n::Localizer& l10n, std::uint32_t page, std::uint64_t total,
                                    std::uint32_t per_page, const std::function<std::string(std::uint32_t)>& link);
};

}  // namespace tovrin::core::views
