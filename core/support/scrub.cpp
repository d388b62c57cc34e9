#include "core/support/scrub.hpp"

#include <arpa/inet.h>
#include <re2/re2.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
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

std::string known_secrets(std::string text, const std::vector<std::string>& forms) {
  std::vector<std::pair<std::size_t, std::size_t>> ranges;
  for (const auto& form : forms) {
    for (std::size_t at = text.find(form); at != std::string::npos; at = text.find(form, at + 1))
      ranges.emplace_back(at, at + form.size());
  }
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

// The character at `at`, also where a URL carries it as percent escapes,
// and the bytes it takes there.
common::Decoded char_at(std::string_view text, std::size_t at) {
  if (text[at] != '%') return common::decode_utf8(text, at);
  auto hex = [&](std::size_t i) { return std::isxdigit(static_cast<unsigned char>(text[i])) != 0; };
  std::size_t end = at;
  // A character takes at most four bytes.
  while (end - at < 12 && end + 2 < text.size() && text[end] == '%' && hex(end + 1) && hex(end + 2)) end += 3;
  if (end == at) return common::decode_utf8(text, at);
  const std::string bytes = common::percent_decode(text.substr(at, end - at));
  const auto d = common::decode_utf8(bytes, 0);
  // The escapes of the character's bytes.
  return {d.cp, d.valid ? d.length * 3 : 3, d.valid};
}

// A letter, digit or combining mark of any script.
bool is_name_letter(const common::Decoded& d) {
  if (!d.valid) return false;
  const auto cp = static_cast<UChar32>(d.cp);
  return u_hasBinaryProperty(cp, UCHAR_ALPHABETIC) || u_isdigit(cp) || (U_GET_GC_MASK(cp) & U_GC_M_MASK) != 0;
}

// Whether a known home's last folder name ends at `at`, or goes on there
// into a longer name ("/srv/anna.old", "/srv/anna-2", "/srv/anna+bob",
// "/srv/anna@host", "/srv/anna(1)", "/srv/annax"): it goes on only into a
// letter or digit of any script, perhaps after marks that such names hold
// between their letters. Anything else ends it, so that the home is
// scrubbed: the end, white space, separators (also encoded, "%2F"),
// quotes, "=", "&", "#", "!", NUL, and marks followed by none of those
// ("/srv/anna.", "/srv/anna-").
bool ends_a_segment(std::string_view text, std::size_t at) {
  while (at < text.size()) {
    const auto d = char_at(text, at);
    if (is_name_letter(d)) return false;
    if (!d.valid || d.cp >= 0x80 || std::string_view("._-+@(~").find(static_cast<char>(d.cp)) == std::string_view::npos)
      return true;
    at += d.length;
  }
  return true;
}

// A path that continues before `at` (a letter, digit or one of "._-~"
// there) does not begin with the home folder.
bool begins_a_path(std::string_view text, std::size_t at) {
  if (at == 0) return true;
  const unsigned char c = static_cast<unsigned char>(text[at - 1]);
  const bool letter = (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
  return !(c >= 0x80 || letter || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-' || c == '~');
}

std::string known_homes(std::string text, const std::vector<std::string>& homes) {
  for (const auto& home : homes) {
    std::string out;
    std::size_t copied = 0;
    for (std::size_t at = text.find(home); at != std::string::npos; at = text.find(home, at + 1)) {
      if (at < copied || !begins_a_path(text, at) || !ends_a_segment(text, at + home.size())) continue;
      out.append(text, copied, at - copied);
      out += "~";
      copied = at + home.size();
    }
    if (copied == 0) continue;
    out.append(text, copied, std::string::npos);
    text = std::move(out);
  }
  return text;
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

std::string percent_encoded(std::string_view text) { return common::percent_encode(text, common::is_url_unreserved); }

namespace {

// A percent-encoded text with its escapes in lower-case hex, and encoded
// spaces as "+" when `plus`. Every "%" of it begins an escape.
std::string respelled_escapes(std::string_view encoded, bool lower, bool plus) {
  std::string out;
  out.reserve(encoded.size());
  for (std::size_t i = 0; i < encoded.size(); ++i) {
    if (encoded[i] != '%' || i + 2 >= encoded.size()) {
      out += encoded[i];
      continue;
    }
    const std::string_view escape = encoded.substr(i, 3);
    i += 2;
    if (plus && escape == "%20") {
      out += '+';
      continue;
    }
    out += '%';
    for (char c : escape.substr(1)) out += lower && c >= 'A' && c <= 'F' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return out;
}

void append_u_escape(std::string& out, unsigned unit, bool upper) {
  char hex[8];
  std::snprintf(hex, sizeof hex, upper ? "\\u%04X" : "\\u%04x", unit);
  out += hex;
}

// A JSON-escaped text as other JSON writers give it: "/" as "\/", and
// characters beyond ASCII as \uXXXX escapes (pairs of them past U+FFFF).
std::string json_respelled(std::string_view escaped, bool slash, bool ascii, bool upper) {
  std::string out;
  for (std::size_t i = 0; i < escaped.size();) {
    const auto d = common::decode_utf8(escaped, i);
    if (slash && d.cp == '/') {
      out += "\\/";
    } else if (ascii && d.cp >= 0x80) {
      if (d.cp >= 0x10000) {
        const unsigned v = static_cast<unsigned>(d.cp) - 0x10000;
        append_u_escape(out, 0xD800 + (v >> 10), upper);
        append_u_escape(out, 0xDC00 + (v & 0x3FF), upper);
      } else {
        append_u_escape(out, static_cast<unsigned>(d.cp), upper);
      }
    } else {
      out.append(escaped.substr(i, d.length));
    }
    i += d.length;
  }
  return out;
}

bool is_unreserved_or_slash(unsigned char c) { return common::is_url_unreserved(c) || c == '/'; }

// What JavaScript's encodeURIComponent and encodeURI leave as it is.
bool kept_by_encode_uri_component(unsigned char c) {
  return common::is_url_unreserved(c) || (c != 0 && std::string_view("!'()*").find(static_cast<char>(c)) != std::string_view::npos);
}
bool kept_by_encode_uri(unsigned char c) {
  return kept_by_encode_uri_component(c) ||
         (c != 0 && std::string_view(";,/?:@&=+$#").find(static_cast<char>(c)) != std::string_view::npos);
}

}  // namespace

std::vector<std::string> encoded_forms(std::string_view secret) {
  std::vector<std::string> out;
  for (auto keep : {common::is_url_unreserved, is_unreserved_or_slash}) {
    const std::string encoded = common::percent_encode(secret, keep);
    for (bool lower : {false, true})
      for (bool plus : {false, true}) out.push_back(respelled_escapes(encoded, lower, plus));
  }
  for (auto keep : {kept_by_encode_uri_component, kept_by_encode_uri}) {
    const std::string encoded = common::percent_encode(secret, keep);
    for (bool lower : {false, true}) out.push_back(respelled_escapes(encoded, lower, false));
  }
  const std::string form = common::form_encode(secret);
  out.push_back(form);
  out.push_back(respelled_escapes(form, true, false));
  // Encoded once more, as a URL carried in another URL's query has it
  // ("%2540" for "@"), by each of the encoders above.
  const std::size_t once = out.size();
  for (std::size_t i = 0; i < once; ++i) {
    if (out[i].find('%') == std::string::npos && out[i].find('+') == std::string::npos) continue;
    for (auto keep : {common::is_url_unreserved, is_unreserved_or_slash, kept_by_encode_uri_component, kept_by_encode_uri}) {
      const std::string twice = common::percent_encode(out[i], keep);
      for (bool lower : {false, true}) out.push_back(respelled_escapes(twice, lower, false));
    }
  }
  const std::string json = json_escaped(secret);
  for (bool slash : {false, true})
    for (bool ascii : {false, true})
      for (bool upper : {false, true})
        if (ascii || !upper) out.push_back(json_respelled(json, slash, ascii, upper));
  return out;
}

Scrubber::Scrubber(std::vector<std::string> secrets, std::vector<std::string> homes) {
  for (const auto& secret : secrets) {
    for (auto form : {secret, debug_escaped(secret), json_escaped(secret)})
      if (common::char_count(form) > 5) forms_.push_back(std::move(form));
    // A short secret stays left alone in every spelling a URL or JSON gives it.
    if (common::char_count(secret) > 5)
      for (auto& form : encoded_forms(secret)) forms_.push_back(std::move(form));
  }
  std::sort(forms_.begin(), forms_.end(), [](const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return a.size() > b.size();
    return a < b;
  });
  forms_.erase(std::unique(forms_.begin(), forms_.end()), forms_.end());
  for (auto& home : homes) {
    while (home.size() > 1 && home.back() == '/') home.pop_back();
    if (home.size() <= 1 || home.front() != '/') continue;
    // As file:// addresses carry it, its separators kept, and as a query
    // value carries it, its separators encoded.
    for (auto keep : {is_unreserved_or_slash, kept_by_encode_uri, common::is_url_unreserved, kept_by_encode_uri_component}) {
      const std::string encoded = common::percent_encode(home, keep);
      for (bool lower : {false, true}) homes_.push_back(respelled_escapes(encoded, lower, false));
    }
    homes_.push_back(std::move(home));
  }
  // A folder inside another known one goes first.
  std::sort(homes_.begin(), homes_.end(), [](const std::string& a, const std::string& b) {
    return a.size() != b.size() ? a.size() > b.size() : a < b;
  });
  homes_.erase(std::unique(homes_.begin(), homes_.end()), homes_.end());
}

std::string Scrubber::scrub(std::string_view input) const {
  const Patterns& p = patterns();
  std::string text = known_homes(known_secrets(std::string(input), forms_), homes_);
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
