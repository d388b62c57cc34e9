// The parser's own state, shared by its parts: the schema, the classes with
// their decoded baselines, the entities in flat state, the string tables and
// the game-event list. Only the parser's files include this.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "cs2-demo/field_path.hpp"
#include "cs2-demo/parser.hpp"
#include "cs2-demo/serializers.hpp"
#include "cs2-demo/string_tables.hpp"

namespace cs2_demo {

// A value beneath a variable array or a polymorphic pointer, whose place
// is not fixed in its class; its text, if any, is one of the state's texts.
struct Loose {
  CellKind kind = CellKind::Absent;
  uint8_t n = 0;
  Cell cell{};
};

// Loose values by their path, in one open-addressed table, so that a copy
// of a state is a few block copies.
class LooseMap {
 public:
  const Loose* find(const FieldKey& k) const {
    if (items_.empty()) return nullptr;
    size_t mask = table_.size() - 1;
    for (size_t i = KeyHash{}(k) & mask;; i = (i + 1) & mask) {
      int32_t at = table_[i];
      if (at < 0) return nullptr;
      if (items_[static_cast<size_t>(at)].first == k) return &items_[static_cast<size_t>(at)].second;
    }
  }
  Loose& operator[](const FieldKey& k) {
    if ((items_.size() + 1) * 2 > table_.size()) grow();
    size_t mask = table_.size() - 1;
    for (size_t i = KeyHash{}(k) & mask;; i = (i + 1) & mask) {
      int32_t at = table_[i];
      if (at < 0) {
        table_[i] = static_cast<int32_t>(items_.size());
        items_.emplace_back(k, Loose{});
        return items_.back().second;
      }
      if (items_[static_cast<size_t>(at)].first == k) return items_[static_cast<size_t>(at)].second;
    }
  }
  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  void clear() {
    items_.clear();
    std::fill(table_.begin(), table_.end(), -1);
  }

 private:
  void grow() {
    table_.assign(std::max<size_t>(16, table_.size() * 2), -1);
    size_t mask = table_.size() - 1;
    for (size_t at = 0; at < items_.size(); ++at) {
      size_t i = KeyHash{}(items_[at].first) & mask;
      while (table_[i] >= 0) i = (i + 1) & mask;
      table_[i] = static_cast<int32_t>(at);
    }
  }
  std::vector<std::pair<FieldKey, Loose>> items_;
  std::vector<int32_t> table_;
};

// The elements of one variable array that sits at a fixed place of its
// class (beneath no polymorphic pointer), by their index.
struct Elements {
  uint32_t slot = 0;  // the slot of the array's length
  std::vector<Loose> items;
};

// One entity's (or one baseline's) properties: a cell per slot of its
// class's layout, with the kinds beside them, texts apart, the elements
// of its fixed-place variable arrays, and the other loose values by their
// path.
struct EntityState {
  std::vector<Cell> cells;
  std::vector<uint8_t> kinds;  // CellKind | vector length << 4
  std::vector<std::string> texts;
  std::vector<Elements> arrays;
  size_t array_values = 0;
  LooseMap loose;
  // The shape its last update took (a guess for the next), and when.
  int32_t shape = -1;
  uint32_t shape_made = 0;

  size_t values() const { return cells.size() + loose.size() + array_values; }
  void reset(uint32_t slots) {
    cells.assign(slots, Cell{});
    kinds.assign(slots, 0);
    texts.clear();
    arrays.clear();
    array_values = 0;
    loose.clear();
  }
  // Element i of the array whose length is at `slot`, made when missing;
  // `hint` is where the last one was found.
  Loose& element(uint32_t slot, uint32_t i, size_t& hint) {
    if (hint >= arrays.size() || arrays[hint].slot != slot) {
      hint = 0;
      while (hint < arrays.size() && arrays[hint].slot != slot) ++hint;
      if (hint == arrays.size()) arrays.push_back(Elements{slot, {}});
    }
    auto& items = arrays[hint].items;
    if (items.size() <= i) {
      array_values += i + 1 - items.size();
      items.resize(size_t{i} + 1);
    }
    return items[i];
  }
  const Loose* element(uint32_t slot, size_t i) const {
    for (const auto& a : arrays)
      if (a.slot == slot) return i < a.items.size() ? &a.items[i] : nullptr;
    return nullptr;
  }
};

struct EntityData {
  int32_t index = 0;
  uint32_t serial = 0;
  int32_t class_id = 0;
  bool live = false;
  // Raised (from the parser's one counter) when the entity is made, when a
  // kept value is written and when the schema or classes change; the one
  // before, and the observer's properties the last raise wrote (each bit
  // one of its paths, all for a new entity).
  uint64_t version = 0, before = 0, changed = ~uint64_t{0};
  EntityState state;
};

struct ClassInfo {
  std::string name;
  int serializer = -1;
  bool baseline_read = false;
  EntityState baseline;
};

struct Parser::Impl {
  // The schema in use (shared with other parsers of the same build), and
  // the send tables it came from.
  std::shared_ptr<const Schema> schema_in_use = no_schema();
  std::shared_ptr<const SendTables> send_tables_in_use;
  const Schema& schema() const { return *schema_in_use; }
  static const std::shared_ptr<const Schema>& no_schema() {
    static const std::shared_ptr<const Schema> none = std::make_shared<const Schema>();
    return none;
  }
  std::vector<ClassInfo> classes;
  unsigned class_bits = 0;
  int32_t max_classes = 0;
  StringTables tables;
  // The entities by index, each made once in blocks that never move, so
  // that views of them stay valid while the table grows.
  std::vector<EntityData*> entities;
  std::vector<std::unique_ptr<EntityData[]>> entity_blocks;
  size_t block_used = 0;
  // Those of deleted entities, whose storage the next new ones take.
  std::vector<EntityData*> spare;
  EntityData* new_entity() {
    if (!spare.empty()) {
      EntityData* e = spare.back();
      spare.pop_back();
      return e;
    }
    constexpr size_t kBlock = 64;
    if (entity_blocks.empty() || block_used == kBlock) {
      entity_blocks.push_back(std::make_unique<EntityData[]>(kBlock));
      block_used = 0;
    }
    return &entity_blocks.back()[block_used++];
  }
  // The game-event list: each event's name and key names, the texts in
  // one string made at its full size, the key names in one list.
  struct EventDesc {
    std::string_view name;
    size_t first = 0, count = 0;  // in event_key_names
  };
  std::vector<std::pair<int32_t, EventDesc>> events;  // sorted by id, the last given of an id last
  const EventDesc* event_desc(int32_t id) const {
    auto it = std::upper_bound(events.begin(), events.end(), id, [](int32_t i, const auto& e) { return i < e.first; });
    return it == events.begin() || std::prev(it)->first != id ? nullptr : &std::prev(it)->second;
  }
  std::string event_text;
  std::vector<std::string_view> event_key_names;
  bool packets_seen = false;
  size_t state_values = 0;  // across all entities
  // Raised whenever the schema or the classes change, so that resolved
  // properties are resolved again.
  uint64_t generation = 1;
  // The last version given to an entity.
  uint64_t versions = 0;
  void made(EntityData& e) {
    e.version = ++versions;
    e.before = 0;
    e.changed = ~uint64_t{0};
  }
  void new_generation() {
    ++generation;
    for (EntityData* e : entities)
      if (e && e->live) made(*e);
  }

  // The names a kept value's field may have (each dotted tail of the
  // observer's property paths) with the bits of the paths they end, none
  // meaning every value is kept; and for each field of the schema 0 not yet
  // looked at, 1 kept, 2 decoded past, with the bits of its name.
  std::unordered_map<std::string_view, uint64_t> kept_names;
  std::vector<uint8_t> kept;
  std::vector<uint64_t> kept_bits;
  void forget_kept() {
    kept.assign(schema().fields.size(), 0);
    kept_bits.assign(schema().fields.size(), 0);
    forget_shapes();
  }

  // Update shapes. Most updates of a class change the same fields as one
  // before them and so begin with the same bits: the paths' encoding of
  // such a shape is kept with the steps its values take, and an update
  // that begins with those bits is read by the steps alone.
  //
  // How one changed field's value is read: passed over by its width (the
  // widths of fields side by side summed) or by its decoder; kept in its
  // slot, in an element of a fixed-place array or as a loose value by its
  // key; or, beneath a polymorphic pointer, found again each time by the
  // type the state holds.
  struct Step {
    enum class Kind : uint8_t { Skip, SkipVarints, SkipValue, Slot, Element, Loose, Locate };
    Kind kind = Kind::Skip;
    bool text = false;
    uint32_t width = 0;  // Skip: the bits; SkipVarints: how many; Element: the element
    uint32_t slot = 0;   // Slot: the cell; Element: the slot of the array's length
    uint32_t extra = 0;  // Loose: in shape_keys; Locate: in shape_paths
    const Decoder* dec = nullptr;
  };
  struct Shape {
    uint64_t head = 0, head_mask = 0;  // the first 56 bits of its encoding
    uint32_t bits = 0;                 // the encoding's length
    uint32_t more = 0;                 // in shape_words: its next bits, 56 a word
    uint32_t first = 0, count = 0;     // in shape_steps
    uint64_t kept = 0;                 // the kept bits of its steps but Locate
    int32_t next = -1;                 // the next of its entry
    int32_t ser = -1;
  };
  // By serializer, a tree of shapes by their bits, eight a level: a node
  // looks at the eight bits of its level, those before it being the same
  // for every shape beneath (as in its sample), so that a long stretch the
  // shapes share takes no node. An entry is empty (-1), a shape with the
  // others that begin with the same bits after it (its id), or a node
  // (-2 - its index). A shape ending within a level's eight bits fills
  // every entry its bits begin there.
  std::vector<int32_t> shape_roots;
  struct ShapeNode {
    uint32_t level = 0;
    int32_t sample = -1;
    std::array<int32_t, 256> entries;
  };
  // A node an allocation (in larger blocks the allocator gave the heap's
  // top back at the end of every demo, and each demo faulted it in again).
  Blocks<ShapeNode, 1> shape_nodes;
  std::vector<Shape> shapes;
  std::vector<Step> shape_steps;
  std::vector<uint64_t> shape_words;
  std::vector<FieldKey> shape_keys;
  std::vector<FieldPath> shape_paths;
  // Raised when the shapes are forgotten, so that an entity's last shape
  // (its first guess) is known to be gone.
  uint32_t shapes_made = 0;
  void forget_shapes() {
    ++shapes_made;
    shape_roots.clear();
    shape_nodes.clear();
    shapes.clear();
    shape_steps.clear();
    shape_words.clear();
    shape_keys.clear();
    shape_paths.clear();
  }
  const Shape* find_shape(int ser, const BitReader& r, size_t pos, EntityState& st);
  bool shape_at(const Shape& s, uint64_t w, const BitReader& r, size_t pos, size_t left) const;
  int32_t keep_shape(int ser, const BitReader& r, size_t start, size_t bits, uint64_t kept_bits, size_t first_step,
                     size_t first_key, size_t first_path);
  bool place_shape(int32_t node, unsigned from, int32_t link_node, uint32_t link_byte, int32_t id);
  int32_t new_shape_node(uint32_t level, int32_t sample);
  uint32_t shape_byte(const Shape& s, unsigned level) const;

  // Reused buffers of the run.
  std::vector<FieldPath> paths;
  std::string message, unpacked, text_scratch;
  GameEvent event;
  std::vector<std::span<const uint8_t>> event_keys;

  void account(size_t before, size_t after);
  // -- serializers and classes
  // Reads a send-tables command's unpacked payload; the schemas made go
  // to `made` as they are read.
  void send_tables(std::span<const uint8_t> payload, std::vector<std::shared_ptr<const Schema>>& made);
  void use_schema(std::shared_ptr<const Schema> s);
  void class_info(std::span<const uint8_t> msg);
  void drop_baselines();
  FieldRef resolve(int32_t class_id, std::string_view path) const;
  // -- entities
  void keep_only(std::span<const std::string_view> paths);
  bool keeps(int32_t field) {
    uint8_t k = kept[static_cast<size_t>(field)];
    return k ? k == 1 : look_up_kept(field);
  }
  [[gnu::noinline]] bool look_up_kept(int32_t field);
  // Returns the bits of the properties whose values were kept (0 none).
  uint64_t read_fields(BitReader& r, int ser, EntityState& state);
  uint64_t read_by_paths(BitReader& r, int ser, EntityState& state);
  uint64_t read_by_shape(const Shape& shape, BitReader& r, int ser, EntityState& state);
  void packet_entities(const ShiftedBytes& msg, Observer& obs, uint32_t tick, const Parser* self);
  // -- messages
  void event_list(std::span<const uint8_t> msg);
  void game_event(std::span<const uint8_t> msg, Observer& obs, uint32_t tick);
  void packet(std::span<const uint8_t> data, Observer& obs, uint32_t tick, const Parser* self);
};

}  // namespace cs2_demo
