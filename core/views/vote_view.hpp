// The votes of a set or an arena as the vote box, the result line and the
// vote block show them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "contract/records/arenas.hpp"

namespace tovrin::i18n {
class Localizer;
}

namespace tovrin::core::views {

using contract::arenas::VoteValue;

struct VoteView {
  std::string action;                   // the vote form's path, without language prefix
  std::optional<std::string_view> off;  // why the player may not vote
  std::uint32_t up = 0;
  std::uint32_t down = 0;
  bool is_set = false;
  bool changed = false;
  bool hidden = false;                  // team library or private content
  std::optional<VoteValue> mine;

  static VoteView arena(const contract::arenas::ArenaSummary& arena, std::string_view player);
  static VoteView set(const contract::arenas::SetSummary& set, std::string_view player);

  // "13% · 8 votes" from five votes on, "4 votes" below, "No votes yet".
  std::string result(const i18n::Localizer& l10n) const;
  std::string result_label(const i18n::Localizer& l10n) const;

  // What each button sends: "none" for the vote already cast.
  std::string_view up_value() const { return mine == VoteValue::up ? "none" : "up"; }
  std::string_view down_value() const { return mine == VoteValue::down ? "none" : "down"; }
};

}  // namespace tovrin::core::views
