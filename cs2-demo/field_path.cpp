#include "cs2-demo/field_path.hpp"

#include <array>

namespace cs2_demo {

namespace {

constexpr size_t kMaxFieldPaths = 1 << 16;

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
    fill_fast();
  }

  // Codes are looked up kFast bits at a time: an entry gives the op and
  // the bits its code takes, or the table of the code's next kFast bits.
  static constexpr unsigned kFast = 8;
  struct Entry {
    int8_t op = -1;
    uint8_t length = 0;
    uint16_t next = 0;
  };
  struct Table {
    int node;  // where the table's bits start from
    std::array<Entry, 1u << kFast> entries;
  };
  std::vector<Table> tables;

  void fill_fast() { table_at(root); }

  uint16_t table_at(int start) {
    for (size_t t = 0; t < tables.size(); ++t)
      if (tables[t].node == start) return static_cast<uint16_t>(t);
    size_t t = tables.size();
    tables.push_back(Table{start, {}});
    for (uint32_t bits = 0; bits < (1u << kFast); ++bits) {
      int n = start;
      unsigned len = 0;
      while (nodes[static_cast<size_t>(n)].op < 0 && len < kFast) {
        n = (bits >> len) & 1 ? nodes[static_cast<size_t>(n)].right : nodes[static_cast<size_t>(n)].left;
        ++len;
      }
      Entry e;
      if (nodes[static_cast<size_t>(n)].op >= 0) {
        e.op = static_cast<int8_t>(nodes[static_cast<size_t>(n)].op);
        e.length = static_cast<uint8_t>(len);
      } else {
        e.next = table_at(n);
      }
      tables[t].entries[bits] = e;
    }
    return static_cast<uint16_t>(t);
  }

  int read(BitReader& r) const {
    const Table* t = &tables[0];
    while (r.remaining() >= kFast) {
      const Entry& e = t->entries[r.peek(kFast)];
      if (e.op >= 0) {
        r.skip(e.length);
        return e.op;
      }
      r.skip(kFast);
      t = &tables[e.next];
    }
    // Near the end of the stream, bit by bit.
    int n = t->node;
    while (nodes[static_cast<size_t>(n)].op < 0) n = r.bit() ? nodes[static_cast<size_t>(n)].right : nodes[static_cast<size_t>(n)].left;
    return nodes[static_cast<size_t>(n)].op;
  }
};

const OpTree& op_tree() {
  static const OpTree tree;
  return tree;
}

// Moves one index of a path, within the range a path's index may take.
inline void add(int32_t& a, int64_t b) {
  int64_t s = int64_t{a} + b;
  if (s < -1 || s > 0xFFFFFF) bad("a field path index is out of range");
  a = static_cast<int32_t>(s);
}

// Applies one op; false at the end of the list.
[[gnu::noinline]] bool apply(Op op, FieldPath& fp, BitReader& r) {
  auto uv = [&] { return static_cast<int32_t>(r.ubitvar()); };
  auto fpv = [&] { return static_cast<int32_t>(r.ubitvar_fp()); };
  auto bitsv = [&](unsigned n) { return static_cast<int32_t>(r.bits(n)); };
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

}  // namespace

void read_paths(BitReader& r, std::vector<FieldPath>& out) {
  out.clear();
  FieldPath fp;
  fp.path[0] = -1;
  const OpTree& tree = op_tree();
  const OpTree::Table& first = tree.tables[0];
  // The place in the stream stays in a register while the common ops go,
  // each read from one load while 64 bits are left; the other ops, and
  // the stream's last bits, go through the reader.
  size_t pos = r.position();
  const size_t end = r.size();
  auto through = [&](auto&& read) {
    r.seek(pos);
    auto v = read();
    pos = r.position();
    return v;
  };
  auto fpv = [&] [[gnu::always_inline]] () -> int64_t {
    if (end - pos < 64) return through([&] { return r.ubitvar_fp(); });
    unsigned used;
    uint32_t v = BitReader::ubitvar_fp_of(r.word_at(pos), used);
    pos += used;
    return v;
  };
  auto bits = [&](unsigned n) -> int64_t {
    if (end - pos < 64) return through([&] { return r.bits(n); });
    uint64_t w = r.word_at(pos);
    pos += n;
    return static_cast<int64_t>(w & ((uint64_t{1} << n) - 1));
  };
  for (;;) {
    Op op;
    const OpTree::Entry* e = nullptr;
    if (end - pos >= 64) e = &first.entries[r.word_at(pos) & ((1u << OpTree::kFast) - 1)];
    if (e && e->op >= 0) {
      op = static_cast<Op>(e->op);
      pos += e->length;
    } else {
      op = static_cast<Op>(through([&] { return tree.read(r); }));
    }
    // The most common steps here, the rest in apply().
    switch (op) {
      case PlusOne: add(fp.top(), 1); break;
      case PlusTwo: add(fp.top(), 2); break;
      case PlusThree: add(fp.top(), 3); break;
      case PlusFour: add(fp.top(), 4); break;
      case PlusN: add(fp.top(), fpv() + 5); break;
      case PushOneLeftDeltaOneRightZero: add(fp.top(), 1); fp.push(); break;
      case PushOneLeftDeltaOneRightNonZero: add(fp.top(), 1); fp.push(); add(fp.top(), fpv()); break;
      case PushOneLeftDeltaNRightZero: add(fp.top(), fpv()); fp.push(); break;
      case PushOneLeftDeltaNRightNonZero: add(fp.top(), fpv() + 2); fp.push(); add(fp.top(), fpv() + 1); break;
      case PushOneLeftDeltaNRightNonZeroPack6Bits: {
        int64_t b = bits(6);
        add(fp.top(), (b & 7) + 2);
        fp.push();
        add(fp.top(), (b >> 3) + 1);
        break;
      }
      case PopAllButOnePlusOne: fp.pop(fp.last); add(fp.top(), 1); break;
      case PopAllButOnePlusN: fp.pop(fp.last); add(fp.top(), fpv() + 1); break;
      case PopAllButOnePlusNPack3Bits: fp.pop(fp.last); add(fp.top(), bits(3) + 1); break;
      case PopAllButOnePlusNPack6Bits: fp.pop(fp.last); add(fp.top(), bits(6) + 1); break;
      case FieldPathEncodeFinish: r.seek(pos); return;
      default:
        r.seek(pos);
        if (!apply(op, fp, r)) return;
        pos = r.position();
    }
    if (out.size() >= kMaxFieldPaths) bad("an entity update has too many fields");
    // Index by index: a copy of the whole path in wide loads (or a call to
    // memcpy) would wait on the store just made to its last index.
    FieldPath& o = out.emplace_back();
    o.last = fp.last;
    static_assert(kMaxDepth == 7);
    switch (fp.last) {
      case 6: o.path[6] = fp.path[6]; [[fallthrough]];
      case 5: o.path[5] = fp.path[5]; [[fallthrough]];
      case 4: o.path[4] = fp.path[4]; [[fallthrough]];
      case 3: o.path[3] = fp.path[3]; [[fallthrough]];
      case 2: o.path[2] = fp.path[2]; [[fallthrough]];
      case 1: o.path[1] = fp.path[1]; [[fallthrough]];
      default: o.path[0] = fp.path[0];
    }
  }
}

}  // namespace cs2_demo
