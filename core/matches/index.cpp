/*
 * Reads and writes index.json, which holds the match library's entries, settings and forgotten
 * ids. load hands the file's bytes to parse, which works in two stages: the outer members first,
 * with the matches held as pointers into the parsed document, then, once the version is accepted,
 * each match by itself, so that a bad one costs only itself. save goes the other way through
 * encode and write_whole. Reading follows the describe tables while writing is done by hand, so a
 * changed member has to be changed in both.
 */
#include "core/matches/index.hpp"

#include <chrono>
#include <span>

#include "common/log.hpp"
#include "common/private_file.hpp"
#include "common/utf8.hpp"
#include "common/try.hpp"
#include "replay/intake.hpp"
#include "replay/json.hpp"
#include "replay/record_dialect.hpp"

namespace tovrin::core::matches::index {

using common::record::Tag;

// The State reader casts a position in this list to State, so the order must be that of the
// enumerators, and the words must match those name_of writes.
constexpr auto describe(Tag<State>) {
  constexpr std::string_view names[] = {"queued", "reading", "ready", "failed"};
  return common::record::enum_table<State>(names);
}

// The index's records. Keys marked sparse may be left out, and trailing
// ones may be left out of the array form; the writer below is its own.
constexpr auto describe(Tag<DemoFile>) {
  using namespace common::record;
  return table("DemoFile", req("path", &DemoFile::path), req("ours", &DemoFile::ours),
               req("bytes", &DemoFile::bytes), req("gone", &DemoFile::gone));
}

// An entry that lacks a req key is left out by parse. A new member should therefore be sparse, or
// entries written without it would be lost, and render_entry must write it too.
constexpr auto describe(Tag<Entry>) {
  using namespace common::record;
  return table("Entry", req("id", &Entry::id), sparse("name", &Entry::name), req("source", &Entry::source),
               sparse("source_match_id", &Entry::source_match_id), sparse("map", &Entry::map),
               req("added_at", &Entry::added_at), req("file_time", &Entry::file_time), req("demo", &Entry::demo),
               req("state", &Entry::state), sparse("error", &Entry::error), sparse("reader", &Entry::reader),
               sparse("attempts", &Entry::attempts), sparse("read_for", &Entry::read_for),
               sparse("mine", &Entry::mine), sparse("won", &Entry::won), sparse("score", &Entry::score),
               sparse("rounds", &Entry::rounds), sparse("kills", &Entry::kills), sparse("deaths", &Entry::deaths),
               sparse("assists", &Entry::assists));
}

constexpr auto describe(Tag<SourceGone>) {
  using namespace common::record;
  return table("SourceGone", req("source", &SourceGone::source),
               req("source_match_id", &SourceGone::source_match_id), req("at", &SourceGone::at));
}

constexpr auto describe(Tag<Settings>) {
  using namespace common::record;
  return table("Settings", sparse("budget_bytes", &Settings::budget_bytes),
               sparse("watch_downloads", &Settings::watch_downloads));
}

namespace {

constexpr std::string_view kTarget = "tovrin_launcher_core::matches";

using replay::json::Fault;
using replay::json::Value;
using replay::record::Done;
namespace json = replay::json;

// A value kept as written, to be read at a later stage.
struct Later {
  // Points into the parsed document, so it is good only while that document lives and stays
  // unmoved.
  const Value* value = nullptr;
};

// The file as read first: the entries and the source_gone list are read
// after the version is known, and a bad one of them is left out.
struct Loose {
  std::uint32_t version = 0;
  Settings settings;
  std::vector<Later> matches;
  std::vector<std::string> forgotten;
  std::optional<std::uint64_t> player;
  Later source_gone;
};

// Only matches and source_gone are put off. A fault in the version, the settings, the forgotten
// ids or the player fails this first stage and with it the whole file.
constexpr auto describe(Tag<Loose>) {
  using namespace common::record;
  return table("Loose", req("version", &Loose::version), sparse("settings", &Loose::settings),
               sparse("matches", &Loose::matches), sparse("forgotten", &Loose::forgotten),
               common::record::opt("player", &Loose::player), sparse("source_gone", &Loose::source_gone));
}

Done read_named(const Value& v, std::size_t& out, std::span<const std::string_view> names) {
  out = TRY(json::as_enum(v, "string or map", names));
  return {};
}

// The index's own forms over the replay library's dialect.
struct Forms {
  static Done read(const Value& v, Timestamp& out) {
    auto text = TRY(json::as_string(v));
    auto t = contract::parse_rfc3339(text);
    if (!t) return std::unexpected(json::fault_at(v, "invalid value: " + text + ", expected an RFC 3339 date and time"));
    out = *t;
    return {};
  }
  static Done read(const Value& v, Source& out) {
    std::size_t i = 0;
    // The position in source_names() becomes the Source value, so both must keep the same order.
    TRY(read_named(v, i, replay::file::source_names()));
    out = static_cast<Source>(i);
    return {};
  }
  static Done read(const Value& v, State& out) {
    // An object can stand for a state only with exactly one member; as_enum judges everything
    // else.
    if (v.kind == Value::Kind::Object && v.members.size() != 1)
      return std::unexpected(json::fault_at(v, "invalid value, expected map with a single key"));
    std::size_t i = 0;
    TRY(read_named(v, i, common::record::table_of<State>.texts));
    out = static_cast<State>(i);
    return {};
  }
  static Done read(const Value& v, std::array<std::uint32_t, 2>& out) {
    if (v.kind != Value::Kind::Array || v.items.size() != 2)
      return std::unexpected(json::fault_at(v, "invalid value, expected an array of two numbers"));
    // Filled on the side, so that a bad second number leaves out as it was.
    std::array<std::uint32_t, 2> score{};
    TRY(replay::record::get<Forms>(v.items[0], score[0]));
    TRY(replay::record::get<Forms>(v.items[1], score[1]));
    out = score;
    return {};
  }
  static Done read(const Value& v, Settings& out) {
    // Settings are taken as an object only; an array in their place is refused.
    if (v.kind != Value::Kind::Object) return std::unexpected(json::fault_at(v, "invalid type, expected struct Settings"));
    return replay::record::get_members<Forms>(v, out);
  }
  static Done read(const Value& v, Later& out) {
    out.value = &v;
    return {};
  }
};

template <class T>
std::expected<T, Fault> read_as(const Value& v) {
  T out;
  TRY(replay::record::get<Forms>(v, out));
  return out;
}

// The result includes the quotes and the escapes, ready to be put into the output as it is.
std::string str(std::string_view s) {
  std::string o;
  json::Writer(o).str(s);
  return o;
}
// An absent value becomes null, so its key still appears in the file.
template <class T>
std::string opt(const std::optional<T>& v, std::string (*f)(T)) {
  return v ? f(*v) : std::string("null");
}
std::string num32(std::uint32_t n) { return std::to_string(n); }
std::string num64(std::uint64_t n) { return std::to_string(n); }
std::string ostr(const std::optional<std::string>& v) { return v ? str(*v) : "null"; }
std::string bool_text(bool b) { return b ? "true" : "false"; }
std::string time_text(Timestamp t) { return str(contract::format_rfc3339(t)); }

// Writes {"key": value, ...} with members already rendered at depth+1.
struct Obj {
  std::vector<std::pair<std::string, std::string>> members;  // value texts rendered for their depth
  void add(std::string key, std::string value) { members.emplace_back(std::move(key), std::move(value)); }
  // depth is the level of the object's own braces, at two spaces a level: at depth 1 the keys get
  // 4 spaces and the closing brace 2. Member values go in as they are, so a nested one must
  // already be rendered at depth + 1 or its lines will be out of step.
  std::string render(int depth) const {
    if (members.empty()) return "{}";
    std::string o = "{";
    for (std::size_t i = 0; i < members.size(); ++i) {
      o += i ? ",\n" : "\n";
      o.append(static_cast<std::size_t>(depth + 1) * 2, ' ');
      o += str(members[i].first) + ": " + members[i].second;
    }
    o += "\n";
    o.append(static_cast<std::size_t>(depth) * 2, ' ');
    return o + "}";
  }
};

// Same rule as Obj::render: items must come rendered at depth + 1, since only the first line of
// each is indented here.
std::string array(const std::vector<std::string>& items, int depth) {
  if (items.empty()) return "[]";
  std::string o = "[";
  for (std::size_t i = 0; i < items.size(); ++i) {
    o += i ? ",\n" : "\n";
    o.append(static_cast<std::size_t>(depth + 1) * 2, ' ');
    o += items[i];
  }
  o += "\n";
  o.append(static_cast<std::size_t>(depth) * 2, ' ');
  return o + "]";
}

// Writes all keys, absent values as null. At the depth of 2 that encode passes, the entry's keys
// get 6 spaces and those of the nested demo 8.
std::string render_entry(const Entry& e, int depth) {
  Obj demo;
  demo.add("path", str(e.demo.path));
  demo.add("ours", bool_text(e.demo.ours));
  demo.add("bytes", num64(e.demo.bytes));
  demo.add("gone", bool_text(e.demo.gone));
  Obj o;
  o.add("id", str(e.id));
  o.add("name", str(e.name));
  o.add("source", str(replay::file::name_of(e.source)));
  o.add("source_match_id", ostr(e.source_match_id));
  o.add("map", ostr(e.map));
  o.add("added_at", time_text(e.added_at));
  o.add("file_time", time_text(e.file_time));
  o.add("demo", demo.render(depth + 1));
  o.add("state", str(name_of(e.state)));
  o.add("error", ostr(e.error));
  o.add("reader", opt<std::uint32_t>(e.reader, num32));
  o.add("attempts", num32(e.attempts));
  o.add("read_for", opt<std::uint64_t>(e.read_for, num64));
  o.add("mine", bool_text(e.mine));
  o.add("won", e.won ? bool_text(*e.won) : "null");
  o.add("score", e.score ? array({num32((*e.score)[0]), num32((*e.score)[1])}, depth + 1) : "null");
  o.add("rounds", opt<std::uint32_t>(e.rounds, num32));
  o.add("kills", opt<std::uint32_t>(e.kills, num32));
  o.add("deaths", opt<std::uint32_t>(e.deaths, num32));
  o.add("assists", opt<std::uint32_t>(e.assists, num32));
  return o.render(depth);
}

// Covers the entry's free texts; source and state are written from name lists. A new text member
// has to be added to one of these two loops.
bool all_utf8(const Entry& e) {
  for (const std::string* s : {&e.id, &e.name, &e.demo.path}) 
    if (!common::is_valid_utf8(*s)) return false;
  for (const auto* o : {&e.source_match_id, &e.map, &e.error})
    if (*o && !common::is_valid_utf8(**o)) return false;
  return true;
}

}  // namespace

std::string_view name_of(State state) {
  switch (state) {
    case State::queued: return "queued";
    case State::reading: return "reading";
    case State::ready: return "ready";
    case State::failed: return "failed";
  }
  // Reached only by a value outside the four enumerators.
  return "queued";
}

std::expected<Entry, std::string> read_entry(std::string_view text) {
  auto v = json::parse(text);
  if (!v) return std::unexpected(v.error().message);
  // The id is not tested with is_id here, as parse does for the entries of a file.
  auto e = read_as<Entry>(*v);
  if (!e) return std::unexpected(e.error().message);
  return *e;
}

std::expected<std::vector<SourceGone>, std::string> read_source_gone(std::string_view text) {
  auto v = json::parse(text);
  if (!v) return std::unexpected(v.error().message);
  auto l = read_as<std::vector<SourceGone>>(*v);
  if (!l) return std::unexpected(l.error().message);
  return *l;
}

std::expected<Index, std::string> parse(std::string_view bytes) {
  auto doc = json::parse(bytes);
  if (!doc) return std::unexpected(doc.error().message);
  if (doc->kind != Value::Kind::Object) return std::unexpected(json::fault_at(*doc, "invalid type, expected struct Loose").message);
  Loose loose;
  if (auto read = replay::record::get_members<Forms>(*doc, loose); !read) return std::unexpected(read.error().message);
  Index index;
  index.settings = loose.settings;
  for (auto& id : loose.forgotten)
    if (replay::fingerprint::is_id(id)) index.forgotten.insert(std::move(id));
  index.player = loose.player;
  // Checked before any match is read, so a newer file is refused whole instead of losing the
  // entries this code cannot read. Version 2 fails with "version 2 is newer than 1"; 0 and 1 pass,
  // and both leave here as 1.
  if (loose.version > 1) return std::unexpected("version " + std::to_string(loose.version) + " is newer than 1");
  for (const Later& item : loose.matches) {
    // The pointer leads into doc, which must therefore outlive this loop.
    auto e = read_as<Entry>(*item.value);
    if (!e) {
      common::log::error(kTarget, "an entry of the match library's index cannot be read; leaving it out",
                         {{"error", e.error().message}});
      continue;
    }
    // An entry that reads well but has a malformed id is dropped without a log line.
    if (replay::fingerprint::is_id(e->id)) index.matches.push_back(std::move(*e));
  }
  // A missing member leaves the pointer null. That, a value that is no array, and a list that
  // cannot be read all leave source_gone empty without failing the file.
  if (loose.source_gone.value && loose.source_gone.value->kind == Value::Kind::Array) {
    if (auto l = read_as<std::vector<SourceGone>>(*loose.source_gone.value)) index.source_gone = std::move(*l);
  }
  index.version = 1;
  return index;
}

// Puts the time in whole seconds behind the full file name, so "index.json" becomes
// "index.json.broken-1700000000" in the same folder. A clock set before 1970 counts as 0.
std::filesystem::path aside_name(const std::filesystem::path& file) {
  auto secs = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  if (secs < 0) secs = 0;
  return file.parent_path() / (file.filename().string() + ".broken-" + std::to_string(secs));
}

bool is_aside_name(std::string_view name, std::string_view of) {
  constexpr std::string_view kMark = ".broken-";
  // starts_with comes first because substr throws when its start lies past the end; a name equal
  // to of yields an empty piece and fails the comparison. With "index.json" as of,
  // "index.json.broken-12" passes, while "index.json.broken-" and "index.json.broken-1a" do not.
  if (!name.starts_with(of) || name.substr(of.size(), kMark.size()) != kMark) return false;
  const std::string_view secs = name.substr(of.size() + kMark.size());
  return !secs.empty() && secs.find_first_not_of("0123456789") == std::string_view::npos;
}

Index load(const std::filesystem::path& folder) {
  auto file = folder / "index.json";
  auto bytes = common::read_file(file);
  if (!bytes) {
    // A missing file counts as an empty library and is not logged; other failures to read are, and
    // they too give an empty index.
    if (bytes.error().code != std::errc::no_such_file_or_directory)
      common::log::error(kTarget, "the match library's index could not be opened", {{"error", bytes.error().message}});
    return Index{};
  }
  auto parsed = parse(*bytes);
  if (parsed) return std::move(*parsed);
  auto aside = aside_name(file);
  common::log::error(kTarget, "the match library's index is broken; starting empty and keeping it aside",
                     {{"error", parsed.error()}, {"aside", aside.string()}});
  std::error_code ec;
  // save writes to this same name, so the broken file has to be moved away before a caller can
  // save the empty index over it. A failed move is logged and does not stop the load.
  std::filesystem::rename(file, aside, ec);
  if (ec) common::log::error(kTarget, "the broken index could not be moved aside", {{"error", ec.message()}});
  return Index{};
}

std::expected<std::string, std::string> encode(const Index& index) {
  // One bad text refuses the whole index, before anything is rendered, and the message names the
  // match.
  for (const auto& e : index.matches)
    if (!all_utf8(e)) return std::unexpected("the index holds a text that is not UTF-8 (match " + e.id + ")");
  Obj settings;
  settings.add("budget_bytes", num64(index.settings.budget_bytes));
  settings.add("watch_downloads", bool_text(index.settings.watch_downloads));
  std::vector<std::string> entries, forgotten, gone;
  // Root stands at depth 0, its members at 1 and the items of its lists at 2, here and for the
  // source_gone records below.
  for (const auto& e : index.matches) entries.push_back(render_entry(e, 2));
  for (const auto& id : index.forgotten) forgotten.push_back(str(id));
  for (const auto& g : index.source_gone) {
    Obj o;
    o.add("source", str(replay::file::name_of(g.source)));
    o.add("source_match_id", str(g.source_match_id));
    o.add("at", time_text(g.at));
    gone.push_back(o.render(2));
  }
  Obj root;
  // The constant, not index.version, since this is the one form written here and the highest that
  // parse accepts.
  root.add("version", num32(1));
  root.add("settings", settings.render(1));
  root.add("matches", array(entries, 1));
  root.add("forgotten", array(forgotten, 1));
  root.add("player", opt<std::uint64_t>(index.player, num64));
  root.add("source_gone", array(gone, 1));
  return root.render(0);
}

std::expected<void, std::string> write_whole(const std::filesystem::path& folder, std::string_view name,
                                             std::string_view bytes) {
  // The atomic write leaves either the old file or the new one under the name, never a part of it.
  // The folder must exist by now; save makes it.
  auto written = common::write_file_atomic(folder / name, bytes, common::Privacy::Private);
  if (!written) return std::unexpected(written.error().message);
  return {};
}

std::expected<void, std::string> save(const std::filesystem::path& folder, const Index& index) {
  // Encoding comes first, so a refused index leaves the folder and the file already there
  // untouched.
  auto bytes = TRY(encode(index));
  if (auto made = common::make_private_dir(folder); !made)
    return std::unexpected("the library folder could not be made: " + made.error().message);
  return write_whole(folder, "index.json", bytes);
}

}  // namespace tovrin::core::matches::index
