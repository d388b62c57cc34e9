// The line of the bell menu made from one staff notice, and the bell
// counter; the notices come from the notice cache (core/caches/).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "contract/records/training.hpp"

namespace tovrin::i18n {
class Localizer;
}

namespace tovrin::core::web {

struct NoticeView {
  std::string id;
  std::string message;
  std::optional<std::string> reason;
  std::string date;
  std::optional<std::string> link;  // the builder of an unpublished set
  bool arena_hint = false;

  static NoticeView make(const i18n::Localizer& l10n, const contract::training::OwnerNotice& notice);
};

namespace notices {
// "0" to "9", then "9+".
std::string badge(std::uint32_t count);
}  // namespace notices

}  // namespace tovrin::core::web
