#include "core/support/scrub.hpp"

#include <arpa/inet.h>
#include <re2/re2.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <array>
#include <concepts>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <utility>

#include "common/ascii.hpp"
#include "common/hex.hpp"
#include "common/json.hpp"
#include "common/minisign.hpp"
#include "common/url_encoding.hpp"
#include "common/utf8.hpp"
#include "common/uuid.hpp"

namespace tovrin::core::support {
namespace {

// RE2's \s is ASCII only; this is Unicode's White_Space.
#define WS "\\x{9}-\\x{D}\\x{20}\\x{85}\\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}"
// A folder's name up to its first space or quote.
#define NAME "[^\\\\/" WS "\"'<>|:*?\\x{AB}\\x{BB}\\x{2018}\\x{2019}\\x{201C}-\\x{201E}]+"
// Dot segments, "." and "..", their dots also percent-encoded: they name no
// folder, so the folder after them takes their place.
#define DOTS "(?:(?:\\.|%2[eE]){1,2}[\\\\/]+)*"

struct Patterns {
  RE2 bearer{"(?i)(bearer[ \\t]+)[A-Za-z0-9._~+/=-]+"};
  RE2 basic{"(?i)\\b(basic[ \\t]+)[A-Za-z0-9+/]{4,}={0,2}"};
  RE2 password{
      "(?im)((?:rcon_password|sv_password)(?:[ \\t]*[=:][ \\t]*|[ \\t]+)|password[ \\t]*[=:][ \\t]*|(?:^|[;+])[ "
      "\\t]*password[ \\t]+)(?:\"[^\"\\r\\n]+\"|'(?:[^'\\r\\n]|'\\\\''|'\"'\"')+'|\\\\\"[^\"\\r\\n]*?\\\\\"|[^" WS
      "\"',;&]+)"};
  RE2 token{"[A-Za-z0-9_-]{32,}"};
  RE2 windows_home{"(?i)(?:[a-z][:$]|/mnt/[a-z])[\\\\/]+users[\\\\/]+" DOTS "[^\\\\/\"<>|:*?\\r\\n\\t]+"};
  // The name goes on over single spaces (or a shell's "\ ") to the next
  // separator or a quote, where the spelling shows its end; else up to the
  // first space.
  RE2 unix_home{"[\\\\/](?:home|Users)[\\\\/]+" DOTS NAME "((?:(?: |\\\\ )" NAME
                "){0,3}[\\\\/\"'\\x{201D}\\x{BB}\\x{2019}])?"};
  RE2 media{"([\\\\/](?:run[\\\\/]+)?media[\\\\/]+" DOTS ")[^\\\\/" WS "\"'<>|:*?]+"};
  // A path that goes on from a user's folder once scrubbed, where ".."
  // may climb back to the folder of the users.
  RE2 climb{"(?:~|%USERPROFILE%|<user>)((?:[\\\\/]|%2[fF]|%5[cC])[^" WS "\"'<>|:*?]*)"};
  RE2 email{
      "(?:[A-Za-z0-9._%+-]|<secret>)+@(?:[A-Za-z0-9-]|<secret>)+(?:\\.(?:[A-Za-z0-9-]|<secret>)+)*\\.[A-Za-z]{2,}"};
  RE2 ipv6_run{"[A-Za-z0-9_.:]*:[A-Za-z0-9_.:]*"};
  RE2 ipv4{"[0-9]{1,3}(?:\\.[0-9]{1,3}){3}"};

  Patterns() {
    for (const RE2* re : {&bearer, &basic, &password, &token, &windows_home, &unix_home, &media, &climb, &email,
                          &ipv6_run, &ipv4})
      if (!re->ok()) throw std::logic_error("the scrubber's patterns are valid");
  }
};
#undef DOTS
#undef NAME
#undef WS

const Patterns& patterns() {
  static const Patterns compiled;
  return compiled;
}

using Piece = re2::StringPiece;
using Range = std::pair<std::size_t, std::size_t>;

std::string_view view(const Piece& piece) { return {piece.data(), piece.size()}; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_word_byte(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Every match of re, left to right without overlap; each replaced by what
// `rewrite` appends, but for a match that lies within one of the `kept`
// places (in order, apart). The text comes back unchanged (not copied)
// when nothing matches.
template <class Rewrite>
std::string replace_all(std::string text, const RE2& re, int groups, const std::vector<Range>& kept,
                        Rewrite rewrite) {
  std::vector<Piece> found(static_cast<std::size_t>(groups) + 1);
  std::string out;
  std::size_t pos = 0;
  std::size_t copied = 0;
  std::size_t place = 0;
  bool any = false;
  while (pos <= text.size() &&
         re.Match(text, pos, text.size(), RE2::UNANCHORED, found.data(), static_cast<int>(found.size()))) {
    const std::size_t start = static_cast<std::size_t>(found[0].data() - text.data());
    const std::size_t end = start + found[0].size();
    pos = end > start ? end : end + 1;
    while (place < kept.size() && kept[place].second <= start) ++place;
    if (place < kept.size() && kept[place].first <= start && end <= kept[place].second) continue;
    if (!any) {
      out.reserve(text.size());
      any = true;
    }
    out.append(text, copied, start - copied);
    rewrite(out, std::string_view(text), start, end, found);
    copied = end;
  }
  if (!any) return text;
  out.append(text, copied, std::string::npos);
  return out;
}

// ---- Readings: the text as each encoding a known value may stand in
// decodes it, alone or one inside another. A value is found where a
// reading holds it, so every spelling those encoders may choose (hex case,
// which characters stay as they are, \u escapes of any character, "/")
// is found without listing spellings.

enum class Layer {
  // JSON's and shells' backslash escapes (the two agree wherever both have
  // one), and the byte escapes of C, coreutils, GLib and Python.
  Backslash,
  // Wine's wide strings, L"...": \\, \", \n, \r, \t, \XXXX.
  Wide,
  // Percent escapes, "+" as itself; the same as a form reads them, "+" a space.
  Percent,
  Form,
  // HTML and XML character references.
  Reference,
  // A shell's quotes spliced around another quote: 'it'\''s, 'Zo'$'...''.
  Splice,
  // Wine's drive for the Unix root: Z:\home\x is /home/x.
  Drive,
  // The base64 of an HTTP Basic credential.
  Basic,
};
constexpr std::array kLayers{Layer::Backslash, Layer::Wide,   Layer::Percent, Layer::Form,
                             Layer::Reference, Layer::Splice, Layer::Drive,   Layer::Basic};

// What shells quote with a backslash (printf %q); never a letter or digit,
// so "\n" of JSON does not read as "n".
bool shell_quoted(char c) {
  return c != '\0' && std::string_view(" !\"#$&'()*,;<=>?[\\]^`{|}~").find(c) != std::string_view::npos;
}

// The index of the first element at or after `from` for which `past`
// holds, in a list where it holds from some element on and not before
// `from`. Galloping from `from` makes a walk of rising keys cost about the
// logarithm of each step.
template <class T, class Past>
std::size_t gallop(const std::vector<T>& list, std::size_t from, Past past) {
  std::size_t low = from, high = from;
  for (std::size_t step = 1; high < list.size() && !past(list[high]); step *= 2) {
    low = high + 1;
    high += step;
  }
  high = std::min(high, list.size());
  return static_cast<std::size_t>(
      std::partition_point(list.begin() + static_cast<std::ptrdiff_t>(low), list.begin() + static_cast<std::ptrdiff_t>(high),
                           [&](const T& e) { return !past(e); }) -
      list.begin());
}

// The escapes one decoding undid, in order: escape k took input bytes
// [from, from + in) and wrote output bytes [at, at + out). Each is kept as
// the raw bytes before it and its two lengths, mostly a byte each, with
// the place of every 16th, so that a log of nothing but escapes costs a
// small multiple of its size.
class Escapes {
  static constexpr std::size_t kMark = 16;
  struct Mark {
    std::size_t from, at, offset;
  };

 public:
  struct Escape {
    std::size_t from = 0, at = 0, in = 0, out = 0;
    std::size_t to() const { return from + in; }
    std::size_t end() const { return at + out; }
  };

  void clear() {
    records_.clear();
    marks_.clear();
    count_ = 0;
    last_ = {};
  }
  bool empty() const { return count_ == 0; }

  // After every escape pushed before it.
  void push(const Escape& e) {
    if (count_ % kMark == 0) marks_.push_back({e.from, e.at, records_.size()});
    append(e.from - last_.to());
    // Both lengths in one byte below 0x80, else 0x80 and each by itself.
    if (e.in < 16 && e.out < 8) {
      records_.push_back(static_cast<char>(e.in << 3 | e.out));
    } else {
      records_.push_back(static_cast<char>(0x80));
      append(e.in);
      append(e.out);
    }
    last_ = e;
    ++count_;
  }

  // Walks the escapes in order; the last_* questions asked with rising
  // keys, each kind by itself.
  class Cursor {
   public:
    explicit Cursor(const Escapes& escapes) : escapes_(escapes) {}

    // The next escape, or none after the last.
    const Escape* next() {
      if (!peek()) return nullptr;
      take();
      return &current_;
    }
    // The last escape that starts at or before output byte i, or none.
    const Escape* last_at(std::size_t i) { return last_where<&Escape::at, &Mark::at>(i); }
    // The last escape that starts at or before input byte i, or none.
    const Escape* last_from(std::size_t i) { return last_where<&Escape::from, &Mark::from>(i); }

   private:
    template <std::size_t Escape::* field, std::size_t Mark::* mark>
    const Escape* last_where(std::size_t key) {
      const auto& marks = escapes_.marks_;
      // Far ahead: from the last mark at or before the key.
      const std::size_t next_mark = index_ / kMark + 1;
      if (next_mark < marks.size() && marks[next_mark].*mark <= key) {
        const std::size_t m = gallop(marks, next_mark, [&](const Mark& m) { return key < m.*mark; }) - 1;
        index_ = m * kMark;
        offset_ = marks[m].offset;
        peeked_ = false;
      }
      while (peek() && next_.*field <= key) take();
      return have_ ? &current_ : nullptr;
    }

    bool peek() {
      if (peeked_) return true;
      if (index_ >= escapes_.count_) return false;
      const auto& records = escapes_.records_;
      std::size_t at = offset_;
      const std::size_t gap = read(records, at);
      const auto lengths = static_cast<unsigned char>(records[at++]);
      if (index_ % kMark == 0) {
        const Mark& m = escapes_.marks_[index_ / kMark];
        next_.from = m.from;
        next_.at = m.at;
      } else {
        next_.from = current_.to() + gap;
        next_.at = current_.end() + gap;
      }
      if (lengths < 0x80) {
        next_.in = lengths >> 3;
        next_.out = lengths & 7;
      } else {
        next_.in = read(records, at);
        next_.out = read(records, at);
      }
      next_offset_ = at;
      peeked_ = true;
      return true;
    }
    void take() {
      current_ = next_;
      have_ = true;
      offset_ = next_offset_;
      ++index_;
      peeked_ = false;
    }

    const Escapes& escapes_;
    std::size_t index_ = 0, offset_ = 0, next_offset_ = 0;
    Escape current_, next_;
    bool have_ = false, peeked_ = false;
  };

 private:
  // Seven bits a byte, the lowest first; the high bit: more follow.
  void append(std::size_t n) {
    for (; n >= 0x80; n >>= 7) records_.push_back(static_cast<char>(0x80 | (n & 0x7F)));
    records_.push_back(static_cast<char>(n));
  }
  static std::size_t read(const std::string& records, std::size_t& at) {
    std::size_t n = 0;
    for (unsigned shift = 0;; shift += 7) {
      const auto b = static_cast<unsigned char>(records[at++]);
      n |= static_cast<std::size_t>(b & 0x7F) << shift;
      if (b < 0x80) return n;
    }
  }

  std::string records_;
  std::vector<Mark> marks_;
  std::size_t count_ = 0;
  Escape last_;
};

// One decoding of a text by one layer.
struct Pass {
  struct Source {
    std::size_t from, to;
    bool escaped;
  };

  std::string text;
  Escapes escapes;
  Layer layer = Layer::Backslash;

  // Output byte i, where e is the last escape that starts at or before it.
  static Source source(const Escapes::Escape* e, std::size_t i) {
    if (!e) return {i, i + 1, false};
    if (i < e->end()) return {e->from, e->to(), true};
    const std::size_t from = e->to() + (i - e->end());
    return {from, from + 1, false};
  }

  // The input bytes that output byte i stands for.
  Source source(std::size_t i) const {
    Escapes::Cursor cursor(escapes);
    return source(cursor.last_at(i), i);
  }
  // The input bytes that output bytes [begin, end) stand for.
  Range source(Range range) const { return {source(range.first).from, source(range.second - 1).to}; }

  // The same for output bytes asked for in rising order.
  class Cursor {
   public:
    explicit Cursor(const Pass& pass) : cursor_(pass.escapes) {}
    Source source(std::size_t i) { return Pass::source(cursor_.last_at(i), i); }

   private:
    Escapes::Cursor cursor_;
  };

  // The output bytes that input ranges became, asked for in rising order;
  // an empty range stays empty, where its place went.
  class Mover {
   public:
    explicit Mover(const Pass& pass) : cursor_(pass.escapes) {}
    Range output(Range range) {
      if (range.first == range.second) {
        const std::size_t at = place(range.first, false);
        return {at, at};
      }
      const std::size_t begin = place(range.first, false);
      return {begin, place(range.second - 1, true)};
    }

   private:
    // Where input byte i went: its first output byte, or past its last.
    std::size_t place(std::size_t i, bool past) {
      const Escapes::Escape* e = cursor_.last_from(i);
      if (!e) return i + past;
      if (i < e->to()) return past ? e->end() : e->at;
      return e->end() + (i - e->to()) + past;
    }
    Escapes::Cursor cursor_;
  };

  // Whether an escape that starts within output [begin, end) stood for "/".
  bool escapes_a_slash(Range range) const {
    Escapes::Cursor cursor(escapes);
    const Escapes::Escape* e = cursor.last_at(range.first);
    if (!e || e->at < range.first) e = cursor.next();
    for (; e && e->at < range.second; e = cursor.next())
      if (e->out > 0 && text[e->at] == '/') return true;
    return false;
  }
};

// Writes one decoding: the input's bytes as they are, but the escapes undone.
class Decoding {
 public:
  Decoding(Layer layer, std::string_view in, Pass& out) : in_(in), out_(out) {
    out.layer = layer;
    out.text.clear();
    out.escapes.clear();
  }

  // The input bytes [at, at + length) stand for what `write` appends.
  template <class Write>
    requires std::invocable<Write, std::string&>
  void undo(std::size_t at, std::size_t length, Write write) {
    if (out_.escapes.empty()) out_.text.reserve(in_.size());
    out_.text.append(in_.substr(copied_, at - copied_));
    const std::size_t begin = out_.text.size();
    write(out_.text);
    out_.escapes.push({at, begin, length, out_.text.size() - begin});
    copied_ = at + length;
  }
  void undo(std::size_t at, std::size_t length, std::string_view as) {
    undo(at, length, [as](std::string& text) { text += as; });
  }
  void undo_character(std::size_t at, std::size_t length, char32_t cp) {
    undo(at, length, [cp](std::string& text) { common::append_utf8(text, cp); });
  }
  void undo_byte(std::size_t at, std::size_t length, int byte) {
    undo(at, length, [byte](std::string& text) { text += static_cast<char>(byte); });
  }

  // False when no escape was undone.
  bool finish() {
    if (out_.escapes.empty()) return false;
    out_.text.append(in_.substr(copied_));
    return true;
  }

 private:
  std::string_view in_;
  Pass& out_;
  std::size_t copied_ = 0;
};

constexpr std::size_t npos = std::string_view::npos;

// The places of two bytes in a text, from left to right: each found once.
class TwoBytes {
 public:
  TwoBytes(std::string_view in, char a, char b) : in_(in), a_(a), b_(b), at_a_(in.find(a)), at_b_(in.find(b)) {}
  // The first at or after `at`, or npos.
  std::size_t next(std::size_t at) {
    if (at_a_ != npos && at_a_ < at) at_a_ = in_.find(a_, at);
    if (at_b_ != npos && at_b_ < at) at_b_ = in_.find(b_, at);
    return std::min(at_a_, at_b_);
  }

 private:
  std::string_view in_;
  char a_, b_;
  std::size_t at_a_, at_b_;
};

// A byte as C, coreutils, GLib and Python escape it (\303, \xc3): those
// they do not write as they are, controls and bytes past ASCII; -1 else.
int byte_escape_at(std::string_view in, std::size_t at) {
  if (at + 3 >= in.size()) return -1;
  int byte = -1;
  if (in[at + 1] >= '0' && in[at + 1] <= '3' && in[at + 2] >= '0' && in[at + 2] <= '7' && in[at + 3] >= '0' &&
      in[at + 3] <= '7')
    byte = (in[at + 1] - '0') * 64 + (in[at + 2] - '0') * 8 + (in[at + 3] - '0');
  else if (in[at + 1] == 'x' && common::hex_value(in[at + 2]) >= 0 && common::hex_value(in[at + 3]) >= 0)
    byte = common::hex_value(in[at + 2]) * 16 + common::hex_value(in[at + 3]);
  return byte >= 0 && (byte < 0x20 || byte >= 0x7F) ? byte : -1;
}

void decode_backslash(std::string_view in, Decoding& out) {
  for (std::size_t at = in.find('\\'); at != npos; at = in.find('\\', at)) {
    if (const auto escape = common::json::read_escape(in, at)) {
      out.undo_character(at, escape->length, escape->cp);
      at += escape->length;
    } else if (const int byte = byte_escape_at(in, at); byte >= 0) {
      out.undo_byte(at, 4, byte);
      at += 4;
    } else if (at + 1 < in.size() && shell_quoted(in[at + 1])) {
      out.undo(at, 2, in.substr(at + 1, 1));
      at += 2;
    } else {
      ++at;
    }
  }
}

// A UTF-16 unit as Wine writes it, \XXXX (or \xXXXX), -1 where none is.
int wide_unit_at(std::string_view in, std::size_t at, std::size_t& length) {
  const std::size_t digits = at + 1 < in.size() && in[at + 1] == 'x' ? at + 2 : at + 1;
  if (in[at] != '\\' || digits + 4 > in.size()) return -1;
  int unit = 0;
  for (std::size_t i = digits; i < digits + 4; ++i) {
    const int v = common::hex_value(in[i]);
    if (v < 0) return -1;
    unit = unit * 16 + v;
  }
  length = digits + 4 - at;
  return unit;
}

// A character of a wide string: Wine writes those below a space and from
// U+007F on as \XXXX, a pair of them past U+FFFF.
std::optional<common::json::Escape> wide_escape_at(std::string_view in, std::size_t at) {
  std::size_t length = 0, second = 0;
  const int unit = wide_unit_at(in, at, length);
  if (unit < 0 || (unit >= 0x20 && unit < 0x7F) || (unit >= 0xDC00 && unit <= 0xDFFF)) return std::nullopt;
  if (unit < 0xD800 || unit > 0xDBFF) return common::json::Escape{static_cast<char32_t>(unit), length};
  const int low = wide_unit_at(in, at + length, second);
  if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
  return common::json::Escape{static_cast<char32_t>(0x10000 + (unit - 0xD800) * 0x400 + (low - 0xDC00)),
                              length + second};
}

void decode_wide(std::string_view in, Decoding& out) {
  for (std::size_t at = in.find("L\""); at != npos; at = in.find("L\"", at)) {
    std::size_t i = at + 2;
    // Wine writes a quote inside as \"; one after an L opens a string
    // that a decoding of another one left.
    while (i < in.size() && in[i] != '\n' && (in[i] != '"' || in[i - 1] == 'L')) {
      if (in[i] != '\\' || i + 1 == in.size()) {
        ++i;
        continue;
      }
      const char c = in[i + 1];
      if (c == '\\' || c == '"') {
        out.undo(i, 2, in.substr(i + 1, 1));
        i += 2;
      } else if (c == 'n' || c == 'r' || c == 't') {
        out.undo(i, 2, std::string_view(c == 'n' ? "\n" : c == 'r' ? "\r" : "\t"));
        i += 2;
      } else if (const auto escape = wide_escape_at(in, i)) {
        out.undo_character(i, escape->length, escape->cp);
        i += escape->length;
      } else {
        ++i;
      }
    }
    at = i + 1;
  }
}

void decode_percent(std::string_view in, Decoding& out, bool form) {
  TwoBytes starts(in, '%', form ? '+' : '%');
  for (std::size_t at = starts.next(0); at != npos; at = starts.next(at)) {
    if (in[at] == '+') {
      out.undo(at, 1, " ");
      ++at;
    } else if (const int byte = common::percent_escape_at(in, at); byte >= 0) {
      out.undo_byte(at, 3, byte);
      at += 3;
    } else {
      ++at;
    }
  }
}

// A character reference (&#233;, &#xE9;, and XML's five names), with the
// bytes it takes.
std::optional<common::json::Escape> reference_at(std::string_view in, std::size_t at) {
  static constexpr std::pair<std::string_view, char32_t> kNames[]{
      {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
  const std::string_view rest = in.substr(at);
  for (const auto& [name, cp] : kNames)
    if (rest.starts_with(name)) return common::json::Escape{cp, name.size()};
  if (!rest.starts_with("&#")) return std::nullopt;
  const bool hex = rest.size() > 2 && (rest[2] == 'x' || rest[2] == 'X');
  std::size_t i = hex ? 3 : 2;
  std::uint32_t cp = 0;
  const std::size_t first = i;
  for (; i < rest.size() && i < first + 8; ++i) {
    const int v = hex ? common::hex_value(rest[i]) : (is_digit(rest[i]) ? rest[i] - '0' : -1);
    if (v < 0) break;
    cp = cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(v);
  }
  if (i == first || i >= rest.size() || rest[i] != ';') return std::nullopt;
  if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
  return common::json::Escape{cp, i + 1};
}

void decode_reference(std::string_view in, Decoding& out) {
  for (std::size_t at = in.find('&'); at != npos; at = in.find('&', at)) {
    if (const auto reference = reference_at(in, at)) {
      out.undo_character(at, reference->length, reference->cp);
      at += reference->length;
    } else {
      ++at;
    }
  }
}

void decode_splice(std::string_view in, Decoding& out) {
  static constexpr std::pair<std::string_view, std::string_view> kSplices[]{
      {"'\\''", "'"}, {"'\"'\"'", "'"}, {"'$'", ""}, {"''", ""}};
  auto splice_at = [&](std::size_t at) {
    const std::string_view rest = in.substr(at);
    return std::find_if(std::begin(kSplices), std::end(kSplices),
                        [&](const auto& s) { return rest.starts_with(s.first); });
  };
  for (std::size_t at = in.find('\''); at != npos; at = in.find('\'', at)) {
    auto splice = splice_at(at);
    // ''\''...: a quote that closes before a quoted one, as a shell
    // quoting a quoted text writes it.
    if (splice != std::end(kSplices) && splice->second.empty() && splice_at(at + 1) < std::begin(kSplices) + 2)
      splice = std::end(kSplices);
    if (splice == std::end(kSplices)) {
      ++at;
      continue;
    }
    out.undo(at, splice->first.size(), splice->second);
    at += splice->first.size();
  }
}

void decode_drive(std::string_view in, Decoding& out) {
  for (std::size_t at = in.find(":\\"); at != npos; at = in.find(":\\", at)) {
    if (at == 0 || (in[at - 1] != 'Z' && in[at - 1] != 'z')) {
      at += 2;
      continue;
    }
    out.undo(at - 1, 3, "/");
    std::size_t i = at + 2;
    // The path's separators, to where a Windows name cannot go on.
    for (; i < in.size(); ++i) {
      const char c = in[i];
      if (static_cast<unsigned char>(c) < 0x20 || std::string_view("\"<>|*?:").find(c) != npos) break;
      if (c == '\\') out.undo(i, 1, "/");
    }
    at = i;
  }
}

bool is_base64_byte(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/'; }

// The next "basic" at or after `from`, in any case.
std::size_t find_basic(std::string_view in, TwoBytes& b, std::size_t from) {
  for (std::size_t at = b.next(from); at != npos; at = b.next(at + 1))
    if (common::iequals(in.substr(at, 5), "basic")) return at;
  return npos;
}

void decode_basic(std::string_view in, Decoding& out) {
  TwoBytes b(in, 'b', 'B');
  for (std::size_t at = find_basic(in, b, 0); at != npos; at = find_basic(in, b, at)) {
    const std::size_t word_end = at + 5;
    if (at > 0 && is_word_byte(in[at - 1])) {
      at = word_end;
      continue;
    }
    std::size_t run = word_end;
    while (run < in.size() && (in[run] == ' ' || in[run] == '\t')) ++run;
    std::size_t end = run;
    while (end < in.size() && is_base64_byte(in[end])) ++end;
    // A last lone character holds no byte.
    const std::size_t used = end - run - ((end - run) % 4 == 1);
    std::size_t padded = end;
    while (padded < in.size() && padded < end + 2 && in[padded] == '=') ++padded;
    at = padded;
    if (run == word_end || used < 4) continue;
    std::string groups(in.substr(run, used));
    groups.resize((used + 3) / 4 * 4, '=');
    // One escape for the whole credential: a value found in it takes it all.
    if (const auto bytes = common::minisign::decode_base64_text(groups))
      out.undo(run, (used == end - run ? padded : run + used) - run, *bytes);
  }
}

// Decodes `in` by `layer` into `out`; false when no escape of the layer is in it.
bool decode(Layer layer, std::string_view in, Pass& out) {
  Decoding decoding(layer, in, out);
  switch (layer) {
    case Layer::Backslash: decode_backslash(in, decoding); break;
    case Layer::Wide: decode_wide(in, decoding); break;
    case Layer::Percent: decode_percent(in, decoding, false); break;
    case Layer::Form:
      // Without a "+" a form reads as percent escapes do.
      if (in.find('+') == npos) return false;
      decode_percent(in, decoding, true);
      break;
    case Layer::Reference: decode_reference(in, decoding); break;
    case Layer::Splice: decode_splice(in, decoding); break;
    case Layer::Drive: decode_drive(in, decoding); break;
    case Layer::Basic: decode_basic(in, decoding); break;
  }
  return decoding.finish();
}

// How far after a home a reading's escape may still tell that its name
// goes on; past it, when in doubt, the home is scrubbed.
constexpr std::size_t kNextCharacters = 16;

// A known value to find, looked for by the byte of it that the text at
// hand holds least often.
struct Needle {
  std::string_view text;
  std::size_t anchor = 0;

  Needle(std::string_view value, const std::array<std::size_t, 256>& counts) : text(value) {
    for (std::size_t i = 1; i < value.size(); ++i)
      if (counts[static_cast<unsigned char>(value[i])] < counts[static_cast<unsigned char>(value[anchor])]) anchor = i;
  }
};

// The text itself, or as one layer decodes it (`first`), or as a second
// layer decodes that (`second`): an encoding inside another.
struct Reading {
  std::string_view text;
  const Pass* first = nullptr;
  const Pass* second = nullptr;
  // The places of the outer encoding's escapes that a known value may hold
  // or that may go on with a home's name, in order, and windows around
  // them; none for the text itself. A value found without such an escape
  // in it or shortly after it is found alike by a reading of fewer layers.
  const std::vector<Range>* escapes = nullptr;
  const std::vector<Range>* windows = nullptr;

  // Calls found(at) for each of the needle's places that hold one of the
  // escapes or end at most `before` bytes before one; every place in the
  // text itself.
  template <class Found>
  void find(const Needle& needle, std::size_t before, Found found) const {
    if (!windows) return find_in_windows(needle, found);
    std::size_t escape = 0;
    find_in_windows(needle, [&](std::size_t at) {
      // The first escape that ends after the place's start.
      escape = gallop(*escapes, escape, [at](const Range& e) { return at < e.second; });
      if (escape < escapes->size() && (*escapes)[escape].first < at + needle.text.size() + before) found(at);
    });
  }

  template <class Found>
  void find_in_windows(const Needle& needle, Found found) const {
    const std::size_t size = needle.text.size();
    const char anchor = needle.text[needle.anchor];
    auto search = [&](Range window) {
      if (window.second - window.first < size) return;
      // The places the anchor byte may stand at.
      const char* at = text.data() + window.first + needle.anchor;
      const char* const end = text.data() + window.second - (size - needle.anchor - 1);
      while ((at = static_cast<const char*>(std::memchr(at, anchor, static_cast<std::size_t>(end - at))))) {
        const char* start = at - needle.anchor;
        if (std::memcmp(start, needle.text.data(), size) == 0) found(static_cast<std::size_t>(start - text.data()));
        if (++at == end) break;
      }
    };
    if (!windows) return search({0, text.size()});
    for (const Range& window : *windows) search(window);
  }

  // The bytes of the scrubbed text that places of this reading stand for,
  // the places asked for in rising order (of their starts, and of their
  // ends).
  class Tracer {
   public:
    explicit Tracer(const Reading& reading) {
      for (const Pass* pass : {reading.second, reading.first})
        if (pass) passes_.push_back({Pass::Cursor(*pass), Pass::Cursor(*pass)});
    }
    Range source(Range range) {
      for (auto& [begin, end] : passes_) range = {begin.source(range.first).from, end.source(range.second - 1).to};
      return range;
    }

   private:
    std::vector<std::pair<Pass::Cursor, Pass::Cursor>> passes_;
  };

  // Whether the "+" at `at`, after a home found at `home`, is a form's
  // space: it stands as itself where percent escapes are undone, and there
  // the home's separators were escaped, as only encoders that escape "+"
  // too do theirs. (Where "/" stays, as encodeURI writes it, "+" stays as
  // well.)
  bool plus_is_a_space(Range home, std::size_t at) const {
    for (const Pass* pass : {second, first}) {
      if (!pass) continue;
      const auto plus = pass->source(at);
      if (plus.escaped) return false;
      if (pass->layer == Layer::Percent && pass->escapes_a_slash(home)) return true;
      at = plus.from;
      home = pass->source(home);
    }
    return false;
  }
};

// The bytes a known value may hold where an escape of its reading stands
// (its own bytes), and those that after a home may go on with its name.
using ByteSet = std::array<bool, 256>;

// Whether a layer reads escapes only in a context that an outer layer may
// have decoded (a wide string's opening quote, a drive's "Z:\\", the word
// "Basic"): there a value holds its own escapes, not the outer ones.
bool needs_context(Layer layer) { return layer == Layer::Wide || layer == Layer::Drive || layer == Layer::Basic; }

// The places of the outer escapes of a reading (`first`'s, moved through
// `second` when there is one, and `second`'s own when its layer needs a
// context) whose first byte is one of `bytes` (others are in no needle and
// end every name), or that undo to nothing, merged where fewer than
// kNextCharacters bytes part them (a place between them ends near enough
// to one anyway); and windows around them for needles of at most `reach`
// bytes.
void places_of_escapes(const Pass& first, const Pass* second, std::string_view text, std::size_t reach,
                       const ByteSet& bytes, std::vector<Range>& escapes, std::vector<Range>& windows) {
  escapes.clear();
  windows.clear();
  Escapes::Cursor outer(first.escapes);
  std::optional<Pass::Mover> mover;
  std::optional<Escapes::Cursor> own;
  if (second) mover.emplace(*second);
  if (second && needs_context(second->layer)) own.emplace(second->escapes);
  auto next_outer = [&]() -> std::optional<Range> {
    const Escapes::Escape* e = outer.next();
    if (!e) return std::nullopt;
    return mover ? mover->output({e->at, e->end()}) : Range{e->at, e->end()};
  };
  auto next_own = [&]() -> std::optional<Range> {
    const Escapes::Escape* e = own ? own->next() : nullptr;
    if (!e) return std::nullopt;
    return Range{e->at, e->end()};
  };
  std::optional<Range> a = next_outer(), b = next_own();
  while (a || b) {
    Range place;
    if (a && (!b || a->first <= b->first)) {
      place = *a;
      a = next_outer();
    } else {
      place = *b;
      b = next_own();
    }
    if (place.first < place.second && !bytes[static_cast<unsigned char>(text[place.first])]) continue;
    if (!escapes.empty() && place.first <= escapes.back().second + kNextCharacters)
      escapes.back().second = std::max(escapes.back().second, place.second);
    else
      escapes.push_back(place);
  }
  for (const auto& [from, to] : escapes) {
    const Range window{from > reach ? from - reach : 0, std::min(text.size(), to + reach)};
    if (!windows.empty() && window.first <= windows.back().second) windows.back().second = window.second;
    else windows.push_back(window);
  }
}

// Calls visit with the text itself and every reading that differs from it,
// with windows for needles of at most `reach` bytes; at most three copies
// of the text are held at once.
template <class Visit>
void for_each_reading(std::string_view text, std::size_t reach, const ByteSet& bytes, Visit visit) {
  visit(Reading{text});
  Pass first, second;
  std::vector<Range> escapes, windows;
  for (Layer outer : kLayers) {
    if (!decode(outer, text, first)) continue;
    places_of_escapes(first, nullptr, first.text, reach, bytes, escapes, windows);
    if (!windows.empty()) visit(Reading{first.text, &first, nullptr, &escapes, &windows});
    for (Layer inner : kLayers) {
      if (!decode(inner, first.text, second)) continue;
      places_of_escapes(first, &second, second.text, reach, bytes, escapes, windows);
      if (!windows.empty()) visit(Reading{second.text, &first, &second, &escapes, &windows});
    }
  }
}

// A letter, digit or combining mark of any script.
bool is_name_letter(const common::Decoded& d) {
  if (!d.valid) return false;
  const auto cp = static_cast<UChar32>(d.cp);
  return u_hasBinaryProperty(cp, UCHAR_ALPHABETIC) || u_isdigit(cp) || (U_GET_GC_MASK(cp) & U_GC_M_MASK) != 0;
}

// Whether a known home's last folder name, found at `home` of the reading,
// ends there, or goes on into a longer name ("/srv/anna.old",
// "/srv/anna-2", "/srv/anna+bob", "/srv/anna@host", "/srv/anna(1)",
// "/srv/annax"): it goes on only into a letter or digit of any script,
// perhaps after marks that such names hold between their letters.
// Anything else ends it, so that the home is scrubbed: the end, white
// space, separators, quotes, "=", "&", "#", "!", "%", "\", NUL, and marks
// followed by none of those ("/srv/anna.", "/srv/anna-").
bool ends_a_segment(const Reading& reading, Range home) {
  const std::string_view text = reading.text;
  for (std::size_t at = home.second; at < text.size();) {
    const auto d = common::decode_utf8(text, at);
    if (is_name_letter(d)) return false;
    if (!d.valid || d.cp >= 0x80 || std::string_view("._-+@(~").find(static_cast<char>(d.cp)) == std::string_view::npos)
      return true;
    if (d.cp == '+' && reading.plus_is_a_space(home, at)) return true;
    at += d.length;
  }
  return true;
}

// A known home found in a reading: the bytes it stands in, and whether the
// reading read a longer folder name there.
struct FoundHome {
  Range range;
  bool goes_on;
  auto operator<=>(const FoundHome&) const = default;
};

// Adds the secrets' and the homes' places in every reading of the text but
// the text itself, where the secrets' forms are looked for as they are.
void find_in_readings(std::string_view text, const std::vector<std::string>& secrets,
                      const std::vector<std::string>& homes, std::vector<Range>& secrets_found,
                      std::vector<FoundHome>& homes_found) {
  std::size_t reach = 0;
  ByteSet bytes{};
  for (const auto* list : {&secrets, &homes})
    for (const auto& needle : *list) {
      reach = std::max(reach, needle.size() + kNextCharacters);
      for (unsigned char c : needle) bytes[c] = true;
    }
  if (!homes.empty())
    for (unsigned c = 0; c < 256; ++c)
      if (c >= 0x80 || std::isalnum(static_cast<int>(c)) || std::string_view("._-+@(~").find(static_cast<char>(c)) != std::string_view::npos)
        bytes[c] = true;
  // Every eighth byte tells well enough which bytes are rare.
  std::array<std::size_t, 256> counts{};
  for (std::size_t i = 0; i < text.size(); i += 8) ++counts[static_cast<unsigned char>(text[i])];
  std::vector<Needle> secret_needles, home_needles;
  for (const auto& secret : secrets) secret_needles.emplace_back(secret, counts);
  for (const auto& home : homes) home_needles.emplace_back(home, counts);
  for_each_reading(text, reach, bytes, [&](const Reading& reading) {
    if (reading.first)
      for (const auto& secret : secret_needles) {
        Reading::Tracer tracer(reading);
        reading.find(secret, 0, [&](std::size_t at) {
          secrets_found.push_back(tracer.source({at, at + secret.text.size()}));
        });
      }
    for (const auto& home : home_needles) {
      Reading::Tracer tracer(reading);
      reading.find(home, kNextCharacters, [&](std::size_t at) {
        const Range found{at, at + home.text.size()};
        homes_found.push_back({tracer.source(found), !ends_a_segment(reading, found)});
      });
    }
  });
}

// Each range of known secrets replaced: overlapping ones merged into one
// "<secret>", touching ones each their own.
std::string replace_secrets(std::string text, std::vector<Range> ranges) {
  if (ranges.empty()) return text;
  std::sort(ranges.begin(), ranges.end());
  std::string out;
  out.reserve(text.size());
  std::size_t copied = 0;
  for (std::size_t i = 0; i < ranges.size();) {
    auto [start, end] = ranges[i];
    for (++i; i < ranges.size() && ranges[i].first < end; ++i) end = std::max(end, ranges[i].second);
    out.append(text, copied, start - copied);
    out += "<secret>";
    copied = end;
  }
  out.append(text, copied, std::string::npos);
  return out;
}

// Each place of a home becomes "~" unless a reading that holds it there
// reads a longer folder name: when in doubt, scrub. Overlapping places
// merge.
std::string replace_homes(std::string text, std::vector<FoundHome> found) {
  std::sort(found.begin(), found.end());
  std::string out;
  std::size_t copied = 0;
  Range scrubbed{0, 0};
  auto flush = [&] {
    if (scrubbed.second == 0) return;
    out.append(text, copied, scrubbed.first - copied);
    out += "~";
    copied = scrubbed.second;
  };
  for (std::size_t i = 0; i < found.size();) {
    const Range range = found[i].range;
    bool goes_on = false;
    for (; i < found.size() && found[i].range == range; ++i) goes_on = goes_on || found[i].goes_on;
    if (goes_on) continue;
    if (range.first < scrubbed.second) {
      scrubbed.second = std::max(scrubbed.second, range.second);
    } else {
      flush();
      scrubbed = range;
    }
  }
  if (scrubbed.second == 0) return text;
  flush();
  out.append(text, copied, std::string::npos);
  return out;
}

// ---- Kept places: the program's routes and versions where they stand.

bool touches_left(std::string_view text, std::size_t start) {
  if (start == 0) return false;
  if (is_digit(text[start - 1])) return true;
  return text[start - 1] == '.' && start >= 2 && is_digit(text[start - 2]);
}
bool touches_right(std::string_view text, std::size_t end) {
  if (end >= text.size()) return false;
  if (is_digit(text[end])) return true;
  return text[end] == '.' && end + 1 < text.size() && is_digit(text[end + 1]);
}

// A byte of a path's segment, past ASCII too.
bool is_segment_byte(char c) {
  return static_cast<unsigned char>(c) >= 0x80 || std::isalnum(static_cast<unsigned char>(c)) ||
         std::string_view("._~%+-@").find(c) != npos;
}
bool is_separator(char c) { return c == '/' || c == '\\'; }

bool is_lower_hex(std::string_view run) {
  return std::all_of(run.begin(), run.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// What the program names its media by: a UUID as it writes one (lower case,
// hyphenated). Never a run of hexadecimal letters alone, which may be a
// person's name ("ada", "cafe").
bool is_id(std::string_view text) {
  const auto uuid = common::Uuid::parse(text);
  return uuid && uuid->text() == text;
}

// Whether a path may begin at `at`: not inside a longer path or word, or
// right after a loopback origin (http://127.0.0.1:8080/...).
bool begins_a_path(std::string_view text, std::size_t at) {
  if (at == 0 || (!is_segment_byte(text[at - 1]) && !is_separator(text[at - 1]))) return true;
  std::size_t host_end = at;
  while (host_end > 0 && is_digit(text[host_end - 1])) --host_end;
  if (host_end < at) {
    if (host_end == 0 || text[host_end - 1] != ':') return false;
    --host_end;
  }
  const std::string_view before = text.substr(0, host_end);
  for (std::string_view host : {"127.0.0.1", "localhost", "[::1]"})
    if (before.ends_with(host)) return before.substr(0, before.size() - host.size()).ends_with("//");
  return false;
}

// The end of the kept route whose first fixed text stands at `at`, or none.
std::optional<std::size_t> route_at(std::string_view text, std::size_t at, const Scrubber::Route& route) {
  std::size_t i = at;
  for (std::size_t k = 0; k < route.fixed.size(); ++k) {
    if (text.substr(i, route.fixed[k].size()) != route.fixed[k]) return std::nullopt;
    i += route.fixed[k].size();
    if (k + 1 == route.fixed.size()) break;
    std::size_t end = i;
    while (end < text.size() && is_segment_byte(text[end])) ++end;
    if (!is_id(text.substr(i, end - i))) return std::nullopt;
    i = end;
  }
  if (i < text.size() && (is_segment_byte(text[i]) || is_separator(text[i]))) return std::nullopt;
  return i;
}

// Whether a known version found at [start, end) stands as a version: the
// whole text, a whole folder name, or after a key that names a version or
// a build ("PatchVersion=", "build ", "\"launcher_version\": \"").
bool stands_as_a_version(std::string_view text, std::size_t start, std::size_t end) {
  if (touches_left(text, start) || touches_right(text, end)) return false;
  if (start == 0 && end == text.size()) return true;
  if (end < text.size() && is_word_byte(text[end])) return false;
  const bool folder_ends = end == text.size() || is_separator(text[end]) || !is_segment_byte(text[end]);
  // A folder, not a host ("//1.2.3.4/", "smb:/1.2.3.4").
  if (start > 0 && is_separator(text[start - 1]) && folder_ends &&
      (start < 2 || (!is_separator(text[start - 2]) && text[start - 2] != ':')))
    return true;
  std::size_t key_end = start;
  if (key_end > 0 && (text[key_end - 1] == 'v' || text[key_end - 1] == 'V')) --key_end;
  for (int n = 0; n < 6 && key_end > 0 && std::string_view(" \t=:\"'\\").find(text[key_end - 1]) != npos; ++n)
    --key_end;
  std::size_t key = key_end;
  while (key > 0 && (is_word_byte(text[key - 1]) || text[key - 1] == '-')) --key;
  const std::string word = common::ascii_lower(text.substr(key, key_end - key));
  return word.ends_with("version") || word.ends_with("build");
}

// The places of the text that kept routes and versions take, in order, apart.
std::vector<Range> kept_places(std::string_view text, const std::vector<Scrubber::Route>& routes,
                               const std::vector<std::string>& versions) {
  std::vector<Range> places;
  for (const auto& route : routes)
    for (std::size_t at = text.find(route.fixed.front()); at != npos; at = text.find(route.fixed.front(), at + 1))
      if (begins_a_path(text, at))
        if (const auto end = route_at(text, at, route)) places.emplace_back(at, *end);
  for (const auto& version : versions)
    for (std::size_t at = text.find(version); at != npos; at = text.find(version, at + 1))
      if (stands_as_a_version(text, at, at + version.size())) places.emplace_back(at, at + version.size());
  std::sort(places.begin(), places.end());
  std::vector<Range> merged;
  for (const auto& place : places)
    if (!merged.empty() && place.first < merged.back().second)
      merged.back().second = std::max(merged.back().second, place.second);
    else
      merged.push_back(place);
  return merged;
}

// ---- The patterns' rewrites.

// "password: 3 attempts": a key with ":" and a bare value that is a count or
// a word no password is ("a", "the", "not"...), on a line that goes on with
// more words, is a sentence, not a credential. Any other word may be one.
bool is_prose(std::string_view key, std::string_view value, std::string_view text, std::size_t end) {
  static constexpr std::array<std::string_view, 9> kWords = {"a",    "an",      "the",      "no",   "not",
                                                             "none", "missing", "required", "empty"};
  if (!common::ascii_trim(key, common::kAsciiBlank).ends_with(':')) return false;
  const bool digits = std::all_of(value.begin(), value.end(), is_digit);
  const bool word = std::find(kWords.begin(), kWords.end(), value) != kWords.end();
  if (value.empty() || !(digits || word)) return false;
  std::size_t next = end;
  while (next < text.size() && (text[next] == ' ' || text[next] == '\t')) ++next;
  return next > end && next < text.size() &&
         (static_cast<unsigned char>(text[next]) >= 0x80 || std::isalnum(static_cast<unsigned char>(text[next])));
}

// The base64 of "user:password", as HTTP's Basic scheme sends it.
bool is_basic_credential(std::string_view run) {
  std::string padded(run);
  if (padded.size() % 4 != 0) {
    if (padded.back() == '=') return false;
    padded.resize((padded.size() + 3) / 4 * 4, '=');
  }
  const auto text = common::minisign::decode_base64_text(padded);
  return text && common::is_valid_utf8(*text) && text->find(':') != std::string::npos &&
         std::none_of(text->begin(), text->end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// Whether a quote opens right before `at`.
bool after_an_opening_quote(std::string_view text, std::size_t at) {
  const std::string_view before = text.substr(0, at);
  for (std::string_view quote : {"\"", "'", "\u201C", "\u00AB", "\u2018", "\u201E"})
    if (before.ends_with(quote)) return true;
  return false;
}

bool is_ipv4(std::string_view text) {
  int parts = 0;
  std::size_t i = 0;
  while (true) {
    std::size_t j = i;
    while (j < text.size() && is_digit(text[j])) ++j;
    const std::size_t n = j - i;
    if (n == 0 || n > 3 || (n > 1 && text[i] == '0')) return false;
    if (std::stoi(std::string(text.substr(i, n))) > 255) return false;
    ++parts;
    if (j == text.size()) break;
    if (text[j] != '.') return false;
    i = j + 1;
  }
  return parts == 4;
}

// A standard IPv6 text other than the loopback address.
bool is_outside_ipv6(std::string_view candidate) {
  if (candidate.empty() || candidate.find('%') != std::string_view::npos) return false;
  in6_addr address{};
  if (inet_pton(AF_INET6, std::string(candidate).c_str(), &address) != 1) return false;
  return !IN6_IS_ADDR_LOOPBACK(&address);
}

void ipv6_rewrite(std::string& out, std::string_view text, std::size_t start, std::size_t end) {
  std::string_view run = text.substr(start, end - start);
  std::string_view prefix;
  if (start > 0 && text[start - 1] == '\\' && (run.front() == 'n' || run.front() == 'r' || run.front() == 't')) {
    prefix = run.substr(0, 1);
    run.remove_prefix(1);
  }
  std::string_view candidate = run;
  while (!candidate.empty() && candidate.back() == '.') candidate.remove_suffix(1);
  if (!candidate.empty() && candidate.back() == ':') {
    if (candidate.size() == 1) candidate = {};
    else if (!candidate.ends_with("::")) candidate.remove_suffix(1);
  }
  if (!is_outside_ipv6(candidate)) {
    out += text.substr(start, end - start);
    return;
  }
  out += prefix;
  out += "<ip>";
  out += run.substr(candidate.size());
}

// The path after a scrubbed user's folder, where each ".." climbs a folder
// back and the folder named once it climbed to the users' folder is a
// user's too: "~/../ada" is /home/ada. Separators may be percent-encoded.
void climb_rewrite(std::string& out, std::string_view path) {
  auto separator = [&](std::size_t at) -> std::size_t {
    if (is_separator(path[at])) return 1;
    const std::string_view three = path.substr(at, 3);
    return common::iequals(three, "%2f") || common::iequals(three, "%5c") ? 3 : 0;
  };
  auto dots = [](std::string_view segment) {
    std::size_t n = 0;
    while (!segment.empty()) {
      if (segment.front() == '.') {
        segment.remove_prefix(1);
      } else if (common::iequals(segment.substr(0, 3), "%2e")) {
        segment.remove_prefix(3);
      } else {
        return std::size_t{0};
      }
      ++n;
    }
    return n <= 2 ? n : 0;
  };
  std::size_t depth = 1;  // below the users' folder
  for (std::size_t at = 0; at < path.size();) {
    if (const std::size_t n = separator(at)) {
      out += path.substr(at, n);
      at += n;
      continue;
    }
    std::size_t end = at;
    while (end < path.size() && separator(end) == 0) ++end;
    const std::string_view segment = path.substr(at, end - at);
    const std::size_t n = dots(segment);
    if (n == 0 && depth == 0) out += "<user>";
    else out += segment;
    if (n == 0) ++depth;
    else if (n == 2 && depth > 0) --depth;
    at = end;
  }
}

// Not shown as itself by a debug-formatted string.
bool unprintable(char32_t c, bool first) {
  if (c == ' ') return false;
  const auto type = static_cast<UCharCategory>(u_charType(static_cast<UChar32>(c)));
  switch (type) {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_UNASSIGNED:
    case U_PRIVATE_USE_CHAR:
    case U_SURROGATE:
    case U_SPACE_SEPARATOR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
      return true;
    default:
      return first && u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_GRAPHEME_EXTEND);
  }
}

}  // namespace

std::string debug_escaped(std::string_view text) {
  std::string out;
  bool first = true;
  for (std::size_t i = 0; i < text.size();) {
    const auto d = common::decode_utf8(text, i);
    switch (d.cp) {
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '\0': out += "\\0"; break;
      case '\\': out += "\\\\"; break;
      case '\'': out += "\\'"; break;
      case '"': out += "\\\""; break;
      default:
        if (unprintable(d.cp, first)) {
          char hex[16];
          std::snprintf(hex, sizeof hex, "\\u{%x}", static_cast<unsigned>(d.cp));
          out += hex;
        } else {
          out.append(text.substr(i, d.length));
        }
    }
    first = false;
    i += d.length;
  }
  return out;
}

std::string json_escaped(std::string_view text) {
  std::string out;
  common::json::write_string(text, out);
  return out.substr(1, out.size() - 2);
}

Scrubber::Scrubber(std::vector<std::string> secrets, std::vector<std::string> homes, Kept kept) {
  auto longest_first = [](std::vector<std::string>& list) {
    std::sort(list.begin(), list.end(), [](const std::string& a, const std::string& b) {
      return a.size() != b.size() ? a.size() > b.size() : a < b;
    });
    list.erase(std::unique(list.begin(), list.end()), list.end());
  };
  for (auto& secret : secrets) {
    for (auto form : {secret, debug_escaped(secret), json_escaped(secret)})
      if (common::char_count(form) > 5) forms_.push_back(std::move(form));
    // A short secret stays left alone in every other spelling.
    if (common::char_count(secret) > 5) spelled_.push_back(std::move(secret));
  }
  longest_first(forms_);
  longest_first(spelled_);
  for (auto& home : homes) {
    while (home.size() > 1 && home.back() == '/') home.pop_back();
    if (home.size() > 1 && home.front() == '/') homes_.push_back(std::move(home));
  }
  longest_first(homes_);
  for (const auto& pattern : kept.routes) {
    Route route;
    std::string fixed;
    bool sound = pattern.starts_with('/');
    for (std::size_t i = 0; sound && i < pattern.size();) {
      if (pattern[i] != '{') {
        fixed += pattern[i++];
        continue;
      }
      const std::size_t close = pattern.find('}', i);
      // A rest parameter ("{*path}") would keep whatever follows.
      sound = close != std::string::npos && pattern[i + 1] != '*' && !fixed.empty() && fixed.back() == '/';
      route.fixed.push_back(std::move(fixed));
      fixed.clear();
      i = close + 1;
    }
    route.fixed.push_back(std::move(fixed));
    if (sound) routes_.push_back(std::move(route));
  }
  for (auto& version : kept.versions)
    if (std::any_of(version.begin(), version.end(), is_digit)) versions_.push_back(std::move(version));
  longest_first(versions_);
}

std::string Scrubber::scrub(std::string_view input) const {
  const Patterns& p = patterns();
  std::string text(input);
  std::vector<Range> secrets;
  for (const auto& form : forms_)
    for (std::size_t at = text.find(form); at != std::string::npos; at = text.find(form, at + 1))
      secrets.emplace_back(at, at + form.size());
  std::vector<FoundHome> homes;
  // Once a secret is to be replaced, the homes are looked for in what it leaves.
  static const std::vector<std::string> kNone;
  const auto& homes_now = secrets.empty() ? homes_ : kNone;
  if (!spelled_.empty() || !homes_now.empty()) find_in_readings(text, spelled_, homes_now, secrets, homes);
  if (!secrets.empty()) {
    text = replace_secrets(std::move(text), std::move(secrets));
    secrets.clear();
    homes.clear();
    if (!homes_.empty()) find_in_readings(text, {}, homes_, secrets, homes);
  }
  text = replace_homes(std::move(text), std::move(homes));

  // Each pattern over the text as the one before left it; what is kept is
  // found anew each time.
  auto step = [&](const RE2& re, int groups, auto rewrite) {
    const auto kept = routes_.empty() && versions_.empty() ? std::vector<Range>{}
                                                            : kept_places(text, routes_, versions_);
    text = replace_all(std::move(text), re, groups, kept, rewrite);
  };
  auto literal = [](std::string_view marker) {
    return [marker](std::string& out, std::string_view, std::size_t, std::size_t, const std::vector<Piece>&) {
      out += marker;
    };
  };
  auto key_then_secret = [](std::string& out, std::string_view, std::size_t, std::size_t,
                            const std::vector<Piece>& g) {
    out += view(g[1]);
    out += "<secret>";
  };
  step(p.bearer, 1, key_then_secret);
  step(p.basic, 1, [&](std::string& out, std::string_view text, std::size_t start, std::size_t end,
                       const std::vector<Piece>& g) {
    const std::string_view run = text.substr(start + g[1].size(), end - start - g[1].size());
    if (is_basic_credential(run)) key_then_secret(out, text, start, end, g);
    else out += text.substr(start, end - start);
  });
  step(p.password, 1, [](std::string& out, std::string_view text, std::size_t start, std::size_t end,
                         const std::vector<Piece>& g) {
    const std::string_view key = view(g[1]);
    const std::string_view value = view(g[0]).substr(key.size());
    if (is_prose(key, value, text, end)) {
      out += text.substr(start, end - start);
      return;
    }
    std::string_view quote;
    if (value.size() >= 2 && value.starts_with("\\\"")) quote = "\\\"";
    else if (value.starts_with('"')) quote = "\"";
    else if (value.starts_with('\'')) quote = "'";
    out += key;
    out += quote;
    out += "<secret>";
    out += quote;
  });
  step(p.token, 0, [](std::string& out, std::string_view text, std::size_t start, std::size_t end,
                        const std::vector<Piece>&) {
    const std::string_view run = text.substr(start, end - start);
    if (is_lower_hex(run) || common::Uuid::parse(run)) out += run;
    else out += "<secret>";
  });
  step(p.windows_home, 0, literal("%USERPROFILE%"));
  step(p.unix_home, 1, [](std::string& out, std::string_view text, std::size_t start, std::size_t,
                          const std::vector<Piece>& g) {
    out += "~";
    if (!g[1].data()) return;
    const std::string_view tail = view(g[1]);
    std::size_t last = tail.size() - 1;
    while (last > 0 && (static_cast<unsigned char>(tail[last]) & 0xC0) == 0x80) --last;
    const std::string_view end = tail.substr(last);
    // Words up to a quote that no quote opened were not the name's.
    if (last > 0 && !is_separator(end.front()) && !after_an_opening_quote(text, start)) out += tail;
    else out += end;
  });
  step(p.media, 1, [](std::string& out, std::string_view, std::size_t, std::size_t, const std::vector<Piece>& g) {
    out += view(g[1]);
    out += "<user>";
  });
  step(p.climb, 1, [](std::string& out, std::string_view text, std::size_t start, std::size_t,
                       const std::vector<Piece>& g) {
    out += text.substr(start, static_cast<std::size_t>(g[1].data() - text.data()) - start);
    climb_rewrite(out, view(g[1]));
  });
  step(p.email, 0, literal("<email>"));
  step(p.ipv6_run, 0, [](std::string& out, std::string_view text, std::size_t start, std::size_t end,
                         const std::vector<Piece>&) { ipv6_rewrite(out, text, start, end); });
  step(p.ipv4, 0, [](std::string& out, std::string_view text, std::size_t start, std::size_t end,
                     const std::vector<Piece>&) {
    const std::string_view match = text.substr(start, end - start);
    if (touches_left(text, start) || touches_right(text, end) || !is_ipv4(match) || match == "127.0.0.1")
      out += match;
    else
      out += "<ip>";
  });
  return text;
}

}  // namespace tovrin::core::support
