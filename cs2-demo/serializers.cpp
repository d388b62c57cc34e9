/*
 * Turns the flattened serializer message of a demo into a schema, and reads values from the bit
 * stream by it. Schema::read gathers raw records first, then resolves them: a field's type text is
 * split, a decoder is picked from it, and a serializer's fields are laid out as numbered slots.
 * read_value later follows such a decoder bit by bit, so a wrong choice there shifts whatever
 * follows in the stream. Finished tables are shared between threads through a small list under a
 * mutex, looked up by the raw bytes they were made from.
 */
#include "cs2-demo/serializers.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <mutex>

#include "common/ascii.hpp"

namespace cs2_demo {

namespace {

// Bounds a count taken from type text, since a fixed array adds its count straight to the slots of
// its class. Sixty-four arrays of this length just fill kMaxSlots.
constexpr uint32_t kMaxArray = 16384;
// Slots of one class; far above any real class.
constexpr uint32_t kMaxSlots = uint32_t{1} << 20;

}  // namespace

// Gives the value nearest below v that the step grid can hold, with v outside the range cut to its
// ends. init calls it once the multipliers are set, to learn which special values the grid already
// hits.
float QFloat::quantize(float v) const {
  if (v < low) return low;
  if (v > high) return high;
  // The cast truncates instead of rounding. With a range of 0 to 1 in 8 bits, 0.5 gives 127.5, so
  // step 127 and the value 127/255, about 0.498.
  uint32_t i = static_cast<uint32_t>((v - low) * high_low_mul);
  return low + (high - low) * (static_cast<float>(i) * dec_mul);
}

// Prepares the scale from the field record. The steps build on one another: flags are settled
// first, since they move the ends of the range or widen the bit count, then the multipliers come
// from the adjusted range, and the flags are tested last against the finished grid. A bit count
// outside 1 to 31 means a plain 32-bit float and leaves the range alone. Without limits of its own
// a field gets 0 to 1.
void QFloat::init(int32_t bit_count, std::optional<int32_t> fl, std::optional<float> lo, std::optional<float> hi) {
  if (bit_count <= 0 || bit_count >= 32) {
    noscale = true;
    bits = 32;
    return;
  }
  noscale = false;
  bits = static_cast<unsigned>(bit_count);
  low = lo.value_or(0.0f);
  high = hi.value_or(1.0f);
  flags = static_cast<uint32_t>(fl.value_or(0));
  if (!std::isfinite(low) || !std::isfinite(high)) bad("a quantized float has no finite range");
  // Mutually consistent flags, as the encoder makes them.
  if (flags) {
    // Where zero is itself an end of the range, EncodeZero is folded into the rounding flag of
    // that end, so the later steps have one flag to deal with.
    if ((low == 0.0f && (flags & RoundDown)) || (high == 0.0f && (flags & RoundUp))) flags &= ~EncodeZero;
    if (low == 0.0f && (flags & EncodeZero)) {
      flags |= RoundDown;
      flags &= ~EncodeZero;
    }
    if (high == 0.0f && (flags & EncodeZero)) {
      flags |= RoundUp;
      flags &= ~EncodeZero;
    }
    // Zero lies outside the range here and has no place on the grid.
    if (low > 0.0f || high < 0.0f) flags &= ~EncodeZero;
    // Integer encoding overrides the other three flags, so the test for rounding both ways can
    // fail only without it.
    if (flags & EncodeIntegers) flags &= ~(RoundUp | RoundDown | EncodeZero);
    if ((flags & (RoundDown | RoundUp)) == (RoundDown | RoundUp)) bad("a quantized float rounds both ways");
  }
  // Counted in 64 bits, since bits can be as high as 31 and the arithmetic below goes one past the
  // largest index.
  uint64_t steps = uint64_t{1} << bits;
  // Rounding down gives up the top step, rounding up the bottom one. With 0 to 1024 in 10 bits, a
  // step is 1: rounding down leaves 0 to 1023, rounding up 1 to 1024, and both put the 1024 values
  // exactly 1 apart.
  if (flags & RoundDown) {
    offset = (high - low) / static_cast<float>(steps);
    high -= offset;
  } else if (flags & RoundUp) {
    offset = (high - low) / static_cast<float>(steps);
    low += offset;
  }
  // Widens the range to a power of two and the bit count until there are more steps than whole
  // units. For 0 to 100 in 6 bits the range becomes 128 and the count 8, as 2^7 is not yet above
  // 128. That makes 256 steps of 0.5, and high becomes 127.5. The new bit count is the one to read
  // from the stream.
  if (flags & EncodeIntegers) {
    float delta = high - low;
    if (delta < 1) delta = 1;
    double lg = std::ceil(std::log2(static_cast<double>(delta)));
    // Keeps the shift below in bounds and the bit count at 31 or less. A difference of the ends
    // that overflowed to infinity is refused here too.
    if (lg > 30) bad("a quantized float has too wide a range");
    uint64_t range2 = uint64_t{1} << static_cast<unsigned>(lg);
    unsigned bc = bits;
    while ((uint64_t{1} << bc) <= range2) ++bc;
    if (bc > bits) {
      bits = bc;
      steps = uint64_t{1} << bits;
    }
    offset = static_cast<float>(range2) / static_cast<float>(steps);
    high = low + static_cast<float>(range2) - offset;
  }
  // Multipliers.
  float range = high - low;
  // The largest index that fits in the bits, 255 for 8 bits.
  uint32_t hi_v = bits == 32 ? 0xFFFFFFFE : static_cast<uint32_t>((uint64_t{1} << bits) - 1);
  // An empty range would divide by zero, so the index itself serves as the multiplier.
  float high_mul = std::fabs(range) <= 0.0f ? static_cast<float>(hi_v) : static_cast<float>(hi_v) / range;
  // Float rounding can lift the product just above the largest index, which would then no longer
  // fit in the bits. The multiplier is shrunk by growing amounts until the product fits; if none
  // does, the last factor stays.
  if (high_mul * range > static_cast<float>(hi_v) || static_cast<double>(high_mul * range) > static_cast<double>(hi_v)) {
    for (float mult : {0.9999f, 0.99f, 0.9f, 0.8f, 0.7f}) {
      high_mul = static_cast<float>(hi_v) / range * mult;
      if (high_mul * range > static_cast<float>(hi_v) || static_cast<double>(high_mul * range) > static_cast<double>(hi_v))
        continue;
      break;
    }
  }
  high_low_mul = high_mul;
  // Divides by the largest index, not the number of steps, so that this index lands on high. At
  // least one bit means steps is 2 or more, and the divisor is not zero.
  dec_mul = 1.0f / static_cast<float>(steps - 1);
  // Also stops a range so wide that it overflowed to infinity, as its multiplier comes out as 0.
  if (high_low_mul == 0.0f || !std::isfinite(high_low_mul)) bad("a quantized float has no scale");
  // A flag stays only if the grid misses the value it stands for. Index 0 gives back low itself,
  // for instance, so RoundDown is dropped then. These tests need both multipliers and must stay
  // after them.
  if ((flags & RoundDown) && quantize(low) == low) flags &= ~RoundDown;
  if ((flags & RoundUp) && quantize(high) == high) flags &= ~RoundUp;
  if ((flags & EncodeZero) && quantize(0.0f) == 0.0f) flags &= ~EncodeZero;
}


namespace {

// A type's text in parts, as views into the text given. has_count tells an array of length 0 from
// a type with no brackets.
struct TypeDecl {
  std::string_view base, generic;
  bool pointer = false;
  uint32_t count = 0;
  bool has_count = false;
};

// Splits a type from left to right: base, generic part, star, array size. "A< B >*[4]" gives base
// "A", generic "B", pointer set and count 4. Text after the closing square bracket is ignored.
TypeDecl parse_type(std::string_view t) {
  TypeDecl d;
  size_t i = t.find_first_of("<[*");
  d.base = common::ascii_trim(t.substr(0, i));
  if (i == std::string_view::npos) return d;
  std::string_view rest = t.substr(i);
  if (rest.front() == '<') {
    // The last bracket is taken so that nested generics stay whole: "A< B< C > >" gives "B< C >",
    // which parse_type can split again.
    size_t close = rest.rfind('>');
    if (close == std::string_view::npos) bad("a field type has no closing bracket");
    d.generic = common::ascii_trim(rest.substr(1, close - 1));
    rest = rest.substr(close + 1);
  }
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  if (!rest.empty() && rest.front() == '*') {
    d.pointer = true;
    rest.remove_prefix(1);
  }
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  if (!rest.empty() && rest.front() == '[') {
    size_t close = rest.find(']');
    if (close == std::string_view::npos) bad("a field type has no closing bracket");
    std::string_view num = rest.substr(1, close - 1);
    uint32_t c = 0;
    auto r = std::from_chars(num.data(), num.data() + num.size(), c);
    // The number must fill the brackets; "4x" or an empty pair is not a count and falls to the
    // names below.
    if (r.ec != std::errc() || r.ptr != num.data() + num.size()) {
      // Named sizes the game uses.
      if (num == "MAX_ITEM_STOCKS") c = 8;
      else if (num == "MAX_ABILITY_DRAFT_ABILITIES") c = 48;
      else bad("a field type has an unknown array size");
    }
    if (c > kMaxArray) bad("a fixed array is too long");
    d.count = c;
    d.has_count = true;
  }
  return d;
}

bool is_float_type(std::string_view b) { return b == "float32" || b == "CNetworkedQuantizedFloat" || b == "GameTime_t"; }

// Picks the form of one float. A named encoder wins over the bit count, except for
// CNetworkedQuantizedFloat, where the encoder is ignored. Otherwise 1 to 31 bits mean a quantized
// float, and a missing count, 0 or 32 a raw one.
Decoder float_decoder(std::string_view base, std::string_view encoder, std::optional<int32_t> bit_count,
                      std::optional<int32_t> flags, std::optional<float> lo, std::optional<float> hi) {
  Decoder d;
  if (base != "CNetworkedQuantizedFloat") {
    if (encoder == "coord") {
      d.kind = Dec::Coord;
      return d;
    }
    if (encoder == "simtime") {
      d.kind = Dec::SimTime;
      return d;
    }
    if (encoder == "runetime") {
      d.kind = Dec::RuneTime;
      return d;
    }
  }
  int32_t bc = bit_count.value_or(0);
  if (bc <= 0 || bc >= 32) {
    d.kind = Dec::F32;
    return d;
  }
  d.kind = Dec::QFloat;
  d.q.init(bc, flags, lo, hi);
  return d;
}

// Maps a base type and its encoder to the way its bits are read. A type not named here falls
// through to an unsigned 32-bit varint, so a new type with another wire form must be added or it
// will misalign the stream.
Decoder decoder_for(std::string_view base, std::string_view encoder, std::optional<int32_t> bit_count,
                    std::optional<int32_t> flags, std::optional<float> lo, std::optional<float> hi) {
  Decoder d;
  if (is_float_type(base)) return float_decoder(base, encoder, bit_count, flags, lo, hi);
  if (base == "Vector" || base == "Vector2D" || base == "Vector4D" || base == "Quaternion" || base == "VectorWS") {
    uint8_t n = base == "Vector2D" ? 2 : (base == "Vector4D" || base == "Quaternion") ? 4 : 3;
    if (n == 3 && encoder == "normal") {
      d.kind = Dec::Normal3;
      d.n = 3;
      return d;
    }
    // Passed as "float32" so that the named encoders apply to the components too.
    Decoder inner = float_decoder("float32", encoder, bit_count, flags, lo, hi);
    // The whole inner decoder is copied, because read_value needs its quantizer for the
    // components; its kind moves to elem before Vec replaces it.
    d = inner;
    d.elem = inner.kind;
    d.kind = Dec::Vec;
    d.n = n;
    return d;
  }
  if (base == "CTransform") {
    // A position and an orientation, seven floats of the field's own form.
    Decoder inner = float_decoder("float32", encoder, bit_count, flags, lo, hi);
    d = inner;
    d.elem = inner.kind;
    d.kind = Dec::Transform;
    d.n = 7;
    return d;
  }
  if (base == "QAngle") {
    d.n = 3;
    if (encoder == "qangle_pitch_yaw") {
      d.kind = Dec::QAnglePitchYaw;
      d.bits = static_cast<unsigned>(std::clamp(bit_count.value_or(32), 1, 32));
    } else if (encoder == "qangle_precise") {
      // The bit count is ignored: read_value uses a fixed 20 bits per angle for this kind.
      d.kind = Dec::QAnglePrecise;
    } else if (bit_count && *bit_count != 0) {
      d.kind = Dec::QAngleBits;
      d.bits = static_cast<unsigned>(std::clamp(*bit_count, 1, 32));
    } else {
      d.kind = Dec::QAngleCoord;
    }
    return d;
  }
  // The narrower signed integers share the 32-bit form, since a varint does not depend on the
  // declared width. Only the 64-bit unsigned group looks at the encoder, for "fixed64".
  if (base == "bool") d.kind = Dec::Bool;
  else if (base == "int8" || base == "int16" || base == "int32") d.kind = Dec::S32;
  else if (base == "int64") d.kind = Dec::S64;
  else if (base == "uint64" || base == "CStrongHandle" || base == "HeroFacetKey_t") d.kind = encoder == "fixed64" ? Dec::Fixed64 : Dec::U64;
  else if (base == "CUtlBinaryBlock") d.kind = Dec::Blob;
  else if (base == "char" || base == "CUtlString" || base == "CUtlSymbolLarge" || base == "CGlobalSymbol")
    d.kind = Dec::Str;
  else d.kind = Dec::U32;
  return d;
}

// A repeated integer field, packed or not.
void repeated_int(ProtoReader& q, std::vector<int32_t>& out) {
  // Wire type 2 is a length-delimited run of varints; any other holds a single value, and the
  // caller comes back for the next.
  if (q.wire() == 2) {
    ProtoReader run(q.bytes());
    while (!run.done()) out.push_back(static_cast<int32_t>(run.varint()));
  } else {
    out.push_back(static_cast<int32_t>(q.int_value()));
  }
}

// Fields of ProtoFlattenedSerializerField_t.
struct RawField {
  // Indexes start at -1 for "not given", since 0 is a valid symbol. The bit count, flags and
  // limits are optional because a given 0 differs from none.
  int32_t type = -1, name = -1, serializer = -1, serializer_version = 0, send_node = -1, encoder = -1;
  std::optional<int32_t> bit_count, flags;
  std::optional<float> low, high;
  std::vector<std::pair<int32_t, int32_t>> polymorphic;
};

// A negative index yields empty text, which callers treat as absent; one past the table is
// refused.
std::string_view symbol(const std::vector<std::string_view>& symbols, int32_t i) {
  if (i < 0) return {};
  if (static_cast<size_t>(i) >= symbols.size()) bad("a serializer names a missing symbol");
  return symbols[static_cast<size_t>(i)];
}

// Lays out one serializer's slots from its fields, whose tables are laid
// out already (serializers refer only to those given before them), into
// its entries.
void lay_out_with(const Blocks<Field>& fields, const std::vector<Serializer>& sers, std::span<const int> field_ids,
                  Serializer& s) {
  // Kept in 64 bits so that one large addition cannot wrap before the limit is tested.
  uint64_t at = 0;
  s.entries.clear();
  s.entries.reserve(field_ids.size());
  for (int fi : field_ids) {
    const Field& f = fields[static_cast<size_t>(fi)];
    // The entry points at the decoder inside `fields`, so a field must keep its address for as
    // long as entries are in use.
    s.entries.push_back(FieldEntry{&f.dec, static_cast<uint32_t>(at), f.count, f.serializer, fi, f.model,
                                   f.dec.kind == Dec::Str || f.dec.kind == Dec::Blob, !f.polymorphic.empty(),
                                   static_cast<int16_t>(fixed_width(f.dec))});
    // A simple field, an array of 4, a table of 3 slots and a vector start at 0, 1, 5 and 9, for
    // 10 slots in all. A nested table takes one slot more than its own, for its presence.
    switch (f.model) {
      case Model::Simple: at += 1; break;
      case Model::FixedArray: at += f.count; break;
      case Model::FixedTable: at += 1 + uint64_t{sers[static_cast<size_t>(f.serializer)].slots}; break;
      case Model::VarArray:
      case Model::VarTable: at += 1; break;  // the length; elements are kept apart
    }
    // Tested inside the loop, as tables nested in tables can multiply the count at each level. It
    // also keeps the total within 32 bits.
    if (at > kMaxSlots) bad("a class has more fields than any demo's");
  }
  s.slots = static_cast<uint32_t>(at);
}

}  // namespace

// Collects the whole message before resolving anything, so symbols and fields may come after the
// serializers that use them. Names are copied into `text`, so `data` need only live until the call
// ends.
void Schema::read(std::span<const uint8_t> data) {
  std::vector<std::string_view> symbols;  // views into `data`
  std::vector<RawField> raw;
  struct RawSer {
    int32_t name = -1, version = 0;
    size_t first = 0, count = 0;  // in ser_fields
  };
  std::vector<RawSer> sers;
  std::vector<int32_t> ser_fields;  // every serializer's field list, one after another
  {
    // Counted first, so that each list is made once at its size.
    size_t counts[4] = {};
    ProtoReader c(data);
    while (c.next()) {
      if (c.field() < 4 && c.wire() == 2) ++counts[c.field()];
      c.skip();
    }
    sers.reserve(counts[1]);
    symbols.reserve(counts[2]);
    raw.reserve(counts[3]);
  }
  ProtoReader p(data);
  while (p.next()) {
    if (p.field() == 1 && p.wire() == 2) {
      RawSer s;
      // The serializer's fields are the slice of ser_fields from here, whose length is known once
      // its message is read.
      s.first = ser_fields.size();
      ProtoReader q(p.bytes());
      while (q.next()) {
        if (q.field() == 1) s.name = static_cast<int32_t>(q.int_value());
        else if (q.field() == 2) s.version = static_cast<int32_t>(q.int_value());
        else if (q.field() == 3) repeated_int(q, ser_fields);
        else q.skip();
      }
      s.count = ser_fields.size() - s.first;
      sers.push_back(s);
    } else if (p.field() == 2 && p.wire() == 2) {
      symbols.emplace_back(p.string());
    } else if (p.field() == 3 && p.wire() == 2) {
      RawField f;
      ProtoReader q(p.bytes());
      while (q.next()) {
        switch (q.field()) {
          case 1: f.type = static_cast<int32_t>(q.int_value()); break;
          case 2: f.name = static_cast<int32_t>(q.int_value()); break;
          case 3: f.bit_count = static_cast<int32_t>(q.int_value()); break;
          case 4: f.low = q.float_value(); break;
          case 5: f.high = q.float_value(); break;
          case 6: f.flags = static_cast<int32_t>(q.int_value()); break;
          case 7: f.serializer = static_cast<int32_t>(q.int_value()); break;
          case 8: f.serializer_version = static_cast<int32_t>(q.int_value()); break;
          case 9: f.send_node = static_cast<int32_t>(q.int_value()); break;
          case 10: f.encoder = static_cast<int32_t>(q.int_value()); break;
          case 11: {
            if (q.wire() != 2) {
              q.skip();
              break;
            }
            ProtoReader m(q.bytes());
            int32_t name = -1, version = 0;
            while (m.next()) {
              if (m.field() == 1) name = static_cast<int32_t>(m.int_value());
              else if (m.field() == 2) version = static_cast<int32_t>(m.int_value());
              else m.skip();
            }
            f.polymorphic.emplace_back(name, version);
            break;
          }
          default: q.skip();
        }
      }
      raw.push_back(std::move(f));
    } else {
      p.skip();
    }
  }

  char* text_at = nullptr;
  size_t text_left = 0;
  // Joins up to three parts in a character block owned by `text` and returns a view of the result.
  // Blocks are not resized, so earlier views stay valid as more are added. A text that does not
  // fit starts a new block, of 32 KiB or its own size if larger, and the rest of the old one is
  // left unused.
  auto keep = [&](std::string_view a, std::string_view b = {}, std::string_view c = {}) {
    size_t n = a.size() + b.size() + c.size();
    if (n > text_left) {
      size_t size = std::max<size_t>(n, size_t{32} << 10);
      text.push_back(std::make_unique_for_overwrite<char[]>(size));
      text_at = text.back().get();
      text_left = size;
    }
    char* at = text_at;
    for (std::string_view part : {a, b, c}) {
      std::copy(part.begin(), part.end(), text_at);
      text_at += part.size();
    }
    text_left -= n;
    return std::string_view(at, n);
  };

  // Serializers refer to fields, and fields to serializers listed before them.
  fields.clear();
  serializers.clear();
  by_name.clear();
  text.clear();
  by_name.reserve(sers.size());
  std::map<std::pair<std::string_view, int32_t>, int> by_name_version;
  auto ser_key = [](std::string_view n, int32_t v) { return std::make_pair(n, v); };
  // Maps a raw field's index to its place in `fields`, -1 until made. Serializers that share a
  // field thus share one Field, resolved at its first use.
  std::vector<int> field_made(raw.size(), -1);
  serializers.reserve(sers.size());
  std::vector<int> made;  // one serializer's fields
  for (const auto& rs : sers) {
    Serializer s;
    s.name = keep(symbol(symbols, rs.name));
    s.version = rs.version;
    made.clear();
    for (size_t k = 0; k < rs.count; ++k) {
      int32_t fi = ser_fields[rs.first + k];
      if (fi < 0 || static_cast<size_t>(fi) >= raw.size()) bad("a serializer names a missing field");
      if (field_made[static_cast<size_t>(fi)] < 0) {
        const RawField& rf = raw[static_cast<size_t>(fi)];
        Field f;
        std::string_view type = symbol(symbols, rf.type);
        std::string_view var = symbol(symbols, rf.name);
        // Embedded structs are flattened: their members carry the path in the send node.
        std::string_view node = symbol(symbols, rf.send_node);
        // An empty node or "(root)" means the name stands alone; node "a.b" with name "c" gives
        // "a.b.c".
        if (node.empty() || node == "(root)") {
          f.name = keep(var);
        } else {
          f.name = keep(node, ".", var);
        }
        std::string_view encoder = symbol(symbols, rf.encoder);
        // These two are sent as tick counts whatever the field record says.
        if (var == "m_flSimulationTime" || var == "m_flAnimTime") encoder = "simtime";
        if (rf.serializer >= 0) {
          auto it = by_name_version.find(ser_key(symbol(symbols, rf.serializer), rf.serializer_version));
          // A serializer is entered in the map only after its own fields are made, so one that
          // refers to itself or to a later one ends here. This rules out cycles and means the
          // nested slot count is final.
          if (it == by_name_version.end()) bad("a field names a serializer not yet given");
          f.serializer = it->second;
        }
        for (const auto& [pn, pv] : rf.polymorphic) {
          auto it = by_name_version.find(ser_key(symbol(symbols, pn), pv));
          // An unknown type is kept as -1 instead of dropped, so the others keep their positions
          // in the list.
          f.polymorphic.push_back(it == by_name_version.end() ? -1 : it->second);
        }
        TypeDecl t = parse_type(type);
        if (f.serializer >= 0) {
          // Vectors of structs carry a length; any other struct is a pointer
          // with a presence bit (also when its type has no star).
          bool vec = t.base == "CUtlVector" || t.base == "CNetworkUtlVectorBase" || t.base == "CUtlVectorEmbeddedNetworkVar";
          f.model = vec ? Model::VarTable : Model::FixedTable;
        } else if (t.has_count && t.base != "char") {
          // A char array does not come here: "char[128]" is a simple field read as one string,
          // while "int32[4]" takes four slots.
          f.model = Model::FixedArray;
          f.count = t.count;
          f.dec = decoder_for(t.base, encoder, rf.bit_count, rf.flags, rf.low, rf.high);
        } else if (t.base == "CUtlVector" || t.base == "CNetworkUtlVectorBase") {
          f.model = Model::VarArray;
          // The decoder is that of one element, taken from the generic part: a vector of "float32"
          // gets the decoder of float32.
          TypeDecl inner = parse_type(t.generic);
          f.dec = decoder_for(inner.base, encoder, rf.bit_count, rf.flags, rf.low, rf.high);
        } else {
          f.model = Model::Simple;
          f.dec = decoder_for(t.base, encoder, rf.bit_count, rf.flags, rf.low, rf.high);
        }
        field_made[static_cast<size_t>(fi)] = static_cast<int>(fields.size());
        fields.push_back(std::move(f));
      }
      made.push_back(field_made[static_cast<size_t>(fi)]);
    }
    int id = static_cast<int>(serializers.size());
    // A repeated name and version replaces the earlier entry for the fields that follow.
    by_name_version[ser_key(symbol(symbols, rs.name), s.version)] = id;
    by_name.emplace_back(s.name, id);
    // Must precede the push, which moves `s` away; the tables it refers to are already in the
    // list.
    lay_out_with(fields, serializers, made, s);
    serializers.push_back(std::move(s));
  }
  // Stable, so versions of one name stay in the order the message gave them.
  std::stable_sort(by_name.begin(), by_name.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

namespace {

// Schemas of a few builds: a program reads the demos of one build or two,
// and each schema takes a few MiB.
constexpr size_t kKeptSendTables = 4;

// The mutex guards `recent`. Its entries are shared, so dropping one does not destroy tables a
// caller still holds.
struct KnownSendTables {
  std::mutex mutex;
  std::vector<std::shared_ptr<const SendTables>> recent;  // the most recently used last
};

KnownSendTables& known() {
  static KnownSendTables k;
  return k;
}

}  // namespace

// Finds tables made from the same bytes and moves them to the end as most recently used. A null
// result means the caller has to build them, which happens outside this lock.
std::shared_ptr<const SendTables> known_send_tables(std::span<const uint8_t> raw, bool compressed) {
  KnownSendTables& k = known();
  std::lock_guard lock(k.mutex);
  for (auto it = k.recent.begin(); it != k.recent.end(); ++it) {
    const SendTables& t = **it;
    // The sizes are compared first, as std::equal reads as many bytes of the key as raw has.
    if (t.compressed != compressed || t.key.size() != raw.size() || !std::equal(raw.begin(), raw.end(), t.key.begin()))
      continue;
    // Copied before the erase, which ends the iterator and drops the list's own reference.
    auto hit = *it;
    k.recent.erase(it);
    k.recent.push_back(hit);
    return hit;
  }
  return nullptr;
}

// Adds finished tables unless an equal set is there, since two threads may both have missed and
// built the same one. After A, B, C, D with B used again the order is A, C, D, B, and a new set
// pushes out A.
void keep_send_tables(std::shared_ptr<const SendTables> made) {
  KnownSendTables& k = known();
  std::lock_guard lock(k.mutex);
  for (const auto& t : k.recent)
    if (t->compressed == made->compressed && t->key == made->key) return;  // another thread's, the same
  if (k.recent.size() >= kKeptSendTables) k.recent.erase(k.recent.begin());
  k.recent.push_back(std::move(made));
}

// Reads one value and returns which part of the output holds it: a number or float in `c`,
// components in c.v with their count in `n`, or characters in `text`, which other kinds leave as
// it was. It must consume exactly the value's bits, or the next field starts in the wrong place.
CellKind read_value(BitReader& r, const Decoder& d, Cell& c, std::string& text, uint8_t& n) {
  auto float_of = [&](Dec k) -> float {
    switch (k) {
      case Dec::Coord: return r.coord();
      // Ticks of a thirtieth of a second: 90 gives about 3.
      case Dec::SimTime: return static_cast<float>(r.varu32()) * (1.0f / 30.0f);
      case Dec::RuneTime: return static_cast<float>(r.bits(4));
      case Dec::QFloat: return d.q.decode(r);
      default: return r.f32();
    }
  };
  n = 0;
  // Components the stream leaves out keep what a fresh Cell holds, so no value from an earlier
  // read shows through.
  c = Cell{};
  switch (d.kind) {
    case Dec::Bool: c.n.i = r.bit(); return CellKind::Bool;
    case Dec::U32: c.n.u = r.varu32(); return CellKind::U32;
    case Dec::S32: c.n.i = r.vars32(); return CellKind::I32;
    case Dec::U64: c.n.u = r.varu64(); return CellKind::U64;
    case Dec::S64: c.n.i = r.vars64(); return CellKind::I64;
    case Dec::Fixed64: c.n.u = r.bits64(); return CellKind::U64;
    case Dec::F32: case Dec::Coord: case Dec::SimTime: case Dec::RuneTime: case Dec::QFloat:
      c.v[0] = float_of(d.kind);
      return CellKind::F32;
    case Dec::Str: r.cstring_into(text); return CellKind::Str;
    case Dec::Vec:
      n = d.n;
      for (uint8_t k = 0; k < d.n; ++k) c.v[k] = float_of(d.elem);
      return CellKind::Vec;
    case Dec::Transform: {
      // The position is kept; the orientation is read past.
      n = 3;
      // All seven are read though three are kept; stopping early would leave four floats for the
      // next field to misread.
      for (uint8_t k = 0; k < 7; ++k) {
        float x = float_of(d.elem);
        if (k < 3) c.v[k] = x;
      }
      return CellKind::Vec;
    }
    case Dec::Normal3: {
      n = 3;
      // Both presence bits come before either component.
      bool has_x = r.bit(), has_y = r.bit();
      if (has_x) c.v[0] = r.normal();
      if (has_y) c.v[1] = r.normal();
      bool neg_z = r.bit();
      // Only the sign of z is sent; its size follows from unit length, so x 0.6 and y 0 give 0.8.
      // Rounding can bring the sum to 1 or above, where z is 0 rather than the root of a negative
      // number.
      float sum = c.v[0] * c.v[0] + c.v[1] * c.v[1];
      c.v[2] = sum < 1.0f ? std::sqrt(1.0f - sum) : 0.0f;
      if (neg_z) c.v[2] = -c.v[2];
      return CellKind::Vec;
    }
    // Two angles are sent; the third stays as reset.
    case Dec::QAnglePitchYaw:
      n = 3;
      c.v[0] = r.angle(d.bits);
      c.v[1] = r.angle(d.bits);
      return CellKind::Vec;
    case Dec::QAngleBits:
      n = 3;
      for (int k = 0; k < 3; ++k) c.v[k] = r.angle(d.bits);
      return CellKind::Vec;
    case Dec::QAngleCoord: {
      n = 3;
      // The three presence bits stand together ahead of the angles, so they cannot be read one by
      // one with their values.
      bool x = r.bit(), y = r.bit(), z = r.bit();
      if (x) c.v[0] = r.coord();
      if (y) c.v[1] = r.coord();
      if (z) c.v[2] = r.coord();
      return CellKind::Vec;
    }
    case Dec::QAnglePrecise: {
      n = 3;
      bool x = r.bit(), y = r.bit(), z = r.bit();
      if (x) c.v[0] = r.angle(20);
      if (y) c.v[1] = r.angle(20);
      if (z) c.v[2] = r.angle(20);
      return CellKind::Vec;
    }
    case Dec::Blob: {
      // A length in bytes, then the bytes.
      uint32_t len = r.varu32();
      // Tests the claimed length against the bits left before the loop, so a false length does not
      // grow the text. The product is taken as size_t, since 32 bits could wrap.
      if (size_t{len} * 8 > r.remaining()) bad("a binary block runs past its message");
      text.clear();
      for (uint32_t k = 0; k < len; ++k) text.push_back(static_cast<char>(r.bits(8)));
      return CellKind::Str;
    }
    case Dec::PolyPointer:
      // Presence, then which of the polymorphic types it holds.
      c.n.i = r.bit();
      c.n.u = c.n.i ? r.ubitvar() : 0;
      return CellKind::Bool;
  }
  return CellKind::Absent;
}

// Moves past a value by decoding it, as a varint or string shows its length only when read. A
// quantized float goes straight to its decoder without a Cell; for text, `scratch` is overwritten.
void skip_other(BitReader& r, const Decoder& d, std::string& scratch) {
  if (d.kind == Dec::QFloat) {
    d.q.decode(r);
    return;
  }
  Cell c;
  uint8_t n = 0;
  read_value(r, d, c, scratch, n);
}

}  // namespace cs2_demo
