/*
 * Reads records from the strict parser's tree and writes them to a document tree or as compact
 * text, all driven by the same field table. Each field's function pointers lead to its Codec, and
 * nested records come back here through theirs. Both writers put declared fields first, in table
 * order, then the kept members.
 */
#include "arena-format/records/record_table.hpp"

#include <utility>

#include "common/try.hpp"

namespace arena_format {

DeResult<void> read_record(const raw::Raw& node, const RecordDesc& desc, void* record) {
  if (node.kind != raw::Raw::Kind::Object) {
    // Only the wording of the error depends on numbers_as_float; the node is refused either way.
    const std::string found = desc.numbers_as_float ? raw::unexpected(node) : raw::describe(node);
    return std::unexpected(DeError::invalid_type(found, "struct " + std::string(desc.type_name)));
  }
  std::vector<bool> seen(desc.fields.size(), false);
  KeptMembers* kept = desc.kept ? desc.kept(record) : nullptr;
  for (const auto& member : node.members) {
    std::size_t index = desc.fields.size();
    for (std::size_t i = 0; i < desc.fields.size(); ++i) {
      if (desc.fields[i].key == member.name) {
        index = i;
        break;
      }
    }
    if (index == desc.fields.size()) {
      if (kept) kept->set(member.name, raw::read_value(member.value));
      continue;
    }
    const FieldDesc& f = desc.fields[index];
    // The tree can hold a name twice if it was parsed without unique_members. A repeated declared
    // field fails here, while a repeated unknown one replaces the earlier kept value.
    if (seen[index]) return std::unexpected(DeError::duplicate_field(f.key));
    seen[index] = true;
    // The member name is added as the error passes outward, so nested records build up a path from
    // the inside out.
    if (auto done = f.ops->read(member.value, f.access(record)); !done)
      return std::unexpected(std::move(done).error().at_key(member.name));
  }
  for (std::size_t i = 0; i < desc.fields.size(); ++i)
    if (!seen[i] && desc.fields[i].presence == Presence::Required)
      return std::unexpected(DeError::missing_field(desc.fields[i].key));
  return {};
}

doc::Result<doc::Out> record_to_doc(const RecordDesc& desc, const void* record) {
  void* fields = const_cast<void*>(record);  // the accessors only read here
  doc::MapSer map = desc.kept ? doc::MapSer::record() : doc::MapSer::structure();
  for (const auto& f : desc.fields) {
    const void* value = f.access(fields);
    // Empty optionals are left out entirely, not written as null.
    if (f.ops->absent(value)) continue;
    auto node = TRY(f.ops->to_doc(value));
    map.serialize_entry(f.key, std::move(node));
  }
  if (desc.kept) {
    TRY(map.write_extra(*desc.kept(fields)));
  }
  return std::move(map).end();
}

void record_to_compact(CompactWriter& out, const RecordDesc& desc, const void* record) {
  void* fields = const_cast<void*>(record);
  // When open() refuses, nothing more is written, and close() must not run either.
  if (!out.open()) return;
  for (const auto& f : desc.fields) {
    const void* value = f.access(fields);
    if (f.ops->absent(value)) continue;
    out.key(f.key);
    f.ops->to_compact(out, value);
  }
  if (desc.kept) out.write_kept(*desc.kept(fields));
  out.close();
}

}  // namespace arena_format
