/*
 * Checks a practise request against a match header, finds or makes a demo file the editor can
 * read, and works out a demo's path below a base folder. The demo's first bytes, not its name,
 * decide between returning the original path and unpacking a copy. The folder of copies is emptied
 * before each unpack, so nothing else may be kept there. Only the demo preparation and the
 * clean-up touch the disk.
 */
#include "core/matches/practise.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <charconv>

#include "common/ascii.hpp"
#include "common/log.hpp"
#include "common/private_file.hpp"
#include "core/matches/decimal.hpp"
#include "replay/intake.hpp"

namespace tovrin::core::matches::practise {

namespace {

constexpr std::string_view kTarget = "tovrin_launcher_core::matches";

Refusal refusal_of(const std::error_code& ec) {
  return ec == std::errc::no_such_file_or_directory ? Refusal::demo_gone : Refusal::demo_unreadable;
}

// Zero counts as no id, so a player stored with 0 or with text that does not parse is refused.
std::optional<std::uint64_t> steam_id(std::string_view text) {
  auto v = parse_decimal_u64(text);
  if (!v || *v == 0) return std::nullopt;
  return v;
}

bool windows_like(std::string_view p) { return p.find('\\') != std::string_view::npos || (p.size() > 1 && p[1] == ':'); }

}  // namespace

std::string code(Refusal refusal) {
  // Indexed by the enum's value: the names must keep the order of Refusal, and a new case needs a
  // name here.
  static constexpr std::array<std::string_view, 8> kNames = {
      "no_match", "demo_gone", "demo_unreadable", "round", "player", "grenade", "editor_missing", "editor_failed"};
  return "practise." + std::string(kNames[static_cast<std::size_t>(refusal)]);
}

std::expected<CheckedPractise, Refusal> checked(const replay::file::MatchHeader& header, const Practise& request) {
  auto at = header.round_index(request.round);
  if (!at) return std::unexpected(Refusal::round);
  if (!request.player) return CheckedPractise{*at, std::nullopt};
  // The requested player is a position in the header's player list, not a Steam id; the id is
  // looked up from it.
  if (*request.player >= header.players.size()) return std::unexpected(Refusal::player);
  auto id = steam_id(header.players[*request.player].steam_id);
  if (!id) return std::unexpected(Refusal::player);
  return CheckedPractise{*at, *id};
}

std::expected<std::filesystem::path, Refusal> for_editor(const std::filesystem::path& demo,
                                                         const std::filesystem::path& folder, std::string_view id) {
  std::error_code ec;
  auto demo_time = std::filesystem::last_write_time(demo, ec);
  if (ec) return std::unexpected(refusal_of(ec));
  unsigned char head[3] = {0, 0, 0};
  std::size_t got = 0;
  {
    int fd = ::open(demo.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::unexpected(refusal_of(std::error_code(errno, std::generic_category())));
    // A read may return fewer bytes than asked, so it repeats until three are in or the file ends.
    // An interrupted read is tried again.
    while (got < 3) {
      ssize_t n = ::read(fd, head + got, 3 - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        // Saved before the close, which may overwrite errno.
        auto e = std::error_code(errno, std::generic_category());
        ::close(fd);
        return std::unexpected(refusal_of(e));
      }
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
    ::close(fd);
  }
  // The count guards against judging bytes that were never read; a file too short for a signature
  // is returned as it is.
  bool gzip = got >= 2 && head[0] == 0x1f && head[1] == 0x8b;
  bool bzip2 = got >= 3 && head[0] == 'B' && head[1] == 'Z' && head[2] == 'h';
  if (!gzip && !bzip2) return demo;

  auto target = folder / (std::string(id) + ".dem");
  std::error_code t_ec;
  auto target_time = std::filesystem::last_write_time(target, t_ec);
  // Equal times count as fresh. When the copy's time cannot be read, for example because there is
  // no copy yet, the demo is unpacked.
  if (!t_ec && target_time >= demo_time) return target;

  auto refuse = [&](std::string error) -> std::expected<std::filesystem::path, Refusal> {
    common::log::warn(kTarget, "a demo could not be unpacked for the editor", {{"error", error}, {"id", std::string(id)}});
    return std::unexpected(Refusal::demo_unreadable);
  };
  // The folder is the program's own: made private, never shared.
  if (auto made = common::make_private_dir(folder); !made) return refuse(made.error().message);
  std::error_code list_ec;
  std::filesystem::directory_iterator it(folder, list_ec), end;
  if (list_ec) return refuse(list_ec.message());
  // Earlier copies go first, so unpacked demos do not pile up. A failed removal is ignored, as it
  // need not stop the new copy.
  for (; !list_ec && it != end; it.increment(list_ec)) {
    std::error_code rm;
    std::filesystem::remove(it->path(), rm);
  }
  auto bytes = replay::unpack::unpack(demo);
  if (!bytes) return refuse(bytes.error().message());
  std::string temp = std::string(id) + ".tmp-" + std::to_string(::getpid());
  auto written = common::write_file_atomic(
      target, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), common::Privacy::Private,
      temp);
  if (!written) return refuse(written.error().message);
  return target;
}

void clear_unpacked(const std::filesystem::path& library_folder) {
  std::error_code ec;
  std::filesystem::remove_all(library_folder / "unpacked", ec);
  if (ec && ec != std::errc::no_such_file_or_directory)
    common::log::warn(kTarget, "the demos unpacked for the editor could not be removed", {{"error", ec.message()}});
}

std::optional<std::string> game_path(std::string_view demo_in, std::string_view base_in) {
  std::string demo(demo_in), base(base_in);
  for (auto& c : demo)
    if (c == '\\') c = '/';
  for (auto& c : base)
    if (c == '\\') c = '/';
  while (!base.empty() && base.back() == '/') base.pop_back();
  if (base.empty() || demo.size() <= base.size()) return std::nullopt;
  // A UTF-8 continuation byte here means that the base ends in the middle of one of the demo
  // path's characters.
  if ((static_cast<unsigned char>(demo[base.size()]) & 0xc0) == 0x80) return std::nullopt;
  // Judged on the paths as given, because the working copies no longer hold backslashes. If either
  // looks like a Windows path, ASCII case is ignored: "c:\game\replays\a.dem" under "C:\Game"
  // gives "replays/a.dem".
  bool fold = windows_like(demo_in) || windows_like(base_in);
  for (std::size_t i = 0; i < base.size(); ++i) {
    char a = demo[i], b = base[i];
    if (fold ? common::ascii_lower(a) != common::ascii_lower(b) : a != b) return std::nullopt;
  }
  std::size_t at = base.size();
  // Without this, "/g/arena2/a.dem" would count as inside "/g/arena".
  if (demo[at] != '/') return std::nullopt;
  while (at < demo.size() && demo[at] == '/') ++at;
  if (at == demo.size()) return std::nullopt;
  std::string rest = demo.substr(at);
  for (std::size_t i = 0; i < rest.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(rest[i]);
    if (c < 0x20 || c == '"' || c == ';' || c == 0x7f) return std::nullopt;
    // The bytes C2 80 to C2 9F are the UTF-8 forms of the control characters U+0080 to U+009F.
    if (c == 0xc2 && i + 1 < rest.size() && static_cast<unsigned char>(rest[i + 1]) >= 0x80 &&
        static_cast<unsigned char>(rest[i + 1]) <= 0x9f)
      return std::nullopt;
    // This is U+FFFD, the replacement character: a path holding it may have lost its real bytes,
    // so it may not name the file.
    if (rest.compare(i, 3, "\xef\xbf\xbd") == 0) return std::nullopt;
  }
  std::size_t start = 0;
  while (start <= rest.size()) {
    auto slash = rest.find('/', start);
    std::string_view part = std::string_view(rest).substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // Only a whole part counts, so "a..b.dem" passes while "x/../a.dem" is refused.
    if (part == "..") return std::nullopt;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return rest;
}

}  // namespace tovrin::core::matches::practise
