// Addon set names, their marks, and which set is whole.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>

#include "common/hex.hpp"
#include "common/random.hpp"
#include "common/try.hpp"
#include "common/utf8.hpp"
#include "contract/json/value.hpp"
#include "cs2-local-server/feed.hpp"
#include "cs2-server-link/json_util.hpp"
#include "cs2-server-link/private_file.hpp"

namespace cs2_local_server::feed {
namespace {

bool all_digits(std::string_view s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos; }

// Reads one part of a version: "0" and "10" pass, while "", "+1" and "01" give none. A value
// beyond 64 bits also gives none, because from_chars reports it as out of range.
std::optional<std::uint64_t> number(std::string_view s) {
  if (!all_digits(s) || (s.size() > 1 && s[0] == '0')) return std::nullopt;
  std::uint64_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// Splits on dots and checks the characters of each identifier. An empty result means failure,
// which is unambiguous because accepted text yields at least one identifier. With numeric_rule
// set, an all-digit identifier such as "01" is refused; SemVer::parse sets it for the pre-release
// part and not for the build part.
std::vector<std::string> identifiers(std::string_view s, bool numeric_rule) {
  std::vector<std::string> out;
  for (;;) {
    auto dot = s.find('.');
    std::string_view id = s.substr(0, dot);
    if (id.empty() || id.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ-") !=
                          std::string_view::npos)
      return {};
    if (numeric_rule && all_digits(id) && id.size() > 1 && id[0] == '0') return {};
    out.emplace_back(id);
    if (dot == std::string_view::npos) break;
    s.remove_prefix(dot + 1);
  }
  return out;
}

std::strong_ordering compare_ids(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    const bool na = all_digits(a[i]), nb = all_digits(b[i]);
    if (na && nb) {
      // Digits are compared as text, so a number of any length works. Without leading zeros the
      // longer string is the larger number: "10" beats "9" on length, and character order decides
      // only between equal lengths.
      if (a[i].size() != b[i].size()) return a[i].size() <=> b[i].size();
      if (auto c = a[i] <=> b[i]; c != 0) return c;
    } else if (na != nb) {
      // A numeric identifier ranks below one with letters or hyphens, so 1.0.0-1 comes before
      // 1.0.0-rc.
      return na ? std::strong_ordering::less : std::strong_ordering::greater;
    } else if (auto c = a[i] <=> b[i]; c != 0) {
      return c;
    }
  }
  // When one list begins with the whole of the other, the shorter comes first: "rc" before "rc.1".
  return a.size() <=> b.size();
}

}  // namespace

std::optional<SemVer> SemVer::parse(std::string_view text) {
  SemVer v;
  // The build part comes off first because it may hold hyphens: in 1.0.0+a-b the hyphen must not
  // start a pre-release.
  auto plus = text.find('+');
  if (plus != std::string_view::npos) {
    v.build = identifiers(text.substr(plus + 1), false);
    if (v.build.empty()) return std::nullopt;
    text = text.substr(0, plus);
  }
  auto dash = text.find('-');
  if (dash != std::string_view::npos) {
    v.pre = identifiers(text.substr(dash + 1), true);
    if (v.pre.empty()) return std::nullopt;
    text = text.substr(0, dash);
  }
  std::uint64_t* parts[] = {&v.major, &v.minor, &v.patch};
  for (int i = 0; i < 3; ++i) {
    auto dot = text.find('.');
    if ((i < 2) == (dot == std::string_view::npos)) return std::nullopt;
    auto n = number(text.substr(0, dot));
    if (!n) return std::nullopt;
    *parts[i] = *n;
    text = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
  }
  return v;
}

std::string SemVer::text() const {
  std::string out = std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
  for (std::size_t i = 0; i < pre.size(); ++i) out += (i ? "." : "-") + pre[i];
  for (std::size_t i = 0; i < build.size(); ++i) out += (i ? "." : "+") + build[i];
  return out;
}

std::strong_ordering SemVer::operator<=>(const SemVer& o) const {
  if (auto c = std::tie(major, minor, patch) <=> std::tie(o.major, o.minor, o.patch); c != 0) return c;
  // When the three numbers are equal, the version without a pre-release ranks higher: 1.0.0 is
  // above 1.0.0-rc.1.
  if (pre.empty() != o.pre.empty()) return pre.empty() ? std::strong_ordering::greater : std::strong_ordering::less;
  if (auto c = compare_ids(pre, o.pre); c != 0) return c;
  // Build metadata last, so that the order is total.
  return compare_ids(build, o.build);
}

std::optional<AddonsId> AddonsId::parse(std::string_view text) {
  // The search runs from the end because a pre-release may contain "-gd" as well: 1.0.0-gd1-gd2 is
  // version 1.0.0-gd1 at revision 2.
  auto at = text.rfind("-gd");
  if (at == std::string_view::npos) return std::nullopt;
  auto digits = text.substr(at + 3);
  if (!all_digits(digits)) return std::nullopt;
  auto version = SemVer::parse(text.substr(0, at));
  if (!version) return std::nullopt;
  std::uint32_t rev = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), rev);
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  AddonsId id{*version, rev};
  // An id must print back exactly as it was read, so each has one spelling. "1.0.0-gd07" reads as
  // revision 7, prints as "1.0.0-gd7" and is refused.
  if (id.text() != text) return std::nullopt;
  return id;
}

std::string AddonsId::text() const { return version.text() + "-gd" + std::to_string(revision); }

std::strong_ordering AddonsId::operator<=>(const AddonsId& o) const {
  if (auto c = version <=> o.version; c != 0) return c;
  return revision <=> o.revision;
}

std::optional<FeedKey> FeedKey::parse(std::string_view text) {
  auto key = common::minisign::PublicKey::parse(text);
  if (!key) return std::nullopt;
  return FeedKey{*key};
}

std::string_view reason_code(SetupCode code) {
  switch (code) {
    case SetupCode::Offline: return "offline";
    case SetupCode::NoRelease: return "no_release";
    case SetupCode::Signature: return "signature";
    case SetupCode::DiskFull: return "disk_full";
    case SetupCode::WriteDenied: return "write_denied";
    case SetupCode::FileMissing: return "file_missing";
  }
  return "write_denied";
}

// Every error other than a full disk becomes WriteDenied, so that code alone does not prove a
// permission problem.
SetupCode file_error(const std::error_code& error) {
  return cs2_server_link::private_file::is_disk_full(error) ? SetupCode::DiskFull : SetupCode::WriteDenied;
}

std::string_view platform_word(ServerPlatform platform) {
  return platform == ServerPlatform::Linux ? "linux" : "windows";
}

// The paths are relative to the directory of one addon set. Any platform other than Linux,
// Crossover included, gets the Windows files, matching platform_word.
AddonPaths addon_paths(ServerPlatform platform) {
  if (platform == ServerPlatform::Linux)
    return {"addons/metamod/qorva.vdf", "addons/qorva/bin/linuxsteamrt64/qorva.so", "addons/qorva/gamedata.json",
            "addons/qorva/manifest.json", "addons/metamod/bin/linuxsteamrt64/metamod.2.cs2.so"};
  return {"addons/metamod/qorva.vdf", "addons/qorva/bin/win64/qorva.dll", "addons/qorva/gamedata.json",
          "addons/qorva/manifest.json", "addons/metamod/bin/win64/metamod.2.cs2.dll"};
}

// lstat does not follow a link in the last path component, so a symbolic link fails even if its
// target is a regular file. An empty file fails too.
bool whole_file(const fs::path& path) {
  struct stat st{};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
}

std::expected<std::string, std::error_code> fresh() {
  std::uint8_t bytes[8];
  TRY(common::random_bytes(bytes));
  return common::hex_lower(bytes);
}

// Accepts two layouts: an array of exactly five items in the order version, channel, platform,
// metamod, revision, or an object with those values under their names. Extra object keys are
// ignored, but repeated keys are refused.
std::optional<Manifest> read_manifest(std::string_view text) {
  namespace json = tovrin::contract::json;
  auto root = json::parse(text);
  if (!root) return std::nullopt;
  Manifest m;
  std::string* texts[] = {&m.version, &m.channel, &m.platform, &m.metamod};
  const char* names[] = {"version", "channel", "platform", "metamod"};
  if (root->kind == json::Kind::Array) {
    // This check must precede the loop, which indexes the items directly. Arrays that are too long
    // are turned away after the revision is read.
    if (root->items.size() < 5) return std::nullopt;
    for (int i = 0; i < 4; ++i) {
      if (root->items[i].kind != json::Kind::String) return std::nullopt;
      *texts[i] = root->items[i].text;
    }
    auto rev = cs2_server_link::json_util::as_unsigned(root->items[4]);
    if (!rev || *rev > UINT32_MAX || root->items.size() != 5) return std::nullopt;
    m.gamedata_revision = static_cast<std::uint32_t>(*rev);
    return m;
  }
  if (root->kind != json::Kind::Object || cs2_server_link::json_util::has_repeats(*root)) return std::nullopt;
  for (int i = 0; i < 4; ++i) {
    const auto* v = root->find(names[i]);
    if (!v || v->kind != json::Kind::String) return std::nullopt;
    *texts[i] = v->text;
  }
  const auto* rev = root->find("gamedata_revision");
  auto n = rev ? cs2_server_link::json_util::as_unsigned(*rev) : std::nullopt;
  // The range check comes before the cast, which would otherwise silently cut a larger number down
  // to 32 bits.
  if (!n || *n > UINT32_MAX) return std::nullopt;
  m.gamedata_revision = static_cast<std::uint32_t>(*n);
  return m;
}

// Drops a single trailing newline, the one keep_mark writes. Any further line ending stays in the
// text and makes the id fail to parse.
std::optional<AddonsId> named_in(const fs::path& mark) {
  auto text = cs2_server_link::private_file::read_all(mark);
  if (!text || !common::is_valid_utf8(*text)) return std::nullopt;
  std::string_view s = *text;
  if (s.ends_with('\n')) s.remove_suffix(1);
  return AddonsId::parse(s);
}

// Gives the id in the current mark only if its set is complete on disk: both directories are real
// ones, not links, and all five platform files pass whole_file.
std::optional<AddonsId> current_addons(ServerPlatform platform, const fs::path& home) {
  auto id = named_in(home / "addons" / "current");
  if (!id) return std::nullopt;
  // The directory name is printed from the parsed id, which can hold only letters, digits, dots,
  // hyphens and plus signs, so the mark cannot bring in a path separator.
  const fs::path set = home / "addons" / id->text();
  struct stat st{};
  if (::lstat(set.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
  if (::lstat((set / "addons").c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
  auto p = addon_paths(platform);
  for (const auto* rel : {&p.vdf, &p.library, &p.gamedata, &p.manifest, &p.metamod})
    if (!whole_file(set / *rel)) return std::nullopt;
  return id;
}

// Reads the manifest of the set named by the current mark without checking that the rest of the
// set is complete, unlike current_addons.
std::optional<Manifest> installed_plugin(const fs::path& home) {
  auto id = named_in(home / "addons" / "current");
  if (!id) return std::nullopt;
  auto text = cs2_server_link::private_file::read_all(home / "addons" / id->text() / "addons/qorva/manifest.json");
  if (!text) return std::nullopt;
  return read_manifest(*text);
}

// Raises the installed mark to the id in the current mark and never lowers it. With no readable
// current mark it succeeds without writing.
std::expected<void, std::error_code> keep_mark(ServerPlatform platform, const fs::path& home) {
  auto a = current_addons(platform, home);
  auto b = named_in(home / "addons" / "current");
  std::optional<AddonsId> top = a;
  if (b && (!top || *b > *top)) top = b;
  if (!top) return {};
  auto old = named_in(home / "installed");
  // An equal or newer mark stays as it is: if installed holds 1.3.0-gd1 and current names
  // 1.2.0-gd4, nothing is written.
  if (old && !(*old < *top)) return {};
  return cs2_server_link::private_file::write_replacing(home / "installed", top->text() + "\n");
}

// Returns the higher of the two marks, or the one that is readable, or none. It does not look at
// whether the set itself is present.
std::optional<AddonsId> floor(const fs::path& home) {
  auto a = named_in(home / "addons" / "current");
  auto b = named_in(home / "installed");
  if (a && b) return *a < *b ? b : a;
  return a ? a : b;
}

bool path_rule(std::string_view path) {
  if (path.empty()) return false;
  for (char c : path) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
                    c == '-' || c == '.' || c == '/' || c == '_';
    if (!ok) return false;
  }
  for (;;) {
    auto slash = path.find('/');
    auto part = path.substr(0, slash);
    // An empty part means a leading, trailing or doubled slash, so "/a", "a/" and "a//b" fail
    // here, as does "a/../b".
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string_view::npos) return true;
    path.remove_prefix(slash + 1);
  }
}

}  // namespace cs2_local_server::feed
