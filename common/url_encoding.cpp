/*
 * Turns bytes into %XX escapes and back. Both decoders share one loop that asks percent_escape_at
 * at each position, and both encoders write their escapes through append_percent_escape.
 */
#include "common/url_encoding.hpp"

#include "common/hex.hpp"
#include "common/utf8.hpp"

namespace common {
namespace {

std::string decode(std::string_view text, bool plus_is_space) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (const int byte = percent_escape_at(text, i); byte >= 0) {
      out.push_back(static_cast<char>(byte));
      // The loop's own step adds the third character. A malformed escape falls through instead, so
      // just its "%" is copied and the next character is looked at anew.
      i += 2;
      continue;
    }
    out.push_back(plus_is_space && c == '+' ? ' ' : c);
  }
  return out;
}

}  // namespace

int percent_escape_at(std::string_view text, std::size_t at) {
  if (at + 2 >= text.size() || text[at] != '%') return -1;
  const int hi = hex_value(text[at + 1]), lo = hex_value(text[at + 2]);
  return hi >= 0 && lo >= 0 ? hi * 16 + lo : -1;
}

void append_percent_escape(std::string& out, unsigned char byte) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += '%';
  out += kHex[byte >> 4];
  out += kHex[byte & 0xF];
}

std::string percent_encode(std::string_view text, bool (*keep)(unsigned char)) {
  std::string out;
  out.reserve(text.size());
  // Unsigned, so that a byte from 0x80 up gives a table index of 0 to 15 when shifted.
  for (unsigned char c : text) {
    if (keep(c))
      out += static_cast<char>(c);
    else
      append_percent_escape(out, c);
  }
  return out;
}

std::string form_encode(std::string_view text) {
  std::string out;
  for (unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' || c == '-' ||
        c == '.' || c == '_') {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      append_percent_escape(out, c);
    }
  }
  return out;
}

std::string percent_decode(std::string_view text) { return decode(text, false); }

// Repair comes after decoding, because "%C5%BC" is a character only once its two bytes stand
// together.
std::string form_decode(std::string_view text) { return utf8_lossy(decode(text, true)); }

}  // namespace common
