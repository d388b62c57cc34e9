// The flattened serializers of a demo's send tables: every class's fields
// with their wire decoders, and the flat layout that gives each field that
// sits at a fixed place in a class one slot of an entity's state. Built by
// the parser from the send-tables command; read by the entity decoder.
#pragma once

#include <algorithm>
#include <array>
#include <iterator>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "cs2-demo/bits.hpp"

namespace cs2_demo {

struct QFloat {
  unsigned bits = 32;
  float low = 0, high = 1, offset = 0, high_low_mul = 0, dec_mul = 0;
  uint32_t flags = 0;
  bool noscale = true;

  static constexpr uint32_t RoundDown = 1, RoundUp = 2, EncodeZero = 4, EncodeIntegers = 8;

  float quantize(float v) const;
  void init(int32_t bit_count, std::optional<int32_t> fl, std::optional<float> lo, std::optional<float> hi);
  float decode(BitReader& r) const {
    if (noscale) return r.f32();
    if ((flags & RoundDown) && r.bit()) return low;
    if ((flags & RoundUp) && r.bit()) return high;
    if ((flags & EncodeZero) && r.bit()) return 0.0f;
    return low + (high - low) * static_cast<float>(r.bits(bits)) * dec_mul;
  }
};

enum class Dec : uint8_t {
  Bool, U32, S32, U64, S64, Fixed64, F32, Coord, SimTime, RuneTime, QFloat, Str,
  Vec, Normal3, QAngleBits, QAnglePitchYaw, QAngleCoord, QAnglePrecise, PolyPointer, Blob, Transform
};

struct Decoder {
  Dec kind = Dec::U32;
  Dec elem = Dec::F32;  // the float form of Vec and Transform components
  uint8_t n = 0;        // Vec components
  unsigned bits = 0;    // QAngle bits
  QFloat q;
};

enum class Model : uint8_t { Simple, FixedArray, FixedTable, VarArray, VarTable };

struct Field {
  std::string_view name;  // full name within its serializer, in the schema's text
  Model model = Model::Simple;
  Decoder dec;  // value, array element or vector child
  int serializer = -1;
  uint32_t count = 0;            // fixed arrays
  std::vector<int> polymorphic;  // serializers a polymorphic pointer may take
};

// What decoding needs of one field of a serializer, in one small record
// beside the others: the decoder (held by the schema's field), the slot
// offset, the table's serializer and the field's model.
struct FieldEntry {
  const Decoder* dec = nullptr;
  uint32_t base = 0;  // the slot offset
  uint32_t count = 0;  // fixed arrays
  int32_t child = -1;  // tables
  int32_t field = 0;   // index in the schema's fields
  Model model = Model::Simple;
  bool text = false;  // a text or binary decoder
  bool polymorphic = false;
  // The bits its value takes whatever they hold, as skip_width gives them;
  // -1 where they tell.
  int16_t fixed_width = -1;
};

struct Serializer {
  std::string_view name;  // in the schema's text
  int32_t version = 0;
  // Its fields in order, each with its slot offset in the flat layout, and
  // the number of slots. A table's head comes first, then its fields.
  std::vector<FieldEntry> entries;
  uint32_t slots = 0;
};

// Fixed decoders for the heads of pointers and of variable arrays.
inline Decoder decoder_of(Dec kind) {
  Decoder d;
  d.kind = kind;
  return d;
}
inline const Decoder kPresence = decoder_of(Dec::Bool), kPolyHead = decoder_of(Dec::PolyPointer),
                     kLength = decoder_of(Dec::U32);

// A list in blocks of a few hundred items (fewer of large ones) that never
// move, so that no one allocation grows to the size at which the allocator
// maps fresh pages for every demo, and pointers to items stay valid as it
// grows.
template <class T, size_t kBlockItems = 256>
class Blocks {
 public:
  static constexpr size_t kBlock = kBlockItems;
  size_t size() const { return size_; }
  T& operator[](size_t i) { return blocks_[i / kBlock][i % kBlock]; }
  const T& operator[](size_t i) const { return blocks_[i / kBlock][i % kBlock]; }
  void push_back(T v) { add() = std::move(v); }
  // A new item as T{} gives it (blocks are made afresh after clear()).
  T& add() {
    if (size_ == blocks_.size() * kBlock) blocks_.push_back(std::make_unique<T[]>(kBlock));
    return (*this)[size_++];
  }
  void clear() {
    blocks_.clear();
    size_ = 0;
  }

 private:
  std::vector<std::unique_ptr<T[]>> blocks_;
  size_t size_ = 0;
};

struct Schema {
  Schema() = default;
  Schema(const Schema&) = delete;  // the entries point into `fields`
  Schema& operator=(const Schema&) = delete;

  Blocks<Field> fields;
  std::vector<Serializer> serializers;
  // Serializers by name, sorted by it, the last given of a name last.
  std::vector<std::pair<std::string_view, int>> by_name;
  // The names of the fields and serializers, in blocks that never move (so
  // that views stay valid), each well below the size at which the
  // allocator maps fresh pages for every demo.
  std::vector<std::unique_ptr<char[]>> text;

  // Reads a CSVCMsg_FlattenedSerializer; throws Bad on a malformed one.
  void read(std::span<const uint8_t> data);
  // The last serializer of a name, or -1.
  int find(std::string_view name) const {
    auto it = std::upper_bound(by_name.begin(), by_name.end(), name,
                               [](std::string_view n, const auto& e) { return n < e.first; });
    return it == by_name.begin() || std::prev(it)->first != name ? -1 : std::prev(it)->second;
  }
};

// What one send-tables command gives: its payload unpacked, and the schema
// of each serializer list in it, in their order. Made once for a command's
// bytes while the program runs (every demo of one build sends the same) and
// shared, read-only, by the parsers of every thread.
struct SendTables {
  std::vector<uint8_t> key;      // the command's payload as the file holds it
  bool compressed = false;       // and whether it was packed
  std::vector<uint8_t> payload;  // unpacked (empty when `key` is it)
  std::vector<std::shared_ptr<const Schema>> schemas;
  std::span<const uint8_t> unpacked() const { return compressed ? std::span<const uint8_t>(payload) : std::span<const uint8_t>(key); }
};
// The send tables made before from these bytes, or none.
std::shared_ptr<const SendTables> known_send_tables(std::span<const uint8_t> raw, bool compressed);
// Keeps `made` for the next demo with its bytes (a few builds' worth, the
// least recently used going first).
void keep_send_tables(std::shared_ptr<const SendTables> made);

// A property value as one decoded cell of an entity's state: the kind, a
// small union of numbers, and for text the index of the entity's string.
struct Cell {
  struct Numbers {
    int64_t i;
    uint64_t u;
  };
  union {
    Numbers n;
    float v[4];
  };
};

// Kinds of a cell, 0 meaning absent; the upper four bits hold a vector's
// length.
enum class CellKind : uint8_t { Absent, Bool, I32, U32, I64, U64, F32, Str, Vec };

// Decodes one value; text goes to `text`, everything else to the cell.
CellKind read_value(BitReader& r, const Decoder& d, Cell& c, std::string& text, uint8_t& n);
// Reads past one value as read_value would, keeping nothing; `scratch`
// may be overwritten. The common kinds here, the others apart.
void skip_other(BitReader& r, const Decoder& d, std::string& scratch);
// How many of the low three bits of `w` are set (without a call: the
// popcount instruction is not in the base instruction set built for).
inline int three_bits_set(uint64_t w) { return static_cast<int>((w & 1) + (w >> 1 & 1) + (w >> 2 & 1)); }

// How many bits (at most 64) the value at the start of `w` (57 bits of the
// stream) takes, for the kinds whose width those bits tell; -1 for the
// others.
inline int skip_width(const Decoder& d, uint64_t w) {
  auto varint = [](uint64_t x, unsigned bytes) {
    uint64_t stops = ~x & (0x8080808080808080ull >> (8 * (8 - bytes)));
    return stops ? (__builtin_ctzll(stops) / 8 + 1) * 8 : static_cast<int>(8 * bytes);
  };
  auto qfloat = [](const QFloat& q, uint64_t x) {
    if (q.noscale) return 32;
    int used = 0;
    for (uint32_t flag : {QFloat::RoundDown, QFloat::RoundUp, QFloat::EncodeZero}) {
      if (!(q.flags & flag)) continue;
      ++used;
      if (x & 1) return used;
      x >>= 1;
    }
    return used + static_cast<int>(q.bits);
  };
  // A coordinate's flags for a whole and a fraction, then a sign, the
  // whole's 14 bits and the fraction's 5 where there are any.
  auto coords = [](uint64_t x, unsigned n) {
    int used = 0;
    for (unsigned k = 0; k < n; ++k) {
      if (used + 2 > 57) return -1;
      int whole = static_cast<int>(x >> used & 1), fraction = static_cast<int>(x >> (used + 1) & 1);
      used += 2 + (whole | fraction) + 14 * whole + 5 * fraction;
      if (used > 57) return -1;
    }
    return used;
  };
  switch (d.kind) {
    case Dec::Bool: return 1;
    case Dec::U32:
    case Dec::S32:
    case Dec::SimTime: return varint(w, 5);
    case Dec::U64: {
      // Those of at most seven bytes; the 57 bits show no more.
      int width = varint(w, 7);
      return ~w >> (width - 1) & 1 ? width : -1;
    }
    case Dec::F32: return 32;
    case Dec::QFloat: return qfloat(d.q, w);
    case Dec::QAnglePrecise: return 3 + 20 * three_bits_set(w);
    case Dec::Vec:
      if (d.elem == Dec::F32 && d.n <= 2) return 32 * d.n;
      if (d.elem == Dec::QFloat && (d.q.noscale || d.q.flags == 0) && d.n * (d.q.noscale ? 32 : d.q.bits) <= 64)
        return static_cast<int>(d.n * (d.q.noscale ? 32 : d.q.bits));
      if (d.elem == Dec::Coord) return coords(w, d.n);
      return -1;
    default: return -1;
  }
}

// The bits a value takes for the kinds whose width does not depend on
// the bits (as skip_width gives it, and for vectors of any length); -1 for
// the others.
inline int fixed_width(const Decoder& d) {
  switch (d.kind) {
    case Dec::Bool: return 1;
    case Dec::F32: return 32;
    case Dec::QFloat: return d.q.noscale ? 32 : d.q.flags == 0 ? static_cast<int>(d.q.bits) : -1;
    case Dec::Vec:
      if (d.elem == Dec::F32) return 32 * d.n;
      if (d.elem == Dec::QFloat && (d.q.noscale || d.q.flags == 0)) return static_cast<int>(d.n * (d.q.noscale ? 32 : d.q.bits));
      return -1;
    default: return -1;
  }
}

// Decodes, as read_value does, the value at the start of `w` (57 bits of
// the stream) for the common kinds whose bits fit there; returns the bits
// it took, or -1 (and nothing decoded) for the others. Always inlined:
// called, its value, kind and length go through memory at every value.
[[gnu::always_inline]] inline int read_width(const Decoder& d, uint64_t w, Cell& c, CellKind& kind, uint8_t& n) {
  auto f32 = [](uint64_t x) {
    uint32_t u = static_cast<uint32_t>(x);
    float f;
    std::memcpy(&f, &u, 4);
    return f;
  };
  switch (d.kind) {
    case Dec::Bool:
      c = Cell{};
      n = 0;
      c.n.i = static_cast<int64_t>(w & 1);
      kind = CellKind::Bool;
      return 1;
    case Dec::U32: {
      uint32_t v = 0;
      int i = 0;
      for (; i < 5; ++i) {
        uint32_t b = static_cast<uint32_t>(w >> (8 * i)) & 0xFF;
        v |= (b & 0x7F) << (7 * i);
        if (!(b & 0x80)) break;
      }
      c = Cell{};
      n = 0;
      c.n.u = v;
      kind = CellKind::U32;
      return 8 * (i < 5 ? i + 1 : 5);
    }
    case Dec::F32:
      c = Cell{};
      n = 0;
      c.v[0] = f32(w);
      kind = CellKind::F32;
      return 32;
    case Dec::QFloat: {
      const QFloat& q = d.q;
      c = Cell{};
      n = 0;
      kind = CellKind::F32;
      if (q.noscale) {
        c.v[0] = f32(w);
        return 32;
      }
      int used = 0;
      if (q.flags & QFloat::RoundDown) {
        ++used;
        if (w & 1) return c.v[0] = q.low, used;
        w >>= 1;
      }
      if (q.flags & QFloat::RoundUp) {
        ++used;
        if (w & 1) return c.v[0] = q.high, used;
        w >>= 1;
      }
      if (q.flags & QFloat::EncodeZero) {
        ++used;
        if (w & 1) return c.v[0] = 0.0f, used;
        w >>= 1;
      }
      if (q.bits == 0 || q.bits > 32) return -1;
      uint32_t raw = static_cast<uint32_t>(w & ((uint64_t{1} << q.bits) - 1));
      c.v[0] = q.low + (q.high - q.low) * static_cast<float>(raw) * q.dec_mul;
      return used + static_cast<int>(q.bits);
    }
    case Dec::QAnglePrecise: {
      int set = three_bits_set(w);
      if (set > 2) return -1;
      c = Cell{};
      n = 3;
      kind = CellKind::Vec;
      uint64_t x = w >> 3;
      for (int k = 0; k < 3; ++k) {
        if (!(w >> k & 1)) continue;
        c.v[k] = static_cast<float>(static_cast<uint32_t>(x & 0xFFFFF)) * 360.0f / static_cast<float>(uint64_t{1} << 20);
        x >>= 20;
      }
      return 3 + 20 * set;
    }
    default: return -1;
  }
}

inline void skip_value(BitReader& r, const Decoder& d, std::string& scratch) {
  switch (d.kind) {
    case Dec::Bool: r.bit(); return;
    case Dec::U32:
    case Dec::S32:
    case Dec::SimTime: r.varu32(); return;
    case Dec::F32: r.bits(32); return;
    default: skip_other(r, d, scratch);
  }
}

}  // namespace cs2_demo
