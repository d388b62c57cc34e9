/*
 * Answers requests for map pictures and radars from three layers: tables in memory keyed by game
 * build and map, files in a folder per build, and finally the game art source, whose answer is
 * written back to the other two. Absence is remembered as well, as a null pointer in a table and
 * an empty ".none" file on disk. The coroutines look in the table, wait for read_lock_, look
 * again, and only then run a read through `blocking`. Each table has its own mutex, which is not
 * held across a wait.
 */
#include "core/game_art/game_art.hpp"

#include <functional>
#include <system_error>
#include <utility>

#include "common/log.hpp"
#include "common/private_file.hpp"
#include "common/url_encoding.hpp"
#include "common/utf8.hpp"

namespace tovrin::core::game_art {
namespace {

namespace fs = std::filesystem;
constexpr std::string_view kTarget = "tovrin_launcher_core::game_art";

// The file's bytes; none when it cannot be read.
std::optional<std::string> slurp(const fs::path& file) {
  auto bytes = common::read_file(file);
  if (!bytes) return std::nullopt;
  return std::move(*bytes);
}

// The error_code form answers false on a failure instead of throwing, so a marker that cannot be
// checked counts as absent.
bool present(const fs::path& file) {
  std::error_code ec;
  return fs::exists(file, ec);
}

// The folder made, then the file written through a temporary; the error's
// text on failure.
std::optional<std::string> keep(const fs::path& folder, const std::string& name, std::string_view bytes) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return "creating " + folder.string() + ": " + ec.message();
  auto written = common::write_file_atomic(folder / name, bytes, common::Privacy::Shared);
  if (!written) return written.error().message;
  return std::nullopt;
}

Picture shared(std::optional<std::string> bytes) {
  return bytes ? std::make_shared<const std::string>(std::move(*bytes)) : nullptr;
}

// The read-through picture of one file pair "<stem>.png" / "<stem>.none".
Picture read_picture(const std::optional<fs::path>& folder, const std::string& stem,
                     const std::function<std::optional<std::string>()>& ask,
                     const std::function<void(const std::string&)>& warn) {
  // The picture is tried before the marker, so a ".png" wins over a ".none" beside it. A picture
  // that cannot be read counts as missing and leads on to the source.
  if (folder) {
    if (auto bytes = slurp(*folder / (stem + ".png"))) return shared(std::move(bytes));
    if (present(*folder / (stem + ".none"))) return nullptr;
  }
  // When `ask` throws, nothing below runs, so a failed read leaves no ".none" file behind.
  auto bytes = ask();
  if (folder) {
    auto failed = bytes ? keep(*folder, stem + ".png", *bytes) : keep(*folder, stem + ".none", "");
    // A failed write costs only the disk copy: the picture is still returned.
    if (failed) warn(*failed);
  }
  return shared(std::move(bytes));
}

}  // namespace

// Sound names become file names and parts of addresses; with no dot or slash allowed, they cannot
// step out of their folder.
bool is_sound_name(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

// Gives one "_" for each character it replaces, however many bytes that took: `1.40/a é` becomes
// `1.40_a__`.
std::string folder_of(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_') {
      out += c;
      ++i;
      continue;
    }
    out += '_';
    i += common::decode_utf8(text, i).length;
  }
  return out;
}

ports::RadarImage with_sound_levels(ports::RadarImage radar) {
  // Level names end up in file names, so unsound ones are dropped here, before radar_level can
  // match a request against them.
  std::erase_if(radar.info.levels, [](const ports::RadarLevel& level) { return !is_sound_name(level.name); });
  // The list is never left empty: a radar with no sound level gets one named "default", from
  // -16384 to 16384.
  if (radar.info.levels.empty()) radar.info.levels.push_back({"default", -16384.0, 16384.0});
  return radar;
}

// Removes everything in the cache folder except the entry of that name, loose files included. A
// missing folder ends the call at once, and an entry that cannot be removed is logged while the
// loop goes on.
void drop_other_builds(const fs::path& cache, std::string_view keep_name) {
  std::error_code ec;
  fs::directory_iterator it(cache, ec);
  if (ec) return;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const fs::path entry = it->path();
    if (common::utf8_lossy(entry.filename().string()) == keep_name) continue;
    std::error_code removed;
    fs::remove_all(entry, removed);
    if (removed)
      common::log::warn(kTarget, "an old game cache folder could not be removed",
                        {{"error", removed.message()}, {"path", entry.string()}});
  }
}

Picture read(const ports::GameArtSource& source, const std::optional<fs::path>& build_folder, const std::string& map) {
  std::optional<fs::path> folder;
  if (build_folder) folder = *build_folder / "maps";
  return read_picture(
      folder, map, [&] { return source.map_art(map); },
      [&](const std::string& error) {
        common::log::warn(kTarget, "a decoded game picture could not be kept", {{"error", error}, {"map", map}});
      });
}

Radar read_radar(const ports::GameArtSource& source, const std::optional<fs::path>& build_folder,
                 const std::string& map) {
  std::optional<fs::path> folder;
  if (build_folder) folder = *build_folder / "radar";
  if (folder) {
    auto png = slurp(*folder / (map + ".png"));
    auto json = slurp(*folder / (map + ".json"));
    // A radar on disk counts only as a pair: with one file missing, or JSON that does not parse,
    // the source is asked again and both files are rewritten. Levels are filtered here too, so a
    // stored radar obeys the same rule as a fresh one.
    if (png && json) {
      if (auto info = ports::RadarInfo::from_json(*json))
        return std::make_shared<const ports::RadarImage>(with_sound_levels({std::move(*png), std::move(*info)}));
    }
    if (present(*folder / (map + ".none"))) return nullptr;
  }
  auto radar = source.radar(map);
  if (radar) radar = with_sound_levels(std::move(*radar));
  if (folder) {
    auto warn = [&](const std::string& error) {
      common::log::warn(kTarget, "a decoded radar could not be kept", {{"error", error}, {"map", map}});
    };
    // The JSON is written only after the picture succeeded. If either write fails, an incomplete
    // pair is read as a miss next time, and the radar in hand is still returned.
    if (!radar) {
      if (auto failed = keep(*folder, map + ".none", "")) warn(*failed);
    } else if (auto failed = keep(*folder, map + ".png", radar->image)) {
      warn(*failed);
    } else if (auto json_failed = keep(*folder, map + ".json", radar->info.json())) {
      warn(*json_failed);
    }
  }
  return radar ? std::make_shared<const ports::RadarImage>(std::move(*radar)) : nullptr;
}

Picture read_level(const ports::GameArtSource& source, const std::optional<fs::path>& build_folder,
                   const std::string& map, const std::string& level) {
  std::optional<fs::path> folder;
  if (build_folder) folder = *build_folder / "radar";
  // Level pictures share the radar folder: map `arena` with level `lower` gives `arena.lower.png`.
  // A sound map name has no dot, so this cannot collide with another map's `.png`.
  return read_picture(
      folder, map + "." + level, [&] { return source.radar_level(map, level); },
      [&](const std::string& error) {
        common::log::warn(kTarget, "a decoded radar level could not be kept",
                          {{"error", error}, {"map", map}, {"level", level}});
      });
}

namespace {

// The outer optional tells whether the key was ever answered; a null pointer inside it means the
// answer was "no such picture". Callers must test the optional, not the pointer, or known absences
// would be read again.
template <class Table, class Key>
auto find_in(std::mutex& lock, const Table& table, const Key& key) -> std::optional<typename Table::mapped_type> {
  std::lock_guard guard(lock);
  auto it = table.find(key);
  if (it == table.end()) return std::nullopt;
  return it->second;
}

template <class Table, class Key, class Value>
void put_in(std::mutex& lock, Table& table, Key key, Value value) {
  std::lock_guard guard(lock);
  table.insert_or_assign(std::move(key), std::move(value));
}

// A blocking read's answer; none, logged, when it threw. A cancelled wait
// goes on unwinding, so its answer never enters a table.
template <class V, class F>
Task<V> guarded(F work, std::string_view failure) {
  try {
    co_return co_await blocking([&work] { return work(); });
  } catch (const Cancelled&) {
    // This handler must stay ahead of the two below, which would turn a cancellation into an empty
    // answer that the caller then stores.
    throw;
  } catch (const std::exception& e) {
    common::log::error(kTarget, failure, {{"error", e.what()}});
  } catch (...) {
    common::log::error(kTarget, failure, {{"error", "unknown failure"}});
  }
  // Reached only after a logged failure. The callers store this null like any other answer, so
  // later calls for the same key get it from the table.
  co_return V{};
}

}  // namespace

// Without a data folder, folder_ stays empty and the disk steps are skipped; the tables in memory
// still work.
GameArt::GameArt(std::shared_ptr<ports::GameArtSource> source, const std::optional<fs::path>& data_folder)
    : source_(std::move(source)) {
  if (data_folder) folder_ = *data_folder / "game-cache";
}

// The folder form of the build's name, used in addresses; the table keys use the source's text as
// it is.
std::optional<std::string> GameArt::build() const {
  auto text = source_->build();
  if (!text) return std::nullopt;
  return folder_of(*text);
}

std::optional<fs::path> GameArt::build_folder(const std::string& build) const {
  if (!folder_) return std::nullopt;
  const std::string name = folder_of(build);
  // A name the file system reads as a step of the path gets no disk cache.
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  return *folder_ / name;
}

std::optional<Picture> GameArt::known(const std::string& build, const std::string& map) const {
  return find_in(pictures_lock_, pictures_, Key{build, map});
}

Task<Picture> GameArt::map_art(std::string map) {
  // Checked before the name reaches a table key, a path or the source.
  if (!is_sound_name(map)) co_return nullptr;
  auto build = source_->build();
  if (!build) co_return nullptr;
  Key key{*build, map};
  if (auto hit = known(key.first, key.second)) co_return *hit;
  // One lock serves pictures, radars and levels, so their reads run one at a time. It is held
  // until the coroutine ends, after the answer is stored, so the next holder finds that answer in
  // its own second look.
  auto held = co_await read_lock_.lock();
  if (auto hit = known(key.first, key.second)) co_return *hit;
  // Stays true when no picture of this build is in the table yet. The job then clears the other
  // builds' folders before it reads, still under read_lock_, so no other read of this object is
  // writing to the cache meanwhile.
  bool first = true;
  {
    std::lock_guard guard(pictures_lock_);
    for (const auto& [k, v] : pictures_)
      if (k.first == *build) first = false;
  }
  // The job owns copies of the strings and paths and a share of the source, so it does not reach
  // into this object while it runs.
  auto job = [source = source_, cache = folder_, folder = build_folder(*build), keep = folder_of(*build), map,
              first] {
    if (cache && folder && first) drop_other_builds(*cache, keep);
    return read(*source, folder, map);
  };
  auto answer = co_await guarded<Picture>(std::move(job), "reading a game picture panicked");
  put_in(pictures_lock_, pictures_, std::move(key), answer);
  co_return answer;
}

Task<Radar> GameArt::radar(std::string map) {
  if (!is_sound_name(map)) co_return nullptr;
  auto build = source_->build();
  if (!build) co_return nullptr;
  Key key{*build, map};
  if (auto hit = find_in(radars_lock_, radars_, key)) co_return *hit;
  auto held = co_await read_lock_.lock();
  if (auto hit = find_in(radars_lock_, radars_, key)) co_return *hit;
  // Unlike the job in map_art, this one never clears other builds' folders.
  auto job = [source = source_, folder = build_folder(*build), map] { return read_radar(*source, folder, map); };
  auto answer = co_await guarded<Radar>(std::move(job), "reading a radar panicked");
  put_in(radars_lock_, radars_, std::move(key), answer);
  co_return answer;
}

Task<Picture> GameArt::radar_level(std::string map, std::string level) {
  // radar() takes read_lock_ itself, so it must finish before this method takes the lock.
  Radar found = co_await radar(map);
  if (!found) co_return nullptr;
  const auto& levels = found->info.levels;
  std::size_t index = 0;
  while (index < levels.size() && levels[index].name != level) ++index;
  // Only a level the radar lists goes further, so a made-up name creates neither a file nor a
  // table entry.
  if (index == levels.size()) co_return nullptr;
  // The first level is the radar's own image. The returned pointer shares ownership of the whole
  // radar and points at its image, so nothing is copied and the radar lives as long as the picture
  // is held.
  if (index == 0) co_return Picture(found, &found->image);
  auto build = source_->build();
  if (!build) co_return nullptr;
  LevelKey key{*build, map, level};
  if (auto hit = find_in(levels_lock_, levels_, key)) co_return *hit;
  auto held = co_await read_lock_.lock();
  if (auto hit = find_in(levels_lock_, levels_, key)) co_return *hit;
  auto job = [source = source_, folder = build_folder(*build), map, level] {
    return read_level(*source, folder, map, level);
  };
  auto answer = co_await guarded<Picture>(std::move(job), "reading a radar level panicked");
  put_in(levels_lock_, levels_, std::move(key), answer);
  co_return answer;
}

std::optional<std::string> GameArt::map_art_url(std::string_view map) const {
  auto b = build();
  if (!b) return std::nullopt;
  // The build needs no encoding: folder_of leaves only letters, digits, "-", "." and "_". A new
  // build changes the query, and with it the address. With no build there is no address.
  return "/game/maps/" + std::string(map) + "/art.png?b=" + *b;
}

std::optional<std::string> GameArt::radar_url(std::string_view map) const {
  auto b = build();
  if (!b) return std::nullopt;
  return "/game/maps/" + std::string(map) + "/radar.png?b=" + *b;
}

std::optional<std::string> GameArt::radar_info_url(std::string_view map) const {
  auto b = build();
  if (!b) return std::nullopt;
  return "/game/maps/" + std::string(map) + "/radar.json?b=" + *b;
}

std::optional<std::string> GameArt::radar_level_url(std::string_view map, std::string_view level) const {
  // "default" gets the plain radar address, without a level in the query.
  if (level == "default") return radar_url(map);
  auto b = build();
  if (!b) return std::nullopt;
  // A level's name comes from the game's files: encoded, it stays one value of the query.
  return "/game/maps/" + std::string(map) + "/radar.png?level=" + common::form_encode(level) + "&b=" + *b;
}

}  // namespace tovrin::core::game_art
