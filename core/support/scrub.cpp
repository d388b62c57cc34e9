#include "core/support/scrub.hpp"

#include <arpa/inet.h>
#include <re2/re2.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "common/json.hpp"
#include "common/url_encoding.hpp"
#include "common/utf8.hpp"

namespace tovrin::core::support {
namespace {

// RE2's \s is ASCII only; this is Unicode's White_Space.
#define WS "\\x{9}-\\x{D}\\x{20}\\x{85}\\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}"

struct Patterns {
  RE2 bearer{"(?i)(bearer[ \\t]+)[A-Za-z0-9._~+/=-]+"};
  RE2 password{
      "(?im)((?:rcon_password|sv_password)(?:[ \\t]*[=:][ \\t]*|[ \\t]+)|password[ \\t]*[=:][ \\t]*|(?:^|[;+])[ "
      "\\t]*password[ \\t]+)(?:\"[^\"\\r\\n]+\"|'[^'\\r\\n]+'|\\\\\"[^\"\\r\\n]*?\\\\\"|[^" WS "\"',;&]+)"};
  RE2 token{"[A-Za-z0-9_-]{32,}"};
  RE2 uuid{"^[0-9a-fA-F]{8}(?:-[0-9a-fA-F]{4}){3}-[0-9a-fA-F]{12}$"};
  RE2 windows_home{"(?i)(?:[a-z][:$]|/mnt/[a-z])[\\\\/]+users[\\\\/]+[^\\\\/\"<>|:*?\\r\\n\\t]+"};
  RE2 unix_home{"[\\\\/](?:home|Users)[\\\\/]+[^\\\\/" WS "\"'<>|:*?]+"};
  RE2 media{"([\\\\/](?:run[\\\\/]+)?media[\\\\/]+)[^\\\\/" WS "\"'<>|:*?]+"};
  RE2 email{
      "(?:[A-Za-z0-9._%+-]|<secret>)+@(?:[A-Za-z0-9-]|<secret>)+(?:\\.(?:[A-Za-z0-9-]|<secret>)+)*\\.[A-Za-z]{2,}"};
  RE2 ipv6_run{"[A-Za-z0-9_.:]*:[A-Za-z0-9_.:]*"};
  RE2 ipv4{"[0-9]{1,3}(?:\\.[0-9]{1,3}){3}"};

  Patterns() {
    for (const RE2* re : {&bearer, &password, &token, &uuid, &windows_home, &unix_home, &media, &email, &ipv6_run,
                          &ipv4})
      if (!re->ok()) throw std::logic_error("the scrubber's patterns are valid");
  }
};
#undef WS

const Patterns& patterns() {
  static const Patterns compiled;
  return compiled;
}

using Piece = re2::StringPiece;

// Every match of re, left to right without overlap; each replaced by what
// `rewrite` appends. The text comes back unchanged (not copied) when
// nothing matches.
template <class Rewrite>
std::string replace_all(std::string text, const RE2& re, int groups, Rewrite rewrite) {
  std::vector<Piece> found(static_cast<std::size_t>(groups) + 1);
  std::string out;
  std::size_t pos = 0;
  std::size_t copied = 0;
  bool any = false;
  while (pos <= text.size() &&
         re.Match(text, pos, text.size(), RE2::UNANCHORED, found.data(), static_cast<int>(found.size()))) {
    const std::size_t start = static_cast<std::size_t>(found[0].data() - text.data());
    const std::size_t end = start + found[0].size();
    if (!any) {
      out.reserve(text.size());
      any = true;
    }
    out.append(text, copied, start - copied);
    rewrite(out, std::string_view(text), start, end, found);
    copied = end;
    pos = end > start ? end : end + 1;
  }
  if (!any) return text;
  out.append(text, copied, std::string::npos);
  return out;
}

std::string_view view(const Piece& piece) { return {piece.data(), piece.size()}; }

// ---- Readings: the text as each encoding a known value may stand in
// decodes it, alone or one inside another. A value is found where a
// reading holds it, so every spelling those encoders may choose (hex case,
// which characters stay as they are, \u escapes of any character, "\/")
// is found without listing spellings.

// Backslash escapes, as JSON strings and shells write them (the two agree
// wherever both have an escape); percent escapes, "+" as itself; the same
// as a form reads them, "+" a space.
enum class Layer { Backslash, Percent, Form };
constexpr std::array kLayers{Layer::Backslash, Layer::Percent, Layer::Form};

// What shells quote with a backslash (printf %q); never a letter or digit,
// so "\n" of JSON does not read as "n".
bool shell_quoted(char c) {
  return c != '\0' && std::string_view(" !\"#$&'()*,;<=>?[\\]^`{|}~").find(c) != std::string_view::npos;
}

using Range = std::pair<std::size_t, std::size_t>;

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

// One decoding of a text by one layer.
struct Pass {
  // Output bytes [at, end) stand for the input's escape [from, to).
  struct Undone {
    std::size_t at, end, from, to;
  };
  struct Source {
    std::size_t from, to;
    bool escaped;
  };

  std::string text;
  std::vector<Undone> undone;  // in order
  Layer layer = Layer::Backslash;

  static auto starts_after(std::size_t i) {
    return [i](const Undone& u) { return i < u.at; };
  }

  // The input bytes that output byte i stands for.
  Source source(std::size_t i) const { return source(i, gallop(undone, 0, starts_after(i))); }

  // The same for output bytes asked for in rising order.
  class Cursor {
   public:
    explicit Cursor(const Pass& pass) : pass_(pass) {}
    Source source(std::size_t i) {
      after_ = gallop(pass_.undone, after_, starts_after(i));
      return pass_.source(i, after_);
    }

   private:
    const Pass& pass_;
    std::size_t after_ = 0;
  };

  // Byte i, where undone[after] is the first escape that starts past it.
  Source source(std::size_t i, std::size_t after) const {
    if (after == 0) return {i, i + 1, false};
    const Undone& u = undone[after - 1];
    if (i < u.end) return {u.from, u.to, true};
    const std::size_t from = u.to + (i - u.end);
    return {from, from + 1, false};
  }

  // The input bytes that output bytes [begin, end) stand for.
  Range source(Range range) const { return {source(range.first).from, source(range.second - 1).to}; }

  // The output bytes that each of the input ranges became; the ranges in
  // order, apart.
  void to_output(std::vector<Range>& ranges) const {
    auto u = undone.begin();
    auto output = [&](std::size_t i, bool past) {
      while (u != undone.end() && u->to <= i) ++u;
      if (u != undone.end() && u->from <= i) return past ? u->end : u->at;
      if (u == undone.begin()) return i + past;
      const Undone& before = *std::prev(u);
      return before.end + (i - before.to) + past;
    };
    for (auto& range : ranges) range = {output(range.first, false), output(range.second - 1, true)};
  }

  // Whether an escape within output [begin, end) stood for "/".
  bool escapes_a_slash(Range range) const {
    auto u = std::lower_bound(undone.begin(), undone.end(), range.first,
                              [](const Undone& u, std::size_t i) { return u.at < i; });
    for (; u != undone.end() && u->at < range.second; ++u)
      if (text[u->at] == '/') return true;
    return false;
  }
};

// Where escapes of a layer may start, from left to right: each byte that
// begins one found once.
class Starts {
 public:
  Starts(Layer layer, std::string_view in)
      : in_(in),
        first_(layer == Layer::Backslash ? '\\' : '%'),
        second_(layer == Layer::Form ? '+' : first_),
        first_at_(find(first_, 0)),
        second_at_(find(second_, 0)) {}

  // The first at or after `at`, or the end.
  std::size_t next(std::size_t at) {
    if (at > first_at_) first_at_ = find(first_, at);
    if (at > second_at_) second_at_ = find(second_, at);
    return std::min(first_at_, second_at_);
  }

 private:
  std::size_t find(char c, std::size_t at) const { return std::min(in_.find(c, at), in_.size()); }

  std::string_view in_;
  char first_, second_;
  std::size_t first_at_, second_at_;
};

// Decodes `in` by `layer` into `out`; false when no escape of the layer is in it.
bool decode(Layer layer, std::string_view in, Pass& out) {
  out.layer = layer;
  out.text.clear();
  out.undone.clear();
  std::size_t copied = 0;
  auto undo = [&](std::size_t at, std::size_t length, auto write) {
    out.text.append(in.substr(copied, at - copied));
    const std::size_t begin = out.text.size();
    write(out.text);
    out.undone.push_back({begin, out.text.size(), at, at + length});
    copied = at + length;
  };
  Starts starts(layer, in);
  for (std::size_t at = starts.next(0); at < in.size(); at = starts.next(at)) {
    if (layer == Layer::Backslash) {
      if (const auto escape = common::json::read_escape(in, at)) {
        undo(at, escape->length, [&](std::string& text) { common::append_utf8(text, escape->cp); });
        at += escape->length;
        continue;
      }
      if (at + 1 < in.size() && shell_quoted(in[at + 1])) {
        undo(at, 2, [&](std::string& text) { text += in[at + 1]; });
        at += 2;
        continue;
      }
    } else if (in[at] == '+') {
      undo(at, 1, [](std::string& text) { text += ' '; });
      ++at;
      continue;
    } else if (const int byte = common::percent_escape_at(in, at); byte >= 0) {
      undo(at, 3, [&](std::string& text) { text += static_cast<char>(byte); });
      at += 3;
      continue;
    }
    ++at;
  }
  if (out.undone.empty()) return false;
  out.text.append(in.substr(copied));
  return true;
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
  // The outer encoding's escapes that a known value may hold or that may
  // go on with a home's name, in order, and windows around them; none for
  // the text itself. A value found without such an escape in it or
  // shortly after it is found alike by a reading of fewer layers.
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

// The windows of a reading whose outer escapes stand at `escapes`, for
// needles of at most `reach` bytes and what follows them: around each
// escape whose first byte is one of `bytes` (others are in no needle and
// end every name).
void windows_around(std::vector<Range>& escapes, std::string_view text, std::size_t reach, const ByteSet& bytes,
                    std::vector<Range>& windows) {
  std::erase_if(escapes, [&](const Range& e) { return !bytes[static_cast<unsigned char>(text[e.first])]; });
  windows.clear();
  for (const auto& [from, to] : escapes) {
    const Range window{from > reach ? from - reach : 0, std::min(text.size(), to + reach)};
    if (!windows.empty() && window.first <= windows.back().second) windows.back().second = window.second;
    else windows.push_back(window);
  }
}

// Calls visit with the text itself and every reading that differs from it
// (a form's only where a "+" stands), with windows for needles of at most
// `reach` bytes; at most three copies of the text are held at once.
template <class Visit>
void for_each_reading(std::string_view text, std::size_t reach, const ByteSet& bytes, Visit visit) {
  visit(Reading{text});
  Pass first, second;
  std::vector<Range> escapes, moved, windows;
  for (Layer outer : kLayers) {
    if ((outer == Layer::Form && text.find('+') == std::string_view::npos) || !decode(outer, text, first)) continue;
    escapes.clear();
    for (const auto& u : first.undone) escapes.emplace_back(u.at, u.end);
    moved.assign(escapes.begin(), escapes.end());
    windows_around(moved, first.text, reach, bytes, windows);
    visit(Reading{first.text, &first, nullptr, &moved, &windows});
    for (Layer inner : kLayers) {
      if ((inner == Layer::Form && first.text.find('+') == std::string_view::npos) ||
          !decode(inner, first.text, second))
        continue;
      moved.assign(escapes.begin(), escapes.end());
      second.to_output(moved);
      windows_around(moved, second.text, reach, bytes, windows);
      visit(Reading{second.text, &first, &second, &moved, &windows});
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

bool is_lower_hex(std::string_view run) {
  return std::all_of(run.begin(), run.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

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

Scrubber::Scrubber(std::vector<std::string> secrets, std::vector<std::string> homes) {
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
  text = replace_all(std::move(text), p.bearer, 1, [](std::string& out, std::string_view, std::size_t, std::size_t,
                                                       const std::vector<Piece>& g) {
    out += view(g[1]);
    out += "<secret>";
  });
  text = replace_all(std::move(text), p.password, 1, [](std::string& out, std::string_view, std::size_t, std::size_t,
                                                         const std::vector<Piece>& g) {
    const std::string_view key = view(g[1]);
    const std::string_view value = view(g[0]).substr(key.size());
    std::string_view quote;
    if (value.size() >= 2 && value.starts_with("\\\"")) quote = "\\\"";
    else if (value.starts_with('"')) quote = "\"";
    else if (value.starts_with('\'')) quote = "'";
    out += key;
    out += quote;
    out += "<secret>";
    out += quote;
  });
  text = replace_all(std::move(text), p.token, 0, [&p](std::string& out, std::string_view text, std::size_t start,
                                                       std::size_t end, const std::vector<Piece>&) {
    const std::string_view run = text.substr(start, end - start);
    if (is_lower_hex(run) || RE2::FullMatch(Piece(run.data(), run.size()), p.uuid)) out += run;
    else out += "<secret>";
  });
  auto literal = [](std::string_view marker) {
    return [marker](std::string& out, std::string_view, std::size_t, std::size_t, const std::vector<Piece>&) {
      out += marker;
    };
  };
  text = replace_all(std::move(text), p.windows_home, 0, literal("%USERPROFILE%"));
  text = replace_all(std::move(text), p.unix_home, 0, literal("~"));
  text = replace_all(std::move(text), p.media, 1, [](std::string& out, std::string_view, std::size_t, std::size_t,
                                                     const std::vector<Piece>& g) {
    out += view(g[1]);
    out += "<user>";
  });
  text = replace_all(std::move(text), p.email, 0, literal("<email>"));
  text = replace_all(std::move(text), p.ipv6_run, 0, [](std::string& out, std::string_view text, std::size_t start,
                                                        std::size_t end, const std::vector<Piece>&) {
    ipv6_rewrite(out, text, start, end);
  });
  text = replace_all(std::move(text), p.ipv4, 0, [](std::string& out, std::string_view text, std::size_t start,
                                                    std::size_t end, const std::vector<Piece>&) {
    const std::string_view match = text.substr(start, end - start);
    if (touches_left(text, start) || touches_right(text, end) || !is_ipv4(match) || match == "127.0.0.1")
      out += match;
    else
      out += "<ip>";
  });
  return text;
}

}  // namespace tovrin::core::support
