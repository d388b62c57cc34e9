#include "cs2-demo/bits.hpp"

namespace cs2_demo {

void bad(const char* what) { throw Bad(what); }

uint64_t BitReader::bits_near_end(size_t pos) const {
  size_t byte = pos >> 3, left = data_.size() - byte;
  uint64_t word = 0;
  if (left == 0) return 0;
  if (data_.size() >= 8) {
    // The stream's last eight bytes, moved down to the place's byte.
    std::memcpy(&word, data_.data() + data_.size() - 8, 8);
    word >>= 8 * (8 - left);
  } else {
    for (size_t i = 0; i < left; ++i) word |= uint64_t{data_[byte + i]} << (8 * i);
  }
  return word >> (pos & 7);
}

void BitReader::cstring_into(std::string& out, size_t max) {
  out.clear();
  // Seven bytes a load while the stream has them: the lowest flagged byte
  // of `zero` is the first zero byte (a flag above one may be false).
  while (remaining() >= 64) {
    uint64_t w = load();
    uint64_t zero = (w - 0x0001010101010101ull) & ~w & 0x0080808080808080ull;
    size_t n = zero ? static_cast<size_t>(__builtin_ctzll(zero)) / 8 : 7;
    if (out.size() + n > max) bad("string too long");
    char bytes[8];
    std::memcpy(bytes, &w, 8);
    out.append(bytes, n);
    pos_ += 8 * n;
    if (zero) {
      pos_ += 8;
      return;
    }
  }
  for (;;) {
    char c = static_cast<char>(bits(8));
    if (c == 0) return;
    if (out.size() >= max) bad("string too long");
    out.push_back(c);
  }
}

uint32_t BitReader::ubitvar_near_end() {
  uint32_t v = bits(6);
  switch (v & 0x30) {
    case 16: v = (v & 15) | (bits(4) << 4); break;
    case 32: v = (v & 15) | (bits(8) << 4); break;
    case 48: v = (v & 15) | (bits(28) << 4); break;
  }
  return v;
}

uint32_t BitReader::ubitvar_fp_near_end() {
  if (bit()) return bits(2);
  if (bit()) return bits(4);
  if (bit()) return bits(10);
  if (bit()) return bits(17);
  return bits(31);
}

uint32_t BitReader::varu32_near_end() {
  uint32_t v = 0;
  for (int i = 0; i < 5; ++i) {
    uint32_t b = bits(8);
    v |= (b & 0x7F) << (7 * i);
    if (!(b & 0x80)) return v;
  }
  return v;
}

uint64_t BitReader::varu64_long() {
  uint64_t v = 0;
  if (remaining() >= 80) {
    // Seven bytes a load (a 64-bit id takes nine).
    const uint64_t w[2] = {load(), bits_at(pos_ + 56)};
    for (int i = 0; i < 10; ++i) {
      uint64_t b = (w[i / 7] >> (8 * (i % 7))) & 0xFF;
      v |= (b & 0x7F) << (7 * i);
      if (!(b & 0x80)) {
        pos_ += 8 * static_cast<size_t>(i + 1);
        return v;
      }
    }
    pos_ += 80;
    return v;
  }
  for (int i = 0; i < 10; ++i) {
    uint64_t b = bits(8);
    v |= (b & 0x7F) << (7 * i);
    if (!(b & 0x80)) return v;
  }
  return v;
}

}  // namespace cs2_demo
