// How the showcase's own files and the helper's lines read their records:
// the service records' strict table walk (members in any order, unknown
// names skipped, a named member given twice refused), where a record may
// also come as an array of its fields in order. Included by .cpp files only.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <tuple>

#include "common/record.hpp"
#include "contract/records/record.hpp"

namespace tovrin::core::showcase::records {

using contract::ReadError;

// The fields an array form must give: up to the last required one.
template <class R>
constexpr std::size_t required_positions() {
  std::size_t needed = 0;
  common::record::for_each_field(common::record::table_of<R>.fields, [&](auto index, const auto& f) {
    if (f.presence == common::record::Presence::Required) needed = decltype(index)::value + 1;
  });
  return needed;
}

template <class R>
struct ObjectOrFields {
  static std::optional<ReadError> read(const contract::json::Value& v, R& out) {
    constexpr auto& table = common::record::table_of<R>;
    if (v.kind == contract::json::Kind::Array) {
      constexpr std::size_t most = std::remove_cvref_t<decltype(table.fields)>::size;
      if (v.items.size() < required_positions<R>() || v.items.size() > most)
        return ReadError{"invalid length " + std::to_string(v.items.size()) + ", expected struct " +
                         std::string(table.name)};
      return common::record::read_positional<contract::detail::Dialect>(v.items, out);
    }
    if (v.kind != contract::json::Kind::Object)
      return contract::detail::invalid_type(v, "struct " + std::string(table.name));
    return common::record::read_members<contract::detail::Dialect, common::record::Order::AsWritten>(v, out);
  }
  static void write(const R& v, std::string& out) {
    common::record::write_object<contract::detail::Dialect>(v, out);
  }
};

}  // namespace tovrin::core::showcase::records
