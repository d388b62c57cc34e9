#include "arena-format/key_tracks.hpp"

#include "arena-format/json.hpp"

namespace arena_format::doc {

bool key_track_candidate(std::string_view key, const Out& node) {
  if (key.size() != 4 && key.size() != 6) return false;
  if (key != "Fire" && key != "Throws" && key != "Weapon") return false;
  if (node.kind != Out::Kind::Array || node.items.empty()) return false;
  for (const auto& item : node.items) {
    if (item.kind != Out::Kind::Object) return false;
    for (const auto& member : item.members)
      if (!member.extra) return false;
  }
  return true;
}

// The key records themselves (fire, throw and weapon keys of a timeline)
// belong to the motion records; until they are in, no list is re-read.
std::optional<Out> rewrite_key_track(std::string_view, const Json&) { return std::nullopt; }

}  // namespace arena_format::doc
