// Showcase posters of the cards and rows of training lists: the asks a page
// makes of the showcase, and the poster element of one card or row once
// the showcase has answered.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/showcase/state.hpp"

namespace tovrin::core::views::posters {

using Part = showcase::state::Part;
using Ask = showcase::state::ShowcaseAsk;
using showcase::state::GameplayState;
using showcase::state::ShowcaseState;
using showcase::state::StillState;

// The poster element of one card or row.
struct PosterView {
  std::string slot;
  std::string ask;
  std::string status;
  std::optional<std::string> url;  // the ready picture, without file ending
  std::string tile;                // shown in place of the picture
};

// The ask of one poster.
Ask poster(std::string arena, std::optional<std::string> lineup, std::optional<std::int32_t> revision);

// Asks with an (arena, lineup, revision) already asked earlier dropped,
// order kept; the part does not count.
std::vector<Ask> retain_first(std::vector<Ask> asks);

class Posters {
 public:
  // The i-th state under the i-th ask's key.
  static Posters pair(const std::vector<Ask>& asks, std::vector<ShowcaseState> states);
  // None when no state is held for the ask.
  std::optional<PosterView> view(std::string slot, const Ask& ask, std::string_view tile) const;
  // The state held for the ask's arena, lineup and revision, if any.
  const ShowcaseState* find(const Ask& ask) const;

 private:
  std::map<Ask::Key, ShowcaseState> states_;
};

}  // namespace tovrin::core::views::posters
