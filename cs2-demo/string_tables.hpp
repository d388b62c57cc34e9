// The demo's string tables, kept for the instance baselines they carry:
// per class id, the encoded fields an entity of that class starts from.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace cs2_demo {

struct StringTable {
  std::string name;
  bool fixed = false;
  int32_t fixed_bits = 0;
  int32_t flags = 0;
  bool varint_bits = false;
  std::vector<std::pair<std::string, std::string>> items;
};

class StringTables {
 public:
  // CSVCMsg_CreateStringTable and CSVCMsg_UpdateStringTable; throw Bad.
  void create(std::span<const uint8_t> msg);
  void update(std::span<const uint8_t> msg);

  std::unordered_map<int32_t, std::string> baselines;  // class id -> encoded fields
  std::vector<int32_t> changed;                        // classes whose baseline changed

 private:
  void parse_items(StringTable& t, std::span<const uint8_t> data, int32_t n);
  std::vector<StringTable> tables_;
};

}  // namespace cs2_demo
