// The match library: the player's CS2 demos and the match files read from
// them, under the folder "matches" of the data folder (or in memory only).
// `Matches` is the handle the application state holds; its asynchronous
// operations run the blocking ones of `Shared` on the runtime's pool.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <expected>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <stop_token>
#include <string_view>
#include <utility>
#include <vector>

#include "core/matches/index.hpp"
#include "core/matches/notes.hpp"
#include "core/matches/overlay.hpp"
#include "core/matches/practise.hpp"
#include "core/runtime/async_mutex.hpp"
#include "core/runtime/task.hpp"
#include "replay/intake.hpp"

namespace tovrin::core::matches {

// The log target of the match library.
inline constexpr std::string_view kTarget = "tovrin_launcher_core::matches";

using std::filesystem::path;
using Player = std::optional<std::uint64_t>;

// The demo reader port. A read may end early once `stop` is requested (the
// program's end); what it then gives is not kept.
class ReadDemo {
 public:
  virtual ~ReadDemo() = default;
  virtual std::expected<replay::MatchFile, replay::ReadError> read(const path& demo, Player player,
                                                                   std::stop_token stop) const = 0;
};

// Reads nothing: every read fails as unreadable.
class NoReader final : public ReadDemo {
 public:
  std::expected<replay::MatchFile, replay::ReadError> read(const path& demo, Player player,
                                                           std::stop_token stop) const override;
};

// Where demos lie: the game's replay folders and the user's downloads folder.
class MatchFolders {
 public:
  virtual ~MatchFolders() = default;
  virtual std::vector<path> replays() const = 0;
  virtual std::optional<path> downloads() const = 0;
};

class NoFolders final : public MatchFolders {
 public:
  std::vector<path> replays() const override { return {}; }
  std::optional<path> downloads() const override { return std::nullopt; }
};

inline constexpr std::uint32_t kReaderVersion = 5;
inline constexpr std::uint64_t kMaxDemoCopy = 1073741824;  // 1 GiB

enum class Phase { reading, copying };

struct Reading {
  std::string id;
  std::string name;
  Phase phase = Phase::reading;
  bool operator==(const Reading&) const = default;
};

// {"id":..,"name":..,"phase":..}, or null.
std::string to_json(const std::optional<Reading>& reading);

struct AddError {
  enum class Kind { not_a_demo, cannot_open };
  Kind kind = Kind::not_a_demo;
  std::string message;
  // "the file's name is not a demo's" or "the file could not be opened: <message>".
  std::string text() const;
};

struct Usage {
  std::uint64_t bytes = 0, budget = 0, copies = 0;
  bool operator==(const Usage&) const = default;
};

struct Status {
  std::optional<Reading> reading;
  std::size_t queued = 0;
  std::uint64_t revision = 0;
  std::optional<contract::Timestamp> scanned_at;
};

struct Found {
  path file;
  std::string name;
  contract::Timestamp time{};
  std::uint64_t size = 0;
  static std::expected<Found, std::error_code> at(const path& file);
};

struct Summary {
  std::string map;
  replay::file::Source source = replay::file::Source::other;
  std::optional<std::string> source_match_id;
  bool mine = false;
  std::optional<bool> won;
  std::array<std::uint32_t, 2> score{0, 0};
  std::uint32_t rounds = 0;
  std::optional<std::uint32_t> kills, deaths, assists;

  static Summary of(const replay::file::MatchHeader& header);
  void apply(index::Entry& entry) const;
};

// One match held in memory.
struct Opened {
  std::string id;
  std::shared_ptr<const replay::file::MatchHeader> header;
  std::mutex rounds_lock;
  std::map<std::size_t, std::shared_ptr<const replay::file::RoundData>> rounds;
};

// The state behind the library lock.
struct Inner {
  index::Index index;
  std::deque<std::string> queue;
  Player player;
  std::map<path, std::pair<std::uint64_t, contract::Timestamp>> seen, settling;
  std::optional<Reading> reading;
  std::uint64_t changes = 0;
  bool dirty = false;
  std::optional<contract::Timestamp> scanned_at;
};

class Shared;

// The library lock's guard: releasing it after a change writes the index.
class Locked {
 public:
  Locked(Shared& shared, std::unique_lock<std::mutex> lock) : shared_(&shared), lock_(std::move(lock)) {}
  Locked(Locked&&) = default;
  ~Locked() { release(); }
  Inner* operator->() const;
  Inner& operator*() const;
  // Raises the change counter and, with a folder, the write mark.
  void mark_change();
  // Unlocks; writes the index when marked. False when that write failed.
  bool release();

 private:
  Shared* shared_;
  std::unique_lock<std::mutex> lock_;
};

// The library's state and its blocking operations (run off the runtime's
// workers: on the blocking pool, or directly by tests).
class Shared {
 public:
  Shared(std::optional<path> folder, std::shared_ptr<const ReadDemo> reader, std::shared_ptr<const MatchFolders> folders);
  // Writes an index changed since its last write (one that failed included).
  ~Shared();
  Shared(const Shared&) = delete;
  Shared& operator=(const Shared&) = delete;

  const std::optional<path>& folder() const { return folder_; }
  Locked lock();

  // Opening.
  void open();

  // Adding and scanning.
  std::expected<std::string, AddError> add(const path& file, Player player);
  std::uint64_t scan(Player player);
  std::uint64_t signed_in(Player player);
  bool register_demo(Inner& inner, const std::string& id, const Found& found, bool asked, bool has_file,
                     bool demo_lost);
  bool has_file(const std::string& id);
  bool demo_lost(const std::string& id);
  static void enqueue(Inner& inner, const std::string& id, bool asked);

  // Reading. A read the stop cuts short leaves its match as it was before
  // (queued, its attempt not counted), for the next start; false then.
  bool read_next(std::stop_token stop = {});

  // Upkeep.
  std::vector<std::pair<std::string, std::string>> enforce_budget(Inner& inner);
  void remove_copies(const std::vector<std::pair<std::string, std::string>>& copies);
  bool forget(const std::string& id);
  // False when the settings changed but the index could not be written.
  bool set_settings(std::uint64_t budget, bool watch_downloads);
  std::expected<path, practise::Refusal> demo_for_editor(const std::string& id);
  void mark_source_gone(replay::file::Source source, const std::string& source_match_id);
  void close(const std::string& id);
  void remove_folder(const std::string& id);

  // Queries.
  std::optional<index::Entry> entry(const std::string& id);
  std::vector<index::Entry> entries();
  Usage usage();
  Status status();
  index::Settings settings();
  Player last_player();
  bool source_gone(replay::file::Source source, std::string_view source_match_id);
  std::optional<std::string> game_path(const std::string& id);
  static index::Entry shown(Player player, const index::Entry& entry);

  // Match files for pages.
  std::shared_ptr<Opened> opened(const std::string& id);
  std::shared_ptr<const replay::file::RoundData> round(const std::string& id, std::uint64_t number);
  std::shared_ptr<const replay::file::MatchHeader> header_shown(const std::string& id);

  // Notes.
  std::optional<std::vector<notes::Note>> list_notes(const std::string& id);
  std::expected<std::vector<notes::Note>, notes::NoteError> add_note(const std::string& id, const notes::NewNote& note);
  std::expected<std::vector<notes::Note>, notes::NoteError> delete_note(const std::string& id, std::uint32_t note_id);

  // Overlays.
  std::shared_ptr<const overlay::Overlay> overlay(const std::string& map);
  std::vector<overlay::OverlayMap> overlay_maps();

  // Writes the index now when it is marked changed; false on a failed write.
  bool flush();

 private:
  friend class Locked;
  bool save_marked();
  std::vector<notes::Note> stored_notes(const std::string& id);
  std::expected<std::vector<notes::Note>, notes::NoteError> store_notes(const std::string& id, std::vector<notes::Note> list);
  std::shared_ptr<const replay::file::MatchHeader> header_of(const std::string& id);
  path unpacked_folder();
  bool in_replay_folder(const path& demo) const;

  std::optional<path> folder_;
  std::shared_ptr<const ReadDemo> reader_;
  std::shared_ptr<const MatchFolders> folders_;
  std::mutex mutex_;
  Inner inner_;
  std::mutex writer_;
  std::mutex opened_lock_;
  std::deque<std::shared_ptr<Opened>> opened_;
  std::mutex notes_lock_;
  std::map<std::string, std::vector<notes::Note>> notes_;
  std::mutex overlay_lock_;
  std::pair<std::uint64_t, std::shared_ptr<const overlay::Overlay>> overlay_;
  std::mutex editor_lock_;
  std::optional<path> unpacked_;
};

class Matches {
 public:
  static std::shared_ptr<Matches> open(std::optional<path> folder, std::shared_ptr<const ReadDemo> reader,
                                       std::shared_ptr<const MatchFolders> folders);

  Shared& shared() { return *shared_; }

  // Runs work over the shared state on the blocking pool; none (logged)
  // when it threw. Work that takes a std::stop_token after the state gets
  // the awaiting task's stop.
  template <class F>
  auto blocking(F work);

  Task<std::expected<std::string, AddError>> add(path file, Player player);
  Task<std::uint64_t> scan(Player player);
  Task<std::uint64_t> signed_in(Player player);
  // Reads every queued demo, one loop at a time.
  Task<void> work();
  // False when the settings could not be saved.
  Task<bool> set_settings(std::uint64_t budget, bool watch_downloads);
  Task<bool> forget(std::string id);
  Task<std::expected<path, practise::Refusal>> demo_for_editor(std::string id);
  Task<void> mark_source_gone(replay::file::Source source, std::string source_match_id);
  Task<std::shared_ptr<const replay::file::MatchHeader>> header(std::string id);
  Task<std::shared_ptr<const replay::file::RoundData>> round(std::string id, std::uint64_t number);
  Task<std::optional<std::vector<notes::Note>>> notes(std::string id);
  Task<std::expected<std::vector<notes::Note>, notes::NoteError>> add_note(std::string id, notes::NewNote note);
  Task<std::expected<std::vector<notes::Note>, notes::NoteError>> delete_note(std::string id, std::uint32_t note_id);
  Task<std::shared_ptr<const overlay::Overlay>> overlay(std::string map);

  std::optional<index::Entry> entry(const std::string& id) { return shared_->entry(id); }
  std::vector<index::Entry> entries() { return shared_->entries(); }
  Usage usage() { return shared_->usage(); }
  Status status() { return shared_->status(); }
  index::Settings settings() { return shared_->settings(); }
  Player last_player() { return shared_->last_player(); }
  bool source_gone(replay::file::Source source, std::string_view id) { return shared_->source_gone(source, id); }
  std::optional<std::string> game_path(const std::string& id) { return shared_->game_path(id); }
  std::vector<overlay::OverlayMap> overlay_maps() { return shared_->overlay_maps(); }

 private:
  std::shared_ptr<Shared> shared_;
  AsyncMutex work_lock_;
};

void log_panic(std::string_view what);

template <class F>
auto Matches::blocking(F work) {
  constexpr bool kTakesStop = std::is_invocable_v<F&, Shared&, std::stop_token>;
  using R = typename std::conditional_t<kTakesStop, std::invoke_result<F&, Shared&, std::stop_token>,
                                        std::invoke_result<F&, Shared&>>::type;
  // The failure is caught on the pool: nothing but a value crosses back.
  return core::blocking([s = shared_, w = std::move(work)](std::stop_token stop) mutable -> std::optional<R> {
    try {
      if constexpr (kTakesStop)
        return std::optional<R>(w(*s, stop));
      else
        return std::optional<R>(w(*s));
    } catch (const std::exception& e) {
      log_panic(e.what());
    } catch (...) {
      log_panic("unknown failure");
    }
    return std::nullopt;
  });
}

}  // namespace tovrin::core::matches
