/*
 * Recognises lists that can be key tracks and re-reads them as typed key records, whose own form
 * then replaces the generic one. A list that fails to read or to convert gives an empty result,
 * not an error.
 */
#include "arena-format/write/key_tracks.hpp"

#include "arena-format/records/ordered_json.hpp"
#include "arena-format/motion/keys.hpp"

namespace arena_format::doc {

bool key_track_candidate(std::string_view key, const Out& node) {
  if (key.size() != 4 && key.size() != 6) return false;
  if (key != "Fire" && key != "Throws" && key != "Weapon") return false;
  if (node.kind != Out::Kind::Array || node.items.empty()) return false;
  // One declared member in an element means it was built from a record, not from plain JSON, so
  // the whole list is refused.
  for (const auto& item : node.items) {
    if (item.kind != Out::Kind::Object) return false;
    for (const auto& member : item.members)
      if (!member.extra) return false;
  }
  return true;
}

namespace {

template <class Key>
std::optional<Out> as_keys(const Json& list) {
  auto keys = read_json<std::vector<Key>>(list);
  if (!keys) return std::nullopt;
  auto node = to_doc(*keys);
  if (!node) return std::nullopt;
  return std::move(*node);
}

}  // namespace

// Fire, throw and weapon keys of the motion records.
std::optional<Out> rewrite_key_track(std::string_view key, const Json& list) {
  if (key == "Fire") return as_keys<motion::EvKey>(list);
  if (key == "Throws") return as_keys<motion::ThrowKey>(list);
  if (key == "Weapon") return as_keys<motion::StrKey>(list);
  return std::nullopt;
}

}  // namespace arena_format::doc
