// UTF-8 encoding and decoding of one code point, strict validation and lossy
// repair, shared by the readers and writers of every text format. constexpr
// so that tables checked at build time can use them too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace common {

// Appends the UTF-8 form of cp (at most U+10FFFF) to out.
template <class Out>
constexpr void append_utf8(Out& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// One character read from UTF-8 text.
struct Decoded {
  char32_t cp;         // U+FFFD for a malformed sequence
  std::size_t length;  // bytes taken, at least one
  bool valid;
};

// Decodes the sequence that starts at text[i] (i < text.size()). A malformed
// one reads as U+FFFD over its longest well-formed start, at least one byte,
// as Unicode recommends for replacement: no overlong forms, no surrogates,
// nothing above U+10FFFF.
constexpr Decoded decode_utf8(std::string_view text, std::size_t i) {
  const unsigned c = static_cast<unsigned char>(text[i]);
  if (c < 0x80) return {c, 1, true};
  std::size_t len = 0;
  char32_t cp = 0;
  unsigned low = 0x80, high = 0xBF;  // range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    len = 2;
    cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    len = 3;
    cp = c & 0x0F;
    if (c == 0xE0) low = 0xA0;
    if (c == 0xED) high = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    len = 4;
    cp = c & 0x07;
    if (c == 0xF0) low = 0x90;
    if (c == 0xF4) high = 0x8F;
  } else {
    return {0xFFFD, 1, false};
  }
  for (std::size_t k = 1; k < len; ++k) {
    if (i + k >= text.size()) return {0xFFFD, k, false};
    const unsigned b = static_cast<unsigned char>(text[i + k]);
    if (k == 1 ? (b < low || b > high) : (b & 0xC0) != 0x80) return {0xFFFD, k, false};
    cp = (cp << 6) | (b & 0x3F);
  }
  return {cp, len, true};
}

// Length of the well-formed UTF-8 sequence that starts at text[i], or 0
// when none does.
constexpr std::size_t utf8_sequence_length(std::string_view text, std::size_t i) {
  const Decoded d = decode_utf8(text, i);
  return d.valid ? d.length : 0;
}

// True when text is well-formed UTF-8.
constexpr bool is_valid_utf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t len = utf8_sequence_length(text, i);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

// The text with every malformed sequence replaced by U+FFFD.
inline std::string utf8_lossy(std::string_view text) {
  if (is_valid_utf8(text)) return std::string(text);
  std::string out;
  out.reserve(text.size() + 8);
  for (std::size_t i = 0; i < text.size();) {
    const Decoded d = decode_utf8(text, i);
    if (d.valid) out.append(text.substr(i, d.length));
    else out += "\xEF\xBF\xBD";
    i += d.length;
  }
  return out;
}

// The number of characters of UTF-8 text, counted by their lead bytes.
constexpr std::size_t char_count(std::string_view text) {
  std::size_t count = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

// The first `count` characters of UTF-8 text: up to the lead byte of the
// next one, so a character is never cut.
constexpr std::string_view first_chars(std::string_view text, std::size_t count) {
  std::size_t end = 0;
  for (std::size_t taken = 0; end < text.size(); ++end) {
    if ((static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) continue;
    if (taken++ == count) break;
  }
  return text.substr(0, end);
}

}  // namespace common
