// The records that travel through the ports and are shared by the core and
// the desktop: radar descriptions, game installs, scans, folder problems,
// server secrets, the editor's error, the self-updater's progress and the
// editor's command line for a demo.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace tovrin::core::ports {

struct RadarLevel {
  std::string name;  // "default" for a map with one band
  double min_z = 0;
  double max_z = 0;
  friend bool operator==(const RadarLevel&, const RadarLevel&) = default;
};

struct RadarInfo {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::pair<double, double> origin{};
  double scale = 0;
  std::vector<RadarLevel> levels;
  friend bool operator==(const RadarInfo&, const RadarInfo&) = default;

  // One level "default" from -16384 to 16384.
  static RadarInfo one_level(std::uint32_t width, std::uint32_t height, std::pair<double, double> origin,
                             double scale);

  // Compact JSON: "width", "height", "origin" (two numbers), "scale", then
  // "levels" (objects of "name", "min_z", "max_z"), in that order.
  std::string json() const;
  // The same form read back; none for anything else.
  static std::optional<RadarInfo> from_json(std::string_view text);
};

struct RadarImage {
  std::string image;  // PNG bytes
  RadarInfo info;
};

struct Cs2Install {
  std::filesystem::path folder;
  friend bool operator==(const Cs2Install&, const Cs2Install&) = default;
};

// A folder as pages show and post it: bytes that are not UTF-8 become U+FFFD.
std::string folder_text(const std::filesystem::path& folder);

namespace scan {
struct Ready { std::vector<Cs2Install> installs; };
struct Updating { std::vector<Cs2Install> installs; };
struct SteamWithoutCs2 {};
struct NoSteam {};
}  // namespace scan
using Cs2Scan = std::variant<scan::Ready, scan::Updating, scan::SteamWithoutCs2, scan::NoSteam>;

enum class FolderProblem : std::uint8_t { NoPak, NoMaps, NoProgram };

// What a file dialog of the system says, in the page's language: its title,
// its two buttons, and the language code its toolkit's own words follow.
struct DialogTexts {
  std::string title, accept, cancel;
  std::string language;
};

struct RemoteSecret {
  std::string rcon_password;
  std::optional<std::string> join_password;
  friend bool operator==(const RemoteSecret&, const RemoteSecret&) = default;
};

enum class EditorError : std::uint8_t { Missing, Failed };

namespace progress {
struct Idle {};
struct Downloading {
  std::uint64_t received = 0;
  std::optional<std::uint64_t> total;
};
struct Installing {};
// Why the last install failed, where the page can name it; the rest is in
// the log.
enum class Why : std::uint8_t { Other, NoPkexec };
struct Failed {
  Why why = Why::Other;
};
}  // namespace progress
using UpdateProgress = std::variant<progress::Idle, progress::Downloading, progress::Installing, progress::Failed>;

// The arena editor's arguments for opening a demo at a round, optionally as
// a player and at a grenade.
std::vector<std::string> demo_arguments(const std::filesystem::path& demo, std::uint32_t round,
                                        std::optional<std::uint64_t> player, std::optional<std::uint32_t> grenade);

}  // namespace tovrin::core::ports
