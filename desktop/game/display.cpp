/*
 * Tells the game's display mode by finding the most recently changed video settings file and
 * reading two of its keys. The search goes from the home folder through each Steam root's user
 * folders, and the winning file's text is then parsed line by line. Nothing is kept between calls,
 * so each one sees the disk as it is. A missing folder, an unreadable file or an odd value ends in
 * Unknown, not in an error.
 */
#include "desktop/game/display.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/ascii.hpp"
#include "common/log.hpp"
#include "common/private_file.hpp"
#include "common/utf8.hpp"

namespace tovrin::desktop::game::display {
namespace {

namespace fs = std::filesystem;
constexpr std::string_view kTarget = "tovrin_launcher::game::display";

std::optional<fs::path> home_folder() {
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home);
  // Used when HOME is unset or empty. The entry belongs to the C library and a later lookup may
  // overwrite it, so the folder is copied into a path at once.
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && *entry->pw_dir)
    return fs::path(entry->pw_dir);
  return std::nullopt;
}

// A line of a quoted key and a quoted value, with only white space or a
// comment after it.
std::optional<std::pair<std::string_view, std::string_view>> key_value(std::string_view line) {
  // For "setting.fullscreen", two tabs and "1", the quotes sit at 0, 19, 22 and 24, giving an
  // 18-character key from 1 and a one-character value from 23. The line must come in trimmed,
  // since the first quote has to be at 0. A quote inside a trailing comment makes the count wrong
  // and the line is passed over. The returned views point into the line's own text.
  std::vector<std::size_t> quotes;
  for (std::size_t i = 0; i < line.size(); ++i)
    if (line[i] == '"') quotes.push_back(i);
  if (quotes.size() != 4 || quotes[0] != 0) return std::nullopt;
  if (!common::ascii_trim(line.substr(quotes[1] + 1, quotes[2] - quotes[1] - 1)).empty()) return std::nullopt;
  const auto after = common::ascii_trim(line.substr(quotes[3] + 1));
  if (!after.empty() && !after.starts_with("//")) return std::nullopt;
  return std::pair{common::ascii_trim(line.substr(1, quotes[1] - 1)),
                   common::ascii_trim(line.substr(quotes[2] + 1, quotes[3] - quotes[2] - 1))};
}

}  // namespace

std::string_view debug_name(DisplayMode mode) {
  switch (mode) {
    case DisplayMode::Fullscreen:
      return "Fullscreen";
    case DisplayMode::Windowed:
      return "Windowed";
    case DisplayMode::Unknown:
      break;
  }
  return "Unknown";
}

std::optional<fs::file_time_type> modified(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  auto time = fs::last_write_time(path, ec);
  if (ec) return std::nullopt;
  return time;
}

DisplayMode mode_of(std::string_view raw) {
  // The views below point into this copy, so it has to outlive the loop.
  const std::string text = common::utf8_lossy(raw);
  std::optional<std::string> fullscreen, minimise;
  std::string_view rest = text;
  while (!rest.empty()) {
    const auto end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    // The last line may have no line break. Adding 1 to npos would wrap to 0 and yield the same
    // rest for ever, hence the separate case.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    auto pair = key_value(common::ascii_trim(line));
    if (!pair) continue;
    // A key that appears twice keeps its last value.
    if (common::iequals(pair->first, "setting.fullscreen")) fullscreen = std::string(pair->second);
    if (common::iequals(pair->first, "setting.fullscreen_min_on_focus_loss")) minimise = std::string(pair->second);
  }
  if (!fullscreen || fullscreen->size() != 1) return DisplayMode::Unknown;
  // Fullscreen "1" with minimise "0" is Windowed, and with "1" it is Fullscreen. A minimise value
  // such as "10" is not one character long, so it is ignored and "1" alone decides below.
  if (*fullscreen == "1" && minimise && minimise->size() == 1)
    return *minimise == "0" ? DisplayMode::Windowed : DisplayMode::Fullscreen;
  if (*fullscreen == "0") return DisplayMode::Windowed;
  if (*fullscreen == "1") return DisplayMode::Fullscreen;
  return DisplayMode::Unknown;
}

DisplayMode detect_in(const std::optional<fs::path>& home) {
  std::optional<fs::path> newest;
  // Has no meaning until newest is set: a default file time need not be earlier than real ones, so
  // the comparison below tests newest first.
  fs::file_time_type newest_time{};
  if (home)
    for (const char* root : {".steam/steam", ".local/share/Steam"}) {
      std::error_code ec;
      fs::directory_iterator it(*home / root / "userdata", ec), end;
      // A root that cannot be opened, or fails midway, ends only its own walk; candidates already
      // found stay in the running.
      for (; !ec && it != end; it.increment(ec)) {
        auto candidate = it->path() / "730/local/cfg/cs2_video.txt";
        auto time = modified(candidate);
        if (!time) continue;
        // Among equal times the one met last wins.
        if (!newest || *time >= newest_time) {
          newest = std::move(candidate);
          newest_time = *time;
        }
      }
    }
  if (!newest) {
    common::log::debug(kTarget, "no CS2 video config found");
    return DisplayMode::Unknown;
  }
  auto text = common::read_file(*newest);
  if (!text) {
    common::log::debug(kTarget, "could not read the CS2 video config", {{"error", text.error().message}});
    return DisplayMode::Unknown;
  }
  return mode_of(*text);
}

DisplayMode detect() { return detect_in(home_folder()); }

}  // namespace tovrin::desktop::game::display
