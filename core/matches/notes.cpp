/*
 * Turns a request for a note on a match into a checked note, and keeps a match's notes as JSON in
 * the notes.json of a folder. A request's JSON goes through read_new_note, which settles its
 * shape, and then make, which cleans the text, tests every limit against the match header and
 * picks the id. The describe tables tell the record dialect which members each struct has, and
 * Forms supplies how timestamps, points and doubles are read. Nothing here holds the list of notes
 * between calls: make only reads the list it is given, so adding the result and saving it are left
 * to the caller.
 */
#include "core/matches/notes.hpp"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>

#include "common/log.hpp"
#include "common/private_file.hpp"
#include "common/try.hpp"
#include "core/matches/index.hpp"
#include "replay/json.hpp"
#include "replay/record_dialect.hpp"

namespace tovrin::core::matches::notes {

using common::record::Tag;

// A note's strokes may be left out; a new note's text and strokes may be
// left out, also from the end of its array form.
constexpr auto describe(Tag<Note>) {
  using namespace common::record;
  return table("Note", req("id", &Note::id), req("round", &Note::round), req("tick", &Note::tick),
               req("text", &Note::text), dflt("strokes", &Note::strokes), req("created_at", &Note::created_at));
}

// Tick and round stay required because a note is tied to a moment; that either text or strokes is
// present is tested later, in make.
constexpr auto describe(Tag<NewNote>) {
  using namespace common::record;
  return table("NewNote", req("round", &NewNote::round), req("tick", &NewNote::tick),
               sparse("text", &NewNote::text), sparse("strokes", &NewNote::strokes));
}

namespace {

constexpr std::string_view kTarget = "tovrin_launcher_core::matches";
// Written by save and the highest version load accepts; a lower number, 0 included, passes.
constexpr std::uint32_t kVersion = 1;
namespace json = replay::json;
using json::Fault;
using json::Value;
using replay::record::Done;

// The file itself is an object only; its notes are read before its version
// is checked.
struct NotesFile {
  std::uint32_t version = 0;
  std::vector<Note> notes;
};

// A file without a version fails to read and counts as broken, while one without notes loads as an
// empty list.
constexpr auto describe(Tag<NotesFile>) {
  using namespace common::record;
  return table("NotesFile", req("version", &NotesFile::version), dflt("notes", &NotesFile::notes));
}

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
  // U+2000 to U+200A, the run of fixed-width spaces. The zero-width space U+200B (e2 80 8b) lies
  // just past it and is not white space.
  if (s.size() >= 3 && c == 0xe2 && static_cast<unsigned char>(s[1]) == 0x80) {
    unsigned char d = static_cast<unsigned char>(s[2]);
    if (d >= 0x80 && d <= 0x8a) return 3;
  }
  return 0;
}

// Length of the character that ends s, in bytes.
std::size_t last_char(std::string_view s) {
  // Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte: for "é", c3 a9, the a9
  // moves n to 2. The caller must pass a non-empty view, as even an empty one gives 1.
  std::size_t n = 1;
  while (n < s.size() && (static_cast<unsigned char>(s[s.size() - n]) & 0xc0) == 0x80) ++n;
  return n;
}

// Counts code points by skipping continuation bytes, so the text limit is the same for every
// script: "né" is three bytes but two characters.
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
  // from_chars leaves d untouched when out of range, so strtod decides: 1e400 becomes infinity,
  // which make then refuses as a coordinate, and 1e-400 becomes 0. The fixed "C" locale keeps the
  // decimal point a dot whatever locale the process uses; it is created once and kept.
  if (r.ec == std::errc::result_out_of_range) {
    // Past the range: the signed infinity; below it: the nearest, 0 or subnormal.
    static const locale_t c_numbers = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    d = strtod_l(v.text.c_str(), nullptr, c_numbers);
  }
  return d;
}

// The notes' own forms over the replay library's dialect.
struct Forms {
  static Done read(const Value& v, contract::Timestamp& out) {
    auto at = TRY(json::as_string(v));
    auto when = contract::parse_rfc3339(at);
    if (!when) return std::unexpected(json::fault_at(v, "invalid value, expected an RFC 3339 date and time"));
    out = *when;
    return {};
  }
  static void write(json::Writer& w, contract::Timestamp at) { w.str(contract::format_rfc3339(at)); }
  // A stroke's point: whole numbers in a note, any numbers in a new one.
  template <class N>
  static Done read(const Value& v, std::array<N, 3>& out) {
    if (v.kind != Value::Kind::Array || v.items.size() != 3)
      return std::unexpected(json::fault_at(v, "invalid length, expected a point of three numbers"));
    for (std::size_t i = 0; i < 3; ++i) TRY(replay::record::get<Forms>(v.items[i], out[i]));
    return {};
  }
  static Done read(const Value& v, double& out) {
    out = TRY(as_f64(v));
    return {};
  }
};

}  // namespace

// These codes are fixed identifiers, and display returns them unchanged for every kind but io,
// which alone adds its stored message.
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
  NewNote n;
  if (auto read = replay::record::get<Forms>(*v, n); !read) return std::unexpected(read.error().message);
  return n;
}

// Normalises line ends to \n, turns tabs into spaces, drops control characters and trims white
// space at both ends. For example, " a\r\n\tb " becomes "a\n b": the inner line break and space
// stay.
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
  // Trimming runs after the controls are gone, so white space that stood behind one is trimmed
  // too: "\x01 hi" ends as "hi".
  std::string_view s = out;
  while (auto n = space_at(s)) s.remove_prefix(n);
  while (!s.empty()) {
    std::size_t n = last_char(s);
    // The whole last character must be white space, hence the comparison with its length and not
    // just with 0.
    if (space_at(s.substr(s.size() - n)) != n) break;
    s.remove_suffix(n);
  }
  return std::string(s);
}

// Builds the note without adding it to the list. The checks run in a fixed order, so a request
// with several faults reports the first: text, strokes, empty, moment, then too_many.
std::expected<Note, NoteError> make(const replay::file::MatchHeader& header, const std::vector<Note>& notes,
                                    const NewNote& request, contract::Timestamp now) {
  using K = NoteError::Kind;
  std::string text = clean_text(request.text);
  // Measured after cleaning, so dropped controls and trimmed spaces don't count against the limit.
  if (characters(text) > kMaxText) return std::unexpected(NoteError(K::text));
  // Counts the strokes as sent, including empty ones that the loop below skips.
  if (request.strokes.size() > kMaxStrokes) return std::unexpected(NoteError(K::strokes));
  std::vector<Stroke> strokes;
  for (const auto& stroke : request.strokes) {
    if (stroke.empty()) continue;
    if (stroke.size() > kMaxPoints) return std::unexpected(NoteError(K::strokes));
    Stroke out;
    for (const auto& p : stroke) {
      Point q{};
      for (std::size_t i = 0; i < 3; ++i) {
        // Written as a negated range test so that NaN, which fails both comparisons, is refused.
        // It must come before the cast, since converting NaN, infinity or a value too large for
        // int32 is undefined.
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
  // Both ends belong to the round: a tick equal to from or to is accepted.
  if (request.tick < round.from || request.tick > round.to) return std::unexpected(NoteError(K::moment));
  if (notes.size() >= kMaxNotes) return std::unexpected(NoteError(K::too_many));
  std::uint32_t highest = 0;
  for (const auto& n : notes) highest = std::max(highest, n.id);
  Note note;
  // One above the highest id and not the count plus one, because deletions leave gaps: with ids 1,
  // 2 and 5 the count would give 4 and, one note later, 5 again; this gives 6.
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
  replay::record::put<Forms>(w, note);
}

void write_list(std::string& out, const std::vector<Note>& notes) {
  json::Writer w(out);
  replay::record::put<Forms>(w, notes);
}

// Always gives a list: a missing file is the normal case of no notes and isn't logged, any other
// open failure is logged and leaves the file in place.
std::vector<Note> load(const std::filesystem::path& folder) {
  auto file = folder / "notes.json";
  auto bytes = common::read_file(file);
  if (!bytes) {
    if (bytes.error().code != std::errc::no_such_file_or_directory)
      common::log::error(kTarget, "a match's notes could not be opened", {{"error", bytes.error().message}});
    return {};
  }
  // The lambda gathers bad JSON, a non-object, bad members and a newer version into one error, so
  // all of them share the move aside below.
  auto parsed = [&]() -> std::expected<std::vector<Note>, std::string> {
    auto v = json::parse(*bytes);
    if (!v) return std::unexpected(v.error().message);
    if (v->kind != Value::Kind::Object) return std::unexpected(json::fault_at(*v, "invalid type, expected struct NotesFile").message);
    NotesFile f;
    if (auto read = replay::record::get_members<Forms>(*v, f); !read) return std::unexpected(read.error().message);
    if (f.version > kVersion) return std::unexpected("version " + std::to_string(f.version) + " is newer than this launcher");
    return std::move(f.notes);
  }();
  if (parsed) return std::move(*parsed);
  auto aside = index::aside_name(file);
  common::log::error(kTarget, "a match's notes are broken; starting empty and keeping them aside",
                     {{"error", parsed.error()}, {"aside", aside.string()}});
  // Once renamed, the old contents are out of the way of the next save, which writes notes.json
  // again. A failed rename is only logged.
  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  if (ec) common::log::error(kTarget, "the broken notes could not be moved aside", {{"error", ec.message()}});
  return {};
}

std::expected<void, std::string> save(const std::filesystem::path& folder, const std::vector<Note>& notes) {
  std::string out;
  json::Writer w(out);
  replay::record::put<Forms>(w, NotesFile{kVersion, notes});
  return index::write_whole(folder, "notes.json", out);
}

}  // namespace tovrin::core::matches::notes
