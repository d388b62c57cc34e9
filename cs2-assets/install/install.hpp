// Finding CS2 installations through the Steam client's folders, and checks
// on a folder the user picked. All file access goes through `Fs`, so the
// logic runs unchanged over an in-memory file system in tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "cs2-assets/install/vdf.hpp"

namespace cs2_assets {

namespace fs = std::filesystem;

enum class Platform : std::uint8_t { Windows = 0, Linux = 1, MacOs = 2 };

class Fs {
 public:
  virtual ~Fs() = default;
  virtual bool is_file(const fs::path& p) const = 0;
  virtual bool is_dir(const fs::path& p) const = 0;
  // The whole file as UTF-8 text; none when unreadable or not UTF-8.
  virtual std::optional<std::string> read(const fs::path& p) const = 0;
  // Absolute, links and dots resolved; the path as given when that fails.
  virtual fs::path canonical(const fs::path& p) const = 0;
  virtual std::vector<fs::path> children(const fs::path& p) const = 0;
  virtual std::optional<fs::path> steam_registry() const = 0;
};

class RealFs final : public Fs {
 public:
  bool is_file(const fs::path& p) const override;
  bool is_dir(const fs::path& p) const override;
  std::optional<std::string> read(const fs::path& p) const override;
  fs::path canonical(const fs::path& p) const override;
  std::vector<fs::path> children(const fs::path& p) const override;
  std::optional<fs::path> steam_registry() const override { return std::nullopt; }
};

struct Install {
  fs::path root;
  fs::path game_dir() const { return root / "game"; }
  fs::path maps_dir() const { return root / "game" / "csgo" / "maps"; }
  std::optional<fs::path> map_pack(std::string_view map) const;
};

struct InstallState {
  bool needs_attention = false;
  std::uint32_t state_flags = 0;
  bool operator==(const InstallState&) const = default;
};

struct Found {
  fs::path path;
  fs::path library;
  std::optional<InstallState> state;
};

enum class Missing : std::uint8_t { NoPak = 0, NoMaps = 1, NoProgram = 2 };

using EnvLookup = std::function<std::optional<std::string>(std::string_view)>;

inline constexpr std::string_view kAppId = "730";
inline constexpr std::string_view kDefaultInstallDir = "Counter-Strike Global Offensive";

std::vector<fs::path> steam_roots(const Fs& fs, Platform platform,
                                  const std::optional<fs::path>& home, const EnvLookup& env);
std::vector<fs::path> libraries(const Fs& fs, const fs::path& root);
std::optional<Vdf> manifest(const Fs& fs, const fs::path& library);
std::optional<InstallState> install_state(const Fs& fs, const fs::path& library);
std::string install_dir(const Fs& fs, const fs::path& library);
std::vector<std::pair<fs::path, fs::path>> library_installs(const Fs& fs,
                                                            const std::vector<fs::path>& libs);
bool is_install(const Fs& fs, const fs::path& folder);
std::vector<Found> find_installs(const Fs& fs, Platform platform,
                                 const std::optional<fs::path>& home, const EnvLookup& env);
std::vector<Install> detect();
std::vector<Install> detect_in(const Fs& fs, Platform platform,
                               const std::optional<fs::path>& home, const EnvLookup& env);
std::variant<fs::path, Missing> check_folder(const Fs& fs, Platform platform,
                                             const fs::path& folder);
std::optional<fs::path> game_program(const Fs& fs, Platform platform, const fs::path& folder);
std::optional<std::pair<fs::path, fs::path>> server_binary(const Fs& fs, Platform platform,
                                                           const fs::path& folder);
bool steam_present(const Fs& fs, Platform platform, const std::optional<fs::path>& home,
                   const EnvLookup& env);
// False for names that could leave the install: a leading separator, a ':'
// anywhere, or a ".." segment.
bool safe_game_name(std::string_view name);

// A parsed unsigned 32-bit decimal: surrounding white space trimmed, one
// leading '+' allowed.
std::optional<std::uint32_t> parse_state_flags(std::string_view text);

}  // namespace cs2_assets
