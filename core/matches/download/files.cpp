/*
 * Names, writes, reads and clears the files of demo downloads in one folder. A partial demo and
 * its meta file make a pair joined only by the game id in their names, and the pair counts as kept
 * when the meta decodes and the part is a regular file. No state is held between calls: each one
 * looks at the disk afresh, so a file may vanish between two steps, which then answer with none or
 * carry on. tidy sorts the names in a first pass and judges the pairs in a second.
 */
#include "core/matches/download/files.hpp"

#include <algorithm>
#include <map>
#include <set>

#include "common/log.hpp"
#include "common/private_file.hpp"
#include "common/try.hpp"
#include "common/utf8.hpp"
#include "replay/json.hpp"
#include "replay/record_dialect.hpp"

namespace tovrin::core::matches::download::files {

// decode_meta reads by this table, while encode_meta writes its keys by hand, so a new member has
// to go into both, and as opt if meta files already on disk are to stay readable.
constexpr auto describe(common::record::Tag<Meta>) {
  using namespace common::record;
  return table("Meta", req("version", &Meta::version), req("url", &Meta::url), opt("etag", &Meta::etag),
               opt("last_modified", &Meta::last_modified), opt("total", &Meta::total),
               req("started_at", &Meta::started_at));
}

namespace {

constexpr std::string_view kTarget = "tovrin_launcher_core::matches::download";

bool digits(std::string_view text, std::size_t min, std::size_t max) {
  if (text.size() < min || text.size() > max) return false;
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The text between prefix and suffix, when name has both.
std::optional<std::string_view> between(std::string_view name, std::string_view prefix, std::string_view suffix) {
  // The length test keeps prefix and suffix from sharing characters: "aba" with "ab" and "ba" is 3
  // long against 4 and is refused, where the subtraction below would wrap round.
  if (name.size() < prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix))
    return std::nullopt;
  return name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
}

bool finished_form(std::string_view name) {
  auto inner = between(name, "match730_", ".dem.bz2");
  if (!inner) return false;
  auto sep = inner->find('_');
  if (sep == std::string_view::npos) return false;
  // The split is at the first underscore, so "match730_12_345.dem.bz2" gives 12 and 345, while a
  // further underscore lands in the second piece and fails the digit test.
  return digits(inner->substr(0, sep), 1, 20) && digits(inner->substr(sep + 1), 1, SIZE_MAX);
}

}  // namespace

Meta Meta::make(std::string url, std::optional<std::string> etag, std::optional<std::string> last_modified,
                std::optional<std::uint64_t> total) {
  Meta m;
  m.url = std::move(url);
  m.etag = std::move(etag);
  m.last_modified = std::move(last_modified);
  m.total = total;
  m.started_at = std::chrono::time_point_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now());
  return m;
}

std::string encode_meta(const Meta& meta) {
  std::string out;
  replay::json::Writer w(out);
  // Absent values are written as null, so all six keys stand in each file.
  auto opt_str = [&](const std::optional<std::string>& v) { v ? w.str(*v) : w.null(); };
  w.ch('{');
  w.key("version", true);
  w.u64(meta.version);
  w.key("url", false);
  w.str(meta.url);
  w.key("etag", false);
  opt_str(meta.etag);
  w.key("last_modified", false);
  opt_str(meta.last_modified);
  w.key("total", false);
  meta.total ? w.u64(*meta.total) : w.null();
  w.key("started_at", false);
  w.str(contract::format_rfc3339(meta.started_at));
  w.ch('}');
  return out;
}

namespace {

// Any fault refuses the file, so the time's form needs no text of its own.
struct Forms {
  static replay::record::Done read(const replay::json::Value& v, contract::Timestamp& out) {
    auto when = contract::parse_rfc3339(TRY(replay::json::as_string(v)));
    if (!when) return std::unexpected(replay::json::Fault{});
    out = *when;
    return {};
  }
};

}  // namespace

std::optional<Meta> decode_meta(std::string_view text) {
  auto value = replay::json::parse(text);
  if (!value || value->kind != replay::json::Value::Kind::Object) return std::nullopt;
  Meta m;
  if (!replay::record::get_members<Forms>(*value, m) || m.version > 1) return std::nullopt;
  return m;
}

bool is_match_id(std::string_view text) { return digits(text, 1, 20); }

bool is_own_name(std::string_view name) {
  for (std::string_view suffix : {".dem.bz2.part", ".json", ".json.tmp"})
    if (auto id = between(name, "valve-", suffix); id && is_match_id(*id)) return true;
  return finished_form(name);
}

// The id goes into the name unchanged, so is_match_id must already hold for it, here and in
// meta_path.
std::filesystem::path part(const std::filesystem::path& folder, std::string_view game_id) {
  return folder / ("valve-" + std::string(game_id) + ".dem.bz2.part");
}

std::filesystem::path meta_path(const std::filesystem::path& folder, std::string_view game_id) {
  return folder / ("valve-" + std::string(game_id) + ".json");
}

std::expected<void, std::string> write_meta(const std::filesystem::path& folder, std::string_view game_id,
                                            const Meta& meta) {
  if (auto made = common::make_private_dir(folder); !made)
    return std::unexpected("the downloads folder could not be made: " + made.error().message);
  // The temporary gets a name that is_own_name and tidy know, so one left by a broken-off write is
  // cleared at the next tidy.
  auto written = common::write_file_atomic(meta_path(folder, game_id), encode_meta(meta), common::Privacy::Private,
                                           "valve-" + std::string(game_id) + ".json.tmp");
  if (!written) return std::unexpected(written.error().message);
  return {};
}

std::optional<Meta> read_meta(const std::filesystem::path& folder, std::string_view game_id) {
  auto text = common::read_file(meta_path(folder, game_id));
  if (!text) return std::nullopt;
  return decode_meta(*text);
}

std::optional<KeptPart> kept(const std::filesystem::path& folder, std::string_view game_id) {
  auto meta = read_meta(folder, game_id);
  if (!meta) return std::nullopt;
  auto size = part_size(folder, game_id);
  if (!size) return std::nullopt;
  return KeptPart{*size, meta->total};
}

std::optional<std::uint64_t> part_size(const std::filesystem::path& folder, std::string_view game_id) {
  std::error_code ec;
  const auto path = part(folder, game_id);
  // symlink_status looks at the link itself, where status would follow it. A file that vanishes
  // before file_size sets ec and also yields none.
  if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec))) return std::nullopt;
  auto size = std::filesystem::file_size(path, ec);
  if (ec) return std::nullopt;
  return size;
}

void remove_pair(const std::filesystem::path& folder, std::string_view game_id) {
  // Each removal has its own error code, so a failure on the part does not keep the meta from
  // being tried.
  for (const auto& path : {part(folder, game_id), meta_path(folder, game_id)}) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    if (ec && ec != std::errc::no_such_file_or_directory)
      common::log::warn(kTarget, "a partial download could not be removed", {{"error", ec.message()}});
  }
}

std::string finished_name(std::string_view game_id, std::string_view demo_name) {
  std::string number = "0";
  // The number is what stands between the first and second underscore: "a_77_b" gives 77. In
  // "a_77.dem" the piece is "77.dem", which is not digits alone, so the number stays 0, as it does
  // without an underscore.
  if (auto sep = demo_name.find('_'); sep != std::string_view::npos) {
    std::string_view rest = demo_name.substr(sep + 1);
    rest = rest.substr(0, rest.find('_'));
    if (digits(rest, 1, SIZE_MAX)) number = std::string(rest);
  }
  return "match730_" + std::string(game_id) + "_" + number + ".dem.bz2";
}

std::vector<std::filesystem::path> finished(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> out;
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec), end;
  // A folder that cannot be opened gives an empty list, and an error on the way ends the walk with
  // what was found so far.
  for (; !ec && it != end; it.increment(ec)) {
    std::error_code type_ec;
    // is_regular_file follows links, hence the separate test for one.
    if (!it->is_regular_file(type_ec) || it->is_symlink(type_ec)) continue;
    std::string name = it->path().filename().string();
    if (!common::is_valid_utf8(name) || !finished_form(name)) continue;
    out.push_back(it->path());
  }
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.native() < b.native(); });
  return out;
}

void tidy(const std::filesystem::path& folder, std::chrono::seconds max_age) {
  std::vector<std::pair<std::string, std::filesystem::path>> parts;
  std::set<std::string> metas;
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec), end;
  if (ec) return;
  for (; !ec && it != end; it.increment(ec)) {
    std::error_code type_ec;
    if (it->is_symlink(type_ec) || !it->is_regular_file(type_ec)) continue;
    std::string name = it->path().filename().string();
    if (!common::is_valid_utf8(name) || !name.starts_with("valve-")) continue;
    if (auto id = between(name, "valve-", ".dem.bz2.part"); id && is_match_id(*id)) {
      parts.emplace_back(std::string(*id), it->path());
    } else if (auto mid = between(name, "valve-", ".json"); mid && is_match_id(*mid)) {
      metas.insert(std::string(*mid));
    } else if (name.ends_with(".tmp")) {
      // Goes whatever its age, so tidy must not run beside a write_meta in the same folder.
      std::error_code rm;
      std::filesystem::remove(it->path(), rm);
    }
  }
  auto now = std::filesystem::file_time_type::clock::now();
  std::set<std::string> with_part;
  for (const auto& [id, path] : parts) {
    // Noted even for a part about to be removed, since remove_pair takes its meta too and the last
    // loop need not.
    with_part.insert(id);
    std::error_code time_ec;
    auto modified = std::filesystem::last_write_time(path, time_ec);
    // A part exactly max_age old stays, as does one whose time lies ahead of the clock or cannot
    // be read, as long as its meta exists.
    bool old = !time_ec && modified <= now && now - modified > max_age;
    if (old || !metas.contains(id)) {
      common::log::info(kTarget, "removing a partial download", {{"id", id}, {"old", old ? "true" : "false"}});
      remove_pair(folder, id);
    }
  }
  for (const auto& id : metas)
    if (!with_part.contains(id)) remove_pair(folder, id);
}

}  // namespace tovrin::core::matches::download::files
