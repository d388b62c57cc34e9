/*
 * Finds the game folder that belongs to a server home. game_dir uses the place recorded in the
 * home's game-at file if game_at accepts it, and otherwise the folder inside the home. A recorded
 * path must carry the name that outside_name derives from this home, so a record copied from
 * another home does not match. That name hashes a key in which case and separators are folded,
 * giving different spellings of one path the same key.
 */
#include "cs2-server-link/home_files.hpp"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>

#include "common/private_file.hpp"
#include "common/utf8.hpp"
#include "cs2-assets/bytes.hpp"

namespace cs2_server_link::home_files {
namespace {

// Decodes one code point; 0 length for an invalid sequence.
std::size_t decode_one(std::string_view s, std::size_t i, char32_t& cp) {
  const common::Decoded d = common::decode_utf8(s, i);
  if (!d.valid) return 0;
  cp = d.cp;
  return d.length;
}

// Unicode lower case for the letters a path is likely to hold: ASCII,
// Latin-1, Latin Extended-A, Greek and Cyrillic.
char32_t lower(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
  if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x138 && c != 0x149 && c != 0x178) {
    // Most capitals here are even with the small letter next, as 0x100 to 0x101. In these two
    // stretches the capitals are odd, as 0x139 to 0x13A.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 1) ? c + 1 : c;
    return (c % 2 == 0) ? c + 1 : c;
  }
  // The small form of this letter lies back in Latin-1, outside the pairs above.
  if (c == 0x178) return 0xFF;
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;
  if (c >= 0x410 && c <= 0x42F) return c + 32;
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  return c;
}

}  // namespace

std::string lossy(const fs::path& path) { return cs2_assets::utf8_lossy(path.native()); }

std::string key_of(std::string_view text) {
  // Invalid bytes are replaced first, so each decode below succeeds and the index moves on.
  std::string valid = cs2_assets::utf8_lossy(text);
  std::string out;
  for (std::size_t i = 0; i < valid.size();) {
    char32_t cp = 0;
    std::size_t n = decode_one(valid, i, cp);
    i += n;
    cp = lower(cp);
    if (cp == '/') cp = '\\';
    common::append_utf8(out, cp);
  }
  // Separators are already folded, so the prefix is found in either spelling. For example,
  // "/Srv/Home/" becomes "\srv\home".
  if (out.starts_with("\\\\?\\")) out.erase(0, 4);
  while (!out.empty() && out.back() == '\\') out.pop_back();
  return out;
}

std::string home_key(const fs::path& home) {
  std::error_code ec;
  fs::path abs = fs::absolute(home, ec);
  if (ec) abs = home;
  return key_of(abs.native());
}

std::optional<std::string> outside_name(const fs::path& home) {
  fs::path h = home;
  // A trailing slash leaves no last name: "/srv/a/" has to be read as "/srv/a".
  if (!h.has_filename()) h = h.parent_path();
  const std::string name = h.filename().native();
  if (name.empty() || name == "." || name == ".." || !common::is_valid_utf8(name)) return std::nullopt;
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (unsigned char c : home_key(home)) {
    hash ^= c;
    hash *= 0x100000001b3ull;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return name + "-" + hex;
}

// Accepts only an absolute path ending in the fixed folder, this home's outside name and "game".
// The check compares names and does not touch the disk.
bool trusted_place(const fs::path& home, const fs::path& path) {
  if (!path.is_absolute()) return false;
  for (const auto& part : path)
    if (part == ".." || part == ".") return false;
  if (path.filename() != "game") return false;
  auto name = outside_name(home);
  if (!name) return false;
  return path.parent_path().filename() == *name && path.parent_path().parent_path().filename() == "qorva";
}

bool plain_parents(const fs::path& path) {
  fs::path parent = path.parent_path();
  for (int i = 0; i < 2 && !parent.empty(); ++i) {
    struct stat st{};
    // lstat looks at the link itself, not its target. A parent that does not exist yet passes.
    if (::lstat(parent.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) return false;
    // The root is its own parent, so the climb ends there.
    if (parent == parent.parent_path()) break;
    parent = parent.parent_path();
  }
  return true;
}

std::optional<fs::path> game_at(const fs::path& home) {
  const fs::path file = home / "game-at";
  struct stat st{};
  // A missing or oversized record counts as none, and this is settled before anything is read.
  if (::lstat(file.c_str(), &st) != 0 || st.st_size > 4096) return std::nullopt;
  auto text = common::read_file(file);
  if (!text) return std::nullopt;
  std::string s = std::move(*text);
  if (!common::is_valid_utf8(s)) return std::nullopt;
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  fs::path candidate(s);
  if (!trusted_place(home, candidate) || !plain_parents(candidate)) return std::nullopt;
  return candidate;
}

fs::path game_dir(const fs::path& home) {
  if (auto at = game_at(home)) return *at;
  return home / "game";
}

}  // namespace cs2_server_link::home_files
