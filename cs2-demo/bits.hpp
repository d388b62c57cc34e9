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

// Out of line and cold, so that each check inlined into the readers' loops
// is a compare and a call, with no message built at the call's place.
[[noreturn, gnu::cold]] void bad(const char* what);

// The bytes of a message that starts at any bit of a stream: byte i is the
// eight bits from `bit + 8 i` of `data`, which holds them all.
struct ShiftedBytes {
  const uint8_t* data = nullptr;
  size_t bit = 0, n = 0;
  size_t size() const { return n; }
  uint8_t operator[](size_t i) const {
    size_t at = bit + 8 * i;
    unsigned shift = at & 7;
    const uint8_t* p = data + (at >> 3);
    return shift ? static_cast<uint8_t>(p[0] >> shift | p[1] << (8 - shift)) : p[0];
  }
  ShiftedBytes subspan(size_t at, size_t len) const { return {data, bit + 8 * at, len}; }
};

class BitReader {
 public:
  explicit BitReader(std::span<const uint8_t> data) : data_(data), bits_(data.size() * 8) {}
  // The bits of bytes at any bit of a stream (the reader's places count
  // from the first byte that holds them).
  explicit BitReader(const ShiftedBytes& b);

  size_t remaining() const { return bits_ - pos_; }
  size_t position() const { return pos_; }
  size_t size() const { return bits_; }
  // For loops that keep the place in a register: moves to a place (at most
  // the end), and the 57 bits from a place at least 64 bits before the end.
  void seek(size_t pos) { pos_ = pos; }
  uint64_t word_at(size_t pos) const {
    uint64_t word;
    std::memcpy(&word, data_.data() + (pos >> 3), 8);
    return word >> (pos & 7);
  }
  // At least the 57 bits from a place (at most the end) on, zeros past the
  // end; one eight-byte load unless the data ends within it.
  uint64_t bits_at(size_t pos) const {
    size_t byte = pos >> 3;
    if (data_.size() - byte < 8) return bits_near_end(pos);
    uint64_t word;
    std::memcpy(&word, data_.data() + byte, 8);
    return word >> (pos & 7);
  }

  uint32_t bits(unsigned n) {
    if (n == 0) return 0;
    if (n > 32) bad("bit read wider than 32");
    if (n > remaining()) bad("bit stream ends early");
    uint64_t word = load();
    pos_ += n;
    return static_cast<uint32_t>(word & ((uint64_t{1} << n) - 1));
  }
  bool bit() { return bits(1) != 0; }
  // The next n bits (at most 32, at most those left) without reading them.
  uint32_t peek(unsigned n) const { return static_cast<uint32_t>(load() & ((uint64_t{1} << n) - 1)); }
  void skip(unsigned n) { pos_ += n; }

  uint64_t bits64() {
    uint64_t lo = bits(32);
    uint64_t hi = bits(32);
    return lo | (hi << 32);
  }

  // ubitvar of the bits at the start of `w` (34 or more of the stream);
  // `used` takes their count.
  static uint32_t ubitvar_of(uint64_t w, unsigned& used) {
    uint32_t v = static_cast<uint32_t>(w & 63);
    static constexpr unsigned kMore[4] = {0, 4, 8, 28};
    unsigned more = kMore[v >> 4];
    used = 6 + more;
    if (more) v = (v & 15) | static_cast<uint32_t>((w >> 6) & ((uint64_t{1} << more) - 1)) << 4;
    return v;
  }
  uint32_t ubitvar() {
    if (remaining() < 34) return ubitvar_near_end();
    unsigned used;
    uint32_t v = ubitvar_of(load(), used);
    pos_ += used;
    return v;
  }

  // ubitvar_fp of the bits at the start of `w` (35 or more of the stream):
  // a prefix of up to four bits, then the value; `used` takes their count.
  static uint32_t ubitvar_fp_of(uint64_t w, unsigned& used) {
    unsigned ones = static_cast<unsigned>(__builtin_ctzll(w | 16));
    static constexpr unsigned kWidth[5] = {2, 4, 10, 17, 31};
    unsigned prefix = ones < 4 ? ones + 1 : 4;
    unsigned width = kWidth[ones < 4 ? ones : 4];
    used = prefix + width;
    return static_cast<uint32_t>((w >> prefix) & ((uint64_t{1} << width) - 1));
  }
  uint32_t ubitvar_fp() {
    if (remaining() < 35) return ubitvar_fp_near_end();
    // The prefix bits and the value in one load.
    unsigned used;
    uint32_t v = ubitvar_fp_of(load(), used);
    pos_ += used;
    return v;
  }

  uint32_t varu32() {
    if (remaining() < 40) return varu32_near_end();
    uint64_t w = load();
    uint32_t v = 0;
    for (int i = 0; i < 5; ++i) {
      uint32_t b = static_cast<uint32_t>(w >> (8 * i)) & 0xFF;
      v |= (b & 0x7F) << (7 * i);
      if (!(b & 0x80)) {
        pos_ += 8 * static_cast<size_t>(i + 1);
        return v;
      }
    }
    pos_ += 40;
    return v;
  }
  uint64_t varu64() {
    if (remaining() >= 64) {
      // Those of at most seven bytes from one load.
      uint64_t w = load();
      uint64_t v = 0;
      for (int i = 0; i < 7; ++i) {
        uint64_t b = (w >> (8 * i)) & 0xFF;
        v |= (b & 0x7F) << (7 * i);
        if (!(b & 0x80)) {
          pos_ += 8 * static_cast<size_t>(i + 1);
          return v;
        }
      }
    }
    return varu64_long();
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
    cstring_into(out, max);
    return out;
  }

  // The next whole bytes: a view into the data when the stream is at a byte
  // boundary, else a copy into `scratch` (whose storage is reused).
  std::span<const uint8_t> bytes(size_t n, std::string& scratch) {
    if (n > remaining() / 8) bad("bit stream ends early");
    size_t byte = pos_ >> 3;
    unsigned shift = pos_ & 7;
    pos_ += n * 8;
    if (shift == 0) return data_.subspan(byte, n);
    scratch.resize(n);
    const uint8_t* in = data_.data() + byte;
    char* out = scratch.data();
    size_t i = 0;
    // Eight bytes a step while nine can be loaded; the rest one by one.
    for (; i + 9 <= n + 1 && byte + i + 9 <= data_.size(); i += 8) {
      uint64_t lo;
      std::memcpy(&lo, in + i, 8);
      uint64_t v = (lo >> shift) | (uint64_t{in[i + 8]} << (64 - shift));
      std::memcpy(out + i, &v, 8);
    }
    for (; i < n; ++i) out[i] = static_cast<char>((in[i] >> shift) | static_cast<uint8_t>(in[i + 1] << (8 - shift)));
    return {reinterpret_cast<const uint8_t*>(scratch.data()), n};
  }

  // The next whole bytes where they are, at any bit.
  ShiftedBytes view(size_t n);

  // The next `nbits` bits as bytes, the last one partly filled.
  std::string bits_to_string(size_t nbits) {
    if (nbits > remaining()) bad("bit stream ends early");
    std::string out;
    // The whole bytes in one copy (made into `out` itself at any bit).
    auto whole = bytes(nbits / 8, out);
    if (reinterpret_cast<const char*>(whole.data()) != out.data())
      out.assign(reinterpret_cast<const char*>(whole.data()), whole.size());
    if (nbits % 8) out.push_back(static_cast<char>(bits(static_cast<unsigned>(nbits % 8))));
    return out;
  }

  // A zero-ended string of at most `max` bytes read into `out`, whose
  // storage is reused.
  void cstring_into(std::string& out, size_t max = 4096);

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
  uint64_t load() const { return bits_at(pos_); }
  // The reads' forms for the last bits of a stream (and the longest
  // varints), out of line so that the usual one-load forms above stay small
  // enough to inline where they are used.
  [[gnu::noinline]] uint64_t bits_near_end(size_t pos) const;
  [[gnu::noinline]] uint32_t ubitvar_near_end();
  [[gnu::noinline]] uint32_t ubitvar_fp_near_end();
  [[gnu::noinline]] uint32_t varu32_near_end();
  [[gnu::noinline]] uint64_t varu64_long();

  std::span<const uint8_t> data_;
  size_t bits_;
  size_t pos_ = 0;
};

// Protocol Buffers wire form, read field by field, from bytes in a row or
// from a message at any bit of a stream.
template <class Bytes>
class BasicProtoReader {
 public:
  explicit BasicProtoReader(Bytes data) : d_(data) {}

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
    // Most numbers of a message (its keys too) take one byte.
    if (i_ < d_.size() && d_[i_] < 0x80) [[likely]]
      return d_[i_++];
    return long_varint();
  }
  uint32_t fixed32() {
    if (d_.size() - i_ < 4) bad("message ends inside a number");
    uint32_t v = 0;
    for (unsigned k = 0; k < 4; ++k) v |= uint32_t{d_[i_ + k]} << (8 * k);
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
    uint64_t v = 0;
    for (unsigned k = 0; k < 8; ++k) v |= uint64_t{d_[i_ + k]} << (8 * k);
    i_ += 8;
    return v;
  }
  Bytes bytes() {
    uint64_t n = varint();
    if (n > d_.size() - i_) bad("a field runs past its message");
    auto s = d_.subspan(i_, static_cast<size_t>(n));
    i_ += static_cast<size_t>(n);
    return s;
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

 protected:
  [[gnu::noinline]] uint64_t long_varint() {
    uint64_t v = 0;
    for (int s = 0; s < 64; s += 7) {
      if (i_ >= d_.size()) bad("message ends inside a number");
      uint8_t b = d_[i_++];
      v |= uint64_t(b & 0x7F) << s;
      if (!(b & 0x80)) return v;
    }
    bad("number too long");
  }

  Bytes d_;
  size_t i_ = 0;
  uint32_t field_ = 0, wire_ = 0;
};

class ProtoReader : public BasicProtoReader<std::span<const uint8_t>> {
 public:
  explicit ProtoReader(std::span<const uint8_t> data) : BasicProtoReader(data) {}
  explicit ProtoReader(std::string_view data)
      : BasicProtoReader({reinterpret_cast<const uint8_t*>(data.data()), data.size()}) {}
  std::string_view string() {
    auto b = bytes();
    return {reinterpret_cast<const char*>(b.data()), b.size()};
  }
};

inline BitReader::BitReader(const ShiftedBytes& b)
    : data_(b.data + (b.bit >> 3), ((b.bit & 7) + 8 * b.n + 7) / 8), bits_((b.bit & 7) + 8 * b.n), pos_(b.bit & 7) {}

inline ShiftedBytes BitReader::view(size_t n) {
  if (n > remaining() / 8) bad("bit stream ends early");
  ShiftedBytes b{data_.data(), pos_, n};
  pos_ += n * 8;
  return b;
}

inline std::span<const uint8_t> span_of(std::string_view s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// An unsigned varint of at most five bytes (7 bits a byte, low group first)
// at `pos` of a byte buffer; false when it runs past the end.
inline bool varint32(std::span<const uint8_t> b, size_t& pos, uint32_t& out) {
  uint32_t v = 0;
  for (int i = 0; i < 5; ++i) {
    if (pos >= b.size()) return false;
    uint8_t c = b[pos++];
    v |= uint32_t(c & 0x7F) << (7 * i);
    if (!(c & 0x80)) break;
  }
  out = v;
  return true;
}

// The head of one demo command: kind (the compression bit cleared), tick
// and payload size, three varints; false when it runs past the end.
struct CommandHead {
  uint32_t kind = 0, tick = 0, size = 0;
  bool compressed = false;
  size_t payload = 0;  // where the payload starts
};
inline bool command_head(std::span<const uint8_t> b, size_t pos, CommandHead& h) {
  uint32_t kind = 0;
  if (!varint32(b, pos, kind) || !varint32(b, pos, h.tick) || !varint32(b, pos, h.size)) return false;
  h.compressed = (kind & 0x40) != 0;
  h.kind = kind & ~0x40u;
  h.payload = pos;
  return true;
}

}  // namespace cs2_demo
