#include "core/matches/notes.hpp"

#include <charconv>
#include <cmath>

#include "common/log.hpp"
#include "common/private_file.hpp"
#include "common/try.hpp"
#include "core/matches/index.hpp"
#include "replay/json.hpp"

namespace tovrin::core::matches::notes {

namespace {

constexpr std::string_view kTarget = "tovrin_launcher_core::matches";
namespace json = replay::json;
using json::Fault;
using json::Presence;
using json::Value;

// Length in bytes of a Unicode White_Space character at the start of s, or 0.
std::size_t space_at(std::string_view s) {
  if (s.empty()) return 0;
  unsigned char c = static_cast<unsigned char>(s[0]);
  if ((c >= 0x09 && c <= 0x0d) || c == 0x20) return 1;
  auto is = [&](std::string_view seq) { return s.starts_with(seq); };
  if (is("\xc2\x85") || is("\xc2\xa0")) return 2;
  if (is("\xe1\x9a\x80") || is("\xe2\x80\xa8") || is("\xe2\x80\xa9") || is("\xe2\x80\xaf") || is("\xe2\x81\x9f") ||
      is("\xe3\x80\x80"))
    return 3;
  if (s.size() >= 3 && c == 0xe2 && static_cast<unsigned char>(s[1]) == 0x80) {
    unsigned char d = static_cast<unsigned char>(s[2]);
    if (d >= 0x80 && d <= 0x8a) return 3;
  }
  return 0;
}

// Length of the character that ends s, in bytes.
std::size_t last_char(std::string_view s) {
  std::size_t n = 1;
  while (n < s.size() && (static_cast<unsigned char>(s[s.size() - n]) & 0xc0) == 0x80) ++n;
  return n;
}

std::size_t characters(std::string_view s) {
  std::size_t n = 0;
  for (unsigned char c : s) n += (c & 0xc0) != 0x80;
  return n;
}

std::expected<double, Fault> as_f64(const Value& v) {
  if (v.kind != Value::Kind::Number) return std::unexpected(json::fault_at(v, "invalid type, expected a number"));
  double d = 0;
  auto r = std::from_chars(v.text.data(), v.text.data() + v.text.size(), d);
  if (r.ec != std::errc() && r.ec != std::errc::result_out_of_range)
    return std::unexpected(json::fault_at(v, "invalid number"));
  if (r.ec == std::errc::result_out_of_range) d = v.text[0] == '-' ? -HUGE_VAL : HUGE_VAL;
  return d;
}

template <class T, class F>
std::expected<std::vector<T>, Fault> list_of(const Value& v, F read) {
  if (v.kind != Value::Kind::Array) return std::unexpected(json::fault_at(v, "invalid type, expected a sequence"));
  std::vector<T> out;
  for (const auto& item : v.items) out.push_back(TRY(read(item)));
  return out;
}

std::expected<std::uint32_t, Fault> u32(const Value& v) {
  auto n = TRY(json::as_uint(v, UINT32_MAX));
  return static_cast<std::uint32_t>(n);
}

std::expected<Note, Fault> read_note(const Value& v) {
  auto f = TRY(json::fields(v, "struct Note",
                            {{"id", Presence::Required},
                             {"round", Presence::Required},
                             {"tick", Presence::Required},
                             {"text", Presence::Required},
                             {"strokes", Presence::Default},
                             {"created_at", Presence::Required}}));
  Note n;
  n.id = TRY(u32(*f[0]));
  n.round = TRY(u32(*f[1]));
  n.tick = TRY(u32(*f[2]));
  n.text = TRY(json::as_string(*f[3]));
  if (f[4]) {
    n.strokes = TRY(list_of<Stroke>(*f[4], [](const Value& s) {
      return list_of<Point>(s, [](const Value& p) -> std::expected<Point, Fault> {
        if (p.kind != Value::Kind::Array || p.items.size() != 3)
          return std::unexpected(json::fault_at(p, "invalid length, expected a point of three numbers"));
        Point out{};
        for (std::size_t i = 0; i < 3; ++i) out[i] = static_cast<std::int32_t>(TRY(json::as_int(p.items[i], INT32_MIN, INT32_MAX)));
        return out;
      });
    }));
  }
  auto at = TRY(json::as_string(*f[5]));
  auto when = contract::parse_rfc3339(at);
  if (!when) return std::unexpected(json::fault_at(*f[5], "invalid value, expected an RFC 3339 date and time"));
  n.created_at = *when;
  return n;
}

}  // namespace

std::string_view NoteError::code() const {
  switch (kind_) {
    case Kind::no_match: return "note.no_match";
    case Kind::not_found: return "note.not_found";
    case Kind::empty: return "note.empty";
    case Kind::text: return "note.text";
    case Kind::too_many: return "note.too_many";
    case Kind::strokes: return "note.strokes";
    case Kind::moment: return "note.moment";
    case Kind::io: return "note.io";
  }
  return "note.io";
}

std::string NoteError::display() const {
  if (kind_ == Kind::io) return "the notes could not be written: " + text_;
  return std::string(code());
}

std::expected<NewNote, std::string> read_new_note(std::string_view text) {
  auto v = json::parse(text);
  if (!v) return std::unexpected(v.error().message);
  auto read = [&]() -> std::expected<NewNote, Fault> {
    auto f = TRY(json::fields(*v, "struct NewNote",
                              {{"round", Presence::Required},
                               {"tick", Presence::Required},
                               {"text", Presence::Default},
                               {"strokes", Presence::Default}}));
    NewNote n;
    n.round = TRY(u32(*f[0]));
    n.tick = TRY(u32(*f[1]));
    if (f[2]) n.text = TRY(json::as_string(*f[2]));
    if (f[3]) {
      using P = std::array<double, 3>;
      n.strokes = TRY(list_of<std::vector<P>>(*f[3], [](const Value& s) {
        return list_of<P>(s, [](const Value& p) -> std::expected<P, Fault> {
          if (p.kind != Value::Kind::Array || p.items.size() != 3)
            return std::unexpected(json::fault_at(p, "invalid length, expected a point of three numbers"));
          return P{TRY(as_f64(p.items[0])), TRY(as_f64(p.items[1])), TRY(as_f64(p.items[2]))};
        });
      }));
    }
    return n;
  };
  auto n = read();
  if (!n) return std::unexpected(n.error().message);
  return *n;
}

std::string clean_text(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\r') {
      out.push_back('\n');
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      out.push_back('\n');
    } else if (c == '\t') {
      out.push_back(' ');
    } else if (c < 0x20 || c == 0x7f) {
      // other C0 controls and DEL are dropped
    } else if (c == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(text[i + 1]) <= 0x9f) {
      ++i;  // C1 controls
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  std::string_view s = out;
  while (auto n = space_at(s)) s.remove_prefix(n);
  while (!s.empty()) {
    std::size_t n = last_char(s);
    if (space_at(s.substr(s.size() - n)) != n) break;
    s.remove_suffix(n);
  }
  return std::string(s);
}

std::expected<Note, NoteError> make(const replay::file::MatchHeader& header, const std::vector<Note>& notes,
                                    const NewNote& request, contract::Timestamp now) {
  using K = NoteError::Kind;
  std::string text = clean_text(request.text);
  if (characters(text) > kMaxText) return std::unexpected(NoteError(K::text));
  if (request.strokes.size() > kMaxStrokes) return std::unexpected(NoteError(K::strokes));
  std::vector<Stroke> strokes;
  for (const auto& stroke : request.strokes) {
    if (stroke.empty()) continue;
    if (stroke.size() > kMaxPoints) return std::unexpected(NoteError(K::strokes));
    Stroke out;
    for (const auto& p : stroke) {
      Point q{};
      for (std::size_t i = 0; i < 3; ++i) {
        if (!(p[i] >= -kMaxCoordinate && p[i] <= kMaxCoordinate)) return std::unexpected(NoteError(K::strokes));
        q[i] = static_cast<std::int32_t>(std::round(p[i]));  // halves away from zero
      }
      out.push_back(q);
    }
    strokes.push_back(std::move(out));
  }
  if (text.empty() && strokes.empty()) return std::unexpected(NoteError(K::empty));
  auto at = header.round_index(request.round);
  if (!at) return std::unexpected(NoteError(K::moment));
  const auto& round = header.rounds[*at];
  if (request.tick < round.from || request.tick > round.to) return std::unexpected(NoteError(K::moment));
  if (notes.size() >= kMaxNotes) return std::unexpected(NoteError(K::too_many));
  std::uint32_t highest = 0;
  for (const auto& n : notes) highest = std::max(highest, n.id);
  Note note;
  note.id = notes.empty() ? 1 : highest + 1;
  note.round = request.round;
  note.tick = request.tick;
  note.text = std::move(text);
  note.strokes = std::move(strokes);
  note.created_at = now;
  return note;
}

void write(std::string& out, const Note& note) {
  json::Writer w(out);
  w.ch('{');
  w.key("id", true);
  w.u64(note.id);
  w.key("round", false);
  w.u64(note.round);
  w.key("tick", false);
  w.u64(note.tick);
  w.key("text", false);
  w.str(note.text);
  w.key("strokes", false);
  w.ch('[');
  for (std::size_t s = 0; s < note.strokes.size(); ++s) {
    if (s) w.ch(',');
    w.ch('[');
    for (std::size_t p = 0; p < note.strokes[s].size(); ++p) {
      if (p) w.ch(',');
      const auto& pt = note.strokes[s][p];
      w.ch('[');
      w.i64(pt[0]);
      w.ch(',');
      w.i64(pt[1]);
      w.ch(',');
      w.i64(pt[2]);
      w.ch(']');
    }
    w.ch(']');
  }
  w.ch(']');
  w.key("created_at", false);
  w.str(contract::format_rfc3339(note.created_at));
  w.ch('}');
}

void write_list(std::string& out, const std::vector<Note>& notes) {
  out.push_back('[');
  for (std::size_t i = 0; i < notes.size(); ++i) {
    if (i) out.push_back(',');
    write(out, notes[i]);
  }
  out.push_back(']');
}

std::vector<Note> load(const std::filesystem::path& folder) {
  auto file = folder / "notes.json";
  auto bytes = common::read_file(file);
  if (!bytes) {
    if (bytes.error().code != std::errc::no_such_file_or_directory)
      common::log::error(kTarget, "a match's notes could not be opened", {{"error", bytes.error().message}});
    return {};
  }
  auto parsed = [&]() -> std::expected<std::vector<Note>, std::string> {
    auto v = json::parse(*bytes);
    if (!v) return std::unexpected(v.error().message);
    if (v->kind != Value::Kind::Object) return std::unexpected(json::fault_at(*v, "invalid type, expected struct NotesFile").message);
    auto f = json::fields(*v, "struct NotesFile", {{"version", Presence::Required}, {"notes", Presence::Default}});
    if (!f) return std::unexpected(f.error().message);
    auto version = json::as_uint(*(*f)[0], UINT32_MAX);
    if (!version) return std::unexpected(version.error().message);
    std::vector<Note> out;
    if ((*f)[1]) {
      auto list = list_of<Note>(*(*f)[1], read_note);
      if (!list) return std::unexpected(list.error().message);
      out = std::move(*list);
    }
    if (*version > 1) return std::unexpected("version " + std::to_string(*version) + " is newer than this launcher");
    return out;
  }();
  if (parsed) return std::move(*parsed);
  auto aside = index::aside_name(file);
  common::log::error(kTarget, "a match's notes are broken; starting empty and keeping them aside",
                     {{"error", parsed.error()}, {"aside", aside.string()}});
  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  if (ec) common::log::error(kTarget, "the broken notes could not be moved aside", {{"error", ec.message()}});
  return {};
}

std::expected<void, std::string> save(const std::filesystem::path& folder, const std::vector<Note>& notes) {
  std::string out = "{\"version\":1,\"notes\":";
  write_list(out, notes);
  out.push_back('}');
  return index::write_whole(folder, "notes.json", out);
}

}  // namespace tovrin::core::matches::notes
