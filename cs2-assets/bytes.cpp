/*
 * Turns arbitrary bytes into valid UTF-8. Input that is already valid is copied unchanged;
 * otherwise one pass copies good sequences and puts U+FFFD in place of broken ones.
 */
#include "cs2-assets/bytes.hpp"

namespace cs2_assets {

std::string utf8_lossy(std::string_view s) {
  if (valid_utf8(s)) return std::string(s);
  std::string out;
  out.reserve(s.size() + 8);
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  std::size_t i = 0, n = s.size();
  static constexpr char kReplacement[] = "\xEF\xBF\xBD";
  while (i < n) {
    unsigned c = p[i];
    if (c < 0x80) { out.push_back(static_cast<char>(c)); ++i; continue; }
    std::size_t len = 0;
    std::uint32_t cp = 0, min = 0;
    if (c >= 0xC2 && c <= 0xDF) { len = 2; cp = c & 0x1F; min = 0x80; }
    else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; min = 0x800; }
    else if (c >= 0xF0 && c <= 0xF4) { len = 4; cp = c & 0x07; min = 0x10000; }
    // Stray continuation bytes, C0, C1 and F5 upwards cannot start a sequence, so each becomes its
    // own U+FFFD.
    if (len == 0) { out += kReplacement; ++i; continue; }
    // Take the longest valid prefix of the sequence; a broken one is one U+FFFD.
    std::size_t k = 1;
    bool ok = true;
    for (; k < len; ++k) {
      if (i + k >= n || (p[i + k] & 0xC0) != 0x80) { ok = false; break; }
      cp = (cp << 6) | (p[i + k] & 0x3F);
      // A bad second byte stops with k at 1, so only the lead is consumed and E0 80 80 gives three
      // U+FFFD. F0 9F 98 followed by 'A' stops at k = 3 and gives one, then 'A'.
      if (k == 1) {
        // Early rejection of overlong, surrogate and out-of-range forms.
        if (len == 3 && c == 0xE0 && p[i + 1] < 0xA0) { ok = false; break; }
        if (len == 3 && c == 0xED && p[i + 1] > 0x9F) { ok = false; break; }
        if (len == 4 && c == 0xF0 && p[i + 1] < 0x90) { ok = false; break; }
        if (len == 4 && c == 0xF4 && p[i + 1] > 0x8F) { ok = false; break; }
      }
    }
    if (!ok || cp < min) {
      out += kReplacement;
      i += (k == 0 ? 1 : k);
      continue;
    }
    out.append(s.substr(i, len));
    i += len;
  }
  return out;
}

}  // namespace cs2_assets
