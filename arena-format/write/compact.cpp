/*
 * Builds JSON text by appending to one string, with commas placed from a stack that holds one flag
 * per open container. Opening a container pushes a flag and raises the level, and closing it
 * undoes both, so the calls have to pair up. A container past the depth limit becomes null and
 * sets a flag that stays set, while writing goes on. Whole JSON values are written by recursion
 * over the same calls.
 */
#include "arena-format/write/compact.hpp"

#include <cmath>

#include "arena-format/records/ordered_json.hpp"
#include "arena-format/read/strict_json.hpp"

namespace arena_format {

// On refusal neither level_ nor first_ has changed, so a close after a false result would pop the
// flag of the parent container.
bool CompactWriter::enter() {
  if (level_ >= raw::kMaxDepth) {
    too_deep_ = true;
    out_ += "null";
    return false;
  }
  ++level_;
  first_.push_back(true);
  return true;
}

bool CompactWriter::open() {
  if (!enter()) return false;
  out_ += '{';
  return true;
}

void CompactWriter::key(std::string_view key) {
  // A key written with no container open gets no comma, and there is no flag to update.
  if (!first_.empty()) {
    if (!first_.back()) out_ += ',';
    first_.back() = false;
  }
  write_str(key);
  out_ += ':';
}

void CompactWriter::close() {
  out_ += '}';
  first_.pop_back();
  leave();
}

bool CompactWriter::open_list() {
  if (!enter()) return false;
  out_ += '[';
  return true;
}

// Needs an open list, since first_ is read here without a check for empty.
void CompactWriter::next_element() {
  if (!first_.back()) out_ += ',';
  first_.back() = false;
}

void CompactWriter::close_list() {
  out_ += ']';
  first_.pop_back();
  leave();
}

void CompactWriter::write_null() { out_ += "null"; }
void CompactWriter::write_bool(bool v) { out_ += v ? "true" : "false"; }
void CompactWriter::write_i64(std::int64_t v) { out_ += std::to_string(v); }
void CompactWriter::write_u64(std::uint64_t v) { out_ += std::to_string(v); }

void CompactWriter::write_f64(double v) {
  if (!std::isfinite(v)) {
    out_ += "null";
    return;
  }
  constexpr double kWhole = 9007199254740992.0;  // 2^53
  // The bound keeps the cast within the int64 range. It also drops the sign of negative zero: -0.0
  // comes out as 0, and 100.0 as 100.
  if (v == std::trunc(v) && std::fabs(v) < kWhole) {
    out_ += std::to_string(static_cast<std::int64_t>(v));
    return;
  }
  ::common::json::write_shortest(v, out_);
}

// Strings keep their bytes: the reader takes them as they are.
void CompactWriter::write_str(std::string_view s) { ::common::json::write_string(s, out_, ::common::json::BadBytes::Keep); }

void CompactWriter::write_value(const JsonValue& value) { write_value(value.get()); }

void CompactWriter::write_value(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded:
    case Json::value_t::binary: write_null(); return;
    case Json::value_t::boolean: write_bool(value.get<bool>()); return;
    case Json::value_t::number_unsigned: write_u64(value.get<std::uint64_t>()); return;
    case Json::value_t::number_integer: write_i64(value.get<std::int64_t>()); return;
    case Json::value_t::number_float: write_f64(value.get<double>()); return;
    case Json::value_t::string: write_str(value.get_ref<const std::string&>()); return;
    case Json::value_t::array:
      // A refused container has already been written as null, so returning leaves a complete value
      // behind.
      if (!open_list()) return;
      for (const auto& item : value) {
        next_element();
        write_value(item);
      }
      close_list();
      return;
    case Json::value_t::object:
      if (!open()) return;
      for (auto it = value.begin(); it != value.end(); ++it) {
        key(it.key());
        write_value(it.value());
      }
      close();
      return;
  }
}

// Adds the members to the object the caller has open, without braces of its own. The commas carry
// on from the members before them.
void CompactWriter::write_kept(const KeptMembers& kept) {
  const Json& members = kept.get();
  for (auto it = members.begin(); it != members.end(); ++it) {
    key(it.key());
    write_value(it.value());
  }
}

void CompactWriter::write_quads(std::span<const std::array<double, 4>> quads) {
  if (!open_list()) return;
  for (const auto& quad : quads) {
    next_element();
    // The refused inner list has already put null in this element's place, so the loop goes on
    // with the next one.
    if (!open_list()) continue;
    for (double v : quad) {
      next_element();
      write_f64(v);
    }
    close_list();
  }
  close_list();
}

}  // namespace arena_format
