/*
 * Locates game installs through Steam's folders and reports their state. steam_roots lists
 * candidate folders, libraries adds the ones each root's library list names, and library_installs
 * joins each library to its install folder. find_installs drives that chain, drops folders without
 * game data, removes duplicates and puts installs in good order first. Disk and environment are
 * reached through the Fs and EnvLookup arguments; only detect binds them to the real machine.
 * Unreadable or malformed Steam files lead to empty results or defaults rather than errors.
 */
#include "cs2-assets/install/install.hpp"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <system_error>

#include "common/private_file.hpp"
#include "common/white_space.hpp"
#include "cs2-assets/bytes.hpp"

namespace cs2_assets {
namespace {

// A key that holds plain text counts as absent, so callers can go on to read pairs or nested keys
// from the result.
std::optional<VdfValue> find_obj(VdfValue v, std::string_view key) {
  auto f = v.find(key);
  if (f && f->is_obj()) return f;
  return std::nullopt;
}

bool all_digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A single plain path component without separators or drive marks.
bool plain_component(std::string_view s) {
  if (s.empty() || s == "." || s == "..") return false;
  return s.find_first_of("/:\\") == std::string_view::npos;
}

}  // namespace

// The error_code overloads make a denied or broken path answer false instead of throwing; the
// search probes many paths that do not exist.
bool RealFs::is_file(const fs::path& p) const {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}
bool RealFs::is_dir(const fs::path& p) const {
  std::error_code ec;
  return fs::is_directory(p, ec);
}
// Text that is not valid UTF-8 is treated like a file that could not be read.
std::optional<std::string> RealFs::read(const fs::path& p) const {
  auto text = common::read_file(p);
  if (!text || !valid_utf8(*text)) return std::nullopt;
  return std::move(*text);
}
// Gives find_installs a key for spotting the same folder under two paths, falling back to the path
// as given when it cannot be resolved.
fs::path RealFs::canonical(const fs::path& p) const {
  std::error_code ec;
  auto c = fs::canonical(p, ec);
  if (ec) return p;
  std::string s = c.string();
  // "\\?\C:\Games" becomes "C:\Games". The UNC form keeps its prefix, because cutting four
  // characters would leave "UNC\server\share", a relative path.
  if (s.rfind("\\\\?\\", 0) == 0 && s.compare(4, 3, "UNC") != 0) return fs::path(s.substr(4));
  return c;
}
// A folder that cannot be opened gives an empty list, and a failure part way keeps the entries
// gathered so far.
std::vector<fs::path> RealFs::children(const fs::path& p) const {
  std::vector<fs::path> out;
  std::error_code ec;
  fs::directory_iterator it(p, ec);
  if (ec) return out;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    out.push_back(it->path());
  }
  return out;
}

// The name may hold subfolders: "a/b" gives a/b.vpk under maps_dir().
std::optional<fs::path> Install::map_pack(std::string_view map) const {
  if (!safe_game_name(map)) return std::nullopt;
  return maps_dir() / (std::string(map) + ".vpk");
}

// Returns guesses, which may be missing or repeat one another; callers test each one. The order
// matters, since find_installs keeps the first path that reaches a given install.
std::vector<fs::path> steam_roots(const Fs& fs, Platform platform,
                                  const std::optional<fs::path>& home, const EnvLookup& env) {
  std::vector<fs::path> out;
  switch (platform) {
    case Platform::Windows: {
      if (auto r = fs.steam_registry()) out.push_back(*r);
      if (auto v = env("ProgramFiles(x86)")) out.push_back(fs::path(*v) / "Steam");
      if (auto v = env("ProgramFiles")) out.push_back(fs::path(*v) / "Steam");
      for (char d = 'C'; d <= 'Z'; ++d) {
        fs::path root(std::string(1, d) + ":\\");
        out.push_back(root / "SteamLibrary");
        out.push_back(root / "Steam");
        out.push_back(root / "Games" / "Steam");
      }
      break;
    }
    case Platform::Linux:
      if (!home) break;
      out.push_back(*home / ".steam/steam");
      out.push_back(*home / ".steam/root");
      out.push_back(*home / ".local/share/Steam");
      out.push_back(*home / ".var/app/com.valvesoftware.Steam/.local/share/Steam");
      out.push_back(*home / "snap/steam/common/.local/share/Steam");
      break;
    case Platform::MacOs: {
      if (!home) break;
      out.push_back(*home / "Library/Application Support/Steam");
      for (const auto& b : fs.children(*home / "Library/Application Support/CrossOver/Bottles")) {
        out.push_back(b / "drive_c" / "Program Files (x86)/Steam");
        out.push_back(b / "drive_c" / "Program Files/Steam");
      }
      const fs::path bases[] = {
          *home / ".wine/drive_c",
          *home / "Library/Containers" / "com.isaacmarovitz.Whisky" / "Bottles",
          *home / "Games/Heroic/Prefixes",
      };
      // The list mixes a drive_c folder with folders that hold several prefixes, so each base is
      // tried both directly and one level down.
      for (const auto& p : bases) {
        out.push_back(p / "Program Files (x86)/Steam");
        for (const auto& c : fs.children(p)) out.push_back(c / "drive_c/Program Files (x86)/Steam");
      }
      break;
    }
  }
  return out;
}

// The root itself is always the first library, even when the list file is missing or unreadable.
// Entries are gathered first and then resolved to folders.
std::vector<fs::path> libraries(const Fs& fs, const fs::path& root) {
  std::vector<fs::path> out{root};
  auto text = fs.read(root / "steamapps/libraryfolders.vdf");
  if (!text) return out;
  Vdf tree = parse_vdf(*text);
  auto lf = find_obj(tree.root(), "libraryfolders");
  if (!lf) return out;

  struct Listed {
    std::string path;
    // Three states: true or false when the entry has an "apps" object, empty when it has none and
    // so says nothing about the game.
    std::optional<bool> has_app;
  };
  std::vector<Listed> listed;
  for (const auto& [key, value] : lf->pairs()) {
    if (value.is_obj()) {
      auto p = value.find("path");
      if (!p || !p->is_str()) continue;
      std::optional<bool> has_app;
      if (auto apps = value.find("apps")) {
        if (apps->is_obj()) {
          has_app = false;
          for (const auto& [k, v] : apps->pairs())
            if (k == kAppId) has_app = true;
        }
      }
      listed.push_back({std::string(*p->str()), has_app});
    } else if (all_digits(key)) {
      listed.push_back({std::string(*value.str()), std::nullopt});
    }
  }

  for (const auto& entry : listed) {
    fs::path lib;
    if (fs.is_dir(entry.path)) {
      lib = entry.path;
    } else {
      // A path that is not a folder here may be a Windows path written inside a Wine prefix. With
      // the root at /w/drive_c/Steam, "C:\Games\Lib" becomes /w/drive_c/Games/Lib.
      std::optional<fs::path> drive_c;
      for (fs::path p = root;; p = p.parent_path()) {
        if (p.filename() == "drive_c") { drive_c = p; break; }
        // The parent of "/" is "/" itself, and a relative path runs out to empty; both tests are
        // needed for the loop to end.
        if (p == p.parent_path() || p.empty()) break;
      }
      if (!drive_c) continue;
      const std::string& t = entry.path;
      // Only drive C maps to drive_c, so other letters are skipped. The length test must come
      // before the three characters are read.
      if (t.size() < 3 || !(t[0] == 'C' || t[0] == 'c') || t[1] != ':' || t[2] != '\\') continue;
      std::string rest = t.substr(3);
      std::replace(rest.begin(), rest.end(), '\\', '/');
      lib = *drive_c / rest;
    }
    // Only an explicit false is doubted, and a manifest on disk overrules it. An empty has_app
    // does not equal false and passes.
    if (entry.has_app == false && !fs.is_file(lib / "steamapps/appmanifest_730.acf")) continue;
    // This compares paths as written; links to the same folder are caught later by find_installs.
    if (std::find(out.begin(), out.end(), lib) == out.end()) out.push_back(lib);
  }
  return out;
}

std::optional<Vdf> manifest(const Fs& fs, const fs::path& library) {
  auto text = fs.read(library / "steamapps" / ("appmanifest_" + std::string(kAppId) + ".acf"));
  if (!text) return std::nullopt;
  return parse_vdf(*text);
}

// Accepts surrounding white space and one leading '+', then digits only.
std::optional<std::uint32_t> parse_state_flags(std::string_view text) {
  std::string_view s = common::trim_white_space(text);
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  std::uint64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + static_cast<unsigned>(c - '0');
    // Testing after each digit keeps v within 32 bits before the next multiplication, so the
    // 64-bit value cannot wrap. 4294967295 passes and 4294967296 is refused.
    if (v > 0xFFFFFFFFull) return std::nullopt;
  }
  return static_cast<std::uint32_t>(v);
}

// An empty result means the state is unknown, which find_installs ranks with installs that need
// attention.
std::optional<InstallState> install_state(const Fs& fs, const fs::path& library) {
  auto m = manifest(fs, library);
  if (!m) return std::nullopt;
  auto app = find_obj(m->root(), "appstate");
  if (!app) return std::nullopt;
  auto flags = app->find("stateflags");
  if (!flags || !flags->is_str()) return std::nullopt;
  auto v = parse_state_flags(*flags->str());
  if (!v) return std::nullopt;
  // The masked bits must equal exactly 4. Flags 4 and 6 pass, since bit 2 is outside the mask;
  // 1026 leaves 1024 and 0 leaves 0, so both need attention.
  return InstallState{(*v & 0x00FF0FA4u) != 4u, *v};
}

std::string install_dir(const Fs& fs, const fs::path& library) {
  auto m = manifest(fs, library);
  if (m) {
    if (auto app = find_obj(m->root(), "appstate")) {
      auto d = app->find("installdir");
      // The name is joined to the library path, so one that could lead out of the "common" folder
      // is ignored in favour of the default.
      if (d && d->is_str() && plain_component(*d->str())) return std::string(*d->str());
    }
  }
  return std::string(kDefaultInstallDir);
}

// Pairs each library with the folder its install would have, without testing that it exists.
std::vector<std::pair<fs::path, fs::path>> library_installs(const Fs& fs,
                                                            const std::vector<fs::path>& libs) {
  std::vector<std::pair<fs::path, fs::path>> out;
  for (const auto& l : libs) out.emplace_back(l, l / "steamapps" / "common" / install_dir(fs, l));
  return out;
}

bool is_install(const Fs& fs, const fs::path& folder) {
  return fs.is_file(folder / "game/csgo/pak01_dir.vpk") && fs.is_dir(folder / "game/csgo/maps");
}

std::vector<Found> find_installs(const Fs& fs, Platform platform,
                                 const std::optional<fs::path>& home, const EnvLookup& env) {
  std::vector<Found> found;
  std::set<fs::path> seen;
  for (const auto& root : steam_roots(fs, platform, home, env)) {
    if (!fs.is_dir(root)) continue;
    for (const auto& [lib, folder] : library_installs(fs, libraries(fs, root))) {
      if (!is_install(fs, folder)) continue;
      // Several roots can link to one folder. The canonical path serves only as the key; the
      // result keeps the path that was found first.
      if (!seen.insert(fs.canonical(folder)).second) continue;
      found.push_back({folder, lib, install_state(fs, lib)});
    }
  }
  // Installs with a known, good state come first. The sort must be stable so that equal ranks keep
  // the order of steam_roots.
  std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    auto rank = [](const Found& f) { return f.state && !f.state->needs_attention ? 0 : 1; };
    return rank(a) < rank(b);
  });
  return found;
}

// Drops library and state but keeps the ranking, so the first element is the preferred install.
std::vector<Install> detect_in(const Fs& fs, Platform platform,
                               const std::optional<fs::path>& home, const EnvLookup& env) {
  std::vector<Install> out;
  for (auto& f : find_installs(fs, platform, home, env)) out.push_back({std::move(f.path)});
  return out;
}

std::vector<Install> detect() {
  EnvLookup env = [](std::string_view name) -> std::optional<std::string> {
    // getenv needs a terminated string, which a string_view does not promise, hence the copy. A
    // value that is not UTF-8 counts as unset.
    const char* v = std::getenv(std::string(name).c_str());
    if (!v || !valid_utf8(v)) return std::nullopt;
    return std::string(v);
  };
  std::optional<fs::path> home;
  if (auto h = env("HOME")) home = *h;
  else if (auto u = env("USERPROFILE")) home = *u;
  RealFs real;
  return detect_in(real, Platform::Linux, home, env);
}

// The pair is the program and the folder it was found in. On Linux the cs2.sh script is preferred
// over the bare binary.
std::optional<std::pair<fs::path, fs::path>> server_binary(const Fs& fs, Platform platform,
                                                           const fs::path& folder) {
  switch (platform) {
    case Platform::Windows: {
      fs::path dir = folder / "game/bin/win64";
      if (fs.is_file(dir / "cs2.exe")) return std::pair{dir / "cs2.exe", dir};
      return std::nullopt;
    }
    case Platform::Linux: {
      fs::path game = folder / "game";
      if (fs.is_file(game / "cs2.sh")) return std::pair{game / "cs2.sh", game};
      fs::path dir = folder / "game/bin/linuxsteamrt64";
      if (fs.is_file(dir / "cs2")) return std::pair{dir / "cs2", dir};
      return std::nullopt;
    }
    case Platform::MacOs:
      return std::nullopt;
  }
  return std::nullopt;
}

// Every platform but Linux looks for the Windows program, including macOS, where steam_roots
// searches Wine-style prefixes and server_binary has no answer.
std::optional<fs::path> game_program(const Fs& fs, Platform platform, const fs::path& folder) {
  if (platform == Platform::Linux) {
    if (auto s = server_binary(fs, platform, folder)) return s->first;
    return std::nullopt;
  }
  fs::path exe = folder / "game/bin/win64/cs2.exe";
  if (fs.is_file(exe)) return exe;
  return std::nullopt;
}

// The order of the tests decides which single reason is reported when several things are missing.
std::variant<fs::path, Missing> check_folder(const Fs& fs, Platform platform,
                                             const fs::path& folder) {
  if (!fs.is_file(folder / "game/csgo/pak01_dir.vpk")) return Missing::NoPak;
  if (!fs.is_dir(folder / "game/csgo/maps")) return Missing::NoMaps;
  if (!game_program(fs, platform, folder)) return Missing::NoProgram;
  return folder;
}

bool steam_present(const Fs& fs, Platform platform, const std::optional<fs::path>& home,
                   const EnvLookup& env) {
  for (const auto& root : steam_roots(fs, platform, home, env))
    if (fs.is_dir(root / "steamapps")) return true;
  return false;
}

// Both slash kinds separate components on every platform, and only a whole component ".." is
// refused: "a/../b" fails while "a..b" passes. Leading separators and colons are refused because a
// rooted or drive path would replace the folder it is joined to.
bool safe_game_name(std::string_view name) {
  if (!name.empty() && (name[0] == '/' || name[0] == '\\')) return false;
  if (name.find(':') != std::string_view::npos) return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = name.size();
    if (name.substr(start, end - start) == "..") return false;
    // Stepping past the separator also ends the loop: after the last component, start is size + 1.
    start = end + 1;
  }
  return true;
}

}  // namespace cs2_assets
