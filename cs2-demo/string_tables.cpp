/*
 * Turns create and update messages into table entries, and copies each value given to the table
 * named instancebaseline into the per-class baselines. Both messages end in the same entry reader,
 * which works on a table's stored entries and settings, so an update relies on what its create
 * recorded. A table's id is its place in the order of creation.
 */
#include "cs2-demo/string_tables.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

#include "cs2-demo/bits.hpp"
#include "cs2-demo/snappy_block.hpp"

namespace cs2_demo {

namespace {
constexpr size_t kMaxTableItems = 1 << 16;
}  // namespace

void StringTables::parse_items(StringTable& t, std::span<const uint8_t> data, int32_t n) {
  if (n < 0 || static_cast<size_t>(n) > kMaxTableItems) bad("a string table has too many entries");
  if (data.empty()) return;
  BitReader r(data);
  int64_t index = -1;
  // The last 32 keys, oldest first from `oldest`, in a ring whose strings
  // keep their storage; and the key and its tail, likewise.
  std::array<std::string, 32> history;
  size_t kept = 0, oldest = 0;
  std::string key, tail;
  for (int32_t i = 0; i < n; ++i) {
    // A set bit steps to the next entry; otherwise a varint holds the index less one, so 4 means
    // entry 5. In 64 bits the largest varint cannot wrap to 0 and pass the range check.
    if (r.bit()) ++index;
    else index = int64_t{r.varu32()} + 1;
    if (index < 0 || static_cast<size_t>(index) >= kMaxTableItems) bad("a string table entry is out of range");
    key.clear();
    bool has_key = false;
    if (r.bit()) {
      has_key = true;
      if (r.bit()) {
        // The key starts with up to 31 bytes of a recent one, `pos` counting from the oldest: with
        // the ring full and `oldest` at 5, 30 is slot 3. A `pos` not yet filled gives no prefix.
        uint32_t pos = r.bits(5), size = r.bits(5);
        if (pos < kept) {
          const std::string& h = history[(oldest + pos) % history.size()];
          key.assign(h, 0, std::min<size_t>(size, h.size()));
        }
        r.cstring_into(tail);
        key += tail;
      } else {
        r.cstring_into(key);
      }
      if (kept < history.size()) {
        history[kept++] = key;
      } else {
        history[oldest] = key;
        oldest = (oldest + 1) % history.size();
      }
    }
    std::optional<std::string> value;
    if (r.bit()) {
      size_t nbits = 0;
      bool compressed = false;
      // A fixed size is in bits; the sizes read from the stream count bytes.
      if (t.fixed) {
        nbits = static_cast<size_t>(std::max(0, t.fixed_bits));
      } else {
        if (t.flags & 1) compressed = r.bit();
        nbits = t.varint_bits ? size_t{r.ubitvar()} * 8 : size_t{r.bits(17)} * 8;
      }
      std::string bytes = r.bits_to_string(nbits);
      if (compressed) bytes = unsnappy(span_of(bytes));
      value = std::move(bytes);
    }
    if (t.items.size() <= static_cast<size_t>(index)) t.items.resize(static_cast<size_t>(index) + 1);
    auto& item = t.items[static_cast<size_t>(index)];
    // An entry sent without a key keeps the stored one, so an update carrying just a value still
    // finds its class id below.
    if (has_key) item.first = key;
    if (value) item.second = std::move(*value);
    if (t.name == "instancebaseline" && value) {
      int32_t cls = 0;
      auto& k = item.first;
      // Keys that do not start with a number are passed over. A class is listed once per value, so
      // it may repeat.
      auto res = std::from_chars(k.data(), k.data() + k.size(), cls);
      if (res.ec == std::errc() && cls >= 0) {
        baselines[cls] = item.second;
        changed.push_back(cls);
      }
    }
  }
}

void StringTables::create(std::span<const uint8_t> msg) {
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
  if (tables_.size() >= 64) bad("too many string tables");
  // Entries are parsed after the whole message is read, as they depend on settings whose fields
  // may follow the data.
  if (compressed) {
    std::string raw = unsnappy(data);
    parse_items(t, span_of(raw), n);
  } else {
    parse_items(t, data, n);
  }
  // Added once its entries have parsed, so a create that throws takes no id.
  tables_.push_back(std::move(t));
}

void StringTables::update(std::span<const uint8_t> msg) {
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
  if (id < 0 || static_cast<size_t>(id) >= tables_.size()) bad("an update names a missing string table");
  parse_items(tables_[static_cast<size_t>(id)], data, n);
}

}  // namespace cs2_demo
