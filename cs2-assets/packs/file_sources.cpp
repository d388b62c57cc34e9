/*
 * Finds game files by name in an ordered list of packs and then in loose directories, where the
 * first source that has the file wins. for_map fixes that order: the map's own pack, the addon
 * pack, the shared packs. read normalises a name before it searches, and resource parses what read
 * returns. Names are checked before they become part of a path on disk.
 */
#include "cs2-assets/packs/file_sources.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "common/private_file.hpp"
#include "common/try.hpp"
#include "cs2-assets/install/install.hpp"

namespace cs2_assets {
namespace {

bool ends_with(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// These names refer to devices on Windows, whatever extension follows. The comparison is
// lower-case only, which suffices because loose_name has already rejected capitals.
bool reserved_device(std::string_view stem) {
  static constexpr std::string_view kNames[] = {"con", "prn", "aux", "nul"};
  for (auto n : kNames)
    if (stem == n) return true;
  if (stem.size() == 4 && (stem.substr(0, 3) == "com" || stem.substr(0, 3) == "lpt") && stem[3] >= '1' &&
      stem[3] <= '9')
    return true;
  return false;
}

Result<Bytes> read_whole(const std::filesystem::path& p) {
  auto text = common::read_file(p);
  if (!text) return fail(std::strerror(text.error().code.value()));
  return Bytes(text->begin(), text->end());
}

}  // namespace

bool loose_name(std::string_view path) {
  if (path.empty()) return false;
  for (char c : path) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '/' || c == '_';
    if (!ok) return false;
  }
  std::size_t start = 0;
  // The bound includes path.size() so that a trailing slash yields one last empty segment and is
  // refused: "a/b/" fails there. Segments made only of dots, such as "..", are refused too.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view seg = path.substr(start, end - start);
    if (seg.empty() || seg.find_first_not_of('.') == std::string_view::npos) return false;
    if (reserved_device(seg.substr(0, seg.find('.')))) return false;
    start = end + 1;
  }
  return true;
}

// A missing pack is skipped, but one that exists and can't be opened is an error, as is finding
// none. csgo comes before core, so its files take precedence.
Result<std::vector<GameFiles::Pack>> GameFiles::shared(const std::filesystem::path& game_dir) {
  std::vector<Pack> out;
  for (const char* sub : {"csgo", "core"}) {
    auto path = game_dir / sub / "pak01_dir.vpk";
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::status(path, ec)) || ec) continue;
    auto pack = Vpk::open(path);
    if (!pack) return std::unexpected(std::move(pack).error().context("opening " + path.string()));
    out.push_back(std::move(*pack));
  }
  if (out.empty()) return fail("no pak01_dir.vpk under " + game_dir.string());
  return out;
}

Result<GameFiles> GameFiles::for_map(const std::filesystem::path& game_dir, std::string_view map, Pack own,
                                     const std::vector<Pack>& shared_packs) {
  GameFiles set;
  // The order of these insertions is the search order in read. A null own pack is left out, and an
  // addon pack that isn't there is no error.
  if (own) set.packs.push_back(std::move(own));
  if (auto addon = addon_pack(game_dir, map)) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(*addon, ec)) {
      auto pack = Vpk::open(*addon);
      if (!pack) return std::unexpected(std::move(pack).error().context("opening " + addon->string()));
      set.packs.push_back(std::move(*pack));
    }
  }
  set.packs.insert(set.packs.end(), shared_packs.begin(), shared_packs.end());
  set.roots = {game_dir / "csgo", game_dir / "core"};
  return set;
}

std::optional<std::filesystem::path> GameFiles::addon_pack(const std::filesystem::path& game_dir,
                                                           std::string_view map) {
  // The name becomes part of a path, so callers get no path at all for a name that fails the
  // check.
  if (!safe_game_name(map)) return std::nullopt;
  return game_dir / "csgo_community_addons" / std::string(map) / (std::string(map) + "_dir.vpk");
}

std::optional<std::filesystem::path> GameFiles::prefab_pack(const std::filesystem::path& game_dir,
                                                            std::string_view name) {
  if (!safe_game_name(name)) return std::nullopt;
  return game_dir / "csgo" / "maps" / (std::string(name) + ".vpk");
}

// The new pack goes right behind the first one: {own, csgo, core} becomes {own, new, csgo, core}.
// A later addition therefore takes precedence over an earlier one.
void GameFiles::add_pack(Pack pack) {
  packs.insert(packs.begin() + (packs.empty() ? 0 : 1), std::move(pack));
}

std::vector<std::string> GameFiles::list(std::string_view prefix, std::string_view suffix) const {
  std::vector<std::string> out;
  for (const auto& p : packs)
    for (const auto& [name, _] : p->entries())
      if (name.starts_with(prefix) && ends_with(name, suffix)) out.push_back(name);
  // Several packs may hold the same name, and unique removes only neighbouring duplicates, so the
  // sort must come first. Loose files are not listed.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

Result<std::optional<Bytes>> GameFiles::read(std::string_view path) const {
  if (!safe_game_name(path))
    return fail("refused a game file name that leaves the install: " + std::string(path));
  std::string norm(path);
  std::replace(norm.begin(), norm.end(), '\\', '/');
  norm = ascii_lower(norm);
  // Compiled resources carry the suffix "_c", so "models/a.vmdl" is looked up as
  // "models/a.vmdl_c". The four listed extensions are looked up as they are.
  bool keep = ends_with(norm, "_c") ||
              (norm.size() >= 4 && (ends_with(norm, ".vpk") || ends_with(norm, ".kv3") ||
                                    ends_with(norm, ".txt") || ends_with(norm, ".nav")));
  if (!keep) norm += "_c";
  for (const auto& p : packs) {
    // Only a pack that lacks the name lets the search go on; a read error ends it, so a damaged
    // entry isn't hidden by a later source.
    auto r = TRY(p->read(norm));
    if (r) return r;
  }
  // A name unfit for disk lookup counts as not found, not as an error. The check also rules out a
  // leading slash, which would make root / norm discard the root.
  if (!loose_name(norm)) return std::optional<Bytes>{};
  for (const auto& root : roots) {
    auto file = root / norm;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    return std::optional<Bytes>(TRY(read_whole(file)));
  }
  return std::optional<Bytes>{};
}

// Callers must tell three results apart: an error, an empty optional for a file no source has, and
// a parsed resource.
Result<std::optional<Resource>> GameFiles::resource(std::string_view path) const {
  auto bytes = TRY(read(path));
  if (!bytes) return std::optional<Resource>{};
  auto r = Resource::parse(std::move(*bytes));
  if (!r) return std::unexpected(std::move(r).error().context("parsing " + std::string(path)));
  return std::optional<Resource>(std::move(*r));
}

}  // namespace cs2_assets
