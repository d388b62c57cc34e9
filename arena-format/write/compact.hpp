// Compact JSON text of arena records: no white space, members in the record's
// own order, doubles by the whole-numbers rule. Its one reader is the
// canonical form (revision.hpp), which reads the text straight back.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "arena-format/records/kept_json.hpp"

namespace arena_format {

class CompactWriter {
 public:
  // Opens an object ("{") one level deeper. Past the reader's 64 levels it
  // writes null instead, marks the text too deep and gives false: the caller
  // then writes no members and does not close.
  bool open();
  // Writes ",", the key and ":"; the caller then writes the value.
  void key(std::string_view key);
  // Ends the open object.
  void close();

  bool open_list();  // as open()
  void next_element();  // "," before every element but the first
  void close_list();

  void write_null();
  void write_bool(bool v);
  void write_i64(std::int64_t v);
  void write_u64(std::uint64_t v);
  // Whole values below 2^53 as integers, non-finite as null, others as
  // their shortest round-trip text.
  void write_f64(double v);
  void write_str(std::string_view s);
  void write_value(const JsonValue& value);
  void write_value(const nlohmann::ordered_json& value);
  void write_kept(const KeptMembers& kept);
  void write_quads(std::span<const std::array<double, 4>> quads);

  const std::string& text() const { return out_; }
  std::string take() && { return std::move(out_); }
  // Set when something nested deeper than the reader's limit; the text then
  // holds null in its place.
  bool too_deep() const { return too_deep_; }

 private:
  bool enter();
  void leave() { --level_; }

  std::string out_;
  std::vector<bool> first_;  // per open container: no element written yet
  int level_ = 0;
  bool too_deep_ = false;
};

}  // namespace arena_format
