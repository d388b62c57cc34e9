// The key-track rewrite of the document writer: a JSON list under "Fire",
// "Throws" or "Weapon" whose elements are plain objects is written in the
// form of the matching key records (members in declared order).
#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "arena-format/write/document.hpp"

namespace arena_format::doc {

// Whether `node` under `key` is one the rewrite applies to: the key is one
// of the three, and the node a non-empty array of objects with only extra
// members.
bool key_track_candidate(std::string_view key, const Out& node);

// The list re-read as key records and written in their form; nothing when
// it does not read as such records (the node made first then stays).
std::optional<Out> rewrite_key_track(std::string_view key, const nlohmann::ordered_json& list);

}  // namespace arena_format::doc
