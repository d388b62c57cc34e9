#include "cs2-demo/parser.hpp"

#include <snappy.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_map>

#include "cs2-demo/bits.hpp"

namespace cs2_demo {

namespace {

// Bounds on what one demo may ask of the parser.
constexpr size_t kMaxUnpacked = size_t{256} << 20;
constexpr int kMaxDepth = 7;
constexpr uint32_t kMaxArray = 16384;
constexpr size_t kMaxEntities = 1 << 14;
constexpr size_t kMaxFieldPaths = 1 << 16;
// Property values held across all entities; far above any real match.
constexpr size_t kMaxStateValues = size_t{4} << 20;

std::string unsnappy(std::span<const uint8_t> in) {
  size_t n = 0;
  auto* p = reinterpret_cast<const char*>(in.data());
  if (!snappy::GetUncompressedLength(p, in.size(), &n)) bad("a snappy block does not decode");
  if (n > kMaxUnpacked) bad("a snappy block unpacks too large");
  std::string out;
  if (!snappy::Uncompress(p, in.size(), &out)) bad("a snappy block does not decode");
  return out;
}

std::span<const uint8_t> span_of(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// ------------------------------------------------------------ serializers

struct QFloat {
  unsigned bits = 32;
  float low = 0, high = 1, offset = 0, high_low_mul = 0, dec_mul = 0;
  uint32_t flags = 0;
  bool noscale = true;

  static constexpr uint32_t RoundDown = 1, RoundUp = 2, EncodeZero = 4, EncodeIntegers = 8;

  float quantize(float v) const {
    if (v < low) return low;
    if (v > high) return high;
    uint32_t i = static_cast<uint32_t>((v - low) * high_low_mul);
    return low + (high - low) * (static_cast<float>(i) * dec_mul);
  }

  void init(int32_t bit_count, std::optional<int32_t> fl, std::optional<float> lo, std::optional<float> hi) {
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
      if ((low == 0.0f && (flags & RoundDown)) || (high == 0.0f && (flags & RoundUp))) flags &= ~EncodeZero;
      if (low == 0.0f && (flags & EncodeZero)) {
        flags |= RoundDown;
        flags &= ~EncodeZero;
      }
      if (high == 0.0f && (flags & EncodeZero)) {
        flags |= RoundUp;
        flags &= ~EncodeZero;
      }
      if (low > 0.0f || high < 0.0f) flags &= ~EncodeZero;
      if (flags & EncodeIntegers) flags &= ~(RoundUp | RoundDown | EncodeZero);
      if ((flags & (RoundDown | RoundUp)) == (RoundDown | RoundUp)) bad("a quantized float rounds both ways");
    }
    uint64_t steps = uint64_t{1} << bits;
    if (flags & RoundDown) {
      offset = (high - low) / static_cast<float>(steps);
      high -= offset;
    } else if (flags & RoundUp) {
      offset = (high - low) / static_cast<float>(steps);
      low += offset;
    }
    if (flags & EncodeIntegers) {
      float delta = high - low;
      if (delta < 1) delta = 1;
      double lg = std::ceil(std::log2(static_cast<double>(delta)));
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
    uint32_t hi_v = bits == 32 ? 0xFFFFFFFE : static_cast<uint32_t>((uint64_t{1} << bits) - 1);
    float high_mul = std::fabs(range) <= 0.0f ? static_cast<float>(hi_v) : static_cast<float>(hi_v) / range;
    if (high_mul * range > static_cast<float>(hi_v) || static_cast<double>(high_mul * range) > static_cast<double>(hi_v)) {
      for (float mult : {0.9999f, 0.99f, 0.9f, 0.8f, 0.7f}) {
        high_mul = static_cast<float>(hi_v) / range * mult;
        if (high_mul * range > static_cast<float>(hi_v) || static_cast<double>(high_mul * range) > static_cast<double>(hi_v))
          continue;
        break;
      }
    }
    high_low_mul = high_mul;
    dec_mul = 1.0f / static_cast<float>(steps - 1);
    if (high_low_mul == 0.0f || !std::isfinite(high_low_mul)) bad("a quantized float has no scale");
    if ((flags & RoundDown) && quantize(low) == low) flags &= ~RoundDown;
    if ((flags & RoundUp) && quantize(high) == high) flags &= ~RoundUp;
    if ((flags & EncodeZero) && quantize(0.0f) == 0.0f) flags &= ~EncodeZero;
  }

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
  Vec, Normal3, QAngleBits, QAnglePitchYaw, QAngleCoord, QAnglePrecise, PolyPointer, Blob
};

struct Decoder {
  Dec kind = Dec::U32;
  Dec elem = Dec::F32;  // the float form of Vec components
  uint8_t n = 0;        // Vec components
  unsigned bits = 0;    // QAngle bits
  QFloat q;
};

enum class Model : uint8_t { Simple, FixedArray, FixedTable, VarArray, VarTable };

struct Field {
  std::string name;  // full name within its serializer
  std::string type;
  std::string encoder;
  Model model = Model::Simple;
  Decoder dec;  // value, array element or vector child
  int serializer = -1;
  uint32_t count = 0;  // fixed arrays
  std::vector<int> polymorphic;  // serializers a polymorphic pointer may take
};

struct Serializer {
  std::string name;
  int32_t version = 0;
  std::vector<int> fields;
};

struct TypeDecl {
  std::string base, generic;
  bool pointer = false;
  uint32_t count = 0;
  bool has_count = false;
};

std::string trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

TypeDecl parse_type(std::string_view t) {
  TypeDecl d;
  size_t i = t.find_first_of("<[*");
  d.base = trim(t.substr(0, i));
  if (i == std::string_view::npos) return d;
  std::string_view rest = t.substr(i);
  if (rest.front() == '<') {
    size_t close = rest.rfind('>');
    if (close == std::string_view::npos) bad("a field type has no closing bracket");
    d.generic = trim(rest.substr(1, close - 1));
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

bool is_float_type(const std::string& b) { return b == "float32" || b == "CNetworkedQuantizedFloat" || b == "GameTime_t"; }

Decoder float_decoder(const std::string& base, const std::string& encoder, std::optional<int32_t> bit_count,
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

Decoder decoder_for(const std::string& base, const std::string& encoder, std::optional<int32_t> bit_count,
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
    Decoder inner = float_decoder("float32", encoder, bit_count, flags, lo, hi);
    d = inner;
    d.elem = inner.kind;
    d.kind = Dec::Vec;
    d.n = n;
    return d;
  }
  if (base == "QAngle") {
    d.n = 3;
    if (encoder == "qangle_pitch_yaw") {
      d.kind = Dec::QAnglePitchYaw;
      d.bits = static_cast<unsigned>(std::clamp(bit_count.value_or(32), 1, 32));
    } else if (encoder == "qangle_precise") {
      d.kind = Dec::QAnglePrecise;
    } else if (bit_count && *bit_count != 0) {
      d.kind = Dec::QAngleBits;
      d.bits = static_cast<unsigned>(std::clamp(*bit_count, 1, 32));
    } else {
      d.kind = Dec::QAngleCoord;
    }
    return d;
  }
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

Value read_value(BitReader& r, const Decoder& d) {
  Value v;
  auto float_of = [&](Dec k) -> float {
    switch (k) {
      case Dec::Coord: return r.coord();
      case Dec::SimTime: return static_cast<float>(r.varu32()) * (1.0f / 30.0f);
      case Dec::RuneTime: return static_cast<float>(r.bits(4));
      case Dec::QFloat: return d.q.decode(r);
      default: return r.f32();
    }
  };
  switch (d.kind) {
    case Dec::Bool: v.kind = Value::Kind::Bool; v.i = r.bit(); break;
    case Dec::U32: v.kind = Value::Kind::U32; v.u = r.varu32(); break;
    case Dec::S32: v.kind = Value::Kind::I32; v.i = r.vars32(); break;
    case Dec::U64: v.kind = Value::Kind::U64; v.u = r.varu64(); break;
    case Dec::S64: v.kind = Value::Kind::I64; v.i = r.vars64(); break;
    case Dec::Fixed64: v.kind = Value::Kind::U64; v.u = r.bits64(); break;
    case Dec::F32: case Dec::Coord: case Dec::SimTime: case Dec::RuneTime: case Dec::QFloat:
      v.kind = Value::Kind::F32;
      v.f = float_of(d.kind);
      break;
    case Dec::Str: v.kind = Value::Kind::Str; v.s = r.cstring(); break;
    case Dec::Vec:
      v.kind = Value::Kind::Vec;
      v.n = d.n;
      for (uint8_t k = 0; k < d.n; ++k) v.v[k] = float_of(d.elem);
      break;
    case Dec::Normal3: {
      v.kind = Value::Kind::Vec;
      v.n = 3;
      bool has_x = r.bit(), has_y = r.bit();
      if (has_x) v.v[0] = r.normal();
      if (has_y) v.v[1] = r.normal();
      bool neg_z = r.bit();
      float sum = v.v[0] * v.v[0] + v.v[1] * v.v[1];
      v.v[2] = sum < 1.0f ? std::sqrt(1.0f - sum) : 0.0f;
      if (neg_z) v.v[2] = -v.v[2];
      break;
    }
    case Dec::QAnglePitchYaw:
      v.kind = Value::Kind::Vec;
      v.n = 3;
      v.v[0] = r.angle(d.bits);
      v.v[1] = r.angle(d.bits);
      break;
    case Dec::QAngleBits:
      v.kind = Value::Kind::Vec;
      v.n = 3;
      for (int k = 0; k < 3; ++k) v.v[k] = r.angle(d.bits);
      break;
    case Dec::QAngleCoord: {
      v.kind = Value::Kind::Vec;
      v.n = 3;
      bool x = r.bit(), y = r.bit(), z = r.bit();
      if (x) v.v[0] = r.coord();
      if (y) v.v[1] = r.coord();
      if (z) v.v[2] = r.coord();
      break;
    }
    case Dec::Blob: {
      // A length in bytes, then the bytes.
      uint32_t n = r.varu32();
      if (size_t{n} * 8 > r.remaining()) bad("a binary block runs past its message");
      v.kind = Value::Kind::Str;
      v.s = r.bytes_of_bits(size_t{n} * 8);
      break;
    }
    case Dec::PolyPointer:
      // Presence, then which of the polymorphic types it holds.
      v.kind = Value::Kind::Bool;
      v.i = r.bit();
      if (v.i) v.u = r.ubitvar();
      break;
    case Dec::QAnglePrecise: {
      v.kind = Value::Kind::Vec;
      v.n = 3;
      bool x = r.bit(), y = r.bit(), z = r.bit();
      if (x) v.v[0] = r.angle(20);
      if (y) v.v[1] = r.angle(20);
      if (z) v.v[2] = r.angle(20);
      break;
    }
  }
  return v;
}

// ------------------------------------------------------------ field paths

struct FieldKey {
  uint8_t len = 0;
  std::array<uint16_t, kMaxDepth> p{};
  bool operator==(const FieldKey& o) const {
    return len == o.len && std::equal(p.begin(), p.begin() + len, o.p.begin());
  }
};

struct KeyHash {
  size_t operator()(const FieldKey& k) const {
    uint64_t h = 1469598103934665603ull ^ k.len;
    for (uint8_t i = 0; i < k.len; ++i) h = (h ^ k.p[i]) * 1099511628211ull;
    return static_cast<size_t>(h);
  }
};

struct FieldPath {
  std::array<int32_t, kMaxDepth> path{};
  int last = 0;
  void push() {
    if (++last >= kMaxDepth) bad("a field path is too deep");
    path[static_cast<size_t>(last)] = 0;
  }
  void pop(int64_t n) {
    if (n < 0 || n > last) bad("a field path pops past its root");
    for (int64_t i = 0; i < n; ++i) {
      path[static_cast<size_t>(last)] = 0;
      --last;
    }
  }
  int32_t& top() { return path[static_cast<size_t>(last)]; }
  FieldKey key() const {
    FieldKey k;
    k.len = static_cast<uint8_t>(last + 1);
    for (int i = 0; i <= last; ++i) {
      if (path[static_cast<size_t>(i)] < 0 || path[static_cast<size_t>(i)] > 0xFFFF) bad("a field path index is out of range");
      k.p[static_cast<size_t>(i)] = static_cast<uint16_t>(path[static_cast<size_t>(i)]);
    }
    return k;
  }
};

enum Op : uint8_t {
  PlusOne, PlusTwo, PlusThree, PlusFour, PlusN,
  PushOneLeftDeltaZeroRightZero, PushOneLeftDeltaZeroRightNonZero, PushOneLeftDeltaOneRightZero,
  PushOneLeftDeltaOneRightNonZero, PushOneLeftDeltaNRightZero, PushOneLeftDeltaNRightNonZero,
  PushOneLeftDeltaNRightNonZeroPack6Bits, PushOneLeftDeltaNRightNonZeroPack8Bits,
  PushTwoLeftDeltaZero, PushTwoPack5LeftDeltaZero, PushThreeLeftDeltaZero, PushThreePack5LeftDeltaZero,
  PushTwoLeftDeltaOne, PushTwoPack5LeftDeltaOne, PushThreeLeftDeltaOne, PushThreePack5LeftDeltaOne,
  PushTwoLeftDeltaN, PushTwoPack5LeftDeltaN, PushThreeLeftDeltaN, PushThreePack5LeftDeltaN,
  PushN, PushNAndNonTopological,
  PopOnePlusOne, PopOnePlusN, PopAllButOnePlusOne, PopAllButOnePlusN, PopAllButOnePlusNPack3Bits,
  PopAllButOnePlusNPack6Bits, PopNPlusOne, PopNPlusN, PopNAndNonTopographical,
  NonTopoComplex, NonTopoPenultimatePlusOne, NonTopoComplexPack4Bits, FieldPathEncodeFinish,
  OpCount
};

// The weights from which the encoder builds its prefix code of the ops.
constexpr int kOpWeights[OpCount] = {36271, 10334, 1375, 646, 4128, 35, 3, 521, 2942, 560, 471, 10530, 251, 0,
                                     0,     0,     0,    0,   0,    0,  0, 0,   0,    0,   0,   0,     310, 2,
                                     0,     1837,  149,  300, 634,  0,  0, 1,   76,   271, 99,  25474};

struct OpTree {
  struct Node {
    int left = -1, right = -1;  // children, or -1 at a leaf
    int op = -1;
  };
  std::vector<Node> nodes;
  int root = -1;

  OpTree() {
    struct Item {
      int weight, value, node;
    };
    std::vector<Item> items;
    for (int i = 0; i < OpCount; ++i) {
      nodes.push_back(Node{-1, -1, i});
      items.push_back(Item{kOpWeights[i] == 0 ? 1 : kOpWeights[i], i, i});
    }
    // Lighter first; on equal weight the higher value first.
    auto before = [](const Item& a, const Item& b) {
      if (a.weight == b.weight) return a.value > b.value;
      return a.weight < b.weight;
    };
    int next_value = OpCount;
    while (items.size() > 1) {
      auto take = [&]() {
        auto it = std::min_element(items.begin(), items.end(), before);
        Item x = *it;
        items.erase(it);
        return x;
      };
      Item a = take();
      Item b = take();
      nodes.push_back(Node{a.node, b.node, -1});
      items.push_back(Item{a.weight + b.weight, next_value++, static_cast<int>(nodes.size() - 1)});
    }
    root = items[0].node;
  }

  int read(BitReader& r) const {
    int n = root;
    while (nodes[static_cast<size_t>(n)].op < 0) n = r.bit() ? nodes[static_cast<size_t>(n)].right : nodes[static_cast<size_t>(n)].left;
    return nodes[static_cast<size_t>(n)].op;
  }
};

const OpTree& op_tree() {
  static const OpTree tree;
  return tree;
}

// Applies one op; false at the end of the list.
bool apply(Op op, FieldPath& fp, BitReader& r) {
  auto uv = [&] { return static_cast<int32_t>(r.ubitvar()); };
  auto fpv = [&] { return static_cast<int32_t>(r.ubitvar_fp()); };
  auto bitsv = [&](unsigned n) { return static_cast<int32_t>(r.bits(n)); };
  auto add = [](int32_t& a, int64_t b) {
    int64_t s = int64_t{a} + b;
    if (s < -1 || s > 0xFFFFFF) bad("a field path index is out of range");
    a = static_cast<int32_t>(s);
  };
  switch (op) {
    case PlusOne: add(fp.top(), 1); break;
    case PlusTwo: add(fp.top(), 2); break;
    case PlusThree: add(fp.top(), 3); break;
    case PlusFour: add(fp.top(), 4); break;
    case PlusN: add(fp.top(), int64_t{fpv()} + 5); break;
    case PushOneLeftDeltaZeroRightZero: fp.push(); break;
    case PushOneLeftDeltaZeroRightNonZero: fp.push(); add(fp.top(), fpv()); break;
    case PushOneLeftDeltaOneRightZero: add(fp.top(), 1); fp.push(); break;
    case PushOneLeftDeltaOneRightNonZero: add(fp.top(), 1); fp.push(); add(fp.top(), fpv()); break;
    case PushOneLeftDeltaNRightZero: add(fp.top(), fpv()); fp.push(); break;
    case PushOneLeftDeltaNRightNonZero: add(fp.top(), int64_t{fpv()} + 2); fp.push(); add(fp.top(), int64_t{fpv()} + 1); break;
    case PushOneLeftDeltaNRightNonZeroPack6Bits: add(fp.top(), int64_t{bitsv(3)} + 2); fp.push(); add(fp.top(), int64_t{bitsv(3)} + 1); break;
    case PushOneLeftDeltaNRightNonZeroPack8Bits: add(fp.top(), int64_t{bitsv(4)} + 2); fp.push(); add(fp.top(), int64_t{bitsv(4)} + 1); break;
    case PushTwoLeftDeltaZero: for (int i = 0; i < 2; ++i) { fp.push(); add(fp.top(), fpv()); } break;
    case PushTwoPack5LeftDeltaZero: for (int i = 0; i < 2; ++i) { fp.push(); add(fp.top(), bitsv(5)); } break;
    case PushThreeLeftDeltaZero: for (int i = 0; i < 3; ++i) { fp.push(); add(fp.top(), fpv()); } break;
    case PushThreePack5LeftDeltaZero: for (int i = 0; i < 3; ++i) { fp.push(); add(fp.top(), bitsv(5)); } break;
    case PushTwoLeftDeltaOne: add(fp.top(), 1); for (int i = 0; i < 2; ++i) { fp.push(); add(fp.top(), fpv()); } break;
    case PushTwoPack5LeftDeltaOne: add(fp.top(), 1); for (int i = 0; i < 2; ++i) { fp.push(); add(fp.top(), bitsv(5)); } break;
    case PushThreeLeftDeltaOne: add(fp.top(), 1); for (int i = 0; i < 3; ++i) { fp.push(); add(fp.top(), fpv()); } break;
    case PushThreePack5LeftDeltaOne: add(fp.top(), 1); for (int i = 0; i < 3; ++i) { fp.push(); add(fp.top(), bitsv(5)); } break;
    case PushTwoLeftDeltaN: add(fp.top(), int64_t{uv()} + 2); for (int i = 0; i < 2; ++i) { fp.push(); add(fp.top(), fpv()); } break;
    case PushTwoPack5LeftDeltaN: add(fp.top(), int64_t{uv()} + 2); for (int i = 0; i < 2; ++i) { fp.push(); add(fp.top(), bitsv(5)); } break;
    case PushThreeLeftDeltaN: add(fp.top(), int64_t{uv()} + 2); for (int i = 0; i < 3; ++i) { fp.push(); add(fp.top(), fpv()); } break;
    case PushThreePack5LeftDeltaN: add(fp.top(), int64_t{uv()} + 2); for (int i = 0; i < 3; ++i) { fp.push(); add(fp.top(), bitsv(5)); } break;
    case PushN: {
      int32_t n = uv();
      if (n < 0 || n >= kMaxDepth) bad("a field path is too deep");
      add(fp.top(), uv());
      for (int i = 0; i < n; ++i) { fp.push(); add(fp.top(), fpv()); }
      break;
    }
    case PushNAndNonTopological: {
      for (int i = 0; i <= fp.last; ++i)
        if (r.bit()) add(fp.path[static_cast<size_t>(i)], int64_t{r.vars32()} + 1);
      int32_t n = uv();
      if (n < 0 || n >= kMaxDepth) bad("a field path is too deep");
      for (int i = 0; i < n; ++i) { fp.push(); add(fp.top(), fpv()); }
      break;
    }
    case PopOnePlusOne: fp.pop(1); add(fp.top(), 1); break;
    case PopOnePlusN: fp.pop(1); add(fp.top(), int64_t{fpv()} + 1); break;
    case PopAllButOnePlusOne: fp.pop(fp.last); add(fp.top(), 1); break;
    case PopAllButOnePlusN: fp.pop(fp.last); add(fp.top(), int64_t{fpv()} + 1); break;
    case PopAllButOnePlusNPack3Bits: fp.pop(fp.last); add(fp.top(), int64_t{bitsv(3)} + 1); break;
    case PopAllButOnePlusNPack6Bits: fp.pop(fp.last); add(fp.top(), int64_t{bitsv(6)} + 1); break;
    case PopNPlusOne: fp.pop(fpv()); add(fp.top(), 1); break;
    case PopNPlusN: fp.pop(fpv()); add(fp.top(), r.vars32()); break;
    case PopNAndNonTopographical:
      fp.pop(fpv());
      for (int i = 0; i <= fp.last; ++i)
        if (r.bit()) add(fp.path[static_cast<size_t>(i)], r.vars32());
      break;
    case NonTopoComplex:
      for (int i = 0; i <= fp.last; ++i)
        if (r.bit()) add(fp.path[static_cast<size_t>(i)], r.vars32());
      break;
    case NonTopoPenultimatePlusOne:
      if (fp.last < 1) bad("a field path has no penultimate index");
      add(fp.path[static_cast<size_t>(fp.last - 1)], 1);
      break;
    case NonTopoComplexPack4Bits:
      for (int i = 0; i <= fp.last; ++i)
        if (r.bit()) add(fp.path[static_cast<size_t>(i)], int64_t{bitsv(4)} - 7);
      break;
    case FieldPathEncodeFinish: return false;
    default: bad("unknown field path op");
  }
  return true;
}

// ------------------------------------------------------------ string tables

struct StringTable {
  std::string name;
  bool fixed = false;
  int32_t fixed_bits = 0;
  int32_t flags = 0;
  bool varint_bits = false;
  std::vector<std::pair<std::string, std::string>> items;
};

constexpr size_t kMaxTableItems = 1 << 16;

}  // namespace

// ------------------------------------------------------------ entities

struct EntityData {
  int32_t index = 0;
  uint32_t serial = 0;
  int32_t class_id = 0;
  std::unordered_map<FieldKey, Value, KeyHash> state;
};

struct ClassInfo {
  std::string name;
  int serializer = -1;
  bool baseline_read = false;
  std::unordered_map<FieldKey, Value, KeyHash> baseline;
};

struct Resolved {
  bool ok = false;
  FieldKey key;
  const Field* field = nullptr;
  int depth_serializer = -1;
};

struct Parser::Impl {
  std::vector<Field> fields;
  std::vector<Serializer> serializers;
  std::unordered_map<std::string, int> serializer_by_name;
  std::vector<ClassInfo> classes;
  unsigned class_bits = 0;
  int32_t max_classes = 0;
  std::vector<StringTable> tables;
  std::unordered_map<int32_t, std::string> baselines;  // class id -> baseline bytes
  std::vector<std::unique_ptr<EntityData>> entities;
  struct EventDesc {
    std::string name;
    std::vector<std::string> keys;
  };
  std::unordered_map<int32_t, EventDesc> events;
  bool packets_seen = false;
  size_t state_values = 0;  // across all entities

  void account(size_t before, size_t after) {
    state_values = state_values - before + after;
    if (state_values > kMaxStateValues) bad("the entities hold more values than any demo does");
  }
  struct SvHash {
    using is_transparent = void;
    size_t operator()(std::string_view v) const { return std::hash<std::string_view>{}(v); }
  };
  // Property paths already resolved, per serializer.
  mutable std::vector<std::unordered_map<std::string, Resolved, SvHash, std::equal_to<>>> resolved;

  // -- serializers
  void flattened(std::span<const uint8_t> data);
  const Decoder& decoder(int ser, const FieldPath& fp, Decoder& scratch,
                         const std::unordered_map<FieldKey, Value, KeyHash>* state) const;
  Resolved resolve(int ser, std::string_view path) const;
  // -- entities
  void read_fields(BitReader& r, int ser, std::unordered_map<FieldKey, Value, KeyHash>& state) const;
  void packet_entities(std::span<const uint8_t> msg, Observer& obs, uint32_t tick, const Parser* self);
  // -- tables
  void create_table(std::span<const uint8_t> msg);
  void update_table(std::span<const uint8_t> msg);
  void parse_table_items(StringTable& t, std::span<const uint8_t> data, int32_t n);
  void class_info(std::span<const uint8_t> msg);
  void event_list(std::span<const uint8_t> msg);
  void game_event(std::span<const uint8_t> msg, Observer& obs, uint32_t tick);
  void packet(std::span<const uint8_t> data, Observer& obs, uint32_t tick, const Parser* self, bool entities);
};


namespace {

// A repeated integer field, packed or not.
void repeated_int(ProtoReader& q, std::vector<int32_t>& out) {
  if (q.wire() == 2) {
    ProtoReader run(q.bytes());
    while (!run.done()) out.push_back(static_cast<int32_t>(run.varint()));
  } else {
    out.push_back(static_cast<int32_t>(q.int_value()));
  }
}

// Fields of ProtoFlattenedSerializerField_t.
struct RawField {
  int32_t type = -1, name = -1, serializer = -1, serializer_version = 0, send_node = -1, encoder = -1;
  std::optional<int32_t> bit_count, flags;
  std::optional<float> low, high;
  std::vector<std::pair<int32_t, int32_t>> polymorphic;
};

const std::string& symbol(const std::vector<std::string>& symbols, int32_t i) {
  static const std::string empty;
  if (i < 0) return empty;
  if (static_cast<size_t>(i) >= symbols.size()) bad("a serializer names a missing symbol");
  return symbols[static_cast<size_t>(i)];
}

}  // namespace

void Parser::Impl::flattened(std::span<const uint8_t> data) {
  std::vector<std::string> symbols;
  std::vector<RawField> raw;
  struct RawSer {
    int32_t name = -1, version = 0;
    std::vector<int32_t> fields;
  };
  std::vector<RawSer> sers;
  ProtoReader p(data);
  while (p.next()) {
    if (p.field() == 1 && p.wire() == 2) {
      RawSer s;
      ProtoReader q(p.bytes());
      while (q.next()) {
        if (q.field() == 1) s.name = static_cast<int32_t>(q.int_value());
        else if (q.field() == 2) s.version = static_cast<int32_t>(q.int_value());
        else if (q.field() == 3) repeated_int(q, s.fields);
        else q.skip();
      }
      sers.push_back(std::move(s));
    } else if (p.field() == 2 && p.wire() == 2) {
      symbols.push_back(p.string());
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

  // Serializers refer to fields, and fields to serializers listed before them.
  fields.clear();
  serializers.clear();
  serializer_by_name.clear();
  resolved.clear();
  std::unordered_map<std::string, int> by_name_version;
  auto ser_key = [](const std::string& n, int32_t v) { return n + "#" + std::to_string(v); };
  std::vector<int> field_made(raw.size(), -1);
  for (const auto& rs : sers) {
    Serializer s;
    s.name = symbol(symbols, rs.name);
    s.version = rs.version;
    for (int32_t fi : rs.fields) {
      if (fi < 0 || static_cast<size_t>(fi) >= raw.size()) bad("a serializer names a missing field");
      if (field_made[static_cast<size_t>(fi)] < 0) {
        const RawField& rf = raw[static_cast<size_t>(fi)];
        Field f;
        f.type = symbol(symbols, rf.type);
        const std::string& var = symbol(symbols, rf.name);
        // Embedded structs are flattened: their members carry the path in the send node.
        const std::string& node = symbol(symbols, rf.send_node);
        f.name = node.empty() || node == "(root)" ? var : node + "." + var;
        f.encoder = symbol(symbols, rf.encoder);
        // These two are sent as tick counts whatever the field record says.
        if (var == "m_flSimulationTime" || var == "m_flAnimTime") f.encoder = "simtime";
        if (rf.serializer >= 0) {
          auto it = by_name_version.find(ser_key(symbol(symbols, rf.serializer), rf.serializer_version));
          if (it == by_name_version.end()) bad("a field names a serializer not yet given");
          f.serializer = it->second;
        }
        for (const auto& [pn, pv] : rf.polymorphic) {
          auto it = by_name_version.find(ser_key(symbol(symbols, pn), pv));
          f.polymorphic.push_back(it == by_name_version.end() ? -1 : it->second);
        }
        TypeDecl t = parse_type(f.type);
        if (f.serializer >= 0) {
          // Vectors of structs carry a length; any other struct is a pointer
          // with a presence bit (also when its type has no star).
          bool vec = t.base == "CUtlVector" || t.base == "CNetworkUtlVectorBase" || t.base == "CUtlVectorEmbeddedNetworkVar";
          f.model = vec ? Model::VarTable : Model::FixedTable;
        } else if (t.has_count && t.base != "char") {
          f.model = Model::FixedArray;
          f.count = t.count;
          f.dec = decoder_for(t.base, f.encoder, rf.bit_count, rf.flags, rf.low, rf.high);
        } else if (t.base == "CUtlVector" || t.base == "CNetworkUtlVectorBase") {
          f.model = Model::VarArray;
          TypeDecl inner = parse_type(t.generic);
          f.dec = decoder_for(inner.base, f.encoder, rf.bit_count, rf.flags, rf.low, rf.high);
        } else {
          f.model = Model::Simple;
          f.dec = decoder_for(t.base, f.encoder, rf.bit_count, rf.flags, rf.low, rf.high);
        }
        field_made[static_cast<size_t>(fi)] = static_cast<int>(fields.size());
        fields.push_back(std::move(f));
      }
      s.fields.push_back(field_made[static_cast<size_t>(fi)]);
    }
    int id = static_cast<int>(serializers.size());
    by_name_version[ser_key(s.name, s.version)] = id;
    serializer_by_name[s.name] = id;
    serializers.push_back(std::move(s));
  }
  for (auto& c : classes) {
    auto it = serializer_by_name.find(c.name);
    c.serializer = it == serializer_by_name.end() ? -1 : it->second;
    account(c.baseline.size(), 0);
    c.baseline_read = false;
    c.baseline.clear();
  }
}

const Decoder& Parser::Impl::decoder(int ser, const FieldPath& fp, Decoder& scratch,
                                     const std::unordered_map<FieldKey, Value, KeyHash>* state) const {
  const Serializer* s = &serializers[static_cast<size_t>(ser)];
  int pos = 0;
  for (;;) {
    int32_t idx = fp.path[static_cast<size_t>(pos)];
    if (idx < 0 || static_cast<size_t>(idx) >= s->fields.size()) {
      bad("a field path names a missing field");
    }
    const Field& f = fields[static_cast<size_t>(s->fields[static_cast<size_t>(idx)])];
    switch (f.model) {
      case Model::Simple: return f.dec;
      case Model::FixedArray:
        if (fp.last > pos && static_cast<uint32_t>(fp.path[static_cast<size_t>(pos + 1)]) >= f.count)
          bad("a field path indexes past a fixed array");
        return f.dec;
      case Model::FixedTable:
        if (fp.last == pos) {
          scratch = Decoder{};
          scratch.kind = f.polymorphic.empty() ? Dec::Bool : Dec::PolyPointer;
          return scratch;
        }
        s = &serializers[static_cast<size_t>(f.serializer)];
        if (!f.polymorphic.empty() && state) {
          FieldPath head = fp;
          head.last = pos;
          auto it = state->find(head.key());
          // 0 is the declared type, n the n-th of the listed ones.
          uint64_t sel = it != state->end() && it->second.i ? it->second.u : 0;
          if (sel > 0) {
            if (sel > f.polymorphic.size() || f.polymorphic[static_cast<size_t>(sel - 1)] < 0)
              bad("a pointer names an unknown polymorphic type");
            s = &serializers[static_cast<size_t>(f.polymorphic[static_cast<size_t>(sel - 1)])];
          }
        }
        pos += 1;
        break;
      case Model::VarArray:
        if (fp.last == pos) {
          scratch = Decoder{};
          scratch.kind = Dec::U32;
          return scratch;
        }
        if (static_cast<uint32_t>(fp.path[static_cast<size_t>(pos + 1)]) >= kMaxArray) bad("a field path indexes past an array");
        return f.dec;
      case Model::VarTable:
        if (fp.last == pos) {
          scratch = Decoder{};
          scratch.kind = Dec::U32;
          return scratch;
        }
        if (static_cast<uint32_t>(fp.path[static_cast<size_t>(pos + 1)]) >= kMaxArray) bad("a field path indexes past an array");
        if (fp.last < pos + 2) bad("a field path stops inside a table");
        s = &serializers[static_cast<size_t>(f.serializer)];
        pos += 2;
        break;
    }
    if (pos > fp.last) bad("a field path stops inside a table");
  }
}

void Parser::Impl::read_fields(BitReader& r, int ser, std::unordered_map<FieldKey, Value, KeyHash>& state) const {
  if (ser < 0) bad("an entity of a class without a serializer");
  // The paths first, then one value per path.
  std::vector<FieldPath> paths;
  FieldPath fp;
  fp.path[0] = -1;
  const OpTree& tree = op_tree();
  for (;;) {
    Op op = static_cast<Op>(tree.read(r));
    if (!apply(op, fp, r)) break;
    if (paths.size() >= kMaxFieldPaths) bad("an entity update has too many fields");
    paths.push_back(fp);
  }
  Decoder scratch;
  for (const auto& p : paths) {
    const Decoder& d = decoder(ser, p, scratch, &state);
    state[p.key()] = read_value(r, d);
  }
}

Resolved Parser::Impl::resolve(int ser, std::string_view path) const {
  if (ser < 0 || static_cast<size_t>(ser) >= serializers.size()) return {};
  if (resolved.size() != serializers.size()) resolved.assign(serializers.size(), {});
  auto& cache = resolved[static_cast<size_t>(ser)];
  auto it = cache.find(path);
  if (it != cache.end()) return it->second;
  Resolved out;
  const Serializer* s = ser >= 0 ? &serializers[static_cast<size_t>(ser)] : nullptr;
  std::string_view rest = path;
  while (s) {
    const Field* hit = nullptr;
    size_t hit_index = 0;
    bool whole = false;
    for (size_t i = 0; i < s->fields.size(); ++i) {
      const Field& f = fields[static_cast<size_t>(s->fields[i])];
      if (rest == f.name) {
        hit = &f;
        hit_index = i;
        whole = true;
        break;
      }
      if (rest.size() > f.name.size() && rest.substr(0, f.name.size()) == f.name && rest[f.name.size()] == '.' &&
          f.model == Model::FixedTable) {
        hit = &f;
        hit_index = i;
      }
    }
    if (!hit || out.key.len >= kMaxDepth) break;
    out.key.p[out.key.len++] = static_cast<uint16_t>(hit_index);
    if (whole) {
      out.ok = true;
      out.field = hit;
      break;
    }
    rest.remove_prefix(hit->name.size() + 1);
    s = &serializers[static_cast<size_t>(hit->serializer)];
  }
  cache.emplace(std::string(path), out);
  return out;
}

// ------------------------------------------------------------ messages

void Parser::Impl::class_info(std::span<const uint8_t> msg) {
  ProtoReader p(msg);
  std::vector<ClassInfo> out;
  while (p.next()) {
    if (p.field() == 1 && p.wire() == 2) {
      ProtoReader q(p.bytes());
      int32_t id = -1;
      std::string name;
      while (q.next()) {
        if (q.field() == 1) id = static_cast<int32_t>(q.int_value());
        else if (q.field() == 2) name = q.string();
        else q.skip();
      }
      if (id < 0 || id >= (1 << 16)) bad("a class id is out of range");
      if (out.size() <= static_cast<size_t>(id)) out.resize(static_cast<size_t>(id) + 1);
      out[static_cast<size_t>(id)].name = name;
    } else {
      p.skip();
    }
  }
  for (auto& c : classes) account(c.baseline.size(), 0);
  classes = std::move(out);
  for (auto& c : classes) {
    auto it = serializer_by_name.find(c.name);
    c.serializer = it == serializer_by_name.end() ? -1 : it->second;
  }
  int32_t n = std::max<int32_t>(max_classes, static_cast<int32_t>(classes.size()));
  class_bits = n > 0 ? static_cast<unsigned>(std::log2(static_cast<double>(n))) + 1 : 1;
}

void Parser::Impl::parse_table_items(StringTable& t, std::span<const uint8_t> data, int32_t n) {
  if (n < 0 || static_cast<size_t>(n) > kMaxTableItems) bad("a string table has too many entries");
  if (data.empty()) return;
  BitReader r(data);
  int64_t index = -1;
  std::vector<std::string> history;
  for (int32_t i = 0; i < n; ++i) {
    if (r.bit()) ++index;
    else index = int64_t{r.varu32()} + 1;
    if (index < 0 || static_cast<size_t>(index) >= kMaxTableItems) bad("a string table entry is out of range");
    std::string key;
    bool has_key = false;
    if (r.bit()) {
      has_key = true;
      if (r.bit()) {
        uint32_t pos = r.bits(5), size = r.bits(5);
        if (pos < history.size()) {
          const std::string& h = history[pos];
          key = size > h.size() ? h : h.substr(0, size);
        }
        key += r.cstring();
      } else {
        key = r.cstring();
      }
      if (history.size() >= 32) history.erase(history.begin());
      history.push_back(key);
    }
    std::optional<std::string> value;
    if (r.bit()) {
      size_t nbits = 0;
      bool compressed = false;
      if (t.fixed) {
        nbits = static_cast<size_t>(std::max(0, t.fixed_bits));
      } else {
        if (t.flags & 1) compressed = r.bit();
        nbits = t.varint_bits ? size_t{r.ubitvar()} * 8 : size_t{r.bits(17)} * 8;
      }
      std::string bytes = r.bytes_of_bits(nbits);
      if (compressed) bytes = unsnappy(span_of(bytes));
      value = std::move(bytes);
    }
    if (t.items.size() <= static_cast<size_t>(index)) t.items.resize(static_cast<size_t>(index) + 1);
    auto& item = t.items[static_cast<size_t>(index)];
    if (has_key) item.first = key;
    if (value) item.second = std::move(*value);
    if (t.name == "instancebaseline" && value) {
      int32_t cls = 0;
      auto& k = item.first;
      auto res = std::from_chars(k.data(), k.data() + k.size(), cls);
      if (res.ec == std::errc() && cls >= 0) {
        baselines[cls] = item.second;
        if (static_cast<size_t>(cls) < classes.size()) {
          auto& c = classes[static_cast<size_t>(cls)];
          account(c.baseline.size(), 0);
          c.baseline_read = false;
          c.baseline.clear();
        }
      }
    }
  }
}

void Parser::Impl::create_table(std::span<const uint8_t> msg) {
  StringTable t;
  int32_t n = 0;
  std::span<const uint8_t> data;
  bool compressed = false;
  int32_t user_data_size_bits = 0;
  bool fixed = false;
  ProtoReader p(msg);
  while (p.next()) {
    switch (p.field()) {
      case 1: t.name = p.string(); break;
      case 2: n = static_cast<int32_t>(p.int_value()); break;
      case 3: fixed = p.int_value() != 0; break;
      case 5: user_data_size_bits = static_cast<int32_t>(p.int_value()); break;
      case 6: t.flags = static_cast<int32_t>(p.int_value()); break;
      case 7: data = p.bytes(); break;
      case 9: compressed = p.int_value() != 0; break;
      case 10: t.varint_bits = p.int_value() != 0; break;
      default: p.skip();
    }
  }
  t.fixed = fixed;
  t.fixed_bits = user_data_size_bits;
  if (tables.size() >= 64) bad("too many string tables");
  if (compressed) {
    std::string raw = unsnappy(data);
    parse_table_items(t, span_of(raw), n);
  } else {
    parse_table_items(t, data, n);
  }
  tables.push_back(std::move(t));
}

void Parser::Impl::update_table(std::span<const uint8_t> msg) {
  int32_t id = -1, n = 0;
  std::span<const uint8_t> data;
  ProtoReader p(msg);
  while (p.next()) {
    switch (p.field()) {
      case 1: id = static_cast<int32_t>(p.int_value()); break;
      case 2: n = static_cast<int32_t>(p.int_value()); break;
      case 3: data = p.bytes(); break;
      default: p.skip();
    }
  }
  if (id < 0 || static_cast<size_t>(id) >= tables.size()) bad("an update names a missing string table");
  parse_table_items(tables[static_cast<size_t>(id)], data, n);
}

void Parser::Impl::event_list(std::span<const uint8_t> msg) {
  events.clear();
  ProtoReader p(msg);
  while (p.next()) {
    if (p.field() != 1 || p.wire() != 2) {
      p.skip();
      continue;
    }
    ProtoReader q(p.bytes());
    int32_t id = -1;
    EventDesc d;
    while (q.next()) {
      if (q.field() == 1) id = static_cast<int32_t>(q.int_value());
      else if (q.field() == 2) d.name = q.string();
      else if (q.field() == 3 && q.wire() == 2) {
        ProtoReader k(q.bytes());
        std::string name;
        while (k.next()) {
          if (k.field() == 2) name = k.string();
          else k.skip();
        }
        d.keys.push_back(std::move(name));
      } else q.skip();
    }
    events[id] = std::move(d);
  }
}

void Parser::Impl::game_event(std::span<const uint8_t> msg, Observer& obs, uint32_t tick) {
  GameEvent ev;
  int32_t id = -1;
  std::vector<std::span<const uint8_t>> keys;
  ProtoReader p(msg);
  while (p.next()) {
    if (p.field() == 1) ev.name = p.string();
    else if (p.field() == 2) id = static_cast<int32_t>(p.int_value());
    else if (p.field() == 3 && p.wire() == 2) keys.push_back(p.bytes());
    else p.skip();
  }
  auto it = events.find(id);
  if (it == events.end()) return;
  if (ev.name.empty()) ev.name = it->second.name;
  for (size_t i = 0; i < keys.size() && i < it->second.keys.size(); ++i) {
    ProtoReader k(keys[i]);
    int32_t type = 0;
    EventValue v;
    bool have = false;
    std::optional<int32_t> long_v, short_v;
    while (k.next()) {
      switch (k.field()) {
        case 1: type = static_cast<int32_t>(k.int_value()); break;
        case 2: v.kind = EventValue::Kind::Text; v.text = k.string(); have = true; break;
        case 3: v.kind = EventValue::Kind::Float; v.f = k.float_value(); have = true; break;
        case 4: long_v = static_cast<int32_t>(k.int_value()); break;
        case 5: short_v = static_cast<int32_t>(k.int_value()); break;
        case 6: v.kind = EventValue::Kind::Byte; v.byte = static_cast<uint8_t>(k.int_value()); have = true; break;
        case 7: v.kind = EventValue::Kind::Bool; v.b = k.int_value() != 0; have = true; break;
        case 8: v.kind = EventValue::Kind::U64; v.u64 = static_cast<uint64_t>(k.int_value()); have = true; break;
        default: k.skip();
      }
    }
    if (!have) {
      // Fields at their default value are not on the wire; the type says the kind.
      switch (type) {
        case 1: v.kind = EventValue::Kind::Text; break;
        case 2: v.kind = EventValue::Kind::Float; break;
        case 5: v.kind = EventValue::Kind::Byte; break;
        case 6: v.kind = EventValue::Kind::Bool; break;
        case 7: v.kind = EventValue::Kind::U64; break;
        default:
          v.kind = EventValue::Kind::I32;
          v.i32 = long_v ? *long_v : short_v.value_or(0);
      }
      if (type == 7 && long_v) v.u64 = static_cast<uint64_t>(static_cast<uint32_t>(*long_v));
    }
    ev.keys.emplace_back(it->second.keys[i], std::move(v));
  }
  obs.on_event(ev, tick);
}

void Parser::Impl::packet_entities(std::span<const uint8_t> msg, Observer& obs, uint32_t tick, const Parser* self) {
  int32_t updates = 0;
  bool pvs_bits = false;
  std::span<const uint8_t> data;
  ProtoReader p(msg);
  while (p.next()) {
    switch (p.field()) {
      case 2: updates = static_cast<int32_t>(p.int_value()); break;
      case 7: data = p.bytes(); break;
      case 16: pvs_bits = p.int_value() != 0; break;
      default: p.skip();
    }
  }
  if (updates < 0 || static_cast<size_t>(updates) > kMaxEntities) bad("too many entity updates");
  BitReader r(data);
  int64_t index = -1;
  if (entities.size() < kMaxEntities) entities.resize(kMaxEntities);
  for (int32_t u = 0; u < updates; ++u) {
    index += int64_t{r.ubitvar()} + 1;
    if (index < 0 || static_cast<size_t>(index) >= kMaxEntities) bad("an entity index is out of range");
    uint32_t cmd = r.bits(2);
    auto& slot = entities[static_cast<size_t>(index)];
    if ((cmd & 1) == 0) {
      if (cmd & 2) {
        uint32_t cls = r.bits(class_bits);
        uint32_t serial = r.bits(17);
        r.varu32();
        if (cls >= classes.size()) bad("an entity of an unknown class");
        ClassInfo& ci = classes[cls];
        if (ci.serializer < 0) bad("an entity of a class without a serializer");
        if (!ci.baseline_read) {
          ci.baseline.clear();
          auto b = baselines.find(static_cast<int32_t>(cls));
          if (b != baselines.end()) {
            BitReader br(span_of(b->second));
            read_fields(br, ci.serializer, ci.baseline);
            account(0, ci.baseline.size());
          }
          ci.baseline_read = true;
        }
        auto e = std::make_unique<EntityData>();
        e->index = static_cast<int32_t>(index);
        e->serial = serial;
        e->class_id = static_cast<int32_t>(cls);
        e->state = ci.baseline;
        read_fields(r, ci.serializer, e->state);
        account(slot ? slot->state.size() : 0, e->state.size());
        slot = std::move(e);
        obs.on_entity(Change::Created, Entity(self, slot.get()), tick);
      } else {
        if (pvs_bits) {
          if (r.bits(2) & 1) continue;
        }
        if (!slot) bad("an update of a missing entity");
        if (static_cast<size_t>(slot->class_id) >= classes.size()) bad("an entity of an unknown class");
        size_t before = slot->state.size();
        read_fields(r, classes[static_cast<size_t>(slot->class_id)].serializer, slot->state);
        account(before, slot->state.size());
        obs.on_entity(Change::Updated, Entity(self, slot.get()), tick);
      }
    } else if (cmd & 2) {
      if (slot) {
        obs.on_entity(Change::Deleted, Entity(self, slot.get()), tick);
        account(slot->state.size(), 0);
        slot.reset();
      }
    }
  }
}

void Parser::Impl::packet(std::span<const uint8_t> data, Observer& obs, uint32_t tick, const Parser* self, bool with_entities) {
  BitReader r(data);
  while (r.remaining() >= 8) {
    uint32_t type = r.ubitvar();
    uint32_t size = r.varu32();
    if (size_t{size} * 8 > r.remaining()) bad("a message runs past its packet");
    std::string body = r.bytes_of_bits(size_t{size} * 8);
    auto msg = span_of(body);
    switch (type) {
      case 40: {  // server info
        ProtoReader p(msg);
        while (p.next()) {
          if (p.field() == 11) max_classes = static_cast<int32_t>(p.int_value());
          else p.skip();
        }
        if (max_classes > 0)
          class_bits = static_cast<unsigned>(std::log2(static_cast<double>(max_classes))) + 1;
        break;
      }
      case 44: create_table(msg); break;
      case 45: update_table(msg); break;
      case 55:
        if (with_entities) packet_entities(msg, obs, tick, self);
        break;
      case 205: event_list(msg); break;
      case 207: game_event(msg, obs, tick); break;
      default: break;
    }
  }
}

// ------------------------------------------------------------ entity views

int32_t Entity::index() const { return d_->index; }
uint32_t Entity::serial() const { return d_->serial; }
const std::string& Entity::class_name() const {
  static const std::string none;
  const auto& classes = p_->impl()->classes;
  return static_cast<size_t>(d_->class_id) < classes.size() ? classes[static_cast<size_t>(d_->class_id)].name : none;
}

std::optional<Value> Entity::get(std::string_view path) const {
  auto* impl = p_->impl();
  if (static_cast<size_t>(d_->class_id) >= impl->classes.size()) return std::nullopt;
  Resolved r = impl->resolve(impl->classes[static_cast<size_t>(d_->class_id)].serializer, path);
  if (!r.ok) return std::nullopt;
  auto it = d_->state.find(r.key);
  if (it == d_->state.end()) return std::nullopt;
  return it->second;
}

std::vector<std::optional<Value>> Entity::array(std::string_view path, size_t max) const {
  std::vector<std::optional<Value>> out;
  auto* impl = p_->impl();
  if (static_cast<size_t>(d_->class_id) >= impl->classes.size()) return out;
  Resolved r = impl->resolve(impl->classes[static_cast<size_t>(d_->class_id)].serializer, path);
  if (!r.ok || r.key.len >= kMaxDepth) return out;
  size_t n = 0;
  if (r.field->model == Model::FixedArray) {
    n = r.field->count;
  } else if (r.field->model == Model::VarArray) {
    auto it = d_->state.find(r.key);
    if (it == d_->state.end()) return out;
    n = static_cast<size_t>(it->second.u);
  } else {
    return out;
  }
  n = std::min(n, max);
  FieldKey k = r.key;
  ++k.len;
  for (size_t i = 0; i < n; ++i) {
    k.p[k.len - 1u] = static_cast<uint16_t>(i);
    auto it = d_->state.find(k);
    out.push_back(it == d_->state.end() ? std::nullopt : std::optional<Value>(it->second));
  }
  return out;
}

std::optional<Entity> EntityList::at(int64_t index) const {
  auto& ents = p_->impl()->entities;
  if (index < 0 || static_cast<size_t>(index) >= ents.size() || !ents[static_cast<size_t>(index)]) return std::nullopt;
  return Entity(p_, ents[static_cast<size_t>(index)].get());
}

// ------------------------------------------------------------ the run

FileHeader decode_file_header(std::span<const uint8_t> payload) {
  FileHeader h;
  ProtoReader p(payload);
  while (p.next()) {
    switch (p.field()) {
      case 2: h.network_protocol = static_cast<int32_t>(p.int_value()); break;
      case 3: h.server_name = p.string(); break;
      case 5: h.map_name = p.string(); break;
      case 13: h.build_num = static_cast<int32_t>(p.int_value()); break;
      default: p.skip();
    }
  }
  return h;
}

namespace {

bool varint32(std::span<const uint8_t> b, size_t& pos, uint32_t& out) {
  uint32_t v = 0;
  for (int i = 0; i < 5; ++i) {
    if (pos >= b.size()) return false;
    uint8_t c = b[pos++];
    v |= uint32_t(c & 0x7F) << (7 * i);
    if (!(c & 0x80)) {
      out = v;
      return true;
    }
  }
  out = v;
  return true;
}

struct Command {
  uint32_t kind = 0, tick = 0;
  bool compressed = false;
  std::span<const uint8_t> payload;
};

bool next_command(std::span<const uint8_t> b, size_t& pos, Command& c) {
  uint32_t kind, tick, size;
  if (!varint32(b, pos, kind) || !varint32(b, pos, tick) || !varint32(b, pos, size)) return false;
  if (size > b.size() - pos) return false;
  c.compressed = (kind & 0x40) != 0;
  c.kind = kind & ~0x40u;
  c.tick = tick;
  c.payload = b.subspan(pos, size);
  pos += size;
  return true;
}

}  // namespace

Parser::Parser() : impl_(std::make_unique<Impl>()) {}
Parser::~Parser() = default;

std::expected<std::unique_ptr<Parser>, std::string> Parser::create(std::span<const uint8_t> bytes) {
  if (bytes.size() < 16 || std::memcmp(bytes.data(), "PBDEMS2\0", 8) != 0) return std::unexpected("not a Source 2 demo");
  std::unique_ptr<Parser> p(new Parser());
  p->bytes_ = bytes;
  uint32_t offset = uint32_t(bytes[8]) | uint32_t(bytes[9]) << 8 | uint32_t(bytes[10]) << 16 | uint32_t(bytes[11]) << 24;
  if (offset >= 16 && offset < bytes.size()) {
    size_t pos = offset;
    Command c;
    if (next_command(bytes, pos, c) && c.kind == DEM_FileInfo) {
      try {
        std::string raw;
        auto payload = c.payload;
        if (c.compressed) {
          raw = unsnappy(payload);
          payload = span_of(raw);
        }
        ProtoReader r(payload);
        while (r.next()) {
          if (r.field() == 1) p->info_.playback_time = r.float_value();
          else if (r.field() == 2) p->info_.playback_ticks = static_cast<int32_t>(r.int_value());
          else r.skip();
        }
      } catch (const Bad&) {
        p->info_ = {};
      }
    }
  }
  return p;
}

std::expected<void, std::string> Parser::run(Observer& obs) {
  Impl& m = *impl_;
  size_t pos = 16;
  uint32_t last_tick = 0;
  bool have_tick = false;
  try {
    while (pos < bytes_.size()) {
      Command c;
      if (!next_command(bytes_, pos, c)) bad("a demo command runs past the end of the file");
      std::string raw;
      auto payload = c.payload;
      if (c.compressed) {
        raw = unsnappy(payload);
        payload = span_of(raw);
      }
      obs.on_command(c.kind, payload);
      switch (c.kind) {
        case DEM_Stop: pos = bytes_.size(); break;
        case DEM_SendTables: {
          ProtoReader p(payload);
          while (p.next()) {
            if (p.field() == 1 && p.wire() == 2) {
              auto data = p.bytes();
              size_t at = 0;
              uint32_t n = 0;
              if (!varint32(data, at, n) || n > data.size() - at) bad("the send tables do not fit");
              m.flattened(data.subspan(at, n));
            } else {
              p.skip();
            }
          }
          break;
        }
        case DEM_ClassInfo: m.class_info(payload); break;
        case DEM_Packet:
        case DEM_SignonPacket:
        case DEM_FullPacket: {
          std::span<const uint8_t> data;
          ProtoReader p(payload);
          if (c.kind == DEM_FullPacket) {
            while (p.next()) {
              if (p.field() == 2 && p.wire() == 2) {
                ProtoReader q(p.bytes());
                while (q.next()) {
                  if (q.field() == 3) data = q.bytes();
                  else q.skip();
                }
              } else {
                p.skip();
              }
            }
            // A full packet repeats what the deltas already built; it is
            // needed only when a recording starts with it.
            if (m.packets_seen) break;
          } else {
            while (p.next()) {
              if (p.field() == 3) data = p.bytes();
              else p.skip();
            }
          }
          bool timed = c.kind != DEM_SignonPacket && c.tick != 0xFFFFFFFFu;
          if (timed && have_tick && c.tick != last_tick) obs.on_tick_end(last_tick, EntityList(this));
          m.packet(data, obs, c.tick, this, true);
          if (c.kind != DEM_SignonPacket) m.packets_seen = true;
          if (timed) {
            last_tick = c.tick;
            have_tick = true;
          }
          break;
        }
        default: break;
      }
    }
    if (have_tick) obs.on_tick_end(last_tick, EntityList(this));
  } catch (const Bad& e) {
    return std::unexpected(std::string(e.what()));
  }
  return {};
}

}  // namespace cs2_demo
