/*
 * Turns doubles and UTF-8 strings into text by fixed rules, so that equal values give equal
 * characters. Finite doubles go through `shortest`, which yields bare digits and an exponent, and
 * `net_double` then places the sign, point and zeros; `double_text` handles the special values
 * first and delegates the rest. `custom` takes its own path through a 15-digit printf text and
 * rounds those digits by hand. The string functions walk their input by character through
 * `next_char`.
 */
#include "arena-format/write/editor_text.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <unicode/uchar.h>
#include "common/utf8.hpp"
#include "common/white_space.hpp"

namespace arena_format {
namespace {

// Shortest round-trip decimal digits of |x| (finite, non-zero) and the
// decimal exponent of the first digit.
struct Decimal {
  // Digits without a point or trailing zeros: 1234.5 is held as "12345" with exponent 3.
  std::string digits;
  int exponent;
};

Decimal shortest(double x) {
  char buf[64];
  auto result = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific);
  std::string_view text(buf, static_cast<std::size_t>(result.ptr - buf));
  const auto e = text.find('e');
  Decimal d;
  for (char c : text.substr(0, e))
    if (c != '.') d.digits.push_back(c);
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  // atoi accepts the sign and leading zero that to_chars writes, so "+03" becomes 3.
  d.exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
  return d;
}

// Decodes one UTF-8 character at `i`; malformed bytes give U+FFFD.
char32_t next_char(std::string_view s, std::size_t& i) {
  const ::common::Decoded d = ::common::decode_utf8(s, i);
  i += d.length;
  return d.cp;
}

// Only the low 16 bits of `unit` are written, so a character above U+FFFF must be split into
// surrogates first.
void append_unit(std::string& out, unsigned unit) {
  static const char* hex = "0123456789ABCDEF";
  out += "\\u";
  out.push_back(hex[(unit >> 12) & 0xF]);
  out.push_back(hex[(unit >> 8) & 0xF]);
  out.push_back(hex[(unit >> 4) & 0xF]);
  out.push_back(hex[unit & 0xF]);
}

}  // namespace

namespace revision {

std::string net_double(double x) {
  // The digit split below needs a finite value; infinity or NaN throws instead of giving text.
  if (!std::isfinite(x)) throw std::logic_error("scientific");
  if (x == 0) return "0";
  const Decimal d = shortest(x);
  const int n = static_cast<int>(d.digits.size());
  const int e = d.exponent;
  std::string out = std::signbit(x) ? "-" : "";
  // 1e17 becomes "1E+17" and 0.000015 becomes "1.5E-05": the exponent has a sign and at least two
  // digits.
  if (e < -4 || e > 16) {
    out += d.digits[0];
    if (n > 1) {
      out += '.';
      out.append(d.digits, 1);
    }
    out += e < 0 ? "E-" : "E+";
    const int mag = e < 0 ? -e : e;
    if (mag < 10) out += '0';
    out += std::to_string(mag);
  } else if (e < 0) {
    out += "0.";
    // 0.05 has digits "5" and exponent -2, so one zero follows the point.
    out.append(static_cast<std::size_t>(-e - 1), '0');
    out += d.digits;
  } else if (e < n - 1) {
    out += d.digits.substr(0, static_cast<std::size_t>(e + 1)) + "." +
           d.digits.substr(static_cast<std::size_t>(e + 1));
  } else {
    // 1500 is digits "15" with exponent 3 and gets two zeros back.
    out += d.digits + std::string(static_cast<std::size_t>(e - n + 1), '0');
  }
  return out;
}

void net_string(std::string_view s, std::string& out) {
  out.push_back('"');
  std::size_t i = 0;
  while (i < s.size()) {
    const char32_t c = next_char(s, i);
    switch (c) {
      // `continue` moves the while loop on, so a character written here skips the range tests
      // below.
      case '\b': out += "\\b"; continue;
      case '\t': out += "\\t"; continue;
      case '\n': out += "\\n"; continue;
      case '\f': out += "\\f"; continue;
      case '\r': out += "\\r"; continue;
      case '\\': out += "\\\\"; continue;
      case '"': case '&': case '\'': case '+': case '<': case '>': case '`':
        append_unit(out, static_cast<unsigned>(c));
        continue;
      default: break;
    }
    if (c >= 0x20 && c <= 0x7E) {
      out.push_back(static_cast<char>(c));
    } else if (c >= 0x10000) {
      // U+1F600 leaves 0xF600 here, which splits into D83D and DE00.
      const char32_t v = c - 0x10000;
      append_unit(out, static_cast<unsigned>(0xD800 + (v >> 10)));
      append_unit(out, static_cast<unsigned>(0xDC00 + (v & 0x3FF)));
    } else {
      append_unit(out, static_cast<unsigned>(c));
    }
  }
  out.push_back('"');
}

}  // namespace revision

namespace net {

std::string double_text(double x) {
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x > 0 ? "Infinity" : "-Infinity";
  // net_double drops the sign of zero, so negative zero is caught here.
  if (x == 0) return std::signbit(x) ? "-0" : "0";
  return revision::net_double(x);
}

std::string custom(std::uint32_t decimals, double x) {
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x > 0 ? "Infinity" : "-Infinity";
  const std::string sign = std::signbit(x) ? "-" : "";
  if (x == 0) return sign + "0";
  // printf rounds correctly from the exact binary value, ties to even.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14e", std::fabs(x));
  std::string_view text(buf);
  const auto epos = text.find('e');
  std::string digits;
  for (char c : text.substr(0, epos))
    if (c != '.') digits.push_back(c);
  const int e = std::atoi(std::string(text.substr(epos + 1)).c_str());
  // `j` counts the digits before the point and `keep` the digits that survive: 1234.567 with two
  // decimals has j = 4 and keep = 6, giving "1234.57".
  std::int64_t j = e + 1;
  const std::int64_t keep = static_cast<std::int64_t>(decimals) + j;
  // 0.0004 with two decimals gives keep = -1, too small to round up to 0.01.
  if (keep < 0) return sign + "0";
  if (keep < 15) {
    const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
    digits.resize(static_cast<std::size_t>(keep));
    if (up) {
      while (!digits.empty() && digits.back() == '9') digits.pop_back();
      // 9.999 with two decimals loses all its nines, so a single 1 remains and the point moves
      // right, giving "10".
      if (digits.empty()) {
        digits = "1";
        j = e + 2;
      } else {
        digits.back() = static_cast<char>(digits.back() + 1);
      }
    }
  }
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  if (digits.empty()) return sign + "0";
  std::string out = sign;
  if (j <= 0) {
    out += "0." + std::string(static_cast<std::size_t>(-j), '0') + digits;
  } else {
    const auto whole = static_cast<std::size_t>(j);
    if (digits.size() <= whole) {
      out += digits + std::string(whole - digits.size(), '0');
    } else {
      out += digits.substr(0, whole) + "." + digits.substr(whole);
    }
  }
  return out;
}

std::string lower(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const char32_t c = next_char(s, i);
    // U+0130 lower-cases to two characters, so it stays as it is.
    const char32_t mapped = c == 0x130 ? c : static_cast<char32_t>(u_tolower(static_cast<UChar32>(c)));
    ::common::append_utf8(out, mapped);
  }
  return out;
}

bool blank(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const char32_t c = next_char(s, i);
    // One other character settles the answer, so the scan stops there.
    if (!::common::is_white_space(c)) return false;
  }
  return true;
}

}  // namespace net
}  // namespace arena_format
