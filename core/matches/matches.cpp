/*
 * Keeps a library of match demos: it finds or is handed demo files, names each by a fingerprint of
 * the file, reads them one at a time into match files and keeps an index of the outcome. Matches
 * is the asynchronous face, and its calls run as blocking jobs on Shared, which holds the state
 * behind a mutex reached through Locked. Ids go from open, add, scan and signed_in into a queue;
 * read_next takes one off, does the slow work unlocked and looks the entry up again by id before
 * storing the result. Changes are marked under the lock and written by release or flush. open
 * comes before the other calls, since it replaces the index and the queue whole.
 */
#include "core/matches/matches.hpp"

#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "common/log.hpp"
#include "common/private_file.hpp"
#include "common/utf8.hpp"
#include "core/matches/download/files.hpp"
#include "replay/store.hpp"

#include <fcntl.h>
#include <zstd.h>

#include <cerrno>
#include <cstring>

namespace tovrin::core::matches {

namespace {

using contract::Timestamp;
using index::Entry;
using index::State;

Timestamp now() { return std::chrono::time_point_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now()); }

// The file clock may count from another epoch than the system clock, so a file's time is converted
// before it is stored or compared with now().
Timestamp to_timestamp(std::filesystem::file_time_type t) {
  return std::chrono::time_point_cast<std::chrono::nanoseconds>(std::chrono::file_clock::to_sys(t));
}

// Whether the file's metadata can be read.
bool readable(const path& p) {
  // A missing path sets the error too, so false covers both a file that is not there and one whose
  // folder may not be entered. The contents are not tried.
  std::error_code ec;
  (void)std::filesystem::status(p, ec);
  return !ec;
}

// Compares the text of the paths only: "a/./b" equals "a/b", but a link and its target count as
// different.
bool same_path(const path& a, const path& b) { return a.lexically_normal() == b.lexically_normal(); }

// Leftovers of interrupted atomic writes: "<name>.tmp-<pid>" and the shared
// writer's "<name>.tmp-<pid>-<n>".
bool is_leftover(std::string_view name) {
  // The part before the last ".tmp-" must be a name written here, so "notes.json.tmp-12" is a
  // leftover and "holiday.tmp-12" is not. "demo" is the stem copy_in gives its temporary.
  if (common::temporary_writer(name) == 0) return false;
  const std::string_view before = name.substr(0, name.rfind(".tmp-"));
  return before == "demo" || before == "match.json.zst" || before == "index.json" || before == "notes.json";
}

// Looks at the folder's direct entries only, which is why open calls it once for the library
// folder and again for each match folder. Errors are passed over: a leftover that cannot be
// removed stays until a later start.
void sweep_leftovers(const path& folder) {
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (!common::is_valid_utf8(name) || !is_leftover(name)) continue;
    std::error_code type_ec;
    if (it->is_regular_file(type_ec)) {
      std::error_code rm;
      std::filesystem::remove(it->path(), rm);
    }
  }
}

// The order is a preference: where a match folder holds several copies, open takes the first name
// found here.
constexpr std::array<std::string_view, 3> kCopyNames = {"demo.dem.zst", "demo.dem.gz", "demo.dem.bz2"};

// What the library writes in its folder, by the names it gives them. The
// folder may be a link to one of the player's own with other files in it:
// those are not the library's to change.
common::Own own_entry(const path& below) {
  // The path is split into parts and judged by depth: "index.json" is a file of the library, an id
  // or "downloads" a folder, "<id>/notes.json" a file again, and anything three levels down is not
  // the library's. The path must have at least one part, because the last one is taken without a
  // check.
  std::vector<std::string> parts;
  for (const auto& part : below) parts.push_back(part.string());
  const std::string_view name = parts.back();
  if (parts.size() == 1) {
    if (name == "index.json" || index::is_aside_name(name, "index.json") || is_leftover(name)) return common::Own::file;
    if (replay::fingerprint::is_id(name) || name == "downloads") return common::Own::folder;
    return common::Own::no;
  }
  if (parts.size() != 2) return common::Own::no;
  if (parts.front() == "downloads") return download::files::is_own_name(name) ? common::Own::file : common::Own::no;
  const bool copy = std::find(kCopyNames.begin(), kCopyNames.end(), name) != kCopyNames.end();
  if (copy || name == "match.json.zst" || name == "notes.json" || index::is_aside_name(name, "notes.json") ||
      is_leftover(name))
    return common::Own::file;
  return common::Own::no;
}

// Builds where a copy belongs from the current library folder and the id, keeping only the file
// name of the stored path. A stored "/old/<id>/demo.dem.gz" with the library now at "/new" gives
// "/new/<id>/demo.dem.gz", so open can follow a moved library. Empty when the name is not one a
// copy can have.
std::optional<path> own_copy(const path& folder, const std::string& id, const path& file) {
  std::string name = file.filename().string();
  if (!common::is_valid_utf8(name)) return std::nullopt;
  if (name != "demo.dem.gz" && name != "demo.dem.zst" && name != "demo.dem.bz2") return std::nullopt;
  return folder / id / name;
}

// Only the text is lowered, and only A to Z, so the suffix must be passed in lower case.
bool ends_with_ci(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    char c = text[text.size() - suffix.size() + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != suffix[i]) return false;
  }
  return true;
}

}  // namespace

void log_panic(std::string_view what) {
  common::log::error(kTarget, "work on the match library panicked", {{"error", std::string(what)}});
}

// Stands in where there is no reader. The error kind matters: with Unreadable, read_next marks a
// queued match as failed but may still copy its demo in.
std::expected<replay::MatchFile, replay::ReadError> NoReader::read(const path&, Player, std::stop_token) const {
  return std::unexpected(replay::ReadError{replay::ReadError::Kind::Unreadable, "this launcher has no demo reader"});
}

std::string to_json(const std::optional<Reading>& reading) {
  if (!reading) return "null";
  std::string out;
  replay::json::Writer w(out);
  w.ch('{');
  w.key("id", true);
  w.str(reading->id);
  w.key("name", false);
  w.str(reading->name);
  w.key("phase", false);
  w.str(reading->phase == Phase::reading ? "reading" : "copying");
  w.ch('}');
  return out;
}

std::string AddError::text() const {
  if (kind == Kind::not_a_demo) return "the file's name is not a demo's";
  return "the file could not be opened: " + message;
}

// Gathers what scan compares between runs: path, name, time and size. A link is followed to its
// target. invalid_argument is the answer for something that is no regular file or has a name that
// is not UTF-8, and add turns that code into its own wording.
std::expected<Found, std::error_code> Found::at(const path& file) {
  std::error_code ec;
  auto st = std::filesystem::status(file, ec);
  if (ec) return std::unexpected(ec);
  std::string name = file.filename().string();
  if (!std::filesystem::is_regular_file(st) || !common::is_valid_utf8(name) || !common::is_valid_utf8(file.string()))
    return std::unexpected(std::make_error_code(std::errc::invalid_argument));
  auto size = std::filesystem::file_size(file, ec);
  if (ec) return std::unexpected(ec);
  auto time = std::filesystem::last_write_time(file, ec);
  if (ec) return std::unexpected(ec);
  return Found{file, name, to_timestamp(time), size};
}

// Turns the header into the short form the index keeps, with the score seen from the player's
// side. A final score of 13:7 with the player in roster 1 becomes 7:13 and won is false; a draw
// leaves won empty. With no known player, or a roster above 1, the score stays in file order and
// mine, won and the kill figures stay unset.
Summary Summary::of(const replay::file::MatchHeader& h) {
  Summary s;
  s.map = h.map;
  s.source = h.source;
  s.source_match_id = h.source_match_id;
  s.score = h.final_score();
  s.rounds = static_cast<std::uint32_t>(std::min<std::size_t>(h.rounds.size(), UINT32_MAX));
  if (h.me && *h.me < h.players.size() && h.players[*h.me].roster <= 1) {
    s.mine = true;
    std::size_t own = h.players[*h.me].roster;
    if (own == 1) std::swap(s.score[0], s.score[1]);
    if (s.score[0] != s.score[1]) s.won = s.score[0] > s.score[1];
    for (const auto& row : h.scoreboard) {
      if (row.player == *h.me) {
        s.kills = row.kills;
        s.deaths = row.deaths;
        s.assists = row.assists;
        break;
      }
    }
  }
  return s;
}

void Summary::apply(Entry& e) const {
  e.map = map;
  e.source = source;
  e.mine = mine;
  e.won = won;
  e.score = score;
  e.rounds = rounds;
  // Overwritten only when the header brings an id, so one guessed earlier from the file name is
  // not lost. The other fields are replaced even by empty values.
  if (source_match_id) e.source_match_id = source_match_id;
  e.kills = kills;
  e.deaths = deaths;
  e.assists = assists;
}

// ---- the lock and the index write ----

Inner* Locked::operator->() const { return &shared_->inner_; }
// The reference is guarded only while the lock is held, so it must not be used after release.
Inner& Locked::operator*() const { return shared_->inner_; }

// Must follow a change made under this lock. The counter grows for each marked change, while dirty
// is set only with a folder, because a library held in memory has nothing to write.
void Locked::mark_change() {
  shared_->inner_.changes += 1;
  if (shared_->folder_) shared_->inner_.dirty = true;
}

// Reads dirty while still holding the mutex and unlocks before saving, because save_marked takes
// the same mutex and would otherwise block on itself. A second call finds the lock no longer owned
// and returns true. False means the write failed.
bool Locked::release() {
  if (!lock_.owns_lock()) return true;
  bool dirty = shared_->inner_.dirty;
  lock_.unlock();
  if (!dirty || !shared_->folder_) return true;
  return shared_->save_marked();
}

// Takes writer_ first and mutex_ second, and that order must be kept. writer_ is held through the
// whole write, so two saves cannot overlap and an older text cannot land on top of a newer one.
bool Shared::save_marked() {
  std::lock_guard writer(writer_);
  std::unique_lock lock(mutex_);
  if (!inner_.dirty) return true;
  // Cleared before the write and not after it: a change made while the file is being written sets
  // the mark again and is picked up by the next save.
  inner_.dirty = false;
  // The text is made under the lock, as the index must not change meanwhile; the slower disk work
  // follows after the unlock.
  auto bytes = index::encode(inner_.index);
  lock.unlock();
  std::expected<void, std::string> written = std::unexpected(std::string());
  if (bytes) {
    auto made = common::make_private_dir(*folder_);
    written = !made ? std::unexpected("the library folder could not be made: " + made.error().message)
                    : index::write_whole(*folder_, "index.json", *bytes);
  } else {
    written = std::unexpected(bytes.error());
  }
  if (written) return true;
  common::log::error(kTarget, "the match library's index could not be written", {{"error", written.error()}});
  // Kept marked, so the next release (or the end of the program) tries again.
  lock.lock();
  inner_.dirty = true;
  return false;
}

bool Shared::flush() {
  if (!folder_) return true;
  return save_marked();
}

Shared::Shared(std::optional<path> folder, std::shared_ptr<const ReadDemo> reader,
               std::shared_ptr<const MatchFolders> folders)
    : folder_(std::move(folder)), reader_(std::move(reader)), folders_(std::move(folders)) {}

// The last try for changes whose earlier write failed.
Shared::~Shared() { flush(); }

Locked Shared::lock() { return Locked(*this, std::unique_lock(mutex_)); }

// ---- opening ----

void Shared::open() {
  // Without a folder the library lives in memory alone, and there is nothing to load or repair.
  if (!folder_) return;
  const path& folder = *folder_;
  // A library written before it was private is made so.
  if (auto made = common::make_private_tree(folder, own_entry);
      !made && made.error().code != std::errc::no_such_file_or_directory)
    common::log::warn(kTarget, "the match library could not be made private", {{"error", made.error().message}});
  bool changed = false;
  // The index is repaired in a local value and only moved into the shared state at the end, so the
  // folder work below runs without holding the mutex.
  index::Index idx = index::load(folder);
  practise::clear_unpacked(folder);
  sweep_leftovers(folder);

  // Matches whose folder exists though the index has no entry for them, as after a broken index
  // was set aside and load gave the default.
  std::vector<Entry> back;
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    std::string id = it->path().filename().string();
    std::error_code type_ec;
    if (!common::is_valid_utf8(id) || !replay::fingerprint::is_id(id) || !it->is_directory(type_ec)) continue;
    sweep_leftovers(it->path());
    if (std::any_of(idx.matches.begin(), idx.matches.end(), [&](const Entry& e) { return e.id == id; })) continue;
    // A removed match whose folder was not fully deleted must not come back as a match, so the
    // deletion is tried again here.
    if (idx.forgotten.contains(id)) {
      std::error_code rm;
      std::filesystem::remove_all(it->path(), rm);
      if (rm)
        common::log::warn(kTarget, "what stayed of a removed match could not be removed",
                          {{"error", rm.message()}, {"id", id}});
      continue;
    }
    std::optional<path> copy;
    for (auto name : kCopyNames) {
      std::error_code s;
      if (std::filesystem::is_regular_file(it->path() / name, s)) {
        copy = it->path() / name;
        break;
      }
    }
    auto header = replay::store::read_header(it->path() / "match.json.zst");
    // With neither a copy nor a readable match file there is nothing to make an entry from, and
    // the folder is left as it is.
    if (!copy && !header) continue;
    Entry e;
    e.id = id;
    // The demo's first name is not known here, so the copy's own name has to do; it is empty when
    // only the match file is left.
    e.name = copy ? copy->filename().string() : "";
    e.added_at = now();
    std::error_code t;
    auto time = std::filesystem::last_write_time(copy ? *copy : it->path() / "match.json.zst", t);
    e.file_time = t ? now() : to_timestamp(time);
    if (copy) {
      std::error_code s;
      e.demo = {copy->string(), true, std::filesystem::file_size(*copy, s), false};
    } else {
      // No copy is left, so the demo is marked gone under the path a copy would have. The mark
      // keeps the checks below from queueing it for another reading.
      e.demo = {(it->path() / "demo.dem.zst").string(), false, 0, true};
    }
    // A folder with a readable match file is ready at once; one with only "demo.dem.gz" is queued,
    // to be read from that copy.
    e.state = header ? State::ready : State::queued;
    if (header) Summary::of(*header).apply(e);
    common::log::info(kTarget, "a match's folder the index did not know is a match again",
                      {{"id", id}, {"state", std::string(index::name_of(e.state))}});
    back.push_back(std::move(e));
  }
  // Directory order is not defined, so the recovered matches are sorted by file time, with the id
  // deciding between equal times, before they join the list.
  std::sort(back.begin(), back.end(), [](const Entry& a, const Entry& b) {
    return a.file_time != b.file_time ? a.file_time < b.file_time : a.id < b.id;
  });
  if (!back.empty()) changed = true;
  for (auto& e : back) idx.matches.push_back(std::move(e));

  // The queue is not part of the index file, so it is rebuilt from the states of the entries, in
  // index order.
  std::deque<std::string> queue;
  for (auto& e : idx.matches) {
    if (e.demo.ours) {
      // An entry marked as the launcher's own must have a copy's name; otherwise the mark is taken
      // off, and the file then counts as the player's. With a proper name the path is corrected to
      // the present library folder.
      auto place = own_copy(folder, e.id, e.demo.path);
      if (!place) {
        common::log::warn(kTarget, "the index called a file that is no copy the launcher's own", {{"id", e.id}});
        e.demo.ours = false;
        changed = true;
      } else if (place->string() != e.demo.path) {
        e.demo.path = place->string();
        changed = true;
      }
    }
    // Another reading is due when the last one was by reader version 4 or lower and the demo is
    // still there. An entry with no reader version does not qualify.
    bool again = e.reader && *e.reader <= 4 && !e.demo.gone && readable(e.demo.path);
    switch (e.state) {
      case State::reading:
        // The state was left at reading, so the last run ended in the middle of it. read_next
        // counts an attempt before it begins: a count of 1 gives the demo one more chance, and 2
        // or more marks it failed, so that a demo which brings the program down is not tried at
        // each start.
        if (e.attempts > 1) {
          common::log::warn(kTarget, "a demo's reading never came to an end; giving it up", {{"id", e.id}});
          e.state = State::failed;
          e.error = "demo.unreadable";
          e.reader = kReaderVersion;
        } else {
          e.state = State::queued;
          e.error.reset();
          queue.push_back(e.id);
        }
        changed = true;
        break;
      case State::ready:
        if (again) {
          // The entry stays ready while it waits, so its older match file can still be used. After
          // two attempts that did not finish, the older file is kept and the present reader
          // version is noted.
          if (e.attempts < 2) {
            queue.push_back(e.id);
          } else {
            common::log::warn(kTarget, "a match's demo was not read again to its end; keeping the older match file",
                              {{"id", e.id}});
            e.reader = kReaderVersion;
            e.attempts = 0;
            changed = true;
          }
        }
        break;
      case State::failed:
        if (again) {
          e.state = State::queued;
          e.error.reset();
          queue.push_back(e.id);
          changed = true;
        }
        break;
      case State::queued:
        queue.push_back(e.id);
        break;
    }
  }
  if (changed) {
    // Saved directly and not through the dirty mark, since the index is not in the shared state
    // yet. A failed write is only logged, and the library goes on with the repaired index in
    // memory.
    if (auto saved = index::save(folder, idx); !saved)
      common::log::error(kTarget, "the match library's index could not be written", {{"error", saved.error()}});
  }
  std::lock_guard lock(mutex_);
  inner_.index = std::move(idx);
  inner_.queue = std::move(queue);
}

// Loads on the calling thread and hands out the library only when its index and queue are in
// place.
std::shared_ptr<Matches> Matches::open(std::optional<path> folder, std::shared_ptr<const ReadDemo> reader,
                                       std::shared_ptr<const MatchFolders> folders) {
  auto m = std::make_shared<Matches>();
  m->shared_ = std::make_shared<Shared>(std::move(folder), std::move(reader), std::move(folders));
  m->shared_->open();
  return m;
}

// ---- adding and scanning ----

void Shared::enqueue(Inner& inner, const std::string& id, bool asked) {
  if (asked) {
    std::erase(inner.queue, id);
    inner.queue.push_front(id);
  } else if (std::find(inner.queue.begin(), inner.queue.end(), id) == inner.queue.end()) {
    inner.queue.push_back(id);
  }
}

bool Shared::has_file(const std::string& id) {
  // With a folder the file on disk decides; without one, the matches held in memory do. The index
  // is not consulted, so an entry can be ready while its match file is missing.
  if (folder_ && replay::fingerprint::is_id(id)) return readable(*folder_ / id / "match.json.zst");
  std::lock_guard lock(opened_lock_);
  return std::any_of(opened_.begin(), opened_.end(), [&](const auto& o) { return o->id == id; });
}

// Takes the path under the lock and looks at the disk after letting go of it, so the caller must
// not hold the lock. An id the index does not know is not lost.
bool Shared::demo_lost(const std::string& id) {
  std::string demo;
  {
    auto l = lock();
    auto& m = l->index.matches;
    auto it = std::find_if(m.begin(), m.end(), [&](const Entry& e) { return e.id == id; });
    if (it == m.end()) return false;
    if (it->demo.gone) return true;
    demo = it->demo.path;
  }
  return !readable(demo);
}

bool Shared::register_demo(Inner& inner, const std::string& id, const Found& found, bool asked, bool has_match_file,
                           bool lost) {
  // The caller holds the lock, has found out has_match_file and lost beforehand because both need
  // the disk, and marks the change when true comes back.
  auto& m = inner.index.matches;
  auto it = std::find_if(m.begin(), m.end(), [&](const Entry& e) { return e.id == id; });
  if (it != m.end()) {
    if (it->state == State::queued || it->state == State::reading) return false;
    // The found file takes the place of a demo that is no longer there. A scan does this only for
    // a player's own file; for a lost copy of the library's, the player has to add the demo again.
    if (lost && (asked || !it->demo.ours)) {
      it->demo = {found.file.string(), false, found.size, false};
      it->file_time = found.time;
    } else if (!(asked && (it->state == State::failed || !has_match_file))) {
      // With the demo still in place, only an explicit add goes further, and only if the match had
      // failed or its match file is missing.
      return false;
    }
    if (!it->source_match_id) it->source_match_id = replay::name::hint(found.name).match_id;
    // A ready match that still has its match file stays usable while it is read again; the others
    // go back to queued.
    if (!(it->state == State::ready && has_match_file)) it->state = State::queued;
    it->error.reset();
    it->attempts = 0;
    // Adding a lost match again counts as a new arrival, so it moves to the end of the list. The
    // entry is moved out before the erase, which would destroy it.
    if (asked && lost) {
      it->added_at = now();
      Entry moved = std::move(*it);
      m.erase(it);
      m.push_back(std::move(moved));
    }
    enqueue(inner, id, asked);
    return true;
  }
  // A scan leaves a forgotten match alone, or it would return as long as its file exists. An
  // explicit add lifts the ban.
  if (!asked && inner.index.forgotten.contains(id)) return false;
  inner.index.forgotten.erase(id);
  Entry e;
  e.id = id;
  e.name = found.name;
  auto hint = replay::name::hint(found.name);
  e.source = hint.source.value_or(replay::file::Source::other);
  e.source_match_id = hint.match_id;
  e.added_at = now();
  e.file_time = found.time;
  e.demo = {found.file.string(), false, found.size, false};
  e.state = State::queued;
  m.push_back(std::move(e));
  enqueue(inner, id, asked);
  return true;
}

std::expected<std::string, AddError> Shared::add(const path& file, Player player) {
  std::string name = file.filename().string();
  // The name is checked first, so a file that is clearly no demo is refused without touching the
  // disk.
  if (name.empty() || !common::is_valid_utf8(name) || !replay::name::is_demo(name))
    return std::unexpected(AddError{AddError::Kind::not_a_demo, {}});
  std::error_code ec;
  path absolute = std::filesystem::absolute(file, ec);
  if (ec) return std::unexpected(AddError{AddError::Kind::cannot_open, ec.message()});
  auto found = Found::at(absolute);
  if (!found) {
    std::string text = found.error() == std::errc::invalid_argument ? "not a file with a readable name"
                                                                    : found.error().message();
    return std::unexpected(AddError{AddError::Kind::cannot_open, text});
  }
  auto id = replay::fingerprint::fingerprint(absolute);
  if (!id) return std::unexpected(AddError{AddError::Kind::cannot_open, id.error().message()});
  // These steps read the disk or take the lock themselves, as signed_in does, so they must come
  // before lock() below.
  bool file_there = has_file(*id);
  bool lost = demo_lost(*id);
  signed_in(player);
  auto l = lock();
  // Noted so the next scan passes over this file while its size and time are unchanged.
  l->seen[absolute] = {found->size, found->time};
  if (register_demo(*l, *id, *found, true, file_there, lost)) l.mark_change();
  // The id is returned for a known match as well, whether or not anything was queued.
  return *id;
}

// Sets the present player and queues the ready matches that were read for another one. The result
// is the number of matches due for this, and 0 when the player did not change. It takes the lock
// itself.
std::uint64_t Shared::signed_in(Player player) {
  std::vector<std::pair<std::string, std::string>> candidates;
  Player settled;
  {
    auto l = lock();
    Player stored = l->player;
    if (stored != player) {
      // Signing out empties the present player but leaves the last known one in the index.
      if (player) l->index.player = player;
      l->player = player;
      l.mark_change();
    } else {
      return 0;
    }
    settled = l->player;
    if (player) {
      for (const auto& e : l->index.matches)
        if (e.state == State::ready && e.read_for && *e.read_for != *player && !e.demo.gone && e.attempts <= 1)
          candidates.emplace_back(e.id, e.demo.path);
    }
  }
  std::vector<std::string> ids;
  for (const auto& [id, demo] : candidates)
    if (readable(demo)) ids.push_back(id);
  auto l = lock();
  // The lock was open while the disk was checked. If another sign-in came in between, this list is
  // out of date and is dropped.
  if (l->player != settled) return 0;
  for (const auto& id : ids) enqueue(*l, id, false);
  return ids.size();
}

// Works in three steps: list the candidate files, register those that are new and settled, then
// bring the gone marks up to date. The result counts the demos registered, including known matches
// that got a new file.
std::uint64_t Shared::scan(Player player) {
  signed_in(player);
  bool watch = lock()->index.settings.watch_downloads;
  std::vector<Found> candidates;
  // Lists one folder without going below it. The name is tested first, so the size and time are
  // fetched only for likely demos.
  auto list = [&](const path& folder, auto&& keep) {
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
      std::string name = it->path().filename().string();
      if (!common::is_valid_utf8(name) || !keep(name)) continue;
      if (auto f = Found::at(it->path())) candidates.push_back(*f);
    }
  };
  for (const auto& folder : folders_->replays())
    list(folder, [](const std::string& n) { return ends_with_ci(n, ".dem"); });
  if (watch)
    if (auto downloads = folders_->downloads())
      list(*downloads, [](const std::string& n) { return replay::name::is_faceit_download(n); });

  auto at = now();
  std::uint64_t count = 0;
  std::vector<std::string> taken_out;
  for (const auto& c : candidates) {
    if (c.size < 8) continue;
    // Age tells whether a file may still be growing. At 3 seconds it is left for a later scan; at
    // 60 seconds it needs two scans that see the same size and time; above 599 seconds it is taken
    // at once. A time in the future says nothing about age, so both waits are skipped.
    bool future = c.time > at;
    auto age = at - c.time;
    if (!future && age < std::chrono::seconds(5)) continue;
    {
      auto l = lock();
      auto seen = l->seen.find(c.file);
      if (seen != l->seen.end() && seen->second == std::pair{c.size, c.time}) continue;
      // seen is not saved, so after a start this check against the index spares fingerprinting
      // files already known. The library's own copies are left out, because their path is not the
      // one found here.
      bool known = std::any_of(l->index.matches.begin(), l->index.matches.end(), [&](const Entry& e) {
        return !e.demo.ours && same_path(e.demo.path, c.file) && e.demo.bytes == c.size && e.file_time == c.time;
      });
      if (known) {
        l->seen[c.file] = {c.size, c.time};
        continue;
      }
      if (!future && age <= std::chrono::seconds(599)) {
        auto before = l->settling.find(c.file);
        bool same = before != l->settling.end() && before->second == std::pair{c.size, c.time};
        l->settling[c.file] = {c.size, c.time};
        if (!same) continue;
      }
      l->settling.erase(c.file);
    }
    auto id = replay::fingerprint::fingerprint(c.file);
    if (!id) {
      common::log::warn(kTarget, "a demo could not be fingerprinted", {{"error", id.error().message()}});
      continue;
    }
    bool file_there = has_file(*id);
    bool lost = demo_lost(*id);
    auto l = lock();
    l->seen[c.file] = {c.size, c.time};
    auto& m = l->index.matches;
    for (auto it = m.begin(); it != m.end();) {
      // The same file now has another fingerprint, as when a half-written demo failed and was
      // completed later. The failed entry is dropped in favour of the new one. For a demo copied
      // in, the path points into the library, so the first file name is compared instead.
      bool same_demo = it->demo.ours ? it->name == c.name : same_path(it->demo.path, c.file);
      if (it->id != *id && it->state == State::failed && same_demo) {
        taken_out.push_back(it->id);
        it = m.erase(it);
      } else {
        ++it;
      }
    }
    if (register_demo(*l, *id, c, false, file_there, lost)) ++count;
  }
  // Deleting is disk work and waits until the lock is free; the entries are already out of the
  // index.
  for (const auto& id : taken_out) remove_folder(id);

  // Paths are copied under the lock, checked without it, and the answers applied only where id and
  // path still match. The mark works both ways: a demo that comes back is no longer gone.
  std::vector<std::pair<std::string, std::string>> looked;
  {
    auto l = lock();
    for (const auto& e : l->index.matches) looked.emplace_back(e.id, e.demo.path);
  }
  std::vector<bool> gone;
  for (const auto& [id, demo] : looked) gone.push_back(!readable(demo));
  auto l = lock();
  bool flagged = false;
  for (std::size_t i = 0; i < looked.size(); ++i) {
    for (auto& e : l->index.matches) {
      if (e.id == looked[i].first && e.demo.path == looked[i].second && e.demo.gone != gone[i]) {
        e.demo.gone = gone[i];
        flagged = true;
      }
    }
  }
  if (flagged) l.mark_change();
  l->scanned_at = now();
  if (count > 0 || !taken_out.empty()) l.mark_change();
  return count;
}

// ---- reading ----

bool Shared::in_replay_folder(const path& demo) const {
  std::error_code ec;
  // Links are resolved on both sides, so a demo reached through a link is still recognised. If
  // that fails, the path is used as given.
  path canonical = std::filesystem::canonical(demo, ec);
  if (ec) canonical = demo;
  for (const auto& folder : folders_->replays()) {
    std::error_code fe;
    path base = std::filesystem::canonical(folder, fe);
    if (fe) base = folder;
    // With the base "/g/replays", "/g/replays/a/x.dem" gives "a/x.dem" and lies inside, while
    // "/g/other/x.dem" gives "../other/x.dem" and lies outside. An empty result means the two
    // paths cannot be related.
    auto rel = canonical.lexically_relative(base);
    if (!rel.empty() && *rel.begin() != "..") return true;
  }
  return false;
}

namespace {

// The finished copy and its size on disk, which is the compressed size when the demo was
// compressed on the way in.
struct Copied {
  path file;
  std::uint64_t bytes = 0;
};

// Copies the demo into the match folder: compressed forms byte for byte,
// anything else zstd-compressed at level 3.
std::expected<Copied, std::string> copy_in(const path& source, const path& match_folder, std::stop_token stop);

}  // namespace

bool Shared::read_next(std::stop_token stop) {
  // What the reading needs is copied into a job, because the list of matches can change while the
  // lock is open. True means one match was dealt with, even if it failed; false means the queue is
  // empty or the work was stopped.
  struct Job {
    std::string id, name, demo;
    bool ours = false, again = false;
    replay::file::Source source = replay::file::Source::other;
    std::optional<std::string> source_match_id;
    Player player;
  };
  Job job;
  {
    auto l = lock();
    Entry* entry = nullptr;
    // Ids whose entry was removed or has failed since they were queued are passed over.
    while (!l->queue.empty() && !entry) {
      std::string id = l->queue.front();
      l->queue.pop_front();
      for (auto& e : l->index.matches)
        if (e.id == id && (e.state == State::queued || e.state == State::ready)) {
          entry = &e;
          break;
        }
    }
    if (!entry) return false;
    job.again = entry->state == State::ready;
    if (entry->state == State::queued) entry->state = State::reading;
    // Counted and marked before the reading starts, so that open can tell from the index how often
    // a demo was begun without an end.
    if (entry->attempts < UINT32_MAX) entry->attempts += 1;
    job.id = entry->id;
    job.name = entry->name;
    job.demo = entry->demo.path;
    job.ours = entry->demo.ours;
    job.source = entry->source;
    job.source_match_id = entry->source_match_id;
    job.player = l->player;
    l->reading = Reading{job.id, job.name, Phase::reading};
    l.mark_change();
  }

  // The index says the match was never begun; what the read gave is dropped.
  auto put_back = [&] {
    auto l = lock();
    l->reading.reset();
    for (auto& e : l->index.matches) {
      if (e.id != job.id) continue;
      if (e.state == State::reading) e.state = State::queued;
      // A requested stop is not the demo's fault, so the attempt is taken back and does not count
      // towards the limit in open.
      if (e.attempts > 0) e.attempts -= 1;
      l->queue.push_front(job.id);
      break;
    }
    l.mark_change();
    common::log::info(kTarget, "a demo's reading was stopped; it is read at the next start", {{"id", job.id}});
    return false;
  };

  std::expected<replay::MatchFile, replay::ReadError> read = std::unexpected(replay::ReadError{replay::ReadError::Kind::Unreadable, "the reader panicked"});
  try {
    read = reader_->read(job.demo, job.player, stop);
  } catch (...) {
    // An exception becomes an ordinary failure, so the entry does not stay in the reading state.
    read = std::unexpected(replay::ReadError{replay::ReadError::Kind::Unreadable, "the reader panicked"});
  }
  // Asked before the result is looked at, since a reader that was stopped may return an error that
  // says nothing about the demo.
  if (stop.stop_requested()) return put_back();
  std::optional<Summary> summary;
  if (read) {
    auto& h = read->header;
    if (!h.source_match_id) h.source_match_id = job.source_match_id;
    if (h.source == replay::file::Source::other) h.source = job.source;
    // Taken now, because the branch without a folder moves the header away.
    summary = Summary::of(h);
    // Drops an earlier reading held in memory, so it neither outlives the new match file nor
    // stands beside the new one in opened_.
    close(job.id);
    if (folder_ && replay::fingerprint::is_id(job.id)) {
      auto made = common::make_private_dir(*folder_ / job.id);
      auto written = !made ? std::expected<void, replay::store::WriteError>(std::unexpected(
                                 replay::store::WriteError{replay::store::WriteError::Kind::Io, made.error().message}))
                           : replay::store::write(*folder_ / job.id / "match.json.zst", *read);
      if (!written)
        read = std::unexpected(replay::ReadError{replay::ReadError::Kind::Io,
                                                 "the match file was not written: " + written.error().message});
    } else {
      auto opened = std::make_shared<Opened>();
      opened->id = job.id;
      opened->header = std::make_shared<const replay::file::MatchHeader>(std::move(read->header));
      opened->rounds = replay::file::by_position(std::move(read->rounds));
      std::lock_guard lock(opened_lock_);
      opened_.push_front(std::move(opened));
    }
  }
  if (!read) common::log::warn(kTarget, "a demo was not read", {{"error", read.error().message()}, {"id", job.id}});

  std::optional<Copied> copy;
  // A demo this reader cannot make sense of is copied in as well, so it is there for a later
  // reader version. After other errors, such as Io, it is left where it is.
  bool copyable = read.has_value() || read.error().kind == replay::ReadError::Kind::Unreadable ||
                  read.error().kind == replay::ReadError::Kind::UnknownBuild;
  if (folder_ && replay::fingerprint::is_id(job.id) && copyable && !job.ours && !in_replay_folder(job.demo)) {
    {
      auto l = lock();
      if (l->reading && l->reading->id == job.id) {
        l->reading->phase = Phase::copying;
        // Only the counter moves: the phase is not part of the index, so nothing needs writing.
        l->changes += 1;
      }
    }
    auto made = copy_in(job.demo, *folder_ / job.id, stop);
    if (stop.stop_requested()) return put_back();
    if (made)
      copy = *made;
    else
      common::log::warn(kTarget, "a demo could not be copied in", {{"error", made.error()}, {"id", job.id}});
  }

  std::vector<std::pair<std::string, std::string>> drop;
  {
    auto l = lock();
    l->reading.reset();
    auto& m = l->index.matches;
    // The entry is looked up again by id, since the list may have changed during the reading.
    auto it = std::find_if(m.begin(), m.end(), [&](const Entry& e) { return e.id == job.id; });
    if (it == m.end()) {
      // The match was removed while it was being read. What this reading wrote goes as well, after
      // the lock is released because deleting is disk work.
      l->changes += 1;
      l.release();
      remove_folder(job.id);
      return true;
    }
    it->attempts = 0;
    if (read) {
      it->reader = kReaderVersion;
      it->state = State::ready;
      it->error.reset();
      it->read_for = job.player;
      summary->apply(*it);
    } else if (!job.again) {
      // A first reading that failed leaves nothing to show, so the match is failed.
      it->reader = kReaderVersion;
      it->state = State::failed;
      it->error = std::string(read.error().code());
    } else if (read.error().kind != replay::ReadError::Kind::Io) {
      // A failed second reading leaves the match ready with its older result. After an Io error
      // the reader version is not touched, so open may queue it again.
      it->reader = kReaderVersion;
    }
    if (copy) it->demo = {copy->file.string(), true, copy->bytes, false};
    // If another player signed in during the reading, the result is for the wrong one and the
    // match is queued once more.
    if (l->player && it->state == State::ready && it->read_for && *it->read_for != *l->player)
      enqueue(*l, it->id, false);
    // Runs after the new copy is in the entry, so its size can count. The files chosen are deleted
    // once the lock is free.
    drop = enforce_budget(*l);
    l.mark_change();
  }
  remove_copies(drop);
  return true;
}

// Lets go of the library's own hold only; data someone else still holds by shared pointer stays
// alive.
void Shared::close(const std::string& id) {
  std::lock_guard lock(opened_lock_);
  std::erase_if(opened_, [&](const auto& o) { return o->id == id; });
}

void Shared::remove_folder(const std::string& id) {
  close(id);
  {
    std::lock_guard lock(notes_lock_);
    notes_.erase(id);
  }
  // The id becomes part of a path that is deleted with all below it, and an empty one would name
  // the library folder itself, so its form is checked first. The index entry is the caller's
  // business.
  if (folder_ && replay::fingerprint::is_id(id)) {
    std::error_code ec;
    std::filesystem::remove_all(*folder_ / id, ec);
    if (ec && ec != std::errc::no_such_file_or_directory)
      common::log::warn(kTarget, "a match's folder could not be removed", {{"error", ec.message()}, {"id", id}});
  }
}

namespace {

// Stopped between pieces: the temporary goes, the copy is not made.
std::expected<Copied, std::string> copy_in(const path& source, const path& match_folder, std::stop_token stop) {
  std::error_code ec;
  auto size = std::filesystem::file_size(source, ec);
  if (ec) return std::unexpected(ec.message());
  if (size > kMaxDemoCopy) return std::unexpected(std::string("the file is larger than any demo"));
  std::string name = source.filename().string();
  std::string target = "demo.dem.zst";
  bool compress = true;
  // "Match.DEM.GZ" becomes "demo.dem.gz" and is not compressed again; "match.dem" fits none of
  // these and becomes "demo.dem.zst".
  for (auto [suffix, copy] : {std::pair{".dem.zst", "demo.dem.zst"}, {".dem.gz", "demo.dem.gz"}, {".dem.bz2", "demo.dem.bz2"}}) {
    if (ends_with_ci(name, suffix)) {
      target = copy;
      compress = false;
      break;
    }
  }
  if (auto made = common::make_private_dir(match_folder); !made) return std::unexpected(made.error().message);
  int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return std::unexpected(std::string(std::strerror(errno)));
  auto fill = [&](common::FileSink& sink) -> std::expected<void, common::FileError> {
    std::vector<char> buf(32 * 1024), zbuf(ZSTD_CStreamOutSize());
    std::unique_ptr<ZSTD_CCtx, decltype(&ZSTD_freeCCtx)> z(compress ? ZSTD_createCCtx() : nullptr, &ZSTD_freeCCtx);
    if (compress) ZSTD_CCtx_setParameter(z.get(), ZSTD_c_compressionLevel, 3);
    for (;;) {
      if (stop.stop_requested()) return std::unexpected(common::FileError{"the copy was stopped"});
      ssize_t n = ::read(in, buf.data(), buf.size());
      // A signal interrupted the read before any bytes came, so it is simply tried again.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return std::unexpected(common::FileError{std::strerror(errno)});
      if (!compress) {
        if (n == 0) break;
        if (auto put = sink.put({buf.data(), static_cast<std::size_t>(n)}); !put) return put;
        continue;
      }
      ZSTD_inBuffer zin{buf.data(), static_cast<std::size_t>(n), 0};
      // The end of the input is handed on as an empty piece with ZSTD_e_end, which makes zstd
      // write out what it still holds and close the frame.
      ZSTD_EndDirective mode = n == 0 ? ZSTD_e_end : ZSTD_e_continue;
      for (;;) {
        ZSTD_outBuffer zout{zbuf.data(), zbuf.size(), 0};
        std::size_t left = ZSTD_compressStream2(z.get(), &zout, &zin, mode);
        if (ZSTD_isError(left)) return std::unexpected(common::FileError{ZSTD_getErrorName(left)});
        if (auto put = sink.put({zbuf.data(), zout.pos}); !put) return put;
        // One piece may need several output buffers. While reading, the loop ends when the input
        // is used up; at the end it runs until zstd reports nothing left, or the frame would be
        // cut short.
        if (mode == ZSTD_e_end ? left == 0 : zin.pos == zin.size) break;
      }
      if (n == 0) break;
    }
    return {};
  };
  path final_path = match_folder / target;
  // The temporary keeps the name the library's sweep knows.
  auto written = common::write_file_streamed(final_path, fill, common::Privacy::Private,
                                             "demo.tmp-" + std::to_string(::getpid()));
  ::close(in);
  if (!written) return std::unexpected(written.error().message);
  auto bytes = std::filesystem::file_size(final_path, ec);
  if (ec) return std::unexpected(ec.message());
  return Copied{final_path, bytes};
}

}  // namespace

// ---- the asynchronous face ----

Task<std::expected<std::string, AddError>> Matches::add(path file, Player player) {
  auto job = blocking([file, player](Shared& s) { return s.add(file, player); });
  auto r = co_await job;
  // An empty result means the job gave no answer at all, which is kept apart from an error that
  // add itself returned.
  if (!r) co_return std::unexpected(AddError{AddError::Kind::cannot_open, "the library gave up"});
  co_return std::move(*r);
}

Task<std::uint64_t> Matches::scan(Player player) {
  auto job = blocking([player](Shared& s) { return s.scan(player); });
  auto r = co_await job;
  co_return r.value_or(0);
}

Task<std::uint64_t> Matches::signed_in(Player player) {
  auto job = blocking([player](Shared& s) { return s.signed_in(player); });
  auto r = co_await job;
  co_return r.value_or(0);
}

Task<void> Matches::work() {
  // One loop works at a time: a second call waits here and then takes whatever is still queued.
  auto guard = co_await work_lock_.lock();
  for (;;) {
    auto step = blocking([](Shared& s, std::stop_token stop) { return s.read_next(stop); });
    auto more = co_await step;
    // Ends when the job gave no answer, the queue is empty or the reading was stopped. A demo that
    // failed does not end it.
    if (!more || !*more) break;
  }
}

Task<bool> Matches::set_settings(std::uint64_t budget, bool watch) {
  auto job = blocking([budget, watch](Shared& s) { return s.set_settings(budget, watch); });
  auto r = co_await job;
  co_return r.value_or(false);
}

Task<bool> Matches::forget(std::string id) {
  auto job = blocking([id](Shared& s) { return s.forget(id); });
  auto r = co_await job;
  co_return r.value_or(false);
}

Task<std::expected<path, practise::Refusal>> Matches::demo_for_editor(std::string id) {
  auto job = blocking([id](Shared& s) { return s.demo_for_editor(id); });
  auto r = co_await job;
  if (!r) co_return std::unexpected(practise::Refusal::demo_unreadable);
  co_return std::move(*r);
}

Task<void> Matches::mark_source_gone(replay::file::Source source, std::string id) {
  auto job = blocking([source, id](Shared& s) {
    s.mark_source_gone(source, id);
    return true;
  });
  co_await job;
}

Task<std::shared_ptr<const replay::file::MatchHeader>> Matches::header(std::string id) {
  auto job = blocking([id](Shared& s) { return s.header_shown(id); });
  auto r = co_await job;
  // Null also stands for a job that gave no answer, so the caller cannot tell the two apart.
  co_return r ? *r : nullptr;
}

Task<std::shared_ptr<const replay::file::RoundData>> Matches::round(std::string id, std::uint64_t number) {
  auto job = blocking([id, number](Shared& s) { return s.round(id, number); });
  auto r = co_await job;
  co_return r ? *r : nullptr;
}

Task<std::optional<std::vector<notes::Note>>> Matches::notes(std::string id) {
  auto job = blocking([id](Shared& s) { return s.list_notes(id); });
  auto r = co_await job;
  co_return r ? *r : std::nullopt;
}

Task<std::expected<std::vector<notes::Note>, notes::NoteError>> Matches::add_note(std::string id, notes::NewNote note) {
  auto job = blocking([id, note](Shared& s) { return s.add_note(id, note); });
  auto r = co_await job;
  if (!r) co_return std::unexpected(notes::NoteError(notes::NoteError::Kind::io, "the library gave up"));
  co_return std::move(*r);
}

Task<std::expected<std::vector<notes::Note>, notes::NoteError>> Matches::delete_note(std::string id,
                                                                                     std::uint32_t note_id) {
  auto job = blocking([id, note_id](Shared& s) { return s.delete_note(id, note_id); });
  auto r = co_await job;
  if (!r) co_return std::unexpected(notes::NoteError(notes::NoteError::Kind::io, "the library gave up"));
  co_return std::move(*r);
}

Task<std::shared_ptr<const overlay::Overlay>> Matches::overlay(std::string map) {
  auto job = blocking([map](Shared& s) { return s.overlay(map); });
  auto r = co_await job;
  if (r) co_return *r;
  // Unlike header and round, a job without an answer gives an empty overlay bearing the map's
  // name, not a null pointer.
  auto empty = std::make_shared<overlay::Overlay>();
  empty->map = map;
  co_return empty;
}

}  // namespace tovrin::core::matches
