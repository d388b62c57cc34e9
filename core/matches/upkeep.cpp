// The disk budget, forgetting, the settings, the editor's demo, the record
// of demos gone at their source, and the read-only queries of the library.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>

#include "common/log.hpp"
#include "common/private_file.hpp"
#include "common/utf8.hpp"
#include "core/matches/matches.hpp"

namespace tovrin::core::matches {

namespace {

using index::Entry;
using index::State;

// Copies the library holds itself; demos left at their source do not count towards the budget.
bool own_copy_of(const Entry& e) { return e.demo.ours && !e.demo.gone; }

}  // namespace

// Only marks copies as gone and returns their paths. The caller holds the lock, and passes the
// list to remove_copies() after releasing it.
std::vector<std::pair<std::string, std::string>> Shared::enforce_budget(Inner& inner) {
  std::vector<std::pair<std::string, std::string>> out;
  std::uint64_t budget = inner.index.settings.budget_bytes;
  // A budget of 0 means no limit.
  if (budget == 0 || !folder_) return out;
  std::uint64_t used = 0;
  for (const auto& e : inner.index.matches)
    if (own_copy_of(e)) used += e.demo.bytes;
  for (auto& e : inner.index.matches) {
    // Copies go in index order until the total fits. With a budget of 100 and copies of 60, 50 and
    // 30, the total of 140 falls to 80 after the first, and the other two stay.
    if (used <= budget) break;
    // A match in another state may still need its demo to be read, so its copy stays.
    if (!own_copy_of(e) || (e.state != State::ready && e.state != State::failed)) continue;
    bool in_place = false;
    // Only a file under one of these names in the match's own folder may be dropped. A copy
    // elsewhere still counts towards the total.
    for (std::string_view name : {"demo.dem.zst", "demo.dem.gz", "demo.dem.bz2"})
      in_place = in_place || e.demo.path == (*folder_ / e.id / name).string();
    if (!in_place) continue;
    common::log::info(kTarget, "dropping a demo copy over the budget",
                      {{"id", e.id}, {"bytes", std::to_string(e.demo.bytes)}});
    e.demo.gone = true;
    out.emplace_back(e.id, e.demo.path);
    used = used > e.demo.bytes ? used - e.demo.bytes : 0;
  }
  return out;
}

// Deletes without the lock, then takes it to undo the gone mark of each file that could not be
// removed, so those bytes count again.
void Shared::remove_copies(const std::vector<std::pair<std::string, std::string>>& copies) {
  std::vector<std::pair<std::string, std::string>> failed;
  for (const auto& [id, file] : copies) {
    std::error_code ec;
    std::filesystem::remove(file, ec);
    // A file that is already missing is as good as removed.
    if (ec && ec != std::errc::no_such_file_or_directory) {
      common::log::warn(kTarget, "a demo copy could not be dropped", {{"error", ec.message()}, {"id", id}});
      failed.emplace_back(id, file);
    }
  }
  if (failed.empty()) return;
  auto l = lock();
  for (const auto& [id, file] : failed) {
    for (auto& e : l->index.matches) {
      // The entry may have changed in the meantime, so the mark is undone only if it still names
      // the same file.
      if (e.id == id && e.demo.ours && e.demo.path == file) {
        e.demo.gone = false;
        break;
      }
    }
  }
  l.mark_change();
}

bool Shared::forget(const std::string& id) {
  {
    auto l = lock();
    auto& m = l->index.matches;
    auto it = std::find_if(m.begin(), m.end(), [&](const Entry& e) { return e.id == id; });
    if (it == m.end()) return false;
    m.erase(it);
    // Taken out of the queue along with the entry, so no read is started for a match that is no
    // longer listed.
    std::erase(l->queue, id);
    l->index.forgotten.insert(id);
    l.mark_change();
  }
  // Done after the lock is released, so that deleting files does not hold up other callers.
  remove_folder(id);
  return true;
}

bool Shared::set_settings(std::uint64_t budget, bool watch) {
  std::vector<std::pair<std::string, std::string>> drop;
  bool written = true;
  {
    auto l = lock();
    if (l->index.settings.budget_bytes == budget && l->index.settings.watch_downloads == watch) return true;
    l->index.settings = {budget, watch};
    drop = enforce_budget(*l);
    l.mark_change();
    // The result tells the caller whether the change was written. The lock must be released here,
    // because remove_copies() takes it again on failure.
    written = l.release();
  }
  remove_copies(drop);
  return written;
}

path Shared::unpacked_folder() {
  if (folder_) return *folder_ / "unpacked";
  // The choice is remembered, so a fresh temporary folder is made once and later calls find the
  // same copies. demo_for_editor() calls this under its editor lock.
  if (unpacked_) return *unpacked_;
  // Without a data folder: a folder of the user's own runtime folder, or a
  // fresh private one; never a fixed name in the shared temporary folder.
  if (const char* runtime = ::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/') {
    unpacked_ = path(runtime) / "qorva-unpacked-demos";
  } else {
    std::string pattern = (std::filesystem::temp_directory_path() / "qorva-unpacked-demos-XXXXXX").string();
    // mkdtemp replaces the X characters in the string itself, so pattern then holds the real name.
    if (::mkdtemp(pattern.data())) unpacked_ = path(pattern);
    else unpacked_ = path(runtime ? runtime : "") / "qorva-unpacked-demos";
  }
  return *unpacked_;
}

std::expected<path, practise::Refusal> Shared::demo_for_editor(const std::string& id) {
  std::string demo;
  bool gone = false;
  {
    auto l = lock();
    auto& m = l->index.matches;
    auto it = std::find_if(m.begin(), m.end(), [&](const Entry& e) { return e.id == id; });
    if (it == m.end()) return std::unexpected(practise::Refusal::no_match);
    demo = it->demo.path;
    gone = it->demo.gone;
  }
  if (gone) return std::unexpected(practise::Refusal::demo_gone);
  // One unpacked demo at a time: overlapping requests wait here.
  std::lock_guard editor(editor_lock_);
  return practise::for_editor(demo, unpacked_folder(), id);
}

void Shared::mark_source_gone(replay::file::Source source, const std::string& source_match_id) {
  auto l = lock();
  auto& gone = l->index.source_gone;
  // A match already recorded keeps its first time, and nothing is marked as changed.
  if (std::any_of(gone.begin(), gone.end(), [&](const index::SourceGone& g) {
        return g.source == source && g.source_match_id == source_match_id;
      }))
    return;
  gone.push_back({source, source_match_id,
                  std::chrono::time_point_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now())});
  l.mark_change();
}

// Works on a copy: when the match was read for another player, that player's result and figures
// are hidden while the stored entry keeps them.
index::Entry Shared::shown(Player player, const index::Entry& entry) {
  Entry e = entry;
  if (player && e.read_for && *e.read_for != *player) {
    e.mine = false;
    e.won.reset();
    e.kills.reset();
    e.deaths.reset();
    e.assists.reset();
  }
  return e;
}

std::optional<index::Entry> Shared::entry(const std::string& id) {
  auto l = lock();
  for (const auto& e : l->index.matches)
    if (e.id == id) return shown(l->player, e);
  return std::nullopt;
}

std::vector<index::Entry> Shared::entries() {
  auto l = lock();
  std::vector<Entry> out;
  for (const auto& e : l->index.matches) out.push_back(shown(l->player, e));
  return out;
}

Usage Shared::usage() {
  auto l = lock();
  Usage u;
  u.budget = l->index.settings.budget_bytes;
  // Counts by the same rule as enforce_budget(), so the usage shown can be compared with the
  // budget.
  for (const auto& e : l->index.matches) {
    if (!own_copy_of(e)) continue;
    u.bytes += e.demo.bytes;
    u.copies += 1;
  }
  return u;
}

Status Shared::status() {
  // One lock for all four values, so they describe the same moment.
  auto l = lock();
  return Status{l->reading, l->queue.size(), l->changes, l->scanned_at};
}

// The temporary lock lasts until the end of the full expression, so the value is copied while it
// is held.
index::Settings Shared::settings() { return lock()->index.settings; }

Player Shared::last_player() { return lock()->index.player; }

bool Shared::source_gone(replay::file::Source source, std::string_view source_match_id) {
  auto l = lock();
  const auto& gone = l->index.source_gone;
  return std::any_of(gone.begin(), gone.end(), [&](const index::SourceGone& g) {
    return g.source == source && g.source_match_id == source_match_id;
  });
}

std::optional<std::string> Shared::game_path(const std::string& id) {
  std::string demo;
  {
    auto l = lock();
    auto& m = l->index.matches;
    // Only demos still at their source qualify; the library's own copies are passed over.
    auto it = std::find_if(m.begin(), m.end(), [&](const Entry& e) { return e.id == id && !e.demo.ours && !e.demo.gone; });
    if (it == m.end()) return std::nullopt;
    demo = it->demo.path;
  }
  if (!common::is_valid_utf8(demo)) return std::nullopt;
  for (const auto& folder : folders_->replays()) {
    // The base is the folder above the replay folder, so the result keeps the replay folder's
    // name: "/g/arena/replays/a.dem" gives "replays/a.dem". The first folder that fits wins.
    path parent = folder.parent_path();
    if (parent.empty() || !common::is_valid_utf8(parent.string())) continue;
    if (auto rel = practise::game_path(demo, parent.string())) return rel;
  }
  return std::nullopt;
}

}  // namespace tovrin::core::matches
