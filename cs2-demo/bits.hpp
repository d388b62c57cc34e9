// Bounds-checked readers of the demo's bit streams and Protocol Buffers wire
// form. Every read past the end throws Bad, which the parser's run turns
// into its error text; nothing here trusts a length from the input.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace cs2_demo {

struct Bad : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] inline void bad(const std::string& what) { throw Bad(what); }

class BitReader {
 public:
  explicit BitReader(std::span<const uint8_t> data) : data_(data), bits_(data.size() * 8) {}

  size_t remaining() const { return bits_ - pos_; }
  size_t position() const { return pos_; }

  uint32_t bits(unsigned n) {
    if (n == 0) return 0;
    if (n > 32) bad("bit read wider than 32");
    if (n > remaining()) bad("bit stream ends early");
    size_t byte = pos_ >> 3;
    unsigned shift = pos_ & 7;
    uint64_t word = 0;
    size_t avail = data_.size() - byte;
    std::memcpy(&word, data_.data() + byte, avail < 8 ? avail : 8);
    pos_ += n;
    return static_cast<uint32_t>((word >> shift) & ((uint64_t{1} << n) - 1));
  }
  bool bit() { return bits(1) != 0; }

  uint64_t bits64() {
    uint64_t lo = bits(32);
    uint64_t hi = bits(32);
    return lo | (hi << 32);
  }

  uint32_t ubitvar() {
    uint32_t v = bits(6);
    switch (v & 0x30) {
      case 16: v = (v & 15) | (bits(4) << 4); break;
      case 32: v = (v & 15) | (bits(8) << 4); break;
      case 48: v = (v & 15) | (bits(28) << 4); break;
    }
    return v;
  }

  uint32_t ubitvar_fp() {
    if (bit()) return bits(2);
    if (bit()) return bits(4);
    if (bit()) return bits(10);
    if (bit()) return bits(17);
    return bits(31);
  }

  uint32_t varu32() {
    uint32_t v = 0;
    for (int i = 0; i < 5; ++i) {
      uint32_t b = bits(8);
      v |= (b & 0x7F) << (7 * i);
      if (!(b & 0x80)) return v;
    }
    return v;
  }
  uint64_t varu64() {
    uint64_t v = 0;
    for (int i = 0; i < 10; ++i) {
      uint64_t b = bits(8);
      v |= (b & 0x7F) << (7 * i);
      if (!(b & 0x80)) return v;
    }
    return v;
  }
  int32_t vars32() {
    uint32_t u = varu32();
    return static_cast<int32_t>((u >> 1) ^ (~(u & 1) + 1));
  }
  int64_t vars64() {
    uint64_t u = varu64();
    return static_cast<int64_t>((u >> 1) ^ (~(u & 1) + 1));
  }

  float f32() {
    uint32_t u = bits(32);
    float f;
    std::memcpy(&f, &u, 4);
    return f;
  }

  std::string cstring(size_t max = 4096) {
    std::string out;
    for (;;) {
      char c = static_cast<char>(bits(8));
      if (c == 0) return out;
      if (out.size() >= max) bad("string too long");
      out.push_back(c);
    }
  }

  std::string bytes_of_bits(size_t nbits) {
    if (nbits > remaining()) bad("bit stream ends early");
    std::string out;
    out.reserve(nbits / 8 + 1);
    while (nbits >= 8) {
      out.push_back(static_cast<char>(bits(8)));
      nbits -= 8;
    }
    if (nbits) out.push_back(static_cast<char>(bits(static_cast<unsigned>(nbits))));
    return out;
  }

  float coord() {
    float value = 0;
    uint32_t intval = bits(1);
    uint32_t fractval = bits(1);
    if (intval || fractval) {
      bool sign = bit();
      if (intval) intval = bits(14) + 1;
      if (fractval) fractval = bits(5);
      value = static_cast<float>(intval) + static_cast<float>(fractval) * (1.0f / 32.0f);
      if (sign) value = -value;
    }
    return value;
  }

  float normal() {
    bool neg = bit();
    uint32_t len = bits(11);
    float v = static_cast<float>(len) * (1.0f / 2047.0f);
    return neg ? -v : v;
  }

  float angle(unsigned n) { return static_cast<float>(bits(n)) * 360.0f / static_cast<float>(uint64_t{1} << n); }

 private:
  std::span<const uint8_t> data_;
  size_t bits_;
  size_t pos_ = 0;
};

// Protocol Buffers wire form, read field by field.
class ProtoReader {
 public:
  explicit ProtoReader(std::span<const uint8_t> data) : d_(data) {}
  explicit ProtoReader(std::string_view data)
      : d_(reinterpret_cast<const uint8_t*>(data.data()), data.size()) {}

  // Next field; false at the end.
  bool next() {
    if (i_ >= d_.size()) return false;
    uint64_t key = varint();
    field_ = static_cast<uint32_t>(key >> 3);
    wire_ = static_cast<uint32_t>(key & 7);
    return true;
  }
  bool done() const { return i_ >= d_.size(); }
  uint32_t field() const { return field_; }
  uint32_t wire() const { return wire_; }

  uint64_t varint() {
    uint64_t v = 0;
    for (int s = 0; s < 64; s += 7) {
      if (i_ >= d_.size()) bad("message ends inside a number");
      uint8_t b = d_[i_++];
      v |= uint64_t(b & 0x7F) << s;
      if (!(b & 0x80)) return v;
    }
    bad("number too long");
  }
  uint32_t fixed32() {
    if (d_.size() - i_ < 4) bad("message ends inside a number");
    uint32_t v;
    std::memcpy(&v, d_.data() + i_, 4);
    i_ += 4;
    return v;
  }
  float f32() {
    uint32_t u = fixed32();
    float f;
    std::memcpy(&f, &u, 4);
    return f;
  }
  uint64_t fixed64() {
    if (d_.size() - i_ < 8) bad("message ends inside a number");
    uint64_t v;
    std::memcpy(&v, d_.data() + i_, 8);
    i_ += 8;
    return v;
  }
  std::span<const uint8_t> bytes() {
    uint64_t n = varint();
    if (n > d_.size() - i_) bad("a field runs past its message");
    auto s = d_.subspan(i_, static_cast<size_t>(n));
    i_ += static_cast<size_t>(n);
    return s;
  }
  std::string string() {
    auto b = bytes();
    return std::string(reinterpret_cast<const char*>(b.data()), b.size());
  }
  // An integer field of either wire form (varint; fixed32 for floats is separate).
  int64_t int_value() {
    if (wire_ == 0) return static_cast<int64_t>(varint());
    if (wire_ == 5) return fixed32();
    if (wire_ == 1) return static_cast<int64_t>(fixed64());
    bad("a number field has the wrong wire type");
  }
  float float_value() {
    if (wire_ == 5) return f32();
    bad("a float field has the wrong wire type");
  }
  void skip() {
    switch (wire_) {
      case 0: varint(); break;
      case 1: fixed64(); break;
      case 2: bytes(); break;
      case 5: fixed32(); break;
      default: bad("unknown wire type");
    }
  }

 private:
  std::span<const uint8_t> d_;
  size_t i_ = 0;
  uint32_t field_ = 0, wire_ = 0;
};

}  // namespace cs2_demo
