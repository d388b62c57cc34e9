// Match files for the pages (a small cache of opened matches), notes, and
// the overlay marks across matches.
#include <algorithm>

#include "common/log.hpp"
#include "common/try.hpp"
#include "core/matches/matches.hpp"
#include "replay/store.hpp"

namespace tovrin::core::matches {

namespace {

// How many opened matches the cache keeps, each with the rounds read so far.
constexpr std::size_t kOpenedKept = 2;
using index::Entry;
using index::State;

// True only when both players are known and differ; an unknown player on either side does not
// count as another.
bool read_for_other(Player current, const Entry& e) { return current && e.read_for && *e.read_for != *current; }

}  // namespace

// Looks in the index, then the cache, then on disk, and gives null unless the match is ready and
// its header can be read. An unreadable file also changes the index: the match is queued again if
// its demo is still there, else marked failed. The library lock is not held while files are read.
std::shared_ptr<Opened> Shared::opened(const std::string& id) {
  {
    auto l = lock();
    const auto& m = l->index.matches;
    if (std::none_of(m.begin(), m.end(), [&](const Entry& e) { return e.id == id && e.state == State::ready; }))
      return nullptr;
  }
  {
    std::lock_guard lock(opened_lock_);
    auto it = std::find_if(opened_.begin(), opened_.end(), [&](const auto& o) { return o->id == id; });
    if (it != opened_.end()) {
      auto found = *it;
      // Moving a hit to the front keeps the list in order of last use, so the resize below drops
      // the match unused for longest.
      opened_.erase(it);
      opened_.push_front(found);
      return found;
    }
  }
  // The id becomes part of a path, so its form is checked before the disk is touched.
  if (!folder_ || !replay::fingerprint::is_id(id)) return nullptr;
  auto header = replay::store::read_header(*folder_ / id / "match.json.zst");
  if (header) {
    auto o = std::make_shared<Opened>();
    o->id = id;
    o->header = std::make_shared<const replay::file::MatchHeader>(std::move(*header));
    std::lock_guard lock(opened_lock_);
    opened_.push_front(o);
    // A caller still holding a dropped match keeps it alive through its shared pointer.
    if (opened_.size() > kOpenedKept) opened_.resize(kOpenedKept);
    return o;
  }
  common::log::warn(kTarget, "a match file could not be read", {{"error", header.error().message()}, {"id", id}});
  std::string demo;
  bool gone = false;
  {
    auto l = lock();
    auto& m = l->index.matches;
    auto it = std::find_if(m.begin(), m.end(), [&](const Entry& e) { return e.id == id && e.state == State::ready; });
    if (it == m.end()) return nullptr;
    demo = it->demo.path;
    gone = it->demo.gone;
  }
  std::error_code ec;
  (void)std::filesystem::status(demo, ec);
  bool present = !gone && !ec;
  auto l = lock();
  auto& m = l->index.matches;
  // Searched again because the lock was given up for the disk check: the entry may have gone or
  // changed state, and the earlier iterator may no longer be valid.
  auto it = std::find_if(m.begin(), m.end(), [&](const Entry& e) { return e.id == id && e.state == State::ready; });
  if (it == m.end()) return nullptr;
  if (present) {
    it->state = State::queued;
    it->error.reset();
    enqueue(*l, id, false);
  } else {
    it->state = State::failed;
    it->error = "demo.unreadable";
    it->reader = kReaderVersion;
  }
  l.mark_change();
  return nullptr;
}

std::shared_ptr<const replay::file::RoundData> Shared::round(const std::string& id, std::uint64_t number) {
  auto o = opened(id);
  // Checked before the cast to 32 bits, which would turn 4294967297 into round 1.
  if (!o || number > UINT32_MAX) return nullptr;
  auto at = o->header->round_index(static_cast<std::uint32_t>(number));
  if (!at) return nullptr;
  {
    std::lock_guard lock(o->rounds_lock);
    if (auto it = o->rounds.find(*at); it != o->rounds.end()) return it->second;
  }
  if (!folder_ || !replay::fingerprint::is_id(id)) return nullptr;
  auto read = replay::store::read_round(*folder_ / id / "match.json.zst", *at);
  if (!read) {
    common::log::warn(kTarget, "a round could not be read", {{"error", read.error().message()}, {"id", id}});
    return nullptr;
  }
  auto shared = std::make_shared<const replay::file::RoundData>(std::move(*read));
  std::lock_guard lock(o->rounds_lock);
  // Two callers may read the same round at once. The later one replaces the stored pointer, and
  // the one already handed out stays valid.
  o->rounds[*at] = shared;
  return shared;
}

std::shared_ptr<const replay::file::MatchHeader> Shared::header_shown(const std::string& id) {
  auto o = opened(id);
  if (!o) return nullptr;
  bool other = false;
  {
    auto l = lock();
    for (const auto& e : l->index.matches)
      if (e.id == id) {
        other = read_for_other(l->player, e);
        break;
      }
  }
  if (!other) return o->header;
  // The cached header is shared with other callers, so the player's own data is cleared in a copy.
  auto trimmed = std::make_shared<replay::file::MatchHeader>(*o->header);
  trimmed->me.reset();
  trimmed->markers.clear();
  trimmed->points = {};
  return trimmed;
}

// ---- notes ----

std::vector<notes::Note> Shared::stored_notes(const std::string& id) {
  // Callers hold notes_lock_, which also covers the in-memory notes used when there is no data
  // folder or the id is not of the expected form.
  if (folder_ && replay::fingerprint::is_id(id)) return notes::load(*folder_ / id);
  auto it = notes_.find(id);
  return it == notes_.end() ? std::vector<notes::Note>{} : it->second;
}

std::expected<std::vector<notes::Note>, notes::NoteError> Shared::store_notes(const std::string& id,
                                                                              std::vector<notes::Note> list) {
  if (folder_ && replay::fingerprint::is_id(id)) {
    if (auto saved = notes::save(*folder_ / id, list); !saved)
      return std::unexpected(notes::NoteError(notes::NoteError::Kind::io, saved.error()));
    return list;
  }
  notes_[id] = list;
  return list;
}

std::optional<std::vector<notes::Note>> Shared::list_notes(const std::string& id) {
  bool known = false;
  {
    auto l = lock();
    // A match in any state counts here, while adding a note needs one that opens. An unknown match
    // gives no list at all; a known one without notes gives an empty list.
    for (const auto& e : l->index.matches) known = known || e.id == id;
  }
  std::lock_guard lock(notes_lock_);
  if (!known) return std::nullopt;
  return stored_notes(id);
}

std::expected<std::vector<notes::Note>, notes::NoteError> Shared::add_note(const std::string& id,
                                                                           const notes::NewNote& note) {
  auto o = opened(id);
  if (!o) return std::unexpected(notes::NoteError(notes::NoteError::Kind::no_match));
  // Held from loading to storing, so that two changes at once cannot overwrite each other's notes.
  std::lock_guard lock(notes_lock_);
  auto list = stored_notes(id);
  const auto now = std::chrono::time_point_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now());
  auto made = TRY(notes::make(*o->header, list, note, now));
  list.push_back(std::move(made));
  return store_notes(id, std::move(list));
}

std::expected<std::vector<notes::Note>, notes::NoteError> Shared::delete_note(const std::string& id,
                                                                              std::uint32_t note_id) {
  bool known = false;
  {
    auto l = lock();
    for (const auto& e : l->index.matches) known = known || e.id == id;
  }
  if (!known) return std::unexpected(notes::NoteError(notes::NoteError::Kind::no_match));
  std::lock_guard lock(notes_lock_);
  auto list = stored_notes(id);
  auto it = std::find_if(list.begin(), list.end(), [&](const notes::Note& n) { return n.id == note_id; });
  if (it == list.end()) return std::unexpected(notes::NoteError(notes::NoteError::Kind::not_found));
  list.erase(it);
  return store_notes(id, std::move(list));
}

// ---- overlays ----

std::shared_ptr<const replay::file::MatchHeader> Shared::header_of(const std::string& id) {
  {
    // Uses the cache without reordering or filling it, so building an overlay over many matches
    // does not push out the ones being viewed. Unlike opened(), a failed read leaves the index as
    // it is.
    std::lock_guard lock(opened_lock_);
    for (const auto& o : opened_)
      if (o->id == id) return o->header;
  }
  if (!folder_ || !replay::fingerprint::is_id(id)) return nullptr;
  auto header = replay::store::read_header(*folder_ / id / "match.json.zst");
  if (!header) {
    common::log::warn(kTarget, "a match file could not be read", {{"error", header.error().message()}, {"id", id}});
    return nullptr;
  }
  return std::make_shared<const replay::file::MatchHeader>(std::move(*header));
}

// Lists the map's ready matches under the library lock, then reads their headers without it. The
// last overlay built is kept and reused while the map and the change counter stay the same.
std::shared_ptr<const overlay::Overlay> Shared::overlay(const std::string& map) {
  struct Taken {
    std::string id;
    bool own;
    contract::Timestamp time;
  };
  std::vector<Taken> taken;
  std::uint64_t changes = 0;
  {
    auto l = lock();
    for (const auto& e : l->index.matches)
      if (e.state == State::ready && e.map && *e.map == map)
        taken.push_back({e.id, e.mine && !read_for_other(l->player, e), e.file_time});
    // Taken under the same lock as the list, so the stored overlay is tied to the state it was
    // built from.
    changes = l->changes;
  }
  std::lock_guard lock(overlay_lock_);
  if (overlay_.second && overlay_.first == changes && overlay_.second->map == map) return overlay_.second;
  // Newest first, so the limit below leaves out the oldest matches; equal times keep their index
  // order.
  std::stable_sort(taken.begin(), taken.end(), [](const Taken& a, const Taken& b) { return a.time > b.time; });
  auto built = std::make_shared<overlay::Overlay>();
  built->map = map;
  for (const auto& t : taken) {
    if (!t.own) {
      ++built->skipped;
      continue;
    }
    auto header = header_of(t.id);
    if (!header || !header->me) {
      ++built->skipped;
      continue;
    }
    // Tested after the header, so only usable matches count as left out. With 230 usable matches
    // and 3 of others, 200 are added, left_out is 30 and skipped is 3.
    if (built->matches.size() >= 200) {
      ++built->left_out;
      continue;
    }
    built->add(t.id, *header);
  }
  overlay_ = {changes, built};
  return built;
}

std::vector<overlay::OverlayMap> Shared::overlay_maps() {
  std::vector<overlay::OverlayMap> out;
  {
    auto l = lock();
    for (const auto& e : l->index.matches) {
      if (e.state != State::ready || !e.map) continue;
      bool own = e.mine && !read_for_other(l->player, e);
      auto it = std::find_if(out.begin(), out.end(), [&](const overlay::OverlayMap& m) { return m.map == *e.map; });
      // A map without own matches is still listed, with a count of 0.
      if (it == out.end()) out.push_back({*e.map, own ? 1u : 0u});
      else if (own) ++it->own;
    }
  }
  // Most own matches first, then by name, so that equal counts have a fixed order.
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.own != b.own ? a.own > b.own : a.map < b.map; });
  return out;
}

}  // namespace tovrin::core::matches
