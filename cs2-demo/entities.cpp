// Classes with their baselines, the entities' flat state as entity packets
// change it, and the views the observer reads properties through.
#include <algorithm>
#include <cmath>

#include "cs2-demo/parser_impl.hpp"

namespace cs2_demo {

namespace {

constexpr uint32_t kMaxArray = 16384;
constexpr size_t kMaxEntities = 1 << 14;
// Property values held across all entities; far above any real match.
constexpr size_t kMaxStateValues = size_t{16} << 20;

// Where one changed field goes: its decoder, and its slot, or the length
// slot and index of a fixed-place array's element, or neither for a loose
// value kept by its path; with the field whose value it is (none for the
// heads of tables and the lengths of arrays).
struct Target {
  const Decoder* dec;
  int64_t slot;
  int64_t array = -1;
  uint32_t element = 0;
  int32_t field = -1;
  bool text = false;
  bool var_element = false;  // an element of a variable array, at the path's last index
  // For a plain field of a table: the table's serializer, the slot its
  // fields start from, and whether its layout is the class's.
  const Serializer* table = nullptr;
  int64_t table_slot = 0;
  bool table_flat = false;
  // Found through a polymorphic pointer, by the type the state holds.
  bool by_state = false;
};

// Out of line: only paths beneath a polymorphic pointer need it, and in line
// its loads of the state are made at every locate's start.
[[gnu::noinline]] uint64_t selector(const EntityState& st, const FieldPath& fp, int pos, int64_t slot, bool flat) {
  if (flat) {
    if (slot < 0 || static_cast<size_t>(slot) >= st.cells.size() || !st.kinds[static_cast<size_t>(slot)]) return 0;
    const Cell& c = st.cells[static_cast<size_t>(slot)];
    return c.n.i ? c.n.u : 0;
  }
  FieldPath head = fp;
  head.last = pos;
  const Loose* l = st.loose.find(head.key());
  return l && l->cell.n.i ? l->cell.n.u : 0;
}

// Whether two paths are as long and differ at most in their last index
// (compared here: std::equal would call memcmp for these few bytes).
bool same_head(const FieldPath& a, const FieldPath& b) {
  if (a.last != b.last) return false;
  for (int i = 0; i < a.last; ++i)
    if (a.path[static_cast<size_t>(i)] != b.path[static_cast<size_t>(i)]) return false;
  return true;
}

Target locate_in(const Schema& sc, int ser, const FieldPath& fp, const EntityState& st, bool& polymorphic) {
  const Serializer* s = &sc.serializers[static_cast<size_t>(ser)];
  int pos = 0;
  int64_t slot = 0;
  bool flat = true;
  for (;;) {
    int32_t idx = fp.path[static_cast<size_t>(pos)];
    if (idx < 0 || static_cast<size_t>(idx) >= s->entries.size()) bad("a field path names a missing field");
    const FieldEntry& f = s->entries[static_cast<size_t>(idx)];
    slot += f.base;
    switch (f.model) {
      case Model::Simple: {
        Target t{f.dec, flat && fp.last == pos ? slot : -1, -1, 0, f.field, f.text};
        if (pos > 0 && fp.last == pos) {
          t.table = s;
          t.table_slot = slot - f.base;
          t.table_flat = flat;
        }
        return t;
      }
      case Model::FixedArray: {
        if (fp.last > pos && static_cast<uint32_t>(fp.path[static_cast<size_t>(pos + 1)]) >= f.count)
          bad("a field path indexes past a fixed array");
        bool element = fp.last == pos + 1;
        return {f.dec, flat && element ? slot + fp.path[static_cast<size_t>(pos + 1)] : -1, -1, 0, f.field, f.text};
      }
      case Model::FixedTable: {
        if (fp.last == pos) return {f.polymorphic ? &kPolyHead : &kPresence, flat ? slot : -1};
        int child = f.child;
        if (f.polymorphic) {
          polymorphic = true;
          // 0 is the declared type, n the n-th of the listed ones.
          const auto& types = sc.fields[static_cast<size_t>(f.field)].polymorphic;
          uint64_t sel = selector(st, fp, pos, slot, flat);
          if (sel > 0) {
            if (sel > types.size() || types[static_cast<size_t>(sel - 1)] < 0)
              bad("a pointer names an unknown polymorphic type");
            child = types[static_cast<size_t>(sel - 1)];
            flat = false;  // the layout is the declared type's
          }
        }
        s = &sc.serializers[static_cast<size_t>(child)];
        slot += 1;
        pos += 1;
        break;
      }
      case Model::VarArray:
        if (fp.last == pos) return {&kLength, flat ? slot : -1};
        if (static_cast<uint32_t>(fp.path[static_cast<size_t>(pos + 1)]) >= kMaxArray) bad("a field path indexes past an array");
        if (flat && !polymorphic && fp.last == pos + 1)
          return {f.dec, -1, slot, static_cast<uint32_t>(fp.path[static_cast<size_t>(pos + 1)]), f.field, f.text, true};
        return {f.dec, -1, -1, 0, f.field, f.text, fp.last == pos + 1};
      case Model::VarTable:
        if (fp.last == pos) return {&kLength, flat ? slot : -1};
        if (static_cast<uint32_t>(fp.path[static_cast<size_t>(pos + 1)]) >= kMaxArray) bad("a field path indexes past an array");
        if (fp.last < pos + 2) bad("a field path stops inside a table");
        s = &sc.serializers[static_cast<size_t>(f.child)];
        pos += 2;
        flat = false;
        break;
    }
    if (pos > fp.last) bad("a field path stops inside a table");
  }
}

Target locate(const Schema& sc, int ser, const FieldPath& fp, const EntityState& st) {
  bool polymorphic = false;
  Target t = locate_in(sc, ser, fp, st, polymorphic);
  t.by_state = polymorphic;
  return t;
}

Value value_of(uint8_t kind_byte, const Cell& c, std::string_view text) {
  Value v;
  v.n = static_cast<uint8_t>(kind_byte >> 4);
  switch (static_cast<CellKind>(kind_byte & 15)) {
    case CellKind::Bool: v.kind = Value::Kind::Bool; v.i = c.n.i; v.u = c.n.u; break;
    case CellKind::I32: v.kind = Value::Kind::I32; v.i = c.n.i; break;
    case CellKind::I64: v.kind = Value::Kind::I64; v.i = c.n.i; break;
    case CellKind::U32: v.kind = Value::Kind::U32; v.u = c.n.u; break;
    case CellKind::U64: v.kind = Value::Kind::U64; v.u = c.n.u; break;
    case CellKind::F32: v.kind = Value::Kind::F32; v.f = c.v[0]; break;
    case CellKind::Str: v.kind = Value::Kind::Str; v.s = text; break;
    case CellKind::Vec: v.kind = Value::Kind::Vec; std::copy(c.v, c.v + 4, v.v.begin()); break;
    case CellKind::Absent: break;
  }
  return v;
}

std::optional<Value> loose_value(const EntityState& st, const Loose* l) {
  if (!l || l->kind == CellKind::Absent) return std::nullopt;
  std::string_view text;
  if (l->kind == CellKind::Str) text = st.texts[static_cast<size_t>(l->cell.n.i)];
  return value_of(static_cast<uint8_t>(static_cast<uint8_t>(l->kind) | l->n << 4), l->cell, text);
}

std::optional<Value> loose_value(const EntityState& st, const FieldKey& key) { return loose_value(st, st.loose.find(key)); }

std::optional<Value> slot_value(const EntityState& st, int64_t slot) {
  if (slot < 0 || static_cast<size_t>(slot) >= st.cells.size()) return std::nullopt;
  uint8_t k = st.kinds[static_cast<size_t>(slot)];
  if (!k) return std::nullopt;
  const Cell& c = st.cells[static_cast<size_t>(slot)];
  std::string_view text;
  if ((k & 15) == static_cast<uint8_t>(CellKind::Str)) text = st.texts[static_cast<size_t>(c.n.i)];
  return value_of(k, c, text);
}

// A cell's number, flag or kind by its kind byte; false for none.
[[gnu::always_inline]] inline bool cell_scalar(uint8_t k, const Cell& c, Scalar& out) {
  switch (static_cast<CellKind>(k & 15)) {
    case CellKind::Bool: out = Scalar{Value::Kind::Bool, c.n.i, c.n.u, 0}; return true;
    case CellKind::I32: out = Scalar{Value::Kind::I32, c.n.i, 0, 0}; return true;
    case CellKind::I64: out = Scalar{Value::Kind::I64, c.n.i, 0, 0}; return true;
    case CellKind::U32: out = Scalar{Value::Kind::U32, 0, c.n.u, 0}; return true;
    case CellKind::U64: out = Scalar{Value::Kind::U64, 0, c.n.u, 0}; return true;
    case CellKind::F32: out = Scalar{Value::Kind::F32, 0, 0, c.v[0]}; return true;
    case CellKind::Str: out = Scalar{Value::Kind::Str, 0, 0, 0}; return true;
    case CellKind::Vec: out = Scalar{Value::Kind::Vec, 0, 0, 0}; return true;
    case CellKind::Absent: break;
  }
  return false;
}

// The kind byte of a resolved property's slot; none when it has no slot
// in the state.
[[gnu::always_inline]] inline const uint8_t* slot_kind(const FieldRef& r, const EntityState& st) {
  if (!r.ok || r.fixed_array || r.slot < 0 || static_cast<size_t>(r.slot) >= st.cells.size()) return nullptr;
  return &st.kinds[static_cast<size_t>(r.slot)];
}

// A resolved property's number, flag or kind: its slot's cell, else its
// loose value where it may have one; false when it has none.
[[gnu::always_inline]] inline bool scalar_of(const FieldRef& r, const EntityState& st, Scalar& out) {
  if (!r.ok) return false;
  if (!r.fixed_array && r.slot >= 0 && static_cast<size_t>(r.slot) < st.cells.size()) {
    uint8_t k = st.kinds[static_cast<size_t>(r.slot)];
    if (k && cell_scalar(k, st.cells[static_cast<size_t>(r.slot)], out)) return true;
  }
  if (r.slot >= 0 && !r.polymorphic && !r.fixed_array) return false;
  auto v = loose_value(st, r.key);
  if (!v) return false;
  out = Scalar{v->kind, v->i, v->u, v->f};
  return true;
}

}  // namespace

void Parser::Impl::account(size_t before, size_t after) {
  state_values = state_values - before + after;
  if (state_values > kMaxStateValues) bad("the entities hold more values than any demo does");
}

// ------------------------------------------------------------ classes

void Parser::Impl::drop_baselines() {
  for (auto& c : classes) {
    if (c.baseline_read) account(c.baseline.values(), 0);
    c.baseline_read = false;
  }
}

void Parser::Impl::send_tables(std::span<const uint8_t> payload, std::vector<std::shared_ptr<const Schema>>& made) {
  ProtoReader p(payload);
  while (p.next()) {
    if (p.field() == 1 && p.wire() == 2) {
      auto data = p.bytes();
      size_t at = 0;
      uint32_t n = 0;
      if (!varint32(data, at, n) || n > data.size() - at) bad("the send tables do not fit");
      auto s = std::make_shared<Schema>();
      s->read(data.subspan(at, n));
      made.push_back(s);
      use_schema(std::move(s));
    } else {
      p.skip();
    }
  }
}

void Parser::Impl::use_schema(std::shared_ptr<const Schema> s) {
  schema_in_use = std::move(s);
  forget_kept();
  drop_baselines();
  for (auto& c : classes) c.serializer = schema().find(c.name);
  new_generation();
}

void Parser::Impl::class_info(std::span<const uint8_t> msg) {
  ProtoReader p(msg);
  std::vector<ClassInfo> out;
  while (p.next()) {
    if (p.field() == 1 && p.wire() == 2) {
      ProtoReader q(p.bytes());
      int32_t id = -1;
      std::string_view name;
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
  drop_baselines();
  classes = std::move(out);
  for (auto& c : classes) c.serializer = schema().find(c.name);
  new_generation();
  int32_t n = std::max<int32_t>(max_classes, static_cast<int32_t>(classes.size()));
  class_bits = n > 0 ? static_cast<unsigned>(std::log2(static_cast<double>(n))) + 1 : 1;
}

// ------------------------------------------------------------ entities

void Parser::Impl::keep_only(std::span<const std::string_view> paths) {
  kept_names.clear();
  for (size_t i = 0; i < paths.size(); ++i) {
    std::string_view p = paths[i];
    uint64_t bit = uint64_t{1} << std::min<size_t>(i, 63);
    // A field's name is the path's tail beneath the tables it goes through.
    for (size_t at = 0;;) {
      kept_names[p.substr(at)] |= bit;
      at = p.find('.', at);
      if (at == std::string_view::npos) break;
      ++at;
    }
  }
  forget_kept();
}

bool Parser::Impl::look_up_kept(int32_t field) {
  auto it = kept_names.find(schema().fields[static_cast<size_t>(field)].name);
  bool keep = it != kept_names.end();
  kept[static_cast<size_t>(field)] = keep ? 1 : 2;
  kept_bits[static_cast<size_t>(field)] = keep ? it->second : 0;
  return keep;
}

namespace {

using Step = Parser::Impl::Step;

// Shapes kept at most, and the steps of all of them: far above the
// shapes of a match, and a few MiB.
constexpr size_t kMaxShapes = 1 << 14;
constexpr size_t kMaxShapeSteps = 1 << 17;
// An update of more paths than this (a new entity's whole state) is not
// kept as a shape.
constexpr size_t kMaxShapePaths = 1024;
constexpr unsigned kShapeWord = 56;
constexpr size_t kMaxShapeNodes = 1024;

// Whether a value is passed over as a varint (by skip_value and skip_width).
bool is_varint(const Decoder& d) { return d.kind == Dec::U32 || d.kind == Dec::S32 || d.kind == Dec::SimTime; }

const FieldKey kNoKey{};

uint64_t low_bits(size_t n) { return n >= 64 ? ~uint64_t{0} : (uint64_t{1} << n) - 1; }

// The step of a value whose path leads to `t`: passed over when no
// property read reaches it, else kept where it goes; `bits` takes the
// properties it may change.
[[gnu::always_inline]] inline Step step_of(Parser::Impl& m, const Target& t, bool all, uint64_t& bits) {
  Step s;
  s.dec = t.dec;
  s.text = t.text;
  bits = ~uint64_t{0};
  if (!all && t.field >= 0 && (t.slot >= 0 || t.array >= 0)) {
    if (!m.keeps(t.field)) {
      bits = 0;
      int width = fixed_width(*t.dec);
      if (width >= 0) {
        s.kind = Step::Kind::Skip;
        s.width = static_cast<uint32_t>(width);
      } else if (is_varint(*t.dec)) {
        s.kind = Step::Kind::SkipVarints;
        s.width = 1;
      } else {
        s.kind = Step::Kind::SkipValue;
      }
      return s;
    }
    bits = m.kept_bits[static_cast<size_t>(t.field)];
  }
  if (t.slot >= 0) {
    s.kind = Step::Kind::Slot;
    s.slot = static_cast<uint32_t>(t.slot);
  } else if (t.array >= 0) {
    s.kind = Step::Kind::Element;
    s.slot = static_cast<uint32_t>(t.array);
    s.width = t.element;
  } else {
    s.kind = Step::Kind::Loose;
  }
  return s;
}

// Reads the value of one step at `pos` (the place kept in a register
// while values are read past); `key` is a loose value's.
[[gnu::always_inline]] inline void read_step(Parser::Impl& m, const Step& s, const FieldKey& key, BitReader& r, size_t& pos,
                                             EntityState& st, size_t& array_hint) {
  const size_t end = r.size();
  switch (s.kind) {
    case Step::Kind::Skip:
      if (end - pos < s.width) bad("bit stream ends early");
      pos += s.width;
      return;
    case Step::Kind::SkipVarints: {
      uint32_t n = s.width;
      while (n && end - pos >= 64) {
        // Up to three from one load: each takes at most five bytes of the
        // 57 bits a load gives.
        uint64_t w = r.word_at(pos);
        size_t used = 0;
        do {
          uint64_t stops = ~(w >> used) & 0x8080808080ull;
          used += stops ? static_cast<size_t>(__builtin_ctzll(stops) / 8 + 1) * 8 : 40;
        } while (--n && used <= 17);
        pos += used;
      }
      for (; n; --n) {
        r.seek(pos);
        r.varu32();
        pos = r.position();
      }
      return;
    }
    case Step::Kind::SkipValue:
      if (end - pos >= 64) {
        int width = skip_width(*s.dec, r.word_at(pos));
        if (width >= 0) {
          pos += static_cast<size_t>(width);
          return;
        }
      }
      r.seek(pos);
      skip_value(r, *s.dec, m.text_scratch);
      pos = r.position();
      return;
    case Step::Kind::Slot: {
      uint8_t n = 0;
      Cell& cell = st.cells[s.slot];
      uint8_t& kind = st.kinds[s.slot];
      if (s.text) {
        r.seek(pos);
        size_t t = (kind & 15) == static_cast<uint8_t>(CellKind::Str) ? static_cast<size_t>(cell.n.i) : st.texts.size();
        if (t == st.texts.size()) st.texts.emplace_back();
        read_value(r, *s.dec, cell, st.texts[t], n);
        cell.n.i = static_cast<int64_t>(t);
        kind = static_cast<uint8_t>(CellKind::Str);
        pos = r.position();
        return;
      }
      // A value of one load moves the place in its register alone, not
      // through the reader's (a store and a load on the chain of places).
      CellKind k = CellKind::Absent;
      int width = end - pos >= 64 ? read_width(*s.dec, r.word_at(pos), cell, k, n) : -1;
      if (width >= 0) {
        pos += static_cast<size_t>(width);
      } else {
        r.seek(pos);
        k = read_value(r, *s.dec, cell, m.text_scratch, n);
        pos = r.position();
      }
      kind = static_cast<uint8_t>(static_cast<uint8_t>(k) | n << 4);
      return;
    }
    case Step::Kind::Element:
    case Step::Kind::Loose: {
      uint8_t n = 0;
      r.seek(pos);
      Loose& l = s.kind == Step::Kind::Element ? st.element(s.slot, s.width, array_hint) : st.loose[key];
      if (s.text) {
        size_t t = l.kind == CellKind::Str ? static_cast<size_t>(l.cell.n.i) : st.texts.size();
        if (t == st.texts.size()) st.texts.emplace_back();
        read_value(r, *s.dec, l.cell, st.texts[t], n);
        l.cell.n.i = static_cast<int64_t>(t);
        l.kind = CellKind::Str;
      } else {
        l.kind = read_value(r, *s.dec, l.cell, m.text_scratch, n);
      }
      l.n = n;
      pos = r.position();
      return;
    }
    case Step::Kind::Locate: break;
  }
}

}  // namespace

uint64_t Parser::Impl::read_fields(BitReader& r, int ser, EntityState& st) {
  if (ser < 0) bad("an entity of a class without a serializer");
  uint32_t slots = schema().serializers[static_cast<size_t>(ser)].slots;
  if (st.cells.size() < slots) {
    st.cells.resize(slots, Cell{});
    st.kinds.resize(slots, 0);
  }
  if (const Shape* shape = find_shape(ser, r, r.position(), st)) return read_by_shape(*shape, r, ser, st);
  return read_by_paths(r, ser, st);
}

// Whether the encoding of shape `s` is at `pos`, where `w` holds the first
// bits and `left` are left.
[[gnu::always_inline]] inline bool Parser::Impl::shape_at(const Shape& s, uint64_t w, const BitReader& r, size_t pos,
                                                          size_t left) const {
  if (((w ^ s.head) & s.head_mask) != 0 || s.bits > left) return false;
  for (uint32_t k = 1; k * kShapeWord < s.bits; ++k)
    if (((r.bits_at(pos + k * kShapeWord) ^ shape_words[s.more + k - 1]) &
         low_bits(std::min<size_t>(s.bits - k * kShapeWord, kShapeWord))) != 0)
      return false;
  return true;
}

[[gnu::always_inline]] inline const Parser::Impl::Shape* Parser::Impl::find_shape(int ser, const BitReader& r, size_t pos,
                                                                                 EntityState& st) {
  if (static_cast<size_t>(ser) >= shape_roots.size() || shape_roots[static_cast<size_t>(ser)] < 0) return nullptr;
  const size_t left = r.size() - pos;
  const uint64_t w = r.bits_at(pos);
  // Most entities change the same fields as in their update before.
  if (st.shape >= 0 && st.shape_made == shapes_made && static_cast<size_t>(st.shape) < shapes.size()) {
    const Shape& last = shapes[static_cast<size_t>(st.shape)];
    if (last.ser == ser && shape_at(last, w, r, pos, left)) return &last;
  }
  int32_t* entry = nullptr;
  for (int32_t node = shape_roots[static_cast<size_t>(ser)];;) {
    ShapeNode& n = shape_nodes[static_cast<size_t>(node)];
    const size_t at = size_t{n.level} * 8;
    // Every shape beneath has more bits than those before the node's.
    if (at >= left) return nullptr;
    entry = &n.entries[(at < kShapeWord ? w >> at : r.bits_at(pos + at)) & 255];
    if (*entry > -2) break;
    node = -2 - *entry;
  }
  for (int32_t* link = entry; *link >= 0; link = &shapes[static_cast<size_t>(*link)].next) {
    int32_t i = *link;
    Shape& s = shapes[static_cast<size_t>(i)];
    if (!shape_at(s, w, r, pos, left)) continue;
    if (link != entry) {
      // The one used last first.
      *link = s.next;
      s.next = *entry;
      *entry = i;
    }
    st.shape = i;
    st.shape_made = shapes_made;
    return &s;
  }
  return nullptr;
}

uint32_t Parser::Impl::shape_byte(const Shape& s, unsigned level) const {
  size_t at = size_t{level} * 8;
  uint64_t word = at < kShapeWord ? s.head : shape_words[s.more + at / kShapeWord - 1];
  return static_cast<uint32_t>(word >> (at % kShapeWord)) & 255;
}

int32_t Parser::Impl::new_shape_node(uint32_t level, int32_t sample) {
  auto at = static_cast<int32_t>(shape_nodes.size());
  ShapeNode& n = shape_nodes.add();
  n.level = level;
  n.sample = sample;
  n.entries.fill(-1);
  return at;
}

// Puts shape `id` in the tree at `node`, reached through entry `link_byte`
// of `link_node` (none for a root) with the bits before level `from` known
// to be the node's; false where it cannot go (its bits begin another's or
// another's begin it: the encoding of one update is never the start of
// another's, so that is only for safety).
bool Parser::Impl::place_shape(int32_t node, unsigned from, int32_t link_node, uint32_t link_byte, int32_t id) {
  constexpr size_t kLongestList = 4;
  const Shape& s = shapes[static_cast<size_t>(id)];
  for (;;) {
    // The levels the node passes over: where the shape parts from the
    // shapes beneath it there, a node of that level goes above it.
    for (unsigned l = from; l < shape_nodes[static_cast<size_t>(node)].level; ++l) {
      if (s.bits <= l * 8 || link_node < 0) return false;
      int32_t sample = shape_nodes[static_cast<size_t>(node)].sample;
      uint32_t theirs = shape_byte(shapes[static_cast<size_t>(sample)], l);
      uint32_t width = std::min<uint32_t>(8, s.bits - l * 8);
      if (((shape_byte(s, l) ^ theirs) & ((1u << width) - 1)) == 0) {
        if (width < 8) return false;
        continue;
      }
      int32_t above = new_shape_node(l, sample);
      shape_nodes[static_cast<size_t>(above)].entries[theirs] = -2 - node;
      shape_nodes[static_cast<size_t>(link_node)].entries[link_byte] = -2 - above;
      node = above;
      break;
    }
    const unsigned level = shape_nodes[static_cast<size_t>(node)].level;
    if (s.bits <= level * 8) return false;
    auto& entries = shape_nodes[static_cast<size_t>(node)].entries;
    uint32_t b = shape_byte(s, level);
    if (s.bits < (level + 1) * 8) {
      uint32_t step = 1u << (s.bits - level * 8);
      b &= step - 1;
      for (uint32_t e = b; e < 256; e += step)
        if (entries[e] != -1) return false;
      for (uint32_t e = b; e < 256; e += step) entries[e] = id;
      return true;
    }
    int32_t e = entries[b];
    if (e <= -2) {
      link_node = node;
      link_byte = b;
      node = -2 - e;
      from = level + 1;
      continue;
    }
    if (e >= 0 && shapes[static_cast<size_t>(e)].bits < (level + 1) * 8) return false;
    size_t listed = 0;
    for (int32_t i = e; i >= 0; i = shapes[static_cast<size_t>(i)].next) ++listed;
    if (listed < kLongestList) {
      shapes[static_cast<size_t>(id)].next = e;
      entries[b] = id;
      return true;
    }
    // A list grown long becomes a node of the first level where its
    // shapes part.
    unsigned parts = level + 1;
    for (;; ++parts) {
      bool same = true;
      uint32_t first = 0;
      for (int32_t i = e; i >= 0 && same; i = shapes[static_cast<size_t>(i)].next) {
        const Shape& t = shapes[static_cast<size_t>(i)];
        if (t.bits < (parts + 1) * 8) {
          same = false;
        } else {
          uint32_t byte = shape_byte(t, parts);
          if (i == e) first = byte;
          same = byte == first;
        }
      }
      if (!same) break;
    }
    int32_t child = new_shape_node(parts, e);
    shape_nodes[static_cast<size_t>(node)].entries[b] = -2 - child;
    for (int32_t i = e; i >= 0;) {
      int32_t next = shapes[static_cast<size_t>(i)].next;
      shapes[static_cast<size_t>(i)].next = -1;
      place_shape(child, parts, node, b, i);  // a shape that cannot go is dropped
      i = next;
    }
    link_node = node;
    link_byte = b;
    node = child;
    from = level + 1;
  }
}

// Keeps the shape whose steps (and keys and paths) were added from
// `first_step` (`first_key`, `first_path`) on while its update was read; its
// id, or -1 (and the steps taken back) where it cannot go.
int32_t Parser::Impl::keep_shape(int ser, const BitReader& r, size_t start, size_t bits, uint64_t kept_of, size_t first_step,
                                 size_t first_key, size_t first_path) {
  auto at = static_cast<size_t>(ser);
  if (shape_roots.size() <= at) shape_roots.resize(at + 1, -1);
  if (shape_roots[at] < 0) shape_roots[at] = new_shape_node(0, -1);
  Shape s;
  s.ser = ser;
  s.bits = static_cast<uint32_t>(bits);
  s.head_mask = low_bits(std::min<size_t>(bits, kShapeWord));
  s.head = r.bits_at(start) & s.head_mask;
  s.more = static_cast<uint32_t>(shape_words.size());
  for (size_t k = 1; k * kShapeWord < bits; ++k)
    shape_words.push_back(r.bits_at(start + k * kShapeWord) & low_bits(std::min<size_t>(bits - k * kShapeWord, kShapeWord)));
  s.first = static_cast<uint32_t>(first_step);
  s.count = static_cast<uint32_t>(shape_steps.size() - first_step);
  s.kept = kept_of;
  auto id = static_cast<int32_t>(shapes.size());
  shapes.push_back(s);
  if (!place_shape(shape_roots[at], 0, -1, 0, id)) {
    shapes.pop_back();
    shape_words.resize(s.more);
    shape_steps.resize(s.first);
    shape_keys.resize(first_key);
    shape_paths.resize(first_path);
    return -1;
  }
  return id;
}

[[gnu::always_inline]] inline uint64_t Parser::Impl::read_by_shape(const Shape& shape, BitReader& r, int ser,
                                                                  EntityState& st) {
  bool all = kept_names.empty();
  size_t array_hint = 0;
  uint64_t kept_any = shape.kept;
  size_t pos = r.position() + shape.bits;
  // The steps' end in a local: the steps' stores and calls may change the
  // shape for all the compiler knows, which then loads its count (and
  // keeps the index on the stack) at every step.
  const Step* const last = shape_steps.data() + shape.first + shape.count;
  for (const Step* step = shape_steps.data() + shape.first; step != last; ++step) {
    const Step& s = *step;
    if (s.kind != Step::Kind::Locate) [[likely]] {
      read_step(*this, s, s.kind == Step::Kind::Loose ? shape_keys[s.extra] : kNoKey, r, pos, st, array_hint);
      continue;
    }
    const FieldPath& p = shape_paths[s.extra];
    Target t = locate(schema(), ser, p, st);
    uint64_t bits = 0;
    Step found = step_of(*this, t, all, bits);
    kept_any |= bits;
    read_step(*this, found, found.kind == Step::Kind::Loose ? p.key() : FieldKey{}, r, pos, st, array_hint);
  }
  r.seek(pos);
  return kept_any;
}

uint64_t Parser::Impl::read_by_paths(BitReader& r, int ser, EntityState& st) {
  // The paths first, then one value per path.
  const size_t start = r.position();
  read_paths(r, paths);
  const size_t path_bits = r.position() - start;
  const Serializer& top = schema().serializers[static_cast<size_t>(ser)];
  bool all = kept_names.empty();
  // The steps of its shape go straight to the others' (taken back if it is
  // not kept).
  bool keep = paths.size() <= kMaxShapePaths;
  if (keep && (shapes.size() >= kMaxShapes || shape_steps.size() + paths.size() > kMaxShapeSteps ||
               shape_nodes.size() + 2 > kMaxShapeNodes))
    forget_shapes();
  const size_t first_step = shape_steps.size(), first_key = shape_keys.size(), first_path = shape_paths.size();
  uint64_t kept_of_steps = 0;
  size_t array_hint = 0;
  // Where the path before went, when the next may go beside it: an element
  // of a variable array, or a plain field of a table.
  enum class Last { None, Element, Table } mode = Last::None;
  Target last{nullptr, -1};
  const FieldPath* last_path = nullptr;
  uint64_t kept_any = 0;
  size_t pos = r.position();
  for (size_t i = 0; i < paths.size(); ++i) {
    const FieldPath& p = paths[i];
    Target t{nullptr, -1};
    if (p.last == 0 && p.path[0] >= 0 && static_cast<size_t>(p.path[0]) < top.entries.size()) {
      // Most changed fields are plain fields of the class itself.
      const FieldEntry& f = top.entries[static_cast<size_t>(p.path[0])];
      if (f.model == Model::Simple) {
        t = Target{f.dec, f.base, -1, 0, f.field, f.text};
        mode = Last::None;
      }
    } else if (mode != Last::None && same_head(p, *last_path)) {
      auto idx = static_cast<uint32_t>(p.path[static_cast<size_t>(p.last)]);
      if (mode == Last::Element) {
        // The next element of the array the path before went to.
        if (idx >= kMaxArray) bad("a field path indexes past an array");
        t = Target{last.dec, last.slot, last.array, idx, last.field, last.text};
        t.by_state = last.by_state;
      } else if (idx < last.table->entries.size()) {
        // Another plain field of the table the path before went into.
        const FieldEntry& f = last.table->entries[idx];
        if (f.model == Model::Simple) {
          t = Target{f.dec, last.table_flat ? last.table_slot + f.base : -1, -1, 0, f.field, f.text};
          t.by_state = last.by_state;
        }
      }
    }
    if (!t.dec) {
      t = locate(schema(), ser, p, st);
      mode = t.var_element ? Last::Element : t.table ? Last::Table : Last::None;
      if (mode != Last::None) last = t;
    }
    last_path = &p;
    uint64_t bits = 0;
    Step s = step_of(*this, t, all, bits);
    kept_any |= bits;
    FieldKey key;
    if (s.kind == Step::Kind::Loose) key = p.key();
    if (keep) {
      if (t.by_state) {
        Step again;
        again.kind = Step::Kind::Locate;
        again.extra = static_cast<uint32_t>(shape_paths.size());
        shape_paths.push_back(p);
        shape_steps.push_back(again);
      } else {
        kept_of_steps |= bits;
        Step* before = shape_steps.size() > first_step ? &shape_steps.back() : nullptr;
        if (s.kind == Step::Kind::Loose) {
          s.extra = static_cast<uint32_t>(shape_keys.size());
          shape_keys.push_back(key);
        }
        // Values side by side passed over together (bits, or varints).
        if (before && (s.kind == Step::Kind::Skip || s.kind == Step::Kind::SkipVarints) && before->kind == s.kind) {
          before->width += s.width;
        } else {
          shape_steps.push_back(s);
        }
      }
    }
    read_step(*this, s, key, r, pos, st, array_hint);
    if (mode == Last::Element && !t.by_state && (s.kind == Step::Kind::Skip || s.kind == Step::Kind::SkipVarints)) {
      // The array's next elements passed over with it, as one step.
      size_t n = 0;
      for (; i + 1 + n < paths.size(); ++n) {
        const FieldPath& q = paths[i + 1 + n];
        if (!same_head(q, p) || static_cast<uint32_t>(q.path[static_cast<size_t>(q.last)]) >= kMaxArray) break;
      }
      if (n) {
        Step more = s;
        more.width = static_cast<uint32_t>(n) * s.width;
        if (keep) shape_steps.back().width += more.width;
        read_step(*this, more, key, r, pos, st, array_hint);
        i += n;
        last_path = &paths[i];
      }
    }
  }
  r.seek(pos);
  if (keep) {
    int32_t id = keep_shape(ser, r, start, path_bits, kept_of_steps, first_step, first_key, first_path);
    if (id >= 0) {
      st.shape = id;
      st.shape_made = shapes_made;
    }
  }
  return kept_any;
}

void Parser::Impl::packet_entities(const ShiftedBytes& msg, Observer& obs, uint32_t tick, const Parser* self) {
  int32_t updates = 0;
  bool pvs_bits = false;
  ShiftedBytes data{msg.data, msg.bit, 0};
  BasicProtoReader<ShiftedBytes> p(msg);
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
  for (int32_t u = 0; u < updates; ++u) {
    // The index step, the command and an update's two bits of visibility
    // from one load where the stream has them (at most 38 bits).
    uint32_t cmd, hidden = 0;
    if (r.remaining() >= 64) [[likely]] {
      const size_t pos = r.position();
      const uint64_t w = r.word_at(pos);
      unsigned used;
      index += int64_t{BitReader::ubitvar_of(w, used)} + 1;
      cmd = static_cast<uint32_t>(w >> used) & 3;
      used += 2;
      if (cmd == 0 && pvs_bits) {
        hidden = static_cast<uint32_t>(w >> used) & 1;
        used += 2;
      }
      r.seek(pos + used);
    } else {
      index += int64_t{r.ubitvar()} + 1;
      if (index < 0 || static_cast<size_t>(index) >= kMaxEntities) bad("an entity index is out of range");
      cmd = r.bits(2);
      if (cmd == 0 && pvs_bits) hidden = r.bits(2) & 1;
    }
    if (index < 0 || static_cast<size_t>(index) >= kMaxEntities) bad("an entity index is out of range");
    // The table grows to the highest index seen (in whole steps, as few
    // demos use more than a few thousand).
    if (static_cast<size_t>(index) >= entities.size())
      entities.resize(std::min(kMaxEntities, std::max<size_t>(static_cast<size_t>(index) + 1, entities.size() * 2)));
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
          ci.baseline.reset(schema().serializers[static_cast<size_t>(ci.serializer)].slots);
          auto b = tables.baselines.find(static_cast<int32_t>(cls));
          if (b != tables.baselines.end()) {
            BitReader br(span_of(b->second));
            read_fields(br, ci.serializer, ci.baseline);
          }
          account(0, ci.baseline.values());
          ci.baseline_read = true;
        }
        if (!slot) slot = new_entity();
        size_t before = slot->live ? slot->state.values() : 0;
        slot->index = static_cast<int32_t>(index);
        slot->serial = serial;
        slot->class_id = static_cast<int32_t>(cls);
        slot->state = ci.baseline;  // reuses the slot's storage
        slot->live = true;
        read_fields(r, ci.serializer, slot->state);
        made(*slot);
        account(before, slot->state.values());
        obs.on_entity(Change::Created, Entity(self, slot), tick);
      } else {
        if (hidden) continue;
        if (!slot || !slot->live) bad("an update of a missing entity");
        if (static_cast<size_t>(slot->class_id) >= classes.size()) bad("an entity of an unknown class");
        size_t before = slot->state.values();
        if (uint64_t bits = read_fields(r, classes[static_cast<size_t>(slot->class_id)].serializer, slot->state)) {
          slot->before = slot->version;
          slot->version = ++versions;
          slot->changed = bits;
        }
        account(before, slot->state.values());
        obs.on_entity(Change::Updated, Entity(self, slot), tick);
      }
    } else if (cmd & 2) {
      if (slot && slot->live) {
        obs.on_entity(Change::Deleted, Entity(self, slot), tick);
        account(slot->state.values(), 0);
        slot->live = false;
        spare.push_back(slot);
        slot = nullptr;
      }
    }
  }
}

// ------------------------------------------------------------ entity views

FieldRef Parser::Impl::resolve(int32_t class_id, std::string_view path) const {
  FieldRef out;
  if (class_id < 0 || static_cast<size_t>(class_id) >= classes.size()) return out;
  int ser = classes[static_cast<size_t>(class_id)].serializer;
  if (ser < 0 || static_cast<size_t>(ser) >= schema().serializers.size()) return out;
  const Serializer* s = &schema().serializers[static_cast<size_t>(ser)];
  std::string_view rest = path;
  int64_t slot = 0;
  while (s) {
    const Field* hit = nullptr;
    size_t hit_index = 0;
    bool whole = false;
    for (size_t i = 0; i < s->entries.size(); ++i) {
      const Field& f = schema().fields[static_cast<size_t>(s->entries[i].field)];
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
    slot += s->entries[hit_index].base;
    if (whole) {
      out.ok = true;
      out.slot = static_cast<int32_t>(slot);
      out.fixed_array = hit->model == Model::FixedArray;
      out.var_array = hit->model == Model::VarArray;
      out.count = hit->count;
      break;
    }
    rest.remove_prefix(hit->name.size() + 1);
    slot += 1;
    if (!hit->polymorphic.empty()) out.polymorphic = true;
    s = &schema().serializers[static_cast<size_t>(hit->serializer)];
  }
  return out;
}

int32_t Entity::index() const { return d_->index; }
uint32_t Entity::serial() const { return d_->serial; }
uint64_t Entity::version() const { return d_->version; }
uint64_t Entity::changed_since(uint64_t version) const {
  if (version == d_->version) return 0;
  return version != 0 && version == d_->before ? d_->changed : ~uint64_t{0};
}
std::string_view Entity::class_name() const {
  const auto& classes = p_->impl()->classes;
  return static_cast<size_t>(d_->class_id) < classes.size() ? std::string_view(classes[static_cast<size_t>(d_->class_id)].name)
                                                            : std::string_view();
}

bool Entity::is(const ClassName& name) const {
  uint64_t generation = p_->impl()->generation;
  if (name.class_ != d_->class_id || name.generation_ != generation) {
    name.generation_ = generation;
    name.class_ = d_->class_id;
    name.match_ = class_name() == name.name_;
  }
  return name.match_;
}

const FieldRef& Entity::ref(const Prop& prop) const {
  if (prop.last_class_ == d_->class_id && prop.generation_ == p_->impl()->generation) [[likely]]
    return prop.last_;
  return resolve_ref(prop);
}

const FieldRef& Entity::resolve_ref(const Prop& prop) const {
  const auto* impl = p_->impl();
  auto cls = static_cast<size_t>(d_->class_id);
  if (prop.generation_ != impl->generation) {
    prop.by_class_.clear();
    prop.place_.clear();
    prop.generation_ = impl->generation;
  }
  if (prop.place_.size() <= cls) prop.place_.resize(cls + 1, 0);
  if (!prop.place_[cls]) {
    prop.by_class_.emplace_back(d_->class_id, impl->resolve(d_->class_id, prop.path_));
    prop.place_[cls] = static_cast<uint32_t>(prop.by_class_.size());
  }
  prop.last_class_ = d_->class_id;
  prop.last_ = prop.by_class_[prop.place_[cls] - 1].second;
  return prop.last_;
}

std::optional<Value> Entity::get(const Prop& prop) const {
  const FieldRef& r = ref(prop);
  if (!r.ok) return std::nullopt;
  if (!r.fixed_array) {
    if (auto v = slot_value(d_->state, r.slot)) return v;
    if (r.slot >= 0 && !r.polymorphic) return std::nullopt;
  }
  return loose_value(d_->state, r.key);
}

std::optional<Scalar> Entity::scalar(const Prop& prop) const {
  Scalar s;
  if (!scalar(prop, s)) return std::nullopt;
  return s;
}

// The common case inline: a value in its slot, or none where only the slot
// may hold one; the rest apart.
bool Entity::scalar(const Prop& prop, Scalar& out) const {
  const FieldRef& r = ref(prop);
  if (const uint8_t* k = slot_kind(r, d_->state)) {
    if (!*k && !r.polymorphic) return false;
    if (cell_scalar(*k, d_->state.cells[static_cast<size_t>(r.slot)], out)) return true;
  }
  return scalar_apart(r, out);
}

bool Entity::scalar_apart(const FieldRef& r, Scalar& out) const { return scalar_of(r, d_->state, out); }

namespace {

bool number_of(const Scalar& s, double& out) {
  switch (s.kind) {
    case Value::Kind::Bool:
    case Value::Kind::I32:
    case Value::Kind::I64: out = static_cast<double>(s.i); return true;
    case Value::Kind::U32:
    case Value::Kind::U64: out = static_cast<double>(s.u); return true;
    case Value::Kind::F32: out = static_cast<double>(s.f); return true;
    default: return false;
  }
}

bool number_of(CellKind kind, const Cell& c, double& out) {
  switch (kind) {
    case CellKind::Bool:
    case CellKind::I32:
    case CellKind::I64: out = static_cast<double>(c.n.i); return true;
    case CellKind::U32:
    case CellKind::U64: out = static_cast<double>(c.n.u); return true;
    case CellKind::F32: out = static_cast<double>(c.v[0]); return true;
    default: return false;
  }
}

}  // namespace

bool Entity::element_number(const Prop& prop, size_t i, double& out) const {
  const FieldRef& r = ref(prop);
  const EntityState& st = d_->state;
  // The common cases without making the whole value.
  if (r.ok && r.key.len < kMaxDepth && r.fixed_array) {
    if (i >= r.count) return false;
    auto slot = static_cast<size_t>(int64_t{r.slot} + static_cast<int64_t>(i));
    if (slot >= st.cells.size()) return false;
    uint8_t k = st.kinds[slot];
    return k && number_of(static_cast<CellKind>(k & 15), st.cells[slot], out);
  }
  if (r.ok && r.key.len < kMaxDepth && r.var_array && !r.polymorphic && i <= 0xFFFF) {
    const Loose* l = st.element(static_cast<uint32_t>(r.slot), i);
    return l && number_of(l->kind, l->cell, out);
  }
  auto v = element(prop, i);
  return v && number_of(Scalar{v->kind, v->i, v->u, v->f}, out);
}

bool Entity::number(const Prop& prop, double& out) const {
  const FieldRef& r = ref(prop);
  if (const uint8_t* k = slot_kind(r, d_->state)) {
    if (!*k && !r.polymorphic) return false;
    if (*k & 15) return number_of(static_cast<CellKind>(*k & 15), d_->state.cells[static_cast<size_t>(r.slot)], out);
  }
  Scalar s;
  return scalar_apart(r, s) && number_of(s, out);
}

bool Entity::vector(const Prop& prop, float (&out)[3]) const {
  const FieldRef& r = ref(prop);
  if (const uint8_t* k = slot_kind(r, d_->state)) {
    if (!*k && !r.polymorphic) return false;
    if (*k) {
      if (static_cast<CellKind>(*k & 15) != CellKind::Vec) return false;
      const Cell& c = d_->state.cells[static_cast<size_t>(r.slot)];
      std::copy(c.v, c.v + 3, out);
      return true;
    }
  }
  auto v = get(prop);
  if (!v || v->kind != Value::Kind::Vec) return false;
  std::copy(v->v.begin(), v->v.begin() + 3, out);
  return true;
}

size_t Entity::length(const Prop& prop) const {
  const FieldRef& r = ref(prop);
  if (!r.ok || r.key.len >= kMaxDepth) return 0;
  if (r.fixed_array) return r.count;
  if (!r.var_array) return 0;
  auto v = slot_value(d_->state, r.slot);
  if (!v) v = loose_value(d_->state, r.key);
  return v ? static_cast<size_t>(v->u) : 0;
}

std::optional<Value> Entity::element(const Prop& prop, size_t i) const {
  const FieldRef& r = ref(prop);
  if (!r.ok || r.key.len >= kMaxDepth) return std::nullopt;
  if (r.fixed_array) return i < r.count ? slot_value(d_->state, int64_t{r.slot} + static_cast<int64_t>(i)) : std::nullopt;
  if (!r.var_array || i > 0xFFFF) return std::nullopt;
  if (!r.polymorphic) return loose_value(d_->state, d_->state.element(static_cast<uint32_t>(r.slot), i));
  FieldKey k = r.key;
  k.p[k.len++] = static_cast<uint16_t>(i);
  return loose_value(d_->state, k);
}

std::optional<Entity> EntityList::at(int64_t index) const {
  auto& ents = p_->impl()->entities;
  if (index < 0 || static_cast<size_t>(index) >= ents.size()) return std::nullopt;
  const auto& e = ents[static_cast<size_t>(index)];
  if (!e || !e->live) return std::nullopt;
  return Entity(p_, e);
}

}  // namespace cs2_demo
