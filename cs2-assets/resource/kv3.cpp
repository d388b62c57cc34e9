/*
 * Decodes a binary KV3 block into a tree of Value nodes. parse_limited picks a path from the first
 * four bytes: parse_old for the older form, whose payload Legacy walks front to back, or parse_v
 * for versions 1 to 5. parse_v reads the header, unpacks one or two buffers, divides them into
 * lanes by element width, loads strings and blobs, then lets Ctx build the tree. Ctx's lane, type
 * and blob positions move forward as nodes are read, so nodes must be decoded in exactly the
 * stored order. Both walkers charge nodes to a budget and limit container depth.
 */
#include "cs2-assets/resource/kv3.hpp"

#include <lz4.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_map>

#include "common/try.hpp"
#include "cs2-assets/decompress.hpp"

namespace cs2_assets::kv3 {
namespace {

// Marker expected after the type codes or the blob size list, and again at the end when blobs are
// present; a mismatch means the computed offsets and the data disagree.
constexpr std::uint32_t kTrailer = 0xFFEEDD00;
// Ceiling on elements reserved from a stated count before anything backs it up. Longer lists still
// load, as the vectors grow while they fill.
constexpr std::size_t kReserveCap = 4096;
// The same idea for decompressed output, in bytes: at most 1 MiB is reserved ahead, and the rest
// is allocated as data is produced.
constexpr std::size_t kGrowCap = 1 << 20;

// Adds with a clamp at the 64-bit maximum, so a sum used as a limit cannot wrap round to a small
// number.
std::uint64_t sat_add(std::uint64_t a, std::uint64_t b) {
  return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max()
                                                           : a + b;
}

// Forward reader over a view it does not own; the bytes must outlive it and the views it returns.
struct Cursor {
  ByteView bytes;
  std::uint64_t pos = 0;

  Error past_end(std::uint64_t n) const {
    return Error("KV3 read past end (" + std::to_string(pos) + " + " + std::to_string(n) + " > " +
                 std::to_string(bytes.size()) + ")");
  }
  // Returns the next n bytes as a view, without copying. pos moves only on success, so the error
  // text reports the offset at which the read began.
  Result<ByteView> take(std::uint64_t n) {
    if (!in_bounds(bytes.size(), pos, n)) return std::unexpected(past_end(n));
    ByteView out = bytes.subspan(pos, n);
    pos += n;
    return out;
  }
  Result<std::uint8_t> u8() {
    auto b = TRY(take(1));
    return b[0];
  }
  Result<std::uint16_t> u16() {
    auto b = TRY(take(2));
    return le16(b.data());
  }
  Result<std::uint32_t> u32() {
    auto b = TRY(take(4));
    return le32(b.data());
  }
  Result<std::int32_t> i32() { return static_cast<std::int32_t>(TRY(u32())); }
  Result<std::uint64_t> u64() {
    auto b = TRY(take(8));
    return le64(b.data());
  }
  // Reads a signed 32-bit size and rejects negatives here, so callers can widen the result to 64
  // bits unsigned without it turning into a huge number.
  Result<std::int32_t> usize() {
    auto v = TRY(i32());
    if (v < 0) return fail("negative KV3 size");
    return v;
  }
  // Clamps pos first, so the subtraction gives 0 rather than wrapping if pos lies beyond the end.
  std::uint64_t remaining() const { return bytes.size() - std::min<std::uint64_t>(pos, bytes.size()); }
};

// Reads at a given offset and moves no cursor, unlike Cursor; used for tables whose position is
// computed, such as blob sizes and trailers.
Result<std::uint32_t> rd_u32(ByteView b, std::uint64_t off) {
  auto v = load_le<std::uint32_t>(b, off);
  if (!v) return fail("KV3 read");
  return *v;
}
Result<std::uint16_t> rd_u16(ByteView b, std::uint64_t off) {
  auto v = load_le<std::uint16_t>(b, off);
  if (!v) return fail("KV3 read");
  return *v;
}
Result<std::int32_t> rd_i32(ByteView b, std::uint64_t off) {
  return static_cast<std::int32_t>(TRY(rd_u32(b, off)));
}

// Room to reserve for a container of `n` values, charged to `room`, what is
// left for the whole block: an honest block gets each container's exact
// room, and counts that lie reserve no more in all than the block's budget
// of values.
std::size_t room_for(std::uint64_t& room, std::int64_t n) {
  // A negative count reserves nothing. With 100 left in room, a request for 30 gets 30 and leaves
  // 70; a following request for 1000 gets 70, and later containers get 0 and grow as they fill.
  if (n <= 0) return 0;
  std::uint64_t r = std::min(static_cast<std::uint64_t>(n), room);
  room -= r;
  return static_cast<std::size_t>(r);
}

// Half-open span of byte offsets in a buffer; pos advances as items are consumed, while end stays
// fixed.
struct Range {
  std::uint64_t pos = 0;
  std::uint64_t end = 0;
};

// One range per element width, indexed by the base-2 logarithm of the width, so lane[2] holds the
// 4-byte items.
struct Lanes {
  Range lane[4];  // widths 1, 2, 4, 8
};

// Rounds v up to a multiple of a, which must not be 0: 5 with a = 4 gives 8, and 8 stays 8.
std::uint64_t align_up(std::uint64_t v, std::uint64_t a) { return (v + a - 1) / a * a; }

// Lays out the byte, short, int and double lanes from `start`; a lane of
// count 0 is empty and takes no alignment step. Returns the end offset.
std::uint64_t lanes_at(std::uint64_t start, std::int64_t bytes, std::int64_t shorts, std::int64_t ints,
                       std::int64_t doubles, Lanes& out) {
  // Example from start 0 with 5 bytes, 0 shorts, 2 ints and 1 double: bytes take 0 to 5, shorts
  // are empty, ints align to 8 and take 8 to 16, the double takes 16 to 24, and 24 is returned.
  std::uint64_t off = start;
  const std::int64_t counts[4] = {bytes, shorts, ints, doubles};
  for (int i = 0; i < 4; ++i) {
    std::uint64_t width = 1u << i;
    if (counts[i] <= 0) {
      // With pos and end both 0, a later read of one or more items from this lane fails instead of
      // borrowing a neighbour's bytes.
      out.lane[i] = {0, 0};
      continue;
    }
    off = align_up(off, width);
    out.lane[i] = {off, off + width * static_cast<std::uint64_t>(counts[i])};
    off = out.lane[i].end;
  }
  return off;
}

using StringTable = std::vector<Str>;

// Reads `count` zero-ended strings from `start`; a negative count reads
// until the table runs out.
Result<std::pair<StringTable, std::uint64_t>> read_strings(ByteView buf, std::uint64_t start,
                                                           std::int64_t count) {
  StringTable table;
  // The count comes from the data, so the reservation is capped; each string still has to be found
  // in the buffer before it is added.
  if (count > 0) table.reserve(std::min<std::uint64_t>(count, kReserveCap));
  // Maps raw bytes to the Str already made for them, so a repeated string is converted once. The
  // keys are views into buf, which stays alive for the whole call.
  std::unordered_map<std::string_view, Str> seen;
  std::uint64_t pos = start;
  for (std::int64_t i = 0; count < 0 || i < count; ++i) {
    // Checked before the subtraction below, which would wrap if start, or the position reached,
    // lay beyond the buffer.
    if (pos > buf.size()) return fail("KV3 strings past end");
    if (pos == buf.size()) return fail("KV3 string not terminated");
    const auto* begin = buf.data() + pos;
    const void* nul = std::memchr(begin, 0, buf.size() - pos);
    if (!nul) return fail("KV3 string not terminated");
    std::size_t len = static_cast<const std::uint8_t*>(nul) - begin;
    std::string_view raw(reinterpret_cast<const char*>(begin), len);
    auto it = seen.find(raw);
    if (it == seen.end()) it = seen.emplace(raw, make_str(utf8_lossy(raw))).first;
    table.push_back(it->second);
    // The extra 1 steps over the zero byte, so the returned length includes terminators: "a" and
    // "bc" use 5 bytes, and whatever follows the table starts there.
    pos += len + 1;
  }
  return std::pair{std::move(table), pos - start};
}

// The bytes of a buffer: a view of the block where it is stored as it is,
// else the decompressed copy it owns.
struct Buffer {
  Bytes own;
  ByteView view;
};

// Fills out with exactly `expected` bytes. Method 0 avoids a copy by pointing into src, so src
// must outlive out; bytes beyond `expected` are ignored. The other methods decompress into own and
// point view at it.
Result<void> unpack(std::uint32_t method, ByteView src, std::uint64_t expected, Buffer& out) {
  if (method == 0) {
    if (src.size() < expected) return fail("KV3 buffer truncated");
    out.view = src.first(expected);
    return {};
  }
  out.own = TRY(decompress(method, src, expected));
  out.view = out.own;
  return {};
}

// State for one block while its tree is built. parse_v fills in buffers, lanes, types, strings,
// blobs, budget and room before the first read_type call; after that the read methods only move
// positions forward and draw down the allowances.
struct Ctx {
  StringTable strings;
  std::vector<Blob> blobs;
  Buffer b1;
  Buffer b2;
  ByteView buf1;
  ByteView buf2;
  // Lane set 0, used by ordinary nodes. In version 5 it lies in buf2, in earlier versions in buf1.
  Lanes main;
  // Lane set 1, always in buf1; type 25 takes its elements from here.
  Lanes aux;
  Range types;
  // Version 5 keeps object member counts in their own table at the start of buf2; earlier versions
  // take them from the 4-byte lane.
  Range objects;
  // Index of the next blob to hand out. Nodes carry no blob number from version 2 on, so blobs
  // match nodes by order alone.
  std::size_t blob_cursor = 0;
  // Values that may still be created. It is charged for nodes about to be decoded, whereas room is
  // charged for the container sizes the data states.
  std::uint64_t budget = 0;
  std::uint64_t room = 0;
  int version = 0;
  int depth = 0;

  bool above4() const { return version > 4; }
  ByteView main_buf() const { return above4() ? buf2 : buf1; }
  ByteView types_buf() const { return above4() ? buf2 : buf1; }
  ByteView lane_buf(int set) const { return set == 0 ? main_buf() : buf1; }
  Lanes& lanes(int set) { return set == 0 ? main : aux; }

  // Takes count items of one width from a lane and advances it. Both the lane's own end and the
  // real buffer size are checked, because lane ends come from header counts that may exceed what
  // was unpacked.
  Result<ByteView> take_n(int set, int width_log2, std::uint64_t count) {
    Range& r = lanes(set).lane[width_log2];
    const ByteView b = lane_buf(set);
    std::uint64_t width = 1u << width_log2;
    // Rules out overflow in the multiplication below, which could otherwise turn a huge count into
    // a small byte length that passes the bounds check.
    if (count > (std::numeric_limits<std::uint64_t>::max() / width)) goto exhausted;
    {
      std::uint64_t n = width * count;
      if (r.end > b.size() || !in_bounds(r.end, r.pos, n)) goto exhausted;
      ByteView out(b.data() + r.pos, n);
      r.pos += n;
      return out;
    }
  exhausted:
    return fail("KV3 " + std::to_string(width) + "-byte lane exhausted");
  }
  Result<std::uint8_t> lane_u8(int set) { return TRY(take_n(set, 0, 1))[0]; }
  Result<std::uint16_t> lane_u16(int set) { return le16(TRY(take_n(set, 1, 1)).data()); }
  Result<std::uint32_t> lane_u32(int set) { return le32(TRY(take_n(set, 2, 1)).data()); }
  Result<std::uint64_t> lane_u64(int set) { return le64(TRY(take_n(set, 3, 1)).data()); }
  Result<std::int32_t> main_i32() { return static_cast<std::int32_t>(TRY(lane_u32(0))); }

  // Types have two limits: the end computed from the header, and the buffer's real size, which may
  // be smaller.
  Result<std::uint8_t> type_byte() {
    const ByteView b = types_buf();
    if (types.pos >= types.end) return fail("KV3 types exhausted");
    if (types.pos >= b.size()) return fail("KV3 types");
    return b[types.pos++];
  }

  // The next type code and its flag byte (0 when none).
  Result<std::pair<std::uint8_t, std::uint8_t>> read_type() {
    std::uint8_t t = TRY(type_byte());
    std::uint8_t flag = 0;
    // Up to version 2 the low seven bits are the type. Later versions keep six bits, and bit 6
    // next to bit 7 announces one more byte, which is read and dropped. In version 3, 0x86 is type
    // 6 with a flag byte; 0xC9 is type 9 with two bytes after it. Leaving an extra byte unread
    // would shift all the types that follow.
    if (version <= 2) {
      if (t & 0x80) flag = TRY(type_byte());
      return std::pair<std::uint8_t, std::uint8_t>(t & 0x7F, flag);
    }
    if (t & 0x80) {
      flag = TRY(type_byte());
      if (t & 0x40) TRY(type_byte());
    }
    return std::pair<std::uint8_t, std::uint8_t>(t & 0x3F, flag);
  }

  // An index outside the table, negative ones included, yields the empty string rather than an
  // error; this applies to member keys as well as string values.
  Str string_at(std::int32_t index) const {
    if (index < 0 || static_cast<std::uint64_t>(index) >= strings.size()) return empty_str();
    return strings[index];
  }
  static Str empty_str() {
    static const Str kEmpty = make_str("");
    return kEmpty;
  }

  // Types that can hold other values; nested counts depth for these alone.
  static bool container(std::uint8_t t) { return t == 8 || t == 9 || t == 10 || t == 24 || t == 25; }

  // Entry point for the root and for elements of types 8 and 9: charges one value, then decodes
  // from the main lanes. Elements of typed arrays go through nested instead, since typed_array has
  // already paid for them.
  Result<Value> read_value(std::uint8_t t) {
    if (budget == 0) return fail("KV3 block holds more values than its size allows");
    --budget;
    return nested(t, 0);
  }

  // Limits recursion by counting open containers. depth drops again on failure too, because v is
  // held and returned rather than unwrapped with TRY before the decrement.
  Result<Value> nested(std::uint8_t t, int set) {
    if (!container(t)) return read_value_at(t, set);
    if (depth >= kMaxDepth) return fail("KV3 nested deeper than " + std::to_string(kMaxDepth));
    ++depth;
    auto v = read_value_at(t, set);
    --depth;
    return v;
  }

  // Reads one type code shared by all elements, then count elements from the chosen lane set. The
  // whole count is charged at once, before reserving: with 100 values left, a count of 101 fails
  // without allocating. That matters for types such as 13 or 15, which use no lane bytes, so
  // running out of data would not stop them.
  Result<Value> typed_array(std::uint64_t count, int set) {
    auto [et, flag] = TRY(read_type());
    (void)flag;
    if (budget < count) return fail("KV3 block holds more values than its size allows");
    budget -= count;
    Array out;
    // Plain 4-byte and 1-byte numbers are taken as a single slice, with one bounds check instead
    // of one per element. The conversions must match the same type codes in read_value_at.
    if (et == 11 || et == 12 || et == 19 || et == 23) {
      ByteView raw = TRY(take_n(set, et == 23 ? 0 : 2, count));
      out.reserve(count);
      for (std::uint64_t i = 0; i < count; ++i) {
        if (et == 23) {
          out.emplace_back(std::uint64_t{raw[i]});
        } else {
          std::uint32_t w = le32(raw.data() + 4 * i);
          if (et == 11) out.emplace_back(std::int64_t{static_cast<std::int32_t>(w)});
          else if (et == 12) out.emplace_back(std::uint64_t{w});
          else {
            float f;
            // Copies the bit pattern into a float, which is then widened to double; a numeric cast
            // would convert the integer's value instead.
            std::memcpy(&f, &w, 4);
            out.emplace_back(double{f});
          }
        }
      }
      return Value(std::move(out));
    }
    out.reserve(count);  // charged to the budget above
    for (std::uint64_t i = 0; i < count; ++i) out.push_back(TRY(nested(et, set)));
    return Value(std::move(out));
  }

  // Decodes one value whose type code is already known. Numbers come from the given lane set, but
  // string indexes and container counts come from the main set or, for version 5 objects, the
  // length table. Types 1, 13 to 18, 26 and 27 are complete in the type code and consume no lane
  // bytes.
  Result<Value> read_value_at(std::uint8_t t, int set) {
    switch (t) {
      case 1: return Value();
      case 2: return Value(TRY(lane_u8(set)) != 0);
      case 3: return Value(static_cast<std::int64_t>(TRY(lane_u64(set))));
      case 4: return Value(TRY(lane_u64(set)));
      case 5: {
        std::uint64_t raw = TRY(lane_u64(set));
        double d;
        std::memcpy(&d, &raw, 8);
        return Value(d);
      }
      case 6: return Value(string_at(TRY(main_i32())));
      case 7: {
        // From version 2 on, blobs are loaded ahead of the tree. Version 1 stores a length in the
        // 4-byte lane and the content inline in the byte lane, where a length of 0 or less means
        // an empty blob.
        if (version >= 2) {
          if (blob_cursor >= blobs.size()) return fail("KV3 blob index out of range");
          return Value(blobs[blob_cursor++]);
        }
        std::int32_t len = TRY(main_i32());
        if (len <= 0) return Value(Blob(std::make_shared<const Bytes>()));
        ByteView raw = TRY(take_n(0, 0, static_cast<std::uint64_t>(len)));
        return Value(Blob(std::make_shared<const Bytes>(raw.begin(), raw.end())));
      }
      case 8: {
        std::int32_t n = TRY(main_i32());
        Array out;
        // A negative n reserves nothing and skips the loop, giving an empty array.
        out.reserve(room_for(room, n));
        for (std::int32_t i = 0; i < n; ++i) {
          auto [et, flag] = TRY(read_type());
          (void)flag;
          out.push_back(TRY(read_value(et)));
        }
        return Value(std::move(out));
      }
      case 9: {
        std::int32_t n;
        if (above4()) {
          // Checks both the table's stated end and the real buffer, since object_count comes from
          // the header and buf2 may be shorter.
          if (!in_bounds(objects.end, objects.pos, 4) || objects.end > buf2.size())
            return fail("KV3 object lengths exhausted");
          n = static_cast<std::int32_t>(le32(buf2.data() + objects.pos));
          objects.pos += 4;
        } else {
          n = TRY(main_i32());
        }
        Object out;
        out.reserve(room_for(room, n));
        for (std::int32_t i = 0; i < n; ++i) {
          // The type comes before the key here, but they live in separate streams; what matters is
          // that each stream is read once per member and before the member's value, which may
          // consume more of both.
          auto [et, flag] = TRY(read_type());
          (void)flag;
          Str key = string_at(TRY(main_i32()));
          out.emplace_back(std::move(key), TRY(read_value(et)));
        }
        return Value(std::move(out));
      }
      case 10: {
        // A 32-bit count, with negatives treated as 0; types 24 and 25 use a single byte instead
        // and so hold at most 255 elements.
        std::int32_t n = TRY(main_i32());
        return typed_array(n < 0 ? 0 : static_cast<std::uint64_t>(n), 0);
      }
      case 11: return Value(std::int64_t{static_cast<std::int32_t>(TRY(lane_u32(set)))});
      case 12: return Value(std::uint64_t{TRY(lane_u32(set))});
      case 13: return Value(true);
      case 14: return Value(false);
      case 15: return Value(std::int64_t{0});
      case 16: return Value(std::int64_t{1});
      case 17: return Value(0.0);
      case 18: return Value(1.0);
      case 19: {
        std::uint32_t w = TRY(lane_u32(set));
        float f;
        std::memcpy(&f, &w, 4);
        return Value(double{f});
      }
      case 20: return Value(std::int64_t{static_cast<std::int16_t>(TRY(lane_u16(set)))});
      case 21: return Value(std::uint64_t{TRY(lane_u16(set))});
      case 22: return Value(std::int64_t{static_cast<std::int8_t>(TRY(lane_u8(set)))});
      case 23: return Value(std::uint64_t{TRY(lane_u8(set))});
      case 24: return typed_array(TRY(lane_u8(0)), 0);
      // The count comes from the main byte lane, while the elements come from the auxiliary lanes.
      case 25: return typed_array(TRY(lane_u8(0)), 1);
      case 26: return Value(std::uint64_t{0});
      case 27: return Value(std::uint64_t{1});
      default: return fail("unknown KV3 node type " + std::to_string(t));
    }
  }
};

// Reads fields in stored order, so the discarded reads are needed to keep later ones aligned.
// Counting the 4-byte magic, the header takes 40 bytes in version 1, 64 in versions 2 and 3, 72 in
// version 4 and 120 in version 5; the cursor is left at the first payload byte.
Result<Header> read_header(int version, Cursor& c) {
  Header h;
  TRY(c.take(16));
  h.method = TRY(c.u32());
  if (h.method > 2) return fail("unknown KV3 compression " + std::to_string(h.method));
  if (version == 1) {
    h.bytes_count = TRY(c.usize());
    h.ints_count = TRY(c.usize());
    h.doubles_count = TRY(c.usize());
    h.uncompressed_size = TRY(c.usize());
    return h;
  }
  h.dictionary_id = TRY(c.u16());
  // A non-zero id is refused because the decompression calls here are given no external
  // dictionary.
  if (h.dictionary_id != 0) return fail("KV3 compression dictionaries are not supported");
  h.blob_frame_size = TRY(c.u16());
  h.bytes_count = TRY(c.usize());
  h.ints_count = TRY(c.usize());
  h.doubles_count = TRY(c.usize());
  h.strings_and_types = TRY(c.usize());
  TRY(c.u16());
  TRY(c.u16());
  h.uncompressed_size = TRY(c.usize());
  h.compressed_size = TRY(c.usize());
  h.blob_count = TRY(c.usize());
  h.blob_total = TRY(c.usize());
  if (version >= 4) {
    h.shorts_count = TRY(c.usize());
    TRY(c.usize());
  }
  if (version >= 5) {
    h.b1_uncompressed = TRY(c.usize());
    h.b1_compressed = TRY(c.usize());
    h.b2_uncompressed = TRY(c.usize());
    h.b2_compressed = TRY(c.usize());
    h.b2_bytes = TRY(c.usize());
    h.b2_shorts = TRY(c.usize());
    h.b2_ints = TRY(c.usize());
    h.b2_doubles = TRY(c.usize());
    TRY(c.u32());
    h.object_count = TRY(c.usize());
    TRY(c.u32());
    TRY(c.u32());
  }
  return h;
}

// LZ4 blob frames: each frame is one block that may refer back into the
// last 64 KiB already produced.
Result<Bytes> lz4_blobs(const Header& h, const std::vector<std::int32_t>& sizes, ByteView frame_table,
                        std::uint64_t table_pos, Cursor& c) {
  // Adds up the sizes before decompressing, so a list that exceeds the header's total fails
  // without doing that work.
  std::uint64_t sum = 0;
  for (auto s : sizes) {
    if (sum > std::numeric_limits<std::uint64_t>::max() - static_cast<std::uint64_t>(s))
      return fail("KV3 blob sizes");
    sum += static_cast<std::uint64_t>(s);
  }
  if (sum > static_cast<std::uint64_t>(h.blob_total))
    return fail("KV3 blobs of " + std::to_string(sum) + " bytes, more than the " +
                std::to_string(h.blob_total) + " the header states");
  const std::uint64_t frame_size = std::max<std::uint64_t>(h.blob_frame_size, 16384);
  Bytes out;
  out.reserve(std::min<std::uint64_t>(sum, kGrowCap));
  for (auto s : sizes) {
    // Each blob starts on a new frame and no frame crosses into the next blob. With 16384-byte
    // frames, a 40000-byte blob allows outputs of 16384, 16384 and then 7232 bytes.
    std::uint64_t produced = 0;
    while (produced < static_cast<std::uint64_t>(s)) {
      std::uint16_t flen = TRY(rd_u16(frame_table, table_pos));
      table_pos += 2;
      ByteView src = TRY(c.take(flen));
      std::uint64_t room = std::min<std::uint64_t>(frame_size, static_cast<std::uint64_t>(s) - produced);
      std::size_t old = out.size();
      // Grows the output for the largest result this frame may give. The pointers passed to LZ4
      // are taken after this, because resizing can move the storage.
      out.resize(old + room);
      // The history lies directly before the new output in the same buffer and may include earlier
      // blobs, so frames must be decoded in order into one continuous buffer.
      std::size_t dict = std::min<std::size_t>(old, 65536);
      int r = LZ4_decompress_safe_usingDict(reinterpret_cast<const char*>(src.data()),
                                            reinterpret_cast<char*>(out.data() + old),
                                            static_cast<int>(src.size()), static_cast<int>(room),
                                            reinterpret_cast<const char*>(out.data() + old - dict),
                                            static_cast<int>(dict));
      if (r < 0)
        return std::unexpected(Error("malformed LZ4 block at input byte " + std::to_string(-r - 1))
                                   .context("KV3 LZ4 blob frame"));
      // A frame that yields nothing would leave produced unchanged, so it is an error rather than
      // progress.
      if (r == 0) return fail("empty KV3 LZ4 frame");
      // Drops the unused tail, so the next frame's output and history join without a gap.
      out.resize(old + static_cast<std::size_t>(r));
      produced += static_cast<std::uint64_t>(r);
    }
  }
  return out;
}

// Copies consecutive slices of area into separately owned blobs, so they do not depend on the
// buffer's lifetime. Sizes must be non-negative; the caller rejects others while reading the list.
Result<std::vector<Blob>> cut_blobs(ByteView area, std::uint64_t start, const std::vector<std::int32_t>& sizes) {
  std::vector<Blob> out;
  out.reserve(sizes.size());
  std::uint64_t pos = start;
  for (auto s : sizes) {
    std::uint64_t end = pos + static_cast<std::uint64_t>(s);  // both below 2^33
    if (end < pos) return fail("KV3 blob size");
    if (end > area.size()) return fail("KV3 blob past end");
    out.push_back(std::make_shared<const Bytes>(area.begin() + pos, area.begin() + end));
    pos = end;
  }
  return out;
}

Result<Value> parse_v(ByteView bytes, int version, std::uint64_t limit) {
  Cursor c{bytes, 4};
  Header h = TRY(read_header(version, c));
  Ctx ctx;
  ctx.version = version;

  const std::int64_t main_size = version == 5 ? h.b1_uncompressed : h.uncompressed_size;
  std::uint64_t main_src_len;
  // Version 1 states no compressed length, so it gets everything left. For the rest the length is
  // cut to what remains, and a shortfall is then reported by unpack rather than by the cursor.
  if (version == 1) main_src_len = c.remaining();
  else if (h.method == 0) main_src_len = std::min<std::uint64_t>(c.remaining(), main_size);
  else main_src_len = std::min<std::uint64_t>(c.remaining(), version == 5 ? h.b1_compressed : h.compressed_size);
  ByteView main_src = TRY(c.take(main_src_len));
  std::uint64_t main_expected = static_cast<std::uint64_t>(main_size);
  // With method 2 before version 5, the blobs are compressed together with the main data. A main
  // size of 1000 and 300 blob bytes unpack to 1300, and the blobs are later cut from offset 1000.
  if (h.method == 2 && version < 5) main_expected += static_cast<std::uint64_t>(h.blob_total);
  TRY(unpack(h.method, main_src, main_expected, ctx.b1));
  ctx.buf1 = ctx.b1.view;

  const std::int64_t shorts = version >= 4 ? h.shorts_count : 0;
  Lanes l1;
  std::uint64_t lanes_end = lanes_at(0, h.bytes_count, shorts, h.ints_count, h.doubles_count, l1);
  // The string count is the first 4-byte item. With no such items the lane would be {0, 0}, and
  // the read below would take unrelated bytes at offset 0.
  if (h.ints_count == 0) return fail("KV3 without a strings count");
  std::int32_t string_count = TRY(rd_i32(ctx.buf1, l1.lane[2].pos));
  // Steps past the string count before l1 is copied into ctx; otherwise the first node to read an
  // int would receive the count.
  l1.lane[2].pos += 4;

  ByteView types_area;
  std::uint64_t types_end = 0;
  if (version < 5) {
    // Before version 5 the strings follow the lanes at the next multiple of 8, and the type codes
    // follow the last string directly.
    std::uint64_t strings_start = align_up(lanes_end, 8);
    auto [table, used] = TRY(read_strings(ctx.buf1, strings_start, string_count));
    ctx.strings = std::move(table);
    std::uint64_t types_start = strings_start + used;
    if (version == 1) {
      // Version 1 has no count for types: they run up to the trailer in the last 4 bytes of the
      // main data. The signed comparison also rejects a main size below 4, before the cast below
      // could wrap.
      if (static_cast<std::int64_t>(types_start) > main_size - 4) return fail("KV3 types past end");
      types_end = static_cast<std::uint64_t>(main_size - 4);
    } else {
      if (used > static_cast<std::uint64_t>(h.strings_and_types))
        return fail("KV3 strings longer than the types count");
      // This count covers strings and types together, so the end is measured from the start of the
      // strings; the check above keeps the types from ending before they start.
      types_end = strings_start + static_cast<std::uint64_t>(h.strings_and_types);
    }
    ctx.types = {types_start, types_end};
    ctx.main = l1;
    ctx.aux = l1;
  } else {
    // In version 5 the strings sit at the front of the first buffer's byte lane, so that lane's
    // position is moved past them before nodes can read from it.
    auto [table, used] = TRY(read_strings(ctx.buf1, 0, string_count));
    ctx.strings = std::move(table);
    ctx.aux = l1;
    ctx.aux.lane[0].pos = used;
    std::uint64_t b2_len = h.method == 0 ? h.b2_uncompressed : h.b2_compressed;
    ByteView b2_src = TRY(c.take(b2_len));
    TRY(unpack(h.method, b2_src, static_cast<std::uint64_t>(h.b2_uncompressed), ctx.b2));
    ctx.buf2 = ctx.b2.view;
    // The second buffer begins with 4 bytes per object, then its lanes, then the type codes. Here
    // strings_and_types is measured from the end of the lanes, as the strings are in the other
    // buffer.
    std::uint64_t objects_end = std::uint64_t{4} * static_cast<std::uint64_t>(h.object_count);
    ctx.objects = {0, objects_end};
    Lanes l2;
    std::uint64_t end2 = lanes_at(objects_end, h.b2_bytes, h.b2_shorts, h.b2_ints, h.b2_doubles, l2);
    ctx.main = l2;
    types_end = end2 + static_cast<std::uint64_t>(h.strings_and_types);
    ctx.types = {end2, types_end};
  }
  // Chosen after both branches, since in version 5 it refers to buf2, which is empty until
  // unpacked above.
  types_area = ctx.types_buf();

  if (h.blob_count == 0 || version == 1) {
    if (TRY(rd_u32(types_area, types_end)) != kTrailer) return fail("KV3 trailer");
  } else {
    std::vector<std::int32_t> sizes;
    sizes.reserve(std::min<std::size_t>(h.blob_count, kReserveCap));
    // The blob sizes follow the type codes, one 4-byte value each, and the trailer comes after
    // them. p ends up past that trailer, where LZ4 frame lengths begin for method 1.
    std::uint64_t p = types_end;
    for (std::int32_t i = 0; i < h.blob_count; ++i, p += 4) {
      std::int32_t s = TRY(rd_i32(types_area, p));
      if (s < 0) return fail("negative KV3 blob size");
      sizes.push_back(s);
    }
    if (TRY(rd_u32(types_area, p)) != kTrailer) return fail("KV3 blob trailer");
    p += 4;
    if (h.method == 0) {
      for (auto s : sizes) {
        // Uncompressed blobs follow the buffers back to back, so the cursor already stands on the
        // first one.
        ByteView b = TRY(c.take(static_cast<std::uint64_t>(s)));
        ctx.blobs.push_back(std::make_shared<const Bytes>(b.begin(), b.end()));
      }
    } else if (h.method == 1) {
      Bytes all = TRY(lz4_blobs(h, sizes, types_area, p, c));
      ctx.blobs = TRY(cut_blobs(all, 0, sizes));
    } else if (version < 5) {
      ctx.blobs = TRY(cut_blobs(ctx.buf1, static_cast<std::uint64_t>(main_size), sizes));
    } else {
      // The header's total covers both buffers and the blobs, so the blob part is what remains:
      // 900 in all with buffers of 500 and 300 leaves 100. A negative result means the sizes
      // contradict each other.
      std::int64_t len = std::int64_t{h.compressed_size} - h.b1_compressed - h.b2_compressed;
      if (len < 0) return fail("KV3 compressed sizes");
      ByteView src = TRY(c.take(static_cast<std::uint64_t>(len)));
      auto all = codec::zstd(src, static_cast<std::uint64_t>(h.blob_total));
      if (!all) return std::unexpected(std::move(all).error().context("KV3 zstd blobs"));
      ctx.blobs = TRY(cut_blobs(*all, 0, sizes));
    }
    if (TRY(c.u32()) != kTrailer) return fail("KV3 end trailer");
  }

  // The blobs' bytes as read, not the header's claim: a header that names
  // gigabytes of blobs it does not hold must not buy room for values.
  std::uint64_t blob_bytes = 0;
  for (const Blob& b : ctx.blobs) blob_bytes = sat_add(blob_bytes, b ? b->size() : 0);
  // Ties the number of values to the unpacked bytes, with 65536 on top because some types use no
  // lane data. A block with 1000 bytes in buf1 and nothing else may hold 66536 values, unless the
  // caller's limit is lower.
  ctx.budget = std::min(limit, sat_add(sat_add(sat_add(blob_bytes, ctx.buf2.size()), ctx.buf1.size()), 65536));
  ctx.room = ctx.budget;
  auto [root_type, flag] = TRY(ctx.read_type());
  (void)flag;
  return ctx.read_value(root_type);
}

// The older form's sequential node reader.
struct Legacy {
  Cursor s;
  const StringTable& strings;
  std::uint64_t budget;
  std::uint64_t room;

  // Charges one value per call, array elements included, and passes depth down as an argument.
  // Containers are accepted at depths 0 to kMaxDepth - 1, the same limit Ctx applies.
  Result<Value> val(std::uint8_t t, int depth) {
    if (budget == 0) return fail("KV3 block holds more values than its size allows");
    --budget;
    switch (t) {
      case 1: return Value();
      case 2: return Value(TRY(s.u8()) != 0);
      case 3: return Value(static_cast<std::int64_t>(TRY(s.u64())));
      case 4: return Value(TRY(s.u64()));
      case 5: {
        std::uint64_t raw = TRY(s.u64());
        double d;
        std::memcpy(&d, &raw, 8);
        return Value(d);
      }
      case 6: return Value(str(TRY(s.i32())));
      case 7: {
        std::int32_t n = TRY(s.usize());
        ByteView b = TRY(s.take(static_cast<std::uint64_t>(n)));
        return Value(Blob(std::make_shared<const Bytes>(b.begin(), b.end())));
      }
      case 8: {
        if (depth > kMaxDepth - 1) return fail("KV3 nested deeper than " + std::to_string(kMaxDepth));
        std::int32_t n = TRY(s.usize());
        Array out;
        out.reserve(room_for(room, n));
        for (std::int32_t i = 0; i < n; ++i) {
          std::uint8_t et = TRY(type());
          out.push_back(TRY(val(et, depth + 1)));
        }
        return Value(std::move(out));
      }
      case 9: {
        if (depth > kMaxDepth - 1) return fail("KV3 nested deeper than " + std::to_string(kMaxDepth));
        std::int32_t n = TRY(s.usize());
        Object out;
        out.reserve(room_for(room, n));
        for (std::int32_t i = 0; i < n; ++i) {
          // The key index precedes the type byte in this form, and both share one stream, so
          // swapping the two reads would misread each member.
          Str key = str(TRY(s.i32()));
          std::uint8_t et = TRY(type());
          out.emplace_back(std::move(key), TRY(val(et, depth + 1)));
        }
        return Value(std::move(out));
      }
      // The game's older files also use the fixed-value and 32-bit codes
      // of the newer versions.
      case 10: {
        if (depth > kMaxDepth - 1) return fail("KV3 nested deeper than " + std::to_string(kMaxDepth));
        // One count and one type serve the whole array; the elements carry no type bytes of their
        // own.
        std::int32_t n = TRY(s.usize());
        std::uint8_t et = TRY(type());
        Array out;
        out.reserve(room_for(room, n));
        for (std::int32_t i = 0; i < n; ++i) out.push_back(TRY(val(et, depth + 1)));
        return Value(std::move(out));
      }
      case 11: return Value(std::int64_t{TRY(s.i32())});
      case 12: return Value(std::uint64_t{TRY(s.u32())});
      case 13: return Value(true);
      case 14: return Value(false);
      case 15: return Value(std::int64_t{0});
      case 16: return Value(std::int64_t{1});
      case 17: return Value(0.0);
      case 18: return Value(1.0);
      default: return fail("legacy KV3 type " + std::to_string(t));
    }
  }
  // A type byte with bit 7 set carries a flag byte after it.
  Result<std::uint8_t> type() {
    std::uint8_t t = TRY(s.u8());
    if (t & 0x80) TRY(s.u8());
    return static_cast<std::uint8_t>(t & 0x7F);
  }
  // Follows the same rule as Ctx::string_at: an index outside the table gives the empty string.
  Str str(std::int32_t i) const {
    if (i < 0 || static_cast<std::uint64_t>(i) >= strings.size()) return Ctx::empty_str();
    return strings[i];
  }
};

// The older form's LZSS: 16 control bits per word, each a literal byte or
// a 12-bit offset / 4-bit length back reference.
Result<Bytes> legacy_lzss(Cursor& c, std::uint32_t size) {
  Bytes out;
  out.reserve(std::min<std::uint64_t>(size, kGrowCap));
  while (out.size() < size) {
    std::uint16_t control = TRY(c.u16());
    // Control bits are used from the lowest up. The size test stops at the stated size even when
    // control bits remain unused.
    for (int bit = 0; bit < 16 && out.size() < size; ++bit) {
      if ((control & (1u << bit)) == 0) {
        out.push_back(TRY(c.u8()));
        continue;
      }
      std::uint16_t token = TRY(c.u16());
      // The upper 12 bits count back from the last byte written, with 0 meaning that byte, and the
      // lower 4 bits hold the length less 3. Token 0x0012 gives offset 1 and length 5, so after
      // "ab" it appends "ababa".
      std::size_t offset = token >> 4;
      std::size_t length = (token & 15u) + 3;
      if (offset >= out.size()) return fail("legacy KV3 back reference");
      std::size_t from = out.size() - offset - 1;
      // Copies byte by byte because the source may overlap the bytes being added, as in the
      // example above. It uses indexes since push_back can move the storage.
      for (std::size_t k = 0; k < length; ++k) out.push_back(out[from + k]);
    }
  }
  return out;
}

// Encoding identifiers of the older form as the game writes them.
constexpr std::uint8_t kEncodingBinary[16] = {0x00, 0x05, 0x86, 0x1b, 0xd8, 0xf7, 0xc1, 0x40,
                                              0xad, 0x82, 0x75, 0xa4, 0x82, 0x67, 0xe7, 0x14};
constexpr std::uint8_t kEncodingBlockCompressed[16] = {0x46, 0x1a, 0x79, 0x95, 0xbc, 0x95, 0x6c, 0x4f,
                                                       0xa7, 0x0b, 0x05, 0xbc, 0xa1, 0xb7, 0xdf, 0xd2};
constexpr std::uint8_t kEncodingLz4[16] = {0x8a, 0x34, 0x47, 0x68, 0xa1, 0x63, 0x5c, 0x4f,
                                           0xa1, 0x97, 0x53, 0x80, 0x6f, 0xd9, 0xb1, 0x19};

// Picks the decoder from the 16-byte identifier after the magic, then reads the payload: a string
// count, the strings and the root node. payload may point into own, so own must stay alive until
// the tree is built.
Result<Value> parse_old(ByteView bytes, std::uint64_t limit) {
  Cursor c{bytes, 4};
  ByteView encoding = TRY(c.take(16));
  TRY(c.take(16));
  Bytes own;
  ByteView payload;
  auto is = [&](const std::uint8_t (&id)[16]) { return std::memcmp(encoding.data(), id, 16) == 0; };
  if (is(kEncodingBinary)) {
    // Stored: the payload follows the two identifiers directly.
    payload = bytes.subspan(36);
  } else if (is(kEncodingBlockCompressed)) {
    std::uint32_t size = TRY(c.u32());
    own = TRY(legacy_lzss(c, size));
    payload = own;
  } else if (is(kEncodingLz4)) {
    std::uint32_t size = TRY(c.u32());
    // Input starts at 40: 4 bytes of magic, two 16-byte identifiers and the 4-byte size just read.
    auto out = codec::lz4_block(bytes.subspan(40), size);
    if (!out) return std::unexpected(std::move(out).error().context("legacy KV3 LZ4"));
    if (out->size() != size) return fail("legacy KV3 LZ4 size mismatch");
    own = std::move(*out);
    payload = own;
  } else {
    // For other identifiers the next word is taken as flags: bit 0 selects LZSS with a size word
    // before the data, and with it clear the payload is stored from offset 40. The top bit is
    // refused.
    std::uint32_t flags = TRY(c.u32());
    if (flags & 0x80000000u) return fail("legacy KV3 with unknown flags");
    if (flags & 1u) {
      std::uint32_t size = TRY(c.u32());
      own = TRY(legacy_lzss(c, size));
      payload = own;
    } else {
      payload = bytes.subspan(40);
    }
  }
  Cursor s{payload, 0};
  std::int32_t count = TRY(s.usize());
  auto [table, used] = TRY(read_strings(payload, 4, count));
  // The string count takes the first 4 bytes of the payload and the strings follow, so the root's
  // type byte comes right after the last terminator.
  s.pos = 4 + used;
  const std::uint64_t budget = std::min(limit, sat_add(payload.size(), 65536));
  Legacy reader{s, table, budget, budget};
  std::uint8_t root = TRY(reader.type());
  return reader.val(root, 0);
}

}  // namespace

// Returns 0 for the older form and 1 to 5 for the newer ones, where the first byte is itself the
// version; nullopt means no match or fewer than 4 bytes.
std::optional<int> sniff(ByteView b) {
  if (b.size() < 4) return std::nullopt;
  if (b[0] == 'V' && b[1] == 'K' && b[2] == 'V' && b[3] == 3) return 0;
  if (b[0] >= 1 && b[0] <= 5 && b[1] == '3' && b[2] == 'V' && b[3] == 'K') return b[0];
  return std::nullopt;
}

// Returns an owned buffer of exactly `expected` bytes or an error. Decompressed output of another
// length is refused, because lane and string offsets are computed from the stated size. Method 0
// copies the first `expected` bytes and ignores any surplus.
Result<Bytes> decompress(std::uint32_t method, ByteView src, std::uint64_t expected) {
  switch (method) {
    case 0:
      if (src.size() < expected) return fail("KV3 buffer truncated");
      return Bytes(src.begin(), src.begin() + expected);
    case 1: {
      auto out = codec::lz4_block(src, expected);
      if (!out) return std::unexpected(std::move(out).error().context("KV3 LZ4"));
      if (out->size() != expected) return fail("KV3 LZ4 size mismatch");
      return out;
    }
    case 2: {
      auto out = codec::zstd(src, expected);
      if (!out) return std::unexpected(std::move(out).error().context("KV3 zstd"));
      if (out->size() != expected)
        return fail("KV3 zstd size mismatch (" + std::to_string(out->size()) + " != " +
                    std::to_string(expected) + ")");
      return out;
    }
    default:
      return fail("unknown KV3 compression " + std::to_string(method));
  }
}

// limit caps the number of values in the tree, not bytes; each parser lowers it further according
// to the size of the data.
Result<Value> parse_limited(ByteView bytes, std::uint64_t limit) {
  // Needed before the error path below, which reads 4 bytes to print the magic.
  if (bytes.size() < 4) return fail("KV3 block too short");
  auto v = sniff(bytes);
  if (!v) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08x", le32(bytes.data()));
    return fail(std::string("not a KV3 block (magic ") + hex + ")");
  }
  if (*v == 0) return parse_old(bytes, limit);
  return parse_v(bytes, *v, limit);
}

}  // namespace cs2_assets::kv3
