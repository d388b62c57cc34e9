// The overlays page's model and query, and the JSON form of one map's marks
// that its script reads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/matches/overlay.hpp"
#include "replay/file.hpp"

namespace tovrin::i18n {
class Localizer;
}
namespace tovrin::contract::training {
struct TrainingFilters;
}

namespace tovrin::core::routes::matches {

// A filter link of the match pages.
struct Chip {
  std::string label;
  std::string href;
  bool chosen = false;
};

struct OverlayQuery {
  std::string map;
  std::optional<replay::file::Side> side;

  // The raw query (none counts as empty); refused values are ignored.
  static OverlayQuery from_query(std::optional<std::string_view> query);
  // base, then "?map=..&side=.." with the members set.
  std::string href(std::string_view base) const;
};

struct Layer {
  std::string id;
  std::string label;
  std::uint64_t count = 0;
};

struct OverlayView {
  std::vector<Chip> maps;
  std::vector<Chip> sides;
  std::string map;
  std::string map_label;
  std::vector<Layer> layers;
  std::string summary;
  std::vector<std::string> notes;
  std::string points;
  std::string replay_url;
  std::string texts;
  std::optional<std::pair<std::string, std::string>> radar;  // description, picture
  bool empty = true;

  static OverlayView make(const i18n::Localizer& l10n, const std::vector<core::matches::overlay::OverlayMap>& maps,
                          const core::matches::overlay::Overlay& overlay, const OverlayQuery& query,
                          const contract::training::TrainingFilters* filters);
};

// The compact JSON of the points endpoint: marks as positional arrays.
std::string to_json(const core::matches::overlay::Overlay& overlay);

}  // namespace tovrin::core::routes::matches
