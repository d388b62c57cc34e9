// Where an arena came from: a kind of origin with an optional identifier and
// title. Carried as read; any texts are accepted.
#pragma once

#include <optional>
#include <string>
#include <type_traits>

#include "arena-format/records/record_table.hpp"

namespace arena_format::arena {

struct Source {
  std::string kind;
  std::optional<std::string> id;
  std::optional<std::string> title;
  KeptMembers kept;
  friend bool operator==(const Source&, const Source&) = default;
};
const RecordDesc& record_desc(std::type_identity<Source>);

}  // namespace arena_format::arena
