#include "core/matches/index.hpp"

#include <chrono>

#include "common/log.hpp"
#include "common/private_file.hpp"
#include "common/utf8.hpp"
#include "common/try.hpp"
#include "replay/intake.hpp"
#include "replay/json.hpp"

namespace tovrin::core::matches::index {

namespace {

constexpr std::string_view kTarget = "tovrin_launcher_core::matches";

using replay::json::Fault;
using replay::json::KeySpec;
using replay::json::Presence;
using replay::json::Value;
namespace json = replay::json;

template <class T>
using Read = std::expected<T, Fault>;

bool is_null(const Value* v) { return !v || v->kind == Value::Kind::Null; }

Read<Timestamp> read_time(const Value& v) {
  auto text = TRY(json::as_string(v));
  auto t = contract::parse_rfc3339(text);
  if (!t) return std::unexpected(json::fault_at(v, "invalid value: " + text + ", expected an RFC 3339 date and time"));
  return *t;
}

Read<Source> read_source(const Value& v) {
  auto i = json::as_enum(v, "string or map", {"faceit", "valve", "other"});
  if (!i) return std::unexpected(i.error());
  return static_cast<Source>(*i);
}

template <class T>
Read<std::optional<T>> optional_of(const Value* v, Read<T> (*read)(const Value&)) {
  if (is_null(v)) return std::optional<T>{};
  auto r = TRY(read(*v));
  return std::optional<T>(std::move(r));
}

Read<std::string> text(const Value& v) { return json::as_string(v); }
Read<std::uint32_t> u32(const Value& v) {
  auto n = TRY(json::as_uint(v, UINT32_MAX));
  return static_cast<std::uint32_t>(n);
}
Read<std::uint64_t> u64(const Value& v) { return json::as_uint(v, UINT64_MAX); }
Read<bool> boolean(const Value& v) { return json::as_bool(v); }
Read<std::array<std::uint32_t, 2>> score(const Value& v) {
  if (v.kind != Value::Kind::Array || v.items.size() != 2)
    return std::unexpected(json::fault_at(v, "invalid value, expected an array of two numbers"));
  return std::array<std::uint32_t, 2>{TRY(u32(v.items[0])), TRY(u32(v.items[1]))};
}

Read<State> read_state(const Value& v) {
  if (v.kind == Value::Kind::Object && v.members.size() != 1)
    return std::unexpected(json::fault_at(v, "invalid value, expected map with a single key"));
  auto i = json::as_enum(v, "string or map", {"queued", "reading", "ready", "failed"});
  if (!i) return std::unexpected(i.error());
  return static_cast<State>(*i);
}

Read<DemoFile> read_demo(const Value& v) {
  auto f = TRY(json::fields(v, "struct DemoFile",
                            {{"path", Presence::Required},
                             {"ours", Presence::Required},
                             {"bytes", Presence::Required},
                             {"gone", Presence::Required}}));
  // Each member is read before the value is built: a TRY that returns from
  // inside a braced list would leave the members built so far undestroyed.
  auto path = TRY(text(*f[0]));
  const bool ours = TRY(boolean(*f[1]));
  const std::uint64_t bytes = TRY(u64(*f[2]));
  const bool gone = TRY(boolean(*f[3]));
  return DemoFile{std::move(path), ours, bytes, gone};
}

Read<Entry> read_entry_value(const Value& v) {
  auto f = TRY(json::fields(v, "struct Entry",
                            {{"id", Presence::Required},
                             {"name", Presence::Default},
                             {"source", Presence::Required},
                             {"source_match_id", Presence::Default},
                             {"map", Presence::Default},
                             {"added_at", Presence::Required},
                             {"file_time", Presence::Required},
                             {"demo", Presence::Required},
                             {"state", Presence::Required},
                             {"error", Presence::Default},
                             {"reader", Presence::Default},
                             {"attempts", Presence::Default},
                             {"read_for", Presence::Default},
                             {"mine", Presence::Default},
                             {"won", Presence::Default},
                             {"score", Presence::Default},
                             {"rounds", Presence::Default},
                             {"kills", Presence::Default},
                             {"deaths", Presence::Default},
                             {"assists", Presence::Default}}));
  Entry e;
  e.id = TRY(text(*f[0]));
  if (f[1]) e.name = TRY(text(*f[1]));
  e.source = TRY(read_source(*f[2]));
  e.source_match_id = TRY(optional_of<std::string>(f[3], text));
  e.map = TRY(optional_of<std::string>(f[4], text));
  e.added_at = TRY(read_time(*f[5]));
  e.file_time = TRY(read_time(*f[6]));
  e.demo = TRY(read_demo(*f[7]));
  e.state = TRY(read_state(*f[8]));
  e.error = TRY(optional_of<std::string>(f[9], text));
  e.reader = TRY(optional_of<std::uint32_t>(f[10], u32));
  if (f[11]) e.attempts = TRY(u32(*f[11]));
  e.read_for = TRY(optional_of<std::uint64_t>(f[12], u64));
  if (f[13]) e.mine = TRY(boolean(*f[13]));
  e.won = TRY(optional_of<bool>(f[14], boolean));
  e.score = TRY(optional_of<std::array<std::uint32_t, 2>>(f[15], score));
  e.rounds = TRY(optional_of<std::uint32_t>(f[16], u32));
  e.kills = TRY(optional_of<std::uint32_t>(f[17], u32));
  e.deaths = TRY(optional_of<std::uint32_t>(f[18], u32));
  e.assists = TRY(optional_of<std::uint32_t>(f[19], u32));
  return e;
}

Read<SourceGone> read_gone_value(const Value& v) {
  auto f = TRY(json::fields(v, "struct SourceGone",
                            {{"source", Presence::Required},
                             {"source_match_id", Presence::Required},
                             {"at", Presence::Required}}));
  // Read before building, as in read_demo.
  const Source source = TRY(read_source(*f[0]));
  auto id = TRY(text(*f[1]));
  const Timestamp at = TRY(read_time(*f[2]));
  return SourceGone{source, std::move(id), at};
}

Read<std::vector<SourceGone>> read_gone_list(const Value& v) {
  if (v.kind != Value::Kind::Array) return std::unexpected(json::fault_at(v, "invalid type, expected a sequence"));
  std::vector<SourceGone> out;
  for (const auto& item : v.items) out.push_back(TRY(read_gone_value(item)));
  return out;
}

Read<Settings> read_settings(const Value& v) {
  if (v.kind != Value::Kind::Object) return std::unexpected(json::fault_at(v, "invalid type, expected struct Settings"));
  auto f = TRY(json::fields(v, "struct Settings",
                            {{"budget_bytes", Presence::Default}, {"watch_downloads", Presence::Default}}));
  Settings s;
  if (f[0]) s.budget_bytes = TRY(u64(*f[0]));
  if (f[1]) s.watch_downloads = TRY(boolean(*f[1]));
  return s;
}

std::string str(std::string_view s) {
  std::string o;
  json::Writer(o).str(s);
  return o;
}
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
  return "queued";
}

std::expected<Entry, std::string> read_entry(std::string_view text) {
  auto v = json::parse(text);
  if (!v) return std::unexpected(v.error().message);
  auto e = read_entry_value(*v);
  if (!e) return std::unexpected(e.error().message);
  return *e;
}

std::expected<std::vector<SourceGone>, std::string> read_source_gone(std::string_view text) {
  auto v = json::parse(text);
  if (!v) return std::unexpected(v.error().message);
  auto l = read_gone_list(*v);
  if (!l) return std::unexpected(l.error().message);
  return *l;
}

std::expected<Index, std::string> parse(std::string_view bytes) {
  auto doc = json::parse(bytes);
  if (!doc) return std::unexpected(doc.error().message);
  if (doc->kind != Value::Kind::Object) return std::unexpected(json::fault_at(*doc, "invalid type, expected struct Loose").message);
  auto loose = json::fields(*doc, "struct Loose",
                            {{"version", Presence::Required},
                             {"settings", Presence::Default},
                             {"matches", Presence::Default},
                             {"forgotten", Presence::Default},
                             {"player", Presence::Default},
                             {"source_gone", Presence::Default}});
  if (!loose) return std::unexpected(loose.error().message);
  const auto& f = *loose;
  auto version = u32(*f[0]);
  if (!version) return std::unexpected(version.error().message);
  Index index;
  if (f[1]) {
    auto s = read_settings(*f[1]);
    if (!s) return std::unexpected(s.error().message);
    index.settings = *s;
  }
  std::vector<const Value*> entries;
  if (f[2]) {
    if (f[2]->kind != Value::Kind::Array) return std::unexpected(json::fault_at(*f[2], "invalid type, expected a sequence").message);
    for (const auto& item : f[2]->items) entries.push_back(&item);
  }
  if (f[3]) {
    if (f[3]->kind != Value::Kind::Array) return std::unexpected(json::fault_at(*f[3], "invalid type, expected a sequence").message);
    for (const auto& item : f[3]->items) {
      auto s = text(item);
      if (!s) return std::unexpected(s.error().message);
      if (replay::fingerprint::is_id(*s)) index.forgotten.insert(*s);
    }
  }
  if (!is_null(f[4])) {
    auto p = u64(*f[4]);
    if (!p) return std::unexpected(p.error().message);
    index.player = *p;
  }
  if (*version > 1) return std::unexpected("version " + std::to_string(*version) + " is newer than 1");
  for (const Value* item : entries) {
    auto e = read_entry_value(*item);
    if (!e) {
      common::log::error(kTarget, "an entry of the match library's index cannot be read; leaving it out",
                         {{"error", e.error().message}});
      continue;
    }
    if (replay::fingerprint::is_id(e->id)) index.matches.push_back(std::move(*e));
  }
  if (f[5] && f[5]->kind == Value::Kind::Array) {
    if (auto l = read_gone_list(*f[5])) index.source_gone = std::move(*l);
  }
  index.version = 1;
  return index;
}

std::filesystem::path aside_name(const std::filesystem::path& file) {
  auto secs = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  if (secs < 0) secs = 0;
  return file.parent_path() / (file.filename().string() + ".broken-" + std::to_string(secs));
}

Index load(const std::filesystem::path& folder) {
  auto file = folder / "index.json";
  auto bytes = common::read_file(file);
  if (!bytes) {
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
  std::filesystem::rename(file, aside, ec);
  if (ec) common::log::error(kTarget, "the broken index could not be moved aside", {{"error", ec.message()}});
  return Index{};
}

std::expected<std::string, std::string> encode(const Index& index) {
  for (const auto& e : index.matches)
    if (!all_utf8(e)) return std::unexpected("the index holds a text that is not UTF-8 (match " + e.id + ")");
  Obj settings;
  settings.add("budget_bytes", num64(index.settings.budget_bytes));
  settings.add("watch_downloads", bool_text(index.settings.watch_downloads));
  std::vector<std::string> entries, forgotten, gone;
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
  auto written = common::write_file_atomic(folder / name, bytes, common::Privacy::Private);
  if (!written) return std::unexpected(written.error().message);
  return {};
}

std::expected<void, std::string> save(const std::filesystem::path& folder, const Index& index) {
  auto bytes = TRY(encode(index));
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return std::unexpected("the library folder could not be made: " + ec.message());
  return write_whole(folder, "index.json", bytes);
}

}  // namespace tovrin::core::matches::index
