// Unicode White_Space over UTF-8 text: the test for one code point and the
// trim at both ends, for the readers of forms and content that ignore it.
#pragma once

#include <cstddef>
#include <string_view>

#include "common/utf8.hpp"

namespace common {

// True for the code points of Unicode's White_Space property.
constexpr bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// The text without White_Space at either end; a malformed sequence counts as
// U+FFFD, which is kept.
constexpr std::string_view trim_white_space(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size()) {
    const Decoded d = decode_utf8(text, begin);
    if (!is_white_space(d.cp)) break;
    begin += d.length;
  }
  std::size_t last_kept_end = begin;
  for (std::size_t end = begin; end < text.size();) {
    const Decoded d = decode_utf8(text, end);
    end += d.length;
    if (!is_white_space(d.cp)) last_kept_end = end;
  }
  return text.substr(begin, last_kept_end - begin);
}

}  // namespace common
