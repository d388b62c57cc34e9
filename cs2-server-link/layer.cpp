/*
 * Turns host paths into the paths a program inside a CrossOver bottle would use. A search matches
 * the canonical game folder against the bottles folder and then looks for a wine program, giving a
 * Layer on success. Translation resolves the host path as far as it exists, lists the bottle's
 * drive links and rewrites the path below a drive's target. Prefix tests compare names without
 * touching the disk, so both sides have to be resolved first. Nothing is kept between calls: the
 * tree is read again through the given Fs.
 */
#include "cs2-server-link/layer.hpp"

#include <algorithm>

#include "common/utf8.hpp"

namespace cs2_server_link {
namespace {

constexpr const char* kWine = "Contents/SharedSupport/CrossOver/bin/wine";

// The plain names of a path: root, "." and ".." left out.
std::vector<std::string> plain_names(const fs::path& p) {
  std::vector<std::string> out;
  for (const auto& part : p) {
    const auto& s = part.native();
    if (s.empty() || s == "/" || s == "." || s == "..") continue;
    out.push_back(s);
  }
  return out;
}

// The names of path below base, when base is a whole-component prefix.
std::optional<std::vector<fs::path>> below(const fs::path& base, const fs::path& path) {
  // Walks both paths in step. Base /a/b with path /a/b/c/d gives {c, d}; path /a/bc gives none,
  // because "bc" differs from "b" as a name. Equal paths give an empty list, which still counts as
  // a match.
  auto b = base.begin(), p = path.begin();
  for (; b != base.end(); ++b, ++p) {
    if (b->empty()) continue;
    if (p == path.end() || *b != *p) return std::nullopt;
  }
  std::vector<fs::path> rest;
  for (; p != path.end(); ++p)
    if (!p->empty()) rest.push_back(*p);
  return rest;
}

// The root counts as a part: "/" gives 1 and /b/drive_c gives 3.
std::size_t part_count(const fs::path& p) {
  std::size_t n = 0;
  for (const auto& part : p)
    if (!part.empty()) ++n;
  return n;
}

}  // namespace

fs::path Layer::command() const { return app / kWine; }

namespace layer {

fs::path bottles_dir(const fs::path& home) { return home / "Library/Application Support/CrossOver/Bottles"; }

std::variant<Layer, NotFound> find(const cs2_assets::Fs& fs, const fs::path& home, const fs::path& cs2) {
  const fs::path b = fs.canonical(bottles_dir(home));
  const fs::path c = fs.canonical(cs2);
  auto rest = below(b, c);
  // Below the bottles folder the path has to read name, drive_c and at least one more name, so
  // drive_c itself is not accepted as a game folder.
  if (!rest || rest->size() < 3 || (*rest)[1] != "drive_c") return NotFound{false};
  const std::string name = (*rest)[0].string();
  // The application in /Applications is tried before the one in the home folder, and the first
  // that has a wine file wins.
  for (const fs::path& app : {fs::path("/Applications/CrossOver.app"), home / "Applications/CrossOver.app"}) {
    if (fs.is_file(app / kWine)) return Layer{app, name, b / name};
  }
  return NotFound{true};
}

fs::path resolved(const cs2_assets::Fs& fs, const fs::path& path) {
  // Climbs to the nearest ancestor that exists and makes that canonical, so a path that is yet to
  // be created can still be translated. The climbed names are kept as they were written.
  fs::path existing = path;
  std::vector<fs::path> missing;
  for (;;) {
    if (fs.is_dir(existing) || fs.is_file(existing)) break;
    // Reaching the root, or running out of a relative path, returns the input unchanged.
    if (!existing.has_relative_path() || existing == existing.parent_path()) return path;
    missing.push_back(existing.filename());
    existing = existing.parent_path();
    if (existing.empty()) return path;
  }
  fs::path out = fs.canonical(existing);
  // Names were collected from the end: for a missing x/y the list holds y, x, so it is walked
  // backwards.
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) out /= *it;
  return out;
}

std::vector<Drive> drives(const cs2_assets::Fs& fs, const fs::path& bottle) {
  std::vector<Drive> out;
  for (const auto& entry : fs.children(bottle / "dosdevices")) {
    const std::string name = entry.filename().string();
    // Two characters ending in a colon, so "c:" passes while "c::" and "com1" do not.
    if (!common::is_valid_utf8(name) || name.size() != 2 || name[1] != ':') continue;
    char c = name[0];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) continue;
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    out.emplace_back(c, fs.canonical(entry));
  }
  // "C:" and "c:" become the same letter; the stable sort keeps them in listing order.
  std::stable_sort(out.begin(), out.end(), [](const Drive& a, const Drive& b) { return a.first < b.first; });
  return out;
}

// With letter c and target /b/drive_c, the path /b/drive_c/g/cfg gives C:\g\cfg, and the target
// itself gives C:\. Both paths must be resolved already.
std::optional<std::string> through(char letter, const fs::path& target, const fs::path& path) {
  auto rest = below(target, path);
  if (!rest) return std::nullopt;
  std::string out;
  out += static_cast<char>(letter >= 'a' && letter <= 'z' ? letter - 'a' + 'A' : letter);
  out += ":\\";
  bool first = true;
  for (const auto& name : plain_names([&] {
         fs::path p;
         for (const auto& r : *rest) p /= r;
         return p;
       }())) {
    if (!first) out += '\\';
    out += name;
    first = false;
  }
  return out;
}

std::vector<std::string> windows_forms(const cs2_assets::Fs& fs, const fs::path& home, const fs::path& path) {
  const fs::path r = resolved(fs, path);
  std::vector<std::string> out;
  for (const auto& bottle : fs.children(bottles_dir(home))) {
    for (const auto& [letter, target] : drives(fs, bottle)) {
      if (auto form = through(letter, target, r)) out.push_back(std::move(*form));
    }
  }
  // Two bottles can map the same letter to the same target and give equal texts; unique drops
  // neighbours only, hence the sort.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

}  // namespace layer

std::optional<std::string> Layer::windows_path(const cs2_assets::Fs& fs, const fs::path& host) const {
  const fs::path r = layer::resolved(fs, host);
  std::optional<layer::Drive> best;
  std::size_t best_parts = 0;
  for (const auto& d : layer::drives(fs, dir)) {
    if (!below(d.second, r)) continue;
    std::size_t parts = part_count(d.second);
    // The deepest target wins: for a file in /b/drive_c, a drive on that folder (3 parts) beats
    // one on "/" (1 part). On a tie the lower letter stays, since drives come sorted.
    if (!best || parts > best_parts) {
      best = d;
      best_parts = parts;
    }
  }
  if (!best) return std::nullopt;
  return layer::through(best->first, best->second, r);
}

}  // namespace cs2_server_link
